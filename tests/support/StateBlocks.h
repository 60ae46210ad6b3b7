#pragma once

#include "engine/untrusted/DocumentReader.h"

#include <juce_core/juce_core.h>

#include <string_view>

/** Host-state blocks made and checked byte by byte, independently of the code under test; only the
    text is parsed by the product's document reader, whose own rules the host-state tests pin down. */
namespace orvanta::test::stateBytes
{

constexpr juce::uint32 magic = 0x21324356;

/** A block in the framework's XML block format around the given bytes of text. */
inline juce::MemoryBlock xmlBlockOfBytes (std::string_view text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt ((int) magic);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    out.flush();
    return block;
}

inline juce::MemoryBlock xmlBlock (const juce::String& text)
{
    return xmlBlockOfBytes (std::string_view (text.toRawUTF8(), text.getNumBytesAsUTF8()));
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

/** The document that a block carries, read as the block format defines it: the text, which ends at
    its length, at the end of the block or at a zero byte, whichever comes first; null when the block
    holds none: too short, another magic number, or text that the product's reader does not read. */
inline std::unique_ptr<juce::XmlElement> documentOf (const void* data, int size)
{
    if (size <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto* text = static_cast<const char*> (data) + 8;
    const auto length = juce::jmin ((int) juce::ByteOrder::littleEndianInt (text - 4), size - 8);
    const std::string_view bytes (text, (size_t) juce::jmax (0, length));
    return orvanta::readDocument (text, std::min (bytes.find ('\0'), bytes.size()));
}

inline std::unique_ptr<juce::XmlElement> documentOf (const juce::MemoryBlock& block)
{
    return documentOf (block.getData(), (int) block.getSize());
}

} // namespace orvanta::test::stateBytes
