#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvanta::test
{

/** The VST3 bundle that this build produced. */
inline juce::File builtBundle()
{
    // The binary lies in <bundle>/Contents/x86_64-linux/.
    return juce::File (LUMIVEX_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
}

/** The description that the framework's VST3 hosting reads from the built bundle. */
inline juce::PluginDescription describeBuiltPlugin()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, builtBundle().getFullPathName());
    return types.isEmpty() ? juce::PluginDescription() : *types.getFirst();
}

/** A fresh instance of the built plug-in, loaded as a host loads it; null when loading fails. */
inline std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate = 48000.0, int blockSize = 512)
{
    juce::VST3PluginFormat format;
    juce::String error;
    return format.createInstanceFromDescription (describeBuiltPlugin(), sampleRate, blockSize, error);
}

/** The hosted parameter whose name is `name`, or null. */
inline juce::AudioProcessorParameter* findHostedParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    return nullptr;
}

/** The state that the host saves for `plugin`. */
inline juce::MemoryBlock saveState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}

} // namespace orvanta::test
