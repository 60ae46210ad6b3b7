#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

namespace orvanta
{

/** The whole content of a regular file of at most `largestSize` bytes, read without waiting; nothing
    for a file that is missing or cannot be read, for a larger one, and for anything that is not a
    regular file: a folder, a named pipe (whose opening waits for a writer), a socket or a device
    (whose reading may never end). A symbolic link to a regular file reads as that file. */
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t largestSize);

} // namespace orvanta
