#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's palette, as ARGB words (alpha in the top byte, not premultiplied). */
namespace orvanta::Colours
{

inline const juce::Colour background { 0xFF2A2A2A };
inline const juce::Colour white      { 0xFFDCDCDC };
inline const juce::Colour grey       { 0xFF808080 };
inline const juce::Colour red        { 0xFFE65758 };
inline const juce::Colour yellow     { 0xFFD9E360 };
inline const juce::Colour blue       { 0xFF52B4EB };

} // namespace orvanta::Colours
