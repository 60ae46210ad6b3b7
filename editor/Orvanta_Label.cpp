/*
 * The parameter itself turns each new value into text, so no number format is kept here.
 * Registering in the constructor fills in the first text.
 */
#include "editor/Orvanta_Label.h"

#include "editor/OrvantaColours.h"
#include "editor/OrvantaFonts.h"

namespace orvanta
{
namespace
{

constexpr juce::juce_wchar degreeSign = 0x00b0;

} // namespace

Orvanta_Label::Orvanta_Label (juce::AudioProcessorValueTreeState& valueTreeState, juce::String parameterId)
    : juce::Label (juce::String(), juce::String()),
      attachment (valueTreeState, std::move (parameterId))
{
    setFont (Fonts::label());
    setColour (juce::Label::textColourId, Colours::white);
    setJustificationType (juce::Justification::centred);
    attachment.setListener (this);
}

Orvanta_Label::~Orvanta_Label()
{
    // Cleared while the label is still whole, so no later delivery can reach a half-destroyed
    // object.
    attachment.setListener (nullptr);
}

void Orvanta_Label::parameterChanged (juce::RangedAudioParameter* parameter, float value)
{
    // Matched case-sensitively: only the value texts' own lower-case "deg" becomes the sign.
    const auto text = parameter->getText (parameter->convertTo0to1 (value), 100)
                          .replace ("deg", juce::String::charToString (degreeSign));
    // This text only mirrors the parameter, so label listeners are not told of an edit.
    setText (text, juce::dontSendNotification);
}

} // namespace orvanta
