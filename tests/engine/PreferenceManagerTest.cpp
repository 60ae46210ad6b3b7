#include "engine/PreferenceManager.h"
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

juce::String settingsText (const juce::String& name, const juce::String& value)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES><VALUE name=\"" + name + "\" val=\"" + value
           + "\"/></PROPERTIES>\n";
}

/** A settings file in one of the framework's binary forms, holding one value given as raw bytes
    behind the given count of values. */
juce::MemoryBlock binarySettings (const char* name, const std::string& value, bool compressed, int count = 1)
{
    juce::MemoryOutputStream values;
    values.writeInt (count);
    values.writeString (name);
    values.write (value.data(), value.size());
    values.writeByte (0);

    juce::MemoryOutputStream file;
    file.write (compressed ? "CPRP" : "PROP", 4);

    if (compressed)
        juce::GZIPCompressorOutputStream (file).write (values.getData(), values.getDataSize());
    else
        file << values;

    return file.getMemoryBlock();
}

juce::MemoryBlock bytesOf (const std::string& text)
{
    return { text.data(), text.size() };
}

class PreferenceManagerTest : public TemporaryHome
{
protected:
    juce::File settingsFile() const { return home.getChildFile ("Orvanta/Lumivex/Lumivex.settings"); }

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

    EXPECT_EQ (PreferenceManager().getPreference ("EditorScale", 1.0), 1.25);
}

TEST_F (PreferenceManagerTest, NothingIsWrittenUntilAValueIsSet)
{
    {
        PreferenceManager preferences;
        preferences.getPreference ("EditorScale", 1.0);
    }

    EXPECT_FALSE (home.getChildFile ("Orvanta").exists());
}

TEST_F (PreferenceManagerTest, SettingTheSameValueAgainLeavesTheFileUntouched)
{
    PreferenceManager preferences;
    preferences.setPreference ("EditorScale", 1.5);
    const auto past = juce::Time (2001, 0, 1, 0, 0);
    ASSERT_TRUE (settingsFile().setLastModificationTime (past));
    const auto content = settingsFile().loadFileAsString();

    preferences.setPreference ("EditorScale", 1.5);
    EXPECT_EQ (settingsFile().getLastModificationTime(), past);
    EXPECT_EQ (settingsFile().loadFileAsString(), content);

    preferences.setPreference ("EditorScale", 1.75);
    EXPECT_NE (settingsFile().getLastModificationTime(), past);
    EXPECT_NE (settingsFile().loadFileAsString(), content);
}

TEST_F (PreferenceManagerTest, StoredTextsAreReadAsNumbersWithTheKeysOwnCase)
{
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

TEST_F (PreferenceManagerTest, TheFrameworksOtherFormsAreReadToo)
{
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    const std::pair<const char*, juce::MemoryBlock> forms[] = {
        { "binary", binarySettings ("EditorScale", "1.5", false) },
        { "compressed", binarySettings ("EditorScale", "1.5", true) },
        { "XML after a byte-order mark", bytesOf ("\xef\xbb\xbf" + settingsText ("EditorScale", "1.5").toStdString()) },
    };

    for (const auto& [form, bytes] : forms)
    {
        ASSERT_TRUE (settingsFile().replaceWithData (bytes.getData(), bytes.getSize()));
        EXPECT_EQ (PreferenceManager().getPreference ("EditorScale", 1.0), 1.5) << form;
    }
}

struct InvalidSettings
{
    const char* name;
    juce::MemoryBlock bytes;
    mode_t mode;
};

TEST_F (PreferenceManagerTest, AFileThatCannotBeReadSafelyGivesTheDefaultAndIsNeverOverwritten)
{
    const char corrupt[] = "<PROPERTIES><VALUE name=\"EditorScale\" val=\"1.5\"\x01\x02";
    const auto readable = settingsText ("EditorScale", "1.5");
    const InvalidSettings cases[] = {
        { "corrupt", { corrupt, sizeof (corrupt) }, 0644 },
        { "unreadable", { readable.toRawUTF8(), readable.getNumBytesAsUTF8() }, 0 },
        { "an overlong form", bytesOf (settingsText ("EditorScale", "1.5").toStdString() + "<!-- \xc1\xb2 -->"), 0644 },
        { "a surrogate", bytesOf (settingsText ("EditorScale", "1.5").toStdString() + "<!-- \xed\xa0\x80 -->"), 0644 },
        { "a binary form holding an overlong form", binarySettings ("EditorScale", "1.5\xe0\x81\xb2", false), 0644 },
        { "a compressed form holding an overlong form", binarySettings ("EditorScale", "1.5\xc1\xb2", true), 0644 },
        { "a binary form with a count that cannot be counted down",
          binarySettings ("EditorScale", "1.5", false, std::numeric_limits<int>::min()), 0644 },
        { "a value that the parser, which reads every value again on saving, never returns from",
          bytesOf ("<PROPERTIES><VALUE name=\"EditorScale\" val=\"1.5\"/><VALUE name=\"Other\" "
                   "val=\"&lt;a&gt;&lt;?mark?&gt;text&lt;/a&gt;\"/></PROPERTIES>"), 0644 },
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
        ASSERT_EQ (::chmod (path.toRawUTF8(), c.mode), 0);

        {
            const OrdinaryFileAccess asAUser;
            PreferenceManager preferences;
            EXPECT_EQ (preferences.getPreference ("EditorScale", 1.0), 1.0);

            preferences.setPreference ("EditorScale", 1.75);
            EXPECT_EQ (preferences.getPreference ("EditorScale", 1.0), 1.0);
        }

        ASSERT_EQ (::chmod (path.toRawUTF8(), 0644), 0);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (settingsFile().loadFileAsData (bytes));
        EXPECT_EQ (bytes, c.bytes);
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

        ASSERT_TRUE (blocker.deleteFile());
    }

    EXPECT_EQ (PreferenceManager().getPreference ("EditorScale", 1.0), 1.5);
}

/** Runs `body` on a thread of its own that sees `folder` in place of /var, the all-users location;
    false when this process may not make a private mount namespace. */
bool runWithPrivateVar (const juce::File& folder, const std::function<void()>& body)
{
    bool ran = false;

    std::thread ([&]
    {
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

TEST_F (PreferenceManagerTest, TheAllUsersFileSuppliesMissingKeysAndIsNeverWritten)
{
    const auto allUsersFolder = home.getChildFile ("var");
    const auto allUsersFile = allUsersFolder.getChildFile ("Orvanta/Lumivex/Lumivex.settings");
    ASSERT_TRUE (allUsersFile.getParentDirectory().createDirectory());
    ASSERT_TRUE (allUsersFile.replaceWithText (settingsText ("EditorScale", "1.75")));
    const auto allUsersText = allUsersFile.loadFileAsString();

    double fromFallback = 0.0, afterOwnValue = 0.0;
    const auto ran = runWithPrivateVar (allUsersFolder, [&]
    {
        PreferenceManager preferences;
        fromFallback = preferences.getPreference ("EditorScale", 1.0);
        preferences.setPreference ("EditorScale", 1.25);
        afterOwnValue = preferences.getPreference ("EditorScale", 1.0);
    });

    if (! ran)
        GTEST_SKIP() << "no private mount namespace here (needs CAP_SYS_ADMIN) to put a test folder in place of /var";

    EXPECT_EQ (fromFallback, 1.75);
    EXPECT_EQ (afterOwnValue, 1.25);
    EXPECT_EQ (allUsersFile.loadFileAsString(), allUsersText);
    EXPECT_EQ (PreferenceManager().getPreference ("EditorScale", 1.0), 1.25);
}

} // namespace
