#pragma once

#include <juce_core/juce_core.h>

namespace orvanta
{

/** The preset files directly inside a folder: every entry that is not a folder and whose name
    matches the preset pattern (ignoring case), in the order the file system lists them, as the
    framework's own listing gives them.

    On Linux the folder is read here rather than by the framework, whose listing makes a
    juce::String of each raw name before anyone can look at it: a name whose bytes are not strict
    UTF-8 is skipped unseen.
*/
juce::Array<juce::File> findPresetFiles (const juce::File& folder);

} // namespace orvanta
