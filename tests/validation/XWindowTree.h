#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace lumivex::validation
{

/** The X server's windows, seen through a connection of this object's own, as a window manager
    or a screenshot tool sees them: what a host shows, whichever process drew it. */
class XWindowTree
{
public:
    XWindowTree();
    ~XWindowTree();

    XWindowTree (const XWindowTree&) = delete;
    XWindowTree& operator= (const XWindowTree&) = delete;

    struct Window
    {
        unsigned long id;
        juce::Rectangle<int> bounds;
        int depth; // 1 for a child of the window searched below
    };

    /** The mapped and viewable windows below the window `top` (not `top` itself). */
    std::vector<Window> viewableBelow (unsigned long top);

    /** Whether the window `id` still exists anywhere on the screen. */
    bool exists (unsigned long id);

    /** How many different colours the screen shows in the window `id`, counted up to `enough`:
        one for a window that nothing has drawn into. */
    int coloursShownIn (unsigned long id, int enough);

private:
    void visit (unsigned long parent, int depth, std::vector<Window>& found, bool viewableOnly);

    void* display;
};

} // namespace lumivex::validation
