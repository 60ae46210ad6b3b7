#include "XWindowTree.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <set>

namespace lumivex::validation
{

namespace
{
::Display* asDisplay (void* display)
{
    return static_cast<::Display*> (display);
}
} // namespace

XWindowTree::XWindowTree() : display (XOpenDisplay (nullptr)) {}

XWindowTree::~XWindowTree()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

std::vector<XWindowTree::Window> XWindowTree::viewableBelow (unsigned long top)
{
    std::vector<Window> found;
    visit (top, 1, found, true);
    return found;
}

bool XWindowTree::exists (unsigned long id)
{
    if (display == nullptr)
        return false;

    std::vector<Window> all;
    visit (DefaultRootWindow (asDisplay (display)), 1, all, false);
    return std::any_of (all.begin(), all.end(), [id] (const Window& window) { return window.id == id; });
}

int XWindowTree::coloursShownIn (unsigned long id, int enough)
{
    XWindowAttributes attributes;

    if (display == nullptr || XGetWindowAttributes (asDisplay (display), id, &attributes) == 0)
        return 0;

    auto* image = XGetImage (asDisplay (display), id, 0, 0, (unsigned int) attributes.width,
                             (unsigned int) attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;

    std::set<unsigned long> colours;
    for (int y = 0; y < attributes.height && (int) colours.size() < enough; ++y)
        for (int x = 0; x < attributes.width; ++x)
            colours.insert (XGetPixel (image, x, y));

    XDestroyImage (image);
    return juce::jmin (enough, (int) colours.size());
}

// A window can vanish between the listing of its parent and the question about it; the server
// then reports an error for it, which the framework's handler of this process ignores, and the
// window is left out.
void XWindowTree::visit (unsigned long parent, int depth, std::vector<Window>& found, bool viewableOnly)
{
    if (display == nullptr)
        return;

    ::Window root, parentOfParent;
    ::Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (asDisplay (display), parent, &root, &parentOfParent, &children, &count) == 0)
        return;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;

        if (XGetWindowAttributes (asDisplay (display), children[i], &attributes) == 0)
            continue;

        const juce::Rectangle<int> bounds { attributes.x, attributes.y, attributes.width, attributes.height };

        if (! viewableOnly || attributes.map_state == IsViewable)
            found.push_back ({ children[i], bounds, depth });

        visit (children[i], depth + 1, found, viewableOnly);
    }

    if (children != nullptr)
        XFree (children);
}

} // namespace lumivex::validation
