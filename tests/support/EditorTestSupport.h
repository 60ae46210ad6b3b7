#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/Orvanta_ParameterAttachment.h"

#include <algorithm>
#include <string>
#include <vector>

// The framework runs its message loop for a bounded time only when modal loops are permitted,
// which the plug-in switches off; its one-message step is the same on every build.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace orvanta::test
{

/** Delivers every message already posted to the message thread (the test thread). */
inline void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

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

/** The component painted into an image at the given scale, as a window of that scale shows it. */
inline juce::Image paintedImage (juce::Component& component, float scale = 1.0f)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

} // namespace orvanta::test
