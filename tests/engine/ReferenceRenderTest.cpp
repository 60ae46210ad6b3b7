/*
 * Plays scripted host sessions through the real processor and through a reference model, block by
 * block, and compares tempo and samples after each block. The script sets parameters, resets and
 * transport; the input is repeatable noise, copied for the model before the processor overwrites
 * it. The model takes the raw parameter values from the processor and keeps its own smoothers,
 * filters, phase and transport memory. Both sides carry state onwards, so the blocks must run in
 * order and one early difference can spread to later ones. The model's casts and order of
 * operations are part of the expected result: rewriting an expression into an equal one can change
 * the last bit.
 */
#include "engine/OrvantaConstants.h"
#include "engine/OrvantaTemplateAudioProcessor.h"

#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cfenv>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

// A second, plain rendering of the whole audio path, written from the arithmetic alone: every
// output sample of the real processor must equal it bit for bit.
namespace
{
namespace reference
{
struct Table
{
    // One full turn in 2048 steps of 0.0030679617 radians.
    float sine[2048], tangent[2048];

    Table()
    {
        sine[0] = tangent[0] = 0.0f;
        for (int k = 1; k < 2048; ++k)
        {
            const float a = (float) k * 0.0030679617f;
            sine[k] = std::sin (a);
            tangent[k] = std::tan (a);
        }
    }

    // Interpolates linearly between neighbouring entries. The index wraps only once, so the angle
    // must be at least 0 and below two turns. An angle of 6.2831 gives x = 2047.97, which lies
    // between entry 2047 and, after the wrap, entry 0.
    static float read (const float* t, float angle)
    {
        const float x = angle * 325.94931f;
        const int i = (int) x;
        const int i0 = i >= 2048 ? i - 2048 : i;
        const int i1 = i + 1 >= 2048 ? i + 1 - 2048 : i + 1;
        const float f = x - (float) i;
        return t[i0] + f * (t[i1] - t[i0]);
    }
};

// Built at program start, before a scenario changes the rounding mode, so all scenarios read
// entries computed with rounding to nearest.
const Table table;

// One filter stage made of two equal sections in series, each with its own pair of states.
struct Stage
{
    float state1[2] {}, state2[2] {};

    void run (const float* in, const float* cutoff, const float* emphasis, bool allpass, float* out,
              float inverseRate, int n)
    {
        for (int j = 0; j < n; ++j)
        {
            // The angle is pi times cutoff over sample rate, worked out in double and then
            // narrowed; 800 Hz at 48 kHz gives 0.0524. The cutoff has to stay below half the
            // sample rate, where the tangent has its pole.
            const float g = Table::read (table.tangent, (float) ((double) inverseRate * 3.141592653589793 * (double) cutoff[j]));
            // More emphasis means less damping: 0 gives 2, 1 gives about 0.166. Without an
            // emphasis curve the damping is fixed at 2.
            const float k = emphasis != nullptr ? 1.0f / (emphasis[j] * 5.5125003f + 0.5f) : 2.0f;
            // The input is read before the output is written at the same index, which lets a stage
            // run in place.
            float x = in[j];

            for (int i = 0; i < 2; ++i)
            {
                // The states are stored 1e-15 low and raised again when read. In silence they
                // therefore settle near -1e-15 and do not fade into denormal numbers.
                const float a1 = (float) ((double) state1[i] + 1e-15);
                const float a2 = (float) ((double) state2[i] + 1e-15);
                // Solves the section's feedback for the current sample, so hp needs only the two
                // stored states and the input.
                const float d = 1.0f / (g * (g + k) + 1.0f);
                const float hp = (x - a2 - (g + k) * a1) * d;
                const float bp = g * hp + a1;
                const float lp = g * bp + a2;
                state1[i] = (float) ((double) (g * hp + bp) - 1e-15);
                state2[i] = (float) ((double) (g * bp + lp) - 1e-15);
                // Low plus high leaves a notch at the cutoff; taking off the damped band part as
                // well makes an all-pass. The result is the input of the second section.
                x = allpass ? lp - k * bp + hp : lp + hp;
            }

            out[j] = x;
        }
    }
};

struct Core
{
    float inverseRate = 0.0f, phase = 0.0f, highestCutoff = 0.0f;
    // Sample position to restart the oscillator from, or -1 when none is waiting.
    int resync = -1;
    Stage stages[4];

    // Leaves a waiting restart alone, as the real core does.
    void reset()
    {
        for (auto& s : stages)
            s = {};
        phase = 0.0f;
    }

    void run (const float* in, const float* range, const float* emphasis, const float* rate, const float* depth,
              const float* offset, float* out, int n)
    {
        // Returns before the restart is looked at, so an empty block does not use it up.
        if (n <= 0)
            return;

        std::vector<float> lfo ((size_t) n), f[4];
        for (int j = 0; j < n; ++j)
        {
            if (resync >= 0)
            {
                // Turns a sample position into a phase: 36,000 samples at 48 kHz are 0.75 s, which
                // at 2 Hz leaves 0.25 s of a 0.5 s period, so the phase is 0.5. Only the block's
                // first sample can get here, hence rate[0].
                const double t = (double) resync * (double) inverseRate, period = 1.0 / (double) rate[0];
                phase = (float) ((double) rate[0] * std::fmod (t, period));
                resync = -1;
            }

            float p = phase;
            if (offset != nullptr)
            {
                // The offset lies between -0.5 and 0.5, so one wrap is enough. A sum of exactly 0
                // becomes 1, a full turn, which is why the table has to wrap its index.
                p = phase + offset[j];
                if (p >= 1.0f)      p = p - 1.0f;
                else if (p <= 0.0f) p = p + 1.0f;
            }

            lfo[(size_t) j] = (float) ((double) p * 6.283185307179586);
            // The phase advances without the offset, so a changing offset shifts only what is read
            // and never builds up.
            phase = phase + rate[j] * inverseRate;
            if (phase >= 1.0f)     phase = phase - 1.0f;
            else if (phase < 0.0f) phase = phase + 1.0f;
        }

        for (auto& buffer : f)
            buffer.resize ((size_t) n);

        for (int j = 0; j < n; ++j)
        {
            const auto s = (size_t) j;
            const float sine = Table::read (table.sine, lfo[s]);
            // The upper curves come from the unbounded base and are limited one by one. At 8 kHz
            // the bound is 3920 Hz: a base of 1800 gives 3600 and about 2697, but the fourth curve
            // would reach about 5394 and is held at 3920.
            const float base = sine * range[j] * depth[j] + range[j], octave = base + base;
            f[0][s] = std::min (base, highestCutoff);
            f[1][s] = std::min (octave, highestCutoff);
            f[2][s] = std::min (base * 1.4983071f, highestCutoff);
            f[3][s] = std::min (octave * 1.4983071f, highestCutoff);
        }

        // Two notch stages with emphasis, then two all-pass stages with fixed damping; after the
        // first, each works in place on out.
        stages[0].run (in, f[0].data(), emphasis, false, out, inverseRate, n);
        stages[1].run (out, f[1].data(), emphasis, false, out, inverseRate, n);
        stages[2].run (out, f[2].data(), nullptr, true, out, inverseRate, n);
        stages[3].run (out, f[3].data(), nullptr, true, out, inverseRate, n);
    }
};

struct Smoother
{
    float coefficient = 0.0f, current = 0.0f;
    // Anything but -1 makes the next run jump to its target without a glide.
    int snap = -1;

    std::vector<float> run (float target, int n)
    {
        // Filled with the target at once, which is already the answer when no glide is under way.
        std::vector<float> out ((size_t) std::max (n, 0), target);
        // The jump also happens in an empty block, so a reset that meets a block of length 0 is
        // not carried further.
        if (snap != -1) { current = target; snap = -1; }
        // Moves by a fixed share of the remaining distance: from 100 to 200 with a coefficient of
        // 0.5 it gives 150, then 175.
        if (current != target)
            for (auto& v : out)
                v = current = (target - current) * coefficient + current;
        return out;
    }
};

struct Transport
{
    double tempo = 120.0, ppq = 0.0, time = 0.0;
    bool playing = false;
};

/** Raw parameter values, in the order the block reads them. */
struct Values
{
    float range, emphasis, frequency, rateN, rateD, sync, stereo, depth, mix;
};

struct Processor
{
    bool resetRequested = false;
    float sampleRate = 0.0f, hostBpm = 120.0f;
    Smoother range, emphasis, rate, stereo, depth, mix;
    Core coreL, coreR;
    bool pending = false, wasPlaying = false, lastSyncOn = false;
    double lastTime = 0.0;
    // The rate target of the last block, before smoothing, so that a glide alone does not look
    // like a change of rate.
    float lastRate = 0.0f;

    void prepare (double rateHz)
    {
        // The smoothers jump only in the next block, when the parameter values to jump to are
        // known.
        resetRequested = true;
        const auto fs = (float) rateHz;
        // The time constant is tied to a quarter of a second: at 48 kHz the coefficient is about
        // 0.000523, and after 12,000 samples some 0.2 percent of a step is left.
        const auto c = (float) (1.0 - std::exp (-6.283185307179586 / (double) (fs * 0.25f)));
        for (auto* s : { &range, &emphasis, &rate, &stereo, &depth, &mix })
            s->coefficient = c;
        sampleRate = fs;
        for (auto* core : { &coreL, &coreR })
        {
            core->inverseRate = 1.0f / fs;
            core->highestCutoff = 0.49f * fs;
            core->reset();
        }
    }

    void process (float* chL, float* chR, int ins, int outs, int n, Transport t, Values v)
    {
        // Flushes denormal numbers for the whole block; the scenarios include input that small,
        // which has to come out as zero.
        juce::ScopedNoDenormals noDenormals;

        if (std::exchange (resetRequested, false))
        {
            for (auto* s : { &range, &emphasis, &rate, &stereo, &depth, &mix })
                s->snap = 0;
            coreL.reset();
            coreR.reset();
        }

        // The output goes into the same memory as the input, so the dry signal is copied first. A
        // mono input feeds both sides.
        const std::vector<float> dryL (chL, chL + n);
        const std::vector<float> dryR = ins > 1 ? std::vector<float> (chR, chR + n) : dryL;

        hostBpm = (float) t.tempo;
        float rateTarget = v.frequency;
        const bool syncOn = v.sync != 0.0f;
        // Note length in seconds, inverted: 3/16 at 120 BPM is 0.1875 * 2 s = 0.375 s, so about
        // 2.67 Hz. A tempo of 0 makes the length infinite and the rate 0.
        if (syncOn)
            rateTarget = 1.0f / (((float) (int) v.rateN / (float) (int) v.rateD) * (240.0f / hostBpm));

        // All six smoothers run in each block, used or not, so their glides keep time. Emphasis is
        // turned round, 100 percent becoming 0. Depth at 100 percent becomes 0.5, which swings a
        // Range of 800 between 400 and 1200 Hz. Stereo at 180 degrees becomes half a turn.
        const auto ranges = range.run (v.range, n), emphases = emphasis.run (1.0f - v.emphasis * 0.01f, n),
                   depths = depth.run (v.depth * 0.005f, n), rates = rate.run (rateTarget, n),
                   offsets = stereo.run (v.stereo * 0.0027777778f, n), mixes = mix.run (v.mix * 0.01f, n);

        if (syncOn && t.playing)
        {
            if (! wasPlaying)
                pending = true;
            const double d = t.time - (lastTime + n);
            if (d > 1.0 || d < -1.0)
                pending = true;
            // While playing in sync, a new rate or a freshly enabled Sync restarts the oscillator
            // even when the transport itself gives no reason.
            const bool resync = pending || rateTarget != lastRate || ! lastSyncOn;
            wasPlaying = lastSyncOn = true;
            lastRate = rateTarget;
            lastTime = t.time;

            if (resync)
            {
                const double wholeNote = (double) sampleRate * 240.0 / t.tempo;
                // Quarter notes to samples: at 48 kHz and 120 BPM a whole note is 96,000 samples,
                // so a position of -1 quarter is -24,000, and the loop below lifts it to 72,000.
                double position = t.ppq * 0.25 * wholeNote;
                while (position < 0.0)
                    position = position + wholeNote;
                pending = false;
                // Converting a double that does not fit an int is undefined in C++, so an
                // infinite, invalid or too large position cancels the restart.
                coreL.resync = coreR.resync = std::isfinite (position) && position < 2147483648.0 ? (int) position : -1;
            }
        }
        else
        {
            // Still records the block, so that the next synced one can tell a start of playback or
            // a switched Sync from steady running.
            wasPlaying = t.playing;
            lastRate = rateTarget;
            lastSyncOn = syncOn;
            lastTime = t.time;
        }

        std::vector<float> wetL ((size_t) n), wetR ((size_t) n);
        coreL.run (dryL.data(), ranges.data(), emphases.data(), rates.data(), depths.data(), nullptr, wetL.data(), n);
        // The right core stands still when there is one output; its phase and states then do not
        // advance.
        if (outs > 1)
            coreR.run (dryR.data(), ranges.data(), emphases.data(), rates.data(), depths.data(), offsets.data(), wetR.data(), n);

        for (int i = 0; i < n; ++i)
        {
            const auto s = (size_t) i;
            chL[i] = (1.0f - mixes[s]) * dryL[s] + wetL[s] * mixes[s];
            if (outs > 1)
                chR[i] = (1.0f - mixes[s]) * dryR[s] + wetR[s] * mixes[s];
        }
    }
};
} // namespace reference

using namespace orvanta::test;

/** One block of a script: its length, the host's position, and what happens before it. */
struct Block
{
    int numSamples;
    std::optional<Position> position;  // none: the play head reports nothing
    std::vector<std::pair<juce::String, float>> changes {};
    bool resetBefore = false;
    float inputGain = 1.0f;
};

struct Scenario
{
    const char* name;
    double sampleRate;
    // Only what the processor is prepared for; a script may hold longer blocks.
    int maximumBlockSize;
    int ins, outs;
    // Set before the first block, so these values apply at once and do not glide in.
    std::vector<std::pair<juce::String, float>> initial;
    std::vector<Block> blocks;
    int rounding = FE_TONEAREST;
};

/** Rounds as given until it goes out of scope, then to nearest again. */
struct ScopedRounding
{
    explicit ScopedRounding (int mode) { std::fesetround (mode); }
    ~ScopedRounding() { std::fesetround (FE_TONEAREST); }
};

/** Blocks of the given lengths from a transport that plays on steadily from (time, ppq). */
std::vector<Block> playing (std::vector<int> lengths, double time, double ppq, double tempo, double rate)
{
    std::vector<Block> blocks;
    for (auto n : lengths)
    {
        blocks.push_back ({ n, positionAt (time, ppq, tempo) });
        time += n;
        // Quarter notes in the block: 512 samples at 120 BPM and 48 kHz are 512 * 120 / 2,880,000
        // = 0.0213.
        ppq += n * tempo / (60.0 * rate);
    }
    return blocks;
}

std::vector<Block> join (std::initializer_list<std::vector<Block>> parts)
{
    std::vector<Block> all;
    for (auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

std::vector<Scenario> scenarios()
{
    using namespace orvanta;

    // Values whose scaling by a multiplication and by a division round apart.
    const std::vector<std::pair<juce::String, float>> sweep { { kParameter_Range, 1100.0f }, { kParameter_Emphasis, 33.0f },
        { kParameter_Depth, 40.0f }, { kParameter_Frequency, 11.0f }, { kParameter_Stereo, -133.0f }, { kParameter_Mix, 66.0f } };

    std::vector<Block> freeRunning;
    // The six lengths repeat, so blocks 3, 9, 15 and so on are empty.
    for (int b = 0; b < 36; ++b)
        freeRunning.push_back ({ std::vector<int> { 256, 100, 0, 37, 256, 211 }[(size_t) b % 6], std::nullopt });
    freeRunning[5].changes = sweep;
    freeRunning[12].changes = { { kParameter_Mix, 0.0f }, { kParameter_Stereo, 180.0f }, { kParameter_Frequency, 0.05f } };
    // Block 15 has length 0, so the reset is carried out in an empty block and the smoothers jump
    // there, Mix to its new value of 0.
    freeRunning[15].resetBefore = true;
    freeRunning[18].changes = { { kParameter_Mix, 100.0f }, { kParameter_Depth, 0.0f }, { kParameter_Emphasis, 73.0f } };

    // Long enough a silence for the filter states to settle where only their offsets keep them.
    for (int b = 20; b < 32; ++b)
        freeRunning[(size_t) b].inputGain = 0.0f;

    // With Mix at 0 since the reset, denormal input leaves the block as zero.
    freeRunning[16].inputGain = freeRunning[17].inputGain = 1.0e-39f;

    // Single samples, and blocks longer than prepared for, which run in pieces, one of them gliding.
    for (int n : { 1, 1, 3, 700, 513, 1 })
        freeRunning.push_back ({ n, std::nullopt });
    // Block 39 is the one of 700 samples.
    freeRunning[39].changes = { { kParameter_Range, 450.0f }, { kParameter_Stereo, 30.0f } };

    // 48 kHz at 120 BPM: a quarter note is 24,000 samples. The stopped blocks advance in time, so
    // that the start of playback is the only reason to restart there; at 150 BPM the synced rate
    // equals the Frequency default, so that switching Sync on again is the only reason to restart.
    auto synced = join ({ { { 512, positionAt (-25024, -1.0, 120.0, false) }, { 512, positionAt (-24512, -1.0, 120.0, false) } },
                          playing ({ 512, 512, 512, 256, 256, 512 }, -24000.0, -1.0, 120.0, 48000.0),
                          playing ({ 512, 512 }, 900000.0, 37.3, 120.0, 48000.0),
                          playing ({ 512, 512, 512 }, 901024.0, 37.3, 128.0, 48000.0),
                          { { 512, std::nullopt }, { 512, positionAt (5000, 2.2, std::nullopt) } },
                          playing ({ 512, 512, 512, 512 }, 920000.0, 40.1, 96.0, 48000.0),
                          playing ({ 512, 512, 512, 512 }, 930000.0, 50.3, 150.0, 48000.0),
                          playing ({ 1, 1, 700, 1000, 511 }, 940000.0, 51.3, 150.0, 48000.0),
                          playing ({ 1000, 3, 1 }, 100.0, -0.3, 150.0, 48000.0) });
    // Indices count through the joined parts: 0 and 1 are stopped, 2 starts playback, 8 jumps to
    // another place, 10 changes the tempo, 13 has no position and 14 has one without a tempo.
    // Adding or removing a block moves all later indices.
    synced[4].changes = { { kParameter_Stereo, 90.0f } };
    synced[10].changes = { { kParameter_RateN, 3.0f }, { kParameter_RateD, 16.0f } };
    // Sync goes off and on again while playback runs on steadily at 96 BPM.
    synced[16].changes = { { kParameter_Sync, 0.0f } };
    synced[17].changes = { { kParameter_Sync, 1.0f } };
    synced[18].resetBefore = true;
    // A quarter note at 150 BPM lasts 0.4 s, which is the 2.5 Hz of the Frequency default.
    synced[19].changes = { { kParameter_RateN, 1.0f }, { kParameter_RateD, 4.0f } };
    synced[20].changes = { { kParameter_Sync, 0.0f } };
    synced[21].changes = { { kParameter_Sync, 1.0f } };
    // Block 25 is 700 samples long where 512 were prepared for, so this restart falls into a block
    // that is split.
    synced[25].changes = { { kParameter_RateD, 8.0f } };

    // 96 kHz at 90 BPM; a position beyond 2^31 samples and a tempo of 0 give no restart.
    auto mono = join ({ playing ({ 480, 480, 480, 480 }, 3000.0, 0.1, 90.0, 96000.0),
                        playing ({ 480, 480 }, 1.0e9, 100000.0, 90.0, 96000.0),
                        playing ({ 480, 480 }, 4000.0, 2.5, 0.0, 96000.0),
                        playing ({ 480, 480, 480 }, 8000.0, 3.0, 140.0, 96000.0),
                        playing ({ 1, 999, 1, 37 }, 20000.0, 7.0, 140.0, 96000.0) });
    // Frequency and Stereo in this set must leave the output untouched here, as Sync is on and
    // there is only one channel.
    mono[2].changes = sweep;
    mono[9].changes = { { kParameter_RateD, 3.0f } };

    // 8 kHz with Range at the top: the upper stages' sweep meets their bound below half the sample
    // rate, until Range glides down below where it applies.
    std::vector<Block> lowRate (40, Block { 256, std::nullopt });
    // The change comes after 20 * 256 samples, 0.64 s. At 700 Hz and a depth of 60 percent the
    // highest curve peaks near 2727 Hz, below the bound of 3920.
    lowRate[20].changes = { { kParameter_Range, 700.0f }, { kParameter_Depth, 60.0f } };

    return {
        { "StereoFreeRunning", 44100.0, 256, 2, 2, {}, freeRunning },

        // A host that rounds upwards gets the same arithmetic, with no step skipped for rounding to nearest.
        { "StereoRoundingUpwards", 44100.0, 256, 2, 2, {}, freeRunning, FE_UPWARD },
        { "MonoToStereoSynced", 48000.0, 512, 1, 2, { { kParameter_Sync, 1.0f }, { kParameter_Stereo, -45.0f } }, synced },
        { "StereoSynced", 48000.0, 512, 2, 2, { { kParameter_Sync, 1.0f }, { kParameter_Mix, 75.0f } }, synced },
        { "MonoSynced", 96000.0, 480, 1, 1, { { kParameter_Sync, 1.0f }, { kParameter_RateN, 2.0f } }, mono },
        { "StereoAtEightKilohertz", 8000.0, 256, 2, 2,
          { { kParameter_Range, 1200.0f }, { kParameter_Emphasis, 100.0f }, { kParameter_Frequency, 7.0f },
            { kParameter_Stereo, 90.0f } }, lowRate },
    };
}

// GoogleTest finds this by argument type and prints the name in place of the object's raw bytes.
void PrintTo (const Scenario& scenario, std::ostream* os)
{
    *os << scenario.name;
}

reference::Values rawValues (OrvantaTemplateAudioProcessor& p)
{
    auto raw = [&p] (const juce::String& id) { return rawParameter (p, id); };
    using namespace orvanta;
    // Filled by position, so the order must match the fields of Values; a swap would still
    // compile, as all of them are floats.
    return { raw (kParameter_Range), raw (kParameter_Emphasis), raw (kParameter_Frequency), raw (kParameter_RateN),
             raw (kParameter_RateD), raw (kParameter_Sync), raw (kParameter_Stereo), raw (kParameter_Depth),
             raw (kParameter_Mix) };
}

reference::Transport transportOf (const std::optional<Position>& position)
{
    reference::Transport t;
    if (position)
    {
        // Fallbacks equal the defaults of Transport, so a position without a tempo counts as 120
        // BPM.
        t.tempo = position->getBpm().orFallback (120.0);
        t.ppq = position->getPpqPosition().orFallback (0.0);
        t.time = (double) position->getTimeInSamples().orFallback (0);
        t.playing = position->getIsPlaying();
    }
    return t;
}

/** The index of the first sample that differs in its bits, or -1. */
int firstDifference (const float* a, const float* b, int n)
{
    // Compares bits and not values, so 0 and -0 count as different and two identical NaNs as
    // equal.
    for (int i = 0; i < n; ++i)
        if (std::memcmp (a + i, b + i, sizeof (float)) != 0)
            return i;
    return -1;
}

std::string scenarioName (const ::testing::TestParamInfo<Scenario>& scenario)
{
    // Becomes part of the test's name, so scenario names must be unique and made of letters,
    // digits or underscores.
    return scenario.param.name;
}

class ReferenceRender : public ::testing::TestWithParam<Scenario> {};
} // namespace

TEST_P (ReferenceRender, EverySampleEqualsThePlainRendering)
{
    const auto& scenario = GetParam();
    OrvantaTemplateAudioProcessor processor;
    ASSERT_TRUE (setLayout (processor, juce::AudioChannelSet::canonicalChannelSet (scenario.ins),
                            juce::AudioChannelSet::canonicalChannelSet (scenario.outs)));

    ScriptedPlayHead head;
    processor.setPlayHead (&head);
    for (auto& [id, value] : scenario.initial)
        setParameter (processor, id, value);

    processor.prepareToPlay (scenario.sampleRate, scenario.maximumBlockSize);
    reference::Processor model;
    model.prepare (scenario.sampleRate);

    // Set after both sides are prepared, so their coefficients are computed with rounding to
    // nearest; from here on the input, the processor and the model share the scenario's mode.
    const ScopedRounding rounding (scenario.rounding);
    uint32_t seed = 12345;
    // The seed wraps modulo 2^32, which unsigned arithmetic guarantees. Its top 24 bits fit a
    // float exactly, and dividing by 2^23 and taking off 1 gives values from -1 up to just below
    // 1.
    auto noise = [&seed] { seed = seed * 1664525u + 1013904223u; return (float) (seed >> 8) / 8388608.0f - 1.0f; };
    int blockIndex = 0;

    for (const auto& block : scenario.blocks)
    {
        SCOPED_TRACE ("block " + std::to_string (blockIndex++));
        for (auto& [id, value] : block.changes)
            setParameter (processor, id, value);
        if (block.resetBefore)
        {
            processor.reset();
            // The model is told of the reset in the same place, and carries it out in its next
            // block.
            model.resetRequested = true;
        }

        head.position = block.position ? juce::Optional<Position> (*block.position) : juce::nullopt;
        const int n = block.numSamples;
        juce::AudioBuffer<float> buffer (std::max (scenario.ins, scenario.outs), n);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, c < scenario.ins ? noise() * block.inputGain : 7.0f);

        std::vector<float> expectedL (buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        // With one input both expected sides start from channel 0, not from the filler in channel
        // 1.
        const float* right = buffer.getReadPointer (scenario.ins > 1 ? 1 : 0);
        std::vector<float> expectedR (right, right + n);

        EXPECT_EQ (processCountingAllocations (processor, buffer), 0);
        model.process (expectedL.data(), expectedR.data(), scenario.ins, scenario.outs, n,
                       transportOf (block.position), rawValues (processor));

        EXPECT_EQ (processor.hostBpm.load(), model.hostBpm);
        EXPECT_EQ (firstDifference (buffer.getReadPointer (0), expectedL.data(), n), -1) << "left";
        if (scenario.outs > 1)
        {
            EXPECT_EQ (firstDifference (buffer.getReadPointer (1), expectedR.data(), n), -1) << "right";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Engine, ReferenceRender, ::testing::ValuesIn (scenarios()), scenarioName);
