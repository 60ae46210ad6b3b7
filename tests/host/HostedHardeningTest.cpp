#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

using namespace orvanta::test;

namespace
{
constexpr int blockSize = 512;

/** The worst a run of blocks produced: its first sample that is not finite, if any, and its peak. */
struct Excursion
{
    long firstNotFinite = -1;
    float peak = 0.0f;
    long samples = 0;

    void take (const juce::AudioBuffer<float>& buffer)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i, ++samples)
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            {
                const float y = buffer.getSample (channel, i);
                if (! std::isfinite (y) && firstNotFinite < 0)
                    firstNotFinite = samples;
                if (std::isfinite (y))
                    peak = std::max (peak, std::abs (y));
            }
    }
};

void process (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}

void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);
}

juce::AudioProcessorParameter& parameter (juce::AudioPluginInstance& plugin, const char* name)
{
    auto* found = findHostedParameter (plugin, name);
    EXPECT_NE (found, nullptr) << name;
    return *found;
}

struct LowRateCase
{
    double sampleRate;
    float range, emphasis;
};

void PrintTo (const LowRateCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz, Range " << c.range << " Hz, Emphasis " << c.emphasis << " %";
}

class LowSampleRates : public testing::TestWithParam<LowRateCase> {};
} // namespace

// At 8 kHz the stages an octave and a fifth above Range would pass half the sample rate.
TEST_P (LowSampleRates, TenSecondsOfNoiseStayFiniteAndBounded)
{
    const auto c = GetParam();
    auto plugin = loadBuiltPlugin (c.sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (c.sampleRate, blockSize);
    parameter (*plugin, "Range").setValueNotifyingHost ((c.range - 400.0f) / 800.0f);
    parameter (*plugin, "Emphasis").setValueNotifyingHost (c.emphasis / 100.0f);

    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, blockSize);
    Excursion excursion;
    while (excursion.samples < (long) (10.0 * c.sampleRate))
    {
        fillWithNoise (buffer, random);
        process (*plugin, buffer);
        excursion.take (buffer);
    }

    EXPECT_EQ (excursion.firstNotFinite, -1) << "peak before it " << excursion.peak;
    EXPECT_LT (excursion.peak, 8.0f);
    EXPECT_GT (excursion.peak, 0.1f);
    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Hosted, LowSampleRates, testing::ValuesIn ([] {
    std::vector<LowRateCase> cases;
    for (double rate : { 8000.0, 11025.0 })
        for (float range : { 400.0f, 800.0f, 1200.0f })
            for (float emphasis : { 0.0f, 50.0f, 100.0f })
                cases.push_back ({ rate, range, emphasis });
    return cases;
}()));

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Stands for the parameter's default as the value that the twin receives.
constexpr float byDefault = -1.0f;

struct BadValueCase
{
    const char* parameter;
    float bad;
    float twin;  // the normalised value whose sound the bad one must give
};

void PrintTo (const BadValueCase& c, std::ostream* os)
{
    *os << c.parameter << " set to " << c.bad;
}

class BadHostValues : public testing::TestWithParam<BadValueCase> {};

/** Sets a normalised value, or the parameter's default for byDefault. */
void setNormalised (juce::AudioProcessorParameter& p, float value)
{
    p.setValueNotifyingHost (value == byDefault ? p.getDefaultValue() : value);
}

int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (std::memcmp (a.getReadPointer (channel, i), b.getReadPointer (channel, i), sizeof (float)) != 0)
                return i;
    return -1;
}
} // namespace

// A value that is not a number sounds as the parameter's default, and a value beyond either end as
// that end; a valid value afterwards is taken up as by an instance that never saw the bad one.
TEST_P (BadHostValues, SoundAsTheValueTheyStandForAndRecoverAtOnce)
{
    const auto c = GetParam();
    auto probe = loadBuiltPlugin (48000.0, blockSize), twin = loadBuiltPlugin (48000.0, blockSize);
    ASSERT_NE (probe, nullptr);
    ASSERT_NE (twin, nullptr);

    probe->prepareToPlay (48000.0, blockSize);
    twin->prepareToPlay (48000.0, blockSize);

    juce::Random random (11);
    juce::AudioBuffer<float> probeBuffer (2, blockSize), twinBuffer (2, blockSize);
    Excursion excursion;

    for (int block = 0; block < 60; ++block)
    {
        SCOPED_TRACE ("block " + std::to_string (block));
        if (block == 10)
        {
            parameter (*probe, c.parameter).setValueNotifyingHost (c.bad);
            setNormalised (parameter (*twin, c.parameter), c.twin);
        }
        if (block == 30)
            for (auto* plugin : { probe.get(), twin.get() })
                parameter (*plugin, c.parameter).setValueNotifyingHost (0.3f);

        fillWithNoise (probeBuffer, random);
        twinBuffer.makeCopyOf (probeBuffer);
        process (*probe, probeBuffer);
        process (*twin, twinBuffer);
        excursion.take (probeBuffer);

        ASSERT_EQ (firstDifference (probeBuffer, twinBuffer), -1);
    }

    EXPECT_EQ (excursion.firstNotFinite, -1);
    EXPECT_GT (probeBuffer.getMagnitude (0, blockSize), 0.1f);
    EXPECT_GT (probeBuffer.getMagnitude (1, blockSize), 0.1f);
}

INSTANTIATE_TEST_SUITE_P (Hosted, BadHostValues, testing::ValuesIn ([] {
    std::vector<BadValueCase> cases;
    for (const char* name : { "Range", "Emphasis", "Depth", "Frequency", "Stereo", "Mix" })
    {
        cases.push_back ({ name, notANumber, byDefault });
        cases.push_back ({ name, infinity, 1.0f });
        cases.push_back ({ name, -infinity, 0.0f });
    }

    // Sync keeps a value that is not a number as it is given, and any value other than 0 used to
    // switch it on.
    cases.push_back ({ "Sync", notANumber, byDefault });
    cases.push_back ({ "Sync", infinity, 1.0f });
    return cases;
}()));

// Text that the host's user types for a value reaches the plug-in's own reading of numbers: one
// whose exponent the framework's reader cannot hold reads as the end of the range it points to.
TEST (HostedTypedValues, AnExponentBeyondTheNumberReaderReadsAsTheEndOfTheRangeItPointsTo)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);

    // Infinity reads as the end of every range and minus infinity as its start. Zero lies below the
    // ranges of Range (400 to 1200 Hz) and Frequency (0.05 to 20 Hz), so it reads as their start too;
    // it is the start of Mix (0 to 100 %) and the middle of Stereo (-180 to 180 degrees).
    const std::tuple<const char*, const char*, float> cases[] = {
        { "Range", "1e99999999999", 1.0f },
        { "Range", "-0.31e396171877384185 Hz", 0.0f },
        { "Range", "1e-99999999999 %", 0.0f },
        { "Frequency", "1e99999999999", 1.0f },
        { "Frequency", "-0.31e396171877384185 Hz", 0.0f },
        { "Frequency", "1e-99999999999 %", 0.0f },
        { "Mix", "1e99999999999", 1.0f },
        { "Mix", "-0.31e396171877384185 Hz", 0.0f },
        { "Mix", "1e-99999999999 %", 0.0f },
        { "Stereo", "1e99999999999", 1.0f },
        { "Stereo", "-0.31e396171877384185 Hz", 0.0f },
        { "Stereo", "1e-99999999999 %", 0.5f },
    };

    for (const auto& [name, typed, expected] : cases)
        EXPECT_EQ (parameter (*plugin, name).getValueForText (typed), expected) << name << ": " << typed;
}
