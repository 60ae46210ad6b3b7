#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumivex::test;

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
