#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace orvanta
{

/** The outer element of the text parsed as a whole XML document by the framework's parser, or null
    when it does not parse. Presets and host states are read through here.

    Some texts make that parser misbehave: it never returns, reads past the end of the text, or
    recurses as deep as the elements nest; and some attributes the framework's conversion of an
    element to a value tree takes unsafely. This product writes none of them, so such a text counts
    as one that does not parse.
*/
std::unique_ptr<juce::XmlElement> parseDocument (const juce::String& text);

} // namespace orvanta
