/*
 * Drives the oscillator mostly with one-sample blocks, so that phase and output can be checked
 * after a single step. Phase and stereo offset count in cycles, and the output is the sine of the
 * position they give. A rate of 0 holds the phase still, which separates reading a position from
 * advancing it.
 */
#include "engine/VibratoLfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
float readAt (float phase, float offset)
{
    VibratoLfo lfo;
    lfo.phase = phase;
    const float rate = 0.0f;
    float output = 0.0f;
    lfo.processBlock (&rate, &offset, &output, 1);
    return output;
}
} // namespace

TEST (VibratoLfo, StereoOffsetWrapsThePositionIntoZeroToOne)
{
    struct Case { float phase, offset, position; };
    // 0.8 + 0.5 = 1.3 loses one cycle, 0.2 - 0.5 = -0.3 gains one, and 0.1 + 0.25 needs no wrap.
    const Case cases[] = { { 0.8f, 0.5f, 0.3f }, { 0.2f, -0.5f, 0.7f }, { 0.1f, 0.25f, 0.35f } };

    for (const auto& c : cases)
        EXPECT_NEAR (readAt (c.phase, c.offset), std::sin (6.2831853f * c.position), 1e-5f) << c.phase << " " << c.offset;

    // A sum of exactly 0 reads position 1.0, which is table entry 0.
    EXPECT_EQ (readAt (0.0f, 0.0f), 0.0f);
}

TEST (VibratoLfo, WithoutOffsetThePositionIsThePhase)
{
    VibratoLfo lfo;
    lfo.phase = 0.25f;
    const float rate = 0.0f;
    float output = 0.0f;
    lfo.processBlock (&rate, nullptr, &output, 1);
    EXPECT_EQ (output, lfo.table.sine ((float) (0.25 * 6.283185307179586)));
}

TEST (VibratoLfo, PhaseWrapsOnceIntoZeroToOne)
{
    VibratoLfo lfo;
    lfo.inverseSampleRate = 1.0f / 50000.0f;
    // One sample at 1 Hz is 1 / 50000 = 0.00002 of a cycle: 0.99999 becomes 1.00001 and wraps to
    // 0.00001. The step back at -1 Hz then gives -0.00001, which wraps to 0.99999.
    lfo.phase = 0.99999f;
    const float rate = 1.0f;
    float output = 0.0f;
    lfo.processBlock (&rate, nullptr, &output, 1);
    EXPECT_NEAR (lfo.phase, 0.00001f, 1e-6f);

    const float backwards = -1.0f;
    lfo.processBlock (&backwards, nullptr, &output, 1);
    EXPECT_GE (lfo.phase, 0.0f);
    EXPECT_LT (lfo.phase, 1.0f);
    EXPECT_NEAR (lfo.phase, 0.99999f, 1e-6f);
}

TEST (VibratoLfo, ResynchronisationDerivesThePhaseFromTheSamplePosition)
{
    // At 2 Hz: 0.75 s is half a cycle past a whole period, 0.125 s a quarter cycle.
    struct Case { int resyncSample; float phaseBeforeAdvance; };
    const Case cases[] = { { 36000, 0.5f }, { 6000, 0.25f }, { 0, 0.0f } };

    for (const auto& c : cases)
    {
        VibratoLfo lfo;
        lfo.inverseSampleRate = 1.0f / 48000.0f;
        // A starting phase that no case expects, so it must be replaced and not merely advanced.
        lfo.phase = 0.9f;
        lfo.resyncSample = c.resyncSample;
        const float rate = 2.0f;
        float output = 0.0f;
        lfo.processBlock (&rate, nullptr, &output, 1);

        // The resynchronised phase has already moved on by one sample, 2 / 48000 of a cycle. The
        // request is then reset to -1, as 0 is a valid sample position.
        EXPECT_NEAR (lfo.phase, c.phaseBeforeAdvance + 2.0f * lfo.inverseSampleRate, 1e-7f) << c.resyncSample;
        EXPECT_EQ (lfo.resyncSample, -1);
    }
}

TEST (VibratoLfo, EmptyBlockKeepsAPendingResynchronisation)
{
    VibratoLfo lfo;
    lfo.phase = 0.3f;
    lfo.resyncSample = 36000;
    // There are no samples, so the null pointers must not be read, and the request waits for a
    // block that has some.
    lfo.processBlock (nullptr, nullptr, nullptr, 0);
    EXPECT_EQ (lfo.phase, 0.3f);
    EXPECT_EQ (lfo.resyncSample, 36000);
}
