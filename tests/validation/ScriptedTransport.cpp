#include "ScriptedTransport.h"

namespace lumivex::validation
{

namespace
{
double randomTempo (juce::Random& random)
{
    return 40.0 + 200.0 * random.nextDouble();
}
} // namespace

ScriptedTransport::ScriptedTransport (juce::int64 seed, double rate)
    : random (seed),
      sampleRate (rate),
      bpm (randomTempo (random))
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ScriptedTransport::getPosition() const
{
    PositionInfo position;
    position.setBpm (bpm);
    position.setTimeInSamples (time);
    position.setPpqPosition ((double) time / sampleRate * bpm / 60.0);
    position.setIsPlaying (playing);
    return position;
}

void ScriptedTransport::advance (int numSamples)
{
    time += numSamples;

    if (random.nextDouble() * sampleRate * 2.0 >= numSamples)
        return;

    switch (random.nextInt (3))
    {
        case 0:  playing = ! playing; break;
        case 1:  bpm = randomTempo (random); break;
        default: time = (juce::int64) ((random.nextDouble() * 62.0 - 2.0) * sampleRate); break;
    }
}

} // namespace lumivex::validation
