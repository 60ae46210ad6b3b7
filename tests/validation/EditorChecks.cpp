#include "Checks.h"
#include "HostThreads.h"
#include "HostedRun.h"
#include "XWindowTree.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace lumivex::validation
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blocks = 600; // 6.4 s of audio, in real time
constexpr int openings = 20;
constexpr auto patience = std::chrono::seconds (5);
constexpr int coloursOfADrawing = 3; // more than a background and a frame

/** Asks `condition` every 20 ms until it holds or five seconds have passed. */
template <typename Condition>
bool eventually (Condition&& condition)
{
    for (const auto end = std::chrono::steady_clock::now() + patience; std::chrono::steady_clock::now() < end;)
    {
        if (condition())
            return true;

        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    return condition();
}

/** The host's editor window opened and closed again and again, as a user does; each time the
    plug-in's own window must appear inside it at the size that the plug-in asked for, show what
    the plug-in's editor draws, and vanish with it. */
class EditorOpenings
{
public:
    EditorOpenings (Tally& tallyToUse, HostedRun& runToUse) : tally (tallyToUse), run (runToUse) {}

    void openAndClose()
    {
        for (int opening = 0; opening < openings; ++opening)
            openAndCloseOnce (opening);
    }

private:
    void openAndCloseOnce (int opening)
    {
        const auto where = "editor opening " + juce::String (opening) + ": ";
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        unsigned long hostWindow = 0;

        onMessageThread ([&] {
            editor.reset (run.getPlugin().createEditorIfNeeded());

            if (editor != nullptr)
            {
                editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
                editor->setVisible (true);
                hostWindow = (unsigned long) editor->getWindowHandle();
            }
        });

        if (! tally.check (editor != nullptr, [&] { return where + "no editor"; }))
            return;

        unsigned long pluginWindow = 0;
        const bool shown = eventually ([&] { return (pluginWindow = findPluginWindow (*editor, hostWindow)) != 0; });
        tally.check (shown, [&] { return where + "the plug-in's window did not appear in the host's"; });

        const bool drawn = shown && eventually ([&] {
            return windows.coloursShownIn (pluginWindow, coloursOfADrawing) >= coloursOfADrawing;
        });
        tally.check (drawn, [&] { return where + "the plug-in's window shows no drawing"; });

        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        onMessageThread ([&] { editor.reset(); });

        const bool gone = eventually ([&] { return pluginWindow == 0 || ! windows.exists (pluginWindow); });
        tally.check (gone, [&] { return where + "the plug-in's window outlived the editor"; });
    }

    /** The plug-in's window: a viewable window inside the host's, below the host's own embedding
        window, as large as the editor that the plug-in asked the host for. */
    unsigned long findPluginWindow (juce::AudioProcessorEditor& editor, unsigned long hostWindow)
    {
        juce::Rectangle<int> size;
        onMessageThread ([&] { size = editor.getLocalBounds(); });

        for (const auto& window : windows.viewableBelow (hostWindow))
            if (window.depth >= 2 && window.bounds.withZeroOrigin() == size)
                return window.id;

        return 0;
    }

    Tally& tally;
    HostedRun& run;
    XWindowTree windows;
};
} // namespace

void checkEditor (Tally& tally)
{
    HostedRun run (tally, "audio while the editor opens and closes", 51);
    if (! run.prepare (sampleRate, blockSize, Layout::stereoToStereo))
        return;

    auto& sync = run.getParameter ("Sync");
    std::atomic<bool> audioStarted { false };
    std::atomic<bool> audioDone { false };

    const auto audio = [&] {
        run.playBesideOtherThreads (blocks, blockSize, audioStarted, audioDone, [&] { run.automate (&sync); });
    };

    const auto syncAutomation = [&] {
        waitFor (audioStarted);

        for (juce::Random random (52); ! audioDone; std::this_thread::sleep_for (std::chrono::milliseconds (2)))
            sync.setValue (random.nextBool() ? 1.0f : 0.0f);
    };

    const auto user = [&] {
        waitFor (audioStarted);
        EditorOpenings (tally, run).openAndClose();
    };

    runJobs ({ audio, syncAutomation, user }, 3, true);
}

} // namespace lumivex::validation
