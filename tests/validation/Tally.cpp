#include "Tally.h"

#include <iostream>
#include <mutex>

namespace lumivex::validation
{

namespace
{
constexpr int failuresPrinted = 25;
}

juce::String Tally::summary() const
{
    return "validation: " + juce::String (checks.load()) + " checks, " + juce::String (failures.load()) + " failures, "
           + juce::String (frameworkCalls.load()) + " framework calls";
}

void Tally::fail (const juce::String& description)
{
    static std::mutex printing;

    if (++failures <= failuresPrinted)
    {
        const std::scoped_lock lock (printing);
        std::cerr << "FAILED: " << description << std::endl;
    }
}

} // namespace lumivex::validation
