/*
 * Pins the editor's palette, the embedded font data and the fonts made from it. The colours are
 * compared as whole ARGB words, and the fonts by point height, style and typeface. Typefaces are
 * compared by address, which shows that fonts share one loaded face instead of each loading its
 * own.
 */
#include "editor/OrvantaColours.h"
#include "editor/OrvantaFonts.h"

#include "LumivexFontData.h"

#include <gtest/gtest.h>

namespace
{

TEST (ColoursAndFontsTest, PaletteHoldsTheSixArgbWords)
{
    using namespace orvanta;
    EXPECT_EQ (Colours::background.getARGB(), 0xFF2A2A2Au);
    EXPECT_EQ (Colours::white.getARGB(), 0xFFDCDCDCu);
    EXPECT_EQ (Colours::grey.getARGB(), 0xFF808080u);
    EXPECT_EQ (Colours::red.getARGB(), 0xFFE65758u);
    EXPECT_EQ (Colours::yellow.getARGB(), 0xFFD9E360u);
    EXPECT_EQ (Colours::blue.getARGB(), 0xFF52B4EBu);
}

TEST (ColoursAndFontsTest, EmbeddedDataAreOpenTypeCffFiles)
{
    // The data is binary and has no terminator to rely on, so the length of four is given
    // explicitly.
    for (const auto* data : { LumivexFontData::InterRegular_otf, LumivexFontData::InterSemiBold_otf })
        EXPECT_EQ (std::string (data, 4), "OTTO");
}

// One row of the table below: a sized font, the face it should be drawn from and its height. The
// fonts are held by reference, so no copies are compared.
struct SizedFontCase
{
    const char* name;
    const juce::Font& font;
    const juce::Font& face;
    float points;
};

TEST (ColoursAndFontsTest, SizedFontsHaveTheirPointHeightsAndShareTheirFacesTypeface)
{
    using namespace orvanta::Fonts;
    const SizedFontCase cases[] = {
        { "bigger", bigger(), bookFace(), 12.0f },
        { "label", label(), bookFace(), 10.0f },
        { "title", title(), bookFace(), 13.0f },
        { "time", time(), boldFace(), 14.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Points are not the unit of getHeight, which spans ascent and descent. The 14-point time
        // font is thus not the same size as its face at height 14.
        EXPECT_FLOAT_EQ (c.font.getHeightInPoints(), c.points);
        EXPECT_EQ (c.font.getTypefacePtr().get(), c.face.getTypefacePtr().get());
        EXPECT_FALSE (c.font.isItalic());
        EXPECT_FALSE (c.font.isUnderlined());
        EXPECT_FLOAT_EQ (c.font.getExtraKerningFactor(), 0.0f);
        EXPECT_FLOAT_EQ (c.font.getHorizontalScale(), 1.0f);
    }
}

TEST (ColoursAndFontsTest, FacesAreTheEmbeddedBookAndBoldWeightsAtTheDefaultHeight)
{
    using namespace orvanta::Fonts;
    EXPECT_EQ (bookFace().getTypefaceName(), "Inter");
    EXPECT_EQ (bookFace().getTypefaceStyle(), "Regular");
    EXPECT_EQ (boldFace().getTypefaceName(), "Inter");
    EXPECT_EQ (boldFace().getTypefaceStyle(), "Semi Bold");
    EXPECT_FLOAT_EQ (bookFace().getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (boldFace().getHeight(), 14.0f);
}

TEST (ColoursAndFontsTest, FontsAreMadeOnceAndReused)
{
    // The raw pointer outlives the temporary Ptr because the font keeps its typeface.
    const auto* typeface = orvanta::Fonts::label().getTypefacePtr().get();
    EXPECT_EQ (&orvanta::Fonts::label(), &orvanta::Fonts::label());
    EXPECT_EQ (orvanta::Fonts::title().getTypefacePtr().get(), typeface);
}

} // namespace
