/*
 * Checks which byte sequences orvanta::isStrictUtf8 accepts. A table pairs sequences with the
 * expected answer, many of them on either side of a limit of the encoding, and one test runs
 * through it. A second test passes growing lengths of one text, to show that the length argument
 * ends the check.
 */
#include "engine/untrusted/StrictUtf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace
{

struct Case
{
    const char* what;
    std::string_view bytes;
    bool strict;
};

using namespace std::string_view_literals;

// The sv suffix takes the length from the literal, so zero bytes count: "a\0b"sv has three bytes.
// Neighbouring limits appear as pairs: E0 A0 80 spells U+0800 and is accepted, while E0 9F BF
// works out as 0x1F * 64 + 0x3F = U+07FF, which fits in two bytes, and is refused. One literal is
// split before its letter a, which the hex escape would otherwise take as a further digit.
const Case cases[] = {
    { "empty", ""sv, true },
    { "ASCII", "<Orvanta presetPath=\"/a b.ov\"/>"sv, true },
    { "a zero byte", "a\0b"sv, true },
    { "valid multi-byte text", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"sv, true },
    { "a byte-order mark", "\xef\xbb\xbf<Orvanta/>"sv, true },
    { "the smallest two-byte form, U+0080", "\xc2\x80"sv, true },
    { "the smallest three-byte form, U+0800", "\xe0\xa0\x80"sv, true },
    { "the smallest four-byte form, U+10000", "\xf0\x90\x80\x80"sv, true },
    { "U+D7FF, just below the surrogates", "\xed\x9f\xbf"sv, true },
    { "U+E000, just above the surrogates", "\xee\x80\x80"sv, true },
    { "U+10FFFF", "\xf4\x8f\xbf\xbf"sv, true },

    { "overlong two-byte form of 'r'", "\xc1\xb2"sv, false },
    { "overlong two-byte form of U+0000", "\xc0\x80"sv, false },
    { "overlong three-byte form of 'r'", "\xe0\x81\xb2"sv, false },
    { "overlong three-byte form of U+07FF", "\xe0\x9f\xbf"sv, false },
    { "overlong four-byte form of 'r'", "\xf0\x80\x81\xb2"sv, false },
    { "overlong four-byte form of U+FFFF", "\xf0\x8f\xbf\xbf"sv, false },
    { "the first surrogate, U+D800", "\xed\xa0\x80"sv, false },
    { "the last surrogate, U+DFFF", "\xed\xbf\xbf"sv, false },
    { "U+110000", "\xf4\x90\x80\x80"sv, false },
    { "a lead byte above F4", "\xf5\x80\x80\x80"sv, false },
    { "a five-byte form", "\xf8\x88\x80\x80\x80"sv, false },
    { "a six-byte form", "\xfc\x84\x80\x80\x80\x80"sv, false },
    { "the byte FF", "a\xff"sv, false },
    { "a lone continuation byte", "a\x80"sv, false },
    { "a two-byte sequence cut short at the end", "a\xc3"sv, false },
    { "a three-byte sequence cut short at the end", "\xe2\x82"sv, false },
    { "a four-byte sequence cut short at the end", "\xf0\x9f\x98"sv, false },
    { "a sequence cut short by an ASCII byte", "\xe2\x82" "a"sv, false },
    { "a sequence cut short by a zero byte", "\xc3\0"sv, false },
    { "a byte-order mark cut short", "\xef\xbb"sv, false },
};

TEST (StrictUtf8Test, AcceptsOnlyCompleteShortestFormsOfScalarValues)
{
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong case by its
    // description.
    for (const auto& [what, bytes, strict] : cases)
        EXPECT_EQ (orvanta::isStrictUtf8 (bytes.data(), bytes.size()), strict) << what;
}

TEST (StrictUtf8Test, ReadsNoFurtherThanTheGivenLength)
{
    // The check stops at the length, so a sequence cut by it is refused even when the next byte
    // in memory would complete it.
    constexpr auto text = "a\xc3\xa9"sv;
    // Length 1 covers the letter alone, 2 ends on the lead byte C3, and 3 takes in its
    // continuation byte A9.
    EXPECT_TRUE (orvanta::isStrictUtf8 (text.data(), 1));
    EXPECT_FALSE (orvanta::isStrictUtf8 (text.data(), 2));
    EXPECT_TRUE (orvanta::isStrictUtf8 (text.data(), 3));
}

} // namespace
