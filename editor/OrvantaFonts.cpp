/*
 * Builds six fonts from two embedded typefaces and hands out references to them. Every accessor
 * goes through fonts(), which makes the set on the first call.
 */
#include "editor/OrvantaFonts.h"

#include "LumivexFontData.h"

namespace orvanta::Fonts
{
namespace
{

juce::Font makeFace (const char* data, int size)
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
}

// Members are made in declaration order, each sized font after the face it derives from.
struct FontSet
{
    const juce::Font bookFace { makeFace (LumivexFontData::InterRegular_otf, LumivexFontData::InterRegular_otfSize) };
    const juce::Font boldFace { makeFace (LumivexFontData::InterSemiBold_otf, LumivexFontData::InterSemiBold_otfSize) };
    // withPointHeight returns a resized copy, so the face keeps its default height.
    const juce::Font bigger { bookFace.withPointHeight (12.0f) };
    const juce::Font label { bookFace.withPointHeight (10.0f) };
    const juce::Font title { bookFace.withPointHeight (13.0f) };
    const juce::Font time { boldFace.withPointHeight (14.0f) };
};

const FontSet& fonts()
{
    // A local static is initialised once even if threads race for the first call, and it lives
    // until the module's statics are destroyed, so the references stay valid until then.
    static const FontSet set;
    return set;
}

} // namespace

const juce::Font& bookFace() { return fonts().bookFace; }
const juce::Font& boldFace() { return fonts().boldFace; }
const juce::Font& bigger()   { return fonts().bigger; }
const juce::Font& label()    { return fonts().label; }
const juce::Font& title()    { return fonts().title; }
const juce::Font& time()     { return fonts().time; }

} // namespace orvanta::Fonts
