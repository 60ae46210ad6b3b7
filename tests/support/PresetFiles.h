/*
 * Composes preset documents as plain text and writes them out unchecked, so a test can also put
 * malformed content on disk.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>

/** Preset files written byte by byte, independently of the code under test. */
namespace orvanta::test::presetFiles
{

inline const juce::String declaration { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" };

inline juce::String parametersWithMix (float mix)
{
    // The value keeps one decimal place, so 37.5 is written as it stands.
    return "<Parameters><PARAM id=\"Mix\" value=\"" + juce::String (mix, 1) + "\"/></Parameters>";
}

inline juce::String presetText (const juce::String& rootAndAttributes, const juce::String& body)
{
    // The closing tag is the text before the first space; a root without attributes is used whole.
    const auto tag = rootAndAttributes.upToFirstOccurrenceOf (" ", false, false);
    return declaration + "<" + rootAndAttributes + ">" + body + "</" + tag + ">";
}

inline juce::String ownPreset (float mix)
{
    return presetText ("Orvanta product=\"Lumivex\" version=\"1.0.0\"", parametersWithMix (mix));
}

inline juce::File writeBytes (const juce::File& file, const std::string& bytes)
{
    // Creating a folder that already exists succeeds, and a failure is recorded without stopping
    // the caller.
    EXPECT_TRUE (file.getParentDirectory().createDirectory());
    EXPECT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    return file;
}

inline juce::File writeFile (const juce::File& file, const juce::String& text)
{
    return writeBytes (file, text.toStdString());
}

} // namespace orvanta::test::presetFiles
