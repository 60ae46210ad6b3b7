/*
 * Checks what the processor shows to a host without rendering any audio: its parameters with their
 * texts, the value tree behind them, the fixed answers and the accepted bus layouts. Each test
 * builds its own processor, so nothing carries over from one to the next. Two of the parameter
 * tests walk one shared table, whose row order is also the order in which the parameters must be
 * listed. The layout test has a table of its own and only asks questions of the processor.
 */
#include "engine/OrvantaConstants.h"
#include "engine/OrvantaTemplateAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
    struct ParameterRow
    {
        const char* id;
        const char* name;
        // In the parameter's own unit, not in the 0 to 1 form in which a JUCE parameter holds its
        // value.
        float defaultValue;
        int versionHint;
        const char* atMinimum;
        const char* atDefault;
        const char* atMaximum;
    };

    // The texts pin the formatting as well as the limits: Frequency goes from two decimals at 2.50
    // to one at 20.0, Range changes unit between 800.0 Hz and 1.20 kHz, and Stereo puts a space
    // after its sign.
    const ParameterRow parameterTable[] = {
        { "Range",           "Range",     800.0f, 0, "400.0 Hz",    "800.0 Hz", "1.20 kHz" },
        { "Emphasis",        "Emphasis",  50.0f,  0, "0.0 %",       "50.0 %",   "100.0 %" },
        { "Depth",           "Depth",     100.0f, 0, "0.0 %",       "100.0 %",  "100.0 %" },
        { "Sync",            "Sync",      0.0f,   1, "Off",         "Off",      "On" },
        { "Frequency",       "Frequency", 2.5f,   0, "0.05 Hz",     "2.50 Hz",  "20.0 Hz" },
        { "RateNumerator",   "Rate N",    1.0f,   1, "1",           "1",        "32" },
        { "RateDenominator", "Rate D",    4.0f,   1, "1",           "4",        "32" },
        { "Stereo",          "Stereo",    0.0f,   0, "- 180.0 deg", "0.0 deg",  "+ 180.0 deg" },
        { "Mix",             "Mix",       100.0f, 0, "0.0 %",       "100.0 %",  "100.0 %" },
    };
}

TEST (ProcessorShell, RegistersTheNineParametersInOrder)
{
    OrvantaTemplateAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // Stops the test on a wrong count, because the loop pairs parameter i with row i.
    ASSERT_EQ (parameters.size(), 9);

    for (int i = 0; i < 9; ++i)
    {
        const auto& row = parameterTable[i];
        SCOPED_TRACE (row.id);

        // The list holds the base type, which has neither the ID nor the conversion out of 0 to 1
        // used below.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), row.id);
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_EQ (parameter->getVersionHint(), row.versionHint);
        // Compared without a tolerance, so the default has to survive the trip through 0 to 1
        // exactly; Range, for one, stores 800 as 0.5 between 400 and 1200.
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getValue()), row.defaultValue);
        EXPECT_EQ (parameter->getText (0.0f, 100), row.atMinimum);
        EXPECT_EQ (parameter->getCurrentValueAsText(), row.atDefault);
        EXPECT_EQ (parameter->getText (1.0f, 100), row.atMaximum);
        EXPECT_EQ (*processor.getValueTreeState().getRawParameterValue (row.id), row.defaultValue);
    }
}

TEST (ProcessorShell, TreeHoldsOneParamChildPerParameter)
{
    OrvantaTemplateAudioProcessor processor;
    auto& tree = processor.getValueTreeState();

    EXPECT_EQ (tree.state.getType().toString(), "Parameters");
    EXPECT_EQ (tree.state.getNumChildren(), 9);

    // A lookup that finds nothing returns an invalid tree, whose hasType is false, so a missing
    // child fails here and does not crash.
    for (const auto& row : parameterTable)
        EXPECT_TRUE (tree.state.getChildWithProperty ("id", row.id).hasType ("PARAM")) << row.id;

    auto* denominator = dynamic_cast<juce::AudioParameterInt*> (tree.getParameter (orvanta::kParameter_RateD));
    ASSERT_NE (denominator, nullptr);
    EXPECT_EQ (denominator->getName (100), "Rate D");
}

TEST (ProcessorShell, IntegerParametersReadTheirValue)
{
    OrvantaTemplateAudioProcessor processor;
    auto* numerator = processor.getValueTreeState().getParameter (orvanta::kParameter_RateN);

    // Goes through all 32 steps because a position that came back slightly low from 0 to 1 would
    // show the number below if it were cut off and not rounded.
    for (int step = 1; step <= 32; ++step)
        EXPECT_EQ (numerator->getText (numerator->convertTo0to1 ((float) step), 100), juce::String (step));
}

TEST (ProcessorShell, TypedTextIsReadAsAPlainNumber)
{
    OrvantaTemplateAudioProcessor processor;
    auto* range = processor.getValueTreeState().getParameter (orvanta::kParameter_Range);

    // The unit is not interpreted: the text counts as 1.2, which lies under the minimum of 400 and
    // is clamped to 0. A plain 1000 gives (1000 - 400) / (1200 - 400) = 0.75.
    EXPECT_EQ (range->getValueForText ("1.20 kHz"), 0.0f);
    EXPECT_EQ (range->getValueForText ("1000"), 0.75f);
}

TEST (ProcessorShell, GivesTheFixedAnswers)
{
    OrvantaTemplateAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Lumivex");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // With a single program, choosing another index has to leave the current one at 0.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (7), "");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    // The value before any block has brought a tempo from the host.
    EXPECT_EQ (processor.hostBpm.load(), 120.0f);
}

TEST (ProcessorShell, StartsWithStereoInAndOut)
{
    OrvantaTemplateAudioProcessor processor;

    // The bus pointers below are dereferenced, so the test must end here if a bus is missing.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabled());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());
}

TEST (ProcessorShell, AcceptsOnlyTheThreeLayouts)
{
    using Set = juce::AudioChannelSet;

    // One channel, like mono, but JUCE's mono set holds the centre channel. The row using this set
    // shows that the channel type decides and not only the channel count.
    Set leftOnly;
    leftOnly.addChannel (Set::left);

    struct Row
    {
        const char* name;
        juce::Array<Set> inputs;
        juce::Array<Set> outputs;
        bool accepted;
    };

    const Row rows[] = {
        { "mono to mono",         { Set::mono() },   { Set::mono() },   true },
        { "mono to stereo",       { Set::mono() },   { Set::stereo() }, true },
        { "stereo to stereo",     { Set::stereo() }, { Set::stereo() }, true },
        { "stereo to mono",       { Set::stereo() }, { Set::mono() },   false },
        { "disabled input",       { Set::disabled() }, { Set::stereo() }, false },
        { "disabled output",      { Set::stereo() }, { Set::disabled() }, false },
        { "no input bus",         {},                { Set::stereo() }, false },
        { "two discrete",         { Set::discreteChannels (2) }, { Set::discreteChannels (2) }, false },
        { "single left channel",  { leftOnly },      { leftOnly },      false },
        { "quadraphonic",         { Set::quadraphonic() }, { Set::quadraphonic() }, false },
    };

    OrvantaTemplateAudioProcessor processor;

    for (const auto& row : rows)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = row.inputs;
        layout.outputBuses = row.outputs;
        // The query leaves the processor's current layout alone, so one processor can answer for
        // all rows in turn.
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), row.accepted) << row.name;
    }
}
