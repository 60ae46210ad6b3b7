#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{

using namespace orvanta::test;

/** The plug-in's own state inside what the framework's VST3 hosting saves: the component's stream,
    which the plug-in's wrapper ends with a private block of its own. */
struct ComponentState
{
    static ComponentState of (const juce::MemoryBlock& hostState)
    {
        ComponentState result;

        if (const auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
            if (auto* component = head->getChildByName ("IComponent"))
                result.stream.fromBase64Encoding (component->getAllSubText());

        return result;
    }

    /** The XML of the plug-in's own block at the start of the stream. */
    std::unique_ptr<juce::XmlElement> pluginXml() const
    {
        return juce::AudioProcessor::getXmlFromBinary (stream.getData(), (int) stream.getSize());
    }

    /** The stream with the plug-in's block rebuilt from `xml` and the wrapper's block kept behind it. */
    juce::MemoryBlock withPluginXml (const juce::XmlElement& xml) const
    {
        const auto ownSize = 9 + (size_t) juce::ByteOrder::littleEndianInt (bytesAt (4));
        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (xml, result);
        result.append (bytesAt ((int) ownSize), stream.getSize() - ownSize);
        return result;
    }

    const char* bytesAt (int offset) const { return static_cast<const char*> (stream.getData()) + offset; }

    juce::MemoryBlock stream;
};

/** `hostState` with its component stream replaced. */
juce::MemoryBlock withComponentStream (const juce::MemoryBlock& hostState, const juce::MemoryBlock& stream)
{
    auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = head->getChildByName ("IComponent");
    component->deleteAllChildElements();
    component->addTextElement (stream.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*head, result);
    return result;
}

TEST (HostedState, SavedByTheHostRestoresEveryParameterAndThePresetPathInAFreshInstance)
{
    auto first = loadBuiltPlugin();
    ASSERT_NE (first, nullptr);

    const auto& parameters = first->getParameters();
    ASSERT_GE (parameters.size(), 9);

    // Off every default, and on an integer's step so that its snapping keeps the value; Sync on.
    for (int i = 0; i < 9; ++i)
        parameters[i]->setValueNotifyingHost (parameters[i]->getName (100) == "Sync" ? 1.0f : (float) (i + 1) / 31.0f);

    // A project saved after a preset was loaded carries its path: restore such a state first.
    const auto presetPath = juce::String ("/home/someone/.local/share/Orvanta/Lumivex/Presets/User/Hosted Pad.ov");
    const auto saved = ComponentState::of (saveState (*first));
    auto pluginXml = saved.pluginXml();
    ASSERT_NE (pluginXml, nullptr);
    EXPECT_EQ (pluginXml->getTagName(), "Orvanta");
    pluginXml->setAttribute ("presetPath", presetPath);
    const auto withPath = withComponentStream (saveState (*first), saved.withPluginXml (*pluginXml));
    first->setStateInformation (withPath.getData(), (int) withPath.getSize());

    const auto projectState = saveState (*first);
    auto second = loadBuiltPlugin();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (projectState.getData(), (int) projectState.getSize());

    for (int i = 0; i < 9; ++i)
    {
        EXPECT_NE (second->getParameters()[i]->getValue(), second->getParameters()[i]->getDefaultValue()) << i;
        EXPECT_FLOAT_EQ (second->getParameters()[i]->getValue(), parameters[i]->getValue())
            << parameters[i]->getName (100).toStdString();
    }

    const auto restored = ComponentState::of (saveState (*second)).pluginXml();
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (restored->getStringAttribute ("presetPath"), presetPath);
}

} // namespace
