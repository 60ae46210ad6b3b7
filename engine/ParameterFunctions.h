#pragma once

#include <juce_core/juce_core.h>

namespace orvanta
{

// Value-to-text functions: a parameter's real value to its display text. The maximum length
// that the framework passes is ignored; the whole text is always returned.
juce::String createTextValue (float value, int maximumLength);
juce::String createDecibelValue (float value, int maximumLength);
juce::String createDegreeValue (float value, int maximumLength);
juce::String createBipolarDegreeValue (float value, int maximumLength);
juce::String createHzValue (float value, int maximumLength);
juce::String createBipolarHzValue (float value, int maximumLength);
juce::String createMillisecondValue (float value, int maximumLength);
juce::String createPercentValue (float value, int maximumLength);
juce::String createBipolarPercentValue (float value, int maximumLength);
juce::String createSpeedValue (float value, int maximumLength);
juce::String createInterpolationValue (float value, int maximumLength);

// Map functions spread a proportion 0..1 over start..end; unmap functions invert them.
float orvantaLinearMapFunction (float start, float end, float proportion);
float orvantaQuadraticMapFunction (float start, float end, float proportion);
float orvantaBipolarQuadraticMapFunction (float start, float end, float proportion);
float orvantaCubicMapFunction (float start, float end, float proportion);
float orvantaBipolarCubicMapFunction (float start, float end, float proportion);

float orvantaLinearUnMapFunction (float start, float end, float value);
float orvantaQuadraticUnMapFunction (float start, float end, float value);
float orvantaBipolarQuadraticUnMapFunction (float start, float end, float value);
float orvantaCubicUnMapFunction (float start, float end, float value);
float orvantaBipolarCubicUnMapFunction (float start, float end, float value);

} // namespace orvanta
