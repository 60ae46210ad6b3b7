#include "engine/VibratoLfo.h"

#include <cmath>

void VibratoLfo::processBlock (const float* rate, const float* stereoOffset, float* output, int numSamples) noexcept
{
    for (int j = 0; j < numSamples; ++j)
    {
        if (resyncSample >= 0)
            resynchronise (rate[0]);

        output[j] = (float) ((double) position (stereoOffset, j) * 6.283185307179586);
        advance (rate[j]);
    }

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

float VibratoLfo::position (const float* stereoOffset, int j) const noexcept
{
    if (stereoOffset == nullptr)
        return phase;

    float p = phase + stereoOffset[j];

    // A sum of exactly 0 reads 1.0, a whole turn, whose sine is the same 0.
    if (p >= 1.0f)
        p -= 1.0f;
    else if (p <= 0.0f)
        p += 1.0f;

    return p;
}

void VibratoLfo::advance (float rate) noexcept
{
    phase = phase + rate * inverseSampleRate;

    if (phase >= 1.0f)
        phase -= 1.0f;
    else if (phase < 0.0f)
        phase += 1.0f;
}
