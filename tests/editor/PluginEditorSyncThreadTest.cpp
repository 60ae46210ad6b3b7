#include "support/EditorInHome.h"
#include "support/PoisonedMemory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

using namespace orvanta;
using test::EditorInHome;
using test::pumpMessages;
using test::pumpUntil;

// Sync set on another thread, as a host automates it from its audio thread: the window swaps the
// rate controls only on the message thread.
class PluginEditorSyncThreadTest : public EditorInHome
{
protected:
    /** Sets Sync on a thread of its own and waits for it. */
    void setSyncOnAnotherThread (float value)
    {
        std::thread host ([this, value] { setValue (kParameter_Sync, value); });
        host.join();
    }

    /** Runs the message loop until the panel shows the controls, for at most two seconds. */
    juce::String waitForRateControls (const juce::String& expected)
    {
        pumpUntil ([&] { return shownRateControls() == expected; }, 2000);
        return shownRateControls();
    }
};

TEST_F (PluginEditorSyncThreadTest, AutomatedSyncSwapsOnceTheMessageLoopRuns)
{
    openEditor();

    setSyncOnAnotherThread (1.0f);
    EXPECT_EQ (shownRateControls(), freeRateControls);
    EXPECT_EQ (waitForRateControls (syncedRateControls), syncedRateControls);

    setSyncOnAnotherThread (0.0f);
    EXPECT_EQ (shownRateControls(), syncedRateControls);
    EXPECT_EQ (waitForRateControls (freeRateControls), freeRateControls);
}

TEST_F (PluginEditorSyncThreadTest, SwapFollowsTheLatestValueWhileTheMessageLoopRuns)
{
    openEditor();
    std::atomic<bool> done { false };

    // The host toggles Sync while the message thread polls and swaps; it ends on.
    std::thread host ([this, &done]
    {
        for (int i = 1; i <= 501; ++i)
            setValue (kParameter_Sync, (float) (i % 2));

        done = true;
    });

    while (! done)
        pumpMessages (1);

    host.join();
    EXPECT_EQ (waitForRateControls (syncedRateControls), syncedRateControls);
}

TEST_F (PluginEditorSyncThreadTest, SwapPendingWhenTheWindowClosesNeverRuns)
{
    test::InPoisonedMemory<OrvantaTemplateAudioProcessorEditor> window (*processor);

    setSyncOnAnotherThread (1.0f);
    window.destroy();
    pumpMessages (100);

    openEditor();
    EXPECT_EQ (shownRateControls(), syncedRateControls);
}

TEST_F (PluginEditorSyncThreadTest, AClosedWindowHearsNoMoreOfSync)
{
    test::InPoisonedMemory<OrvantaTemplateAudioProcessorEditor> window (*processor);
    window.destroy();

    setSyncOnAnotherThread (1.0f);
    setValue (kParameter_Sync, 0.0f);
    pumpMessages (100);

    openEditor();
    EXPECT_EQ (shownRateControls(), freeRateControls);
}

} // namespace
