#pragma once

#include <juce_core/juce_core.h>

namespace orvanta
{

/** Starts the program named first, found on PATH as the shell would find it, with the other
    arguments handed over as they are, and leaves it to the system (POSIX only).

    The caller waits only for a short-lived intermediate process that starts the program and
    exits at once; the program is then nobody's child here, so once it finishes the system reaps
    it, however long it runs and whether or not the code that started it is still loaded.
*/
void startDetachedProcess (const juce::StringArray& arguments);

} // namespace orvanta
