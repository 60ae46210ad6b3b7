#include "Checks.h"
#include "ModuleCode.h"

#include "support/XErrors.h"

#include <juce_events/juce_events.h>

#include <iostream>

using namespace lumivex::validation;

// The validator: the built VST3 module loaded through the framework's VST3 hosting and driven as
// hosts drive it, seeded so that every run makes the same checks. The main thread is the message
// thread of the host.
int main()
{
    orvanta::test::keepXErrorsFromEndingTheProcess();
    juce::ScopedJuceInitialiser_GUI framework;
    Tally tally;

    const bool codeRead = ModuleCode::load();

    if (tally.check (codeRead, [] { return juce::String ("the built VST3 does not load, or its symbol table names no function of the plug-in"); }))
    {
        checkAudioConfigurations (tally);
        checkActivations (tally);
        checkAutomation (tally);
        checkThreads (tally);
        checkEditor (tally);
    }

    std::cout << tally.summary() << std::endl;
    return tally.failureCount() == 0 ? 0 : 1;
}
