#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace orvanta
{

/** Far larger than any document that this product writes (about 1 kB), and small enough to read in a
    moment: a longer text is refused unread. */
inline constexpr size_t kLargestDocument = 1 << 20;

/** The tree of an XML document from outside the process (a host state, a preset file, a settings
    file), read by this product's own grammar; null when the bytes are anything else.

    The framework's parser never sees such bytes: it recovers from malformed text in ways of its own,
    and on some texts it recurses without bound, reads past the end or never returns. The tree built
    here is the one that parser builds for every document that this reader accepts, as the
    differential fuzz target checks.

    The grammar is the small subset of XML that this product's documents and the framework's writer
    use, read whole, by the bytes:

    | document    | an optional byte-order mark, an optional declaration, then comments and white space
    |             | around one element, and nothing else
    | declaration | <?xml version="1.0"?>, with an optional encoding="UTF-8" (any case) and an
    |             | optional standalone="yes" or "no", each quoted with " or '
    | element     | <name attribute="value" ...> content </name>, or <name .../>; the end tag names its
    |             | start tag
    | content     | text, references, elements and comments
    | reference   | &amp; &lt; &gt; &quot; &apos;, &#1234567; or &#x10FFFF; with 1 to 7 decimal or 1 to 6
    |             | hexadecimal digits, naming any Unicode scalar value but U+0000
    | comment     | <!-- text without "--" -->
    | name        | ASCII: a letter, '_' or ':', then letters, digits, '_', ':', '.' and '-'
    | white space | space, tab, carriage return and line feed

    Text is strict UTF-8 of the characters that XML allows: no control character but tab, carriage
    return and line feed, no U+FFFE or U+FFFF, no "]]>", no '<' in a value and no '&' that does not
    begin a reference. Processing instructions, document types, entity declarations and character
    data sections are refused, and so is an element nested more than 64 deep, with more than 64
    attributes, with an attribute given twice or one whose name begins with "base64:" (which the
    framework's value trees decode as raw bytes of whatever size the value claims), and a document
    of more than 256 different names.

    Read as the framework reads it: attribute values are kept as written, references decoded; a run
    of text between two elements has its references decoded, its comments removed and its line ends
    made line feeds, and becomes a text element unless it holds nothing but white space (space and
    U+0009 to U+000D). That is the white space of the C locale; the framework's parser takes the
    locale's, which may be more, so the two trees are the same in the C locale, and the reader's
    does not depend on the locale.

    The time taken grows in proportion to the size of the text.
*/
std::unique_ptr<juce::XmlElement> readDocument (const void* data, size_t numBytes);

/** The tree of the document in a file, read as readDocument reads bytes; null for a file that
    readRegularFile does not read. */
std::unique_ptr<juce::XmlElement> readDocument (const juce::File& file);

} // namespace orvanta
