/*
 * Replaces the standard button drawing with a single line of text, held apart from the base
 * button's own caption, which is not drawn.
 */
#include "editor/Orvanta_TextButton.h"

#include "editor/OrvantaColours.h"
#include "editor/OrvantaFonts.h"

namespace orvanta
{

Orvanta_TextButton::Orvanta_TextButton() : juce::TextButton ("Text")
{
    setTriggeredOnMouseDown (true);
    setColour (buttonColourId, Colours::white);
    setColour (buttonDownColourId, Colours::grey);
}

void Orvanta_TextButton::setDisplayText (juce::String newText)
{
    displayText = std::move (newText);
    repaint();
}

void Orvanta_TextButton::paint (juce::Graphics& g)
{
    // This colour goes to the text itself, as no button background is painted.
    g.setColour (currentButtonColour (*this));
    g.setFont (Fonts::title());
    g.drawText (displayText, getLocalBounds().toFloat(), juce::Justification::centred, true);
}

} // namespace orvanta
