#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvanta::test
{

/** Gives each test a fresh, empty home folder.

    The framework reads HOME every time it resolves "~", so setting it before the test makes its
    first file is enough to keep presets and settings away from the real home folder.
*/
class TemporaryHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* previous = std::getenv ("HOME"))
            previousHome = previous;

        // A unique name, so that test processes running side by side never share a home.
        home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("lumivex-home-" + juce::Uuid().toString());
        ASSERT_TRUE (home.createDirectory());
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        if (previousHome.isNotEmpty())
            ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");

        home.deleteRecursively();
    }

    juce::File home;

private:
    juce::String previousHome;
};

} // namespace orvanta::test
