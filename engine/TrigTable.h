#pragma once

#include <cmath>

/** Sine and tangent tables of 2048 entries over one turn, read with linear interpolation, so that
    the audio path never calls the maths library. */
struct TrigTable
{
    TrigTable()
    {
        sinTable[0] = 0.0f;
        tanTable[0] = 0.0f;

        for (int k = 1; k < tableSize; ++k)
        {
            // The angle is a single-precision product, and sine and tangent are taken in single precision.
            const float a = (float) k * 0.0030679617f;
            sinTable[k] = std::sin (a);
            tanTable[k] = std::tan (a);
        }
    }

    /** Valid for 0 <= angle < 4 pi. */
    float sine (float angle) const noexcept     { return lookup (sinTable, angle); }

    /** Valid for 0 <= angle < 4 pi. */
    float tangent (float angle) const noexcept  { return lookup (tanTable, angle); }

    static constexpr int tableSize = 2048;
    float sinTable[tableSize];
    float tanTable[tableSize];
    float indexScale = 325.94931f;

private:
    float lookup (const float* t, float angle) const noexcept
    {
        const float x = angle * indexScale;
        const int i = (int) x;

        // Masking gives the same entries as one wrap for every index of the valid range and keeps
        // the read inside the table for any angle a caller passes.
        const int i0 = i & (tableSize - 1);
        const int i1 = (i + 1) & (tableSize - 1);
        const float f = x - (float) i;
        return t[i0] + f * (t[i1] - t[i0]);
    }
};
