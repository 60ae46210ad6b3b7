#include "editor/OrvantaTemplateAudioProcessorEditor.h"

#include "editor/OrvantaColours.h"
#include "engine/OrvantaConstants.h"

OrvantaTemplateAudioProcessorEditor::OrvantaTemplateAudioProcessorEditor (OrvantaTemplateAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      pluginProcessor (processorToEdit),
      editorInfo { this, 498, 330, 1.0f, 0.2f, 0.8f, 2.0f },
      innerEditor (processorToEdit, editorInfo)
{
    innerEditor.setBounds (0, 0, editorInfo.baseWidth, editorInfo.baseHeight);
    addAndMakeVisible (innerEditor);

    editorInfo.setScale ((float) pluginProcessor.getPreferenceManager().getPreference (orvanta::kEditorScaleKey, 1.0));

    auto& tree = pluginProcessor.getValueTreeState();
    tree.addParameterListener (orvanta::kParameter_Sync, this);

    // The panel read Sync before the listener was registered; a change made in between on
    // another thread is caught by reading it again. The value goes straight to the panel, not
    // through the listener's store, where it could overwrite a newer value that another thread
    // stored after this read.
    showRateControlsFor (tree.getRawParameterValue (orvanta::kParameter_Sync)->load());
    pendingSwapTimer.startTimer (16);
}

OrvantaTemplateAudioProcessorEditor::~OrvantaTemplateAudioProcessorEditor()
{
    pluginProcessor.getValueTreeState().removeParameterListener (orvanta::kParameter_Sync, this);
    pendingSwapTimer.stopTimer();
}

void OrvantaTemplateAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (orvanta::Colours::background);
}

void OrvantaTemplateAudioProcessorEditor::resized()
{
    innerEditor.setTransform (juce::AffineTransform::scale (editorInfo.scale));
}

void OrvantaTemplateAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != orvanta::kParameter_Sync)
        return;

    // Called on whichever thread set the parameter, the audio thread included: nothing but
    // atomic stores there. On the message thread the swap follows at once.
    pendingSyncValue.store (newValue);
    swapPending.store (true);

    if (juce::Thread::getCurrentThreadId() == messageThread)
        carryOutPendingSwap();
}

void OrvantaTemplateAudioProcessorEditor::carryOutPendingSwap()
{
    // The mark is taken before the value is read, so a value stored after the read leaves the
    // mark set for the next poll.
    if (! swapPending.exchange (false))
        return;

    showRateControlsFor (pendingSyncValue.load());
}

void OrvantaTemplateAudioProcessorEditor::showRateControlsFor (float syncValue)
{
    if (syncValue != 0.0f)
        innerEditor.showSyncedRateControls();
    else
        innerEditor.showFreeRateControls();
}
