#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace orvanta
{

/** The number that a text begins with, read as the framework's reader reads it
    (juce::String::getDoubleValue), but with an exponent of any length.

    That reader keeps the exponent in an int, which a text such as "1e99999999999" overflows; such a
    text never reaches it, and reads as it would without the overflow: infinity for an exponent beyond
    the range of a double (as "1e400" reads), zero for one below it (as "1e-400" reads), each with the
    number's sign. Every other text reads bit for bit as the framework reads it.
*/
double readNumber (const juce::String& text) noexcept;

/** What the text reads as when the framework's reader would overflow on its exponent; nothing when
    that reader reads the text safely. */
std::optional<double> readOverflowingNumber (const juce::String& text) noexcept;

} // namespace orvanta
