#include "engine/untrusted/DocumentReader.h"
#include "engine/untrusted/RegularFile.h"
#include "engine/untrusted/StrictUtf8.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvanta
{

namespace
{
/** Far deeper than the three levels of this product's documents, and shallow enough for every
    recursion over the tree (its reading, conversion, copying and destruction) on a host's thread
    with a small stack. */
constexpr int deepestNesting = 64;

/** Far more than the two attributes of this product's elements. */
constexpr int mostAttributes = 64;

/** Far more than the dozen names of this product's documents. Each new name enters the framework's
    global pool of names, one sorted array, where it moves every name after it: the time that a text
    of ever new names takes would grow with the square of its length. */
constexpr size_t mostNames = 256;

constexpr std::string_view byteOrderMark = "\xef\xbb\xbf";
constexpr std::string_view commentStart = "<!--";

using Element = std::unique_ptr<juce::XmlElement>;
using juce::juce_wchar;

constexpr bool isWhiteSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
constexpr bool isLetter (char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool isNameStart (char c) noexcept { return isLetter (c) || c == '_' || c == ':'; }
constexpr bool isNameCharacter (char c) noexcept { return isNameStart (c) || isDigit (c) || c == '.' || c == '-'; }

/** White space that leaves a run of text mere layout: the C locale's. */
constexpr bool isLayout (juce_wchar c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

constexpr bool isScalarValue (juce_wchar c) noexcept { return c > 0 && c <= 0x10ffff && (c < 0xd800 || c > 0xdfff); }

bool equalsIgnoringCase (std::string_view text, std::string_view lowerCase) noexcept
{
    return std::equal (text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                       [] (char a, char b) { return (isLetter (a) ? (char) (a | 0x20) : a) == b; });
}

juce::String toString (std::string_view utf8)
{
    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}

void appendUtf8 (std::string& text, juce_wchar character)
{
    char bytes[8] {};
    juce::CharPointer_UTF8 (bytes).write (character);
    text += bytes;
}

/** The text between two elements, collected until the next element or end tag. */
struct TextRun
{
    std::string text;
    bool onlyLayout = true;

    void endInto (std::vector<Element>& children)
    {
        if (! onlyLayout)
            children.emplace_back (juce::XmlElement::createTextElement (toString (text)));

        text.clear();
        onlyLayout = true;
    }
};

/** Reads one document from bytes that are strict UTF-8. Each step either moves past what it read and
    returns true (or an element), or returns false (or null), which refuses the whole document. */
class Reader
{
public:
    Reader (const char* text, size_t size) noexcept : next (text), end (text + size) {}

    Element document()
    {
        skip (byteOrderMark);

        if (! declaration() || ! misc())
            return {};

        auto root = element (1);
        return root != nullptr && misc() && next == end ? std::move (root) : nullptr;
    }

private:
    bool startsWith (std::string_view text) const noexcept
    {
        return (size_t) (end - next) >= text.size() && std::equal (text.begin(), text.end(), next);
    }

    bool skip (std::string_view text) noexcept
    {
        if (! startsWith (text))
            return false;

        next += text.size();
        return true;
    }

    bool skipWhiteSpace() noexcept
    {
        const auto* start = next;
        next = std::find_if_not (next, end, isWhiteSpace);
        return next != start;
    }

    /** The length of the character that comes next, or 0 for one that XML does not allow. */
    size_t characterLength() const noexcept
    {
        const auto lead = (unsigned char) *next;

        if (lead < 0x20)
            return isWhiteSpace ((char) lead) ? 1 : 0;

        if (lead < 0x80)
            return 1;

        if (lead < 0xe0)
            return 2;

        if (lead < 0xf0)
            return startsWith ("\xef\xbf\xbe") || startsWith ("\xef\xbf\xbf") ? 0 : 3;

        return 4;
    }

    bool skipCharacter() noexcept
    {
        const auto length = next != end ? characterLength() : 0;
        next += length;
        return length > 0;
    }

    bool name (std::string_view& result) noexcept
    {
        if (next == end || ! isNameStart (*next))
            return false;

        const auto* start = next;
        next = std::find_if_not (next + 1, end, isNameCharacter);
        result = { start, (size_t) (next - start) };
        return true;
    }

    bool equalsSign() noexcept
    {
        skipWhiteSpace();

        if (! skip ("="))
            return false;

        skipWhiteSpace();
        return true;
    }

    /** Comments and white space, as they may stand around the outer element. */
    bool misc()
    {
        for (skipWhiteSpace(); startsWith (commentStart); skipWhiteSpace())
            if (! comment())
                return false;

        return true;
    }

    /** The comment that comes next, which its caller has seen begin. */
    bool comment() noexcept
    {
        skip (commentStart);

        while (! skip ("--"))
            if (! skipCharacter())
                return false;

        return skip (">");
    }

    bool declaration()
    {
        if (! skip ("<?xml"))
            return true;

        std::string_view version, encoding, standalone;

        if (! pseudoAttribute ("version", version) || version != "1.0"
            || (pseudoAttribute ("encoding", encoding) && ! equalsIgnoringCase (encoding, "utf-8"))
            || (pseudoAttribute ("standalone", standalone) && standalone != "yes" && standalone != "no"))
            return false;

        skipWhiteSpace();
        return skip ("?>");
    }

    /** A setting of the declaration when it is the one named; its value holds name characters only. */
    bool pseudoAttribute (std::string_view settingName, std::string_view& value) noexcept
    {
        const auto* start = next;

        if (skipWhiteSpace() && skip (settingName) && equalsSign() && next != end && (*next == '"' || *next == '\''))
        {
            const auto quote = *next++;
            const auto* valueStart = next;
            next = std::find_if_not (next, end, isNameCharacter);
            value = { valueStart, (size_t) (next - valueStart) };

            if (skip ({ &quote, 1 }))
                return true;
        }

        next = start;
        return false;
    }

    Element element (int depth)
    {
        std::string_view tag;

        if (depth > deepestNesting || ! skip ("<") || ! name (tag) || ! isOneOfTheFirstNames (tag))
            return {};

        auto result = std::make_unique<juce::XmlElement> (toString (tag));

        for (;;)
        {
            const auto spaced = skipWhiteSpace();

            if (skip ("/>"))
                return result;

            if (skip (">"))
                return content (*result, depth) && endTag (tag) ? std::move (result) : nullptr;

            if (! spaced || ! attribute (*result))
                return {};
        }
    }

    bool endTag (std::string_view tag) noexcept
    {
        std::string_view closed;

        if (! skip ("</") || ! name (closed) || closed != tag)
            return false;

        skipWhiteSpace();
        return skip (">");
    }

    /** Whether the name is one the document used before, or a new one within the most it may use. */
    bool isOneOfTheFirstNames (std::string_view newName)
    {
        names.insert (newName);
        return names.size() <= mostNames;
    }

    bool attribute (juce::XmlElement& owner)
    {
        std::string_view attributeName;
        std::string value;

        if (! name (attributeName) || ! isOneOfTheFirstNames (attributeName) || ! equalsSign() || ! attributeValue (value))
            return false;

        const auto key = toString (attributeName);

        if (owner.getNumAttributes() >= mostAttributes || owner.hasAttribute (key) || key.startsWith ("base64:"))
            return false;

        owner.setAttribute (juce::Identifier (key), toString (value));
        return true;
    }

    bool attributeValue (std::string& value)
    {
        if (next == end || (*next != '"' && *next != '\''))
            return false;

        const auto quote = *next++;

        while (next != end && *next != quote)
            if (*next == '<' || (*next == '&' ? ! reference (value) : ! appendCharacter (value)))
                return false;

        return skip ({ &quote, 1 });
    }

    bool appendCharacter (std::string& text)
    {
        const auto* start = next;

        if (! skipCharacter())
            return false;

        text.append (start, next);
        return true;
    }

    /** The character of the reference that comes next, appended to the text too; nothing for a
        reference that this grammar does not know. */
    std::optional<juce_wchar> reference (std::string& text)
    {
        static constexpr std::pair<std::string_view, char> named[] {
            { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' }, { "&apos;", '\'' },
        };

        for (const auto& [entity, character] : named)
        {
            if (skip (entity))
            {
                text += character;
                return character;
            }
        }

        const auto character = skip ("&#x") ? digits (16, 6) : skip ("&#") ? digits (10, 7) : 0;

        if (! isScalarValue (character) || ! skip (";"))
            return {};

        appendUtf8 (text, character);
        return character;
    }

    /** The value of one to `most` digits in the base, or 0, which names no character, for none; a
        further digit is left for the caller to find where the ';' must stand. */
    juce_wchar digits (int base, int most) noexcept
    {
        juce_wchar value = 0;

        for (int count = 0; count < most && next != end; ++count, ++next)
        {
            const auto digit = juce::CharacterFunctions::getHexDigitValue ((juce_wchar) (unsigned char) *next);

            if (digit < 0 || digit >= base)
                break;

            value = value * base + digit;
        }

        return value;
    }

    /** An element's content up to its end tag. The children are collected first and then put in
        front one by one, as appending each would walk the whole list of those before it. */
    bool content (juce::XmlElement& parent, int depth)
    {
        std::vector<Element> children;
        TextRun run;

        while (! startsWith ("</"))
        {
            if (next == end)
                return false;

            if (startsWith (commentStart))
            {
                if (! comment())
                    return false;
            }
            else if (*next == '<')
            {
                run.endInto (children);
                children.push_back (element (depth + 1));

                if (children.back() == nullptr)
                    return false;
            }
            else if (! textCharacter (run))
            {
                return false;
            }
        }

        run.endInto (children);

        for (auto child = children.rbegin(); child != children.rend(); ++child)
            parent.prependChildElement (child->release());

        return true;
    }

    bool textCharacter (TextRun& run)
    {
        if (*next == '&')
        {
            const auto character = reference (run.text);
            run.onlyLayout = run.onlyLayout && character && isLayout (*character);
            return character.has_value();
        }

        if (startsWith ("]]>"))
            return false;

        if (skip ("\r\n") || skip ("\r"))
        {
            run.text += '\n';
            return true;
        }

        run.onlyLayout = run.onlyLayout && isLayout ((unsigned char) *next);
        return appendCharacter (run.text);
    }

    const char* next;
    const char* const end;

    // Views into the text, which outlives the reader.
    std::unordered_set<std::string_view> names;
};
} // namespace

std::unique_ptr<juce::XmlElement> readDocument (const void* data, size_t numBytes)
{
    if (numBytes > kLargestDocument || ! isStrictUtf8 (data, numBytes))
        return {};

    return Reader (static_cast<const char*> (data), numBytes).document();
}

std::unique_ptr<juce::XmlElement> readDocument (const juce::File& file)
{
    const auto bytes = readRegularFile (file, kLargestDocument);
    return bytes ? readDocument (bytes->getData(), bytes->getSize()) : nullptr;
}

} // namespace orvanta
