#pragma once

#include "engine/TrigTable.h"

/** One filter stage: two identical trapezoidal state-variable sections in cascade. */
class StateVariableFilter
{
public:
    /** Output of the stage; any other value gives the lowpass. */
    enum Response
    {
        lowpass = 0,
        highpass = 1,
        bandpass = 2,
        notch = 3,
        peak = 4,
        allpass = 5
    };

    /** frequency: cutoff per sample in hertz; emphasis: the emphasis control per sample, or null for
        a damping of 2. input and output may be the same array. */
    void processBlock (const float* input, const float* frequency, const float* emphasis, int response,
                       float* output, int numSamples) noexcept;

    void reset() noexcept;

    /** The damping k of the notch stages for an emphasis control e from 0 to 1: 2 down to 0.166. */
    static float dampingFor (float emphasis) noexcept;

    float inverseSampleRate = 0.0f;
    float state1[16] = {};
    float state2[16] = {};
    TrigTable table;

private:
    float processSection (int section, float x, float g, float k, float d, int response) noexcept;
};
