#pragma once

#include "AudioThreadMonitor.h"
#include "ScriptedTransport.h"
#include "Tally.h"
#include "TestSignal.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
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
    output, no denormal, no heap or lock call in the plug-in's own code), and the framework's own
    heap and lock calls are counted. */
class HostedRun
{
public:
    /** Loads a fresh instance; `name` labels its failures. Message thread. */
    HostedRun (Tally& tally, const juce::String& name, juce::int64 seed);

    /** Releases, lays out the buses and prepares. Message thread. */
    bool prepare (double sampleRate, int maximumBlockSize, Layout layout);

    /** Finds what the plug-in's processing is (see AudioThreadMonitor) with plain calls of one
        silent sample, and proves that the heap hook sees the module: such a call must show the
        wrapper's copy of its channel mapping. Audio thread, after a prepare and before any
        automation; what it finds holds for the instance's life. */
    bool findProcessingLock();

    /** Host automation: a random new value for about a third of the parameters (all but `held`),
        now and then an edge of the range or a value no host should send (not a number, infinite
        or outside 0 to 1). */
    void automate (const juce::AudioProcessorParameter* held = nullptr);

    /** One call of `numSamples` samples (at most the prepared size) of the run's own signal,
        checked. Audio thread. */
    void process (int numSamples);

    /** One call with a copy of `input`, checked; the output stays in `getOutput`. */
    void process (const juce::AudioBuffer<float>& input);

    /** `numBlocks` calls of `blockSize` samples, each followed by a pause as long as the block
        lasts, as an audio device paces its callbacks; `beforeEachBlock` runs before each call. */
    void playInRealTime (int numBlocks, int blockSize, const std::function<void()>& beforeEachBlock = {});

    /** The audio thread of a run that other threads share: finds the processing lock, sets
        `started` so that they begin, plays `numBlocks` in real time when the lock was found, and
        sets `done`, on which they stop. */
    void playBesideOtherThreads (int numBlocks, int blockSize, std::atomic<bool>& started, std::atomic<bool>& done,
                                 const std::function<void()>& beforeEachBlock = {});

    const juce::AudioBuffer<float>& getOutput() const noexcept { return output; }
    int getFrameworkCalls() const noexcept { return frameworkCalls; }
    juce::AudioPluginInstance& getPlugin() noexcept { return *plugin; }
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }
    juce::AudioProcessorParameter& getParameter (const juce::String& parameterName);

    /** The plug-in's own parameters, without the wrapper's bypass. */
    std::vector<juce::AudioProcessorParameter*> parameters;

private:
    void call (int numSamples);
    void checkCall (const AudioThreadMonitor::Watched& watched);
    float nextAutomationValue();

    Tally& tally;
    juce::String name;
    juce::Random random;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::optional<TestSignal> signal;
    std::optional<ScriptedTransport> transport;
    juce::AudioBuffer<float> buffer;
    juce::AudioBuffer<float> output;
    juce::MidiBuffer midi;
    const void* processingLock = nullptr;
    double sampleRate = 0.0;
    int preparedBlockSize = 0;
    int calls = 0;
    int frameworkCalls = 0;
};

} // namespace lumivex::validation
