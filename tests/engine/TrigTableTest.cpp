/*
 * Checks the 2048-entry sine and tangent tables entry by entry and through their interpolated
 * lookup. Where a lookup between entries is compared exactly, the expected value repeats its steps
 * in float: scale the angle, split it into index and fraction, interpolate. The tests share one
 * constant table.
 */
#include "engine/TrigTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const TrigTable table;
} // namespace

TEST (TrigTable, EntriesAreSinglePrecisionSineAndTangentOfTheFloatAngle)
{
    struct Case { int k; float sine; float tangent; };
    // Entry k belongs to the angle k * 2 pi / 2048. At k = 512 the float nearest pi / 2 lies just
    // above it, so the tangent is large and negative, not infinite.
    const Case cases[] = {
        { 0, 0.0f, 0.0f },
        { 1, 0.00306795677f, 0.00306797121f },
        { 256, 0.707106769f, 1.0f },
        { 512, 1.0f, -22877334.0f },
        { 1024, -8.74227766e-08f, 8.74227766e-08f },
        { 2047, -0.00306779053f, -0.00306780497f },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (table.sinTable[c.k], c.sine) << c.k;
        EXPECT_EQ (table.tanTable[c.k], c.tangent) << c.k;
    }

    EXPECT_EQ (table.indexScale, 325.94931f);
}

TEST (TrigTable, LookupAtZeroAndAtTwoPiGivesEntryZero)
{
    EXPECT_EQ (table.sine (0.0f), 0.0f);
    ASSERT_EQ (6.2831855f * table.indexScale, 2048.0f);
    EXPECT_EQ (table.sine (6.2831855f), 0.0f);
}

TEST (TrigTable, LookupInterpolatesLinearlyBetweenEntries)
{
    EXPECT_NEAR (table.sine (1.5707964f), 1.0f, 1e-6f);
    EXPECT_NEAR (table.tangent (0.7853982f), 1.0f, 1e-5f);

    const float halfway = 100.5f / table.indexScale;
    // Scaled back rather than taken as 100.5, because rounding in the division may move it.
    const float x = halfway * table.indexScale;
    const float f = x - 100.0f;
    EXPECT_EQ (table.sine (halfway), table.sinTable[100] + f * (table.sinTable[101] - table.sinTable[100]));
}

TEST (TrigTable, LastIntervalInterpolatesTowardsEntryZero)
{
    const float angle = 2047.5f / table.indexScale;
    const float f = angle * table.indexScale - 2047.0f;
    EXPECT_EQ (table.sine (angle), table.sinTable[2047] + f * (0.0f - table.sinTable[2047]));
}

TEST (TrigTable, SecondTurnReadsTheFirstTurnsEntries)
{
    const float angle = 2053.0f / table.indexScale;
    const float x = angle * table.indexScale;
    const float f = x - (float) (int) x;
    // Index 2053 less one turn of 2048 is entry 5, or entry 4 with a fraction near 1 if x rounds
    // to below 2053.
    const int i = (int) x - 2048;
    EXPECT_EQ (table.sine (angle), table.sinTable[i] + f * (table.sinTable[i + 1] - table.sinTable[i]));
}

TEST (TrigTable, AnglesBeyondTheValidRangeStayInsideTheTable)
{
    // 20 radians is an index of about 6519, and -3 gives a negative one; a finite result is
    // required, not a particular value.
    for (const float angle : { 20.0f, 1.0e6f, -3.0f })
        EXPECT_TRUE (std::isfinite (table.tangent (angle))) << angle;
}
