#pragma once

#include "support/XErrors.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

/** What every fuzz program sets up once: the framework's message manager on the fuzzing thread, which
    is then the message thread, as a host's user-interface thread is, and a home folder of its own. */
class FuzzSession
{
public:
    /** The session of this process, made by the first input. It is never destroyed: the framework's
        own statics, made later, go first at exit, so it stays up to the end as in a host that exits,
        and only its home folder is removed then. */
    static FuzzSession& get()
    {
        static auto* const session = new FuzzSession();
        return *session;
    }

    const juce::File home { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("lumivex-fuzz-" + juce::Uuid().toString()) };

private:
    FuzzSession()
    {
        // Fuzzers running side by side share one display, where the framework asks about the window
        // in focus, which may be another process's alert that is gone when the request arrives. Hosts
        // keep such an error from ending the process, and so does the session: a finding then always
        // means a fault.
        orvanta::test::keepXErrorsFromEndingTheProcess();
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        std::atexit ([] { get().home.deleteRecursively(); });
    }

    juce::ScopedJuceInitialiser_GUI framework;
};
