/*
 * Checks the text a label shows for its parameter, at construction and after changes from the
 * message thread, a knob drag and another thread. Label and knob are not connected to each other:
 * both are bound to the same parameter tree, and a change reaches the label through it. A change
 * on the message thread shows at once, while one from another thread shows only after the pending
 * messages are dispatched.
 */
#include "editor/Orvanta_Label.h"

#include "editor/OrvantaColours.h"
#include "editor/OrvantaFonts.h"
#include "editor/Orvanta_Knob.h"
#include "engine/OrvantaConstants.h"
#include "engine/OrvantaTemplateAudioProcessor.h"
#include "support/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

using orvanta::Orvanta_Label;
using orvanta::test::dispatchPendingMessages;
using orvanta::test::mouseEventAt;

const juce::String degree = juce::String::charToString (0x00b0);

class LabelTest : public testing::Test
{
protected:
    void setReal (const juce::String& id, float value)
    {
        // Takes the value in the parameter's own units, as the host call accepts only 0 to 1. The
        // id has to name an existing parameter.
        auto* parameter = tree.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    OrvantaTemplateAudioProcessor processor;
    juce::AudioProcessorValueTreeState& tree { processor.getValueTreeState() };
};

TEST_F (LabelTest, ShowsTheValueTextWithTheDegreeSign)
{
    const struct { juce::String id; float value; juce::String text; } cases[] = {
        { orvanta::kParameter_Stereo, -180.0f, "- 180.0 " + degree },
        { orvanta::kParameter_Stereo, 45.5f, "+ 45.5 " + degree },
        { orvanta::kParameter_Range, 1200.0f, "1.20 kHz" },
        { orvanta::kParameter_Frequency, 0.05f, "0.05 Hz" },
        { orvanta::kParameter_Mix, 50.0f, "50.0 %" },
        { orvanta::kParameter_RateD, 16.0f, "16" },
    };

    for (const auto& c : cases)
    {
        // The label is built before the value is set, so the text comes from an update and not
        // from the construction.
        Orvanta_Label label { tree, c.id };
        setReal (c.id, c.value);
        EXPECT_EQ (label.getText(), c.text) << c.id;
    }
}

TEST_F (LabelTest, IsFilledAtConstruction)
{
    Orvanta_Label stereo { tree, orvanta::kParameter_Stereo };
    Orvanta_Label frequency { tree, orvanta::kParameter_Frequency };

    EXPECT_EQ (stereo.getText(), "0.0 " + degree);
    EXPECT_EQ (frequency.getText(), "2.50 Hz");
}

TEST_F (LabelTest, ShowsItsTextCentredInTheLabelFontAndWhite)
{
    Orvanta_Label label { tree, orvanta::kParameter_Mix };

    EXPECT_EQ (label.getFont(), orvanta::Fonts::label());
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), orvanta::Colours::white);
}

TEST (LabelDegreeTest, ReplacesEveryLowerCaseDegAndNoOtherCapitalisation)
{
    // A parameter of this program writes "deg" once at most; this one writes it twice among
    // other capitalisations.
    juce::AudioProcessorGraph host;
    // The graph serves only as a ready-made processor to hold the tree. The text function ignores
    // its value, so the label receives this string whatever the parameter holds.
    juce::AudioProcessorValueTreeState tree { host, nullptr, "Parameters", {
        std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { "Angle", 1 }, "Angle", juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f,
            juce::AudioParameterFloatAttributes().withStringFromValueFunction (
                [] (float, int) { return juce::String ("10 deg to 20deg, Deg DEG dEG"); })) } };

    Orvanta_Label label { tree, "Angle" };

    EXPECT_EQ (label.getText(), "10 " + degree + " to 20" + degree + ", Deg DEG dEG");
}

TEST_F (LabelTest, FollowsAKnobDragWithinTheDragStep)
{
    orvanta::Orvanta_Knob knob { tree, orvanta::kParameter_Stereo };
    Orvanta_Label label { tree, orvanta::kParameter_Stereo };
    knob.setBounds (0, 0, 62, 62);

    knob.mouseDown (mouseEventAt (knob, 31.0f, 31.0f));
    // One event 100 pixels up adds 0.3 of the range, and 0.3 × 360 = 108 degrees from the default
    // of 0. The text is read before the release and without a dispatch.
    knob.mouseDrag (mouseEventAt (knob, 31.0f, -69.0f));

    EXPECT_EQ (label.getText(), "+ 108.0 " + degree);
    knob.mouseUp (mouseEventAt (knob, 31.0f, -69.0f, juce::ModifierKeys()));
}

TEST_F (LabelTest, HostAutomationArrivesOncePerMessageLoopPassWithTheLatestValue)
{
    Orvanta_Label label { tree, orvanta::kParameter_Mix };

    std::thread host ([this] {
        setReal (orvanta::kParameter_Mix, 10.0f);
        setReal (orvanta::kParameter_Mix, 20.0f);
    });
    host.join();

    // The default still shows, because the other thread's changes wait for the message loop. The
    // dispatch then brings the 20 that was set last.
    EXPECT_EQ (label.getText(), "100.0 %");
    dispatchPendingMessages();
    EXPECT_EQ (label.getText(), "20.0 %");
}

TEST_F (LabelTest, ClicksNeitherEditNorChangeAnything)
{
    Orvanta_Label label { tree, orvanta::kParameter_Depth };
    label.setBounds (0, 0, 62, 20);
    const auto before = label.getText();

    // The label's mouse handlers are protected; the framework reaches them through the component.
    juce::Component& component = label;
    component.mouseDown (mouseEventAt (label, 30.0f, 10.0f));
    component.mouseUp (mouseEventAt (label, 30.0f, 10.0f, juce::ModifierKeys()));
    component.mouseDoubleClick (mouseEventAt (label, 30.0f, 10.0f, juce::ModifierKeys::leftButtonModifier, 2));
    dispatchPendingMessages();

    EXPECT_FALSE (label.isBeingEdited());
    EXPECT_EQ (label.getText(), before);
    // 1.0 is the normalised default, so the clicks wrote nothing to the parameter either.
    EXPECT_EQ (tree.getParameter (orvanta::kParameter_Depth)->getValue(), 1.0f);
}

} // namespace
