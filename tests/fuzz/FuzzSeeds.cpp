#include "engine/OrvantaTemplateAudioProcessor.h"

#include <cstdio>
#include <iterator>

namespace
{
/** A seed: every parameter at the same normalised value, and the preset path that the state names. */
struct Setting
{
    float normalisedValue;
    const char* presetPath;
};

void apply (OrvantaTemplateAudioProcessor& processor, const Setting& setting)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (setting.normalisedValue);

    processor.getPresetManager().setCurrentPresetPath (setting.presetPath);
}

bool writeSeeds (const juce::File& stateFolder, const juce::File& presetFolder)
{
    const Setting settings[] = {
        { 0.0f, "/presets/User/Lowest.ov" },
        { 1.0f, "~/.local/share/Orvanta/Lumivex/Presets/Factory/Default.ov" },
        { 0.5f, "/presets/User/Half way.ov" },
        { 0.25f, "" },
    };

    if (! stateFolder.createDirectory() || ! presetFolder.createDirectory())
        return false;

    for (int i = 0; i < (int) std::size (settings); ++i)
    {
        OrvantaTemplateAudioProcessor processor;
        apply (processor, settings[i]);

        juce::MemoryBlock state;
        processor.getStateInformation (state);

        const auto preset = presetFolder.getChildFile ("seed-" + juce::String (i) + ".ov");
        processor.getPresetManager().savePreset (preset);

        if (! stateFolder.getChildFile ("seed-" + juce::String (i)).replaceWithData (state.getData(), state.getSize())
            || ! preset.existsAsFile())
            return false;
    }

    return true;
}
} // namespace

// Writes the fuzzers' seed corpus with the plug-in's own code: host-state blocks and preset files of
// a few parameter settings.
int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: %s <state folder> <preset folder>\n", argv[0]);
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    const auto here = juce::File::getCurrentWorkingDirectory();
    return writeSeeds (here.getChildFile (argv[1]), here.getChildFile (argv[2])) ? 0 : 1;
}
