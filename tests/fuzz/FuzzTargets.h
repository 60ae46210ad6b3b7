#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

/** What each fuzz target does with one input, as a host or a user hands it to the plug-in. The
    libFuzzer programs call these, and so do the unit tests that replay the inputs kept in
    tests/fuzz/regressions. Each is called on the message thread in the home folder that HOME names,
    reads the input on a thread with a small stack (see FuzzTargets.cpp), and returns what went wrong,
    or an empty text when the plug-in stayed sound. */
namespace orvanta::fuzz
{

/** A block that a host hands to a new instance on restore. */
juce::String restoreState (const void* data, size_t size);

/** A preset file that a new instance loads, as the preset bar does when the user picks it. */
juce::String loadPreset (const void* data, size_t size);

/** The user's settings file, read and written by a new instance's preferences. */
juce::String readPreferences (const void* data, size_t size);

/** The names of the files in the factory preset folder, separated by '/' or a zero byte, which a new
    instance lists and steps through; a name that begins with '|' is made a named pipe, without the
    '|'. */
juce::String listPresetFolder (const void* data, size_t size);

/** A document from outside: whenever the plug-in's reader takes it, the framework's parser must
    read it without an error into the same tree. */
juce::String compareDocumentReadings (const void* data, size_t size);

struct Target
{
    const char* name;
    juce::String (*run) (const void* data, size_t size);
};

inline constexpr Target targets[] {
    { "state", restoreState },
    { "preset", loadPreset },
    { "preferences", readPreferences },
    { "folder", listPresetFolder },
    { "documents", compareDocumentReadings },
};

} // namespace orvanta::fuzz
