#include "engine/PreferenceManager.h"
#include "engine/OrvantaConstants.h"
#include "engine/untrusted/NumberText.h"

namespace orvanta
{

PreferenceManager::PreferenceManager()
    : manufacturerName (kManufacturer),
      productName (kProductName)
{
    options.applicationName = productName;
    options.filenameSuffix = ".settings";
    options.folderName = manufacturerName + "/" + productName + "/";
    options.osxLibrarySubFolder = "Application Support";
}

double PreferenceManager::getPreference (const juce::String& key, double defaultValue)
{
    // The user file's value, else the all-users file's, read without the framework's number reader,
    // which overflows on a long exponent.
    for (const juce::PropertySet* settings = validUserSettings(); settings != nullptr;
         settings = settings->getFallbackPropertySet())
        if (settings->containsKey (key))
            return readNumber (settings->getValue (key));

    return defaultValue;
}

void PreferenceManager::setPreference (const juce::String& key, double value)
{
    if (auto* settings = validUserSettings())
    {
        settings->setValue (key, value);
        settings->saveIfNeeded();
    }
}

SettingsFile* PreferenceManager::validUserSettings()
{
    // Each file is read once, on first use. An all-users file that cannot be read is left out on its
    // own; a user file that cannot be read is neither read from nor written over.
    if (userSettings == nullptr)
    {
        commonSettings = std::make_unique<SettingsFile> (settingsFile (true));
        userSettings = std::make_unique<SettingsFile> (settingsFile (false));

        if (commonSettings->isValidFile())
            userSettings->setFallbackPropertySet (commonSettings.get());
    }

    return userSettings->isValidFile() ? userSettings.get() : nullptr;
}

juce::File PreferenceManager::settingsFile (bool commonToAllUsers) const
{
    auto fileOptions = options;
    fileOptions.commonToAllUsers = commonToAllUsers;
    return fileOptions.getDefaultFile();
}

} // namespace orvanta
