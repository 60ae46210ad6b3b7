/*
 * Edits two integer parameters with one control and draws them as a fraction. The press decides
 * which part is active, and that choice directs the drag and the closing of the gesture. Local
 * fractions collect small movements between whole values, while the shown texts change only when a
 * parameter reports back. Both attachments report to the same callback, which tells them apart by
 * parameter ID.
 */
#include "editor/Orvanta_RatioKnob.h"

#include "editor/OrvantaColours.h"
#include "editor/OrvantaFonts.h"
#include "editor/Orvanta_Knob.h"
#include "editor/Orvanta_MouseRules.h"

namespace orvanta
{
namespace
{

enum Part
{
    // Must stay zero, the value activePart starts with, so that no part is active before the first
    // press.
    noPart,
    numeratorPart,
    denominatorPart
};

// A full sweep from 0 to 1 takes 500 logical pixels.
constexpr float dragStep = 0.002f;

} // namespace

Orvanta_RatioKnob::Orvanta_RatioKnob (juce::AudioProcessorValueTreeState& valueTreeState,
                                      juce::String numeratorId,
                                      juce::String denominatorId)
    : numeratorAttachment (valueTreeState, std::move (numeratorId)),
      denominatorAttachment (valueTreeState, std::move (denominatorId))
{
    setColour (Orvanta_Knob::knobColourId, Colours::white);
    numeratorAttachment.setListener (this);
    denominatorAttachment.setListener (this);
}

Orvanta_RatioKnob::~Orvanta_RatioKnob() = default;

void Orvanta_RatioKnob::setNumeratorValue (float value)
{
    numeratorValue = juce::jlimit (0.0f, 1.0f, value);
    repaint();
}

void Orvanta_RatioKnob::setDenominatorValue (float value)
{
    denominatorValue = juce::jlimit (0.0f, 1.0f, value);
    repaint();
}

void Orvanta_RatioKnob::mouseDown (const juce::MouseEvent& event)
{
    lastMouseY = event.position.y;

    // A reset press begins no gesture and leaves no part active, so its release ends none.
    if (MouseRules::isResetPress (event))
    {
        // Blocks dragging until release, so the defaults stay put while the button is held.
        resetting = 1.0f;
        numeratorAttachment.resetToDefault();
        denominatorAttachment.resetToDefault();
    }
    else if (0.5 * getHeight() > (double) event.position.y)
    {
        // The choice holds for the whole drag, even when the pointer crosses the middle. At a
        // height of 60, a press at 29 takes the numerator and one at 30 the denominator.
        activePart = numeratorPart;
        numeratorAttachment.beginGesture();
    }
    else
    {
        activePart = denominatorPart;
        denominatorAttachment.beginGesture();
    }
}

void Orvanta_RatioKnob::mouseDrag (const juce::MouseEvent& event)
{
    if (resetting != 0.0f)
        return;

    const auto dy = MouseRules::takeUpwardMovement (lastMouseY, event);

    // Both parameters are integers: the dragged fraction accumulates until it reaches the next
    // whole value, whose stored value then comes back through parameterChanged.
    if (activePart == numeratorPart)
    {
        // The local value is set first because the next call may report back at once with the
        // snapped value; in the reverse order the unsnapped fraction would overwrite it.
        setNumeratorValue (numeratorValue + dragStep * dy);
        numeratorAttachment.setNormalisedValue (numeratorValue);
    }
    else if (activePart == denominatorPart)
    {
        setDenominatorValue (denominatorValue + dragStep * dy);
        denominatorAttachment.setNormalisedValue (denominatorValue);
    }
}

void Orvanta_RatioKnob::mouseUp (const juce::MouseEvent&)
{
    resetting = 0.0f;

    if (activePart == numeratorPart)
        numeratorAttachment.endGesture();
    else if (activePart == denominatorPart)
        denominatorAttachment.endGesture();

    // A reset press does not touch activePart, so it has to be cleared here, or the release after
    // a later reset would end a gesture that was never begun.
    activePart = noPart;
}

void Orvanta_RatioKnob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (findColour (Orvanta_Knob::knobColourId));
    g.drawEllipse (7.0f, 7.0f, w - 14.0f, h - 14.0f, 2.0f);
    g.fillRoundedRectangle (24.0f, 0.5f * h - 1.0f, w - 48.0f, 2.0f, 1.0f);

    g.setFont (Fonts::time());
    // Signs are stripped from the numerator only, so "-3" is drawn as "3". The two full-size text
    // areas are shifted up by 11 and down by 9 to sit either side of the bar.
    g.drawText (numeratorText.removeCharacters ("-+"), juce::Rectangle<float> (0.0f, -11.0f, w, h),
                juce::Justification::centred, true);
    g.drawText (denominatorText, juce::Rectangle<float> (0.0f, 9.0f, w, h), juce::Justification::centred, true);
}

void Orvanta_RatioKnob::parameterChanged (juce::RangedAudioParameter* parameter, float value)
{
    const auto normalised = parameter->convertTo0to1 (value);
    const auto id = parameter->getParameterID();

    if (id == numeratorAttachment.getParameterId())
    {
        setNumeratorValue (normalised);
        // Set after the repaint request, which is still in time because painting happens later on
        // the same thread.
        numeratorText = parameter->getText (normalised, 100);
    }

    if (id == denominatorAttachment.getParameterId())
    {
        setDenominatorValue (normalised);
        denominatorText = parameter->getText (normalised, 100);
    }
}

} // namespace orvanta
