#include "engine/VibratoLfo.h"

#include <cmath>

void VibratoLfo::processBlock (const float* rate, const float* stereoOffset, float* output, int numSamples) noexcept
{
    // Only the first sample of a block can find a resynchronisation pending.
    if (numSamples > 0 && resyncSample >= 0)
        resynchronise (rate[0]);

    // In locals for the loop: the output, an array of floats, could for all the compiler knows hold
    // the phase itself, which would then go through memory at every sample.
    float current = phase;
    const float inverse = inverseSampleRate;

    for (int j = 0; j < numSamples; ++j)
    {
        output[j] = (float) ((double) position (current, stereoOffset, j) * 6.283185307179586);
        current = advanced (current, rate[j] * inverse);
    }

    phase = current;

    for (int j = 0; j < numSamples; ++j)
        output[j] = table.sine (output[j]);
}

void VibratoLfo::resynchronise (float rate) noexcept
{
    // In double precision: a position of minutes in samples would lose the phase in float.
    const double seconds = (double) resyncSample * (double) inverseSampleRate;
    const double period = 1.0 / (double) rate;
    phase = (float) ((double) rate * std::fmod (seconds, period));
    resyncSample = -1;
}

float VibratoLfo::position (float at, const float* stereoOffset, int j) noexcept
{
    if (stereoOffset == nullptr)
        return at;

    float p = at + stereoOffset[j];

    // A sum of exactly 0 reads 1.0, a whole turn, whose sine is the same 0.
    if (p >= 1.0f)
        p -= 1.0f;
    else if (p <= 0.0f)
        p += 1.0f;

    return p;
}

float VibratoLfo::advanced (float from, float increment) noexcept
{
    float p = from + increment;

    if (p >= 1.0f)
        p -= 1.0f;
    else if (p < 0.0f)
        p += 1.0f;

    return p;
}
