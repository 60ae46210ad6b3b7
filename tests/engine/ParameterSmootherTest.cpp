/*
 * Feeds blocks to a one-pole smoother and checks its output, its rate, its one-time snap and an
 * empty block. The smoother carries current and snapState from one process call to the next.
 */
#include "engine/ParameterSmoother.h"

#include <gtest/gtest.h>

#include <vector>

TEST (ParameterSmoother, GlidesWithTheOnePoleRecursionFromTheFirstSample)
{
    ParameterSmoother smoother;
    smoother.coefficient = 0.00052346173f;
    smoother.current = 100.0f;
    std::vector<float> buffer (3);
    smoother.process (0.0f, buffer.data(), 3);

    float expected = 100.0f;
    for (auto value : buffer)
    {
        // The step comes before the output, so the first sample is already about 99.948 and not
        // 100.
        expected = (0.0f - expected) * 0.00052346173f + expected;
        EXPECT_EQ (value, expected);
    }

    EXPECT_EQ (smoother.current, expected);
}

TEST (ParameterSmoother, ReachesAboutSixtyThreePercentAfterOneTimeConstant)
{
    ParameterSmoother smoother;
    smoother.coefficient = 0.00052346173f;
    std::vector<float> buffer (1910);  // 39.8 ms at 48 kHz
    // After 1910 samples the remainder is (1 - coefficient)^1910, about 0.368.
    smoother.process (1.0f, buffer.data(), (int) buffer.size());
    EXPECT_NEAR (smoother.current, 0.632f, 0.002f);
}

TEST (ParameterSmoother, SnapJumpsToTheTargetOnce)
{
    ParameterSmoother smoother;
    smoother.coefficient = 0.5f;
    // Zero requests one jump to the target; process then sets -1 and glides again.
    smoother.snapState = 0;
    std::vector<float> buffer (4);
    smoother.process (7.0f, buffer.data(), 4);
    EXPECT_EQ (buffer, std::vector<float> (4, 7.0f));
    EXPECT_EQ (smoother.snapState, -1);

    smoother.process (8.0f, buffer.data(), 1);
    // Halfway from 7 to 8.
    EXPECT_EQ (buffer[0], 7.5f);
}

TEST (ParameterSmoother, EmptyBlockStillSnapsButWritesNothing)
{
    ParameterSmoother smoother;
    smoother.coefficient = 0.5f;
    smoother.current = 3.0f;
    float untouched = -1.0f;
    smoother.process (5.0f, &untouched, 0);
    EXPECT_EQ (smoother.current, 3.0f);
    EXPECT_EQ (untouched, -1.0f);

    smoother.snapState = 0;
    smoother.process (5.0f, &untouched, 0);
    EXPECT_EQ (smoother.current, 5.0f);
    EXPECT_EQ (untouched, -1.0f);
}
