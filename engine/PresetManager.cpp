#include "engine/PresetManager.h"
#include "engine/OrvantaConstants.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace orvanta
{

namespace
{
bool holdsProcessingInstruction (const juce::String& text)
{
    const auto declarationEnd = text.trimStart().startsWith ("<?") ? text.indexOf ("?>") : 0;
    return declarationEnd < 0 || text.indexOf (declarationEnd, "<?") >= 0;
}

/** Whether the text, which the parser reads up to its first zero, ends inside a reference "&#x". */
bool endsInHexadecimalReference (const juce::String& text)
{
    const auto reference = text.lastIndexOfIgnoreCase ("&#x");
    return reference >= 0 && text.substring (reference + 3).containsOnly ("0123456789abcdefABCDEF");
}
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& treeToUse)
    : valueTreeState (treeToUse),
      currentPresetPath (kDefaultPresetPath)
{
}

void PresetManager::loadPreset (juce::File presetFile)
{
    // Parsed from the file's text alone: a document read through its file resolves external
    // entities from whatever paths the document itself names.
    const auto root = parseDocument (presetFile.loadFileAsString());

    if (root == nullptr)
        return;

    if (root->getTagName() != kManufacturer || root->getStringAttribute ("product") != kProductName)
    {
        showAlertForPreset (presetFile.getFileNameWithoutExtension());
        return;
    }

    const juce::ScopedLock lock (documentLock);

    if (applyParameterCopy (*root))
        setCurrentPresetPath (presetFile.getFullPathName());
}

void PresetManager::savePreset (juce::File targetFile)
{
    const juce::ScopedLock lock (documentLock);
    auto root = createRootWithParameters();
    root.setAttribute ("product", kProductName);
    root.setAttribute ("version", kProductVersion);

    // writeTo goes through a temporary file beside the target, so a failed write leaves no half file.
    if (root.writeTo (targetFile, juce::XmlElement::TextFormat()))
        setCurrentPresetPath (targetFile.getFullPathName());
}

juce::Array<juce::File> PresetManager::getPresetList() const
{
    // The folder's own children, not a search path: a search path made from the folder's name would
    // split it at ';', strip its quotes and trim its trailing spaces.
    return getPresetFolder().findChildFiles (juce::File::findFiles, false, kPresetExtension);
}

void PresetManager::loadNextPreset()
{
    loadNeighbour (1);
}

void PresetManager::loadPreviousPreset()
{
    loadNeighbour (-1);
}

void PresetManager::loadNeighbour (int step)
{
    auto presets = getPresetList();
    presets.sort();

    const auto index = presets.indexOf (juce::File (getCurrentPresetPath()));

    if (index < 0)
    {
        loadPreset (juce::File (kDefaultPresetPath));
        return;
    }

    const auto count = presets.size();
    loadPreset (presets.getReference ((index + step + count) % count));
}

juce::File PresetManager::getPresetFolder() const
{
    return juce::File (getCurrentPresetPath()).getParentDirectory();
}

juce::String PresetManager::getCurrentPresetName() const
{
    return juce::File (getCurrentPresetPath()).getFileNameWithoutExtension();
}

juce::String PresetManager::getCurrentPresetPath() const
{
    const juce::SpinLock::ScopedLockType lock (pathLock);
    return currentPresetPath;
}

void PresetManager::setCurrentPresetPath (juce::String path)
{
    {
        const juce::SpinLock::ScopedLockType lock (pathLock);
        currentPresetPath.swapWith (path);
    }

    sendChangeMessage();
}

void PresetManager::showAlertForPreset (juce::String presetName)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle (kManufacturer + " " + kProductName)
                             .withMessage ("Unable to read data from preset \"" + presetName
                                           + "\": incompatible format. Please remove this file from the preset folder.")
                             .withButton (TRANS ("OK"))
                             .withAssociatedComponent (nullptr);

    juce::AlertWindow::showAsync (options, static_cast<juce::ModalComponentManager::Callback*> (nullptr));
}

juce::XmlElement PresetManager::getStateXml()
{
    const juce::ScopedLock lock (documentLock);
    auto root = createRootWithParameters();
    root.setAttribute ("presetPath", getCurrentPresetPath());
    return root;
}

void PresetManager::setStateXml (const juce::XmlElement* root)
{
    if (root == nullptr || root->getTagName() != kManufacturer)
        return;

    const juce::ScopedLock lock (documentLock);
    applyParameterCopy (*root);

    if (auto path = root->getStringAttribute ("presetPath"); path.isNotEmpty())
        setCurrentPresetPath (path);
}

std::unique_ptr<juce::XmlElement> PresetManager::parseDocument (const juce::String& text)
{
    // The framework's parser never returns from a processing instruction inside an element when
    // text follows it, and reads past the end of a text that ends inside a hexadecimal character
    // reference. This product writes neither (no instruction but the declaration, and decimal
    // references), so a text with either counts as one that does not parse.
    if (holdsProcessingInstruction (text) || endsInHexadecimalReference (text))
        return {};

    return juce::parseXML (text);
}

juce::XmlElement PresetManager::createRootWithParameters()
{
    juce::XmlElement root (kManufacturer);

    // The locked copy: the host may save on its own thread while the framework's timer writes
    // pending parameter values into the tree on the message thread; it also flushes those values.
    if (auto parameters = valueTreeState.copyState().createXml())
        root.addChildElement (parameters.release());

    return root;
}

bool PresetManager::applyParameterCopy (const juce::XmlElement& root)
{
    // Found whatever the case of its tag, as the framework's lookup by name ignores case.
    const auto* parameters = root.getChildByName (kParameterTreeType);

    if (parameters == nullptr)
        return false;

    valueTreeState.replaceState (withoutNaNValues (juce::ValueTree::fromXml (*parameters)));
    return true;
}

juce::ValueTree PresetManager::withoutNaNValues (juce::ValueTree tree)
{
    // The text "nan" reads as a number that a parameter would take and hand on to the audio; such a
    // value counts as absent, so that parameter takes its default.
    for (auto child : tree)
        if (std::isnan ((double) child.getProperty ("value")))
            child.removeProperty ("value", nullptr);

    return tree;
}

} // namespace orvanta
