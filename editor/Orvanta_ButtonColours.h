#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvanta
{

/** Colour IDs shared by the shape and the text button; their users set both. */
enum ButtonColourIds
{
    buttonColourId = 0x2000100,
    buttonDownColourId = 0x2000101
};

/** The pressed colour only while a mouse button pressed on the button itself is held down. */
inline juce::Colour currentButtonColour (const juce::Component& button)
{
    return button.findColour (button.isMouseButtonDown() ? buttonDownColourId : buttonColourId);
}

} // namespace orvanta
