/*
 * Formats real parameter values as text and converts between 0..1 positions and real values along
 * linear, squared and cubed curves. The functions keep no state, so they can be handed out as
 * plain pointers. The curved unmap functions first call the linear one, which limits the value to
 * the range, and then take the matching root.
 */
#include "engine/ParameterFunctions.h"

#include <cmath>

namespace orvanta
{

namespace
{
juce::String decimals (float value, int places)
{
    return juce::String ((double) value, places);
}

// The sign follows the value itself, not its rounded digits: 0.04 reads "+ 0.0".
juce::String signedText (float value, int places, const char* suffix)
{
    // Exactly zero gets no sign. The digits come from the absolute value, so -2.5 reads "- 2.5"
    // and not "- -2.5".
    const auto sign = value < 0.0f ? "- " : (value > 0.0f ? "+ " : "");
    return sign + decimals (std::abs (value), places) + suffix;
}

// The side chosen for exactly 0.5 does not matter, as the term it multiplies is 0 there.
float sideOf (float proportion)
{
    return proportion < 0.5f ? -1.0f : 1.0f;
}
} // namespace

juce::String createTextValue (float value, int)
{
    // The cast cuts the fraction off: 2.9 reads "2".
    return juce::String ((int) value);
}

juce::String createDecibelValue (float value, int)
{
    return signedText (value, 1, " dB");
}

juce::String createDegreeValue (float value, int)
{
    return decimals (std::abs (value), 1) + " deg";
}

juce::String createBipolarDegreeValue (float value, int)
{
    return signedText (value, 1, " deg");
}

juce::String createHzValue (float value, int)
{
    if (value >= 1000.0f)
        return decimals (value * 0.001f, 2) + " kHz";

    return decimals (value, value < 10.0f ? 2 : 1) + " Hz";
}

juce::String createBipolarHzValue (float value, int)
{
    return signedText (value, 2, " Hz");
}

juce::String createMillisecondValue (float value, int)
{
    auto text = decimals (value, 1);

    // Cuts the point and its single digit without rounding, so 72.6 reads "72 ms". The count of 2
    // depends on the one decimal place asked for above.
    if (value >= 50.0f)
        text = text.dropLastCharacters (2);

    return text + " ms";
}

juce::String createPercentValue (float value, int)
{
    return decimals (value, 1) + " %";
}

juce::String createBipolarPercentValue (float value, int)
{
    return signedText (value, 1, " %");
}

juce::String createSpeedValue (float value, int)
{
    if (value == 0.0f)
        return "stop";

    return decimals (std::abs (value), 2) + (value < 0.0f ? " rev" : " fwd");
}

juce::String createInterpolationValue (float value, int)
{
    // Exact comparison works because small whole numbers are exact in a float.
    if (value == 0.0f) return "Lo-Fi";
    if (value == 1.0f) return "Vintage";
    if (value == 2.0f) return "Modern";
    return {};
}

float orvantaLinearMapFunction (float start, float end, float proportion)
{
    return start + (end - start) * juce::jlimit (0.0f, 1.0f, proportion);
}

float orvantaQuadraticMapFunction (float start, float end, float proportion)
{
    // A square is not negative, so an upper limit is enough.
    return start + (end - start) * juce::jmin (proportion * proportion, 1.0f);
}

float orvantaBipolarQuadraticMapFunction (float start, float end, float proportion)
{
    const auto t = 2.0f * proportion - 1.0f;
    // Proportion 0.25 gives t = -0.5 and a square of 0.25, so 0.5 * (1 - 0.25) = 0.375 of the
    // range: -25 on -100..100.
    return start + (end - start) * 0.5f * (1.0f + sideOf (proportion) * juce::jmin (t * t, 1.0f));
}

float orvantaCubicMapFunction (float start, float end, float proportion)
{
    return start + (end - start) * juce::jlimit (0.0f, 1.0f, proportion * proportion * proportion);
}

float orvantaBipolarCubicMapFunction (float start, float end, float proportion)
{
    const auto t = 2.0f * proportion - 1.0f;
    // The absolute value keeps the cube positive, leaving the sign to sideOf.
    const auto cube = std::abs (t) * (t * t);
    return start + (end - start) * 0.5f * (1.0f + sideOf (proportion) * juce::jmin (cube, 1.0f));
}

float orvantaLinearUnMapFunction (float start, float end, float value)
{
    // Needs end above start, since the span is the divisor.
    return (juce::jlimit (start, end, value) - start) / (end - start);
}

float orvantaQuadraticUnMapFunction (float start, float end, float value)
{
    return std::sqrt (orvantaLinearUnMapFunction (start, end, value));
}

float orvantaBipolarQuadraticUnMapFunction (float start, float end, float value)
{
    const auto u = orvantaLinearUnMapFunction (start, end, value);
    // Undoes the map: u = 0.375 gives |2u - 1| = 0.25, root 0.5, and 0.5 * (1 - 0.5) = 0.25.
    return 0.5f * (1.0f + sideOf (u) * std::sqrt (std::abs (2.0f * u - 1.0f)));
}

float orvantaCubicUnMapFunction (float start, float end, float value)
{
    return std::cbrt (orvantaLinearUnMapFunction (start, end, value));
}

float orvantaBipolarCubicUnMapFunction (float start, float end, float value)
{
    const auto u = orvantaLinearUnMapFunction (start, end, value);
    return 0.5f * (1.0f + sideOf (u) * std::cbrt (std::abs (2.0f * u - 1.0f)));
}

} // namespace orvanta
