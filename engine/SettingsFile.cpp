#include "engine/SettingsFile.h"
#include "engine/untrusted/DocumentReader.h"

namespace orvanta
{

namespace
{
constexpr auto fileTag = "PROPERTIES";
constexpr auto valueTag = "VALUE";
constexpr auto nameAttribute = "name";
constexpr auto valueAttribute = "val";

/** An element's text on one line, as the framework's properties file takes a value stored as an
    element. The framework's own one-line format, which has no line end, writes one all the same
    inside an element that follows a text, through a null pointer: an empty line end keeps to one
    line, with spaces of indentation that read as nothing. */
juce::String oneLineText (const juce::XmlElement& element)
{
    auto format = juce::XmlElement::TextFormat().singleLine().withoutHeader();
    format.newLineChars = "";
    return element.toString (format);
}
} // namespace

SettingsFile::SettingsFile (juce::File fileToUse)
    : PropertySet (false),
      file (std::move (fileToUse)),
      loadedOk (! file.exists() || load())
{
}

SettingsFile::~SettingsFile()
{
    saveIfNeeded();
}

bool SettingsFile::saveIfNeeded()
{
    const juce::ScopedLock settingsLock (getLock());
    return ! needsWriting || save();
}

void SettingsFile::propertyChanged()
{
    needsWriting = true;
}

bool SettingsFile::load()
{
    const auto document = readDocument (file);

    if (document == nullptr || ! document->hasTagName (fileTag))
        return false;

    // A value stored as an element is taken as that element's text, as the framework takes it.
    for (const auto* value : document->getChildWithTagNameIterator (valueTag))
        if (const auto key = value->getStringAttribute (nameAttribute); key.isNotEmpty())
            getAllProperties().set (key, value->getFirstChildElement() != nullptr ? oneLineText (*value->getFirstChildElement())
                                                                                 : value->getStringAttribute (valueAttribute));

    return true;
}

bool SettingsFile::save()
{
    if (file == juce::File() || file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return false;

    juce::XmlElement document (fileTag);
    const auto& keys = getAllProperties().getAllKeys();
    const auto& values = getAllProperties().getAllValues();

    for (int i = 0; i < keys.size(); ++i)
    {
        auto* value = document.createNewChildElement (valueTag);
        value->setAttribute (nameAttribute, keys[i]);

        // A value that reads as a document is stored as its element, as the framework stores it.
        if (auto element = readDocument (values[i].toRawUTF8(), values[i].getNumBytesAsUTF8()))
            value->addChildElement (element.release());
        else
            value->setAttribute (valueAttribute, values[i]);
    }

    // Written through a temporary file beside it, which replaces it only once complete.
    needsWriting = ! document.writeTo (file);
    return ! needsWriting;
}

} // namespace orvanta
