#include "engine/untrusted/DocumentParser.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvanta
{

namespace
{
/** Far deeper than the three levels of this product's documents, and shallow enough for the
    parser's recursion on a host's thread with a small stack. */
constexpr int deepestNestingRead = 64;

/** Far more than the two attributes of this product's elements. */
constexpr int mostAttributesRead = 64;

/** The parser never returns from a processing instruction inside an element when text follows it. */
bool holdsProcessingInstruction (const juce::String& text)
{
    const auto declarationEnd = text.trimStart().startsWith ("<?") ? text.indexOf ("?>") : 0;
    return declarationEnd < 0 || text.indexOf (declarationEnd, "<?") >= 0;
}

/** The parser reads past the end of a text, which it reads up to its first zero, that ends inside a
    reference "&#x". */
bool endsInHexadecimalReference (const juce::String& text)
{
    const auto reference = text.lastIndexOfIgnoreCase ("&#x");
    return reference >= 0 && text.substring (reference + 3).containsOnly ("0123456789abcdefABCDEF");
}

/** The parser reads the text of such an entity again as elements, and that text may end inside a
    hexadecimal reference: a reference whose name begins with "<", or any entity that the document
    declares itself. */
bool holdsEntityReadAsElements (const juce::String& text)
{
    return text.contains ("&<") || text.containsIgnoreCase ("<!ENTITY");
}

const char* skippedPast (const char* text, const char* end)
{
    const auto* found = std::strstr (text, end);
    return found != nullptr ? found + std::strlen (end) : text + std::strlen (text);
}

/** Past a declaration such as a document type, whose angle brackets nest as the parser counts them. */
const char* skippedDeclaration (const char* text)
{
    for (int open = 0; *text != 0; ++text)
    {
        open += *text == '<' ? 1 : (*text == '>' ? -1 : 0);

        if (open == 0)
            return text + 1;
    }

    return text;
}

/** Past a start tag; whether it closes its element at once, as "/>" does. */
const char* skippedStartTag (const char* text, bool& closed)
{
    for (++text; *text != 0 && *text != '>'; ++text)
        if (*text == '"' || *text == '\'')
            if (const auto* quoteEnd = std::strchr (text + 1, *text))
                text = quoteEnd;

    closed = text[-1] == '/';
    return *text != 0 ? text + 1 : text;
}

/** The deepest that elements of the text can nest, as the parser reads them: each start tag opens one,
    each end tag and "/>" closes one, and comments, character data, instructions and declarations
    hold none. */
int deepestNesting (const char* text)
{
    int depth = 0, deepest = 0;

    while ((text = std::strchr (text, '<')) != nullptr)
    {
        if (std::strncmp (text, "<!--", 4) == 0)
            text = skippedPast (text + 4, "-->");
        else if (std::strncmp (text, "<![CDATA[", 9) == 0)
            text = skippedPast (text + 9, "]]>");
        else if (text[1] == '?')
            text = skippedPast (text + 2, "?>");
        else if (text[1] == '!')
            text = skippedDeclaration (text);
        else if (text[1] == '/')
        {
            depth = juce::jmax (0, depth - 1);
            ++text;
        }
        else
        {
            bool closed = false;
            text = skippedStartTag (text, closed);
            deepest = juce::jmax (deepest, ++depth);
            depth -= closed ? 1 : 0;
        }
    }

    return deepest;
}

/** Whether every element's attributes are ones that the framework's conversion to a value tree takes
    safely: a name given twice would stand there beside the first, unseen by every check of its value,
    and the value of a name that begins with "base64:" is decoded as raw bytes of whatever length the
    value claims. */
bool holdsReadableAttributes (const juce::XmlElement& element)
{
    if (element.isTextElement())
        return true;

    const auto count = element.getNumAttributes();

    if (count > mostAttributesRead)
        return false;

    std::vector<juce::String> names;

    for (int i = 0; i < count; ++i)
        names.push_back (element.getAttributeName (i));

    std::sort (names.begin(), names.end());

    if (std::adjacent_find (names.begin(), names.end()) != names.end()
        || std::any_of (names.begin(), names.end(), [] (const auto& name) { return name.startsWith ("base64:"); }))
        return false;

    for (const auto* child : element.getChildIterator())
        if (! holdsReadableAttributes (*child))
            return false;

    return true;
}
} // namespace

bool parsesSafely (const juce::String& text)
{
    return ! holdsProcessingInstruction (text) && ! endsInHexadecimalReference (text)
           && ! holdsEntityReadAsElements (text) && deepestNesting (text.toRawUTF8()) <= deepestNestingRead;
}

std::unique_ptr<juce::XmlElement> parseDocument (const juce::String& text)
{
    if (! parsesSafely (text))
        return {};

    auto root = juce::parseXML (text);
    return root != nullptr && holdsReadableAttributes (*root) ? std::move (root) : nullptr;
}

} // namespace orvanta
