#include "engine/PreferenceManager.h"
#include "engine/OrvantaConstants.h"
#include "engine/untrusted/DocumentParser.h"
#include "engine/untrusted/NumberText.h"
#include "engine/untrusted/StrictUtf8.h"

#include <algorithm>
#include <cstring>

namespace orvanta
{

namespace
{
bool isStrictFrom (const juce::MemoryBlock& bytes, size_t offset)
{
    return bytes.getSize() <= offset || isStrictUtf8 (bytes.begin() + offset, bytes.getSize() - offset);
}

/** Whether the framework reads the values of a binary form safely: a count of them that it can count
    down to zero, and then strict texts. A count cut short reads as none. */
bool binaryValuesReadSafely (const juce::MemoryBlock& values, size_t countAt)
{
    return values.getSize() < countAt + 4
           || ((int) juce::ByteOrder::littleEndianInt (values.begin() + countAt) >= 0 && isStrictFrom (values, countAt + 4));
}

/** Whether the framework's parser reads the settings file's XML form safely. It reads the file
    itself, so it would also read a document type that the file names from whatever path it names. */
bool xmlFormParsesSafely (const juce::MemoryBlock& bytes)
{
    const auto text = juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
    return parsesSafely (text) && ! text.containsIgnoreCase ("<!DOCTYPE");
}

/** Whether the framework may read the settings file: absent or unreadable (it then reads nothing from
    it either), or its text strict UTF-8 and safe for the framework's reading of its form. The binary
    forms hold their texts behind a magic number and a count of values, the compressed one inside a
    gzip stream. */
bool isSafeToRead (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        return true;

    const auto startsWith = [&bytes] (const char* magic)
    {
        return bytes.getSize() >= 4 && std::memcmp (bytes.getData(), magic, 4) == 0;
    };

    if (startsWith ("PROP"))
        return binaryValuesReadSafely (bytes, 4);

    if (startsWith ("CPRP"))
    {
        juce::MemoryInputStream compressed (bytes.begin() + 4, bytes.getSize() - 4, false);
        juce::GZIPDecompressorInputStream decompressed (compressed);
        juce::MemoryBlock values;
        juce::MemoryOutputStream (values, false).writeFromInputStream (decompressed, -1);
        return binaryValuesReadSafely (values, 0);
    }

    return isStrictFrom (bytes, 0) && xmlFormParsesSafely (bytes);
}

/** Whether the framework's parser reads every value of the settings safely, as it does on every save,
    where a value that parses as XML is stored as an element. */
bool valuesParseSafely (juce::PropertiesFile& settings)
{
    const auto& values = settings.getAllProperties().getAllValues();
    return std::all_of (values.begin(), values.end(), [] (const auto& value) { return parsesSafely (value); });
}
} // namespace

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

juce::PropertiesFile* PreferenceManager::validUserSettings()
{
    // The framework reads both settings files when it opens them, so each is checked before then, and
    // the values of the user file, which it saves, once they are read: while either file or any such
    // value is not safe for it, the settings read as absent and take no writes, as a user file that
    // cannot be read is neither read from nor written over.
    if (! filesChecked)
    {
        filesChecked = true;
        filesAreSafeToRead = isSafeToRead (settingsFile (false)) && isSafeToRead (settingsFile (true))
                             && valuesParseSafely (*properties.getUserSettings());
    }

    if (! filesAreSafeToRead)
        return nullptr;

    auto* settings = properties.getUserSettings();
    return settings->isValidFile() ? settings : nullptr;
}

juce::File PreferenceManager::settingsFile (bool commonToAllUsers) const
{
    auto options = properties.getStorageParameters();
    options.commonToAllUsers = commonToAllUsers;
    return options.getDefaultFile();
}

} // namespace orvanta
