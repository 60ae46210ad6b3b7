#include "engine/untrusted/StrictUtf8.h"

#include <cstdint>

namespace orvanta
{

namespace
{
/** A lead byte's sequence: how many continuation bytes follow it, and the range its first
    continuation byte may take. Narrowing that range after E0, ED, F0 and F4 is what rules out the
    overlong forms, the surrogates and the values above U+10FFFF. */
struct Sequence
{
    int continuations;
    std::uint8_t lowest, highest;
};

constexpr Sequence invalidLead { -1, 0, 0 };

constexpr Sequence sequenceFor (std::uint8_t lead) noexcept
{
    if (lead < 0xc2)  return invalidLead; // a continuation byte, or the overlong lead C0 or C1
    if (lead < 0xe0)  return { 1, 0x80, 0xbf };
    if (lead == 0xe0) return { 2, 0xa0, 0xbf };
    if (lead == 0xed) return { 2, 0x80, 0x9f };
    if (lead < 0xf0)  return { 2, 0x80, 0xbf };
    if (lead == 0xf0) return { 3, 0x90, 0xbf };
    if (lead < 0xf4)  return { 3, 0x80, 0xbf };
    if (lead == 0xf4) return { 3, 0x80, 0x8f };
    return invalidLead;
}

constexpr bool isContinuation (std::uint8_t byte) noexcept
{
    return (byte & 0xc0) == 0x80;
}
} // namespace

bool isStrictUtf8 (const void* data, size_t numBytes) noexcept
{
    const auto* byte = static_cast<const std::uint8_t*> (data);
    const auto* const end = byte + numBytes;

    while (byte < end)
    {
        const auto lead = *byte++;

        if (lead < 0x80)
            continue;

        const auto sequence = sequenceFor (lead);

        if (sequence.continuations < 0 || end - byte < sequence.continuations
            || *byte < sequence.lowest || *byte > sequence.highest)
            return false;

        for (int i = 1; i < sequence.continuations; ++i)
            if (! isContinuation (byte[i]))
                return false;

        byte += sequence.continuations;
    }

    return true;
}

} // namespace orvanta
