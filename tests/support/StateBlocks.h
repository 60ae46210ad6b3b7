#pragma once

#include <juce_core/juce_core.h>

/** Host-state blocks made and checked byte by byte, independently of the code under test. */
namespace orvanta::test::stateBytes
{

constexpr juce::uint32 magic = 0x21324356;

/** A block in the framework's XML block format around the given text. */
inline juce::MemoryBlock xmlBlock (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt ((int) magic);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();
    return block;
}

inline juce::MemoryBlock truncated (const juce::MemoryBlock& block, int size)
{
    return { block.getData(), (size_t) size };
}

inline juce::MemoryBlock withByte (juce::MemoryBlock block, int index, juce::uint8 value)
{
    static_cast<juce::uint8*> (block.getData())[index] = value;
    return block;
}

inline juce::MemoryBlock withLength (juce::MemoryBlock block, int length)
{
    const auto little = juce::ByteOrder::swapIfBigEndian ((juce::uint32) length);
    block.copyFrom (&little, 4, 4);
    return block;
}

/** True for a block whose header, length, final zero and text form a one-line "Orvanta" document. */
inline bool isWellFormed (const juce::MemoryBlock& block)
{
    const auto* bytes = static_cast<const char*> (block.getData());
    const auto size = (int) block.getSize();

    if (size <= 9 || juce::ByteOrder::littleEndianInt (bytes) != magic
        || (int) juce::ByteOrder::littleEndianInt (bytes + 4) != size - 9 || bytes[size - 1] != 0)
        return false;

    const auto text = juce::String::fromUTF8 (bytes + 8, size - 9);
    const auto root = juce::parseXML (text);
    return ! text.containsAnyOf ("\r\n") && root != nullptr && root->getTagName() == "Orvanta"
           && root->getChildByName ("Parameters") != nullptr;
}

} // namespace orvanta::test::stateBytes
