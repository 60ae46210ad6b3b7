/*
 * Saves the processor's state into memory blocks as a host does, restores them and checks what
 * each block may change: the parameters, the current preset path and the number of change
 * messages. Where a round trip is tested, a second processor produces the block, so the fixture's
 * own processor can get its values only from that block. A table of damaged and foreign blocks
 * then fixes the limits of what the reader accepts. The last test restores on a second thread
 * while the message thread loads presets, and compares every state seen with the few that were
 * saved.
 */
#include "engine/OrvantaConstants.h"
#include "support/ProcessorInHome.h"
#include "support/StateBlocks.h"

#include <algorithm>
#include <atomic>
#include <string_view>
#include <utility>
#include <thread>
#include <vector>

namespace
{

using namespace orvanta;
using namespace orvanta::test;

// Mix is 12.5 here and 100 by default, so a single value shows whether a block's parameters were
// taken or refused.
const juce::String parametersWithMix { "<Parameters><PARAM id=\"Mix\" value=\"12.5\"/></Parameters>" };

class HostStateTest : public ProcessorInHome
{
protected:
    // Takes the processor as an argument because the tests save both the fixture's processor and a
    // separate source.
    juce::MemoryBlock stateOf (OrvantaTemplateAudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    void restore (const juce::MemoryBlock& block)
    {
        // The framework's call takes the size as an int, hence the cast; an empty block arrives
        // with size 0.
        processor->setStateInformation (block.getData(), (int) block.getSize());
    }

    /** The parameters' copy, as one line of text, and the preset path that a state block holds. */
    static std::pair<juce::String, juce::String> contentOf (const juce::MemoryBlock& block)
    {
        const auto document = stateBytes::documentOf (block);
        const auto* parameters = document != nullptr ? document->getChildByName ("Parameters") : nullptr;

        // A block without a readable document or without a Parameters child gives two empty
        // strings. These never equal the content of a readable block, whose first string holds at
        // least the element's tag.
        if (parameters == nullptr)
            return {};

        // One line without a header makes the text depend on the parameters alone, so equal
        // parameters compare as equal strings.
        return { parameters->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
                 document->getStringAttribute ("presetPath") };
    }
};

TEST_F (HostStateTest, RoundTripRestoresEveryParameterAndThePath)
{
    // The fixture's processor stays at its defaults until the restore, so a match afterwards must
    // have come through the block.
    OrvantaTemplateAudioProcessor source;
    // Every value differs from its parameter's default, for example Range 1000 against 800 and
    // Stereo -90 against 0. A parameter left out of the block would therefore show up as a
    // mismatch.
    const std::pair<const juce::String*, float> values[] = {
        { &kParameter_Range, 1000.0f }, { &kParameter_Emphasis, 25.0f }, { &kParameter_Depth, 75.0f },
        { &kParameter_Sync, 1.0f },     { &kParameter_Frequency, 7.0f }, { &kParameter_RateN, 3.0f },
        { &kParameter_RateD, 8.0f },    { &kParameter_Stereo, -90.0f }, { &kParameter_Mix, 62.5f },
    };

    for (const auto& [id, value] : values)
        setParameter (source, *id, value);

    // No file is created at this path: it has to survive as plain text, including the space in the
    // name.
    const auto path = home.getChildFile ("Presets/Warm Pad.ov").getFullPathName();
    source.getPresetManager().setCurrentPresetPath (path);

    restore (stateOf (source));

    // Compares with what the source really holds and not with the table, so any rounding done
    // while setting a value applies to both sides.
    for (const auto& [id, value] : values)
        EXPECT_FLOAT_EQ (valueOf (*id), rawParameter (source, *id)) << *id;

    EXPECT_EQ (presets().getCurrentPresetPath(), path);
    EXPECT_EQ (presets().getCurrentPresetName(), "Warm Pad");
    // Nine parameters and a path arrive together, yet listeners hear of one change only.
    EXPECT_EQ (takeChangeCount(), 1);
}

TEST_F (HostStateTest, BlockIsTheFrameworksXmlBlockOnOneLine)
{
    // The block starts with 5000 zero bytes to prove that saving replaces the content and the
    // size; leftovers would break the length check below.
    juce::MemoryBlock block (5000, true);
    processor->getStateInformation (block);

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    const auto size = (int) block.getSize();
    // Nine bytes are the frame around the text: four of magic number, four of length and one
    // closing zero. The test stops here if there is no text, as the reads below rely on it.
    ASSERT_GT (size, 9);

    // These are the bytes of 0x21324356 in little-endian order, the magic number of the
    // framework's binary XML format.
    EXPECT_EQ (std::vector<int> (bytes, bytes + 4), (std::vector<int> { 0x56, 0x43, 0x32, 0x21 }));
    // The stored length counts the text alone, without the eight bytes before it and the zero
    // after it.
    EXPECT_EQ ((int) juce::ByteOrder::littleEndianInt (bytes + 4), size - 9);
    EXPECT_EQ (bytes[size - 1], 0);

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), size - 9);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    // A new tree holds one PARAM per parameter in the framework's order of IDs.
    EXPECT_EQ (text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?> "
                     "<Orvanta presetPath=\"~/.local/share/Orvanta/Lumivex/Presets/Factory/Default.ov\"><Parameters>"
                     "<PARAM id=\"Depth\" value=\"100.0\"/><PARAM id=\"Emphasis\" value=\"50.0\"/>"
                     "<PARAM id=\"Frequency\" value=\"2.5\"/><PARAM id=\"Mix\" value=\"100.0\"/>"
                     "<PARAM id=\"Range\" value=\"800.0\"/><PARAM id=\"RateDenominator\" value=\"4.0\"/>"
                     "<PARAM id=\"RateNumerator\" value=\"1.0\"/><PARAM id=\"Stereo\" value=\"0.0\"/>"
                     "<PARAM id=\"Sync\" value=\"0.0\"/></Parameters></Orvanta>");
}

// One row of the table below. Parameters and path are judged apart because a block may deliver one
// without the other.
struct StateCase
{
    const char* name;
    juce::MemoryBlock block;
    // When false, Mix must still be at its default of 100 after the restore.
    bool parametersRestored;
    juce::String pathAfter; // empty: the path stays the default
};

TEST_F (HostStateTest, MalformedOrForeignBlocksChangeOnlyWhatTheyMay)
{
    OrvantaTemplateAudioProcessor source;
    setParameter (source, kParameter_Mix, 12.5f);
    source.getPresetManager().setCurrentPresetPath ("/presets/Chosen.ov");
    // The damaged blocks below are made from this one, so each differs from an accepted block only
    // in the named defect.
    const auto valid = stateOf (source);
    // Puts the header that a saved state has in front of a root element, so that a refusal is due
    // to the root's content.
    const auto document = [] (const juce::String& root)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> " + root;
    };
    // Two continuation bytes without a lead byte in the path, the second of which the framework's
    // decoder reads as "&".
    const auto notUtf8 = [&valid]
    {
        // Works on a copy, since the other rows still need the valid block unchanged.
        auto block = valid;
        auto* bytes = static_cast<char*> (block.getData());
        // The path is plain ASCII and can be found as bytes. Overwriting the "o" and the "s" of
        // "Chosen" keeps the text's length, so the length in the block's header stays right and
        // only the encoding is wrong.
        const auto at = std::string_view (bytes, block.getSize()).find ("Chosen");
        bytes[at + 2] = '\xbb';
        bytes[at + 3] = '\xa6';
        return block;
    }();
    // The path spelt with the given bytes in its middle, in a block of its own.
    const auto withPathBytes = [&document] (const std::string& bytes)
    {
        // The pieces are joined as std::string so that malformed sequences reach the block byte
        // for byte, without passing through the framework's string class.
        return stateBytes::xmlBlockOfBytes (document ("<Orvanta presetPath=\"/presets/Ch").toStdString() + bytes
                                            + ("osen.ov\">" + parametersWithMix + "</Orvanta>").toStdString());
    };

    // The parameters' copy with elements nested inside it, to the given depth in the whole document.
    const auto nestedTo = [&document] (int depth, const juce::String& between)
    {
        // Orvanta and Parameters are the first two levels. A depth of 64 therefore needs 62 nested
        // elements, and 65 needs 63.
        const auto inside = depth - 2;
        return stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\"><Parameters>"
                                               "<PARAM id=\"Mix\" value=\"12.5\"/>" + juce::String::repeatedString ("<a>" + between, inside)
                                               + juce::String::repeatedString ("</a>", inside) + "</Parameters></Orvanta>"));
    };

    // Gives numbered and therefore distinct names, because a repeated attribute is refused for a
    // reason of its own. With id and value already on the PARAM, 62 more make 64 attributes, which
    // are accepted, and 63 more make 65, which are not.
    const auto attributes = [] (int count)
    {
        juce::String text;

        for (int i = 0; i < count; ++i)
            text << " a" << i << "=\"\"";

        return text;
    };

    // A refused block leaves both parameters and path alone, whichever part of it is bad. The
    // exceptions are milder: without a Parameters child the path is still taken, and with an empty
    // or absent path the parameters are still taken. A length that is too large matters only if
    // the text itself is cut: the whole document claiming 1 << 30 bytes is accepted, the halved
    // one is not. Limits are tested from both sides, so changing one in the reader means changing
    // the matching pair of rows.
    const StateCase cases[] = {
        { "whole block", valid, true, "/presets/Chosen.ov" },
        { "empty", {}, false, {} },
        { "eight bytes", stateBytes::truncated (valid, 8), false, {} },
        { "wrong magic", stateBytes::withByte (valid, 0, 0x57), false, {} },
        { "length zero", stateBytes::withLength (valid, 0), false, {} },
        { "length negative", stateBytes::withLength (valid, -5), false, {} },
        { "length beyond a cut document", stateBytes::truncated (valid, (int) valid.getSize() / 2), false, {} },
        { "length beyond a whole document", stateBytes::withLength (valid, 1 << 30), true, "/presets/Chosen.ov" },
        { "not XML", stateBytes::xmlBlock ("presetPath=/presets/Chosen.ov"), false, {} },
        { "text that is not UTF-8", notUtf8, false, {} },
        { "a two-byte form of an ASCII character", withPathBytes ("\xc1\xb2"), false, {} },
        { "a three-byte form of an ASCII character", withPathBytes ("\xe0\x81\xb2"), false, {} },
        { "a surrogate", withPathBytes ("\xed\xa0\x80"), false, {} },
        { "a sequence cut short", withPathBytes ("\xe2\x82"), false, {} },
        { "characters beyond ASCII", withPathBytes ("\xc3\xa9\xe2\x82\xac"), true,
          juce::String (juce::CharPointer_UTF8 ("/presets/Ch\xc3\xa9\xe2\x82\xac" "osen.ov")) },
        { "processing instruction before an element",
          stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\"><?mark?>" + parametersWithMix
                                          + "</Orvanta>")), false, {} },
        { "hexadecimal reference cut off by a zero, behind which the parser would read on",
          stateBytes::xmlBlockOfBytes (document ("<Orvanta presetPath=\"/presets/Chosen.ov\">" + parametersWithMix
                                                 + "&#x").toStdString() + '\0' + ";</Orvanta>"), false, {} },
        { "an entity named from \"<\", whose text the parser reads again as elements",
          stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\">" + parametersWithMix
                                          + "&<b/>;</Orvanta>")), false, {} },
        { "a value of encoded bytes, whose claimed length the framework would allocate",
          stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\"><Parameters><PARAM id=\"Mix\" "
                                          "value=\"12.5\" base64:extra=\"-1.AAAA\"/></Parameters></Orvanta>")), false, {} },
        { "an attribute given twice, whose second value no check would see",
          stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\"><Parameters><PARAM id=\"Mix\" "
                                          "value=\"12.5\" value=\"nan\"/></Parameters></Orvanta>")), false, {} },
        { "an element with more attributes than the reader takes",
          stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\"><Parameters><PARAM id=\"Mix\" "
                                          "value=\"12.5\"" + attributes (63) + "/></Parameters></Orvanta>")), false, {} },
        { "an element with as many attributes as the reader takes",
          stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\"><Parameters><PARAM id=\"Mix\" "
                                          "value=\"12.5\"" + attributes (62) + "/></Parameters></Orvanta>")),
          true, "/presets/Chosen.ov" },
        { "elements nested as deep as the parser may recurse", nestedTo (64, {}), true, "/presets/Chosen.ov" },
        { "elements nested deeper than the parser may recurse", nestedTo (65, {}), false, {} },
        { "end tags in comments, which close nothing", nestedTo (65, "<!-- </a></a> -->"), false, {} },
        { "each end tag closing one element", nestedTo (65, "<b></b><c/>"), false, {} },
        { "deeper elements in comments, which hold none", nestedTo (64, "<!-- <b><b> -->"), true, "/presets/Chosen.ov" },
        { "a character data section", nestedTo (3, "<![CDATA[text]]>"), false, {} },
        { "a quote inside a start tag, behind which the framework's parser would read deeper elements",
          stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\"><Parameters><a \""
                                          + juce::String::repeatedString ("<b>", 50000) + "\"/></Parameters></Orvanta>")),
          false, {} },
        { "a text longer than any state", stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\">"
                                                                          + parametersWithMix + "</Orvanta>")
                                                                + juce::String::repeatedString (" ", 1 << 20)),
          false, {} },
        { "an entity that the document declares",
          stateBytes::xmlBlock ("<?xml version=\"1.0\"?> <!DOCTYPE Orvanta [<!ENTITY mix \"12.5\">]>"
                                "<Orvanta presetPath=\"/presets/Chosen.ov\"><Parameters><PARAM id=\"Mix\" "
                                "value=\"&mix;\"/></Parameters></Orvanta>"), false, {} },
        { "processing instruction before text, on which the parser never returns",
          stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\">" + parametersWithMix
                                          + "<?mark?>text</Orvanta>")), false, {} },
        { "another plug-in's root", stateBytes::xmlBlock (document ("<Other presetPath=\"/presets/Chosen.ov\">"
                                                                    + parametersWithMix + "</Other>")), false, {} },
        { "root in other case", stateBytes::xmlBlock (document ("<orvanta presetPath=\"/presets/Chosen.ov\">"
                                                                + parametersWithMix + "</orvanta>")), false, {} },
        { "no Parameters child", stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/presets/Chosen.ov\"/>")),
          false, "/presets/Chosen.ov" },
        { "empty presetPath", stateBytes::xmlBlock (document ("<Orvanta presetPath=\"\">" + parametersWithMix
                                                              + "</Orvanta>")), true, {} },
        { "no presetPath", stateBytes::xmlBlock (document ("<Orvanta>" + parametersWithMix + "</Orvanta>")), true, {} },
        { "path of a missing file", stateBytes::xmlBlock (document ("<Orvanta presetPath=\"/nowhere/Gone.ov\">"
                                                                    + parametersWithMix + "</Orvanta>")),
          true, "/nowhere/Gone.ov" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new processor for each row keeps an accepted block from colouring the next result. It
        // brings a new preset manager, so the listener has to be registered again.
        processor = std::make_unique<OrvantaTemplateAudioProcessor>();
        presets().addChangeListener (&changes);

        restore (c.block);

        EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), c.parametersRestored ? 12.5f : 100.0f);
        EXPECT_EQ (presets().getCurrentPresetPath(), c.pathAfter.isEmpty() ? kDefaultPresetPath : c.pathAfter);
        // The message follows the path and not the parameters: a block with a path but no
        // Parameters child counts 1, one with parameters but no path counts 0.
        EXPECT_EQ (takeChangeCount(), c.pathAfter.isEmpty() ? 0 : 1);
        // Must happen before the next pass replaces the processor and with it the manager that
        // holds this listener.
        presets().removeChangeListener (&changes);
    }
}

TEST_F (HostStateTest, AValueThatIsNotANumberGivesTheDefault)
{
    // Depth is the witness that the block was accepted. Without it, a refusal of the whole block
    // would also leave Mix at 100 and could not be told from a bad value replaced by its default.
    restore (stateBytes::xmlBlock ("<Orvanta><Parameters><PARAM id=\"Mix\" value=\"nan\"/>"
                                   "<PARAM id=\"Depth\" value=\"25.0\"/></Parameters></Orvanta>"));

    EXPECT_EQ (valueOf (kParameter_Mix), 100.0f);
    EXPECT_EQ (valueOf (kParameter_Depth), 25.0f);
}

TEST_F (HostStateTest, NullDataIsIgnored)
{
    // Moves Depth off its default of 100, so that a reset to the defaults would also show in the
    // comparison.
    setValue (kParameter_Depth, 25.0f);
    const auto before = stateOf (*processor);

    processor->setStateInformation (nullptr, 0);

    // Compares the saved blocks byte for byte, which covers all parameters and the path at once.
    EXPECT_EQ (stateOf (*processor), before);
    EXPECT_EQ (takeChangeCount(), 0);
}

// Hosts may save and restore on a thread of their own while the preset bar loads presets on the
// message thread; run in the ThreadSanitizer build, this must report no race.
TEST_F (HostStateTest, RestoreOnABackgroundThreadWhileTheMessageThreadLoadsPresets)
{
    const auto folder = productPresetFolder().getChildFile ("User");
    ASSERT_TRUE (folder.createDirectory());

    juce::Array<juce::MemoryBlock> states;
    juce::StringArray paths;
    std::vector<std::pair<juce::String, juce::String>> contents;

    // Each pass saves one preset and records its block, path and content at the same index. The
    // file's number is the count of states before the addition, so 12.5 goes to P0.ov and 87.5 to
    // P3.ov.
    for (const auto mix : { 12.5f, 25.0f, 75.0f, 87.5f })
    {
        setValue (kParameter_Mix, mix);
        presets().savePreset (folder.getChildFile ("P" + juce::String (states.size()) + ".ov"));
        // Taken after the preset is saved, so that block, path and content describe the same
        // moment.
        states.add (stateOf (*processor));
        paths.add (presets().getCurrentPresetPath());
        contents.push_back (contentOf (states.getLast()));
    }

    std::atomic<bool> running { true };
    // Mismatches on the host thread are only counted; the check follows once that thread has
    // ended.
    std::atomic<int> unknown { 0 };

    // The thread uses this function's variables by reference, so it must be joined before they go.
    // Until then use EXPECT and not ASSERT: an early return would destroy a joinable thread and
    // end the program. The lists filled above must not be changed while it runs.
    std::thread host ([&]
    {
        // 400 passes over four states restore each of them 100 times.
        for (int i = 0; i < 400; ++i)
        {
            const auto& state = states.getReference (i % states.size());
            processor->setStateInformation (state.getData(), (int) state.getSize());

            // Whichever thread got there last, the values and the path are those of one saved state:
            // nothing lost, mixed up or cut short by the other thread, and neither paired with
            // the other of another state.
            if (std::find (contents.begin(), contents.end(), contentOf (stateOf (*processor))) == contents.end())
                ++unknown;
        }

        // Set last, so the message thread goes on loading presets for as long as states are being
        // restored.
        running = false;
    });

    for (int i = 0; running; ++i)
    {
        // Alternates between two presets so that successive passes do not ask for the same file.
        presets().loadPreset (folder.getChildFile (i % 2 == 0 ? "P1.ov" : "P2.ov"));
        presets().loadNextPreset();
        // The host thread may have set another path since the load, so any of the four saved paths
        // is right here.
        EXPECT_TRUE (paths.contains (presets().getCurrentPresetPath()));
        // Lets pending messages be delivered during the race and not only after it.
        pumpMessages (1);
    }

    // Joining first means that the host thread can post nothing more, so the messages pumped next
    // include those of its last restores.
    host.join();
    pumpMessages();

    EXPECT_EQ (unknown.load(), 0);
    EXPECT_TRUE (paths.contains (presets().getCurrentPresetPath()));
    // Which thread finishes last is left open, so any of the four saved values is accepted.
    EXPECT_TRUE (juce::Array<float> ({ 12.5f, 25.0f, 75.0f, 87.5f }).contains (valueOf (kParameter_Mix)));
    EXPECT_GT (takeChangeCount(), 0);
}

} // namespace
