#include "engine/PresetManager.h"
#include "engine/OrvantaConstants.h"

namespace orvanta
{

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& treeToUse)
    : valueTreeState (treeToUse),
      currentPresetPath (kDefaultPresetPath)
{
}

juce::String PresetManager::getCurrentPresetPath() const
{
    return currentPresetPath;
}

} // namespace orvanta
