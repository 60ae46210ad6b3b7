#pragma once

#include <juce_events/juce_events.h>

#include <functional>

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

/** Lets the message loop run until `condition` holds or `timeoutMilliseconds` have passed; whether
    it holds. The time is a bound for a failing test only: one that passes goes on once it holds. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        pumpMessages (5);
    }

    return true;
}

} // namespace orvanta::test
