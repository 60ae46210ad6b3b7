/*
 * Draws a numbered line icon in place of the usual button look. The path is rebuilt from the
 * current size at each paint, so only the shape number is stored.
 */
#include "editor/Orvanta_ShapeButton.h"

namespace orvanta
{
namespace
{

juce::Path polyline (std::initializer_list<juce::Point<float>> points)
{
    // The list must hold at least one point, since the first is read without a test. The path is
    // left open.
    juce::Path path;
    path.startNewSubPath (*points.begin());

    for (auto point = points.begin() + 1; point != points.end(); ++point)
        path.lineTo (*point);

    return path;
}

// Glyphs 0 and 1 follow the button's size; the others sit at fixed coordinates.
juce::Path glyph (int shape, float w, float h)
{
    switch (shape)
    {
        // In a 20 by 20 button this runs (7,12), (7,7), (12,7), an upper-left corner; glyph 1
        // mirrors it at the lower right.
        case 0: return polyline ({ { 7.0f, h - 8.0f }, { 7.0f, 7.0f }, { w - 8.0f, 7.0f } });
        case 1: return polyline ({ { 8.0f, h - 7.0f }, { w - 7.0f, h - 7.0f }, { w - 7.0f, 8.0f } });
        case 2: return polyline ({ { 12.0f, 6.0f }, { 8.0f, 10.0f }, { 12.0f, 14.0f } });
        case 3: return polyline ({ { 8.0f, 6.0f }, { 12.0f, 10.0f }, { 8.0f, 14.0f } });
        case 4:
        {
            auto plus = polyline ({ { 8.0f, 6.0f }, { 8.0f, 14.0f } });
            // Added as a sub-path of its own, so no line joins the two strokes.
            plus.addPath (polyline ({ { 4.0f, 10.0f }, { 12.0f, 10.0f } }));
            return plus;
        }
        default:
        {
            juce::Path box;
            box.addRoundedRectangle (5.0f, 6.0f, 10.0f, 8.0f, 1.5f, 1.5f, true, true, true, true);
            return box;
        }
    }
}

} // namespace

Orvanta_ShapeButton::Orvanta_ShapeButton() : juce::TextButton ("Shape")
{
    setTriggeredOnMouseDown (true);
    setColour (buttonColourId, juce::Colours::white);
    setColour (buttonDownColourId, juce::Colours::grey);
}

void Orvanta_ShapeButton::setShape (int newShape)
{
    if (newShape == shape)
        return;

    shape = newShape;
    repaint();
}

void Orvanta_ShapeButton::paint (juce::Graphics& g)
{
    g.setColour (currentButtonColour (*this));

    // Needed because glyph() returns the box for any number outside 0 to 4.
    if (shape < 0 || shape > 5)
        return;

    const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.strokePath (glyph (shape, (float) getWidth(), (float) getHeight()), stroke, juce::AffineTransform());
}

} // namespace orvanta
