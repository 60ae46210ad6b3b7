/*
 * Presses and drags a ratio knob with a simulated mouse and checks the two rate parameters, the
 * events that a host would see and the painted pixels. The upper half of the knob drags the
 * numerator and the lower half the denominator, while a double click or an alt press resets both.
 * The paint tests reuse the same fixture at two scales, and the sign test builds its own
 * parameters with decorated value texts.
 */
#include "editor/OrvantaColours.h"
#include "editor/Orvanta_Knob.h"
#include "editor/Orvanta_RatioKnob.h"
#include "engine/OrvantaTemplateAudioProcessor.h"
#include "support/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

using orvanta::Orvanta_RatioKnob;
using orvanta::test::inkIn;
using orvanta::test::ParameterRecorder;
using orvanta::test::paintedImage;
using orvanta::test::pixelIsClear;
using orvanta::test::pixelShows;
using Events = std::vector<std::string>;

constexpr auto left = juce::ModifierKeys::leftButtonModifier;

// The right and bottom edges of the area are not included. getPixelAt() gives a transparent colour
// outside an image, so an area reaching beyond both images compares as equal there.
bool imagesDifferIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return true;
    return false;
}

class RatioKnobTest : public testing::Test
{
protected:
    // A height of 62 puts the border between the two halves at y = 31, on which the press
    // positions below rest.
    RatioKnobTest() { ratio.setSize (62, 62); }

    // getValue() is normalised to 0 to 1, so it is converted back to the parameter's own range:
    // with 1 to 32, a stored 1/31 reads as 2.
    static int whole (juce::RangedAudioParameter& parameter) { return (int) parameter.convertFrom0to1 (parameter.getValue()); }

    // The order of these members matters: each is built from those above it, and the knob is
    // destroyed before the tree it was given.
    OrvantaTemplateAudioProcessor processor;
    juce::AudioProcessorValueTreeState& tree = processor.getValueTreeState();
    juce::RangedAudioParameter& numerator = *tree.getParameter ("RateNumerator");
    juce::RangedAudioParameter& denominator = *tree.getParameter ("RateDenominator");
    Orvanta_RatioKnob ratio { tree, "RateNumerator", "RateDenominator" };
    orvanta::test::VerticalMouse mouse { ratio, 31.0f };
};

struct PartCase
{
    const char* name;
    float pressY;
    int modifiers;
    // A 1 here, the numerator's default, also tells the test that the denominator is the part
    // being dragged.
    int expectedNumerator;
    int expectedDenominator;
};

// Each 10-pixel step adds 0.02, 0.62 of a whole value, which the parameter rounds up to the next
// one; the drag goes on from there, so three steps take 1 to 4, or 4 to 7.
TEST_F (RatioKnobTest, PressInEachHalfDragsOnlyThatPart)
{
    // The cases at 30.9 and 31.0 pin the border: the exact middle belongs to the lower half.
    const PartCase cases[] = {
        { "upper half", 20.0f, left, 4, 4 },
        { "just above half", 30.9f, left, 4, 4 },
        { "exactly half", 31.0f, left, 1, 7 },
        { "lower half", 50.0f, left, 1, 7 },
        { "shift keeps the rate", 20.0f, left | juce::ModifierKeys::shiftModifier, 4, 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Both parameters go back to their defaults before the recorders exist, so the resets do
        // not show among the recorded events.
        numerator.setValueNotifyingHost (numerator.getDefaultValue());
        denominator.setValueNotifyingHost (denominator.getDefaultValue());
        ParameterRecorder numeratorHost (numerator);
        ParameterRecorder denominatorHost (denominator);

        mouse.press (c.pressY, c.modifiers);
        for (int step = 1; step <= 3; ++step)
            mouse.dragTo (c.pressY - 10.0f * (float) step, c.modifiers);
        mouse.release (c.pressY - 30.0f);

        EXPECT_EQ (whole (numerator), c.expectedNumerator);
        EXPECT_EQ (whole (denominator), c.expectedDenominator);

        const auto& dragged = c.expectedNumerator != 1 ? numeratorHost : denominatorHost;
        const auto& untouched = c.expectedNumerator != 1 ? denominatorHost : numeratorHost;
        EXPECT_EQ (dragged.events.front(), "begin");
        EXPECT_EQ (dragged.events.back(), "end");
        // The other part must see nothing at all, not even an empty gesture.
        EXPECT_TRUE (untouched.events.empty());
    }
}

TEST_F (RatioKnobTest, DraggedFractionAccumulatesUntilTheNextWholeValue)
{
    ParameterRecorder host (numerator);
    auto y = 20.0f;
    mouse.press (y);

    // One whole step is 1/31 of the range, 8.06 pixels at 0.002 per pixel.
    for (int pixel = 0; pixel < 8; ++pixel)
        mouse.dragTo (y -= 1.0f);
    // Eight pixels make 0.016, and 0.016 × 31 = 0.496 of a whole value, just too little to round
    // up. The ninth makes 0.558 and gives 2.
    EXPECT_EQ (host.count ("value"), 0);
    EXPECT_EQ (whole (numerator), 1);

    mouse.dragTo (y -= 1.0f);
    EXPECT_EQ (whole (numerator), 2);

    // The drag goes on from the stored 2 (1/31), not from the 0.018 dragged so far: nine more
    // pixels reach 3, which the accumulated value alone would not.
    for (int pixel = 0; pixel < 9; ++pixel)
        mouse.dragTo (y -= 1.0f);
    // Here 1/31 + 0.018 is 1.558 whole values above 1 and rounds to 3, whereas 18 pixels from the
    // start would be 0.036 × 31 = 1.116 and stay at 2.
    EXPECT_EQ (whole (numerator), 3);
    // One event for each whole value reached; the 16 pixels between them send none.
    EXPECT_EQ (host.count ("value"), 2);
}

TEST_F (RatioKnobTest, DoubleClickResetsBothWithoutAGestureAndIgnoresItsDrag)
{
    // 5 and 8 differ from the defaults 1 and 4, so the reset has something to change in both
    // parameters.
    numerator.setValueNotifyingHost (numerator.convertTo0to1 (5.0f));
    denominator.setValueNotifyingHost (denominator.convertTo0to1 (8.0f));
    ParameterRecorder numeratorHost (numerator);
    ParameterRecorder denominatorHost (denominator);

    mouse.press (20.0f);
    mouse.release (20.0f);
    mouse.press (20.0f, left, 2);
    mouse.dragTo (0.0f);
    mouse.release (0.0f);

    // The begin and end belong to the first, ordinary click. The second press adds only the value
    // of the reset, and the 20-pixel drag after it adds nothing.
    EXPECT_EQ (numeratorHost.events, (Events { "begin", "end", "value" }));
    EXPECT_EQ (denominatorHost.events, (Events { "value" }));
    EXPECT_EQ (whole (numerator), 1);
    EXPECT_EQ (whole (denominator), 4);
}

TEST_F (RatioKnobTest, AltPressResetsBothWithoutAGesture)
{
    numerator.setValueNotifyingHost (numerator.convertTo0to1 (5.0f));
    denominator.setValueNotifyingHost (denominator.convertTo0to1 (8.0f));
    ParameterRecorder numeratorHost (numerator);
    ParameterRecorder denominatorHost (denominator);

    mouse.press (50.0f, left | juce::ModifierKeys::altModifier);
    // If it were followed, this drag of 40 pixels would add 0.08 × 31 = 2.48 whole values, enough
    // to move the denominator away from 4.
    mouse.dragTo (10.0f);
    mouse.release (10.0f);

    EXPECT_EQ (numeratorHost.events, (Events { "value" }));
    EXPECT_EQ (denominatorHost.events, (Events { "value" }));
    EXPECT_EQ (whole (numerator), 1);
    EXPECT_EQ (whole (denominator), 4);
}

TEST_F (RatioKnobTest, UnboundPartIgnoresDragsWhileTheOtherWorks)
{
    // RateNumerator is not given to this knob, so a drag in the upper half must not reach it.
    Orvanta_RatioKnob halfBound (tree, "Volume", "RateDenominator");
    halfBound.setSize (62, 62);
    ParameterRecorder numeratorHost (numerator);

    orvanta::test::VerticalMouse halfBoundMouse { halfBound, 31.0f };
    halfBoundMouse.press (20.0f);
    halfBoundMouse.dragTo (0.0f);
    halfBoundMouse.release (0.0f);
    halfBoundMouse.press (50.0f);
    halfBoundMouse.dragTo (20.0f);
    halfBoundMouse.release (20.0f);

    EXPECT_TRUE (numeratorHost.events.empty());
    // The 30 pixels give 1.86 whole values, and 5.86 rounds to 6.
    EXPECT_EQ (whole (denominator), 6);     // 4 + 31 × 0.06, in one step
}

// Pixels are given in logical coordinates and checked at each scale.
class RatioKnobPaintTest : public RatioKnobTest, public testing::WithParamInterface<float>
{
protected:
    juce::Image paint() { return paintedImage (ratio, GetParam()); }
    // Cuts off any fraction; at scale 2 the logical 31 becomes pixel 62.
    int at (int logical) const { return (int) ((float) logical * GetParam()); }
    juce::Rectangle<int> at (juce::Rectangle<int> logical) const { return (logical.toFloat() * GetParam()).toNearestInt(); }

    // The upper text takes rows 12 to 26 and the lower one rows 34 to 48, so neither includes the
    // bar at rows 30 and 31.
    const juce::Rectangle<int> upperText { 16, 12, 30, 15 };
    const juce::Rectangle<int> lowerText { 16, 34, 30, 15 };
};

TEST_P (RatioKnobPaintTest, RingAndBarInTheKnobColour)
{
    const auto image = paint();
    EXPECT_TRUE (pixelShows (image, at (31), at (7), orvanta::Colours::white));
    EXPECT_TRUE (pixelShows (image, at (7), at (31), orvanta::Colours::white));
    // Three pixels further in than the point on the ring above, which shows that the ring is thin
    // and the inside unfilled.
    EXPECT_TRUE (pixelIsClear (image, at (31), at (10)));
    EXPECT_TRUE (pixelShows (image, at (26), at (30), orvanta::Colours::white));
    EXPECT_TRUE (pixelShows (image, at (36), at (31), orvanta::Colours::white));
    // The bar shows at x 26 and 36 and must have ended before 22 and 40.
    EXPECT_TRUE (pixelIsClear (image, at (22), at (31)));
    EXPECT_TRUE (pixelIsClear (image, at (40), at (31)));
}

TEST_P (RatioKnobPaintTest, ColourFollowsTheKnobColourId)
{
    // Set after the knob was constructed, so a colour taken once at construction would fail.
    ratio.setColour (orvanta::Orvanta_Knob::knobColourId, orvanta::Colours::yellow);
    EXPECT_TRUE (pixelShows (paint(), at (31), at (7), orvanta::Colours::yellow));
}

TEST_P (RatioKnobPaintTest, TextsStandAboveAndBelowTheBar)
{
    const auto image = paint();
    // Counts ink only: it tells that something is drawn here, not which number.
    EXPECT_GT (inkIn (image, at (upperText)), 0);
    EXPECT_GT (inkIn (image, at (lowerText)), 0);
}

TEST_P (RatioKnobPaintTest, HostChangeOfTheDenominatorRedrawsOnlyTheLowerText)
{
    const auto before = paint();
    // The change comes from another thread, as a host may send it. The join makes sure that the
    // value is set before the test goes on.
    std::thread ([this] { denominator.setValueNotifyingHost (denominator.convertTo0to1 (32.0f)); }).join();
    // Handles what the change left in the message queue before the second picture is taken.
    orvanta::test::dispatchPendingMessages();
    const auto after = paint();

    // Rows 0 to 29 hold the numerator's text and the upper ring and must stay the same to the
    // pixel, while the lower text goes from 4 to 32.
    EXPECT_FALSE (imagesDifferIn (before, after, at (juce::Rectangle<int> (0, 0, 62, 30))));
    EXPECT_TRUE (imagesDifferIn (before, after, at (lowerText)));
}

// Two integer parameters "N" and "D" at 3 whose value texts wrap the number in the decoration.
struct DecoratedRates
{
    explicit DecoratedRates (const juce::String& decoration)
        : tree (host, nullptr, "Parameters", { make ("N", decoration), make ("D", decoration) })
    {
    }

    static std::unique_ptr<juce::AudioParameterInt> make (const juce::String& id, const juce::String& decoration)
    {
        // The range is 1 to 32 with 3 as the default. The decoration goes on both sides, so "-+"
        // turns 3 into "-+3-+".
        return std::make_unique<juce::AudioParameterInt> (
            juce::ParameterID { id, 1 }, id, 1, 32, 3,
            juce::AudioParameterIntAttributes().withStringFromValueFunction (
                [decoration] (int value, int) { return decoration + juce::String (value) + decoration; }));
    }

    // Declared before the tree, whose constructor takes it.
    juce::AudioProcessorGraph host;
    juce::AudioProcessorValueTreeState tree;
};

TEST (RatioKnobSignTest, SignsAreDroppedAboveTheBarAndKeptBelowIt)
{
    DecoratedRates plain (""), signs ("-+");
    Orvanta_RatioKnob plainRatio { plain.tree, "N", "D" };
    Orvanta_RatioKnob signsRatio { signs.tree, "N", "D" };
    plainRatio.setSize (62, 62);
    signsRatio.setSize (62, 62);

    const auto plainImage = paintedImage (plainRatio);
    const auto signsImage = paintedImage (signsRatio);
    // Rows 0 to 29 must match although the numerator's text is "-+3-+" in one knob and "3" in the
    // other.
    EXPECT_FALSE (imagesDifferIn (plainImage, signsImage, { 0, 0, 62, 30 }));
    // Starts at row 32, which leaves out the bar, so the difference has to come from the lower
    // part, where the signs stay.
    EXPECT_TRUE (imagesDifferIn (plainImage, signsImage, { 0, 32, 62, 30 }));
}

// Runs each paint test twice, once with a pixel per logical unit and once with two in each
// direction.
INSTANTIATE_TEST_SUITE_P (Scales, RatioKnobPaintTest, testing::Values (1.0f, 2.0f));

} // namespace
