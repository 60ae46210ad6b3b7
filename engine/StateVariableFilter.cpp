/*
 * Runs each sample through two state-variable sections in series that share one set of
 * coefficients but keep separate integrator states, which carry over between blocks until reset.
 */
#include "engine/StateVariableFilter.h"

void StateVariableFilter::processBlock (const float* input, const float* frequency, const float* emphasis,
                                        int response, float* output, int numSamples) noexcept
{
    for (int j = 0; j < numSamples; ++j)
    {
        const float g = tuningFor (frequency[j]);
        const float k = emphasis != nullptr ? dampingFor (emphasis[j]) : dampingWithoutEmphasis;
        // Solves the feedback loop within the current sample, so hp needs no delayed output; g = 1
        // and k = 2 give 1 / (1 * 3 + 1) = 0.25.
        const float d = 1.0f / (g * (g + k) + 1.0f);

        const float y0 = processSection (0, input[j], g, k, d, response);
        output[j] = processSection (1, y0, g, k, d, response);
    }
}

float StateVariableFilter::processSection (int section, float x, float g, float k, float d, int response) noexcept
{
    const auto a1 = (float) ((double) state1[section] + stateOffset);
    const auto a2 = (float) ((double) state2[section] + stateOffset);

    const float hp = (x - a2 - (g + k) * a1) * d;
    const float bp = g * hp + a1;
    const float lp = g * bp + a2;

    // Each new state equals twice the integrator's output minus its old state, the trapezoidal
    // rule; regrouping the sums would change the rounding that FilterCascade matches.
    state1[section] = (float) ((double) (g * hp + bp) - stateOffset);
    state2[section] = (float) ((double) (g * bp + lp) - stateOffset);

    switch (response)
    {
        case highpass: return hp;
        case bandpass: return bp;
        case notch:    return lp + hp;
        case peak:     return lp - hp;
        // As hp + k * bp + lp equals x, this is x - 2 * k * bp.
        case allpass:  return lp - k * bp + hp;
        default:       return lp;
    }
}

void StateVariableFilter::reset() noexcept
{
    for (int i = 0; i < 16; ++i)
    {
        state1[i] = 0.0f;
        state2[i] = 0.0f;
    }
}
