#pragma once

#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace orvanta::test
{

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

/** Runs the message loop until an alert window is on the desktop, or for at most two seconds on a
    busy machine; the alerts then on the desktop. */
inline std::vector<juce::AlertWindow*> waitForAlertWindows()
{
    for (int attempt = 0; attempt < 200 && findAlertWindows().empty(); ++attempt)
        pumpMessages (10);

    return findAlertWindows();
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

} // namespace orvanta::test
