#include "engine/untrusted/PresetFolder.h"
#include "engine/OrvantaConstants.h"
#include "engine/untrusted/StrictUtf8.h"

#if ! JUCE_WINDOWS
 #include <dirent.h>
 #include <fnmatch.h>
#endif

#include <cstring>
#include <memory>

namespace orvanta
{

#if JUCE_WINDOWS

juce::Array<juce::File> findPresetFiles (const juce::File& folder)
{
    // Windows lists names as UTF-16, which the framework's strings take safely. The folder's own
    // children, not a search path: a search path made from the folder's name would split it at ';',
    // strip its quotes and trim its trailing spaces.
    return folder.findChildFiles (juce::File::findFiles, false, kPresetExtension);
}

#else

namespace
{
/** Whether the framework would list the raw name as a preset file: not made of dots alone, matching
    the pattern as the framework's own listing matches it, and strict text. */
bool isPresetName (const char* name)
{
    const auto length = std::strlen (name);

    return std::strspn (name, ".") != length
           && fnmatch (kPresetExtension.toRawUTF8(), name, FNM_CASEFOLD) == 0
           && isStrictUtf8 (name, length);
}
} // namespace

juce::Array<juce::File> findPresetFiles (const juce::File& folder)
{
    juce::Array<juce::File> presets;
    const std::unique_ptr<DIR, int (*) (DIR*)> entries (opendir (folder.getFullPathName().toRawUTF8()), closedir);

    if (entries == nullptr)
        return presets;

    const auto prefix = juce::File::addTrailingSeparator (folder.getFullPathName());

    while (const auto* entry = readdir (entries.get()))
    {
        if (! isPresetName (entry->d_name))
            continue;

        const auto file = juce::File::createFileWithoutCheckingPath (prefix + juce::String::fromUTF8 (entry->d_name));

        if (! file.isDirectory())
            presets.add (file);
    }

    return presets;
}

#endif

} // namespace orvanta
