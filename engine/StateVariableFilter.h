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

    /** The plain definition of the stage: FilterCascade matches it bit for bit, and the core's and
        the reference tests compare against its arithmetic.

        frequency: cutoff per sample in hertz; emphasis: the emphasis control per sample, or null for
        dampingWithoutEmphasis. input and output may be the same array. */
    void processBlock (const float* input, const float* frequency, const float* emphasis, int response,
                       float* output, int numSamples) noexcept;

    /** The tuning g for a cutoff in hertz: the tangent of pi times the cutoff over the sample rate. */
    float tuningFor (float frequency) const noexcept
    {
        return table.tangent ((float) ((double) inverseSampleRate * 3.141592653589793 * (double) frequency));
    }

    void reset() noexcept;

    /** The damping k where no emphasis control is given. */
    static constexpr float dampingWithoutEmphasis = 2.0f;

    /** The damping k of the notch stages for an emphasis control e from 0 to 1: 2 down to 0.166. */
    static float dampingFor (float emphasis) noexcept
    {
        // 5.5125003 is the single-precision product of 0.735 and 7.5.
        return 1.0f / (emphasis * 5.5125003f + 0.5f);
    }

    /** A tiny offset on the integrator states keeps them away from denormal values in silence; it is
        added when a state is read and subtracted when it is stored, in double precision and rounded
        back, as the stage's sound depends on exactly that. */
    static constexpr double stateOffset = 1e-15;

    /** Rounding to nearest gives every float further from zero than this back unchanged from the
        offset's round trip: the offset is less than half a unit in its last place. */
    static constexpr float offsetUnchangedAbove = 0x1p-25f;

    float inverseSampleRate = 0.0f;
    float state1[16] = {};
    float state2[16] = {};
    TrigTable table;

private:
    float processSection (int section, float x, float g, float k, float d, int response) noexcept;
};
