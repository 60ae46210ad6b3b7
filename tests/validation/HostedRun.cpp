/*
 * Drives one plug-in instance through seeded audio calls and reports what goes wrong to the tally.
 * `prepare` builds the signal, the transport and the buffer, and `findProcessingLock` then obtains
 * the lock by which `call` separates plug-in events from framework events. Both `process`
 * overloads fill `buffer` and end in `call`, which processes in place under the monitor, checks
 * the result and moves the transport on. Signal, transport and automation all draw on the one
 * `random`, so the order of the calls decides the values that a seed gives.
 */
#include "HostedRun.h"

#include "support/HostedPlugin.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace lumivex::validation
{

namespace
{
// The plug-in's filters pass, notch and phase-shift: with input within ±1, anything beyond this
// is a filter running away, not the sound.
constexpr float outputLimit = 4.0f;

constexpr float valuesNoHostShouldSend[] = { std::numeric_limits<float>::quiet_NaN(),
                                             std::numeric_limits<float>::infinity(),
                                             -std::numeric_limits<float>::infinity(),
                                             -0.25f,
                                             1.25f };

juce::AudioProcessor::BusesLayout busesLayout (Layout layout)
{
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout == Layout::stereoToStereo ? juce::AudioChannelSet::stereo()
                                                           : juce::AudioChannelSet::mono());
    buses.outputBuses.add (layout == Layout::monoToMono ? juce::AudioChannelSet::mono()
                                                        : juce::AudioChannelSet::stereo());
    return buses;
}

/** The first sample of `block` that fails `isFaulty`, as text; empty when none does. */
template <typename Predicate>
juce::String firstFaultySample (const juce::AudioBuffer<float>& block, Predicate&& isFaulty)
{
    // Goes channel by channel, so the sample reported is the first of the lowest faulty channel,
    // not necessarily the earliest in time.
    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (int i = 0; i < block.getNumSamples(); ++i)
            if (isFaulty (block.getSample (channel, i)))
                return "channel " + juce::String (channel) + " sample " + juce::String (i) + " is "
                       + juce::String (block.getSample (channel, i), 10);

    return {};
}
} // namespace

juce::String describe (Layout layout)
{
    switch (layout)
    {
        case Layout::monoToMono:   return "mono->mono";
        case Layout::monoToStereo: return "mono->stereo";
        default:                   return "stereo->stereo";
    }
}

HostedRun::HostedRun (Tally& tallyToUse, const juce::String& runName, juce::int64 seed)
    : tally (tallyToUse),
      name (runName),
      random (seed),
      plugin (orvanta::test::loadBuiltPlugin())
{
    if (! tally.check (plugin != nullptr, [this] { return name + ": the built VST3 does not load"; }))
        return;

    // The bypass parameter is left out, so `automate` never touches it.
    for (auto* parameter : plugin->getParameters())
        if (parameter != plugin->getBypassParameter())
            parameters.push_back (parameter);

    tally.check (parameters.size() == 9, [this] {
        return name + ": " + juce::String ((int) parameters.size()) + " parameters";
    });
}

bool HostedRun::prepare (double newSampleRate, int maximumBlockSize, Layout layout)
{
    // The constructor has already reported a failed load; the false result keeps callers from
    // going on to use the null instance.
    if (plugin == nullptr)
        return false;

    // Resources are released first because the bus layout may change only while the processor is
    // not prepared.
    plugin->releaseResources();
    const bool laidOut = plugin->setBusesLayout (busesLayout (layout));
    tally.check (laidOut, [&] { return name + ": layout " + describe (layout) + " refused"; });

    sampleRate = newSampleRate;
    // Each seed is the next draw from `random`, so swapping these two lines would change both the
    // signal and the transport of every run.
    signal.emplace (random.nextInt64(), sampleRate);
    transport.emplace (random.nextInt64(), sampleRate);
    plugin->setPlayHead (&*transport);
    // The same channels carry input and output, so the larger count is needed: mono->stereo has 1
    // in and 2 out, which gives 2.
    const auto channels = juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
    buffer.setSize (channels, maximumBlockSize);
    buffer.clear();
    preparedBlockSize = maximumBlockSize;
    plugin->prepareToPlay (sampleRate, maximumBlockSize);
    return laidOut;
}

bool HostedRun::findProcessingLock()
{
    buffer.clear();
    const auto plainCall = [this] {
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), 1);
        plugin->processBlock (block, midi);
    };

    // The first call carries the parameters' values from before the prepare.
    plainCall();
    // `processingLock` must be set before the first `call`, which passes it to the monitor.
    processingLock = AudioThreadMonitor::findProcessingLock (plainCall);
    const bool found = tally.check (processingLock != nullptr, [this] {
        return name + ": a plain call into the plug-in module took no lock or more than one, not just the wrapper's";
    });

    // A call known to allocate in the module: the wrapper copies its channel mapping in every call.
    return found && tally.check (AudioThreadMonitor::watch (processingLock, plainCall).framework.allocations > 0, [this] {
        return name + ": a plain call allocated nothing in the plug-in module, where the wrapper copies its channel mapping";
    });
}

void HostedRun::automate (const juce::AudioProcessorParameter* held)
{
    // The held parameter is skipped before the draw, so it uses up no random number; its value is
    // left to another thread.
    for (auto* parameter : parameters)
        if (parameter != held && random.nextInt (3) == 0)
            parameter->setValue (nextAutomationValue());
}

float HostedRun::nextAutomationValue()
{
    // Of the 100 equally likely kinds, 0 and 1 give exactly 0.0 and 1.0, 2 picks one of the five
    // values in the table, and the other 97 give a uniform value from 0 up to but not including 1.
    const auto kind = random.nextInt (100);

    if (kind < 2)
        return (float) kind;

    if (kind == 2)
        return valuesNoHostShouldSend[random.nextInt ((int) std::size (valuesNoHostShouldSend))];

    return random.nextFloat();
}

juce::AudioProcessorParameter& HostedRun::getParameter (const juce::String& parameterName)
{
    return *orvanta::test::findHostedParameter (*plugin, parameterName);
}

void HostedRun::process (int numSamples)
{
    signal->fill (buffer, 0, numSamples);
    call (numSamples);
}

void HostedRun::process (const juce::AudioBuffer<float>& input)
{
    // Input channels repeat when the buffer has more of them: with mono input and two buffer
    // channels, 0 % 1 and 1 % 1 both select channel 0. The input must have at least one channel
    // and fit the prepared block size.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        buffer.copyFrom (channel, 0, input, channel % input.getNumChannels(), 0, input.getNumSamples());

    call (input.getNumSamples());
}

void HostedRun::playInRealTime (int numBlocks, int blockSize, const std::function<void()>& beforeEachBlock)
{
    // 512 samples at 48000 Hz last about 10.7 ms. The pause comes on top of the processing time,
    // so a run takes somewhat longer than its audio.
    const auto blockLength = std::chrono::duration<double> (blockSize / sampleRate);

    for (int block = 0; block < numBlocks; ++block)
    {
        if (beforeEachBlock)
            beforeEachBlock();

        process (blockSize);
        std::this_thread::sleep_for (blockLength);
    }
}

void HostedRun::playBesideOtherThreads (int numBlocks, int blockSize, std::atomic<bool>& started,
                                        std::atomic<bool>& done, const std::function<void()>& beforeEachBlock)
{
    // Comes before `started` is set, so that jobs waiting for the flag change no parameter during
    // the plain calls.
    const bool found = findProcessingLock();
    // Set even when no lock was found; otherwise the jobs in `waitFor` would spin forever and
    // `runJobs` would not return.
    started = true;

    if (found)
        playInRealTime (numBlocks, blockSize, beforeEachBlock);

    // Also reached without a lock, because other jobs may loop until they see this flag.
    done = true;
}

void HostedRun::call (int numSamples)
{
    // `output` is a view of `buffer`, not a copy: the plug-in overwrites its input there, and the
    // result lasts only until the buffer is next filled or resized. The view is set up before the
    // watch begins, which keeps it out of the counted events.
    output.setDataToReferTo (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples);
    const auto watched = AudioThreadMonitor::watch (processingLock, [this] { plugin->processBlock (output, midi); });
    checkCall (watched);
    // The transport moves only after the call, so the plug-in sees the position of the block's
    // first sample. `calls` also rises after the check, so failure messages number calls from 0.
    transport->advance (numSamples);
    ++calls;
}

void HostedRun::checkCall (const AudioThreadMonitor::Watched& watched)
{
    const auto where = [this] {
        return name + ", call " + juce::String (calls) + " of " + juce::String (output.getNumSamples()) + " samples: ";
    };

    // The comparison is negated so that NaN fails too: `NaN <= 4` is false, whereas a plain `> 4`
    // test would let NaN pass.
    const auto runaway = firstFaultySample (output, [] (float x) { return ! (std::abs (x) <= outputLimit); });
    tally.check (runaway.isEmpty(), [&] { return where() + "output not finite or beyond the limit: " + runaway; });

    // FLT_MIN is the smallest normal float, about 1.2e-38. Exact zero lies below it but is no
    // denormal, hence the separate test.
    const auto denormal = firstFaultySample (output, [] (float x) { return x != 0.0f && std::abs (x) < FLT_MIN; });
    tally.check (denormal.isEmpty(), [&] { return where() + "denormal output: " + denormal; });

    tally.check (watched.plugin.heap() == 0, [&] {
        return where() + juce::String (watched.plugin.heap()) + " heap calls in the plug-in's own code";
    });
    tally.check (watched.plugin.locks == 0, [&] {
        return where() + juce::String (watched.plugin.locks) + " lock calls in the plug-in's own code";
    });

    // Framework events are added up rather than checked, so they fail no call here.
    frameworkCalls += watched.framework.heap() + watched.framework.locks;
}

} // namespace lumivex::validation
