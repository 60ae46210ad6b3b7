/*
 * Turns eight parameter bindings into a scrolling picture of four traces. parameterChanged stores
 * what the bindings deliver, getAmplitude and getPhaseStep derive height and speed from the stored
 * values, and paint has addTrace build the curves before it moves wavePhase on.
 */
#include "editor/Orvanta_Canvas.h"

#include "editor/OrvantaColours.h"

#include <cmath>

namespace orvanta
{
namespace
{

constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;
constexpr int numPasses = 4;

} // namespace

Orvanta_Canvas::Orvanta_Canvas (juce::AudioProcessorValueTreeState& valueTreeState,
                                juce::String depthId,
                                juce::String frequencyId,
                                juce::String rateNumeratorId,
                                juce::String rateDenominatorId,
                                juce::String syncId,
                                juce::String stereoId,
                                juce::String rangeId,
                                juce::String emphasisId)
    : depthAttachment (valueTreeState, std::move (depthId)),
      frequencyAttachment (valueTreeState, std::move (frequencyId)),
      rateNumeratorAttachment (valueTreeState, std::move (rateNumeratorId)),
      rateDenominatorAttachment (valueTreeState, std::move (rateDenominatorId)),
      syncAttachment (valueTreeState, std::move (syncId)),
      stereoAttachment (valueTreeState, std::move (stereoId)),
      rangeAttachment (valueTreeState, std::move (rangeId)),
      emphasisAttachment (valueTreeState, std::move (emphasisId))
{
    setColour (waveColourId, Colours::grey);

    // On the message thread each call delivers the current value before it returns, so the
    // values are filled before the first paint.
    for (auto* attachment : attachments())
        attachment->setListener (this);
}

Orvanta_Canvas::~Orvanta_Canvas()
{
    // Members are destroyed after this body, so each attachment still exists when its listener is
    // cleared.
    for (auto* attachment : attachments())
        attachment->setListener (nullptr);
}

std::array<Orvanta_ParameterAttachment*, 8> Orvanta_Canvas::attachments()
{
    // A binding missing from this list would get no listener, and its value would stay at zero.
    return { &depthAttachment, &frequencyAttachment, &rateNumeratorAttachment, &rateDenominatorAttachment,
             &syncAttachment, &stereoAttachment, &rangeAttachment, &emphasisAttachment };
}

void Orvanta_Canvas::parameterChanged (juce::RangedAudioParameter* parameter, float value)
{
    const auto id = parameter->getParameterID();
    // Depth, frequency, range and emphasis are kept as positions from 0 to 1. The rate numbers and
    // Sync keep their own units, because getPhaseStep divides one rate by the other and tests Sync
    // against zero.
    const auto normalised = parameter->convertTo0to1 (value);

    // The first attachment whose ID matches decides. The panel's timer repaints.
    if (id == depthAttachment.getParameterId())
        depthValue = normalised;
    else if (id == frequencyAttachment.getParameterId())
        frequencyValue = normalised;
    else if (id == rateNumeratorAttachment.getParameterId())
        rateNumeratorValue = value;
    else if (id == rateDenominatorAttachment.getParameterId())
        rateDenominatorValue = value;
    else if (id == syncAttachment.getParameterId())
        syncValue = value;
    else if (id == stereoAttachment.getParameterId())
        return; // the picture does not depend on the stereo offset
    else if (id == rangeAttachment.getParameterId())
        rangeValue = normalised;
    else if (id == emphasisAttachment.getParameterId())
        emphasisValue = normalised;
}

float Orvanta_Canvas::getAmplitude() const
{
    const auto shallowness = 1.0f - depthValue;
    // The curve rises fast and then flattens: a depth of 0.5 gives 0.36, and 1 gives 0.48. At a
    // height of 108 that maximum is 51.84 pixels either side of the middle, which leaves 2.16 for
    // the stroke's half width of 1.
    return 0.48f * (1.0f - shallowness * shallowness);
}

float Orvanta_Canvas::getPhaseStep() const
{
    // The exponent is the float 0.333333, not a third: it fixes the synced speeds.
    const auto speed = syncValue != 0.0f
                         ? std::pow (rateDenominatorValue * 0.03125f / rateNumeratorValue, 0.333333f)
                         : frequencyValue;
    // Speeds from 0 to 1 give 0.0015 to 0.014 cycles, so the wave still creeps at the lowest.
    // Synced with numerator 1 and denominator 4, the speed is about 0.5 and the step about
    // 0.004625.
    return speed * speed * 0.0125f + 0.0015f;
}

void Orvanta_Canvas::addTrace (juce::Path& path, int pass, float width, float height) const
{
    const auto amplitude = getAmplitude();
    const auto cycles = 2.0f * rangeValue + 4.0f;
    const auto power = 3.0f * emphasisValue + 1.0f;
    // The second term cancels the angle reached at half the width, so the wave stretches around
    // its centre when the range alters the cycle count.
    const auto phaseAngle = twoPi * (double) wavePhase - ((double) cycles * 0.5) * pi;

    for (auto x = -2.0f; x <= width + 2.0f; x += 1.0f)
    {
        // This half sine brings the trace to the middle line at both edges. The points outside the
        // canvas have a negative s: abs keeps pow from returning NaN for a fractional power, and
        // signedAmplitude puts the sign back.
        const auto s = std::sin ((float) (pi / (double) width * (double) x));
        const auto envelope = std::pow (std::abs (s), power);
        const auto signedAmplitude = s < 0.0f ? -amplitude : amplitude;
        // Crossing the width adds cycles times pi, so 4 to 6 cycles show as 2 to 3 full waves.
        // Each pass leads the one before by 0.25 radians.
        const auto angle = phaseAngle + ((double) x * (double) cycles * pi / (double) width + 0.25 * pass);
        const auto wave = std::sin ((float) angle);
        const auto y = (envelope * signedAmplitude * wave + 0.5f) * height;

        if (x == -2.0f)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
}

void Orvanta_Canvas::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    g.setColour (findColour (waveColourId));

    // The path keeps every earlier trace, so each pass strokes all traces so far at its own
    // opacity: the first trace ends up the brightest.
    juce::Path path;

    for (int pass = 0; pass < numPasses; ++pass)
    {
        g.setOpacity (1.0f - 0.25f * (float) pass);
        addTrace (path, pass, width, height);
        g.strokePath (path, stroke, juce::AffineTransform());
    }

    wavePhase += getPhaseStep();
    // Dropping whole cycles leaves the picture unchanged, as one cycle is a full turn, and keeps
    // the float small enough for tiny steps to register.
    wavePhase -= std::floor (wavePhase);
}

} // namespace orvanta
