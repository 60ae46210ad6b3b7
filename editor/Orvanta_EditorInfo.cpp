#include "editor/Orvanta_EditorInfo.h"

#include <cmath>

namespace orvanta
{

void Orvanta_EditorInfo::setScale (float newScale)
{
    // NaN fails every comparison, so it is tested for on its own; it takes the lower limit.
    scale = (newScale < minScale || std::isnan (newScale)) ? minScale : juce::jmin (maxScale, newScale);

    // Hidden around the resize: the host's window takes the new size while the editor is hidden,
    // and showing it again repaints the whole editor at the new zoom.
    editor->setVisible (false);
    editor->setBounds (editor->getX(), editor->getY(), (int) ((float) baseWidth * scale),
                       (int) ((float) baseHeight * scale));
    editor->setVisible (true);
}

} // namespace orvanta
