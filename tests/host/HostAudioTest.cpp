/*
 * Runs the built plug-in through the framework's hosting and checks the samples it returns for
 * known sine blocks. Each test loads its own instance, makes any layout or parameter change before
 * prepareToPlay, processes in place and ends with releaseResources. Because processing overwrites
 * the buffer, a copy taken beforehand serves as the reference for the comparison.
 */
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvanta::test;

namespace
{
constexpr int blockSize = 512;

// Offsets each channel by one radian, so a swapped or duplicated channel shows: sample 0 is 0 in
// channel 0 and about 0.42 in channel 1. Every call starts at the same phase.
juce::AudioBuffer<float> sines (int channels)
{
    juce::AudioBuffer<float> buffer (channels, blockSize);
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (channel, i, 0.5f * std::sin ((float) i * 0.07f + (float) channel));
    return buffer;
}

void process (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}

// Compares exactly, without a tolerance. A NaN equals nothing, itself included, so it counts as a
// difference; both buffers must hold at least blockSize samples.
bool sameSamples (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
{
    for (int i = 0; i < blockSize; ++i)
        if (a.getSample (channelA, i) != b.getSample (channelB, i))
            return false;
    return true;
}
} // namespace

TEST (HostedAudio, DefaultSettingsTurnAStereoBlockIntoTheVibratoSignal)
{
    auto plugin = loadBuiltPlugin (48000.0, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, blockSize);

    const auto input = sines (2);
    auto buffer = input;
    process (*plugin, buffer);

    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_FALSE (sameSamples (buffer, channel, input, channel)) << channel;
        EXPECT_GT (buffer.getMagnitude (channel, 0, blockSize), 0.01f) << channel;
        // A block of NaNs would also pass as different from the input, so finiteness needs its own
        // check.
        for (int i = 0; i < blockSize; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
    }

    plugin->releaseResources();
}

TEST (HostedAudio, MonoToStereoWritesBothChannelsFromTheMonoInput)
{
    auto plugin = loadBuiltPlugin (48000.0, blockSize);
    ASSERT_NE (plugin, nullptr);

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (plugin->setBusesLayout (layout));
    plugin->prepareToPlay (48000.0, blockSize);

    // Two channels although the input is mono, since the same buffer also carries the stereo
    // output.
    auto buffer = sines (2);
    // Raises the stale signal's peak to about 1.5; if it leaked into the output, the two channels
    // would no longer match.
    buffer.applyGain (1, 0, blockSize, 3.0f);  // left over in the output-only channel
    const auto input = buffer;
    process (*plugin, buffer);

    EXPECT_FALSE (sameSamples (buffer, 0, input, 0));
    EXPECT_FALSE (sameSamples (buffer, 1, input, 1));
    // With no stereo offset both cores run the same signal path on the same input.
    EXPECT_TRUE (sameSamples (buffer, 0, buffer, 1));
    EXPECT_GT (buffer.getMagnitude (1, 0, blockSize), 0.01f);

    plugin->releaseResources();
}

TEST (HostedAudio, MixZeroReturnsTheInput)
{
    auto plugin = loadBuiltPlugin (48000.0, blockSize);
    ASSERT_NE (plugin, nullptr);

    auto* mix = findHostedParameter (*plugin, "Mix");
    ASSERT_NE (mix, nullptr);
    mix->setValueNotifyingHost (0.0f);
    plugin->prepareToPlay (48000.0, blockSize);

    // Repeats on one instance, so state carried over from earlier blocks must not alter the dry
    // signal either.
    for (int block = 0; block < 3; ++block)
    {
        const auto input = sines (2);
        auto buffer = input;
        process (*plugin, buffer);
        EXPECT_TRUE (sameSamples (buffer, 0, input, 0)) << block;
        EXPECT_TRUE (sameSamples (buffer, 1, input, 1)) << block;
    }

    plugin->releaseResources();
}
