/*
 * Tests the effect's core through its buffers and its open state. An oscillator produces a sweep,
 * the sweep and the controls give four cutoff curves, and four filter stages run one after another
 * on those curves. The fixture drives one prepared core with constant controls and checks in each
 * call that processing allocates nothing. The tests without the fixture rebuild the result from
 * the separate parts, or compare the two-channel routine with cores that run alone.
 */
#include "engine/PsychedelicVibrato_Core.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using orvanta::test::AllocationCounter;

constexpr float sampleRate = 48000.0f;
constexpr int blockSize = 512;

/** One core with constant controls, run block by block. */
struct CoreFixture : testing::Test
{
    CoreFixture() { core.prepare (sampleRate, blockSize); }

    // Runs n samples with no stereo offset, which is what the null argument means. The core must
    // have been prepared for at least n samples.
    void process (const float* input, float* output, int n)
    {
        const std::vector<float> range ((size_t) n, rangeHz), emphasis ((size_t) n, 0.5f), rate ((size_t) n, 2.0f),
                                 depth ((size_t) n, modulationDepth);
        // Created after the control vectors, so that their own allocations stay out of the count.
        AllocationCounter allocations;
        core.processBlock (input, range.data(), emphasis.data(), rate.data(), depth.data(), nullptr, output, n);
        EXPECT_EQ (allocations.getCount(), 0);
    }

    /** Peak output over the last block after one second of a steady sine at the given frequency. */
    float settledPeakOfSine (float frequency)
    {
        std::vector<float> input (blockSize), output (blockSize);
        float peak = 0.0f;

        // The sample counter t runs on across blocks; starting it again in each block would break
        // the sine's phase and add clicks that a notch does not remove. 100 blocks of 512 are
        // 51,200 samples, a little over a second.
        for (int block = 0, t = 0; block < 100; ++block)
        {
            for (auto& x : input)
                x = std::sin (6.2831853f * frequency * (float) (t++) / sampleRate);

            process (input.data(), output.data(), blockSize);
            // Cleared for each block, so the transient at the start does not count and only the
            // last block's peak is returned.
            peak = 0.0f;
            for (auto y : output)
                peak = std::max (peak, std::abs (y));
        }

        return peak;
    }

    PsychedelicVibrato_Core core;
    // Read anew in each process call, so a test may change these two between calls.
    float rangeHz = 800.0f;
    float modulationDepth = 0.5f;
};
} // namespace

TEST_F (CoreFixture, ConstantInputPassesWithGainOne)
{
    std::vector<float> input (blockSize, 0.5f), output (blockSize);
    // A constant passes each stage with gain one whatever its cutoff, so the sweep may keep
    // running; the 200 blocks only let the start-up transient die away.
    for (int block = 0; block < 200; ++block)
        process (input.data(), output.data(), blockSize);

    for (auto y : output)
        EXPECT_NEAR (y, 0.5f, 1e-4f);
}

TEST_F (CoreFixture, DepthZeroNotchesASineAtRangeAndAnOctaveAbove)
{
    modulationDepth = 0.0f;
    EXPECT_LT (settledPeakOfSine (rangeHz), 0.01f);

    // Clears what the previous tone left in the filters, so each frequency is measured from rest.
    core.reset();
    EXPECT_LT (settledPeakOfSine (2.0f * rangeHz), 0.01f);

    // With Range at 800 the notches sit at 800 and 1600 Hz, and 1200 Hz between them has to get
    // through.
    core.reset();
    EXPECT_GT (settledPeakOfSine (1.5f * rangeHz), 0.5f);
}

TEST_F (CoreFixture, DepthZeroGivesConstantCutoffs)
{
    modulationDepth = 0.0f;
    std::vector<float> input (blockSize, 0.1f), output (blockSize);
    process (input.data(), output.data(), blockSize);

    // At depth 0 the sweep is multiplied away, so a few positions spread over the block are
    // enough, whatever the oscillator's phase is there.
    for (int j = 0; j < blockSize; j += 97)
    {
        EXPECT_EQ (core.cutoffBuffers[0][j], 800.0f);
        EXPECT_EQ (core.cutoffBuffers[1][j], 1600.0f);
        EXPECT_EQ (core.cutoffBuffers[2][j], 800.0f * 1.4983071f);
        // The factor here is already doubled, while the core may round after another step, so this
        // one comparison allows a few units in the last place.
        EXPECT_FLOAT_EQ (core.cutoffBuffers[3][j], 800.0f * 2.9966142f);
    }
}

TEST_F (CoreFixture, EmptyBlockChangesNothing)
{
    std::vector<float> input (blockSize, 0.1f), output (blockSize);
    process (input.data(), output.data(), blockSize);
    const float phase = core.lfo.phase, state = core.filters[2].state1[1];
    // Sets a pending restart by hand. An empty block must leave it waiting, and the first block
    // with a sample must use it up, which puts the field back to -1.
    core.lfo.resyncSample = 36000;

    process (input.data(), output.data(), 0);
    EXPECT_EQ (core.lfo.phase, phase);
    EXPECT_EQ (core.filters[2].state1[1], state);
    EXPECT_EQ (core.lfo.resyncSample, 36000);

    process (input.data(), output.data(), 1);
    EXPECT_EQ (core.lfo.resyncSample, -1);
}

TEST_F (CoreFixture, ResetClearsStatesAndPhaseButKeepsThePendingResynchronisation)
{
    std::vector<float> input (blockSize, 0.1f), output (blockSize);
    process (input.data(), output.data(), blockSize);
    // A restart requested before a reset still has to take effect after it, so reset may clear the
    // phase but not this field.
    core.lfo.resyncSample = 100;

    core.reset();
    for (const auto& filter : core.filters)
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ (filter.state1[i], 0.0f);
            EXPECT_EQ (filter.state2[i], 0.0f);
        }

    EXPECT_EQ (core.lfo.phase, 0.0f);
    EXPECT_EQ (core.lfo.resyncSample, 100);
}

TEST_F (CoreFixture, PrepareReplacesBuffersAndClearsStates)
{
    // Sized for the larger preparation below; the first call uses only a quarter of it.
    std::vector<float> input (4 * blockSize, 0.1f), output (4 * blockSize);
    process (input.data(), output.data(), blockSize);

    core.prepare (96000.0f, 4 * blockSize);
    EXPECT_EQ (core.bufferSize, 4 * blockSize);
    EXPECT_EQ (core.lfo.phase, 0.0f);
    EXPECT_EQ (core.filters[0].state1[0], 0.0f);
    EXPECT_EQ (core.filters[3].inverseSampleRate, 1.0f / 96000.0f);
    EXPECT_EQ (core.lfo.inverseSampleRate, 1.0f / 96000.0f);
    // A full block at the new size, under the allocation check, so the larger buffers must already
    // exist after prepare.
    process (input.data(), output.data(), 4 * blockSize);

    // Preparing for a size of 0 keeps the reported buffer size at 2048.
    core.prepare (48000.0f, 0);
    EXPECT_EQ (core.bufferSize, 4 * blockSize);
}

TEST (PsychedelicVibrato_Core, NewCoreHasItsConstructionValues)
{
    PsychedelicVibrato_Core core;
    EXPECT_EQ (core.bufferSize, 16384);
    EXPECT_EQ (core.lfo.resyncSample, -1);
    EXPECT_EQ (core.lfo.inverseSampleRate, 1.0f / 44100.0f);
    EXPECT_EQ (core.filters[0].inverseSampleRate, 0.0f);
    // The size is set at construction but the memory is not there yet, so prepare has to come
    // before the first block.
    EXPECT_EQ (core.lfoBuffer.get(), nullptr);
}

TEST (PsychedelicVibrato_Core, StagesRunInOrderOnTheOscillatorsCutoffs)
{
    PsychedelicVibrato_Core core;
    core.prepare (sampleRate, 64);
    StateVariableFilter stages[4];
    VibratoLfo lfo;
    // These parts stand alone with no prepare call, so their sample rate is set by hand.
    for (auto& s : stages)
        s.inverseSampleRate = 1.0f / sampleRate;
    lfo.inverseSampleRate = 1.0f / sampleRate;

    std::vector<float> input (64), range (64, 1000.0f), emphasis (64, 0.3f), rate (64, 5.0f), depth (64, 0.4f),
                       stereo (64, 0.25f), output (64), expected (64), sweep (64), cutoff[4];
    for (int i = 0; i < 64; ++i)
        input[(size_t) i] = std::sin ((float) i * 0.1f);

    core.processBlock (input.data(), range.data(), emphasis.data(), rate.data(), depth.data(), stereo.data(),
                       output.data(), 64);

    lfo.processBlock (rate.data(), stereo.data(), sweep.data(), 64);
    for (auto& c : cutoff)
        c.resize (64);
    for (size_t j = 0; j < 64; ++j)
    {
        // Same order of operations as in the core, since the final comparison is exact. At sweep
        // 1, a Range of 1000 and a depth of 0.4 give 1400, 2800, about 2098 and about 4195 Hz.
        cutoff[0][j] = sweep[j] * range[j] * depth[j] + range[j];
        cutoff[1][j] = cutoff[0][j] + cutoff[0][j];
        cutoff[2][j] = cutoff[0][j] * 1.4983071f;
        cutoff[3][j] = cutoff[1][j] * 1.4983071f;
    }

    stages[0].processBlock (input.data(), cutoff[0].data(), emphasis.data(), 3, expected.data(), 64);
    // From here on each stage reads and overwrites the same buffer. The first two take the
    // emphasis, the last two get none.
    stages[1].processBlock (expected.data(), cutoff[1].data(), emphasis.data(), 3, expected.data(), 64);
    stages[2].processBlock (expected.data(), cutoff[2].data(), nullptr, 5, expected.data(), 64);
    stages[3].processBlock (expected.data(), cutoff[3].data(), nullptr, 5, expected.data(), 64);
    EXPECT_EQ (output, expected);
}

TEST (PsychedelicVibrato_Core, PairGivesWhatEachChannelGivesOnItsOwn)
{
    PsychedelicVibrato_Core pairL, pairR, aloneL, aloneR;
    for (auto* core : { &pairL, &pairR, &aloneL, &aloneR })
        core->prepare (sampleRate, blockSize);

    std::vector<float> inputL (blockSize), inputR (blockSize), range (blockSize), emphasis (blockSize, 0.3f),
                       rate (blockSize, 5.0f), depth (blockSize, 0.4f), stereo (blockSize, 0.25f);
    for (int i = 0; i < blockSize; ++i)
    {
        inputL[(size_t) i] = std::sin ((float) i * 0.1f);
        inputR[(size_t) i] = std::cos ((float) i * 0.37f);
        // Range changes with each sample, so a stage that read its cutoff one step early or late
        // would alter the output.
        range[(size_t) i] = 500.0f + (float) i;
    }

    // Blocks shorter than the steps between the cascade's first and last section, and longer.
    for (int n : { 1, 3, 6, 7, 8, 64, 511, blockSize })
    {
        // The four cores keep their states from one length to the next, so a difference left by a
        // short block can also show in a later one.
        std::vector<float> pairOutL ((size_t) n), pairOutR ((size_t) n), aloneOutL ((size_t) n), aloneOutR ((size_t) n);
        AllocationCounter allocations;
        PsychedelicVibrato_Core::processPair (pairL, pairR, inputL.data(), inputR.data(), range.data(), emphasis.data(),
                                              rate.data(), depth.data(), stereo.data(), pairOutL.data(),
                                              pairOutR.data(), n);
        EXPECT_EQ (allocations.getCount(), 0);

        // The left channel runs without an offset and only the right one gets the stereo curve, as
        // inside the pair.
        aloneL.processBlock (inputL.data(), range.data(), emphasis.data(), rate.data(), depth.data(), nullptr,
                             aloneOutL.data(), n);
        aloneR.processBlock (inputR.data(), range.data(), emphasis.data(), rate.data(), depth.data(), stereo.data(),
                             aloneOutR.data(), n);
        EXPECT_EQ (pairOutL, aloneOutL) << n;
        EXPECT_EQ (pairOutR, aloneOutR) << n;
    }
}
