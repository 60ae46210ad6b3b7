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
    pumpUntil ([] { return ! findAlertWindows().empty(); }, 2000);
    return findAlertWindows();
}

/** Presses "OK" on every alert on the desktop, again on those still there, until they have gone
    or half a second has passed. */
inline void dismissAlertWindows()
{
    pumpUntil ([]
               {
                   const auto alerts = findAlertWindows();

                   for (auto* alert : alerts)
                       alert->triggerButtonClick ("OK");

                   return alerts.empty();
               },
               500);
}

} // namespace orvanta::test
