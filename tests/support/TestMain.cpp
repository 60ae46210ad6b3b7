#include "XErrors.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The framework's message manager lives on the test thread for the whole run, as the message
// thread of a host would.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    orvanta::test::keepXErrorsFromEndingTheProcess();
    juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
