#include "TestSignal.h"

namespace lumivex::validation
{

namespace
{
constexpr float levels[] = { 1.0f, 0.5f, 0.05f, 1.0e-4f, 0.0f, 1.0e-39f };
}

TestSignal::TestSignal (juce::int64 seed, double sampleRate)
    : random (seed),
      stretchLength ((int) (sampleRate * 0.25))
{
}

void TestSignal::fill (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    for (int i = startSample; i < startSample + numSamples; ++i)
    {
        if (--remaining < 0)
            startStretch();

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));
    }
}

void TestSignal::startStretch()
{
    level = levels[random.nextInt ((int) std::size (levels))];
    remaining = 1 + random.nextInt (stretchLength);
}

} // namespace lumivex::validation
