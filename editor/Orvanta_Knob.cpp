/*
 * Turns vertical mouse movement into a normalised parameter value and draws it as a rotated dot. A
 * drag moves the local value first and then offers it to the attachment; a change that takes
 * effect returns through parameterChanged, which replaces the local value with the stored one.
 * Press and release bracket the whole drag in one gesture.
 */
#include "editor/Orvanta_Knob.h"

#include "editor/OrvantaColours.h"
#include "editor/Orvanta_MouseRules.h"

namespace orvanta
{
namespace
{

constexpr float dragStep = 0.003f;
constexpr float fineDragStep = 0.0003f;

// Not 3π/2: the pointer stops about 0.7 degrees short of the mirror of its start.
constexpr float pointerSweep = 4.7f;

} // namespace

Orvanta_Knob::Orvanta_Knob (juce::AudioProcessorValueTreeState& valueTreeState, juce::String parameterId)
    : attachment (valueTreeState, std::move (parameterId))
{
    setColour (pointerColourId, Colours::grey);
    setColour (knobColourId, Colours::white);
    // Registering also pushes the current value, so the knob need not wait for a change to show
    // it.
    attachment.setListener (this);
}

Orvanta_Knob::~Orvanta_Knob()
{
    attachment.setListener (nullptr);
}

void Orvanta_Knob::setValue (float value)
{
    normalisedValue = juce::jlimit (0.0f, 1.0f, value);
    repaint();
}

void Orvanta_Knob::setBipolar()
{
    bipolar = true;
}

void Orvanta_Knob::mouseDown (const juce::MouseEvent& event)
{
    lastMouseY = event.position.y;
    attachment.beginGesture();

    if (MouseRules::isResetPress (event))
    {
        // Held until release, so drag events of the same press cannot move the value off its
        // default.
        resetting = 1.0f;
        attachment.resetToDefault();
    }
}

void Orvanta_Knob::mouseDrag (const juce::MouseEvent& event)
{
    if (resetting != 0.0f)
        return;

    const auto dy = MouseRules::takeUpwardMovement (lastMouseY, event);
    // Read afresh for each movement, so pressing shift mid-drag causes no jump: 10 pixels add
    // 0.03, or 0.003 with shift.
    const auto step = event.mods.isShiftDown() ? fineDragStep : dragStep;
    setValue (normalisedValue + step * dy);

    // When the parameter changes, its stored value comes back through parameterChanged.
    attachment.setNormalisedValue (normalisedValue);
}

void Orvanta_Knob::mouseUp (const juce::MouseEvent&)
{
    resetting = 0.0f;
    attachment.endGesture();
}

void Orvanta_Knob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (findColour (knobColourId));
    g.fillEllipse (7.0f, 7.0f, w - 14.0f, h - 14.0f);
    g.fillRoundedRectangle (9.0f, h - 13.0f, 2.0f, 2.0f, 1.0f);
    g.fillRoundedRectangle (w - 11.0f, h - 13.0f, 2.0f, 2.0f, 1.0f);

    if (bipolar)
        g.fillRoundedRectangle (0.5f * w - 1.0f, 1.0f, 2.0f, 2.0f, 1.0f);

    g.setColour (findColour (pointerColourId));
    // The rotation applies to everything drawn after it, so the disc and markers come first. In a
    // square knob the dot starts at the lower left; at 0.5 it has turned 2.35 radians, almost to
    // the top.
    g.addTransform (juce::AffineTransform::rotation (normalisedValue * pointerSweep, 0.5f * w, 0.5f * h));
    g.fillEllipse (16.0f, h - 24.0f, 8.0f, 8.0f);
}

void Orvanta_Knob::parameterChanged (juce::RangedAudioParameter* parameter, float value)
{
    setValue (parameter->convertTo0to1 (value));
}

} // namespace orvanta
