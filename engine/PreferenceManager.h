#pragma once

#include "engine/SettingsFile.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace orvanta
{

/** The per-user settings file, with the all-users file of the same name as its fallback; nothing is
    opened until the first read or write. */
class PreferenceManager
{
public:
    PreferenceManager();

    double getPreference (const juce::String& key, double defaultValue);
    void setPreference (const juce::String& key, double value);

private:
    SettingsFile* validUserSettings();
    juce::File settingsFile (bool commonToAllUsers) const;

    juce::String manufacturerName;
    juce::String productName;

    // Where the framework's rules for its settings files place them; nothing else of its
    // properties files is used (see SettingsFile).
    juce::PropertiesFile::Options options;

    // The user file falls back on the all-users file, so it goes first.
    std::unique_ptr<SettingsFile> commonSettings;
    std::unique_ptr<SettingsFile> userSettings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferenceManager)
};

} // namespace orvanta
