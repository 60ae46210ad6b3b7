#pragma once

#include "AudioThreadMonitor.h"
#include "ScriptedTransport.h"
#include "Tally.h"
#include "TestSignal.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

namespace lumivex::validation
{

/** The bus layouts that the plug-in accepts. */
enum class Layout
{
    monoToMono,
    monoToStereo,
    stereoToStereo
};

juce::String describe (Layout layout);

/** One instance of the built plug-in, driven as a host drives it: loaded and prepared on the
    message thread, then called block by block on an audio thread with seeded noise, a scripted
    transport and, when asked, random automation; every call is checked (finite and bounded
    output, no denormal, no heap or lock call inside the plug-in's processing). */
class HostedRun
{
public:
    /** Loads a fresh instance; `name` labels its failures. Message thread. */
    HostedRun (Tally& tally, const juce::String& name, juce::int64 seed);

    /** Releases, lays out the buses and prepares. Message thread. */
    bool prepare (double sampleRate, int maximumBlockSize, Layout layout);

    /** Learns what the plug-in's processing is (see AudioThreadMonitor) with two plain calls.
        Audio thread, once per instance, before any automation. */
    bool learnProcessingLock();

    /** Host automation: a random new value for each parameter, now and then an edge of the range
        or a value no host should send (not a number, infinite or outside 0 to 1). */
    void automate();

    /** One call of `numSamples` samples (at most the prepared size), checked. Audio thread. */
    void process (int numSamples);

    juce::AudioPluginInstance& getPlugin() noexcept { return *plugin; }
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }

    /** The plug-in's own parameters, without the wrapper's bypass. */
    std::vector<juce::AudioProcessorParameter*> parameters;

private:
    void checkCall (const juce::AudioBuffer<float>& block, const AudioThreadMonitor::Watched& watched);
    float nextAutomationValue();

    Tally& tally;
    juce::String name;
    juce::Random random;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::optional<TestSignal> signal;
    std::optional<ScriptedTransport> transport;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    int preparedBlockSize = 0;
    int calls = 0;
};

} // namespace lumivex::validation
