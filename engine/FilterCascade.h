#pragma once

#include "engine/StateVariableFilter.h"

#include <juce_core/juce_core.h>

/** Runs a core's four stages over a block with the same operations on every sample as one stage
    after the other, in the four lanes of SSE registers.

    Section 0 of stage s works on sample t - 2s at step t and section 1 on sample t - 2s - 1, so
    each step takes its inputs from the step before and its eight recursions are independent: one
    step waits for one section, where one stage after the other waits for all eight in turn. */
class FilterCascade
{
public:
    /** Sizes the coefficient lanes for blocks of up to maximumBlockSize samples. */
    void prepare (int maximumBlockSize);

    /** Computes the coefficients of a block ahead of its recursion. Stages 0 and 1 give the notch
        with the damping of the emphasis control, stages 2 and 3 the allpass with a damping of 2.
        numSamples must not exceed the prepared size. */
    void computeCoefficients (const StateVariableFilter (&stages)[4], const juce::HeapBlock<float> (&cutoffs)[4],
                              const float* emphasis, int numSamples) noexcept;

    /** One channel's stages, run on the coefficients that its cascade computed last. */
    struct Channel
    {
        const FilterCascade& coefficients;
        StateVariableFilter (&stages)[4];
        const float* input;
        float* output;
    };

    static void process (const Channel& channel, int numSamples) noexcept;

    /** The same as processing each channel on its own, with the two recursions in one loop. */
    static void processPair (const Channel& left, const Channel& right, int numSamples) noexcept;

    /** The steps that the eight sections stand apart: the last section finishes a sample this many
        steps after the first began it. */
    static constexpr int latency = 7;

private:
    template <int channels>
    static void runSteps (const Channel (&chains)[channels], int numSamples) noexcept;

    /** Per step four lanes, lane s for the sample that section 0 of stage s works on, 0 where that
        sample lies outside the block: the tuning g, the damping k, g + k and 1 / (g (g + k) + 1). */
    juce::HeapBlock<float> tuning, damping, tuningPlusDamping, normaliser;
};
