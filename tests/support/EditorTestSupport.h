#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/Orvanta_ParameterAttachment.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvanta::test
{

/** Records what a parameter tells its listeners (and so the host): "begin", "end" and "value". */
class ParameterRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterRecorder (juce::AudioProcessorParameter& parameterToWatch) : parameter (parameterToWatch)
    {
        parameter.addListener (this);
    }

    ~ParameterRecorder() override { parameter.removeListener (this); }

    int count (const std::string& event) const
    {
        return (int) std::count (events.begin(), events.end(), event);
    }

    std::vector<std::string> events;

private:
    void parameterValueChanged (int, float) override { events.push_back ("value"); }
    void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? "begin" : "end"); }

    juce::AudioProcessorParameter& parameter;
};

/** Records every call a control would receive: the parameter's ID, the value and the thread. */
struct ListenerRecorder : orvanta::Orvanta_ParameterListener
{
    struct Call
    {
        juce::String parameterId;
        float value;
        bool onMessageThread;
    };

    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override
    {
        calls.push_back ({ parameter->getParameterID(), value,
                           juce::MessageManager::getInstance()->isThisTheMessageThread() });
    }

    std::vector<Call> calls;
};

/** A mouse event at (x, y) of the component, as the framework would hand it to the component. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, float x, float y,
                                      juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                      int numberOfClicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             { x, y },
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             { x, y },
             now,
             numberOfClicks,
             false };
}

/** Presses, drags and releases on a vertical line through the component, as knobs are used. */
class VerticalMouse
{
public:
    VerticalMouse (juce::Component& componentToDrive, float xPosition) : component (componentToDrive), x (xPosition) {}

    void press (float y, int modifiers = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
    {
        component.mouseDown (mouseEventAt (component, x, y, modifiers, clicks));
    }

    void dragTo (float y, int modifiers = juce::ModifierKeys::leftButtonModifier)
    {
        component.mouseDrag (mouseEventAt (component, x, y, modifiers));
    }

    void release (float y) { component.mouseUp (mouseEventAt (component, x, y, 0)); }

private:
    juce::Component& component;
    float x;
};

/** Makes the (visible) component count the repaints it asks for and returns the count. The
    component owns the counter from then on; while it is installed it replaces the component's
    painting, so images are taken from a component without one. */
inline const int& countRepaints (juce::Component& component)
{
    struct Counter : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return ++count > 0; }
        bool invalidate (const juce::Rectangle<int>&) override { return ++count > 0; }
        void releaseResources() override {}

        int count = 0;
    };

    auto* counter = new Counter();
    component.setCachedComponentImage (counter);
    counter->count = 0;
    return counter->count;
}

/** The component painted into an image at the given scale, as a window of that scale shows it. */
inline juce::Image paintedImage (juce::Component& component, float scale = 1.0f)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

/** Whether the two images are of one size and equal in every pixel. */
inline bool sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

inline testing::AssertionResult colourIsNear (juce::Colour actual, juce::Colour expected, int tolerance, int x, int y)
{
    const auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true)
                                       << ", expected " << expected.toDisplayString (true);
}

/** Whether the painted pixel shows the colour, allowing a little for anti-aliasing. */
inline testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected,
                                         int tolerance = 8)
{
    return colourIsNear (image.getPixelAt (x, y), expected, tolerance, x, y);
}

/** Whether the pixel shows the colour at least half covered, as the edge of a small shape is. */
inline testing::AssertionResult pixelShows (const juce::Image& image, int x, int y, juce::Colour expected)
{
    const auto actual = image.getPixelAt (x, y);

    if (actual.getAlpha() < 128)
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true)
                                           << ", less than half covered";

    return colourIsNear (actual.withAlpha ((juce::uint8) 255), expected.withAlpha ((juce::uint8) 255), 8, x, y);
}

/** Whether nothing at all was painted at the pixel. */
inline testing::AssertionResult pixelIsClear (const juce::Image& image, int x, int y)
{
    return pixelIs (image, x, y, juce::Colours::transparentBlack, 0);
}

/** The number of pixels in the area that were painted at least half opaque. */
inline int inkIn (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getAlpha() >= 128 ? 1 : 0;

    return count;
}

/** The smallest rectangle holding every pixel of the area painted at least half opaque. */
inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::RectangleList<int> ink;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() >= 128)
                ink.addWithoutMerging ({ x, y, 1, 1 });

    return ink.getBounds();
}

} // namespace orvanta::test
