#include "engine/PresetManager.h"
#include "engine/OrvantaConstants.h"
#include "engine/untrusted/DocumentReader.h"
#include "engine/untrusted/NumberText.h"
#include "engine/untrusted/PresetFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace orvanta
{

namespace
{
const juce::Identifier valueProperty { "value" };
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& treeToUse)
    : valueTreeState (treeToUse),
      currentPresetPath (kDefaultPresetPath)
{
}

void PresetManager::loadPreset (juce::File presetFile)
{
    const auto root = readDocument (presetFile);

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
    return findPresetFiles (getPresetFolder());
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

    valueTreeState.replaceState (withReadableValues (juce::ValueTree::fromXml (*parameters)));
    return true;
}

juce::ValueTree PresetManager::withReadableValues (juce::ValueTree tree)
{
    // The parameters read their values from these texts through the framework's number reader. A text
    // whose exponent that reader cannot hold is replaced by the number it stands for; "nan" would
    // reach the audio, so such a value counts as absent and the parameter takes its default.
    for (auto child : tree)
    {
        if (! child.getProperty (valueProperty).isString())
            continue;

        const auto text = child.getProperty (valueProperty).toString();

        if (const auto number = readOverflowingNumber (text))
            child.setProperty (valueProperty, *number, nullptr);
        else if (std::isnan (text.getDoubleValue()))
            child.removeProperty (valueProperty, nullptr);
    }

    return tree;
}

} // namespace orvanta
