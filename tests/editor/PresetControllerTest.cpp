/*
 * Drives the preset bar with mouse events sent to a real window, then checks what the bar paints,
 * which preset becomes current and which programs it starts. The plain fixture holds the panel and
 * the bar; the dialog fixture adds shell scripts that stand in for the file dialog and the folder
 * opener. Tests and scripts talk through files under the fixture's home: a script records its
 * start, the test pumps messages until the record shows up, and deleting a hold file lets the
 * script go on. Answers reach the bar while messages are pumped, so tests pump before they read
 * the result.
 */
#include "editor/OrvantaColours.h"
#include "editor/PresetController.h"
#include "engine/OrvantaConstants.h"
#include "support/EditorTestSupport.h"
#include "support/FakePrograms.h"
#include "support/PoisonedMemory.h"
#include "support/PresetFiles.h"
#include "support/ProcessorInHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace juce
{
// GoogleTest finds this printer by argument-dependent lookup, so it has to live in the namespace
// of StringArray. An empty array prints the same as an array holding one empty string.
inline void PrintTo (const StringArray& strings, std::ostream* out)
{
    *out << "{ \"" << strings.joinIntoString ("\", \"") << "\" }";
}
} // namespace juce

namespace
{

using orvanta::Orvanta_ShapeButton;
using orvanta::Orvanta_TextButton;
using orvanta::PresetController;
using namespace orvanta::test;
using namespace presetFiles;

/** The bar on a panel in a window, driven through the window's peer as the windowing system would. */
class PresetControllerTest : public ProcessorInHome
{
protected:
    // A skip in here does not stop TearDown from running, so TearDown has to cope with a bar that
    // was never made.
    void SetUp() override
    {
        // The base comes first because the bar below is built on presets().
        ProcessorInHome::SetUp();

        // GTEST_SKIP returns from this function only. A derived SetUp goes on after calling this
        // one unless it asks IsSkipped() itself.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";

        panel.setBounds (0, 0, 498, 330);
        bar = std::make_unique<PresetController> (panel, presets(), 498);
        // This creates the peer through which mouse() sends its events; before it getPeer() is
        // null. Without style flags the window gets no title bar, so points in the window are
        // points in the panel.
        panel.addToDesktop (0);
        panel.setVisible (true);
    }

    // Undoes SetUp in reverse: the bar goes while the panel and the preset manager it was given
    // still exist. Resetting a null bar does nothing, which covers a skipped test and a test that
    // closed the bar itself.
    void TearDown() override
    {
        bar.reset();
        panel.removeFromDesktop();
        ProcessorInHome::TearDown();
    }

    juce::File factoryFolder() const { return productPresetFolder().getChildFile ("Factory"); }
    juce::File userFolder() const { return productPresetFolder().getChildFile ("User"); }

    /** A press and release of the mouse button at the panel's point, with the keys held. */
    void click (juce::Point<int> at, juce::ModifierKeys keys = {},
                int mouseButton = juce::ModifierKeys::leftButtonModifier)
    {
        // The press carries the button's flag and the release only the keys, because the peer
        // tells a press from a release by the button flags of successive events.
        mouse (at, keys.withFlags (mouseButton));
        mouse (at, keys);
        // This record is shared by the whole process. A ctrl or alt left in it would still count
        // as held for whatever asks next.
        juce::ModifierKeys::currentModifiers = {};
    }

    // Aims at the middle, so nameBounds is pressed at (249, 25).
    void clickOn (juce::Rectangle<int> button, juce::ModifierKeys keys = {},
                  int mouseButton = juce::ModifierKeys::leftButtonModifier)
    {
        click (button.getCentre(), keys, mouseButton);
    }

    /** The name as the bar paints it, told by painting a name button of the same size. */
    bool showsName (const juce::String& name)
    {
        // The button is looked up by position, so the tests need no access to the bar's members.
        // Something else at that point, or nothing, gives null and makes the answer false instead
        // of crashing.
        auto* shown = dynamic_cast<Orvanta_TextButton*> (panel.getComponentAt (nameBounds.getCentre()));

        if (shown == nullptr)
            return false;

        // Size, colour and text must all match the bar's own button, since the comparison is by
        // pixels: a difference in any of them reads as a wrong name.
        Orvanta_TextButton expected;
        expected.setSize (shown->getWidth(), shown->getHeight());
        expected.setColour (Orvanta_TextButton::buttonColourId, orvanta::Colours::white);
        expected.setDisplayText (name);
        return sameImages (paintedImage (*shown), paintedImage (expected));
    }

    // Each rectangle is x, y, width and height in the panel's coordinates. They do not overlap
    // (next ends at x 432, load begins at 437), so the centre of one never lies in another.
    const juce::Rectangle<int> nameBounds { 150, 15, 198, 20 };
    const juce::Rectangle<int> previousBounds { 387, 16, 20, 20 };
    const juce::Rectangle<int> nextBounds { 412, 16, 20, 20 };
    const juce::Rectangle<int> loadBounds { 437, 16, 20, 20 };
    const juce::Rectangle<int> saveBounds { 464, 16, 20, 20 };

    // Declared before the bar so that it is destroyed after it; the bar is constructed on this
    // panel.
    juce::Component panel;
    std::unique_ptr<PresetController> bar;

private:
    // The framework takes the keys of a mouse event from its record of the keyboard's state.
    void mouse (juce::Point<int> at, juce::ModifierKeys modifiers)
    {
        juce::ModifierKeys::currentModifiers = modifiers;
        panel.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), modifiers,
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }
};

TEST_F (PresetControllerTest, FiveButtonsAtTheirBoundsWithTheirGlyphsAndColours)
{
    struct Case
    {
        juce::Rectangle<int> bounds;
        int shape;      // -1 for the name button
    };

    // The numbers are what setShape() takes below. The -1 of the name button skips the glyph
    // comparison, leaving its bounds, visibility and colours to be checked.
    const Case cases[] = { { nameBounds, -1 }, { previousBounds, 2 }, { nextBounds, 3 },
                           { loadBounds, 5 }, { saveBounds, 4 } };

    // Together with the five cases below, which each find a button with its own bounds, this shows
    // that the bar adds no other direct child.
    ASSERT_EQ (panel.getNumChildComponents(), 5);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bounds.toString());
        // The cast goes to the common base class because the name button and the shape buttons are
        // of different types.
        auto* button = dynamic_cast<juce::Button*> (panel.getComponentAt (c.bounds.getCentre()));
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getBounds(), c.bounds);
        EXPECT_TRUE (button->isVisible());
        EXPECT_EQ (button->findColour (orvanta::buttonColourId), orvanta::Colours::white);
        EXPECT_EQ (button->findColour (orvanta::buttonDownColourId), orvanta::Colours::grey);

        if (c.shape >= 0)
        {
            Orvanta_ShapeButton expected;
            expected.setSize (20, 20);
            expected.setShape (c.shape);
            expected.setColour (Orvanta_ShapeButton::buttonColourId, orvanta::Colours::white);
            EXPECT_TRUE (sameImages (paintedImage (*button), paintedImage (expected)));
        }
    }
}

TEST_F (PresetControllerTest, ShowsDefaultAtStart)
{
    EXPECT_TRUE (showsName ("Default"));
    // Shows that showsName() can fail: one extra letter must already change the picture.
    EXPECT_FALSE (showsName ("Defaults"));
}

TEST_F (PresetControllerTest, PreviousAndNextStepThroughThePresetFilesAndTheNameFollows)
{
    for (auto name : { "Alpha", "Default", "Echo" })
        writeFile (factoryFolder().getChildFile (juce::String (name) + ".ov"), ownPreset (10.0f));

    struct Step
    {
        juce::Rectangle<int> button;
        const char* shown;
    };

    // The files stand in the order Alpha, Default, Echo and the walk begins at Default. The second
    // step wraps from Echo to Alpha and the third wraps back from Alpha to Echo, so both ends are
    // crossed.
    for (const auto& step : { Step { nextBounds, "Echo" }, Step { nextBounds, "Alpha" },
                              Step { previousBounds, "Echo" }, Step { previousBounds, "Default" } })
    {
        clickOn (step.button);
        // Pumping lets queued messages arrive before the name button is painted for the
        // comparison.
        pumpMessages();
        EXPECT_EQ (presets().getCurrentPresetName(), step.shown);
        EXPECT_TRUE (showsName (step.shown)) << step.shown;
    }
}

TEST_F (PresetControllerTest, AForeignNeighbourShowsTheAlertAndKeepsTheName)
{
    writeFile (factoryFolder().getChildFile ("Default.ov"), ownPreset (10.0f));
    // Foreign follows Default by name, so it is the file that the next button reaches. Its root
    // element names another product, which is what must be refused.
    writeFile (factoryFolder().getChildFile ("Foreign.ov"),
               presetText ("Orvanta product=\"Other\"", parametersWithMix (20.0f)));

    clickOn (nextBounds);

    EXPECT_EQ (waitForAlertWindows().size(), 1u);
    EXPECT_TRUE (showsName ("Default"));
}

TEST_F (PresetControllerTest, AClosedBarHearsNoMoreOfThePresetManager)
{
    // The fixture's own bar goes first, so that the one built below is the only bar in play.
    bar.reset();
    InPoisonedMemory<PresetController> closed (panel, presets(), 498);
    // Ends the bar while its storage stays in scope to the end of the test. A registration left
    // behind in the preset manager would then be called on a destroyed object during loadPreset().
    closed.destroy();

    writeFile (factoryFolder().getChildFile ("Default.ov"), ownPreset (10.0f));
    presets().loadPreset (factoryFolder().getChildFile ("Default.ov"));
    // Proves that the load did announce a change, so the test cannot pass merely because there was
    // nothing to hear.
    EXPECT_EQ (takeChangeCount(), 1);
}

// How long the programs that the bar starts and the message loop get to show a change, on a busy
// machine; only a failing check waits that long.
constexpr int waitLimitMs = 5000;

/** One start of the file dialog program: the folder it started in, its WINDOWID and its arguments. */
struct DialogCall
{
    juce::String folder;
    // Empty both when the variable was unset and when it was set to nothing, since the script
    // prints ${WINDOWID-}.
    juce::String windowId;
    juce::StringArray arguments;
};

/** What /proc tells of a process: its state letter ('Z' once it has finished and is not yet reaped)
    and its parent. Nothing once it is gone. */
struct ProcessStatus
{
    char state;
    int parent;
};

std::optional<ProcessStatus> statusOf (int pid)
{
    std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
    std::string line;

    // A process that has gone has no stat file, so the read fails and the answer is empty. The
    // same covers one that vanishes between a listing of /proc and this call.
    if (! std::getline (stat, line))
        return {};

    // The command's name in parentheses may hold spaces and parentheses of its own.
    std::istringstream fields (line.substr (line.rfind (')') + 1));
    // From "812 (a) b) Z 640 ..." the text after the last parenthesis is " Z 640 ...", which gives
    // the state Z and the parent 640.
    ProcessStatus status {};
    fields >> status.state >> status.parent;
    return status;
}

// A zombie counts as finished, because its entry stays in /proc until the parent reaps it. Waiting
// for the entry to vanish would never end for a child that nobody reaps.
bool hasFinished (int pid)
{
    const auto status = statusOf (pid);
    return ! status.has_value() || status->state == 'Z';
}

/** The children of this process that have finished and that nobody has reaped. */
std::set<int> zombieChildren()
{
    std::set<int> zombies;

    for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        // Entries that are not processes have names without a leading number and give 0. There is
        // no /proc/0, so statusOf() drops them.
        const auto pid = entry.getFileName().getIntValue();

        // The parent is compared as well, since /proc also lists zombies that belong to other
        // processes.
        if (const auto status = statusOf (pid); status && status->state == 'Z' && status->parent == ::getpid())
            zombies.insert (pid);
    }

    return zombies;
}

/** The framework's own dialog path on Linux runs "zenity"; a fake one, first on PATH, records each
    start and answers with the file the test chose, once the test lets it go. */
class PresetDialogTest : public PresetControllerTest
{
protected:
    void SetUp() override
    {
        PresetControllerTest::SetUp();

        // The skip in the base SetUp returned only from there, so without this check the set-up
        // would go on with no window.
        if (IsSkipped())
            return;

        // Kept for two uses: the tests compare the working directory with it after a press, and
        // TearDown returns to it because one test moves into home.
        startFolder = juce::File::getCurrentWorkingDirectory();
        callFolder = home.getChildFile ("zenity-calls");
        holdFile = home.getChildFile ("zenity-hold");
        choiceFolder = home.getChildFile ("zenity-choice");
        openerLog = home.getChildFile ("opener-log");
        openerPid = home.getChildFile ("opener-pid");
        openerHold = home.getChildFile ("opener-hold");

        programs = std::make_unique<FakePrograms> (home.getChildFile ("fake-bin"));
        // The record holds the folder, then WINDOWID, then one argument per line. It is written
        // under a .part name and renamed, so a reader never meets half a record, and the process
        // ID in the name keeps several starts apart. After the hold file is gone the script prints
        // the choice for its mode, save if --save was among the arguments and open otherwise.
        // Without a choice file it prints nothing, which is how a cancelled dialog answers.
        programs->add ("zenity",
                       "calls=" + FakePrograms::quoted (callFolder) + "\n"
                       "mkdir -p \"$calls\"\n"
                       "{ pwd -P; printf '%s\\n' \"${WINDOWID-}\" \"$@\"; } > \"$calls/$$.part\""
                       " && mv \"$calls/$$.part\" \"$calls/$$\"\n"
                       "while [ -e " + FakePrograms::quoted (holdFile) + " ]; do sleep 0.05; done\n"
                       "mode=open; for a; do [ \"$a\" = --save ] && mode=save; done\n"
                       "cat " + FakePrograms::quoted (choiceFolder) + "/$mode 2>/dev/null\n");
        // The opener tells its process ID and, while the test holds it, stays running (for at most
        // half a minute, should the press wait for it).
        programs->add ("xdg-open",
                       "printf '%s\\0' \"$#\" \"$@\" >> " + FakePrograms::quoted (openerLog) + "\n"
                       "echo $$ > " + FakePrograms::quoted (openerPid) + ".part && mv "
                           + FakePrograms::quoted (openerPid) + ".part " + FakePrograms::quoted (openerPid) + "\n"
                       "n=0; while [ -e " + FakePrograms::quoted (openerHold) + " ] && [ $n -lt 600 ]; do"
                       " sleep 0.05; n=$((n + 1)); done\n");

        // Gives the preset shown at start a real file, and creates the factory folder in which the
        // name's dialog is expected to open.
        writeFile (factoryFolder().getChildFile ("Default.ov"), ownPreset (10.0f));
        ASSERT_TRUE (userFolder().createDirectory());
        ASSERT_TRUE (choiceFolder.createDirectory());
    }

    void TearDown() override
    {
        // Both hold files go first, so that a script still waiting after a failed check can end.
        // The dialog script has no limit of its own, unlike the opener, which gives up after 600 ×
        // 0.05 s = 30 s.
        holdFile.deleteFile();
        openerHold.deleteFile();
        // Leaves home before the base class tears down.
        startFolder.setAsCurrentWorkingDirectory();
        PresetControllerTest::TearDown();
        // The scripts go last: the base TearDown has closed the bar by now, so it can start none
        // of them any more.
        programs.reset();
    }

    // The files are named by process ID and listed in no promised order, so callers may rely on
    // the number of calls but not on which came first.
    std::vector<DialogCall> dialogCalls() const
    {
        std::vector<DialogCall> calls;

        for (const auto& file : callFolder.findChildFiles (juce::File::findFiles, false))
        {
            // Still being written; the rename will bring it back as a complete record.
            if (file.hasFileExtension ("part"))
                continue;

            juce::StringArray lines;
            lines.addLines (file.loadFileAsString().trimEnd());
            // The lines "/h/User", "123" and "--save" become the folder /h/User, the window ID 123
            // and the single argument --save.
            calls.push_back ({ lines[0], lines[1], juce::StringArray (lines.begin() + 2, lines.size() - 2) });
        }

        return calls;
    }

    /** What the opener received, each start as its argument count and then its arguments. */
    juce::StringArray openerCalls() const
    {
        // Read as raw bytes because the opener ends each item with a null byte, so an argument
        // with spaces or line breaks comes back whole. A missing log leaves the block empty and
        // the loop does not run.
        juce::MemoryBlock bytes;
        openerLog.loadFileAsData (bytes);
        juce::StringArray received;

        // strlen() stops at the null byte that the script wrote and the + 1 steps over it: "1",
        // null, "/h/a b", null gives the items "1" and "/h/a b". A second start appends to the log
        // and so lengthens the list.
        for (const auto* text = static_cast<const char*> (bytes.getData()),
                        * end = text + bytes.getSize(); text < end; text += std::strlen (text) + 1)
            received.add (juce::String::fromUTF8 (text));

        return received;
    }

    // Expects exactly one record, so a test that presses several times empties callFolder in
    // between. With no record it returns an empty call, on which the caller's comparisons fail
    // without touching the front of an empty vector.
    DialogCall waitForTheOnlyDialog()
    {
        EXPECT_TRUE (pumpUntil ([this] { return ! dialogCalls().empty(); }, waitLimitMs));
        const auto calls = dialogCalls();
        EXPECT_EQ (calls.size(), 1u);
        return calls.empty() ? DialogCall() : calls.front();
    }

    /** The file that the dialogs answer with, the open and the save dialog alike unless told apart. */
    void choose (const juce::File& file, juce::StringArray modes = { "open", "save" }) const
    {
        // An ASSERT returns from the function it stands in, which is why choose() is void and why
        // its caller carries on after a failure here.
        for (const auto& mode : modes)
            ASSERT_TRUE (choiceFolder.getChildFile (mode).replaceWithText (file.getFullPathName()));
    }

    // The dialog runs in another folder than the test, and the working directory belongs to the
    // whole process. Tests therefore check it right after the press and again once the dialog has
    // started.
    void expectWorkingDirectoryUnchanged() const
    {
        EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), startFolder);
    }

    std::unique_ptr<FakePrograms> programs;
    // A hold file works by its existence alone: while it is there the script waits. The paths stay
    // empty when SetUp is skipped, so the calls in TearDown then find nothing to act on.
    juce::File callFolder, holdFile, choiceFolder, openerLog, openerPid, openerHold;
    juce::File startFolder;
};

TEST_F (PresetDialogTest, TheLoadDialogStartsAtTheCurrentPresetFromTheNameAndAtTheRootOtherwise)
{
    struct Case
    {
        const char* press;
        juce::Rectangle<int> button;
        juce::ModifierKeys keys;
        int mouseButton;
        juce::File folder;
        const char* proposedName;
    };

    const auto left = juce::ModifierKeys::leftButtonModifier;
    const Case cases[] = {
        { "name", nameBounds, {}, left, factoryFolder(), "Default.ov" },
        { "name, right button", nameBounds, {}, juce::ModifierKeys::rightButtonModifier, factoryFolder(), "Default.ov" },
        { "name with alt", nameBounds, juce::ModifierKeys::altModifier, left, productPresetFolder(), "Presets" },
        { "load button", loadBounds, {}, left, productPresetFolder(), "Presets" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.press);
        // Drops the record of the case before, which waitForTheOnlyDialog() would otherwise take
        // for this press.
        callFolder.deleteRecursively();

        clickOn (c.button, c.keys, c.mouseButton);
        expectWorkingDirectoryUnchanged();

        const auto call = waitForTheOnlyDialog();
        // The script prints its folder with pwd -P, which resolves symbolic links, so the two
        // match only if the path of home contains none.
        EXPECT_EQ (call.folder, c.folder.getFullPathName());
        EXPECT_EQ (call.arguments, juce::StringArray ("--file-selection", "--title=Load Preset", "--file-filter=*.ov",
                                                      juce::String ("--filename=") + c.proposedName));
        expectWorkingDirectoryUnchanged();
    }
}

TEST_F (PresetDialogTest, TheSaveDialogStartsInTheUserFolderWithoutAnOverwriteQuestion)
{
    clickOn (saveBounds);
    expectWorkingDirectoryUnchanged();

    const auto call = waitForTheOnlyDialog();
    EXPECT_EQ (call.folder, userFolder().getFullPathName());
    // The whole list is compared, so an added --confirm-overwrite would fail here.
    EXPECT_EQ (call.arguments, juce::StringArray ("--file-selection", "--title=Save Preset", "--save",
                                                  "--file-filter=*.ov", "--filename=Default.ov"));
    expectWorkingDirectoryUnchanged();
}

TEST_F (PresetDialogTest, TheDialogGetsTheActiveWindowAndTheHostKeepsItsWindowIdOrItsLackOfOne)
{
    // An optional keeps an unset variable apart from an empty one, and the String is a copy that a
    // later setenv() cannot change.
    const auto windowId = []() -> std::optional<juce::String>
    {
        if (const char* value = std::getenv ("WINDOWID"))
            return value;

        return {};
    };

    const auto testProcessValue = windowId();

    // The framework names only an active top-level window to the dialog.
    juce::TopLevelWindow active ("Host", true);
    // Starts at x 600, clear of the panel, which is 498 wide.
    active.setBounds (600, 100, 200, 200);
    active.setVisible (true);
    active.toFront (true);
    // Activation is reported by the windowing system and arrives through the message loop. It is
    // asserted because the expected ID below means nothing unless this window is the active one.
    ASSERT_TRUE (pumpUntil ([&] { return juce::TopLevelWindow::getActiveTopLevelWindow() == &active; }, waitLimitMs));
    // Cast to an integer so that the text is the decimal number that the dialog finds in WINDOWID.
    const auto activeId = juce::String ((juce::uint64) (juce::pointer_sized_uint) active.getWindowHandle());

    for (const auto& before : { std::optional<juce::String> ("host-window"), std::optional<juce::String>() })
    {
        SCOPED_TRACE (before.value_or ("unset"));
        callFolder.deleteRecursively();
        // One round begins with a value that must come back, the other with no variable, which
        // must be unset again and not left empty.
        before ? ::setenv ("WINDOWID", before->toRawUTF8(), 1) : ::unsetenv ("WINDOWID");

        clickOn (loadBounds);

        EXPECT_EQ (waitForTheOnlyDialog().windowId, activeId);
        EXPECT_EQ (windowId(), before);
    }

    // The environment outlives the test, so its first state is put back for those that follow. The
    // assertion above can leave early only before the variable is touched.
    testProcessValue ? ::setenv ("WINDOWID", testProcessValue->toRawUTF8(), 1) : ::unsetenv ("WINDOWID");
}

TEST_F (PresetDialogTest, AChosenFileIsLoadedAndTheNameFollows)
{
    const auto chosen = writeFile (userFolder().getChildFile ("Other.ov"), ownPreset (33.0f));
    choose (chosen);

    clickOn (loadBounds);

    EXPECT_TRUE (pumpUntil ([&] { return presets().getCurrentPresetPath() == chosen.getFullPathName(); }, waitLimitMs));
    // The parameter stands at 100 before a load, so 33 can only have come from the file.
    EXPECT_FLOAT_EQ (valueOf (orvanta::kParameter_Mix), 33.0f);
    pumpMessages();
    EXPECT_TRUE (showsName ("Other"));
}

TEST_F (PresetDialogTest, AChosenFileIsSavedOverTheOldOneAndTheNameFollows)
{
    const auto chosen = writeFile (userFolder().getChildFile ("Mine.ov"), ownPreset (10.0f));
    setValue (orvanta::kParameter_Mix, 44.0f);
    choose (chosen);

    clickOn (saveBounds);

    EXPECT_TRUE (pumpUntil ([&] { return presets().getCurrentPresetPath() == chosen.getFullPathName(); }, waitLimitMs));
    pumpMessages();
    EXPECT_TRUE (showsName ("Mine"));

    // Moved off 44 so that the load has something to restore. Reading 44 afterwards proves that
    // the file was rewritten, since its old content held 10.
    setValue (orvanta::kParameter_Mix, 10.0f);
    presets().loadPreset (chosen);
    EXPECT_FLOAT_EQ (valueOf (orvanta::kParameter_Mix), 44.0f);
}

TEST_F (PresetDialogTest, AnAnswerThatIsNotStrictTextLoadsNothing)
{
    // A preset whose name holds an overlong form, which the dialog answers with as it is.
    const auto path = userFolder().getFullPathName().toStdString() + "/Odd\xc1\xb2\xc1\xb2\xc1\xb2\xc1\xb2.ov";
    const auto content = ownPreset (33.0f).toStdString();
    // The POSIX call takes the bytes of the name as they are, and O_EXCL makes it fail if the file
    // is already there.
    const auto descriptor = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE (descriptor, 0);
    ASSERT_EQ (::write (descriptor, content.data(), content.size()), (ssize_t) content.size());
    ::close (descriptor);
    ASSERT_TRUE (choiceFolder.getChildFile ("open").replaceWithData (path.data(), path.size()));

    clickOn (loadBounds);

    waitForTheOnlyDialog();
    // Nothing signals that a load did not happen, so the test gives a wrong one 300 ms to show
    // itself.
    pumpMessages (300);
    EXPECT_EQ (presets().getCurrentPresetPath(), orvanta::kDefaultPresetPath);
    EXPECT_FLOAT_EQ (valueOf (orvanta::kParameter_Mix), 100.0f);
    ::unlink (path.c_str());
}

TEST_F (PresetDialogTest, ACancelledDialogChangesNothing)
{
    // No choice was written, so the script answers with nothing, as a cancelled dialog does.
    clickOn (loadBounds);

    waitForTheOnlyDialog();
    pumpMessages (300);
    EXPECT_EQ (takeChangeCount(), 0);
    EXPECT_EQ (presets().getCurrentPresetPath(), orvanta::kDefaultPresetPath);
}

TEST_F (PresetDialogTest, ClosingTheBarWithADialogOpenLoadsAndSavesNothing)
{
    const auto chosen = writeFile (userFolder().getChildFile ("Other.ov"), ownPreset (33.0f));
    choose (chosen);

    for (auto button : { loadBounds, saveBounds })
    {
        SCOPED_TRACE (button.toString());
        callFolder.deleteRecursively();
        // Keeps the dialog running after its record appears, so that the bar can be closed before
        // any answer exists.
        ASSERT_TRUE (holdFile.create());
        const auto before = chosen.loadFileAsString();

        // The first round closed the bar, so the second needs a new one.
        if (bar == nullptr)
            bar = std::make_unique<PresetController> (panel, presets(), 498);

        clickOn (button);
        waitForTheOnlyDialog();
        // The bar must go before the hold file does; the other way round the answer could still
        // reach an open bar.
        bar.reset();
        holdFile.deleteFile();

        pumpMessages (400);
        EXPECT_EQ (takeChangeCount(), 0);
        EXPECT_EQ (presets().getCurrentPresetPath(), orvanta::kDefaultPresetPath);
        // Guards the save round, in which a late answer would have written over this file.
        EXPECT_EQ (chosen.loadFileAsString(), before);
    }
}

TEST_F (PresetDialogTest, TheSaveDialogReplacesAnOpenLoadDialogAndOnlyItAnswers)
{
    // The two dialogs get different answers, so that a stray one can be told: the load dialog's
    // file is foreign and would raise an alert if it were loaded.
    choose (writeFile (userFolder().getChildFile ("Foreign.ov"), presetText ("Other", "")), { "open" });
    const auto saved = userFolder().getChildFile ("Mine.ov");
    choose (saved, { "save" });
    ASSERT_TRUE (holdFile.create());

    clickOn (loadBounds);
    // The first dialog has to be running before the second press, or nothing would be replaced.
    ASSERT_TRUE (pumpUntil ([this] { return dialogCalls().size() == 1; }, waitLimitMs));
    clickOn (saveBounds);
    ASSERT_TRUE (pumpUntil ([this] { return dialogCalls().size() == 2; }, waitLimitMs));
    holdFile.deleteFile();

    EXPECT_TRUE (pumpUntil ([&] { return presets().getCurrentPresetPath() == saved.getFullPathName(); }, waitLimitMs));
    pumpMessages (400);
    EXPECT_TRUE (findAlertWindows().empty());
}

TEST_F (PresetDialogTest, CtrlPressShowsThePresetFolderAsOneArgumentThatNoShellReads)
{
    // A shell would split this name at the space and the semicolon, run the part in $( ) and trip
    // over the quotes.
    const auto folder = userFolder().getChildFile ("-a b;c $(touch pwned) 'q\"");
    const auto preset = writeFile (folder.getChildFile ("P.ov"), ownPreset (10.0f));
    // A command that a shell read out of the name would leave its file here.
    ASSERT_TRUE (home.setAsCurrentWorkingDirectory());

    // Ctrl wins over alt, which alone would open the load dialog.
    const struct { const char* what; juce::File current; int keys; } cases[] = {
        { "preset", preset, juce::ModifierKeys::ctrlModifier },
        { "folder", folder, juce::ModifierKeys::ctrlModifier },
        { "preset, with alt", preset, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier },
    };

    for (const auto& [what, current, keys] : cases)
    {
        SCOPED_TRACE (what);
        openerLog.deleteFile();
        presets().setCurrentPresetPath (current.getFullPathName());

        clickOn (nameBounds, keys);

        ASSERT_TRUE (pumpUntil ([this] { return openerLog.existsAsFile(); }, waitLimitMs));
        // The log exists as soon as the script opens it, perhaps before its text is in. The extra
        // time lets the writing finish and would also reveal a second start.
        pumpMessages (200);
        // The 1 is the argument count that the script wrote, so the folder arrived in one piece. A
        // current preset that is itself a folder is shown as it is, and a file gives way to its
        // parent.
        EXPECT_EQ (openerCalls(), juce::StringArray ("1", folder.getFullPathName()));
    }

    EXPECT_FALSE (home.getChildFile ("pwned").exists());
    EXPECT_TRUE (dialogCalls().empty());
}

TEST_F (PresetDialogTest, AFinishedOpenerLeavesNoZombieEvenWhenTheBarClosedWhileItRan)
{
    for (const bool closeTheBar : { false, true })
    {
        SCOPED_TRACE (closeTheBar ? "bar closed while the opener ran" : "bar open");
        // The process ID of the round before would otherwise end the wait below at once.
        openerPid.deleteFile();
        ASSERT_TRUE (openerHold.create());
        // Taken before the press so that zombies from elsewhere in this process do not count
        // against the opener.
        const auto zombiesBefore = zombieChildren();

        if (bar == nullptr)
            bar = std::make_unique<PresetController> (panel, presets(), 498);

        clickOn (nameBounds, juce::ModifierKeys::ctrlModifier);

        ASSERT_TRUE (pumpUntil ([this] { return openerPid.existsAsFile(); }, waitLimitMs));
        const auto opener = openerPid.loadFileAsString().getIntValue();
        // The press has come back while the opener is held: the message thread never waits for it.
        EXPECT_FALSE (hasFinished (opener));

        if (closeTheBar)
            bar.reset();

        openerHold.deleteFile();
        ASSERT_TRUE (pumpUntil ([opener] { return hasFinished (opener); }, waitLimitMs));
        // hasFinished() is also true of a zombie; only this comparison shows that the opener was
        // reaped.
        EXPECT_EQ (zombieChildren(), zombiesBefore);
    }
}

TEST_F (PresetDialogTest, CtrlPressWithoutAFolderRunsNothing)
{
    // Neither the file nor its parent folder exists, so there is nothing to show.
    presets().setCurrentPresetPath (home.getChildFile ("gone/away/P.ov").getFullPathName());

    clickOn (nameBounds, juce::ModifierKeys::ctrlModifier);

    pumpMessages (400);
    EXPECT_FALSE (openerLog.exists());
    EXPECT_TRUE (dialogCalls().empty());
}

TEST (UserPresetPathTest, TheFactoryFolderGivesWayToTheUserFolderInEitherSpelling)
{
    struct Case
    {
        const char* path;
        const char* separator;
        juce::String expected;
    };

    // Only a whole folder name between two of the given separators is replaced, at each place
    // where it occurs and with its case respected. MyFactory and factory therefore stay, as does a
    // path with forward slashes when the separator is a backslash.
    const Case cases[] = {
        { "/h/Presets/Factory/Default.ov", "/", "/h/Presets/User/Default.ov" },
        { "/Factory/h/Factory/A.ov", "/", "/User/h/User/A.ov" },
        { "/h/Presets/factory/A.ov", "/", "/h/Presets/factory/A.ov" },
        { "/h/Presets/MyFactory/A.ov", "/", "/h/Presets/MyFactory/A.ov" },
        { "C:\\P\\Presets\\Factory\\Default.ov", "\\", "C:\\P\\Presets\\User\\Default.ov" },
        { "C:/P/Presets/Factory/Default.ov", "\\", "C:/P/Presets/Factory/Default.ov" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (orvanta::userPresetPathFor (c.path, c.separator), c.expected) << c.path;
}

} // namespace
