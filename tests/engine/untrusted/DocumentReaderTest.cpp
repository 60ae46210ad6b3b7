/*
 * Pins down which texts orvanta::readDocument() turns into a tree and which it answers with null.
 * Two tables hold the cases: accepted texts are written back on one line and compared with an
 * expected spelling, while refused ones need only give null. Several refused cases sit one step
 * outside an accepted one, so that the pair marks a limit. Further tests cover order and length,
 * and the last one takes documents written by the processor, the presets and the preferences and
 * compares their trees with those of juce::parseXML().
 */
#include "engine/untrusted/DocumentReader.h"
#include "support/ProcessorInHome.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{

using namespace std::string_view_literals;

// Passes the length along with the pointer, so a zero byte inside the text does not end it.
std::unique_ptr<juce::XmlElement> read (std::string_view text)
{
    return orvanta::readDocument (text.data(), text.size());
}

/** The tree as the framework writes it on one line, which spells every character outside printable
    ASCII as a reference. */
std::string written (const juce::XmlElement& tree)
{
    // Written without the header, so the expected trees hold no declaration even where the text
    // has one.
    return tree.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString();
}

std::string repeated (std::string_view text, int times)
{
    std::string result;

    for (int i = 0; i < times; ++i)
        result += text;

    return result;
}

// Each attribute starts with a space, so the result can follow a tag name directly. The names a0,
// a1 and so on differ, since a repeated one would be refused for that reason instead of for the
// count.
std::string attributes (int count)
{
    std::string result;

    for (int i = 0; i < count; ++i)
        result += " a" + std::to_string (i) + "=\"\"";

    return result;
}

/** Empty elements, each of another name. */
std::string differentNames (int count)
{
    std::string result;

    for (int i = 0; i < count; ++i)
        result += "<n" + std::to_string (i) + "/>";

    return result;
}

// tree is the expected output of written(), not a copy of the text: references are spelt the
// framework's way, and comments and layout are gone.
struct Accepted
{
    const char* what;
    std::string text;
    std::string tree;
};

TEST (DocumentReaderTest, ReadsTheDocumentsOfTheSubsetIntoTheTreesTheyHold)
{
    // White space is treated by place. In text, \r\n and a lone \r become \n, and a run of nothing
    // but ASCII white space is dropped; in a value, tab, \r and \n each stay and are written as
    // references. The innermost of 64 nested elements is empty and written in the short form,
    // which leaves 63 pairs around it. The 256 different names are r and n0 to n254.
    const Accepted cases[] = {
        { "a host state, on one line",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Orvanta presetPath=\"~/a.ov\"><Parameters><PARAM id=\"Mix\" "
          "value=\"12.5\"/></Parameters></Orvanta>",
          "<Orvanta presetPath=\"~/a.ov\"><Parameters><PARAM id=\"Mix\" value=\"12.5\"/></Parameters></Orvanta>" },
        { "a preset, with line ends, indentation and a wrapped attribute",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Orvanta product=\"Lumivex\" version=\"1.0.0\">\r\n"
          "  <Parameters>\r\n    <PARAM id=\"Mix\" value=\"12.5\" note=\"a long text that is wrapped\"\r\n"
          "           origin=\"0.9\"/>\r\n  </Parameters>\r\n</Orvanta>\r\n",
          "<Orvanta product=\"Lumivex\" version=\"1.0.0\"><Parameters><PARAM id=\"Mix\" value=\"12.5\" "
          "note=\"a long text that is wrapped\" origin=\"0.9\"/></Parameters></Orvanta>" },
        { "a byte-order mark, a full declaration in single quotes and comments around the root",
          "\xef\xbb\xbf<?xml version='1.0' encoding='utf-8' standalone='yes' ?><!-- a - b -->\n<a/>\n<!---->",
          "<a/>" },
        { "no declaration, and white space inside tags", "<a  x = 'y' \n/>", "<a x=\"y\"/>" },
        { "names of every allowed kind", "<_a:b.c-9 Z_:.-0=\"\"></_a:b.c-9>", "<_a:b.c-9 Z_:.-0=\"\"/>" },
        { "each reference in a value, and raw characters kept as written",
          "<a v=\"&amp;&lt;&gt;&quot;&apos;&#233;&#x1F600;&#1;&#x10FFFF;&#65534; \t\r\n\xc3\xa9>\"/>",
          "<a v=\"&amp;&lt;&gt;&quot;'&#233;&#128512;&#1;&#1114111;&#65534; &#9;&#13;&#10;&#233;&gt;\"/>" },
        { "up to seven decimal and six hexadecimal digits", "<a v=\"&#0000065;&#x000041;\"/>", "<a v=\"AA\"/>" },
        { "text with references and line ends, comments inside it removed",
          "<a>\r\n x &amp; y\r<!-- c -->z\r\n<b/>  w </a>", "<a>\n x &amp; y\nz\n<b/>  w </a>" },
        { "white space alone, spelt or referenced, is layout", "<a> \r\n\t<!-- c -->&#32;&#9;&#11;&#12;&#13;<b/> </a>",
          "<a><b/></a>" },
        { "other white space is text", "<a>&#160;<b/>\xe2\x80\x83</a>", "<a>&#160;<b/>&#8195;</a>" },
        { "a reference to '<' is text", "<a>&lt;b/&gt;</a>", "<a>&lt;b/&gt;</a>" },
        { "'>' and ']]' in text", "<a>]] > ]]</a>", "<a>]] &gt; ]]</a>" },
        { "elements nested 64 deep", repeated ("<a>", 64) + repeated ("</a>", 64),
          repeated ("<a>", 63) + "<a/>" + repeated ("</a>", 63) },
        { "64 attributes", "<a" + attributes (64) + "/>", "<a" + attributes (64) + "/>" },
        { "names that differ only in case", "<a v=\"1\" V=\"2\"/>", "<a v=\"1\" V=\"2\"/>" },
        { "256 different names", "<r>" + differentNames (255) + "</r>", "<r>" + differentNames (255) + "</r>" },
    };

    for (const auto& [what, text, tree] : cases)
    {
        SCOPED_TRACE (what);
        const auto document = read (text);
        // ASSERT, because the tree is dereferenced next; the refused cases use EXPECT and so run
        // on after a failure.
        ASSERT_NE (document, nullptr);
        EXPECT_EQ (written (*document), tree);
    }
}

TEST (DocumentReaderTest, KeepsTheOrderOfChildrenAndAttributes)
{
    const auto document = read ("<r z=\"1\" a=\"2\" m=\"3\"><c/>text<b/><a/></r>");
    ASSERT_NE (document, nullptr);
    ASSERT_EQ (document->getNumAttributes(), 3);
    EXPECT_EQ (document->getAttributeName (0), "z");
    EXPECT_EQ (document->getAttributeName (2), "m");

    juce::StringArray children;

    // Text is a child like any element, and the prefix tells it from an element that is named
    // text.
    for (const auto* child : document->getChildIterator())
        children.add (child->isTextElement() ? "text:" + child->getText() : child->getTagName());

    EXPECT_EQ (children.joinIntoString (","), "c,text:text,b,a");
}

struct Refused
{
    const char* what;
    std::string text;
};

TEST (DocumentReaderTest, RefusesEverythingElse)
{
    // The counts here are one above those accepted: 65 attributes, 65 levels, and r with n0 to
    // n255 as 257 names. The digits of a reference are limited with leading zeros counted, so
    // &#00000065; is refused although its value is that of A, while the form with seven digits is
    // read. The case of the zero byte gives its length of 5, as a std::string made from the bare
    // literal would stop before that byte.
    const Refused cases[] = {
        { "nothing", "" },
        { "white space alone", " \r\n" },
        { "a declaration alone", "<?xml version=\"1.0\"?>" },
        { "two roots", "<a/><b/>" },
        { "text before the root", "x<a/>" },
        { "text after the root", "<a/>x" },
        { "white space before the declaration", " <?xml version=\"1.0\"?><a/>" },
        { "a declaration after a comment", "<!-- c --><?xml version=\"1.0\"?><a/>" },
        { "another version", "<?xml version=\"1.1\"?><a/>" },
        { "another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>" },
        { "the declaration's settings out of order", "<?xml encoding=\"UTF-8\" version=\"1.0\"?><a/>" },
        { "an unknown setting in the declaration", "<?xml version=\"1.0\" mode=\"x\"?><a/>" },
        { "mismatched quotes in the declaration", "<?xml version=\"1.0'?><a/>" },
        { "a processing instruction before the root", "<?mark?><a/>" },
        { "a processing instruction inside", "<a><?mark?>text</a>" },
        { "a processing instruction named like the declaration", "<?xml-stylesheet href=\"s\"?><a/>" },
        { "a document type", "<!DOCTYPE a><a/>" },
        { "an entity declared by the document", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>" },
        { "a character data section", "<a><![CDATA[x]]></a>" },
        { "an unknown entity", "<a v=\"&mix;\"/>" },
        { "a named entity in capitals", "<a v=\"&AMP;\"/>" },
        { "an entity named from '<'", "<a>&<b/>;</a>" },
        { "an entity without its ';'", "<a v=\"&amp\"/>" },
        { "a lone '&'", "<a>x & y</a>" },
        { "a reference to U+0000", "<a v=\"&#0;\"/>" },
        { "a reference to a surrogate", "<a v=\"&#xD800;\"/>" },
        { "a reference beyond U+10FFFF", "<a v=\"&#x110000;\"/>" },
        { "a reference of eight decimal digits", "<a v=\"&#00000065;\"/>" },
        { "a reference of seven hexadecimal digits", "<a v=\"&#x0000041;\"/>" },
        { "a hexadecimal reference with a capital X", "<a v=\"&#X41;\"/>" },
        { "a reference without digits", "<a v=\"&#;&#x;\"/>" },
        { "a reference cut off at the end", "<a>&#x41" },
        { "a '<' in a value", "<a v=\"<b>\"/>" },
        { "a value without quotes", "<a v=1/>" },
        { "a value with mismatched quotes", "<a v=\"1'/>" },
        { "an attribute without a value", "<a v/>" },
        { "attributes without white space between them", "<a v=\"1\"w=\"2\"/>" },
        { "a quote inside a start tag", "<a \"<b>\"/>" },
        { "an attribute given twice", "<a v=\"1\" v=\"2\"/>" },
        { "65 attributes", "<a" + attributes (65) + "/>" },
        { "257 different names", "<r>" + differentNames (256) + "</r>" },
        { "an attribute whose name begins with base64:", "<a base64:v=\"AAAA\"/>" },
        { "an end tag of another name", "<a></b>" },
        { "an end tag in other case", "<a></A>" },
        { "an element left open", "<a><b></b>" },
        { "an end tag without its start", "<a/></a>" },
        { "white space after '<'", "< a/>" },
        { "white space inside \"/>\"", "<a/ >" },
        { "elements nested 65 deep", repeated ("<a>", 65) + repeated ("</a>", 65) },
        { "a comment holding \"--\"", "<a><!-- a -- b --></a>" },
        { "a comment ending in \"--->\"", "<a><!-- a ---></a>" },
        { "a comment left open", "<a/><!-- c" },
        { "a comment inside a tag", "<a <!-- c --> v=\"1\"/>" },
        { "a name beginning with a digit", "<1a/>" },
        { "a name beginning with '-'", "<a -v=\"1\"/>" },
        { "a name beyond ASCII", "<\xc3\xa9/>" },
        { "a control character", "<a>\x01</a>" },
        { "a control character in a value", "<a v=\"\x1f\"/>" },
        { "a form feed", "<a>\f</a>" },
        { "a zero byte", std::string ("<a/>\0", 5) },
        { "U+FFFE", "<a>\xef\xbf\xbe</a>" },
        { "U+FFFF", "<a v=\"\xef\xbf\xbf\"/>" },
        { "\"]]>\" in text", "<a>]]></a>" },
        { "an overlong form", "<a v=\"\xc1\xb2\"/>" },
        { "a sequence cut short", "<a v=\"\xe2\x82\"/>" },
        { "the document of a framework's other encoding", "\xff\xfe<\0a\0/\0>\0" },
    };

    for (const auto& [what, text] : cases)
        EXPECT_EQ (read (text), nullptr) << what;
}

TEST (DocumentReaderTest, RefusesATextLongerThanTheLongestDocumentUnread)
{
    const std::string root = "<a/>";
    // White space after the root is allowed, so the padding brings the text to exactly
    // kLargestDocument bytes without giving another reason to refuse it. The root counts towards
    // the limit, hence the subtraction.
    const auto longest = root + std::string (orvanta::kLargestDocument - root.size(), ' ');

    EXPECT_NE (read (longest), nullptr);
    EXPECT_EQ (read (longest + " "), nullptr);
}

TEST (DocumentReaderTest, ReadsNoFurtherThanTheGivenLength)
{
    constexpr auto text = "<a/><b/>"sv;
    // The first 4 bytes are a whole document, but the second root right behind them would get it
    // refused if the reader went on. With 3 the root is cut off inside its tag.
    EXPECT_NE (orvanta::readDocument (text.data(), 4), nullptr);
    EXPECT_EQ (orvanta::readDocument (text.data(), 3), nullptr);
}

// Adds nothing of its own: the processor and the home folder come from ProcessorInHome, which the
// tests on plain text do without.
class OwnDocumentsTest : public orvanta::test::ProcessorInHome
{
};

TEST_F (OwnDocumentsTest, ReadIntoTheTreesThatTheFrameworksParserReadsFromThem)
{
    // A path of characters that the framework's writer spells as references, and a long value.
    presets().setCurrentPresetPath (juce::String::fromUTF8 ("/presets/\x01 \"Pad\" & <\xc3\xa9>\t\xe2\x82\xac\xf0\x9f\x98\x80.ov"));
    setValue ("Frequency", 0.123456789f);

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    const auto preset = home.getChildFile ("Own.ov");
    presets().savePreset (preset);
    // The settings file is loaded into the array below, so the preference has to be set first; the
    // temporary manager is destroyed at the end of this statement.
    orvanta::PreferenceManager().setPreference ("EditorScale", 1.2f);

    // The state block loses its 8 header bytes and its closing byte, as the reader takes bare
    // text; the two files are read as they are.
    const std::pair<const char*, juce::MemoryBlock> documents[] = {
        { "state", { static_cast<const char*> (state.getData()) + 8, state.getSize() - 9 } },
        { "preset", [&] { juce::MemoryBlock bytes; preset.loadFileAsData (bytes); return bytes; }() },
        { "settings", [&] { juce::MemoryBlock bytes; home.getChildFile ("Orvanta/Lumivex/Lumivex.settings").loadFileAsData (bytes); return bytes; }() },
    };

    for (const auto& [what, bytes] : documents)
    {
        SCOPED_TRACE (what);
        const auto ours = orvanta::readDocument (bytes.getData(), bytes.getSize());
        // toString() decodes the bytes as UTF-8, so both parsers work from the same text.
        const auto theirs = juce::parseXML (bytes.toString());
        ASSERT_NE (ours, nullptr);
        ASSERT_NE (theirs, nullptr);
        // The argument false makes the order of attributes count in the comparison. A mismatch
        // writes out both trees, which is why neither may be null here.
        EXPECT_TRUE (ours->isEquivalentTo (theirs.get(), false)) << written (*ours) << "\n" << written (*theirs);
    }
}

} // namespace
