#pragma once

#include "editor/Orvanta_ButtonColours.h"

namespace orvanta
{

/** A button that draws its text centred, with an ellipsis when it does not fit, and fires on the press. */
class Orvanta_TextButton : public juce::TextButton
{
public:
    using enum ButtonColourIds;

    Orvanta_TextButton();

    /** Stores the text and repaints, whether or not it changed. */
    void setDisplayText (juce::String newText);

    void paint (juce::Graphics& g) override;

private:
    juce::String displayText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvanta_TextButton)
};

} // namespace orvanta
