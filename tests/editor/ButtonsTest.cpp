/*
 * Paints the two button classes into images and checks chosen pixels or areas of ink, so what a
 * user would see is tested rather than the buttons' fields. The shape tests run at scales 1 and 2
 * and give their probe points in logical pixels, which the fixture maps to image pixels. The text
 * tests paint mostly at scale 2 and work in image pixels directly. One further fixture puts a
 * button on the desktop and sends mouse events through its peer, where each event builds on the
 * state left by the one before.
 */
#include "editor/OrvantaColours.h"
#include "editor/OrvantaFonts.h"
#include "editor/Orvanta_ShapeButton.h"
#include "editor/Orvanta_TextButton.h"
#include "support/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using orvanta::Orvanta_ShapeButton;
using orvanta::Orvanta_TextButton;
using orvanta::test::inkBounds;
using orvanta::test::inkIn;
using orvanta::test::paintedImage;
using orvanta::test::pixelIsClear;
using orvanta::test::pixelShows;

// A stroked pixel alone would also pass on a filled button, and a clear one on an empty button, so
// a glyph is pinned by both. Glyph 4 has two entries: drawn about x 10 it would span 5 to 15,
// missing the probe at x 4 and covering the one at x 13.
struct GlyphCase
{
    int shape;
    juce::Point<int> stroked;     // a pixel the glyph's stroke covers
    juce::Point<int> clear;       // a nearby pixel it leaves alone
};

// Pixels of a 20 × 20 button. Glyph 4 reaches from x 3 to 13 (round caps included), so it is
// centred at x 8 and not at the button's centre.
const GlyphCase glyphCases[] = {
    { 0, { 6, 9 }, { 13, 13 } },
    { 1, { 10, 12 }, { 7, 7 } },
    { 2, { 9, 8 }, { 12, 10 } },
    { 3, { 10, 8 }, { 8, 10 } },
    { 4, { 4, 9 }, { 13, 9 } },
    { 4, { 7, 6 }, { 7, 15 } },
    { 5, { 4, 10 }, { 10, 10 } },
};

class ShapeButtonPaintTest : public testing::TestWithParam<float>
{
protected:
    // The centre of a logical pixel lands inside the matching image pixel at every scale.
    juce::Point<int> at (juce::Point<int> logical) const
    {
        // At scale 2, logical x 6 covers image pixels 12 and 13: 6 * 2 + 0.5 = 12.5, cut to 12. At
        // scale 1 the added term is zero and the point is unchanged.
        const auto scale = GetParam();
        return { (int) ((float) logical.x * scale + 0.5f * (scale - 1.0f)),
                 (int) ((float) logical.y * scale + 0.5f * (scale - 1.0f)) };
    }
};

TEST_P (ShapeButtonPaintTest, EachGlyphStrokesItsPath)
{
    for (const auto& c : glyphCases)
    {
        SCOPED_TRACE ("shape " + std::to_string (c.shape));
        Orvanta_ShapeButton button;
        button.setSize (20, 20);
        button.setShape (c.shape);
        const auto image = paintedImage (button, GetParam());

        const auto stroked = at (c.stroked);
        const auto clear = at (c.clear);
        // No colour has been set, so this also pins white as the default.
        EXPECT_TRUE (pixelShows (image, stroked.x, stroked.y, juce::Colours::white));
        EXPECT_TRUE (pixelIsClear (image, clear.x, clear.y));
    }
}

TEST_P (ShapeButtonPaintTest, ShapesOutsideZeroToFiveDrawNothing)
{
    // -1 and 6 are the nearest neighbours of the valid range.
    for (auto shape : { -1, 6, 100 })
    {
        Orvanta_ShapeButton button;
        button.setSize (20, 20);
        button.setShape (shape);
        const auto image = paintedImage (button, GetParam());
        EXPECT_EQ (inkIn (image, image.getBounds()), 0) << "shape " << shape;
    }
}

TEST_P (ShapeButtonPaintTest, CornerGlyphsFollowTheSizeAndTheOthersDoNot)
{
    Orvanta_ShapeButton button;
    button.setSize (40, 40);
    button.setShape (1);
    auto image = paintedImage (button, GetParam());
    // Glyph 1 keeps its distance of 8 from the far edge: y 12 in a 20 pixel button becomes 40 - 8
    // = 32, while x stays at half the width.
    EXPECT_TRUE (pixelShows (image, at ({ 20, 32 }).x, at ({ 20, 32 }).y, juce::Colours::white));
    EXPECT_TRUE (pixelShows (image, at ({ 32, 20 }).x, at ({ 32, 20 }).y, juce::Colours::white));

    button.setShape (2);
    image = paintedImage (button, GetParam());
    // The same pixel as in the 20 × 20 table, although the button is now twice as large.
    EXPECT_TRUE (pixelShows (image, at ({ 9, 8 }).x, at ({ 9, 8 }).y, juce::Colours::white));
}

INSTANTIATE_TEST_SUITE_P (Scales, ShapeButtonPaintTest, testing::Values (1.0f, 2.0f));

TEST (TextButtonTest, EmptyTextDrawsNothing)
{
    Orvanta_TextButton button;
    button.setSize (120, 20);
    EXPECT_EQ (inkIn (paintedImage (button), { 0, 0, 120, 20 }), 0);
}

TEST (TextButtonTest, TextIsCentredInTheTitleFontAndColour)
{
    Orvanta_TextButton button;
    button.setSize (120, 20);
    button.setDisplayText ("Default");
    const auto image = paintedImage (button, 2.0f);

    const auto width = orvanta::Fonts::title().getStringWidthFloat ("Default");
    const auto leftHalf = inkIn (image, { 0, 0, 120, 40 });
    const auto rightHalf = inkIn (image, { 120, 0, 120, 40 });
    EXPECT_GT (leftHalf, 0);
    // The tolerance is wide because the letters left and right of the centre differ in ink even
    // when the text is centred exactly.
    EXPECT_NEAR ((double) leftHalf / rightHalf, 1.0, 0.35);
    // A text 40 wide would start at logical 60 - 20 = 40, image x 80; the 2 pixels of slack leave
    // room for soft glyph edges, so columns 0 to 77 must be empty.
    EXPECT_EQ (inkIn (image, { 0, 0, (int) (2.0f * (60.0f - 0.5f * width)) - 2, 40 }), 0);
    EXPECT_EQ (inkIn (image, { (int) (2.0f * (60.0f + 0.5f * width)) + 2, 0, 240, 40 }), 0);
}

TEST (TextButtonTest, OverLongTextEndsInAnEllipsis)
{
    Orvanta_TextButton button;
    button.setSize (60, 20);
    button.setDisplayText ("A preset name far too long for its button");
    const auto image = paintedImage (button, 2.0f);

    // Cut short, the text fits inside the button instead of running off both edges...
    const auto text = inkBounds (image, image.getBounds());
    EXPECT_GT (text.getX(), 0);
    EXPECT_LT (text.getRight(), image.getWidth());

    // ...and its last glyphs are dots on the baseline, not letters.
    const auto dotsWidth = (int) (2.0f * orvanta::Fonts::title().getStringWidthFloat ("..."));
    // Moving the left edge keeps the right one, so this looks at the last dots' width of ink, less
    // 2 pixels to stay off the letter before them.
    const auto tail = inkBounds (image, text.withLeft (text.getRight() - dotsWidth + 2));
    EXPECT_LE (tail.getHeight(), 6);
    EXPECT_GT (tail.getY(), text.getCentreY());
}

TEST (TextButtonTest, DefaultColourIsThePaletteWhite)
{
    Orvanta_TextButton button;
    button.setSize (60, 20);
    button.setDisplayText ("I");
    const auto image = paintedImage (button, 2.0f);
    // The centre of the 120 × 40 image, where the stem of a centred "I" falls.
    EXPECT_TRUE (pixelShows (image, 60, 20, orvanta::Colours::white));
}

// Mouse events enter through the window's peer, as the windowing system delivers them, so
// the framework's own mouse state (what is held down where) is real.
class ButtonOnDesktopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here also keeps the test body from running, which would otherwise use a peer
        // that was never created.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";

        button.setBounds (100, 100, 20, 20);
        // Glyph 2 strokes pixel (9, 8), which showsPressedColour samples.
        button.setShape (2);
        button.setColour (Orvanta_ShapeButton::buttonColourId, orvanta::Colours::grey);
        button.setColour (Orvanta_ShapeButton::buttonDownColourId, orvanta::Colours::white);
        button.onClick = [this] { ++clicks; };
        button.addToDesktop (0);
        button.setVisible (true);
    }

    void mouse (float x, float y, juce::ModifierKeys modifiers)
    {
        // The position is relative to the button's window, not the screen. A press or release is
        // the change in held buttons from one call to the next.
        button.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { x, y }, modifiers,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }

    bool showsPressedColour()
    {
        return pixelShows (paintedImage (button), 9, 8, orvanta::Colours::white);
    }

    Orvanta_ShapeButton button;
    int clicks = 0;
    const juce::ModifierKeys held { juce::ModifierKeys::leftButtonModifier };
};

TEST_F (ButtonOnDesktopTest, ClickArrivesOnThePressAndSurvivesAReleaseOutside)
{
    // Arrives with nothing held, so that the next event counts as a press.
    mouse (10.0f, 10.0f, {});
    EXPECT_FALSE (showsPressedColour());

    mouse (10.0f, 10.0f, held);
    // Already counted before any release.
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (showsPressedColour());

    mouse (60.0f, 60.0f, held);
    EXPECT_TRUE (showsPressedColour());

    mouse (60.0f, 60.0f, {});
    // The release adds no second click.
    EXPECT_EQ (clicks, 1);
    EXPECT_FALSE (showsPressedColour());
}

TEST (ShapeButtonTest, SetShapeRepaintsOnlyOnAChange)
{
    Orvanta_ShapeButton button;
    // The framework ignores repaints of a hidden component. Showing it comes before the counting,
    // as that asks for a repaint itself.
    button.setVisible (true);
    // Held by reference, so that the later checks see the count move.
    const auto& repaints = orvanta::test::countRepaints (button);

    // A new button already has shape 0, so this changes nothing.
    button.setShape (0);
    EXPECT_EQ (repaints, 0);
    button.setShape (3);
    EXPECT_EQ (repaints, 1);
}

} // namespace
