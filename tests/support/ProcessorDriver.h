#pragma once

#include "engine/OrvantaTemplateAudioProcessor.h"
#include "support/AllocationCounter.h"

#include <optional>

/** Drives the processor as a host does: its transport, its parameters, its layout and its blocks. */
namespace orvanta::test
{

using Position = juce::AudioPlayHead::PositionInfo;

/** A host transport that reports the position last set, or nothing when none is set. */
struct ScriptedPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return position; }
    juce::Optional<PositionInfo> position;
};

/** A position at a sample time and a musical position; a tempo of nullopt is one the host does not report. */
inline Position positionAt (double timeInSamples, double ppq, std::optional<double> bpm = 120.0, bool playing = true)
{
    Position position;
    if (bpm.has_value())
        position.setBpm (*bpm);
    position.setPpqPosition (ppq);
    position.setTimeInSamples ((int64_t) timeInSamples);
    position.setIsPlaying (playing);
    return position;
}

/** Sets a parameter to a value in its own units, as a host's automation would. */
inline void setParameter (OrvantaTemplateAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** The value that the next block reads, in the parameter's own units. */
inline float rawParameter (OrvantaTemplateAudioProcessor& processor, const juce::String& id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

/** Asks for one input and one output bus of the given sets; false when the processor refuses them. */
inline bool setLayout (juce::AudioProcessor& processor, const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return processor.setBusesLayout (layout);
}

/** Processes one block in place and returns the number of heap allocations that it made. */
inline int processCountingAllocations (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    AllocationCounter allocations;
    processor.processBlock (buffer, midi);
    return allocations.getCount();
}

/** White noise in [-1, 1), the same for the same seed. */
inline juce::AudioBuffer<float> noise (int channels, int numSamples, int seed = 1)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, numSamples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
    return buffer;
}

} // namespace orvanta::test
