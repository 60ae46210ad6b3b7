#pragma once

#include <cstdint>

/** A one-pole glide of one control value towards its target, one value per sample. */
struct ParameterSmoother
{
    /** Writes n smoothed values into buffer. A snapState other than -1 jumps to the target first. */
    void process (float target, float* buffer, int n) noexcept;

    float coefficient = 0.0f;
    float current = 0.0f;
    int32_t snapState = -1;
};
