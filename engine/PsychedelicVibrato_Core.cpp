#include "engine/PsychedelicVibrato_Core.h"

#include <algorithm>

namespace
{
// 2^(7/12) rounded to float: an equal-tempered fifth.
constexpr float fifth = 1.4983071f;
} // namespace

void PsychedelicVibrato_Core::prepare (float sampleRate, int maximumBlockSize)
{
    if (maximumBlockSize > 0)
        bufferSize = maximumBlockSize;

    const float inverseSampleRate = 1.0f / sampleRate;

    for (auto& filter : filters)
        filter.inverseSampleRate = inverseSampleRate;

    lfo.inverseSampleRate = inverseSampleRate;

    // At half the sample rate a stage's tuning tangent turns over to negative values and the stage
    // diverges. The sweep stays below 0.98 of it from 11.025 kHz up, where this bound never applies.
    maximumCutoff = 0.49f * sampleRate;

    for (auto& buffer : cutoffBuffers)
        buffer.allocate ((size_t) bufferSize, false);

    lfoBuffer.allocate ((size_t) bufferSize, false);
    cascade.prepare (bufferSize);
    reset();
}

void PsychedelicVibrato_Core::reset() noexcept
{
    for (auto& filter : filters)
        filter.reset();

    lfo.phase = 0.0f;
}

void PsychedelicVibrato_Core::processBlock (const float* input, const float* range, const float* emphasis,
                                            const float* rate, const float* depth, const float* stereoOffset,
                                            float* output, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // The two notch stages and the two allpass stages side by side in the cascade's lanes, with
    // the result of running one after the other over the whole block.
    sweep (range, emphasis, rate, depth, stereoOffset, numSamples);
    FilterCascade::process ({ cascade, filters, input, output }, numSamples);
}

void PsychedelicVibrato_Core::processPair (PsychedelicVibrato_Core& left, PsychedelicVibrato_Core& right,
                                           const float* inputL, const float* inputR, const float* range,
                                           const float* emphasis, const float* rate, const float* depth,
                                           const float* stereoOffset, float* outputL, float* outputR,
                                           int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    left.sweep (range, emphasis, rate, depth, nullptr, numSamples);
    right.sweep (range, emphasis, rate, depth, stereoOffset, numSamples);
    FilterCascade::processPair ({ left.cascade, left.filters, inputL, outputL },
                                { right.cascade, right.filters, inputR, outputR }, numSamples);
}

void PsychedelicVibrato_Core::sweep (const float* range, const float* emphasis, const float* rate,
                                     const float* depth, const float* stereoOffset, int numSamples) noexcept
{
    lfo.processBlock (rate, stereoOffset, lfoBuffer, numSamples);
    computeCutoffs (range, depth, numSamples);
    cascade.computeCoefficients (filters, cutoffBuffers, emphasis, numSamples);
}

void PsychedelicVibrato_Core::computeCutoffs (const float* range, const float* depth, int numSamples) noexcept
{
    for (int j = 0; j < numSamples; ++j)
    {
        const float f1 = lfoBuffer[j] * range[j] * depth[j] + range[j];
        const float f2 = f1 + f1;
        cutoffBuffers[0][j] = std::min (f1, maximumCutoff);
        cutoffBuffers[1][j] = std::min (f2, maximumCutoff);
        cutoffBuffers[2][j] = std::min (f1 * fifth, maximumCutoff);
        cutoffBuffers[3][j] = std::min (f2 * fifth, maximumCutoff);
    }
}
