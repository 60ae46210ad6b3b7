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
    auto* settings = properties.getUserSettings();

    if (settings == nullptr || ! settings->isValidFile())
        return defaultValue;

    return settings->getDoubleValue (key, defaultValue);
}

void PreferenceManager::setPreference (const juce::String& key, double value)
{
    auto* settings = properties.getUserSettings();

    if (settings == nullptr || ! settings->isValidFile())
        return;

    settings->setValue (key, value);
    settings->saveIfNeeded();
}

} // namespace orvanta
