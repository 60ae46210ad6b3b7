#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumivex::validation
{

/** The host's transport, seeded: a tempo between 40 and 240 BPM, and now and then a start, a stop,
    a tempo change or a jump, also to a position before the song's start. The thread that
    processes moves it between blocks, so it is only ever read and moved on that thread. */
class ScriptedTransport : public juce::AudioPlayHead
{
public:
    ScriptedTransport (juce::int64 seed, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;

    /** Moves on by a block of `numSamples`, with about one event every two seconds of audio. */
    void advance (int numSamples);

private:
    juce::Random random;
    double sampleRate;
    double bpm;
    juce::int64 time = 0;
    bool playing = true;
};

} // namespace lumivex::validation
