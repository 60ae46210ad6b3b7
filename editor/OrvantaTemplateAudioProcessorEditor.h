#pragma once

#include "editor/Orvanta_Editor.h"
#include "editor/Orvanta_EditorInfo.h"
#include "engine/OrvantaTemplateAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The plug-in window: the panel at the user's zoom over the background, and the Sync hand-over.

    The host may automate Sync on its audio thread, where the listener only records the value
    and marks a swap as pending; the message thread carries out the latest pending swap.
*/
class OrvantaTemplateAudioProcessorEditor : public juce::AudioProcessorEditor,
                                            public juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit OrvantaTemplateAudioProcessorEditor (OrvantaTemplateAudioProcessor& processorToEdit);
    ~OrvantaTemplateAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

private:
    /** Polls the pending mark on the message thread; the listener may post nothing. */
    class PendingSwapTimer : public juce::Timer
    {
    public:
        explicit PendingSwapTimer (OrvantaTemplateAudioProcessorEditor& editorToServe) : editor (editorToServe) {}
        void timerCallback() override { editor.carryOutPendingSwap(); }

    private:
        OrvantaTemplateAudioProcessorEditor& editor;
    };

    void carryOutPendingSwap();
    void showRateControlsFor (float syncValue);

    OrvantaTemplateAudioProcessor& pluginProcessor;
    orvanta::Orvanta_EditorInfo editorInfo;
    orvanta::Orvanta_Editor innerEditor;

    // Taken when the editor is made, which hosts do on the message thread: the framework's own
    // test for the message thread takes a lock, which the listener may not take on the audio thread.
    const juce::Thread::ThreadID messageThread = juce::Thread::getCurrentThreadId();
    std::atomic<float> pendingSyncValue { 0.0f };
    std::atomic<bool> swapPending { false };
    PendingSwapTimer pendingSwapTimer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvantaTemplateAudioProcessorEditor)
};
