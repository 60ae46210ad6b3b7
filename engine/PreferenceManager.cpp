#include "engine/PreferenceManager.h"
#include "engine/OrvantaConstants.h"

namespace orvanta
{

PreferenceManager::PreferenceManager()
    : manufacturerName (kManufacturer),
      productName (kProductName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = productName;
    options.filenameSuffix = ".settings";
    options.folderName = manufacturerName + "/" + productName + "/";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    properties.setStorageParameters (options);
}

double PreferenceManager::getPreference (const juce::String& key, double defaultValue)
{
    if (auto* settings = validUserSettings())
        return settings->getDoubleValue (key, defaultValue);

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

juce::PropertiesFile* PreferenceManager::validUserSettings()
{
    // A user file that exists but cannot be read is neither read from nor written over.
    auto* settings = properties.getUserSettings();
    return settings->isValidFile() ? settings : nullptr;
}

} // namespace orvanta
