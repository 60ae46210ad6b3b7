/*
 * Drives the preset manager of a real processor through loading, saving, listing and stepping,
 * with preset files in a temporary home folder. A test usually writes files, makes one current,
 * performs one action, and then checks four things together: parameter values, current path,
 * number of change messages, and whether an alert window appeared. A failed action must leave the
 * first three as they were. Counting change messages only works if earlier ones are taken first,
 * so the tests clear the count before the action they judge. Values such as 90 or 99 are set
 * beforehand so that a loaded, a default and an untouched parameter can be told apart.
 */
#include "engine/OrvantaConstants.h"
#include "support/BlockingFiles.h"
#include "support/OrdinaryFileAccess.h"
#include "support/PresetFiles.h"
#include "support/ProcessorInHome.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <tuple>

namespace
{

using namespace orvanta;
using namespace orvanta::test;
using namespace presetFiles;

// Adds the writing of presets and the checks for alerts to the inherited processor. The user
// folder lies beside the Factory folder that holds the default preset, so a test can fill one
// without touching the other.
class PresetManagerTest : public ProcessorInHome
{
protected:
    juce::File userFolder() const { return productPresetFolder().getChildFile ("User"); }

    juce::File writeOwnPreset (const juce::String& name, float mix)
    {
        return writeFile (userFolder().getChildFile (name), ownPreset (mix));
    }

    // The constant starts with "~", which juce::File expands to the home folder. The file returned
    // therefore has a full path, and tests compare against that path once the default was really
    // loaded.
    juce::File writeDefaultPreset (float mix)
    {
        return writeFile (juce::File (kDefaultPresetPath), ownPreset (mix));
    }

    /** Makes the file current and forgets the change message this sends. */
    void makeCurrent (const juce::File& file)
    {
        // A real load, so the parameters take the file's values as well. setCurrentPresetPath,
        // used elsewhere, moves only the path and works for files that do not exist.
        presets().loadPreset (file);
        ASSERT_EQ (presets().getCurrentPresetPath(), file.getFullPathName());
        takeChangeCount();
    }

    // `presetName` is the file name without its extension. The alert must be the only one open.
    void expectAlertFor (const juce::String& presetName)
    {
        const auto alerts = waitForAlertWindows();
        // Fatal, because the lines below read alerts[0]; on failure the windows stay open.
        ASSERT_EQ (alerts.size(), 1u);
        EXPECT_EQ (alerts[0]->getName(), "Orvanta Lumivex");
        EXPECT_EQ (alerts[0]->getDescription(),
                   "Orvanta Lumivex. Unable to read data from preset \"" + presetName
                       + "\": incompatible format. Please remove this file from the preset folder.");
        EXPECT_EQ (alerts[0]->getAlertType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (alerts[0]->getNumButtons(), 1);
        // Closed here so that a caller in a loop finds exactly one alert again in its next round.
        dismissAlertWindows();
    }

    void expectNoAlert()
    {
        // An alert may still wait in the message queue, so the queue is worked off before looking
        // for windows.
        pumpMessages();
        EXPECT_TRUE (findAlertWindows().empty());
    }
};

TEST_F (PresetManagerTest, StartsAtTheUnexpandedDefaultPath)
{
    // Before any load the path is the constant as written, with its "~"; the folder below is
    // already the expanded one.
    EXPECT_EQ (presets().getCurrentPresetPath(), "~/.local/share/Orvanta/Lumivex/Presets/Factory/Default.ov");
    EXPECT_EQ (presets().getCurrentPresetName(), "Default");
    EXPECT_EQ (presets().getPresetFolder(), productPresetFolder().getChildFile ("Factory"));
}

TEST_F (PresetManagerTest, SavedFileHasTheFrameworksDefaultTextLayout)
{
    // A child the tree keeps without a parameter of its own is long enough to show the attribute wrap.
    const auto source = writeFile (userFolder().getChildFile ("Source.ov"),
        presetText ("Orvanta product=\"Lumivex\" version=\"0.9\"",
                    "<Parameters>"
                    "<PARAM id=\"Range\" value=\"800.0\"/><PARAM id=\"Emphasis\" value=\"50.0\"/>"
                    "<PARAM id=\"Depth\" value=\"100.0\"/><PARAM id=\"Sync\" value=\"0.0\"/>"
                    "<PARAM id=\"Frequency\" value=\"2.5\"/><PARAM id=\"RateNumerator\" value=\"1.0\"/>"
                    "<PARAM id=\"RateDenominator\" value=\"4.0\"/><PARAM id=\"Stereo\" value=\"0.0\"/>"
                    "<PARAM id=\"Mix\" value=\"100.0\"/>"
                    "<PARAM id=\"LegacyParameterOfAnOlderRelease\" value=\"0.5\" note=\"kept by the framework\" origin=\"0.9\"/>"
                    "</Parameters>"));
    presets().loadPreset (source);

    const auto target = userFolder().getChildFile ("Saved.ov");
    presets().savePreset (target);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (target.loadFileAsData (bytes));
    // Compared as a whole, line ends included. The wrapped attribute stands below the first one of
    // its element: 4 spaces of indentation plus the 7 characters of "<PARAM " make 11.
    EXPECT_EQ (bytes.toString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<Orvanta product=\"Lumivex\" version=\"1.0.0\">\r\n"
               "  <Parameters>\r\n"
               "    <PARAM id=\"Range\" value=\"800.0\"/>\r\n"
               "    <PARAM id=\"Emphasis\" value=\"50.0\"/>\r\n"
               "    <PARAM id=\"Depth\" value=\"100.0\"/>\r\n"
               "    <PARAM id=\"Sync\" value=\"0.0\"/>\r\n"
               "    <PARAM id=\"Frequency\" value=\"2.5\"/>\r\n"
               "    <PARAM id=\"RateNumerator\" value=\"1.0\"/>\r\n"
               "    <PARAM id=\"RateDenominator\" value=\"4.0\"/>\r\n"
               "    <PARAM id=\"Stereo\" value=\"0.0\"/>\r\n"
               "    <PARAM id=\"Mix\" value=\"100.0\"/>\r\n"
               "    <PARAM id=\"LegacyParameterOfAnOlderRelease\" value=\"0.5\" note=\"kept by the framework\"\r\n"
               "           origin=\"0.9\"/>\r\n"
               "  </Parameters>\r\n"
               "</Orvanta>\r\n");
    EXPECT_EQ (presets().getCurrentPresetPath(), target.getFullPathName());
}

TEST_F (PresetManagerTest, SaveWritesTheCurrentValuesAndMakesTheFileCurrent)
{
    setValue (kParameter_Mix, 30.0f);
    setValue (kParameter_RateD, 16.0f);
    const auto target = userFolder().getChildFile ("Mine.ov");
    // Needed because a save into a missing folder fails and does not create it.
    ASSERT_TRUE (userFolder().createDirectory());

    presets().savePreset (target);

    EXPECT_EQ (presets().getCurrentPresetPath(), target.getFullPathName());
    EXPECT_EQ (takeChangeCount(), 1);

    // A second processor has its own parameter values, so 30 and 16 can only reach it through the
    // file.
    auto other = std::make_unique<OrvantaTemplateAudioProcessor>();
    other->getPresetManager().loadPreset (target);
    EXPECT_FLOAT_EQ (rawParameter (*other, kParameter_Mix), 30.0f);
    EXPECT_FLOAT_EQ (rawParameter (*other, kParameter_RateD), 16.0f);
}

TEST_F (PresetManagerTest, SaveOverAnExistingPresetReplacesIt)
{
    const auto target = writeOwnPreset ("Mine.ov", 10.0f);
    setValue (kParameter_Mix, 70.0f);

    presets().savePreset (target);
    // Moved once more after the save: reading 70 afterwards rules out both the 10 of the old file
    // and the 5 in memory.
    setValue (kParameter_Mix, 5.0f);
    presets().loadPreset (target);

    EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 70.0f);
}

TEST_F (PresetManagerTest, LoadSetsParametersAndPathAndAbsentParametersTakeDefaults)
{
    // Depth is moved off its default and the preset does not mention it. Ending at 100 shows that
    // loading resets absent parameters and does not leave them at 10.
    setValue (kParameter_Depth, 10.0f);
    const auto file = writeOwnPreset ("Loaded.ov", 25.0f);

    presets().loadPreset (file);

    EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 25.0f);
    EXPECT_FLOAT_EQ (valueOf (kParameter_Depth), 100.0f);
    EXPECT_EQ (presets().getCurrentPresetPath(), file.getFullPathName());
    EXPECT_EQ (presets().getCurrentPresetName(), "Loaded");
    EXPECT_EQ (takeChangeCount(), 1);
}

struct AcceptedPreset
{
    const char* name;
    juce::String text;
};

TEST_F (PresetManagerTest, AnyVersionAndAChildInOtherCaseLoad)
{
    // The version may be anything or missing, and the case of the Parameters child does not
    // matter. The root's name and the product are compared strictly, as the refused presets show.
    const AcceptedPreset cases[] = {
        { "other version", presetText ("Orvanta product=\"Lumivex\" version=\"7.3\"", parametersWithMix (11.0f)) },
        { "no version", presetText ("Orvanta product=\"Lumivex\"", parametersWithMix (11.0f)) },
        { "child in other case", presetText ("Orvanta product=\"Lumivex\" version=\"1.0.0\"",
                                             "<PARAMETERS><PARAM id=\"Mix\" value=\"11.0\"/></PARAMETERS>") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set in every round, since the round before has left Mix at 11 and a load that did
        // nothing would otherwise pass.
        setValue (kParameter_Mix, 90.0f);
        const auto file = writeFile (userFolder().getChildFile ("Accepted.ov"), c.text);

        presets().loadPreset (file);

        EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 11.0f);
        EXPECT_EQ (presets().getCurrentPresetPath(), file.getFullPathName());
        expectNoAlert();
    }
}

// One file that must not load. `bytes` is a std::string so that it can hold zeros. `alert` is true
// for text that parses but has another root or product; files that do not parse, and a proper root
// without Parameters, are refused silently.
struct RefusedPreset
{
    const char* name;
    std::string bytes;
    bool alert;
};

TEST_F (PresetManagerTest, RefusedPresetsChangeNothing)
{
    // Adds valid parameters and a closing tag, so the root and its attributes are the only
    // possible reason for the refusal.
    const auto refused = [] (const char* rootAndAttributes)
    {
        return presetText (rootAndAttributes, parametersWithMix (11.0f)).toStdString();
    };
    const auto valid = ownPreset (11.0f).toStdString();

    // The binary case passes its length of 8 because the literal holds a zero in its middle, where
    // a plain conversion would stop. The cut-off reference gets its zero as a single character for
    // the same reason.
    const RefusedPreset cases[] = {
        { "another maker's root", refused ("Elsewhere product=\"Lumivex\" version=\"1.0.0\""), true },
        { "root in other case", refused ("orvanta product=\"Lumivex\" version=\"1.0.0\""), true },
        { "no product", refused ("Orvanta version=\"1.0.0\""), true },
        { "another product", refused ("Orvanta product=\"Lumivox\" version=\"1.0.0\""), true },
        { "product in other case", refused ("Orvanta product=\"lumivex\" version=\"1.0.0\""), true },
        { "empty file", {}, false },
        { "truncated", valid.substr (0, valid.size() / 2), false },
        { "not XML", "Mix = 11", false },
        { "binary", std::string ("\x01\xff\xfe\x00\x7f\x80<\x00", 8), false },
        { "processing instruction before an element",
          presetText ("Orvanta product=\"Lumivex\" version=\"1.0.0\"", "<?mark?>" + parametersWithMix (11.0f)).toStdString(),
          false },
        { "hexadecimal reference cut off by a zero, behind which the parser would read on",
          (declaration + "<Orvanta product=\"Lumivex\" version=\"1.0.0\">" + parametersWithMix (11.0f) + "&#x")
                  .toStdString() + '\0' + ";</Orvanta>", false },
        { "processing instruction before text, on which the parser never returns",
          presetText ("Orvanta product=\"Lumivex\" version=\"1.0.0\"", parametersWithMix (11.0f) + "<?mark?>text").toStdString(),
          false },
        { "no Parameters child", presetText ("Orvanta product=\"Lumivex\" version=\"1.0.0\"",
                                             "<Settings><PARAM id=\"Mix\" value=\"11.0\"/></Settings>").toStdString(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // 90 is neither the 11 in most of these files nor the default of 100, so a partial load
        // and a reset would both show.
        setValue (kParameter_Mix, 90.0f);
        const auto before = presets().getCurrentPresetPath();
        // Setting Mix or an earlier round may have left a message, so the count is emptied right
        // before the load.
        takeChangeCount();

        presets().loadPreset (writeBytes (userFolder().getChildFile ("Refused Preset.ov"), c.bytes));

        if (c.alert)
            expectAlertFor ("Refused Preset");
        else
            expectNoAlert();

        EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 90.0f);
        EXPECT_EQ (presets().getCurrentPresetPath(), before);
        EXPECT_EQ (takeChangeCount(), 0);
    }
}

TEST_F (PresetManagerTest, MissingOrUnreadableFileIsIgnoredSilently)
{
    const auto missing = userFolder().getChildFile ("Missing.ov");
    // A valid preset with Mix at 11: were it read in spite of its mode, the check for 100 would
    // fail.
    const auto unreadable = writeOwnPreset ("Unreadable.ov", 11.0f);
    ASSERT_EQ (::chmod (unreadable.getFullPathName().toRawUTF8(), 0), 0);

    for (const auto& file : { missing, unreadable })
    {
        SCOPED_TRACE (file.getFileName());
        {
            // In force only for the load; the checks run after it has ended.
            const OrdinaryFileAccess asAUser;
            presets().loadPreset (file);
        }

        expectNoAlert();
        EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 100.0f);
        EXPECT_EQ (presets().getCurrentPresetPath(), kDefaultPresetPath);
        EXPECT_EQ (takeChangeCount(), 0);
    }
}

TEST_F (PresetManagerTest, AValueThatIsNotANumberGivesTheDefault)
{
    // 9 is valid but not the default, so the 2.5 at the end means that the text was replaced by
    // the default and not simply skipped.
    setValue (kParameter_Frequency, 9.0f);

    presets().loadPreset (writeFile (userFolder().getChildFile ("NaN.ov"),
        presetText ("Orvanta product=\"Lumivex\"", "<Parameters><PARAM id=\"Frequency\" value=\"NaN\"/></Parameters>")));

    EXPECT_FLOAT_EQ (valueOf (kParameter_Frequency), 2.5f);
}

TEST_F (PresetManagerTest, AnExponentBeyondTheNumberReaderReadsAsTheEndOfTheRangeItPointsTo)
{
    // Frequency runs from 0.05 Hz to 20 Hz: infinity takes the end, minus infinity the start, and so
    // does zero, which lies below the range. Stereo runs from -180 to 180 degrees, so there zero stays
    // zero rather than taking the start.
    const std::tuple<juce::String, const char*, float> cases[] = {
        { kParameter_Frequency, "1e99999999999", 20.0f },
        { kParameter_Frequency, "-0.31e396171877384185", 0.05f },
        { kParameter_Frequency, "1e-99999999999", 0.05f },
        { kParameter_Stereo, "1e-99999999999", 0.0f },
    };
    const auto load = [this] (const juce::String& id, const char* value)
    {
        // 9 lies inside both ranges and is none of the expected results, so a value that was
        // ignored would show.
        setValue (id, 9.0f);
        presets().loadPreset (writeFile (userFolder().getChildFile ("Exponent.ov"),
            presetText ("Orvanta product=\"Lumivex\"",
                        "<Parameters><PARAM id=\"" + id + "\" value=\"" + juce::String (value) + "\"/></Parameters>")));
        return valueOf (id);
    };

    // An exact comparison: a value beyond a range has to land on its end, not near it.
    // "1e-99999999999" reads as zero, which becomes 0.05 for Frequency but stays 0 for Stereo.
    for (const auto& [id, text, expected] : cases)
        EXPECT_EQ (load (id, text), expected) << id << ": " << text;
}

TEST_F (PresetManagerTest, TextThatIsNotStrictUtf8IsRefusedAsTextThatDoesNotParse)
{
    // A preset of this product, with the given bytes before it and inside its version, which is ignored.
    const auto presetBytes = [] (const std::string& before, const std::string& inVersion)
    {
        return before + (declaration + "<Orvanta product=\"Lumivex\" version=\"1.").toStdString() + inVersion
               + ("\">" + parametersWithMix (25.0f) + "</Orvanta>").toStdString();
    };
    // The bool says whether the preset loads. The last two cases are the counterpart to the
    // others: well-formed characters beyond ASCII and a leading byte-order mark are accepted, so
    // the refusal concerns the form of the bytes alone.
    const std::tuple<const char*, std::string, bool> cases[] = {
        { "a two-byte form of an ASCII character", presetBytes ("", "\xc1\xb2"), false },
        { "a three-byte form of an ASCII character", presetBytes ("", "\xe0\x81\xb2"), false },
        { "a four-byte form of an ASCII character", presetBytes ("", "\xf0\x80\x81\xb2"), false },
        { "a surrogate", presetBytes ("", "\xed\xa0\x80"), false },
        { "a character beyond U+10FFFF", presetBytes ("", "\xf4\x90\x80\x80"), false },
        { "a sequence cut short", presetBytes ("", "\xe2\x82"), false },
        { "white space and then an overlong form", presetBytes (" ", "\xc1\xb2"), false },
        { "characters beyond ASCII", presetBytes ("", "\xc3\xa9\xf0\x9f\x98\x80"), true },
        { "a byte-order mark", presetBytes ("\xef\xbb\xbf", "0"), true },
    };

    for (const auto& [what, bytes, loads] : cases)
    {
        SCOPED_TRACE (what);
        setValue (kParameter_Mix, 100.0f);
        // Stores the path without loading a file. Path and Mix are put back for every round
        // because a preset that loaded has changed both.
        presets().setCurrentPresetPath (kDefaultPresetPath);
        takeChangeCount();
        const auto file = writeBytes (userFolder().getChildFile ("Text.ov"), bytes);

        presets().loadPreset (file);

        EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), loads ? 25.0f : 100.0f);
        EXPECT_EQ (presets().getCurrentPresetPath(), loads ? file.getFullPathName() : kDefaultPresetPath);
        EXPECT_EQ (takeChangeCount(), loads ? 1 : 0);
        expectNoAlert();
    }
}

TEST_F (PresetManagerTest, APresetWithADocumentTypeIsNotRead)
{
    // The file named by the document type really exists beside the preset. A parser that followed
    // it would turn the entity into 33, so a Mix of 100 shows that it was not followed.
    writeFile (userFolder().getChildFile ("values.dtd"), "<!ENTITY mix \"33.0\">");
    const auto file = writeFile (userFolder().getChildFile ("Entity.ov"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Orvanta SYSTEM \"values.dtd\">\n"
        "<Orvanta product=\"Lumivex\"><Parameters><PARAM id=\"Mix\" value=\"&mix;\"/></Parameters></Orvanta>");

    presets().loadPreset (file);

    EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 100.0f);
    EXPECT_EQ (presets().getCurrentPresetPath(), kDefaultPresetPath);
    expectNoAlert();
}

TEST_F (PresetManagerTest, FailedSaveChangesNothingAndLeavesNoFile)
{
    const auto blocker = writeFile (home.getChildFile ("blocker"), "a file, not a folder");
    // Not empty: an empty folder in the target's place is removed and replaced by the preset.
    const auto existingFolder = userFolder().getChildFile ("Folder.ov");
    writeFile (existingFolder.getChildFile ("content"), "kept");

    // Three ways to fail: the parent folder is missing, the parent is a file, and the target
    // itself is a folder with content.
    const juce::File targets[] = {
        productPresetFolder().getChildFile ("Missing/New.ov"),
        blocker.getChildFile ("New.ov"),
        existingFolder,
    };

    for (const auto& target : targets)
    {
        SCOPED_TRACE (target.getFullPathName());
        presets().savePreset (target);

        EXPECT_EQ (presets().getCurrentPresetPath(), kDefaultPresetPath);
        EXPECT_EQ (takeChangeCount(), 0);
    }

    // A failed save must not leave behind the folder it would have needed.
    EXPECT_FALSE (productPresetFolder().getChildFile ("Missing").exists());
    // The one entry is Folder.ov. Any temporary file left from a save would be counted here as
    // well, hidden or not.
    EXPECT_EQ (userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_TRUE (existingFolder.isDirectory());
}

TEST_F (PresetManagerTest, SaveIntoAFolderWithoutWritePermissionFails)
{
    ASSERT_TRUE (userFolder().createDirectory());
    // Reading and listing stay allowed, but no new entry can be made. This does not bind root,
    // hence the access object around the save.
    ASSERT_EQ (::chmod (userFolder().getFullPathName().toRawUTF8(), 0555), 0);

    {
        const OrdinaryFileAccess asAUser;
        presets().savePreset (userFolder().getChildFile ("Denied.ov"));
    }

    EXPECT_EQ (presets().getCurrentPresetPath(), kDefaultPresetPath);
    // Nothing may remain of the attempt, not even a temporary file. The write permission is then
    // given back, as a folder without it cannot be emptied by an ordinary user.
    EXPECT_EQ (userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    ::chmod (userFolder().getFullPathName().toRawUTF8(), 0755);
}

TEST_F (PresetManagerTest, ListHoldsOnlyPresetFilesOfTheCurrentFolderHiddenOnesIncluded)
{
    const auto current = writeOwnPreset ("B.ov", 1.0f);
    const auto hidden = writeOwnPreset (".Hidden.ov", 2.0f);
    writeOwnPreset ("Notes.txt", 3.0f);
    // A preset one level deeper must stay out, so the listing does not descend into subfolders.
    writeOwnPreset ("Sub/Deeper.ov", 4.0f);
    ASSERT_TRUE (userFolder().getChildFile ("Folder.ov").createDirectory());
    // The list is taken from the folder of the current preset, so a file in that folder has to be
    // current first.
    makeCurrent (current);

    auto list = presets().getPresetList();
    // The order in which a folder is read is not fixed, so the list is sorted before it is
    // compared.
    list.sort();

    EXPECT_EQ (list, (juce::Array<juce::File> { hidden, current }));
}

TEST_F (PresetManagerTest, ListGivesWhatTheFrameworksListingGives)
{
    const auto current = writeOwnPreset ("A.ov", 1.0f);

    // Names at the edges of the pattern: other case, nothing but the extension, no dot at all,
    // another extension, and the extension in the middle.
    for (const auto* name : { "UPPER.OV", "Mixed.Ov", ".ov", "ov", "Notes.txt", "A.ov.bak" })
        writeOwnPreset (name, 2.0f);

    ASSERT_TRUE (userFolder().getChildFile ("Folder.ov").createDirectory());
    ASSERT_TRUE (current.createSymbolicLink (userFolder().getChildFile ("Link.ov"), false));
    // The link points to a name that does not exist, which checks that dangling links are treated
    // as the framework treats them.
    ASSERT_TRUE (userFolder().getChildFile ("Missing").createSymbolicLink (userFolder().getChildFile ("Dangling.ov"), false));
    ASSERT_TRUE (userFolder().getChildFile ("Folder.ov").createSymbolicLink (userFolder().getChildFile ("LinkedFolder.ov"), false));
    makeCurrent (current);

    // The framework's own search is the reference. Neither side is sorted, so the order has to
    // agree as well as the content.
    EXPECT_EQ (presets().getPresetList(), userFolder().findChildFiles (juce::File::findFiles, false, "*.ov"));
}

TEST_F (PresetManagerTest, ANameThatIsNotStrictUtf8IsLeftOutOfTheListAndTheSteps)
{
    const auto first = writeOwnPreset ("A.ov", 1.0f);
    const auto last = writeOwnPreset ("C.ov", 3.0f);
    const auto folder = userFolder().getFullPathName().toStdString() + "/";

    // Names that a juce::File cannot spell, written through the system's own calls.
    for (const std::string name : { "B\xc1\xb2.ov", "B\xe0\x81\xb2.ov", "B\xed\xa0\x80.ov", "B\xff.ov" })
    {
        // O_EXCL makes the call fail if the name is already taken, so each of the four names is
        // known to be a file of its own.
        const auto descriptor = ::open ((folder + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE (descriptor, 0);
        const auto content = ownPreset (2.0f).toStdString();
        ASSERT_EQ (::write (descriptor, content.data(), content.size()), (ssize_t) content.size());
        ::close (descriptor);
    }

    makeCurrent (first);
    auto list = presets().getPresetList();
    list.sort();
    EXPECT_EQ (list, (juce::Array<juce::File> { first, last }));

    // All four bad names sort between A and C. The step must go straight to C with its Mix of 3;
    // stopping at one of them would give 2.
    presets().loadNextPreset();
    EXPECT_EQ (presets().getCurrentPresetPath(), last.getFullPathName());
    EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 3.0f);
}

TEST_F (PresetManagerTest, ListWorksForEveryFolderName)
{
    // Characters that mean something in a search path text: a semicolon separates entries, quotes
    // enclose them, and outer spaces may be trimmed. The folder has to be taken literally.
    for (const auto* folderName : { "Semi;colon", "\"Quoted\"", "Trailing space ", " Leading space" })
    {
        SCOPED_TRACE (folderName);
        const auto file = writeFile (home.getChildFile (folderName).getChildFile ("P.ov"), ownPreset (1.0f));
        makeCurrent (file);

        EXPECT_EQ (presets().getPresetList(), juce::Array<juce::File> { file });
    }
}

TEST_F (PresetManagerTest, StepsThroughThreePresetsInNameOrderAndWraps)
{
    const auto p1 = writeOwnPreset ("P1.ov", 10.0f);
    const auto p2 = writeOwnPreset ("P2.ov", 20.0f);
    const auto p3 = writeOwnPreset ("P3.ov", 30.0f);
    // Starting in the middle lets the steps below cross both ends: P2 to P3, around to P1, back
    // around to P3, and back to P2.
    makeCurrent (p2);

    presets().loadNextPreset();
    EXPECT_EQ (presets().getCurrentPresetPath(), p3.getFullPathName());
    EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 30.0f);

    presets().loadNextPreset();
    EXPECT_EQ (presets().getCurrentPresetPath(), p1.getFullPathName());
    EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 10.0f);

    presets().loadPreviousPreset();
    EXPECT_EQ (presets().getCurrentPresetPath(), p3.getFullPathName());

    presets().loadPreviousPreset();
    EXPECT_EQ (presets().getCurrentPresetPath(), p2.getFullPathName());
}

TEST_F (PresetManagerTest, ASinglePresetIsReloadedByBothSteps)
{
    const auto only = writeOwnPreset ("Only.ov", 40.0f);
    makeCurrent (only);

    for (const bool next : { true, false })
    {
        // With a single file both directions wrap around to it. Changing Mix to 99 first shows
        // that the file is really loaded again and the step is not skipped because the path stays
        // the same.
        setValue (kParameter_Mix, 99.0f);
        next ? presets().loadNextPreset() : presets().loadPreviousPreset();

        EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 40.0f);
        EXPECT_EQ (presets().getCurrentPresetPath(), only.getFullPathName());
        // A reload counts as a change even though the path is the same afterwards.
        EXPECT_EQ (takeChangeCount(), 1);
    }
}

TEST_F (PresetManagerTest, TheUnexpandedDefaultPathIsFoundInItsFolder)
{
    const auto defaultPreset = writeDefaultPreset (50.0f);
    const auto alpha = writeFile (defaultPreset.getSiblingFile ("Alpha.ov"), ownPreset (5.0f));

    // No load has happened, so the current path still starts with "~" while the listed files have
    // full paths. The step must recognise Default.ov all the same and wrap around to Alpha. If it
    // did not, it would fall back to the default and Mix would be 50.
    presets().loadNextPreset();

    EXPECT_EQ (presets().getCurrentPresetPath(), alpha.getFullPathName());
    EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 5.0f);
}

TEST_F (PresetManagerTest, ACurrentPresetMissingFromItsFolderStepsToTheDefault)
{
    const auto defaultPreset = writeDefaultPreset (50.0f);
    // A neighbour is available, yet the step must not choose it: without a position in the list
    // there is no next or previous preset.
    writeOwnPreset ("P1.ov", 10.0f);
    const auto gone = userFolder().getChildFile ("Gone.ov");

    for (const bool next : { true, false })
    {
        setValue (kParameter_Mix, 99.0f);
        // Set again in each round, because the step before has made the default current. The file
        // never exists, so it could not be made current by loading.
        presets().setCurrentPresetPath (gone.getFullPathName());
        next ? presets().loadNextPreset() : presets().loadPreviousPreset();

        EXPECT_EQ (presets().getCurrentPresetPath(), defaultPreset.getFullPathName());
        EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 50.0f);
    }
}

TEST_F (PresetManagerTest, StepsIntoAnEmptyOrMissingFolderLoadTheDefault)
{
    const auto defaultPreset = writeDefaultPreset (50.0f);
    ASSERT_TRUE (home.getChildFile ("Empty").createDirectory());

    // An existing folder without presets and a folder that does not exist have to behave alike.
    for (const auto* path : { "Empty/Current.ov", "Missing/Current.ov" })
    {
        SCOPED_TRACE (path);
        presets().setCurrentPresetPath (home.getChildFile (path).getFullPathName());
        presets().loadPreviousPreset();

        EXPECT_EQ (presets().getCurrentPresetPath(), defaultPreset.getFullPathName());
    }
}

TEST_F (PresetManagerTest, AMissingDefaultMakesTheFallbackFailSilently)
{
    // The home folder holds no preset at all here, so the step finds no neighbour and then no
    // default either. The path has to stay on the file that cannot be found.
    presets().setCurrentPresetPath (home.getChildFile ("Elsewhere/Current.ov").getFullPathName());
    takeChangeCount();

    presets().loadNextPreset();

    expectNoAlert();
    EXPECT_EQ (presets().getCurrentPresetPath(), home.getChildFile ("Elsewhere/Current.ov").getFullPathName());
    EXPECT_EQ (takeChangeCount(), 0);
}

TEST_F (PresetManagerTest, AForeignNeighbourRaisesTheAlertAndKeepsThePath)
{
    const auto p1 = writeOwnPreset ("P1.ov", 10.0f);
    writeFile (userFolder().getChildFile ("P2.ov"),
               presetText ("Orvanta product=\"Otherwise\" version=\"1.0.0\"", parametersWithMix (20)));
    makeCurrent (p1);

    // Done twice because the failed step leaves P1 current: the second step meets P2 again and
    // raises a new alert; it does not move past it.
    for (int step = 0; step < 2; ++step)
    {
        presets().loadNextPreset();

        expectAlertFor ("P2");
        EXPECT_EQ (presets().getCurrentPresetPath(), p1.getFullPathName());
        EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 10.0f);
    }
}

TEST_F (PresetManagerTest, ADeletedNeighbourFailsSilentlyAndKeepsThePath)
{
    const auto p1 = writeOwnPreset ("P1.ov", 10.0f);
    // Listed like any file, gone when it is read: a link whose preset was deleted.
    const auto dangling = userFolder().getChildFile ("P2.ov");
    ASSERT_EQ (::symlink (userFolder().getChildFile ("Deleted.ov").getFullPathName().toRawUTF8(),
                          dangling.getFullPathName().toRawUTF8()), 0);
    makeCurrent (p1);
    // A precondition for what follows. If the link were not listed, the step would wrap around to
    // P1 and reload it, which sends one change message; the count of 0 at the end shows that P2
    // was tried.
    ASSERT_TRUE (presets().getPresetList().contains (dangling));

    presets().loadNextPreset();

    expectNoAlert();
    EXPECT_EQ (presets().getCurrentPresetPath(), p1.getFullPathName());
    EXPECT_EQ (takeChangeCount(), 0);
}

TEST_F (PresetManagerTest, ANeighbourThatIsNotARegularFileOfASaneSizeIsPassedOverWithoutWaiting)
{
    const auto p1 = writeOwnPreset ("P1.ov", 10.0f);
    const auto path = [this] (const char* name) { return userFolder().getChildFile (name).getFullPathName().toStdString(); };
    // Functions and not files, because each kind takes the name P2.ov in turn; it is made at the
    // start of its round and unlinked at the end. The third is a valid preset with Mix at 20
    // followed by 1,048,576 spaces, so only its length speaks against it.
    const std::pair<const char*, std::function<bool()>> neighbours[] = {
        { "P2.ov, a named pipe", [&] { return blockingFiles::makeNamedPipe (path ("P2.ov")); } },
        { "P2.ov, a link to an endless device", [&] { return blockingFiles::makeEndlessDeviceLink (path ("P2.ov")); } },
        { "P2.ov, a preset longer than any preset",
          [&] { return writeFile (userFolder().getChildFile ("P2.ov"),
                                  ownPreset (20.0f) + juce::String::repeatedString (" ", 1 << 20)).existsAsFile(); } },
    };

    for (const auto& [what, make] : neighbours)
    {
        SCOPED_TRACE (what);
        ASSERT_TRUE (make());
        makeCurrent (p1);

        presets().loadNextPreset();

        expectNoAlert();
        EXPECT_EQ (presets().getCurrentPresetPath(), p1.getFullPathName());
        EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 10.0f);
        // A reload of P1 would count as one change, so 0 means that P2 was chosen and then
        // refused.
        EXPECT_EQ (takeChangeCount(), 0);
        ASSERT_EQ (::unlink (path ("P2.ov").c_str()), 0);
    }
}

TEST_F (PresetManagerTest, ANeighbourLinkedToAPresetLoadsIt)
{
    const auto p1 = writeOwnPreset ("P1.ov", 10.0f);
    const auto elsewhere = writeFile (home.getChildFile ("Elsewhere/Shared.ov"), ownPreset (20.0f));
    const auto link = userFolder().getChildFile ("P2.ov");
    ASSERT_EQ (::symlink (elsewhere.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    makeCurrent (p1);

    presets().loadNextPreset();

    // The path of the link becomes current, not that of its target, so further steps stay in the
    // user folder and do not move to Elsewhere.
    EXPECT_EQ (presets().getCurrentPresetPath(), link.getFullPathName());
    EXPECT_FLOAT_EQ (valueOf (kParameter_Mix), 20.0f);
}

TEST_F (PresetManagerTest, APresetSavedWithoutExtensionIsKeptButNotListed)
{
    const auto defaultPreset = writeDefaultPreset (50.0f);
    writeOwnPreset ("P1.ov", 10.0f);
    const auto target = userFolder().getChildFile ("NoExtension");

    // The name is used as given and no extension is added.
    presets().savePreset (target);
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_EQ (presets().getCurrentPresetPath(), target.getFullPathName());
    EXPECT_EQ (presets().getCurrentPresetName(), "NoExtension");

    // The current file is not in the list, so the step goes to the default although P1.ov lies
    // beside it.
    presets().loadNextPreset();
    EXPECT_EQ (presets().getCurrentPresetPath(), defaultPreset.getFullPathName());
}

TEST_F (PresetManagerTest, NameStopsAtTheLastDotUnlessItLeadsTheName)
{
    // Only the last dot of the file name counts, so "Warm.Pad.ov" loses just ".ov". A dot that
    // leads the name is kept, and one in a folder's name is ignored.
    const std::pair<const char*, const char*> cases[] = {
        { "/p/Warm.Pad.ov", "Warm.Pad" }, { "/p/.ov", ".ov" }, { "/p/Plain", "Plain" }, { "/p.d/Plain", "Plain" },
    };

    for (const auto& [path, name] : cases)
    {
        // Only the path is set and no file is read, so these paths need not exist.
        presets().setCurrentPresetPath (path);
        EXPECT_EQ (presets().getCurrentPresetName(), name) << path;
    }
}

} // namespace
