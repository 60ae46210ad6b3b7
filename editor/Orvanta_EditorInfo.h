#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvanta
{

/** The editor's logical size and zoom, shared by the plug-in window and the panel it scales. */
struct Orvanta_EditorInfo
{
    /** Clamps the zoom to its limits (a value that is not a number gives the lower one) and
        resizes the window to the logical size times the zoom, truncated to whole pixels. */
    void setScale (float newScale);

    juce::Component* editor;
    int baseWidth;
    int baseHeight;
    float scale;
    float scaleStep;
    float minScale;
    float maxScale;
};

} // namespace orvanta
