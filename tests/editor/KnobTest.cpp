/*
 * Plays press, drag and release sequences on a knob bound to the Range parameter, then checks the
 * parameter's value, the gesture and value events a host would hear, and the painted pixels. The
 * simulated mouse drives the knob, the knob writes the parameter, and the tests read the outcome
 * from the parameter or from a ParameterRecorder. The paint tests skip the mouse: they set the
 * parameter directly, render the knob to an image and run once per scale.
 */
#include "editor/OrvantaColours.h"
#include "editor/Orvanta_Knob.h"
#include "engine/OrvantaTemplateAudioProcessor.h"
#include "support/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

using orvanta::Orvanta_Knob;
using orvanta::test::ParameterRecorder;
using orvanta::test::paintedImage;
using orvanta::test::pixelIs;
using orvanta::test::pixelIsClear;
using orvanta::test::pixelShows;
using Events = std::vector<std::string>;

constexpr auto left = juce::ModifierKeys::leftButtonModifier;

class KnobTest : public testing::Test
{
protected:
    // The size puts the knob's centre at (31, 31), the point the paint tests measure from; the
    // drags start at the same height.
    KnobTest() { knob.setSize (62, 62); }

    // Drags in steps of 10 pixels, as a moving mouse delivers them; positive pixels are upward.
    void dragBy (float& y, int pixels, int modifiers = left)
    {
        // The loop ends only when moved equals pixels exactly, so pixels has to be a multiple of
        // 10; 0 sends nothing. y is a reference and falls as the mouse goes up, so the next call
        // continues from there: 50 up from 31 leaves it at -19.
        for (int moved = 0; moved != pixels; moved += pixels > 0 ? 10 : -10)
            mouse.dragTo (y -= pixels > 0 ? 10.0f : -10.0f, modifiers);
    }

    // The order matters: the members below reach into the processor, and reverse destruction
    // removes the knob before it.
    OrvantaTemplateAudioProcessor processor;
    juce::RangedAudioParameter& range = *processor.getValueTreeState().getParameter ("Range");
    Orvanta_Knob knob { processor.getValueTreeState(), "Range" };
    orvanta::test::VerticalMouse mouse { knob, 31.0f };
};

struct DragCase
{
    const char* name;
    float start;
    int pixels;
    int modifiers;
    float expected;
};

TEST_F (KnobTest, DragChangesTheValueAtAFixedRatePerPixel)
{
    // The rate is 0.003 per pixel and a tenth of that with shift, so 100 pixels add 0.3 or 0.03.
    // The downward case would reach 0.1 - 0.3 = -0.2 and stops at 0.
    const DragCase cases[] = {
        { "100 up", 0.5f, 100, left, 0.8f },
        { "100 up with shift", 0.5f, 100, left | juce::ModifierKeys::shiftModifier, 0.53f },
        { "100 down to the minimum", 0.1f, -100, left, 0.0f },
        { "right button", 0.5f, 50, juce::ModifierKeys::rightButtonModifier, 0.65f },
        { "middle button", 0.5f, -50, juce::ModifierKeys::middleButtonModifier, 0.35f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        range.setValueNotifyingHost (c.start);
        auto y = 31.0f;
        mouse.press (y, c.modifiers);
        dragBy (y, c.pixels, c.modifiers);
        mouse.release (y);

        EXPECT_NEAR (range.getValue(), c.expected, 1.0e-5f);
    }
}

TEST_F (KnobTest, ShiftIsReadAtEachDragEvent)
{
    range.setValueNotifyingHost (0.5f);
    auto y = 31.0f;
    mouse.press (y);
    dragBy (y, 50);
    // With shift read only at the press, these 50 pixels would add 0.15 instead of 0.015.
    dragBy (y, 50, left | juce::ModifierKeys::shiftModifier);
    dragBy (y, 10);
    mouse.release (y);

    EXPECT_NEAR (range.getValue(), 0.5f + 0.15f + 0.015f + 0.03f, 1.0e-5f);
}

TEST_F (KnobTest, DragPastTheEndKeepsNoOvershoot)
{
    range.setValueNotifyingHost (0.9f);
    auto y = 31.0f;
    mouse.press (y);
    dragBy (y, 100);
    EXPECT_EQ (range.getValue(), 1.0f);

    // The drag up would have reached 1.2. If the knob remembered that, 10 pixels down would give
    // 1.17 and the value would stay at 1.
    dragBy (y, -10);
    EXPECT_NEAR (range.getValue(), 0.97f, 1.0e-5f);
}

TEST_F (KnobTest, DragIsOneGestureAndStillMouseSendsNothing)
{
    ParameterRecorder host (range);
    mouse.press (31.0f);
    mouse.dragTo (31.0f);
    mouse.release (31.0f);
    EXPECT_EQ (host.events, (Events { "begin", "end" }));

    host.events.clear();
    mouse.press (31.0f);
    mouse.dragTo (21.0f);
    mouse.release (21.0f);
    EXPECT_EQ (host.events, (Events { "begin", "value", "end" }));
}

TEST_F (KnobTest, DoubleClickResetsInsideTheSecondPressGestureAndIgnoresItsDrag)
{
    range.setValueNotifyingHost (0.3f);
    ParameterRecorder host (range);

    mouse.press (31.0f);
    mouse.release (31.0f);
    // The last argument is the click count. The reset falls between this press's begin and end,
    // and the 30 pixel drag that follows, worth 0.09, adds no value event.
    mouse.press (31.0f, left, 2);
    mouse.dragTo (1.0f);
    mouse.release (1.0f);

    EXPECT_EQ (host.events, (Events { "begin", "end", "begin", "value", "end" }));
    EXPECT_EQ (range.getValue(), range.getDefaultValue());
}

TEST_F (KnobTest, AltPressResetsAndIgnoresItsDrag)
{
    range.setValueNotifyingHost (0.3f);
    ParameterRecorder host (range);

    mouse.press (31.0f, left | juce::ModifierKeys::altModifier);
    mouse.dragTo (1.0f);
    mouse.release (1.0f);

    EXPECT_EQ (host.events, (Events { "begin", "value", "end" }));
    // 800 is the middle of 400 to 1200, normalised 0.5, which is why 10 more pixels end at 0.53
    // below.
    EXPECT_FLOAT_EQ (range.convertFrom0to1 (range.getValue()), 800.0f);

    // The next ordinary press drags again.
    mouse.press (31.0f);
    mouse.dragTo (21.0f);
    EXPECT_NEAR (range.getValue(), 0.53f, 1.0e-5f);
}

TEST_F (KnobTest, DragContinuesFromAnAutomatedValue)
{
    auto y = 31.0f;
    mouse.press (y);
    dragBy (y, 10);

    // The join completes the change before the dispatch lets the knob hear of it. Counting on from
    // the drag's own 0.53 would give 0.56.
    std::thread ([this] { range.setValueNotifyingHost (0.2f); }).join();
    orvanta::test::dispatchPendingMessages();
    dragBy (y, 10);

    EXPECT_NEAR (range.getValue(), 0.23f, 1.0e-5f);
}

TEST_F (KnobTest, KnobOnAnUnknownIdChangesNoParameter)
{
    Orvanta_Knob unbound (processor.getValueTreeState(), "Volume");
    unbound.setSize (62, 62);
    std::vector<std::unique_ptr<ParameterRecorder>> hosts;
    for (auto* p : processor.getParameters())
        hosts.push_back (std::make_unique<ParameterRecorder> (*p));

    orvanta::test::VerticalMouse unboundMouse { unbound, 31.0f };
    unboundMouse.press (31.0f, left, 2);
    unboundMouse.release (31.0f);
    unboundMouse.press (31.0f);
    unboundMouse.dragTo (0.0f);
    unboundMouse.release (0.0f);

    for (const auto& host : hosts)
        EXPECT_TRUE (host->events.empty());
}

// Pixels are given in logical coordinates and checked at each scale.
class KnobPaintTest : public KnobTest, public testing::WithParamInterface<float>
{
protected:
    juce::Image paint() { return paintedImage (knob, GetParam()); }
    // The cast truncates, but at the scales 1 and 2 the product is whole: 42 becomes 84 at scale
    // 2.
    int at (int logical) const { return (int) ((float) logical * GetParam()); }
};

TEST_P (KnobPaintTest, DiscAndRangeEndDotsInTheKnobColour)
{
    const auto image = paint();
    EXPECT_TRUE (pixelIs (image, at (31), at (31), orvanta::Colours::white));
    EXPECT_TRUE (pixelShows (image, at (10), at (50), orvanta::Colours::white));
    EXPECT_TRUE (pixelShows (image, at (52), at (50), orvanta::Colours::white));
    EXPECT_TRUE (pixelIsClear (image, at (3), at (31)));
}

TEST_P (KnobPaintTest, PointerDotTurnsFromLowerLeftToLowerRight)
{
    knob.setColour (Orvanta_Knob::pointerColourId, orvanta::Colours::background);

    range.setValueNotifyingHost (0.0f);
    auto image = paint();
    EXPECT_TRUE (pixelIs (image, at (20), at (42), orvanta::Colours::background));
    EXPECT_TRUE (pixelIs (image, at (42), at (42), orvanta::Colours::white));

    range.setValueNotifyingHost (1.0f);
    image = paint();
    EXPECT_TRUE (pixelIs (image, at (42), at (42), orvanta::Colours::background));
    EXPECT_TRUE (pixelIs (image, at (20), at (42), orvanta::Colours::white));
}

// The centre of the pointer dot, from how far each pixel of the disc around (x, y) is darkened
// from the knob colour towards the pointer colour.
juce::Point<float> pointerCentre (const juce::Image& image, float scale, juce::Point<float> nearLogical)
{
    const auto knob = (float) orvanta::Colours::white.getRed();
    const auto pointer = (float) orvanta::Colours::background.getRed();
    // The square has to hold the whole dot and otherwise only disc, since other pixels would add
    // weight of their own. At scale 2 around (20, 42) it spans pixels 28 to 51 across and 72 to 95
    // down.
    const auto area = (juce::Rectangle<float> (12.0f, 12.0f).withCentre (nearLogical) * scale).getSmallestIntegerContainer();
    juce::Point<float> sum;
    auto total = 0.0f;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
        {
            // A pure knob pixel weighs 0 and a pure pointer pixel 1. The blended edge pixels fall
            // in between, which places the centre more finely than whole pixels could.
            const auto weight = (knob - (float) image.getPixelAt (x, y).getRed()) / (knob - pointer);
            sum += juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f) * weight;
            total += weight;
        }

    // total is zero if no pixel is darkened, so the dot has to lie in the square. Dividing by the
    // scale returns logical coordinates.
    return sum / (total * scale);
}

TEST_P (KnobPaintTest, PointerSweepsTheFloatFourPointSevenRadians)
{
    // Turned by 3π/2 the dot would end on the mirror of its start, (42, 42); 4.7 leaves it
    // about 0.7 degrees short of it.
    knob.setColour (Orvanta_Knob::pointerColourId, orvanta::Colours::background);
    // The dot starts 11 left of and 11 below the centre, at a radius of about 15.56. Stopping
    // 0.0124 radians early moves its end by about 0.19, nearly 0.14 on each axis and well above
    // the 0.03 tolerance.
    const struct { float value; juce::Point<float> centre; } cases[] = {
        { 0.0f, { 20.0f, 42.0f } },
        { 1.0f, { 42.1354f, 41.8629f } },
    };

    for (const auto& c : cases)
    {
        range.setValueNotifyingHost (c.value);
        const auto centre = pointerCentre (paint(), GetParam(), c.centre);
        EXPECT_NEAR (centre.x, c.centre.x, 0.03f) << "value " << c.value;
        EXPECT_NEAR (centre.y, c.centre.y, 0.03f) << "value " << c.value;
    }
}

TEST_P (KnobPaintTest, DefaultPointerColourIsGrey)
{
    range.setValueNotifyingHost (0.0f);
    EXPECT_TRUE (pixelIs (paint(), at (20), at (42), orvanta::Colours::grey));
}

TEST_P (KnobPaintTest, OnlyABipolarKnobDrawsTheTopMarker)
{
    EXPECT_TRUE (pixelIsClear (paint(), at (31), at (2)));

    knob.setBipolar();
    const auto image = paint();
    EXPECT_TRUE (pixelShows (image, at (31), at (2), orvanta::Colours::white));
    // Clear pixels just below the marker show that it stands apart from the disc.
    EXPECT_TRUE (pixelIsClear (image, at (31), at (5)));
}

INSTANTIATE_TEST_SUITE_P (Scales, KnobPaintTest, testing::Values (1.0f, 2.0f));

} // namespace
