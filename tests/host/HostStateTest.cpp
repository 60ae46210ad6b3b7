#include "support/HostedPlugin.h"
#include "support/StateBlocks.h"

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
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (xml, block);
        return withPluginBlock (block);
    }

    /** The stream with the plug-in's block replaced by `block` and the wrapper's block kept behind it. */
    juce::MemoryBlock withPluginBlock (juce::MemoryBlock block) const
    {
        const auto ownSize = 9 + (size_t) juce::ByteOrder::littleEndianInt (bytesAt (4));
        block.append (bytesAt ((int) ownSize), stream.getSize() - ownSize);
        return block;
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

TEST (HostedState, ACraftedDocumentInTheStateChangesNothingAndLeavesTheHostRunning)
{
    auto source = loadBuiltPlugin();
    ASSERT_NE (source, nullptr);
    const auto saved = saveState (*source);
    const auto component = ComponentState::of (saved);
    const juce::String head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Orvanta presetPath=\"\"><Parameters>";
    const juce::String tail = "<PARAM id=\"Mix\" value=\"25.0\"/></Parameters></Orvanta>";
    const std::pair<const char*, juce::String> documents[] = {
        // The framework's parser, which this document never reaches, takes the quote for the end of
        // the tag and then reads the elements behind it 50 000 deep.
        { "a quote inside a start tag", head + "<a \"" + juce::String::repeatedString ("<b>", 50000) + "\"/>" + tail },
        { "a text longer than any state", head + tail + juce::String::repeatedString (" ", 1 << 21) },
    };

    for (const auto& [what, document] : documents)
    {
        SCOPED_TRACE (what);
        auto restored = loadBuiltPlugin();
        ASSERT_NE (restored, nullptr);
        const auto state = withComponentStream (saved, component.withPluginBlock (stateBytes::xmlBlock (document)));

        restored->setStateInformation (state.getData(), (int) state.getSize());

        EXPECT_FLOAT_EQ (findHostedParameter (*restored, "Mix")->getValue(), 1.0f);
    }
}

/** The component stream with the wrapper's block at its end replaced: the given bytes, followed by
    the size that the stream claims for them and the wrapper's mark. */
juce::MemoryBlock withPrivateSection (const ComponentState& state, const juce::MemoryBlock& section, juce::uint64 claimedSize)
{
    const auto ownSize = 9 + (size_t) juce::ByteOrder::littleEndianInt (state.bytesAt (4));
    juce::MemoryOutputStream stream;
    stream.write (state.stream.getData(), ownSize);
    stream.writeInt64 (0);
    stream << section;
    stream.writeInt64 ((juce::int64) claimedSize);
    stream << "JUCEPrivateData";
    return stream.getMemoryBlock();
}

/** A private section as the wrapper writes one, with its property named as given and its count of
    children. */
juce::MemoryBlock privateSection (const std::string& propertyName, int numChildren)
{
    juce::MemoryOutputStream section;
    section << "JUCEPrivateData" << '\0';
    section.writeCompressedInt (1);
    section.write (propertyName.data(), propertyName.size());
    section.writeByte (0);
    juce::var (true).writeToStream (section);
    section.writeCompressedInt (numChildren);
    return section.getMemoryBlock();
}

TEST (HostedState, TheWrappersOwnSectionIsTakenOnlyWhenItFitsTheStateAndIsTheWrappersOwn)
{
    auto source = loadBuiltPlugin();
    ASSERT_NE (source, nullptr);
    findHostedParameter (*source, "Mix")->setValueNotifyingHost (0.25f);
    findHostedParameter (*source, "Bypass")->setValueNotifyingHost (1.0f);
    const auto saved = saveState (*source);
    const auto component = ComponentState::of (saved);
    const auto bypassed = privateSection ("Bypass", 0);
    const auto sizedAsItIs = [&component] (const juce::MemoryBlock& section)
    {
        return withPrivateSection (component, section, section.getSize());
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock stream;
        bool bypassRestored;
    };

    const Case cases[] = {
        { "the wrapper's own section", sizedAsItIs (bypassed), true },
        { "a size beyond the state", withPrivateSection (component, bypassed, ~juce::uint64 { 0 } - 40), false },
        { "a size of almost all of the state", withPrivateSection (component, bypassed, 0x7fffff00), false },
        { "a count of children that no memory holds", sizedAsItIs (privateSection ("Bypass", 0x7fffffff)), false },
        { "a name that is not strict UTF-8",
          sizedAsItIs (privateSection ("Byp\xc1\xb2\xc1\xb2\xc1\xb2\xc1\xb2" "ass", 0)), false },
    };

    for (const auto& [what, stream, bypassRestored] : cases)
    {
        SCOPED_TRACE (what);
        auto restored = loadBuiltPlugin();
        ASSERT_NE (restored, nullptr);
        const auto state = withComponentStream (saved, stream);
        restored->setStateInformation (state.getData(), (int) state.getSize());

        EXPECT_FLOAT_EQ (findHostedParameter (*restored, "Mix")->getValue(), 0.25f);
        EXPECT_EQ (findHostedParameter (*restored, "Bypass")->getValue(), bypassRestored ? 1.0f : 0.0f);
    }
}

} // namespace
