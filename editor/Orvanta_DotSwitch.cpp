/*
 * A press writes the opposite of isOn to the parameter, the attachment reports the change to
 * parameterChanged, and setOn stores it and repaints. A change made elsewhere takes the same last
 * two steps.
 */
#include "editor/Orvanta_DotSwitch.h"

#include "editor/OrvantaColours.h"

namespace orvanta
{

Orvanta_DotSwitch::Orvanta_DotSwitch (juce::AudioProcessorValueTreeState& valueTreeState, juce::String parameterId)
    : attachment (valueTreeState, std::move (parameterId))
{
    setColour (switchColourId, Colours::white);
    attachment.setListener (this);
}

Orvanta_DotSwitch::~Orvanta_DotSwitch()
{
    attachment.setListener (nullptr);
}

void Orvanta_DotSwitch::setOn (bool shouldBeOn)
{
    isOn = shouldBeOn;
    repaint();
}

void Orvanta_DotSwitch::mouseDown (const juce::MouseEvent&)
{
    // isOn follows only the parameter: the change comes back through parameterChanged
    // inside this call.
    attachment.beginGesture();
    attachment.setNormalisedValue (isOn ? 0.0f : 1.0f);
}

void Orvanta_DotSwitch::mouseUp (const juce::MouseEvent&)
{
    // Closes the gesture that mouseDown opened, so the host sees one complete edit per press.
    attachment.endGesture();
}

void Orvanta_DotSwitch::paint (juce::Graphics& g)
{
    // The square follows the width alone.
    const auto side = (float) getWidth() - 11.0f;

    g.setColour (findColour (switchColourId));
    // At the editor's width of 22 the side is 11, which leaves 5.5 on each side for the 2-pixel
    // line.
    g.drawEllipse (5.5f, 5.5f, side, side, 2.0f);

    if (isOn)
        g.fillEllipse (5.5f, 5.5f, side, side);
}

void Orvanta_DotSwitch::parameterChanged (juce::RangedAudioParameter*, float value)
{
    setOn (value != 0.0f);
}

} // namespace orvanta
