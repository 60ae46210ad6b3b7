#pragma once

#include "engine/StateVariableFilter.h"

#include <juce_core/juce_core.h>

/** Runs a core's stages over a block with the same operations on every sample as one stage after
    the other, in the lanes of SSE registers: lane s for stage s, one register for each section.

    At step t, section 0 of stage s works on sample t - 2s and section 1 on sample t - 2s - 1, each
    on what the section before it gave at step t - 1:

        sample at step t        0   1   2   3   4   5   6   7   8
        stage 0, section 0      0   1   2   3   4   5   6   7   8
        stage 0, section 1      .   0   1   2   3   4   5   6   7
        stage 1, section 0      .   .   0   1   2   3   4   5   6
        stage 1, section 1      .   .   .   0   1   2   3   4   5
        stage 2, section 0      .   .   .   .   0   1   2   3   4
        stage 2, section 1      .   .   .   .   .   0   1   2   3
        stage 3, section 0      .   .   .   .   .   .   0   1   2
        stage 3, section 1      .   .   .   .   .   .   .   0   1

    So the eight recursions of a step are independent: one step waits for one section, where one
    stage after the other waits for all eight in turn.

    The output equals that of StateVariableFilter::processBlock bit for bit only while every
    operation stays the stage's own and in its order, nothing is contracted into a fused
    multiply-add (-ffp-contract=off), and each state takes the offset's round trip through double
    precision wherever that could change it; otherwise
    PsychedelicVibrato_Core.StagesRunInOrderOnTheOscillatorsCutoffs and
    ReferenceRender.EverySampleEqualsThePlainRendering fail. */
class FilterCascade
{
public:
    /** One stage a lane of an SSE register. */
    static constexpr int stageCount = 4;

    /** The step at which the last section works on a block's first sample: the last section
        finishes a sample this many steps after the first began it. */
    static constexpr int latency = 2 * stageCount - 1;

    /** Sizes the coefficient lanes for blocks of up to maximumBlockSize samples. */
    void prepare (int maximumBlockSize);

    /** Computes the coefficients of a block ahead of its recursion. Stages 0 and 1 give the notch
        with the damping of the emphasis control, stages 2 and 3 the allpass with the damping of no
        emphasis. numSamples must not exceed the prepared size. */
    void computeCoefficients (const StateVariableFilter (&stages)[stageCount],
                              const juce::HeapBlock<float> (&cutoffs)[stageCount], const float* emphasis,
                              int numSamples) noexcept;

    /** One channel's stages, run on the coefficients that its cascade computed last. */
    struct Channel
    {
        const FilterCascade& coefficients;
        StateVariableFilter (&stages)[stageCount];
        const float* input;
        float* output;
    };

    static void process (const Channel& channel, int numSamples) noexcept;

    /** The same as processing each channel on its own, with the two channels' steps in one loop. */
    static void processPair (const Channel& left, const Channel& right, int numSamples) noexcept;

private:
    template <int channelCount>
    static void runSteps (const Channel (&channels)[channelCount], int numSamples) noexcept;

    /** Per step one lane a stage, for the sample that section 0 of the stage works on and 0 where
        that sample lies outside the block, from the step before the first on: the tuning g, the
        damping k, g + k and 1 / (g (g + k) + 1). */
    juce::HeapBlock<float> tuning, damping, tuningPlusDamping, normaliser;
};
