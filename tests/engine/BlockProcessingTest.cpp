/*
 * Runs the processor block by block and compares its control buffers, oscillator phases and audio
 * with values worked out independently, mostly bit for bit. ProcessorProbe reaches the inner
 * state, and the BlockProcessing fixture wires a processor to a scripted play head. A typical test
 * sets parameters, calls prepareToPlay, writes the play head's position and runs a block through
 * process, which also checks that nothing was allocated. The order matters: the first block after
 * prepareToPlay or reset holds its targets, while later blocks glide towards them. A pending
 * oscillator restart is a sample position stored in each core's oscillator, with -1 for none, and
 * the next block that has samples consumes it.
 */
#include "engine/OrvantaConstants.h"
#include "engine/OrvantaTemplateAudioProcessor.h"

#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#if JUCE_INTEL
 #include <xmmintrin.h>
#endif

/** Reads the processor's block-processing state, which no interface exposes. */
struct ProcessorProbe
{
    using Processor = OrvantaTemplateAudioProcessor;

    static PsychedelicVibrato_Core& coreL (Processor& p) { return p.coreL; }
    static PsychedelicVibrato_Core& coreR (Processor& p) { return p.coreR; }

    // The order matches controls(), so one index means the same control in both: 0 is range, 5 is
    // mix.
    static std::vector<ParameterSmoother*> smoothers (Processor& p)
    {
        return { &p.rangeSmoother, &p.emphasisSmoother, &p.rateSmoother,
                 &p.stereoSmoother, &p.depthSmoother, &p.mixSmoother };
    }

    /** The six control buffers, in the order range, emphasis, rate, stereo, depth, mix. */
    static std::vector<const float*> controls (Processor& p)
    {
        // These point into the processor's own buffers and are not copies. The next block
        // overwrites what they show, so a test may fetch them once and read new values after a
        // further process call, but must copy anything it wants to compare across blocks.
        return { p.rangeBuffer, p.emphasisBuffer, p.rateBuffer, p.stereoBuffer, p.depthBuffer, p.mixBuffer };
    }

    static const float* rates (Processor& p) { return p.rateBuffer; }
    static bool wasPlaying (Processor& p) { return p.wasPlaying; }
};

namespace
{
using namespace orvanta::test;

/** Keeps the optimiser from removing an allocation whose result is not otherwise used. */
void escape (void* p)
{
    // The empty assembly takes the pointer as input and claims to touch memory, so the compiler
    // must assume that the allocation is used. Without it, a new or malloc whose result is never
    // read may be dropped, and the counts below would be too low.
    asm volatile ("" : : "g"(p) : "memory");
}

using Processor = OrvantaTemplateAudioProcessor;
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** Every block of these tests runs through here, so none may allocate. */
void process (Processor& processor, juce::AudioBuffer<float>& buffer)
{
    EXPECT_EQ (processCountingAllocations (processor, buffer), 0) << "processBlock allocated";
}

/** The wet signal of one core fed with constant controls, as the first block after prepare has them. */
std::vector<float> referenceWet (const float* input, float stereo, bool withOffset, const float targets[4], int n)
{
    // A new core has no history, so its output matches the processor only for a first block, when
    // the smoothers hold their targets. The targets come in the order range, emphasis, rate,
    // depth, which is not the order of ProcessorProbe::controls: stereo is passed apart and mix is
    // left out.
    PsychedelicVibrato_Core core;
    core.prepare ((float) sampleRate, n);
    const std::vector<float> range ((size_t) n, targets[0]), emphasis ((size_t) n, targets[1]),
                             rate ((size_t) n, targets[2]), depth ((size_t) n, targets[3]),
                             offset ((size_t) n, stereo);
    std::vector<float> wet ((size_t) n);
    // A null offset stands for the left core, which runs without the stereo offset. Only the right
    // core gets the offset buffer.
    core.processBlock (input, range.data(), emphasis.data(), rate.data(), depth.data(),
                       withOffset ? offset.data() : nullptr, wet.data(), n);
    return wet;
}

struct BlockProcessing : testing::Test
{
    // The processor reads the transport through this pointer, so a test scripts the host by
    // assigning playHead.position before it runs a block.
    BlockProcessing() { processor.setPlayHead (&playHead); }

    Processor processor;
    ScriptedPlayHead playHead;
};
} // namespace

// Checks the counter itself, since a counter that missed an allocation would let every
// no-allocation check in process pass unnoticed. The count is cumulative: operator new brings it
// to 1, and the malloc inside HeapBlock to 2.
TEST (AllocationCounter, CountsOperatorNewAndMallocOnThisThread)
{
    AllocationCounter allocations;
    auto value = std::make_unique<int> (1);
    escape (value.get());
    EXPECT_EQ (allocations.getCount(), 1);

    juce::HeapBlock<float> block (16);
    escape (block.get());
    EXPECT_EQ (allocations.getCount(), 2);
}

// The coefficient is 1 - exp(-2 pi * 4 / rate). At 48,000 Hz the exponent is about -0.0005236,
// which gives 0.00052346. It depends on the rate, so prepareToPlay must work it out anew each
// time.
TEST_F (BlockProcessing, SmoothingCoefficientIsAFourHertzOnePole)
{
    struct Case { double rate; float coefficient; };
    for (const auto& c : { Case { 44100.0, 0.00056974107f }, Case { 48000.0, 0.00052346173f },
                           Case { 96000.0, 0.00026176512f } })
    {
        processor.prepareToPlay (c.rate, blockSize);
        for (auto* smoother : ProcessorProbe::smoothers (processor))
            EXPECT_EQ (smoother->coefficient, c.coefficient) << c.rate;
    }
}

TEST_F (BlockProcessing, FirstBlockAfterPrepareHoldsTheTargetsThenGlides)
{
    // The values are set before prepareToPlay, so the first block has to start at them. A smoother
    // that started elsewhere would glide, and the comparison of every sample below would fail.
    setParameter (processor, orvanta::kParameter_Range, 1000.0f);
    setParameter (processor, orvanta::kParameter_Emphasis, 30.0f);
    setParameter (processor, orvanta::kParameter_Frequency, 4.0f);
    setParameter (processor, orvanta::kParameter_Stereo, -45.0f);
    setParameter (processor, orvanta::kParameter_Depth, 70.0f);
    setParameter (processor, orvanta::kParameter_Mix, 35.0f);
    processor.prepareToPlay (sampleRate, blockSize);

    auto buffer = noise (2, blockSize);
    process (processor, buffer);

    using namespace orvanta;
    // The targets are the parameters in the units of the cores, in the order of
    // ProcessorProbe::controls. Emphasis is inverted, so 30 becomes 0.7. Stereo goes from degrees
    // to turns, so -45 becomes -0.125. Depth 70 becomes 0.35, as its full 100 % is 0.5, and mix 35
    // becomes 0.35.
    const float targets[] = { rawParameter (processor, kParameter_Range), 1.0f - rawParameter (processor, kParameter_Emphasis) * 0.01f,
                              rawParameter (processor, kParameter_Frequency), rawParameter (processor, kParameter_Stereo) * 0.0027777778f,
                              rawParameter (processor, kParameter_Depth) * 0.005f, rawParameter (processor, kParameter_Mix) * 0.01f };
    const auto controls = ProcessorProbe::controls (processor);
    for (size_t c = 0; c < controls.size(); ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (controls[c][i], targets[c]) << "control " << c << " sample " << i;

    // No prepareToPlay or reset comes between the blocks, so this change must glide.
    setParameter (processor, kParameter_Range, 400.0f);
    process (processor, buffer);
    const float coefficient = 0.00052346173f;
    // Each sample moves by the coefficient times the distance left. From 1000 towards 400 the
    // first step is -600 * 0.00052346 = -0.314, giving about 999.686, and the second starts from
    // there and gives about 999.372. The smoother steps before it writes, so sample 0 has already
    // moved. The comparison is exact, so regrouping the terms can change the last bit and fail the
    // test.
    const float first = (400.0f - targets[0]) * coefficient + targets[0];
    EXPECT_EQ (controls[0][0], first);
    EXPECT_EQ (controls[0][1], (400.0f - first) * coefficient + first);
}

TEST_F (BlockProcessing, SyncedRateLastsNOverDWholeNotes)
{
    // An empty bpm is a host that reports no tempo, for which 120 is used. A reported tempo that
    // is zero, negative or not finite gives rate 0 instead, yet is still shown unchanged in
    // hostBpm. For a usable tempo the rate is bpm / 240 * D / N: 3/16 at 128 gives 0.5333 * 16 / 3
    // = 2.8444 Hz.
    struct Case { float numerator, denominator; std::optional<double> bpm; float rate, shownBpm; };
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { 1, 4, 120.0, 2.0f, 120.0f },
        { 3, 16, 128.0, 2.8444445f, 128.0f },
        { 1, 4, std::nullopt, 2.0f, 120.0f },
        { 1, 4, 0.0, 0.0f, 0.0f },
        { 1, 4, -120.0, 0.0f, -120.0f },
        { 1, 4, (double) infinity, 0.0f, infinity },
        { 1, 4, (double) nan, 0.0f, nan },
    };

    setParameter (processor, orvanta::kParameter_Sync, 1.0f);
    // The free rate of 7 Hz differs from every expected rate, so using it by mistake while Sync is
    // on would show.
    setParameter (processor, orvanta::kParameter_Frequency, 7.0f);
    processor.prepareToPlay (sampleRate, blockSize);

    for (const auto& c : cases)
    {
        setParameter (processor, orvanta::kParameter_RateN, c.numerator);
        setParameter (processor, orvanta::kParameter_RateD, c.denominator);
        auto position = positionAt (0.0, 0.0, 120.0, false);
        if (c.bpm.has_value())
            position.setBpm (*c.bpm);
        else
            position.setBpm ({});
        playHead.position = position;
        // The reset makes the smoothers jump to the new rate. Without it the rate would still be
        // gliding from the case before, and even the last sample of the block would miss the
        // target.
        processor.reset();

        auto buffer = noise (2, blockSize);
        process (processor, buffer);
        EXPECT_EQ (ProcessorProbe::rates (processor)[blockSize - 1], c.rate) << c.numerator << "/" << c.denominator;
        // NaN compares unequal to itself, so the case that expects it needs isnan instead of ==.
        EXPECT_TRUE (std::isnan (c.shownBpm) ? std::isnan (processor.hostBpm.load()) : processor.hostBpm.load() == c.shownBpm);
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s < blockSize; ++s)
                ASSERT_TRUE (std::isfinite (buffer.getSample (i, s)));
    }
}

TEST_F (BlockProcessing, ValuesThatAreNotNumbersTakeTheDefaults)
{
    using namespace orvanta;
    for (const auto& id : { kParameter_Range, kParameter_Emphasis, kParameter_Depth, kParameter_Frequency,
                            kParameter_Sync, kParameter_Stereo, kParameter_Mix })
    {
        // NaN is given to the parameter itself, and the assertion below makes sure that it reaches
        // the raw value that the processor reads. Without that check the test could pass on a
        // value that was replaced on the way.
        processor.getValueTreeState().getParameter (id)->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE (std::isnan (rawParameter (processor, id))) << id;
    }

    // A second processor with untouched parameters supplies the defaults, so the test needs no
    // list of them and stays right when a default changes.
    Processor untouched;
    untouched.setPlayHead (&playHead);
    processor.prepareToPlay (sampleRate, blockSize);
    untouched.prepareToPlay (sampleRate, blockSize);
    // Both processors must get the same noise, since the outputs are compared sample by sample.
    // The copy is made before process overwrites the buffer in place.
    auto buffer = noise (2, blockSize), expected = buffer;
    process (processor, buffer);
    process (untouched, expected);

    const auto controls = ProcessorProbe::controls (processor), defaults = ProcessorProbe::controls (untouched);
    for (size_t c = 0; c < controls.size(); ++c)
        ASSERT_EQ (controls[c][blockSize - 1], defaults[c][blockSize - 1]) << "control " << c;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), expected.getSample (ch, i)) << ch << " " << i;
}

TEST_F (BlockProcessing, NoPlayHeadMeansTempo120AndStopped)
{
    processor.setPlayHead (nullptr);
    setParameter (processor, orvanta::kParameter_Sync, 1.0f);
    processor.prepareToPlay (sampleRate, blockSize);
    // A value other than 120 is stored first, so the check below shows that the block itself wrote
    // the tempo.
    processor.hostBpm = 90.0f;

    auto buffer = noise (2, blockSize);
    process (processor, buffer);
    EXPECT_EQ (processor.hostBpm.load(), 120.0f);
    EXPECT_EQ (ProcessorProbe::rates (processor)[0], 2.0f);
    EXPECT_FALSE (ProcessorProbe::wasPlaying (processor));
}

namespace
{
constexpr int none = -1;

// One block of the transport script. The rows depend on each other, because a block is judged
// against the one before it: inserting, removing or reordering rows changes what the later ones
// should expect. The script counts playback as steady when the start has moved by the current
// block's length, give or take one sample. From 457 to 715 is 258 for a block of 256, so that is a
// jump, while 200 to 457 is 257 and is not. A change of block length therefore restarts too: 2024
// to 2536 is 512, but that block holds 256.
struct TransportStep
{
    const char* name;
    int numSamples;
    bool syncOn;
    Position position;
    int expectedResync;  // the sample position both oscillators restart from, or none
};

// Tempo 120 at 48 kHz: a whole note is 96,000 samples, a quarter note (ppq 1) 24,000. The ppq
// values are chosen apart from the sample times, so that a resynchronisation shows in the phase.
const TransportStep transportScript[] = {
    { "stopped, Sync on: runs freely", 512, true, positionAt (0, 0.1, 120, false), none },
    { "first playing block", 512, true, positionAt (1000, 0.5), 12000 },
    { "steady playback", 512, true, positionAt (1512, 0.6), none },
    { "steady playback again", 512, true, positionAt (2024, 0.7), none },
    { "shorter block", 256, true, positionAt (2536, 1.25), 30000 },
    { "longer block", 512, true, positionAt (2792, 1.5), 36000 },
    { "shorter block again", 256, true, positionAt (3304, 0.25), 6000 },
    { "steady short blocks", 256, true, positionAt (3560, 0.3), none },
    { "locate back", 256, true, positionAt (1000, 2.0), 48000 },
    { "steady after locate", 256, true, positionAt (1256, 2.1), none },
    { "loop jump", 256, true, positionAt (200, 0.75), 18000 },
    { "one sample late is no jump", 256, true, positionAt (457, 0.8), none },
    { "two samples late is a jump", 256, true, positionAt (715, 1.75), 42000 },
    { "Sync off while playing", 256, false, positionAt (971, 0.85), none },
    { "Sync switched on while playing, same rate", 256, true, positionAt (1227, 1.0), 24000 },
    { "transport stops", 256, true, positionAt (1227, 1.0, 120, false), none },
    { "still stopped", 256, true, positionAt (1227, 1.0, 120, false), none },
    { "pre-roll: ppq -1 moves up to 72,000", 256, true, positionAt (0, -1.0), 72000 },
    { "locate to 2^31 samples or more", 256, true, positionAt (5000, 100000.0), none },
    { "locate to ppq minus infinity", 256, true, positionAt (9000, -std::numeric_limits<double>::infinity()), none },
    { "steady again", 256, true, positionAt (9256, 0.2), none },
    { "tempo 0: rate 0, no resynchronisation", 256, true, positionAt (9512, 0.3, 0.0), none },
    { "tempo below 0", 256, true, positionAt (9768, 0.3, -120.0), none },
    { "tempo not finite", 256, true, positionAt (10024, 0.3, std::numeric_limits<double>::quiet_NaN()), none },
    { "tempo back at 120 changes the rate", 256, true, positionAt (10280, 0.125), 3000 },
};
} // namespace

TEST_F (BlockProcessing, ResynchronisesOnlyByTheTransportRules)
{
    // With two outputs both cores run, so the right oscillator can be checked as well.
    ASSERT_TRUE (setLayout (processor, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo()));
    setParameter (processor, orvanta::kParameter_RateN, 1.0f);
    setParameter (processor, orvanta::kParameter_RateD, 4.0f);
    // The offset between the channels must not enter the stored phase: the right core is expected
    // to end at the same phase as the left one, in spite of 90 degrees.
    setParameter (processor, orvanta::kParameter_Stereo, 90.0f);
    // 1/4 at tempo 120 is also 2 Hz, so switching Sync on or off leaves the rate alone. The
    // restart in the row that switches Sync on must then come from the switch.
    setParameter (processor, orvanta::kParameter_Frequency, 2.0f);
    ASSERT_EQ (rawParameter (processor, orvanta::kParameter_Frequency), 2.0f) << "Sync must not change the rate by itself";
    processor.prepareToPlay (sampleRate, blockSize);

    // Reference oscillators step through the same rates: one restarts where the script expects it,
    // the other never does, which shows that each expected restart is visible in the phase.
    VibratoLfo expected, freeRunning;
    expected.inverseSampleRate = freeRunning.inverseSampleRate = (float) (1.0 / sampleRate);
    std::vector<float> scratch (blockSize);

    for (const auto& step : transportScript)
    {
        SCOPED_TRACE (step.name);
        setParameter (processor, orvanta::kParameter_Sync, step.syncOn ? 1.0f : 0.0f);
        playHead.position = step.position;
        auto buffer = noise (2, step.numSamples);
        process (processor, buffer);

        // Read after the block, so that the reference oscillators step through the very rates that
        // the cores have just used, glides included.
        const float* rates = ProcessorProbe::rates (processor);
        // The free oscillator takes over the expected phase before either reference advances. The
        // two can then differ only by this step's restart, not by earlier ones.
        freeRunning.phase = expected.phase;
        freeRunning.processBlock (rates, nullptr, scratch.data(), step.numSamples);
        expected.resyncSample = step.expectedResync;
        expected.processBlock (rates, nullptr, scratch.data(), step.numSamples);

        EXPECT_EQ (ProcessorProbe::coreL (processor).lfo.phase, expected.phase);
        EXPECT_EQ (ProcessorProbe::coreR (processor).lfo.phase, expected.phase);
        // The block must have consumed the restart. One left pending would restart the oscillator
        // again in the next block.
        EXPECT_EQ (ProcessorProbe::coreL (processor).lfo.resyncSample, none);

        if (step.expectedResync != none)
        {
            // Guards the script itself: if the chosen ppq happened to land on the running phase, a
            // missing restart would go unnoticed.
            EXPECT_NE (expected.phase, freeRunning.phase) << "the script cannot show this restart";
        }
    }
}

TEST_F (BlockProcessing, ResetSnapsAndClearsButKeepsTheTempoMemory)
{
    setParameter (processor, orvanta::kParameter_Sync, 1.0f);
    processor.prepareToPlay (sampleRate, blockSize);
    playHead.position = positionAt (0, 0.5);
    auto buffer = noise (2, blockSize);
    process (processor, buffer);

    setParameter (processor, orvanta::kParameter_Mix, 20.0f);
    processor.reset();
    // This start is exactly one block after the last, so playback is steady if the transport
    // memory outlived the reset. Had reset cleared it, the block would count as a start of
    // playback and restart from 0.9 * 24,000 = 21,600.
    playHead.position = positionAt (blockSize, 0.9);
    process (processor, buffer);

    // Cleared to phase 0 and not restarted, since playback was steady.
    VibratoLfo fromZero;
    fromZero.inverseSampleRate = (float) (1.0 / sampleRate);
    std::vector<float> scratch (blockSize);
    fromZero.processBlock (ProcessorProbe::rates (processor), nullptr, scratch.data(), blockSize);
    EXPECT_EQ (ProcessorProbe::coreL (processor).lfo.phase, fromZero.phase);

    // Mix was changed after the first block, so finding the target in every sample shows that the
    // reset jumps and does not glide.
    const float mixTarget = rawParameter (processor, orvanta::kParameter_Mix) * 0.01f;
    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (ProcessorProbe::controls (processor)[5][i], mixTarget);
}

TEST_F (BlockProcessing, EmptyBlockPerformsTheResetAndKeepsTheResynchronisationPending)
{
    setParameter (processor, orvanta::kParameter_Sync, 1.0f);
    setParameter (processor, orvanta::kParameter_Range, 1100.0f);
    processor.prepareToPlay (sampleRate, blockSize);
    playHead.position = positionAt (0, 1.0, 90.0);

    // With no samples the oscillators cannot advance, so whatever the block sets up stays
    // readable. preRollSampleOf relies on the same effect.
    juce::AudioBuffer<float> empty (2, 0);
    process (processor, empty);
    EXPECT_EQ (processor.hostBpm.load(), 90.0f);
    EXPECT_TRUE (ProcessorProbe::wasPlaying (processor));
    // The smoother has jumped to its target although it had no sample to write, so the next real
    // block starts from there.
    EXPECT_EQ (ProcessorProbe::smoothers (processor)[0]->current, rawParameter (processor, orvanta::kParameter_Range));
    EXPECT_EQ (ProcessorProbe::coreL (processor).lfo.resyncSample, 32000);  // 1 quarter note at 90 BPM
    EXPECT_EQ (ProcessorProbe::coreR (processor).lfo.resyncSample, 32000);
}

namespace
{
/** The resynchronisation sample that the plain upward move of a pre-roll position gives. */
int plainPreRollSample (double rate, double bpm, double ppq)
{
    // A whole note is four beats of 60 / bpm seconds, hence 240: at 48,000 Hz and 120 BPM it is
    // 96,000 samples.
    const double wholeNote = rate * 240.0 / bpm;
    // A quarter of ppq is the position in whole notes. Ppq -1 at 120 BPM is -24,000 samples, and
    // one addition moves it up to 72,000. The loop adds one whole note at a time on purpose, since
    // the rounding of the repeated additions is part of the expected result.
    double position = ppq * 0.25 * wholeNote;
    while (position < 0.0)
        position = position + wholeNote;
    // The cast drops the fraction, so a result that ends between 0 and 1 gives sample 0.
    return (int) position;
}

/** The resynchronisation sample that a block at a fresh locate sets, read before any block consumes it. */
int preRollSampleOf (Processor& processor, ScriptedPlayHead& playHead, double bpm, double ppq)
{
    // The time is static, so it keeps growing over calls and tests. Each call lies a million
    // samples after the last, which an empty block sees as a jump, so a new restart position is
    // set even while playback goes on.
    static double time = 0.0;
    time += 1.0e6;
    playHead.position = positionAt (time, ppq, bpm);
    juce::AudioBuffer<float> empty (2, 0);
    EXPECT_EQ (processCountingAllocations (processor, empty), 0);
    return ProcessorProbe::coreL (processor).lfo.resyncSample;
}
} // namespace

TEST_F (BlockProcessing, PreRollMovesUpLikeThePlainLoopForEveryHostTempo)
{
    struct Case { double rate, bpm, ppq; };
    std::vector<Case> cases {
        // Positions at which the additions' rounding, and no single multiplication, gives the sample.
        { 48000.0, 149.54, -67606.994135803412 },
        { 22050.0, 795.89, -1188080.9229169542 },
        { 8000.0, 582.28886140165434, -1786420.3012519989 },
    };

    for (const double rate : { 8000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const double bpm : { 1.0, 37.7, 120.0, 333.3, 999.0 })
        {
            // Just inside the guard of 2^31 samples before the start, and nearer ones.
            const double wholeNotes = 2147483647.0 / (rate * 240.0 / bpm);
            for (const double ppq : { -4.0 * wholeNotes, -1.37 * wholeNotes, -7.77, -0.3 })
                cases.push_back ({ rate, bpm, ppq });
        }

    setParameter (processor, orvanta::kParameter_Sync, 1.0f);
    for (const auto& c : cases)
    {
        // Prepared again for each case, because the length of a whole note in samples depends on
        // the sample rate.
        processor.prepareToPlay (c.rate, blockSize);
        EXPECT_EQ (preRollSampleOf (processor, playHead, c.bpm, c.ppq), plainPreRollSample (c.rate, c.bpm, c.ppq))
            << c.rate << " Hz, " << c.bpm << " BPM, ppq " << c.ppq;
    }
}

TEST_F (BlockProcessing, NoTempoOrPreRollPositionStallsTheBlock)
{
    setParameter (processor, orvanta::kParameter_Sync, 1.0f);
    processor.prepareToPlay (sampleRate, blockSize);

    // Just inside the guard. At 20,000 BPM the plain loop takes millions of additions; at 10^12 BPM
    // it would take years, ending below one sample; at 10^15 BPM a whole note is below half a unit
    // in the last place of the position, and the plain loop never ends.
    struct Case { double bpm; int sample; };
    // At 20,000 BPM a whole note is 576 samples, so the loop needs about 3.7 million additions,
    // few enough to work out the expected value directly. For the faster tempos the expected
    // samples are written by hand, with -1 where no restart may be set.
    const int plain = plainPreRollSample (sampleRate, 20000.0, -2147483647.0 / (sampleRate * 60.0 / 20000.0));
    for (const auto& c : { Case { 20000.0, plain }, Case { 1.0e12, 0 }, Case { 1.0e15, -1 }, Case { 1.0e300, -1 } })
    {
        // Dividing by the samples in a quarter note puts every case at about the same sample
        // position, just inside the guard, so only the number of additions grows with the tempo.
        const double ppq = -2147483647.0 / (sampleRate * 60.0 / c.bpm);
        EXPECT_EQ (preRollSampleOf (processor, playHead, c.bpm, ppq), c.sample) << c.bpm << " BPM";
    }
}

namespace
{
struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet in, out;
    float mix;
};
} // namespace

TEST_F (BlockProcessing, EachLayoutMixesItsCoresWetSignalWithTheDryInput)
{
    const LayoutCase cases[] = {
        { "mono to mono", juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), 60.0f },
        { "mono to stereo", juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), 60.0f },
        { "stereo to stereo", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), 60.0f },
        { "stereo, mix 100 %: the wet signal", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), 100.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new processor for each case makes this its first block after prepareToPlay, which
        // referenceWet requires.
        Processor p;
        ASSERT_TRUE (setLayout (p, c.in, c.out));
        setParameter (p, orvanta::kParameter_Stereo, 120.0f);
        setParameter (p, orvanta::kParameter_Mix, c.mix);
        p.prepareToPlay (sampleRate, blockSize);

        const int ins = c.in.size(), outs = c.out.size();
        auto buffer = noise (outs, blockSize);
        if (outs > ins)
            buffer.applyGain (1, 0, blockSize, 7.0f);  // what the host left in the output-only channel
        const auto input = noise (ins, blockSize);
        for (int ch = 0; ch < ins; ++ch)
            buffer.copyFrom (ch, 0, input, ch, 0, blockSize);

        process (p, buffer);

        using namespace orvanta;
        // In the order that referenceWet reads, so depth follows rate directly, unlike in the
        // control buffers.
        const float targets[] = { rawParameter (p, kParameter_Range), 1.0f - rawParameter (p, kParameter_Emphasis) * 0.01f,
                                  rawParameter (p, kParameter_Frequency), rawParameter (p, kParameter_Depth) * 0.005f };
        const float stereo = rawParameter (p, kParameter_Stereo) * 0.0027777778f, mix = rawParameter (p, kParameter_Mix) * 0.01f;

        for (int ch = 0; ch < outs; ++ch)
        {
            // With mono input both outputs take input channel 0 as their dry signal. For channel
            // 1, min (1, 0) gives 0.
            const float* dry = input.getReadPointer (std::min (ch, ins - 1));
            const auto wet = referenceWet (dry, stereo, ch == 1, targets, blockSize);
            for (int i = 0; i < blockSize; ++i)
            {
                // Compared exactly, so the multiplications and the addition must keep this form; a
                // regrouped blend may differ in the last bit.
                const float expected = mix == 1.0f ? wet[(size_t) i] : (1.0f - mix) * dry[i] + wet[(size_t) i] * mix;
                ASSERT_EQ (buffer.getSample (ch, i), expected) << "channel " << ch << " sample " << i;
            }
        }

        // The stereo smoother runs also when only the left core does.
        EXPECT_EQ (ProcessorProbe::controls (p)[3][0], stereo);
        // The right oscillator must still be at phase 0 when there is one output, and must have
        // moved when there are two, so the test notices a right core that runs needlessly or not
        // at all.
        EXPECT_EQ (ProcessorProbe::coreR (p).lfo.phase == 0.0f, outs == 1);
    }
}

TEST_F (BlockProcessing, MixZeroReturnsTheInputExactly)
{
    setParameter (processor, orvanta::kParameter_Mix, 0.0f);
    processor.prepareToPlay (sampleRate, blockSize);

    // Several blocks with different noise let the cores fill with earlier audio, which would leak
    // into the output if the wet part were not fully removed.
    for (int block = 0; block < 3; ++block)
    {
        auto buffer = noise (2, blockSize, block + 10);
        const auto input = buffer;
        process (processor, buffer);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i));
    }
}

TEST_F (BlockProcessing, LongBlockRunsInPiecesWithTheSameResult)
{
    Processor roomy;
    roomy.setPlayHead (&playHead);
    setParameter (processor, orvanta::kParameter_Sync, 1.0f);
    setParameter (roomy, orvanta::kParameter_Sync, 1.0f);
    // Room for 256 samples makes a block of 1000 take at least four pieces, such as 256 + 256 +
    // 256 + 232, while the other processor has room for it in one go.
    processor.prepareToPlay (sampleRate, 256);
    roomy.prepareToPlay (sampleRate, 2048);

    for (int block = 0; block < 3; ++block)
    {
        // The starts 0, 1000 and 2000 are one full block apart, so only the first block restarts
        // the oscillators. The transport has to be judged by the whole block; judged by the length
        // of a piece, the later blocks would look like jumps.
        playHead.position = positionAt (1000 * block, 0.3 + block);
        auto pieces = noise (2, 1000, block), whole = pieces;
        // Range changes for every block, so from the second block on its smoother glides across
        // the borders between the pieces and must carry its state over them.
        setParameter (processor, orvanta::kParameter_Range, 500.0f + 200.0f * (float) block);
        setParameter (roomy, orvanta::kParameter_Range, 500.0f + 200.0f * (float) block);
        process (processor, pieces);
        process (roomy, whole);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 1000; ++i)
                ASSERT_EQ (pieces.getSample (ch, i), whole.getSample (ch, i)) << block << " " << ch << " " << i;
    }
}

TEST_F (BlockProcessing, WithoutRoomInTheBuffersAudioPassesUntouched)
{
    auto buffer = noise (2, blockSize);
    const auto input = buffer;
    // Runs before any prepareToPlay, when the control buffers have no room yet. The second half of
    // the test reaches the same state by preparing for 0 samples.
    process (processor, buffer);
    EXPECT_EQ (buffer.getSample (1, 100), input.getSample (1, 100));

    processor.prepareToPlay (sampleRate, 0);
    process (processor, buffer);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i));
}

#if JUCE_INTEL
TEST_F (BlockProcessing, FlushesDenormalsInsideTheBlockAndRestoresTheControlState)
{
    setParameter (processor, orvanta::kParameter_Mix, 0.0f);
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (ch, i, 1.0e-40f);

    const auto before = _mm_getcsr();
    process (processor, buffer);
    EXPECT_EQ (_mm_getcsr(), before);
    // The masked bits must be clear before the block. Were they already set on this thread, the
    // zero found below would not show that the block switches the mode on by itself.
    EXPECT_EQ (before & 0x8040u, 0u);

    // Mix 0 multiplies the dry input by 1, which reads a denormal as zero inside the block.
    EXPECT_EQ (buffer.getSample (0, 0), 0.0f);
}
#endif
