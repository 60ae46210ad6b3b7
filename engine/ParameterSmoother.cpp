/*
 * Fills a buffer with a control value gliding towards its target, and keeps the last value for the
 * next call.
 */
#include "engine/ParameterSmoother.h"

void ParameterSmoother::process (float target, float* buffer, int n) noexcept
{
    if (snapState != -1)
    {
        current = target;
        snapState = -1;
    }

    if (current == target)
    {
        for (int i = 0; i < n; ++i)
            buffer[i] = target;

        return;
    }

    for (int i = 0; i < n; ++i)
    {
        // With coefficient 0.5, a glide from 0 to 1 writes 0.5, 0.75, 0.875.
        current = (target - current) * coefficient + current;
        buffer[i] = current;
    }
}
