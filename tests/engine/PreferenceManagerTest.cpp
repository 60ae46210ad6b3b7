/*
 * Checks what PreferenceManager reads from and writes to its settings file, using a real file
 * under a temporary home folder. Most tests place text or raw bytes at the settings path,
 * construct a manager, ask for "EditorScale" with a default of 1.0, and then inspect the file on
 * their own. Stored values differ from 1.0 wherever a test must tell a value that was read from
 * the default. Inner scopes matter throughout: they end a manager's life before the file is
 * checked, so a write made on destruction counts too. The last test also covers the settings
 * shared by all users, by putting a test folder in place of /var for one thread.
 */
#include "engine/PreferenceManager.h"
#include "support/BlockingFiles.h"
#include "support/OrdinaryFileAccess.h"
#include "support/TemporaryHome.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <functional>
#include <limits>
#include <string>
#include <thread>

namespace
{

using orvanta::PreferenceManager;
using namespace orvanta::test;

// Name and value are pasted in as they stand, so a caller must pass text that is already escaped
// for an XML attribute.
juce::String settingsText (const juce::String& name, const juce::String& value)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES><VALUE name=\"" + name + "\" val=\"" + value
           + "\"/></PROPERTIES>\n";
}

/** A settings file in one of the framework's binary forms, holding one value. */
juce::MemoryBlock binarySettings (const char* name, const std::string& value, bool compressed)
{
    // The layout is a count of values, then the name and the value, each ended by a zero byte.
    // writeString adds its own zero; the value goes out as raw bytes, so its zero is written by
    // hand.
    juce::MemoryOutputStream values;
    values.writeInt (1);
    values.writeString (name);
    values.write (value.data(), value.size());
    values.writeByte (0);

    juce::MemoryOutputStream file;
    file.write (compressed ? "CPRP" : "PROP", 4);

    // The compressor is a temporary: its destruction at the end of the statement flushes the last
    // compressed bytes into `file`. Were it kept alive until the return, the block could lack its
    // tail.
    if (compressed)
        juce::GZIPCompressorOutputStream (file).write (values.getData(), values.getDataSize());
    else
        file << values;

    return file.getMemoryBlock();
}

// The length comes from the string and not from a terminator, so zero bytes inside the text are
// kept.
juce::MemoryBlock bytesOf (const std::string& text)
{
    return { text.data(), text.size() };
}

class PreferenceManagerTest : public TemporaryHome
{
protected:
    juce::File settingsFile() const { return home.getChildFile ("Orvanta/Lumivex/Lumivex.settings"); }

    // A failed ASSERT in here leaves only this helper, so the calling test would run on and fail
    // at its own checks. The folder comes first because a fresh home does not hold it.
    void writeSettings (const juce::String& text)
    {
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithText (text));
    }
};

TEST_F (PreferenceManagerTest, FreshSystemGivesTheDefaultAndTheFirstSetCreatesFolderAndFile)
{
    {
        PreferenceManager preferences;
        EXPECT_EQ (preferences.getPreference ("EditorScale", 1.0), 1.0);
        // Asking for a value must not create the folder, so this check stands between the read and
        // the first set.
        EXPECT_FALSE (home.getChildFile ("Orvanta").exists());

        preferences.setPreference ("EditorScale", 1.25);

        // On disk before the call returns, not on the framework's save timer.
        const auto xml = juce::parseXML (settingsFile());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "PROPERTIES");
        ASSERT_EQ (xml->getNumChildElements(), 1);
        EXPECT_EQ (xml->getChildElement (0)->getTagName(), "VALUE");
        EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("name"), "EditorScale");
        EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("val"), "1.25");
    }

    // The first manager is gone by now and a new one is asked, so 1.25 has to come from the file.
    EXPECT_EQ (PreferenceManager().getPreference ("EditorScale", 1.0), 1.25);
}

TEST_F (PreferenceManagerTest, NothingIsWrittenUntilAValueIsSet)
{
    {
        // The scope ends before the check, so a manager that saved on destruction without a set
        // would be caught here.
        PreferenceManager preferences;
        preferences.getPreference ("EditorScale", 1.0);
    }

    EXPECT_FALSE (home.getChildFile ("Orvanta").exists());
}

TEST_F (PreferenceManagerTest, SettingTheSameValueAgainLeavesTheFileUntouched)
{
    PreferenceManager preferences;
    preferences.setPreference ("EditorScale", 1.5);
    // Months count from 0 here, so this is 1 January 2001. Dating the file back makes a rewrite
    // visible even when it would follow the first write within the clock's resolution.
    const auto past = juce::Time (2001, 0, 1, 0, 0);
    ASSERT_TRUE (settingsFile().setLastModificationTime (past));
    const auto content = settingsFile().loadFileAsString();

    preferences.setPreference ("EditorScale", 1.5);
    EXPECT_EQ (settingsFile().getLastModificationTime(), past);
    EXPECT_EQ (settingsFile().loadFileAsString(), content);

    // The counterpart: a new value must move the time and the content, which shows that the two
    // checks above can detect a write.
    preferences.setPreference ("EditorScale", 1.75);
    EXPECT_NE (settingsFile().getLastModificationTime(), past);
    EXPECT_NE (settingsFile().loadFileAsString(), content);
}

TEST_F (PreferenceManagerTest, StoredTextsAreReadAsNumbersWithTheKeysOwnCase)
{
    // A key in another case counts as missing and gives the default 1.0, whereas a value that is
    // present but no number gives 0.0. Exponents too large for a double end in infinity or zero.
    // The last case compares equal to either zero, so the sign is not tested.
    const std::tuple<const char*, const char*, double> cases[] = {
        { "EditorScale", "1.5", 1.5 },
        { "editorscale", "1.5", 1.0 },
        { "EDITORSCALE", "1.5", 1.0 },
        { "EditorScale", "wide", 0.0 },
        { "EditorScale", "1e99999999999", std::numeric_limits<double>::infinity() },
        { "EditorScale", "-2e-99999999999", -0.0 },
    };

    for (const auto& [name, value, expected] : cases)
    {
        writeSettings (settingsText (name, value));
        EXPECT_EQ (PreferenceManager().getPreference ("EditorScale", 1.0), expected) << name << " = " << value;
    }
}

TEST_F (PreferenceManagerTest, TheXmlFormIsReadAfterAByteOrderMarkToo)
{
    writeSettings (juce::String::fromUTF8 ("\xef\xbb\xbf") + settingsText ("EditorScale", "1.5"));
    EXPECT_EQ (PreferenceManager().getPreference ("EditorScale", 1.0), 1.5);
}

TEST_F (PreferenceManagerTest, AFileIsReadWholeWhateverStandsAtItsEightThousandAndNinetySecondByte)
{
    // The framework reads the first 8192 bytes of a settings file on their own before it reads the
    // whole; a character that straddles their end made it step past them.
    juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES note=\"";

    while (text.getNumBytesAsUTF8() < 8191)
        text << "x";

    // The padded text has already opened its own PROPERTIES element, so the declaration and the
    // root tag of the second text are cut away; its VALUE and the closing tag remain.
    writeSettings (text + juce::String::fromUTF8 ("\xe2\x82\xac") + "\">" + settingsText ("EditorScale", "1.5").fromFirstOccurrenceOf ("<PROPERTIES>", false, false));
    EXPECT_EQ (PreferenceManager().getPreference ("EditorScale", 1.0), 1.5);
}

TEST_F (PreferenceManagerTest, AnotherValueIsWrittenBackAsTheTextItHolds)
{
    // A value that the framework's parser would never return from, were it to read the value again
    // as a document when the file is saved.
    const auto other = "&lt;a&gt;&lt;?mark?&gt;text&lt;/a&gt;";
    // The value is escaped once in the file, so what the manager holds is real markup text, which
    // has to be escaped again on saving.
    writeSettings ("<PROPERTIES><VALUE name=\"EditorScale\" val=\"1.5\"/><VALUE name=\"Other\" val=\"" + juce::String (other)
                   + "\"/></PROPERTIES>");

    {
        PreferenceManager preferences;
        EXPECT_EQ (preferences.getPreference ("EditorScale", 1.0), 1.5);
        preferences.setPreference ("EditorScale", 1.75);
    }

    const auto xml = juce::parseXML (settingsFile());
    ASSERT_NE (xml, nullptr);
    ASSERT_EQ (xml->getNumChildElements(), 2);
    // The changed value keeps its place in front of the other one; it is replaced, not removed and
    // appended.
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("val"), "1.75");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("name"), "Other");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("val"), "<a><?mark?>text</a>");
}

TEST_F (PreferenceManagerTest, AValueStoredAsAnElementIsKeptAsOne)
{
    writeSettings ("<PROPERTIES><VALUE name=\"Other\"><list size=\"2\">a &amp; b</list></VALUE></PROPERTIES>");
    // Setting an unrelated key is enough to have the whole file written anew, including the
    // element under test.
    PreferenceManager().setPreference ("EditorScale", 1.25);

    // The whole text is compared: the nested element stays a child and does not become a `val`
    // attribute, its `&amp;` is not escaped twice, and the new key follows the old one.
    EXPECT_EQ (settingsFile().loadFileAsString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n"
               "  <VALUE name=\"Other\">\r\n    <list size=\"2\">a &amp; b</list>\r\n  </VALUE>\r\n"
               "  <VALUE name=\"EditorScale\" val=\"1.25\"/>\r\n</PROPERTIES>\r\n");
}

TEST_F (PreferenceManagerTest, AValueStoredAsElementsBehindATextIsKeptAsThoseElements)
{
    // Taken as one line of text, the framework's way, an element behind a text wrote a line end
    // through a null pointer when it held more than one attribute or an element of its own.
    const juce::String value = "<list>text<item a=\"1\" b=\"2\"><inner/></item>more</list>";
    writeSettings ("<PROPERTIES><VALUE name=\"Other\">" + value + "</VALUE></PROPERTIES>");
    PreferenceManager().setPreference ("EditorScale", 1.25);

    const auto xml = juce::parseXML (settingsFile());
    ASSERT_NE (xml, nullptr);
    const auto* kept = xml->getChildElement (0);
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->getStringAttribute ("name"), "Other");
    ASSERT_NE (kept->getFirstChildElement(), nullptr);
    // With false as the second argument the order of the attributes has to match as well.
    EXPECT_TRUE (kept->getFirstChildElement()->isEquivalentTo (juce::parseXML (value).get(), false))
        << kept->getFirstChildElement()->toString();
}

// One file that must be refused. `bytes` is written before the manager runs and compared with the
// file afterwards; `mode` is in force only in between.
struct InvalidSettings
{
    const char* name;
    juce::MemoryBlock bytes;
    mode_t mode;
};

TEST_F (PreferenceManagerTest, AFileThatCannotBeReadSafelyGivesTheDefaultAndIsNeverOverwritten)
{
    // An array and not a pointer, so that sizeof covers the text; it counts the terminating zero
    // too, which thus ends up in the file.
    const char corrupt[] = "<PROPERTIES><VALUE name=\"EditorScale\" val=\"1.5\"\x01\x02";
    const auto readable = settingsText ("EditorScale", "1.5");
    // The XML in front is complete and 1,048,576 spaces behind it change nothing in its meaning,
    // so the length alone is the ground for refusal.
    const auto tooLong = settingsText ("EditorScale", "1.5") + juce::String::repeatedString (" ", 1 << 20);
    const InvalidSettings cases[] = {
        { "the framework's binary form", binarySettings ("EditorScale", "1.5", false), 0644 },
        { "the framework's compressed form", binarySettings ("EditorScale", "1.5", true), 0644 },
        { "longer than any settings file", bytesOf (tooLong.toStdString()), 0644 },
        { "a quote inside a start tag, behind which the framework's parser would read deeper elements",
          bytesOf (("<PROPERTIES><a \"" + juce::String::repeatedString ("<b>", 50000) + "\"/></PROPERTIES>").toStdString()),
          0644 },
        { "corrupt", { corrupt, sizeof (corrupt) }, 0644 },
        { "unreadable", { readable.toRawUTF8(), readable.getNumBytesAsUTF8() }, 0 },
        { "an overlong form", bytesOf (settingsText ("EditorScale", "1.5").toStdString() + "<!-- \xc1\xb2 -->"), 0644 },
        { "a surrogate", bytesOf (settingsText ("EditorScale", "1.5").toStdString() + "<!-- \xed\xa0\x80 -->"), 0644 },
        { "a processing instruction inside an element, on which the parser never returns",
          bytesOf ("<PROPERTIES><?mark?>\n<VALUE name=\"EditorScale\" val=\"1.5\"/></PROPERTIES>"), 0644 },
        { "a document type, which the parser would read from the path it names",
          bytesOf ("<!DOCTYPE PROPERTIES SYSTEM \"scale.dtd\">" + settingsText ("EditorScale", "1.5").toStdString()), 0644 },
    };
    const auto path = settingsFile().getFullPathName();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        // Set after the content is in place, since a mode of 0 could get in the way of writing it.
        ASSERT_EQ (::chmod (path.toRawUTF8(), c.mode), 0);

        {
            // Declared before the manager and so destroyed after it: whatever the manager does on
            // destruction still happens under this access. Mode 0 alone would not keep root from
            // reading.
            const OrdinaryFileAccess asAUser;
            PreferenceManager preferences;
            EXPECT_EQ (preferences.getPreference ("EditorScale", 1.0), 1.0);

            preferences.setPreference ("EditorScale", 1.75);
            // Setting a value has no effect at all once the file was refused, not even in memory.
            // A write that merely fails is treated differently: there the new value stays
            // readable.
            EXPECT_EQ (preferences.getPreference ("EditorScale", 1.0), 1.0);
        }

        ASSERT_EQ (::chmod (path.toRawUTF8(), 0644), 0);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (settingsFile().loadFileAsData (bytes));
        EXPECT_EQ (bytes, c.bytes);
    }
}

TEST_F (PreferenceManagerTest, WhatIsNotARegularFileIsNeitherWaitedOnNorReadNorReplaced)
{
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    const auto path = settingsFile().getFullPathName().toStdString();

    for (const auto& [what, make] : blockingFiles::kinds)
    {
        SCOPED_TRACE (what);
        ASSERT_TRUE (make (path));

        {
            PreferenceManager preferences;
            EXPECT_EQ (preferences.getPreference ("EditorScale", 1.0), 1.0);
            preferences.setPreference ("EditorScale", 1.75);
        }

        // lstat looks at the path itself. With stat, a link would be judged by its target, and
        // whether the link was replaced would stay unknown.
        struct stat status {};
        ASSERT_EQ (::lstat (path.c_str(), &status), 0);
        EXPECT_FALSE (S_ISREG (status.st_mode));
        ASSERT_EQ (::unlink (path.c_str()), 0);
    }
}

TEST_F (PreferenceManagerTest, AFailedWriteKeepsTheValueUntilASaveSucceeds)
{
    // A file where the settings folder belongs: the folder cannot be made, even by root.
    const auto blocker = home.getChildFile ("Orvanta");
    ASSERT_TRUE (blocker.replaceWithText ("in the way"));

    {
        PreferenceManager preferences;
        preferences.setPreference ("EditorScale", 1.5);

        EXPECT_EQ (preferences.getPreference ("EditorScale", 1.0), 1.5);
        EXPECT_FALSE (settingsFile().exists());

        // No further set follows, so the test relies on the first manager trying its save again as
        // it is destroyed at the end of this scope.
        ASSERT_TRUE (blocker.deleteFile());
    }

    EXPECT_EQ (PreferenceManager().getPreference ("EditorScale", 1.0), 1.5);
}

/** Runs `body` on a thread of its own that sees `folder` in place of /var, the all-users location;
    false when this process may not make a private mount namespace. */
bool runWithPrivateVar (const juce::File& folder, const std::function<void()>& body)
{
    bool ran = false;

    // Joined in the same statement, so `body` and `ran` may be captured by reference and `ran`
    // needs no lock.
    std::thread ([&]
    {
        // The calls below depend on their order. The thread first gets its own namespace, then all
        // mounts in it are made private, and only then is the folder bound over /var; without the
        // second step the bind could spread to the rest of the system.
        const auto path = folder.getFullPathName().toRawUTF8();

        // A mount namespace unshared by one thread leaves the rest of the process on the real /var.
        if (::unshare (CLONE_NEWNS) == 0 && ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount (path, "/var", nullptr, MS_BIND, nullptr) == 0)
        {
            body();
            ran = true;
        }
    }).join();

    return ran;
}

TEST_F (PreferenceManagerTest, TheAllUsersFileSuppliesMissingKeysUnlessItCannotBeReadAndIsNeverWritten)
{
    const auto allUsersFolder = home.getChildFile ("var");
    const auto allUsersFile = allUsersFolder.getChildFile ("Orvanta/Lumivex/Lumivex.settings");
    ASSERT_TRUE (allUsersFile.getParentDirectory().createDirectory());
    const std::pair<juce::String, double> cases[] = {
        { settingsText ("EditorScale", "1.75"), 1.75 },
        // Left out on its own: the user's file is still read and written.
        { "<PROPERTIES><VALUE name=\"EditorScale\" val=\"1.75\">", 1.0 },
    };

    for (const auto& [allUsersText, fromFallback] : cases)
    {
        SCOPED_TRACE (allUsersText);
        ASSERT_TRUE (allUsersFile.replaceWithText (allUsersText));
        const auto written = allUsersFile.loadFileAsString();
        // The user's file exists but lacks "EditorScale", so the lookup has to go on to the
        // all-users file.
        writeSettings (settingsText ("Other", "1"));

        // The results are carried out of the thread and checked afterwards, so that a refused
        // namespace leads to a skip and not to failures.
        double beforeOwnValue = 0.0, afterOwnValue = 0.0;
        const auto ran = runWithPrivateVar (allUsersFolder, [&]
        {
            PreferenceManager preferences;
            beforeOwnValue = preferences.getPreference ("EditorScale", 1.0);
            preferences.setPreference ("EditorScale", 1.25);
            afterOwnValue = preferences.getPreference ("EditorScale", 1.0);
        });

        if (! ran)
            GTEST_SKIP() << "no private mount namespace here (needs CAP_SYS_ADMIN) to put a test folder in place of /var";

        EXPECT_EQ (beforeOwnValue, fromFallback);
        EXPECT_EQ (afterOwnValue, 1.25);
        EXPECT_EQ (allUsersFile.loadFileAsString(), written);
        // Back on the real /var, 1.25 can still be read, so the set went to the user's own file.
        EXPECT_EQ (PreferenceManager().getPreference ("EditorScale", 1.0), 1.25);
    }
}

} // namespace
