#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace lumivex::validation
{

/** The validator's count of checks and failures, shared by the threads that run checks.

    A failure's description is built only when the check fails, so that passing checks cost
    nothing on the audio thread; the first few failures are printed as they happen.
*/
class Tally
{
public:
    template <typename Describe>
    bool check (bool passed, Describe&& describe)
    {
        ++checks;

        if (! passed)
            fail (describe());

        return passed;
    }

    /** Counts heap and lock calls of the framework's own code in the plug-in module. */
    void countFrameworkCalls (int calls) noexcept { frameworkCalls += calls; }

    /** "validation: <checks> checks, <failures> failures, <framework calls> framework calls" */
    juce::String summary() const;

    int failureCount() const noexcept { return failures.load(); }

private:
    void fail (const juce::String& description);

    std::atomic<int> checks { 0 };
    std::atomic<int> failures { 0 };
    std::atomic<int> frameworkCalls { 0 };
};

} // namespace lumivex::validation
