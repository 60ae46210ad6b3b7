#pragma once

#include "engine/TrigTable.h"

/** The sine oscillator of one core, with a resynchronisation point set from the host position. */
struct VibratoLfo
{
    /** Writes the oscillator's sine per sample. stereoOffset, in cycles, may be null. */
    void processBlock (const float* rate, const float* stereoOffset, float* output, int numSamples) noexcept;

    float inverseSampleRate = 1.0f / 44100.0f;
    float phase = 0.0f;

    /** A sample position from which the next block derives the phase afresh; -1 for none. */
    int resyncSample = -1;

    TrigTable table;

private:
    void resynchronise (float rate) noexcept;
    /** The phase read at sample j, with the stereo offset if there is one. */
    static float position (float at, const float* stereoOffset, int j) noexcept;

    /** The phase moved on by one sample's increment, kept in [0, 1). */
    static float advanced (float from, float increment) noexcept;
};
