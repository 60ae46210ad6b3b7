#pragma once

#include <juce_core/juce_core.h>

namespace orvanta
{

/** One settings file in the framework's XML properties form ("PROPERTIES" holding one "VALUE" per
    key), read once, whole, by the plug-in's own document reader, and written as the framework's
    properties files write themselves.

    The framework's own properties file cannot be used for reading: it opens the file itself, waiting
    on a named pipe, reads it twice (the first time only its first 8192 bytes, which a character can
    straddle) and hands the bytes to its parser unchecked. Its other storage forms, which the plug-in
    never writes, are not read: such a file is not valid.
*/
class SettingsFile : public juce::PropertySet
{
public:
    /** Reads the file; an absent file is valid and empty. */
    explicit SettingsFile (juce::File fileToUse);

    /** Writes the file if a value changed since it was last written. */
    ~SettingsFile() override;

    /** Whether the file was absent or read: one that exists but cannot be read is never written. */
    bool isValidFile() const noexcept { return loadedOk; }

    /** Writes the file if a value changed since it was last written; false when that write failed. */
    bool saveIfNeeded();

private:
    void propertyChanged() override;
    bool load();
    bool save();

    const juce::File file;
    const bool loadedOk;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsFile)
};

} // namespace orvanta
