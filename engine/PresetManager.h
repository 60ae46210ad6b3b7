#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvanta
{

/** Remembers the current preset file and loads, saves and steps through presets of the parameter tree.

    The preset bar calls everything on the message thread; only getStateXml and setStateXml may run on
    the host's thread that saves or restores the state.
*/
class PresetManager : public juce::ChangeBroadcaster
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& treeToUse);

    void loadPreset (juce::File presetFile);
    void savePreset (juce::File targetFile);

    juce::Array<juce::File> getPresetList() const;
    void loadNextPreset();
    void loadPreviousPreset();

    juce::File getPresetFolder() const;
    juce::String getCurrentPresetName() const;
    juce::String getCurrentPresetPath() const;
    void setCurrentPresetPath (juce::String path);

    void showAlertForPreset (juce::String presetName);

    juce::XmlElement getStateXml();
    void setStateXml (const juce::XmlElement* root);

private:
    void loadNeighbour (int step);
    juce::XmlElement createRootWithParameters();
    bool applyParameterCopy (const juce::XmlElement& root);
    static juce::ValueTree withReadableValues (juce::ValueTree tree);

    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::String currentPresetPath;

    // The host may save or restore the path while the preset bar reads or sets it on the message
    // thread; the audio thread never touches it, so a short lock around the copy is enough.
    mutable juce::SpinLock pathLock;

    // The host's save or restore and the preset bar's load or save each read or write the
    // parameters and the path together, so that no state pairs one's parameters with another's
    // path.
    juce::CriticalSection documentLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};

} // namespace orvanta
