#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumivex::validation
{

/** Seeded noise in stretches of a random level, silence and noise below the smallest normal float
    among them, so that the plug-in meets loud input, decaying tails and denormal input. */
class TestSignal
{
public:
    TestSignal (juce::int64 seed, double sampleRate);

    /** Writes the next `numSamples` samples of every channel of `buffer` from `startSample` on. */
    void fill (juce::AudioBuffer<float>& buffer, int startSample, int numSamples);

private:
    void startStretch();

    juce::Random random;
    int stretchLength;
    int remaining = 0;
    float level = 0.0f;
};

} // namespace lumivex::validation
