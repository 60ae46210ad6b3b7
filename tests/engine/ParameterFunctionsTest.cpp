/*
 * Checks the functions that turn parameter values into display texts, and the pairs that map a
 * proportion from 0 to 1 onto a value range and back. Both halves are driven by tables of function
 * pointers, so one loop puts every function through the same checks. The mappings are compared
 * with worked values first, then each is run against its inverse, and the exact midpoint, clamping
 * and a real frequency range follow.
 */
#include "engine/ParameterFunctions.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace
{
    using TextFunction = juce::String (*) (float, int);

    struct TextCase
    {
        // Used only in the failure message, to tell which formatter went wrong.
        const char* unit;
        TextFunction function;
        float value;
        const char* expected;
    };

    // The rows around a limit show the order of the steps. The unit and the number of decimals are
    // chosen before rounding: 9.996 gives "10.00 Hz" but 10 gives "10.0 Hz", and 999.96 stays
    // "1000.0 Hz" while 1000 becomes "1.00 kHz". The sign also comes from the unrounded value, so
    // 0.04 reads "+ 0.0 deg" and only an exact 0 has no sign. From 50 ms on, the results match
    // rounding to one decimal and then dropping it: 52.94 gives 52, 52.96 gives 53. Plain text
    // cuts towards zero, so -3.7 gives "-3".
    const TextCase textCases[] = {
        { "text",           createTextValue,           4.0f,     "4" },
        { "text",           createTextValue,           4.9f,     "4" },
        { "text",           createTextValue,           -3.7f,    "-3" },
        { "decibel",        createDecibelValue,        -6.0f,    "- 6.0 dB" },
        { "decibel",        createDecibelValue,        0.0f,     "0.0 dB" },
        { "decibel",        createDecibelValue,        3.26f,    "+ 3.3 dB" },
        { "degree",         createDegreeValue,         -45.0f,   "45.0 deg" },
        { "degree",         createDegreeValue,         45.0f,    "45.0 deg" },
        { "degree",         createDegreeValue,         90.0f,    "90.0 deg" },
        { "bipolarDegree",  createBipolarDegreeValue,  -180.0f,  "- 180.0 deg" },
        { "bipolarDegree",  createBipolarDegreeValue,  0.0f,     "0.0 deg" },
        { "bipolarDegree",  createBipolarDegreeValue,  45.5f,    "+ 45.5 deg" },
        { "bipolarDegree",  createBipolarDegreeValue,  0.04f,    "+ 0.0 deg" },
        { "bipolarDegree",  createBipolarDegreeValue,  -0.04f,   "- 0.0 deg" },
        { "bipolarDegree",  createBipolarDegreeValue,  180.0f,   "+ 180.0 deg" },
        { "hz",             createHzValue,             0.05f,    "0.05 Hz" },
        { "hz",             createHzValue,             2.5f,     "2.50 Hz" },
        { "hz",             createHzValue,             9.99f,    "9.99 Hz" },
        { "hz",             createHzValue,             9.996f,   "10.00 Hz" },
        { "hz",             createHzValue,             10.0f,    "10.0 Hz" },
        { "hz",             createHzValue,             20.0f,    "20.0 Hz" },
        { "hz",             createHzValue,             800.0f,   "800.0 Hz" },
        { "hz",             createHzValue,             999.9f,   "999.9 Hz" },
        { "hz",             createHzValue,             999.96f,  "1000.0 Hz" },
        { "hz",             createHzValue,             1000.0f,  "1.00 kHz" },
        { "hz",             createHzValue,             1200.0f,  "1.20 kHz" },
        { "bipolarHz",      createBipolarHzValue,      -2.5f,    "- 2.50 Hz" },
        { "bipolarHz",      createBipolarHzValue,      0.0f,     "0.00 Hz" },
        { "bipolarHz",      createBipolarHzValue,      1500.0f,  "+ 1500.00 Hz" },
        { "millisecond",    createMillisecondValue,    12.34f,   "12.3 ms" },
        { "millisecond",    createMillisecondValue,    49.94f,   "49.9 ms" },
        { "millisecond",    createMillisecondValue,    49.96f,   "50.0 ms" },
        { "millisecond",    createMillisecondValue,    50.0f,    "50 ms" },
        { "millisecond",    createMillisecondValue,    52.94f,   "52 ms" },
        { "millisecond",    createMillisecondValue,    52.96f,   "53 ms" },
        { "millisecond",    createMillisecondValue,    999.99f,  "1000 ms" },
        { "percent",        createPercentValue,        0.0f,     "0.0 %" },
        { "percent",        createPercentValue,        50.0f,    "50.0 %" },
        { "percent",        createPercentValue,        100.0f,   "100.0 %" },
        { "bipolarPercent", createBipolarPercentValue, -25.0f,   "- 25.0 %" },
        { "bipolarPercent", createBipolarPercentValue, 0.0f,     "0.0 %" },
        { "bipolarPercent", createBipolarPercentValue, 12.5f,    "+ 12.5 %" },
        { "speed",          createSpeedValue,          -1.5f,    "1.50 rev" },
        { "speed",          createSpeedValue,          2.0f,     "2.00 fwd" },
        { "speed",          createSpeedValue,          0.0f,     "stop" },
        { "speed",          createSpeedValue,          0.001f,   "0.00 fwd" },
        { "interpolation",  createInterpolationValue,  0.0f,     "Lo-Fi" },
        { "interpolation",  createInterpolationValue,  1.0f,     "Vintage" },
        { "interpolation",  createInterpolationValue,  2.0f,     "Modern" },
        { "interpolation",  createInterpolationValue,  0.5f,     "" },
        { "interpolation",  createInterpolationValue,  3.0f,     "" },
    };
}

TEST (ValueTexts, FormatEachUnit)
{
    for (const auto& c : textCases)
        EXPECT_EQ (c.function (c.value, 100), c.expected) << c.unit << " of " << c.value;
}

TEST (ValueTexts, IgnoreTheMaximumLength)
{
    // Most of the texts are longer than two characters, so a function that began to obey the limit
    // would differ from its result for 100.
    for (const auto& c : textCases)
        EXPECT_EQ (c.function (c.value, 2), c.function (c.value, 100)) << c.unit << " of " << c.value;
}

namespace
{
    using MapFunction = float (*) (float, float, float);

    // A mapping with its inverse. Both take the start and the end of the range first; map then
    // takes a proportion, unmap a value.
    struct Mapping
    {
        const char* name;
        MapFunction map;
        MapFunction unmap;
        // The bipolar curves bend away from the centre. A quarter lies halfway between centre and
        // start, so the quadratic one gives 50 - 50 * 0.5^2 = 37.5 and the cubic one 50 - 50 *
        // 0.5^3 = 43.75.
        float mapOfQuarter;
        float mapOfHalf;
        // The plain curves take the root of 0.25, which is 0.5 for the quadratic one. The bipolar
        // ones take it from the centre: 0.5 * (1 - sqrt (0.5)) = 0.14645.
        float unmapOf25;
    };

    // Worked values on the range 0..100.
    const Mapping mappings[] = {
        { "linear",           orvantaLinearMapFunction,           orvantaLinearUnMapFunction,           25.0f,   50.0f, 0.25f },
        { "quadratic",        orvantaQuadraticMapFunction,        orvantaQuadraticUnMapFunction,        6.25f,   25.0f, 0.5f },
        { "bipolarQuadratic", orvantaBipolarQuadraticMapFunction, orvantaBipolarQuadraticUnMapFunction, 37.5f,   50.0f, 0.14645f },
        { "cubic",            orvantaCubicMapFunction,            orvantaCubicUnMapFunction,            1.5625f, 12.5f, 0.62996f },
        { "bipolarCubic",     orvantaBipolarCubicMapFunction,     orvantaBipolarCubicUnMapFunction,     43.75f,  50.0f, 0.10315f },
    };
}

TEST (RangeMappings, MatchTheWorkedValues)
{
    for (const auto& m : mappings)
    {
        SCOPED_TRACE (m.name);
        EXPECT_FLOAT_EQ (m.map (0.0f, 100.0f, 0.25f), m.mapOfQuarter);
        EXPECT_FLOAT_EQ (m.map (0.0f, 100.0f, 0.5f), m.mapOfHalf);
        // The table holds these results to five decimals, hence the tolerance; the ends of the
        // range below must be met exactly.
        EXPECT_NEAR (m.unmap (0.0f, 100.0f, 25.0f), m.unmapOf25, 1.0e-5f);
        EXPECT_EQ (m.map (0.0f, 100.0f, 0.0f), 0.0f);
        EXPECT_EQ (m.map (0.0f, 100.0f, 1.0f), 100.0f);
        EXPECT_EQ (m.unmap (0.0f, 100.0f, 0.0f), 0.0f);
        EXPECT_EQ (m.unmap (0.0f, 100.0f, 100.0f), 1.0f);
    }
}

TEST (RangeMappings, UnmapInvertsMapAcrossTheRange)
{
    for (const auto& m : mappings)
        for (int step = 0; step <= 100; ++step)
        {
            const auto proportion = (float) step / 100.0f;
            // The tolerance is wide because the roots magnify rounding where a curve is flat. At
            // 0.01 the cubic one lies only 0.00036 above -180, where neighbouring floats are about
            // 0.000015 apart.
            EXPECT_NEAR (m.unmap (-180.0f, 180.0f, m.map (-180.0f, 180.0f, proportion)), proportion, 2.0e-3f)
                << m.name << " at " << proportion;
        }
}

TEST (RangeMappings, BipolarPairsMeetAtTheExactMidpoint)
{
    // Picks the two bipolar rows by position, so the order of the mappings table matters here.
    for (const auto& m : { mappings[2], mappings[4] })
    {
        // Exact equality matters for display: createBipolarDegreeValue writes a sign for the
        // smallest remainder, so a centre that missed 0 would not read "0.0 deg".
        EXPECT_EQ (m.map (-180.0f, 180.0f, 0.5f), 0.0f) << m.name;
        EXPECT_EQ (m.unmap (-180.0f, 180.0f, 0.0f), 0.5f) << m.name;
    }
}

TEST (RangeMappings, LinearClampsOutsideTheRange)
{
    // Without clamping, -0.5 would give 0 and 1.5 would give 1600; the inverse would give -0.375
    // for 100 and 5.75 for 5000.
    EXPECT_EQ (orvantaLinearMapFunction (400.0f, 1200.0f, -0.5f), 400.0f);
    EXPECT_EQ (orvantaLinearMapFunction (400.0f, 1200.0f, 1.5f), 1200.0f);
    EXPECT_EQ (orvantaLinearUnMapFunction (400.0f, 1200.0f, 100.0f), 0.0f);
    EXPECT_EQ (orvantaLinearUnMapFunction (400.0f, 1200.0f, 5000.0f), 1.0f);
}

TEST (RangeMappings, CubicFrequencyRange)
{
    // Half the travel gives 0.05 + 19.95 * 0.5^3 = 2.54375, so the lower half of the control
    // covers only the slow rates.
    EXPECT_FLOAT_EQ (orvantaCubicMapFunction (0.05f, 20.0f, 0.5f), 2.54375f);
    EXPECT_NEAR (orvantaCubicUnMapFunction (0.05f, 20.0f, 2.5f), 0.49706f, 1.0e-5f);
    EXPECT_EQ (orvantaCubicUnMapFunction (0.05f, 20.0f, 0.05f), 0.0f);
    EXPECT_EQ (orvantaCubicUnMapFunction (0.05f, 20.0f, 20.0f), 1.0f);
}
