#pragma once

#include <cstddef>

namespace orvanta
{

/** Whether the bytes are UTF-8 in its strict form: every sequence complete and in its shortest form,
    no surrogate and nothing above U+10FFFF. A zero byte is the character U+0000.

    Bytes from outside the process pass this before any juce::String holds them. The framework's own
    test checks only the bit patterns, and its strings keep an overlong sequence as it is: a later copy
    sizes its buffer from the decoded characters, copies the longer raw bytes and writes past the end.
*/
bool isStrictUtf8 (const void* data, size_t numBytes) noexcept;

} // namespace orvanta
