#include "engine/FilterCascade.h"

#include <emmintrin.h>

#include <algorithm>
#include <limits>

namespace
{
constexpr int stageCount = FilterCascade::stageCount;

/** Stages 0 and 1 give the notch, the others the allpass. */
constexpr int notchStages = 2;

/** The core gives its allpass stages no emphasis control. */
constexpr float allpassDamping = StateVariableFilter::dampingWithoutEmphasis;

/** The step at which a section of a stage works on a sample, as the header's table draws it. */
constexpr int stepOf (int sample, int stage, int section) noexcept
{
    return sample + 2 * stage + section;
}

static_assert (FilterCascade::latency == stepOf (0, stageCount - 1, 1));

/** Where the coefficient of a stage at a step lies: stageCount lanes a step, from the step before
    the first on, which holds zeros for the section that runs one step behind. */
constexpr int laneIndex (int step, int stage) noexcept
{
    return (step + 1) * stageCount + stage;
}

/** The coefficients of one step, lane s for stage s. */
struct Coefficients
{
    __m128 g, gPlusK, d;
};

/** What every step of a block shares. */
struct BlockConstants
{
    __m128 unchangedAbove;  // the state magnitude beyond which the offsets change nothing
};

/** The two integrator states of one section in every stage, lane s for stage s. */
struct SectionStates
{
    __m128 s1, s2;

    /** Every lane of both lies beyond the bound where the offsets leave a state as it is: set when
        the states are stored, so that the next step reads them without the round trip. */
    bool beyond = false;
};

/** What one channel carries from step to step: the states of section 0 and of section 1 in every
    stage, and what each of the two gave at the step before. */
struct ChannelState
{
    SectionStates section0, section1;
    __m128 output0 = _mm_setzero_ps(), output1 = _mm_setzero_ps();
};

/** The arrays that one channel's steps read and write in a block. */
struct ChannelArrays
{
    const float *tuning, *tuningPlusDamping, *normaliser;
    const float* input;
    float* output;

    Coefficients at (int step) const noexcept
    {
        const int lane0 = laneIndex (step, 0);
        return { _mm_loadu_ps (tuning + lane0), _mm_loadu_ps (tuningPlusDamping + lane0),
                 _mm_loadu_ps (normaliser + lane0) };
    }
};

/** (float) ((double) x + offset) in every lane: the conversions and the addition that the stage
    makes in double precision, two lanes at a time. Adding -offset is subtracting offset. */
forcedinline __m128 addInDouble (__m128 x, __m128d offset) noexcept
{
    const __m128d low = _mm_add_pd (_mm_cvtps_pd (x), offset);
    const __m128d high = _mm_add_pd (_mm_cvtps_pd (_mm_movehl_ps (x, x)), offset);
    return _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high));
}

forcedinline __m128 select (__m128 mask, __m128 ifSet, __m128 otherwise) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, ifSet), _mm_andnot_ps (mask, otherwise));
}

/** Whether every lane of both states lies further from zero than unchangedAbove, where the
    offsets' round trip gives each lane back unchanged. The test is off the recursion's path and
    comes out the same way for whole stretches of sound. */
forcedinline bool allBeyond (const SectionStates& states, __m128 unchangedAbove) noexcept
{
    const __m128 magnitudes = _mm_set1_ps (-0.0f);
    const __m128 beyond = _mm_and_ps (_mm_cmplt_ps (unchangedAbove, _mm_andnot_ps (magnitudes, states.s1)),
                                      _mm_cmplt_ps (unchangedAbove, _mm_andnot_ps (magnitudes, states.s2)));
    return _mm_movemask_ps (beyond) == 0xf;
}

/** One section of every stage on the lanes of x, operation for operation as the stage runs it;
    the states move on and the outputs are returned, the notch in the lanes of the notch stages and
    the allpass in the others. */
forcedinline __m128 runSection (__m128 x, SectionStates& states, const Coefficients& c, const BlockConstants& block) noexcept
{
    const __m128d up = _mm_set1_pd (StateVariableFilter::stateOffset);
    const __m128d down = _mm_set1_pd (-StateVariableFilter::stateOffset);
    __m128 a1 = states.s1, a2 = states.s2;
    if (! states.beyond)
    {
        a1 = addInDouble (a1, up);
        a2 = addInDouble (a2, up);
    }

    const __m128 hp = _mm_mul_ps (_mm_sub_ps (_mm_sub_ps (x, a2), _mm_mul_ps (c.gPlusK, a1)), c.d);
    const __m128 gHp = _mm_mul_ps (c.g, hp);
    const __m128 bp = _mm_add_ps (gHp, a1);
    const __m128 gBp = _mm_mul_ps (c.g, bp);
    const __m128 lp = _mm_add_ps (gBp, a2);

    states = { _mm_add_ps (gHp, bp), _mm_add_ps (gBp, lp) };
    states.beyond = allBeyond (states, block.unchangedAbove);
    if (! states.beyond)
        states = { addInDouble (states.s1, down), addInDouble (states.s2, down) };

    const __m128 allpassPart = _mm_sub_ps (lp, _mm_mul_ps (_mm_set1_ps (allpassDamping), bp));
    // The notch stages' lanes 0 and 1 from lp, the allpass stages' 2 and 3 from allpassPart: one
    // shuffle, where a mask takes three.
    return _mm_add_ps (_mm_shuffle_ps (lp, allpassPart, _MM_SHUFFLE (3, 2, 1, 0)), hp);
}

/** runSection for a step at the block's edges, where the lanes outside active keep their states. */
forcedinline __m128 runSectionIn (__m128 active, __m128 x, SectionStates& states, const Coefficients& c,
                                  const BlockConstants& block) noexcept
{
    const SectionStates before = states;
    const __m128 y = runSection (x, states, c, block);
    // Lanes from two steps: the next step reads them with the round trip, which is always exact.
    states = { select (active, states.s1, before.s1), select (active, states.s2, before.s2) };
    return y;
}

/** All bits set in lane s when the sample that the section of stage s works on at step t lies
    inside the block. */
__m128 activeLanes (int t, int section, int numSamples) noexcept
{
    alignas (16) int mask[stageCount];
    for (int s = 0; s < stageCount; ++s)
    {
        const int sample = t - stepOf (0, s, section);
        mask[s] = sample >= 0 && sample < numSamples ? -1 : 0;
    }

    return _mm_castsi128_ps (_mm_load_si128 (reinterpret_cast<const __m128i*> (mask)));
}

SectionStates loadStates (const StateVariableFilter (&stages)[stageCount], int section) noexcept
{
    return { _mm_setr_ps (stages[0].state1[section], stages[1].state1[section], stages[2].state1[section],
                          stages[3].state1[section]),
             _mm_setr_ps (stages[0].state2[section], stages[1].state2[section], stages[2].state2[section],
                          stages[3].state2[section]) };
}

void storeStates (const SectionStates& states, StateVariableFilter (&stages)[stageCount], int section) noexcept
{
    alignas (16) float s1[stageCount], s2[stageCount];
    _mm_store_ps (s1, states.s1);
    _mm_store_ps (s2, states.s2);

    for (int s = 0; s < stageCount; ++s)
    {
        stages[s].state1[section] = s1[s];
        stages[s].state2[section] = s2[s];
    }
}

/** The lanes moved up by one, lane 0 taking x: each stage's section 0 takes what section 1 of the
    stage before gave. */
forcedinline __m128 shiftedIn (__m128 lanes, float x) noexcept
{
    const __m128 up = _mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (lanes), sizeof (float)));
    return _mm_move_ss (up, _mm_set_ss (x));
}

forcedinline float lastLane (__m128 lanes) noexcept
{
    return _mm_cvtss_f32 (_mm_shuffle_ps (lanes, lanes, _MM_SHUFFLE (3, 3, 3, 3)));
}

/** Step t of one channel; inside tells that every lane's sample lies in the block. */
forcedinline void step (const ChannelArrays& arrays, ChannelState& state, int t, int numSamples, bool inside,
                        const BlockConstants& block) noexcept
{
    // Section 1 of each stage works on the sample that section 0 finished at the step before,
    // with the same coefficients.
    const Coefficients current = arrays.at (t), previous = arrays.at (t - 1);
    const __m128 input0 = shiftedIn (state.output1, t < numSamples ? arrays.input[t] : 0.0f);
    const __m128 input1 = state.output0;

    if (inside)
    {
        state.output0 = runSection (input0, state.section0, current, block);
        state.output1 = runSection (input1, state.section1, previous, block);
    }
    else
    {
        state.output0 = runSectionIn (activeLanes (t, 0, numSamples), input0, state.section0, current, block);
        state.output1 = runSectionIn (activeLanes (t, 1, numSamples), input1, state.section1, previous, block);
    }

    if (t >= FilterCascade::latency)
        arrays.output[t - FilterCascade::latency] = lastLane (state.output1);
}
} // namespace

void FilterCascade::prepare (int maximumBlockSize)
{
    const auto size = (size_t) laneIndex (maximumBlockSize + latency, 0);
    for (auto* lanes : { &tuning, &damping, &tuningPlusDamping, &normaliser })
        lanes->allocate (size, false);
}

void FilterCascade::process (const Channel& channel, int numSamples) noexcept
{
    runSteps<1> ({ channel }, numSamples);
}

void FilterCascade::processPair (const Channel& left, const Channel& right, int numSamples) noexcept
{
    runSteps<2> ({ left, right }, numSamples);
}

template <int channelCount>
void FilterCascade::runSteps (const Channel (&channels)[channelCount], int numSamples) noexcept
{
    // Only rounding to nearest, which hosts leave in place, gives large states back unchanged.
    const bool roundsToNearest = _MM_GET_ROUNDING_MODE() == _MM_ROUND_NEAREST;
    const BlockConstants block { _mm_set1_ps (roundsToNearest ? StateVariableFilter::offsetUnchangedAbove
                                                              : std::numeric_limits<float>::infinity()) };
    ChannelArrays arrays[channelCount];
    ChannelState states[channelCount];
    for (int c = 0; c < channelCount; ++c)
    {
        const Channel& channel = channels[c];
        const FilterCascade& lanes = channel.coefficients;
        arrays[c] = { lanes.tuning, lanes.tuningPlusDamping, lanes.normaliser, channel.input, channel.output };
        states[c] = { loadStates (channel.stages, 0), loadStates (channel.stages, 1) };
    }

    for (int t = 0; t < numSamples + latency; ++t)
    {
        const bool inside = t >= latency && t < numSamples;

        // The channels are independent: side by side, each fills the other's waits. Unrolled,
        // each channel's state stays in registers.
#pragma GCC unroll 2
        for (int c = 0; c < channelCount; ++c)
            step (arrays[c], states[c], t, numSamples, inside, block);
    }

    for (int c = 0; c < channelCount; ++c)
    {
        storeStates (states[c].section0, channels[c].stages, 0);
        storeStates (states[c].section1, channels[c].stages, 1);
    }
}

void FilterCascade::computeCoefficients (const StateVariableFilter (&stages)[stageCount],
                                         const juce::HeapBlock<float> (&cutoffs)[stageCount], const float* emphasis,
                                         int numSamples) noexcept
{
    // The steps before latency and from numSamples on hold lanes whose samples lie outside the
    // block; zeros keep them finite.
    const int leadEnd = laneIndex (latency, 0), tailBegin = laneIndex (numSamples, 0),
              end = laneIndex (numSamples + latency, 0);
    for (auto* lanes : { &tuning, &damping })
    {
        std::fill (lanes->get(), lanes->get() + leadEnd, 0.0f);
        std::fill (lanes->get() + tailBegin, lanes->get() + end, 0.0f);
    }

    for (int j = 0; j < numSamples; ++j)
    {
        const float notchDamping = emphasis != nullptr ? StateVariableFilter::dampingFor (emphasis[j])
                                                       : StateVariableFilter::dampingWithoutEmphasis;

        for (int s = 0; s < stageCount; ++s)
        {
            const int lane = laneIndex (stepOf (j, s, 0), s);
            tuning[lane] = stages[s].tuningFor (cutoffs[s][j]);
            damping[lane] = s < notchStages ? notchDamping : allpassDamping;
        }
    }

    // Independent from lane to lane, so the compiler runs this loop four lanes at a time.
    for (int i = 0; i < end; ++i)
    {
        tuningPlusDamping[i] = tuning[i] + damping[i];
        normaliser[i] = 1.0f / (tuning[i] * tuningPlusDamping[i] + 1.0f);
    }
}
