/*
 * Builds JUCE float and integer parameters from an ID, a range and enum choices. The private
 * lookups turn a unit into a text function and a mapping into a pair of curve functions, all plain
 * pointers. In a float parameter the host's 0..1 position passes through the map function to the
 * real value, which the text function displays; typed text goes the opposite way, through
 * readTypedValue and the unmap function. An integer parameter gets just the text function and no
 * curve.
 */
#include "engine/ParameterFactory.h"
#include "engine/ParameterFunctions.h"
#include "engine/untrusted/NumberText.h"

namespace orvanta
{

namespace
{
using TextFunction = juce::String (*) (float, int);
using MapFunction = float (*) (float, float, float);

// Both directions of one curve. They must be exact opposites, or a value turned into a position
// and back would come out changed.
struct MapPair
{
    MapFunction map;
    MapFunction unmap;
};

TextFunction textFunctionFor (ParameterUnit unit)
{
    // With no default case, a compiler can warn when a new unit has no text function here.
    switch (unit)
    {
        case ParameterUnit::text:           return createTextValue;
        case ParameterUnit::decibel:        return createDecibelValue;
        case ParameterUnit::degree:         return createDegreeValue;
        case ParameterUnit::bipolarDegree:  return createBipolarDegreeValue;
        case ParameterUnit::hz:             return createHzValue;
        case ParameterUnit::bipolarHz:      return createBipolarHzValue;
        case ParameterUnit::millisecond:    return createMillisecondValue;
        case ParameterUnit::percent:        return createPercentValue;
        case ParameterUnit::bipolarPercent: return createBipolarPercentValue;
        case ParameterUnit::speed:          return createSpeedValue;
        case ParameterUnit::interpolation:  return createInterpolationValue;
    }

    // Reached by a value that no case lists: a debug build stops here, a release build shows the
    // value as a whole number.
    jassertfalse;
    return createTextValue;
}

MapPair mapPairFor (ParameterMapping mapping)
{
    switch (mapping)
    {
        case ParameterMapping::linear:           return { orvantaLinearMapFunction, orvantaLinearUnMapFunction };
        case ParameterMapping::quadratic:        return { orvantaQuadraticMapFunction, orvantaQuadraticUnMapFunction };
        case ParameterMapping::bipolarQuadratic: return { orvantaBipolarQuadraticMapFunction, orvantaBipolarQuadraticUnMapFunction };
        case ParameterMapping::cubic:            return { orvantaCubicMapFunction, orvantaCubicUnMapFunction };
        case ParameterMapping::bipolarCubic:     return { orvantaBipolarCubicMapFunction, orvantaBipolarCubicUnMapFunction };
    }

    // An unlisted mapping still gets a matching pair, so the range is not built on null functions.
    jassertfalse;
    return { orvantaLinearMapFunction, orvantaLinearUnMapFunction };
}

/** Text that the host's user types for a value: the number it begins with, as the framework's
    default reads it, without that reader's overflow on a long exponent. */
float readTypedValue (const juce::String& text)
{
    // The result is a real value, not a 0..1 position. The framework passes it to the unmap
    // function, which limits it to the range, so 500 typed into a 0..100 parameter gives 100.
    return (float) readNumber (text);
}
} // namespace

std::unique_ptr<juce::AudioParameterFloat> createContinuousParameter (int versionHint,
                                                                      const juce::String& parameterId,
                                                                      const juce::String& name,
                                                                      juce::Range<float> range,
                                                                      float defaultValue,
                                                                      ParameterUnit unit,
                                                                      ParameterMapping mapping)
{
    const auto functions = mapPairFor (mapping);
    // JUCE expects the function from 0..1 to real values first and its inverse second. No interval
    // is passed, so values are not snapped to steps.
    juce::NormalisableRange<float> normalisableRange (range.getStart(), range.getEnd(),
                                                      functions.map, functions.unmap);

    // The text functions write the unit into the text themselves, so a label naming it as well
    // would show it twice.
    const auto attributes = juce::AudioParameterFloatAttributes()
                                .withLabel ({})
                                .withCategory (juce::AudioProcessorParameter::genericParameter)
                                .withStringFromValueFunction (textFunctionFor (unit))
                                .withValueFromStringFunction (readTypedValue);

    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { parameterId, versionHint },
                                                        name, normalisableRange, defaultValue, attributes);
}

std::unique_ptr<juce::AudioParameterInt> createIntegerParameter (int versionHint,
                                                                 const juce::String& parameterId,
                                                                 const juce::String& name,
                                                                 juce::Range<int> range,
                                                                 int defaultValue,
                                                                 ParameterUnit unit)
{
    const auto toText = textFunctionFor (unit);
    // No reader for typed text is set here, so integer parameters keep the framework's own.
    const auto attributes = juce::AudioParameterIntAttributes()
                                .withLabel ({})
                                .withStringFromValueFunction ([toText] (int value, int maximumLength)
                                                              {
                                                                  // The text functions take a float, so the lambda
                                                                  // adapts them to JUCE's integer signature. It holds
                                                                  // the pointer by value because the parameter goes on
                                                                  // calling it after this function has returned.
                                                                  return toText ((float) value, maximumLength);
                                                              });

    return std::make_unique<juce::AudioParameterInt> (juce::ParameterID { parameterId, versionHint },
                                                      name, range.getStart(), range.getEnd(),
                                                      defaultValue, attributes);
}

} // namespace orvanta
