#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace orvanta
{

/** The per-user settings file; nothing is opened until the first read or write. */
class PreferenceManager
{
public:
    PreferenceManager();

    double getPreference (const juce::String& key, double defaultValue);
    void setPreference (const juce::String& key, double value);

private:
    juce::PropertiesFile* validUserSettings();
    juce::File settingsFile (bool commonToAllUsers) const;

    juce::String manufacturerName;
    juce::String productName;
    juce::ApplicationProperties properties;
    bool filesChecked = false;
    bool filesAreSafeToRead = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferenceManager)
};

} // namespace orvanta
