#pragma once

#include "editor/Orvanta_ButtonColours.h"

namespace orvanta
{

/** A button that strokes one of six line glyphs and fires on the mouse press. */
class Orvanta_ShapeButton : public juce::TextButton
{
public:
    using enum ButtonColourIds;

    Orvanta_ShapeButton();

    /** 0 and 1 are the scale corners, 2 and 3 the chevrons, 4 the plus, 5 the box; others draw nothing. */
    void setShape (int newShape);

    void paint (juce::Graphics& g) override;

private:
    int shape = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvanta_ShapeButton)
};

} // namespace orvanta
