#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace juce
{
// The framework's one-message step of its dispatch loop. The plug-in is built without modal loops,
// which removes runDispatchLoopUntil, so the tests step the loop themselves as it would.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

/** Lets the message loop run on the test thread, so that asynchronous messages and windows arrive. */
inline void pumpMessages (int milliseconds = 20)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

/** The alert windows now on the desktop. */
inline std::vector<juce::AlertWindow*> findAlertWindows()
{
    std::vector<juce::AlertWindow*> alerts;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
            alerts.push_back (alert);

    return alerts;
}

/** Presses "OK" on every alert on the desktop and waits until they have gone. */
inline void dismissAlertWindows()
{
    for (int attempt = 0; attempt < 50 && ! findAlertWindows().empty(); ++attempt)
    {
        for (auto* alert : findAlertWindows())
            alert->triggerButtonClick ("OK");

        pumpMessages (10);
    }
}
