#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvanta
{

/** Remembers the current preset file and loads and saves presets of the parameter tree. */
class PresetManager : public juce::ChangeBroadcaster
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& treeToUse);

    juce::String getCurrentPresetPath() const;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::String currentPresetPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};

} // namespace orvanta
