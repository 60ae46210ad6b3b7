/*
 * Pins the identifiers, product names and preset paths to literal texts, so that a change to any
 * of them fails here.
 */
#include "engine/OrvantaConstants.h"

#include <gtest/gtest.h>

using namespace orvanta;

// The texts are the id attributes in saved states, so a renamed one would no longer match existing
// states. They may differ from the constants' names: kParameter_RateN is "RateNumerator".
TEST (Constants, ParameterIdsAreThePersistentKeys)
{
    const juce::StringArray ids { kParameter_Range, kParameter_Emphasis, kParameter_Depth, kParameter_Sync,
                                  kParameter_Frequency, kParameter_RateN, kParameter_RateD, kParameter_Stereo,
                                  kParameter_Mix };

    EXPECT_EQ (ids.joinIntoString (","),
               "Range,Emphasis,Depth,Sync,Frequency,RateNumerator,RateDenominator,Stereo,Mix");
}

TEST (Constants, ProductIdentity)
{
    EXPECT_EQ (kManufacturer, "Orvanta");
    EXPECT_EQ (kProductName, "Lumivex");
    EXPECT_EQ (kProductVersion, "1.0.0");
    EXPECT_EQ (kPresetExtension, "*.ov");
}

TEST (Constants, PresetPathsPerPlatformRoot)
{
    struct Row
    {
        // The root brings its own trailing slash, while the composed path ends without one.
        const char* root;
        const char* productPath;
    };

    const Row rows[] = {
        { "~/.local/share/",                "~/.local/share/Orvanta/Lumivex/Presets" },
        { "C:/Program Files/Common Files/", "C:/Program Files/Common Files/Orvanta/Lumivex/Presets" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (composeProductPresetPath (row.root, kManufacturer, kProductName), row.productPath);

    EXPECT_EQ (kProductPresetPath, "~/.local/share/Orvanta/Lumivex/Presets");
    EXPECT_EQ (kDefaultPresetPath, "~/.local/share/Orvanta/Lumivex/Presets/Factory/Default.ov");
}

TEST (Constants, DefaultPresetLiesBelowHome)
{
    // juce::File expands the leading "~" to the home directory.
    EXPECT_TRUE (juce::File (kDefaultPresetPath).isAChildOf (juce::File::getSpecialLocation (juce::File::userHomeDirectory)));
}
