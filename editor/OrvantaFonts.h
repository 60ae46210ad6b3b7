#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's fonts: one typeface in a book and a bold weight, embedded in the module.

    They are functions rather than namespace-scope constants because the framework cannot make a
    typeface before its own statics exist: creating one scans the system's font configuration
    with the framework's XML parser, which crashes when it runs ahead of the framework's static
    initialisers. All six are made together on the first call, once per loaded module, and are
    never changed afterwards.
*/
namespace orvanta::Fonts
{

/** Base of the book-weight fonts, at the framework's default height. */
const juce::Font& bookFace();

/** Base of the bold-weight font, at the framework's default height. */
const juce::Font& boldFace();

/** The controls' name labels: book weight, 12 points. */
const juce::Font& bigger();

/** The value labels and the tempo readout: book weight, 10 points. */
const juce::Font& label();

/** The editor's title and the preset name: book weight, 13 points. */
const juce::Font& title();

/** The ratio knob's numerator and denominator: bold weight, 14 points. */
const juce::Font& time();

} // namespace orvanta::Fonts
