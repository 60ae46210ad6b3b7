/*
 * Declares the unit and mapping choices and the two functions that build a parameter from them.
 * Each returns a new parameter that the caller owns.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvanta
{

/** Chooses a parameter's value-to-text function. */
enum class ParameterUnit
{
    text,
    decibel,
    degree,
    bipolarDegree,
    hz,
    bipolarHz,
    millisecond,
    percent,
    bipolarPercent,
    speed,
    // Shows names for the values 0, 1 and 2, and empty text for others.
    interpolation
};

/** Chooses how a parameter's normalised 0..1 position spreads over its real range. */
enum class ParameterMapping
{
    linear,
    // Gives finer control near the start: on 0..100, position 0.5 gives 25, against 50 for linear
    // and 12.5 for cubic.
    quadratic,
    // Gives finer control around the middle: on -100..100, position 0.5 gives 0 and 0.75 gives 25.
    bipolarQuadratic,
    cubic,
    bipolarCubic
};

// The range and default are real values, not 0..1 positions.
std::unique_ptr<juce::AudioParameterFloat> createContinuousParameter (int versionHint,
                                                                      const juce::String& parameterId,
                                                                      const juce::String& name,
                                                                      juce::Range<float> range,
                                                                      float defaultValue,
                                                                      ParameterUnit unit,
                                                                      ParameterMapping mapping);

std::unique_ptr<juce::AudioParameterInt> createIntegerParameter (int versionHint,
                                                                 const juce::String& parameterId,
                                                                 const juce::String& name,
                                                                 juce::Range<int> range,
                                                                 int defaultValue,
                                                                 ParameterUnit unit);

} // namespace orvanta
