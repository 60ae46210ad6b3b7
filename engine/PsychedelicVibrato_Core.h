#pragma once

#include "engine/FilterCascade.h"
#include "engine/StateVariableFilter.h"
#include "engine/VibratoLfo.h"

#include <juce_core/juce_core.h>

/** The wet signal path of one channel: a sine oscillator sweeps two notch stages, at the base
    frequency and an octave above, and two allpass stages a fifth above each. */
class PsychedelicVibrato_Core
{
public:
    PsychedelicVibrato_Core() = default;

    /** Adopts the sample rate, replaces the work buffers and resets; a maximumBlockSize of 0 or
        less keeps the previous buffer size. */
    void prepare (float sampleRate, int maximumBlockSize);

    /** Clears the filter states and the oscillator phase; a pending resynchronisation stays. */
    void reset() noexcept;

    /** Every control holds one value per sample; stereoOffset may be null. numSamples must not
        exceed bufferSize. */
    void processBlock (const float* input, const float* range, const float* emphasis, const float* rate,
                       const float* depth, const float* stereoOffset, float* output, int numSamples) noexcept;

    /** Both channels of a stereo pair: the same as left.processBlock with no stereo offset and then
        right.processBlock with stereoOffset, each on its own input and output, but with the two
        channels' filter recursions run side by side, where each would mostly wait for its own. */
    static void processPair (PsychedelicVibrato_Core& left, PsychedelicVibrato_Core& right, const float* inputL,
                             const float* inputR, const float* range, const float* emphasis, const float* rate,
                             const float* depth, const float* stereoOffset, float* outputL, float* outputR,
                             int numSamples) noexcept;

    int bufferSize = 16384;
    StateVariableFilter filters[4];
    VibratoLfo lfo;
    juce::HeapBlock<float> cutoffBuffers[4];
    juce::HeapBlock<float> lfoBuffer;

    /** The highest cutoff a stage is tuned to, just below half the sample rate; set by prepare. */
    float maximumCutoff = 0.0f;

private:
    FilterCascade cascade;

    /** Runs the oscillator and computes the cutoffs and the stages' coefficients for a block. */
    void sweep (const float* range, const float* emphasis, const float* rate, const float* depth,
                const float* stereoOffset, int numSamples) noexcept;
    void computeCutoffs (const float* range, const float* depth, int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PsychedelicVibrato_Core)
};
