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

/** Host-state blocks and preset files of a few parameter settings. */
bool writeStatesAndPresets (const juce::File& stateFolder, const juce::File& presetFolder)
{
    const Setting settings[] = {
        { 0.0f, "/presets/User/Lowest.ov" },
        { 1.0f, "~/.local/share/Orvanta/Lumivex/Presets/Factory/Default.ov" },
        { 0.5f, "/presets/User/Half way.ov" },
        { 0.25f, "" },
    };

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

/** Settings files as the preferences write them, for a few scales. */
bool writePreferences (const juce::File& folder)
{
    const auto written = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                             .getChildFile ("Orvanta/Lumivex/Lumivex.settings");

    for (const auto scale : { 0.8, 1.25, 2.0 })
    {
        orvanta::PreferenceManager preferences;
        preferences.setPreference ("EditorScale", scale);

        if (! written.copyFileTo (folder.getChildFile ("seed-" + juce::String (scale))))
            return false;
    }

    return true;
}

/** Folder listings: preset names, one of them the default, with names in other case and others that
    the listing leaves out. */
bool writeFolders (const juce::File& folder)
{
    const char* listings[] = { "P1.ov/P2.ov/P3.ov", "Default.ov/Other.OV/.hidden.ov/notes.txt/...ov", "Zebra.ov" };

    for (int i = 0; i < (int) std::size (listings); ++i)
        if (! folder.getChildFile ("seed-" + juce::String (i)).replaceWithText (listings[i]))
            return false;

    return true;
}

/** The documents of the other seeds: the states' texts, the preset files and the settings files. */
bool writeDocuments (const juce::File& seeds, const juce::File& folder)
{
    for (const auto* target : { "state", "preset", "preferences" })
    {
        for (const auto& seed : seeds.getChildFile (target).findChildFiles (juce::File::findFiles, false))
        {
            juce::MemoryBlock bytes;

            if (! seed.loadFileAsData (bytes))
                return false;

            // A state's text lies between the block's eight-byte head and its closing zero byte.
            if (juce::String (target) == "state")
                bytes = juce::MemoryBlock (bytes.begin() + 8, bytes.getSize() - 9);

            if (! folder.getChildFile (juce::String (target) + "-" + seed.getFileName()).replaceWithData (bytes.getData(), bytes.getSize()))
                return false;
        }
    }

    return true;
}
} // namespace

// Writes the fuzzers' seed corpus into <seeds>/<target>, with the plug-in's own code, in a home folder
// of its own.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <seeds folder>\n", argv[0]);
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    const auto seeds = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto home = seeds.getChildFile ("home");
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    for (const auto* target : { "state", "preset", "preferences", "folder", "documents" })
        if (! seeds.getChildFile (target).createDirectory())
            return 1;

    const auto written = writeStatesAndPresets (seeds.getChildFile ("state"), seeds.getChildFile ("preset"))
                         && writePreferences (seeds.getChildFile ("preferences"))
                         && writeFolders (seeds.getChildFile ("folder"))
                         && writeDocuments (seeds, seeds.getChildFile ("documents"));
    home.deleteRecursively();
    return written ? 0 : 1;
}
