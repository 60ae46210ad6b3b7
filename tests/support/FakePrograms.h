#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvanta::test
{

/** Shell scripts of the test's own making, found first on PATH for as long as this lives, so that
    the code under test starts them in place of the desktop's programs. */
class FakePrograms
{
public:
    explicit FakePrograms (juce::File folderToUse) : folder (std::move (folderToUse))
    {
        EXPECT_TRUE (folder.createDirectory());

        if (const char* path = std::getenv ("PATH"))
            previousPath = path;

        ::setenv ("PATH", (folder.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
    }

    ~FakePrograms() { ::setenv ("PATH", previousPath.toRawUTF8(), 1); }

    void add (const juce::String& name, const juce::String& script) const
    {
        const auto program = folder.getChildFile (name);
        EXPECT_TRUE (program.replaceWithText ("#!/bin/sh\n" + script, false, false, "\n"));
        EXPECT_TRUE (program.setExecutePermission (true));
    }

    /** The text quoted for a shell script, for paths without single quotes. */
    static juce::String quoted (const juce::File& file)
    {
        jassert (! file.getFullPathName().containsChar ('\''));
        return "'" + file.getFullPathName() + "'";
    }

private:
    juce::File folder;
    juce::String previousPath;

    JUCE_DECLARE_NON_COPYABLE (FakePrograms)
};

} // namespace orvanta::test
