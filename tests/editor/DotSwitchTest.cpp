/*
 * Drives the dot switch by calling its mouse handlers directly, and compares the parameter, the
 * recorded gesture events and the painted pixels. The parameter changes on the press, which also
 * opens the gesture, and the release does no more than close it. Each press therefore needs its
 * release before the next one if the events are to come in pairs.
 */
#include "editor/Orvanta_DotSwitch.h"

#include "editor/OrvantaColours.h"
#include "engine/OrvantaConstants.h"
#include "engine/OrvantaTemplateAudioProcessor.h"
#include "support/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using orvanta::Orvanta_DotSwitch;
using orvanta::test::mouseEventAt;
using orvanta::test::paintedImage;
using orvanta::test::ParameterRecorder;
using Events = std::vector<std::string>;

class DotSwitchTest : public testing::Test
{
protected:
    DotSwitchTest()
    {
        dotSwitch.setBounds (0, 0, 22, 22);
        dotSwitch.setColour (Orvanta_DotSwitch::switchColourId, orvanta::Colours::yellow);
    }

    float sync() const { return parameter.getValue(); }

    void press (juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
    {
        dotSwitch.mouseDown (mouseEventAt (dotSwitch, 11.0f, 11.0f, buttons, clicks));
    }

    void release (float x = 11.0f, float y = 11.0f)
    {
        // The release carries no button flags, so closing the gesture cannot depend on which
        // button was used.
        dotSwitch.mouseUp (mouseEventAt (dotSwitch, x, y, juce::ModifierKeys(), 1));
    }

    // Alpha of the pixel whose top-left corner is at (x, y) in logical pixels.
    int alphaAt (const juce::Image& image, float scale, float x, float y) const
    {
        // The cast truncates, so a logical 10.5 reads pixel 10 at scale 1 and pixel 21 at scale 2.
        return image.getPixelAt ((int) (x * scale), (int) (y * scale)).getAlpha();
    }

    // Declared in order of dependence: the switch and the recorder are both attached to the
    // processor's parameter and are destroyed before it.
    OrvantaTemplateAudioProcessor processor;
    juce::AudioProcessorValueTreeState& tree { processor.getValueTreeState() };
    juce::RangedAudioParameter& parameter { *tree.getParameter (orvanta::kParameter_Sync) };
    Orvanta_DotSwitch dotSwitch { tree, orvanta::kParameter_Sync };
    ParameterRecorder recorder { parameter };
};

TEST_F (DotSwitchTest, PressWithAnyButtonTogglesBeforeTheRelease)
{
    for (const auto buttons : { juce::ModifierKeys::leftButtonModifier,
                                juce::ModifierKeys::rightButtonModifier,
                                juce::ModifierKeys::middleButtonModifier })
    {
        // The state carries over between rounds: the left button switches on, the right one off
        // and the middle one on again.
        const auto before = sync();
        recorder.events.clear();

        press (buttons);
        EXPECT_EQ (sync(), 1.0f - before);
        // Painted while the button is still down, which shows that the dot does not wait for the
        // release.
        EXPECT_EQ (alphaAt (paintedImage (dotSwitch), 1.0f, 10.0f, 10.0f), before == 0.0f ? 255 : 0);
        EXPECT_EQ (recorder.events, (Events { "begin", "value" }));

        release();
        EXPECT_EQ (sync(), 1.0f - before);
        EXPECT_EQ (recorder.events, (Events { "begin", "value", "end" }));
    }
}

TEST_F (DotSwitchTest, DoubleClickTogglesTwiceInTwoGestures)
{
    press();
    release();
    // The second press of a double click arrives with a click count of 2 and has to toggle like
    // any other.
    press (juce::ModifierKeys::leftButtonModifier, 2);
    release();

    EXPECT_EQ (sync(), 0.0f);
    EXPECT_EQ (recorder.events, (Events { "begin", "value", "end", "begin", "value", "end" }));
}

TEST_F (DotSwitchTest, DragAndReleaseOutsideKeepTheToggle)
{
    press();
    // The drag adds no event, and a release outside the bounds still ends the gesture.
    dotSwitch.mouseDrag (mouseEventAt (dotSwitch, 60.0f, 80.0f));
    release (60.0f, 80.0f);

    EXPECT_EQ (sync(), 1.0f);
    EXPECT_EQ (recorder.events, (Events { "begin", "value", "end" }));
}

TEST_F (DotSwitchTest, HostChangesFillAndEmptyTheDot)
{
    parameter.setValueNotifyingHost (1.0f);
    EXPECT_EQ (alphaAt (paintedImage (dotSwitch), 1.0f, 10.0f, 10.0f), 255);

    parameter.setValueNotifyingHost (0.0f);
    const auto image = paintedImage (dotSwitch);
    EXPECT_EQ (alphaAt (image, 1.0f, 10.0f, 10.0f), 0);
    // The ring's line covers y = 4.5 to 6.5 at the top, so row 5 lies inside it. The limit is 250
    // rather than 255 to allow for the curve's smoothed edge.
    EXPECT_GE (alphaAt (image, 1.0f, 11.0f, 5.0f), 250);
}

TEST_F (DotSwitchTest, RingAndDotAtBothScales)
{
    // The ring is 11 pixels across about (11, 11) with a 2-pixel line; the height is not read.
    const struct { int height; float scale; bool on; } cases[] = {
        { 22, 1.0f, false }, { 22, 1.0f, true }, { 22, 2.0f, false }, { 22, 2.0f, true }, { 40, 1.0f, true },
    };

    for (const auto& c : cases)
    {
        // In the 40-pixel row a ring centred by height would sit about y = 20. Its dot would then
        // cover (11, 18), which is expected to be clear.
        dotSwitch.setSize (22, c.height);
        parameter.setValueNotifyingHost (c.on ? 1.0f : 0.0f);
        const auto image = paintedImage (dotSwitch, c.scale);
        // Gives row 5 at scale 1 and row 10 at scale 2, both inside the ring's line.
        const auto ring = image.getPixelAt ((int) (11.0f * c.scale), (int) (5.5f * c.scale - 0.5f));
        const auto label = testing::Message() << "height " << c.height << ", scale " << c.scale << ", on " << c.on;

        EXPECT_GE (ring.getAlpha(), 250) << label;
        EXPECT_NEAR (ring.getRed(), orvanta::Colours::yellow.getRed(), 2) << label;
        EXPECT_NEAR (ring.getGreen(), orvanta::Colours::yellow.getGreen(), 2) << label;
        EXPECT_NEAR (ring.getBlue(), orvanta::Colours::yellow.getBlue(), 2) << label;
        EXPECT_EQ (alphaAt (image, c.scale, 10.5f, 10.5f), c.on ? 255 : 0) << label;
        // Three pixels above the centre the dot is still solid, while the empty ring, whose inner
        // edge is at y = 6.5, is clear.
        EXPECT_EQ (alphaAt (image, c.scale, 11.0f, 8.0f), c.on ? 255 : 0) << label;
        EXPECT_EQ (alphaAt (image, c.scale, 11.0f, 1.0f), 0) << label;
        EXPECT_EQ (alphaAt (image, c.scale, 2.0f, 2.0f), 0) << label;
        // The ring's outer edge ends at y = 17.5, just above this row.
        EXPECT_EQ (alphaAt (image, c.scale, 11.0f, 18.0f), 0) << label;
    }
}

} // namespace
