#include "Checks.h"
#include "HostThreads.h"
#include "HostedRun.h"

#include <optional>

namespace lumivex::validation
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blocks = 940; // ten seconds of audio

/** The host automates every parameter, Sync included, before every block; the framework's VST3
    hosting hands the changes to the plug-in in the process call, where the wrapper applies them
    before the processing and so calls the parameters' listeners on the audio thread. The editor
    stays closed, or open, throughout: open, its Sync listener and the framework's attachments of
    its controls hear every change there. */
void automateEveryParameter (Tally& tally, bool withEditor)
{
    const auto name = juce::String ("automation with the editor ") + (withEditor ? "open" : "closed");
    std::optional<HostedRun> run;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool prepared = false;

    onMessageThread ([&] {
        run.emplace (tally, name, withEditor ? 62 : 61);
        prepared = run->prepare (sampleRate, blockSize, Layout::stereoToStereo);

        if (prepared && withEditor)
        {
            editor.reset (run->getPlugin().createEditorIfNeeded());

            if (editor != nullptr)
            {
                editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
                editor->setVisible (true);
            }
        }
    });

    if (withEditor)
        tally.check (editor != nullptr, [&] { return name + ": no editor"; });

    if (prepared && run->findProcessingLock())
    {
        for (int block = 0; block < blocks; ++block)
        {
            run->automate();
            run->process (blockSize);
        }
    }

    tally.countFrameworkCalls (run->getFrameworkCalls());

    onMessageThread ([&] {
        editor.reset();
        run.reset();
    });
}
} // namespace

void checkAutomation (Tally& tally)
{
    // No message reaches the plug-in meanwhile, so that the attachments post the same messages on
    // every run, and each run's audio thread is new, so that its first use of the module's
    // thread-local storage is counted in every run.
    for (const bool withEditor : { false, true })
        runJobs ({ [&tally, withEditor] { automateEveryParameter (tally, withEditor); } }, 1, false);
}

} // namespace lumivex::validation
