/*
 * Compares the filter with fixed numbers and with its own arithmetic worked out step by step, for
 * exact equality, so even a reordered float operation can fail a test. runFilter() builds a new
 * filter for each run, which lets two runs be compared sample by sample. The last test checks the
 * bound beyond which adding and removing the state offset changes nothing.
 */
#include "engine/StateVariableFilter.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr int blockSize = 480;

std::vector<float> runFilter (int response, const float* emphasis)
{
    StateVariableFilter filter;
    filter.inverseSampleRate = 1.0f / 48000.0f;

    std::vector<float> input (blockSize), frequency (blockSize, 1000.0f), output (blockSize);
    // The sine advances 0.3 radians a sample, about 2292 Hz at 48 kHz and so well above the
    // filter's 1000 Hz, where lowpass and highpass differ clearly.
    for (int i = 0; i < blockSize; ++i)
        input[(size_t) i] = std::sin ((float) i * 0.3f);

    filter.processBlock (input.data(), frequency.data(), emphasis, response, output.data(), blockSize);
    return output;
}
} // namespace

TEST (StateVariableFilter, DampingFollowsEmphasis)
{
    EXPECT_EQ (StateVariableFilter::dampingFor (0.0f), 2.0f);
    EXPECT_EQ (StateVariableFilter::dampingFor (0.5f), 0.307101727f); // 0.3071017 to seven digits
    EXPECT_EQ (StateVariableFilter::dampingFor (1.0f), 0.16632016f);
}

TEST (StateVariableFilter, NoEmphasisArrayMeansDampingTwo)
{
    const std::vector<float> zeroEmphasis (blockSize, 0.0f);
    EXPECT_EQ (runFilter (StateVariableFilter::notch, nullptr), runFilter (StateVariableFilter::notch, zeroEmphasis.data()));
}

TEST (StateVariableFilter, UnknownResponsesGiveTheLowpass)
{
    const auto lowpass = runFilter (StateVariableFilter::lowpass, nullptr);
    EXPECT_EQ (runFilter (6, nullptr), lowpass);
    EXPECT_EQ (runFilter (-1, nullptr), lowpass);
    // Without this difference the equalities above would also hold for a filter that ignored its
    // response.
    EXPECT_NE (runFilter (StateVariableFilter::highpass, nullptr), lowpass);
}

TEST (StateVariableFilter, FirstSampleFollowsTheSectionArithmetic)
{
    StateVariableFilter filter;
    filter.inverseSampleRate = 1.0f / 48000.0f;
    const float input = 0.5f, frequency = 1000.0f;
    float output = 0.0f;
    filter.processBlock (&input, &frequency, nullptr, StateVariableFilter::lowpass, &output, 1);

    // The angle is pi * 1000 / 48000, about 0.0654, taken in double and then narrowed. The tangent
    // comes from the filter's own table, as std::tan could differ in the last bits.
    const float g = filter.table.tangent ((float) ((double) (1.0f / 48000.0f) * 3.141592653589793 * 1000.0));
    const float k = 2.0f, d = 1.0f / (g * (g + k) + 1.0f);
    // Both states start at 0, so each enters as the offset alone, which is taken off again when
    // they are stored.
    const auto a = (float) (0.0 + 1e-15);
    const float hp = (input - a - (g + k) * a) * d, bp = g * hp + a, lp = g * bp + a;
    EXPECT_EQ (filter.state1[0], (float) ((double) (g * hp + bp) - 1e-15));
    EXPECT_EQ (filter.state2[0], (float) ((double) (g * bp + lp) - 1e-15));
    EXPECT_NE (output, 0.0f);
    EXPECT_NE (filter.state1[1], 0.0f);
}

TEST (StateVariableFilter, OffsetLeavesEveryStateBeyondItsBoundUnchanged)
{
    // Where every state lies beyond the bound, the filter cascade skips the offset's round trip; the
    // bound must be the point from which on the round trip gives every float back.
    const auto unchanged = [] (float s)
    {
        return (float) ((double) s + StateVariableFilter::stateOffset) == s
            && (float) ((double) s - StateVariableFilter::stateOffset) == s;
    };
    // With an offset of 1e-15, floats just above 2^-25 lie 2^-48, about 3.6e-15, apart, so the
    // offset is under half a step and rounds away. Just below 2^-25 the step is half as wide, and
    // the offset moves the value.
    const float bound = StateVariableFilter::offsetUnchangedAbove;
    const float infinity = std::numeric_limits<float>::infinity();

    // The bound itself still changes, which is why a comparison with it must be strict.
    EXPECT_FALSE (unchanged (bound));
    EXPECT_FALSE (unchanged (-bound));

    float above = bound, below = bound;
    for (int step = 0; step < 100000; ++step)
    {
        above = std::nextafter (above, infinity);
        below = std::nextafter (below, 0.0f);
        ASSERT_TRUE (unchanged (above) && unchanged (-above)) << above;
        ASSERT_FALSE (unchanged (below) || unchanged (-below)) << below;
    }

    // Bit patterns spread over every exponent beyond the bound, infinity included.
    juce::Random random (7);
    for (int i = 0; i < 1000000; ++i)
    {
        const auto bits = (uint32_t) random.nextInt();
        float s;
        std::memcpy (&s, &bits, sizeof (s));
        if (std::abs (s) > bound && ! std::isnan (s))
        {
            ASSERT_TRUE (unchanged (s)) << s;
        }
    }
}
