/*
 * Loads the built plug-in and checks what a host gets from it: its description, the text of its
 * parameters and one processed stereo block. The tests share no state, as each asks for its own
 * description or instance. A null instance ends a test at once, because every later step
 * dereferences it.
 */
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

using namespace orvanta::test;

TEST (HostedPlugin, DescribesItselfToTheHost)
{
    const auto description = describeBuiltPlugin();

    EXPECT_EQ (description.name, "Lumivex");
    EXPECT_EQ (description.manufacturerName, "Orvanta");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.category, "Fx|Modulation");
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
}

TEST (HostedPlugin, ListsNineParametersAndTheWrapperBypass)
{
    struct Row
    {
        const char* name;
        const char* atMinimum;
        const char* atDefault;
        const char* atMaximum;
    };

    // Kept in the plug-in's parameter order, because the loop below pairs rows with parameters by
    // index.
    const Row rows[] = {
        { "Range",     "400.0 Hz",    "800.0 Hz", "1.20 kHz" },
        { "Emphasis",  "0.0 %",       "50.0 %",   "100.0 %" },
        { "Depth",     "0.0 %",       "100.0 %",  "100.0 %" },
        { "Sync",      "Off",         "Off",      "On" },
        { "Frequency", "0.05 Hz",     "2.50 Hz",  "20.0 Hz" },
        { "Rate N",    "1",           "1",        "32" },
        { "Rate D",    "1",           "4",        "32" },
        { "Stereo",    "- 180.0 deg", "0.0 deg",  "+ 180.0 deg" },
        { "Mix",       "0.0 %",       "100.0 %",  "100.0 %" },
    };

    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);

    const auto& parameters = plugin->getParameters();
    // Has to hold before the loop: indices 0 to 8 go with the rows, and index 9 is the bypass.
    ASSERT_EQ (parameters.size(), 10);

    for (int i = 0; i < 9; ++i)
    {
        const auto& row = rows[i];
        auto* parameter = parameters[i];
        SCOPED_TRACE (row.name);

        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getText (0.0f, 100), row.atMinimum);
        // getText only formats the value it is given, so the parameter still holds its initial
        // value here.
        EXPECT_EQ (parameter->getCurrentValueAsText(), row.atDefault);
        EXPECT_EQ (parameter->getText (1.0f, 100), row.atMaximum);
        EXPECT_TRUE (parameter->isAutomatable());
    }

    EXPECT_EQ (parameters[9]->getName (100), "Bypass");
}

TEST (HostedPlugin, IntegerParametersReadEveryStep)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);

    for (const auto* name : { "Rate N", "Rate D" })
    {
        auto* parameter = findHostedParameter (*plugin, name);
        ASSERT_NE (parameter, nullptr);

        // Spreads 32 steps evenly over the normalised range: step 1 gives 0, step 4 gives 3/31
        // (about 0.097) and step 32 gives 1.
        for (int step = 1; step <= 32; ++step)
            EXPECT_EQ (parameter->getText ((float) (step - 1) / 31.0f, 100), juce::String (step)) << name;
    }
}

TEST (HostedPlugin, ProcessesAStereoBlock)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);

    plugin->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    // The offset of one radian makes the channels differ; 0.05 radians a sample is about 382 Hz at
    // 48 kHz, some four cycles in the block.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (channel, i, std::sin ((float) i * 0.05f + (float) channel));

    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));

    plugin->releaseResources();
}
