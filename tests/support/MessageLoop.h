#pragma once

#include <juce_events/juce_events.h>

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

/** Lets the message loop run for a while, so that timers, asynchronous messages and windows arrive. */
inline void pumpMessages (int milliseconds = 20)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

} // namespace orvanta::test
