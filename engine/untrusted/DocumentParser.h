#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace orvanta
{

/** Whether the framework's XML parser reads the text safely. On some texts it never returns, reads
    past the end of the text, or recurses as deep as the elements nest; this product writes none of
    them. */
bool parsesSafely (const juce::String& text);

/** The outer element of the text parsed as a whole XML document by the framework's parser, or null
    when it does not parse. Presets and host states are read through here.

    A text that the parser does not read safely counts as one that does not parse, and so does one
    with attributes that the framework's conversion of an element to a value tree takes unsafely,
    which this product writes none of either.
*/
std::unique_ptr<juce::XmlElement> parseDocument (const juce::String& text);

} // namespace orvanta
