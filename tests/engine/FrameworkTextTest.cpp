#include "engine/untrusted/StrictUtf8.h"
#include "support/TemporaryHome.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

// The framework's modules are built with the project's patch: its own UTF-8 check is strict, so a
// text that it decodes by itself (a dialog's answer, a file read as text) holds no overlong form,
// and its directory listing, which its file browser uses, passes over names that are not strict text.
namespace
{

using namespace std::string_view_literals;

TEST (FrameworkTextTest, ItsUtf8CheckIsStrict)
{
    const std::pair<std::string_view, bool> cases[] = {
        { "\xc1\xb2"sv, false },         { "\xe0\x81\xb2"sv, false }, { "\xf0\x80\x81\xb2"sv, false },
        { "\xed\xa0\x80"sv, false },     { "\xf4\x90\x80\x80"sv, false }, { "\xc3\xa9"sv, true },
        { "\xe2\x82\xac"sv, true },      { "\xf4\x8f\xbf\xbf"sv, true },
    };

    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ (juce::CharPointer_UTF8::isValidString (bytes.data(), (int) bytes.size()), valid)
            << juce::String::toHexString (bytes.data(), (int) bytes.size());
}

// Each of the sequences, followed by each of the bytes.
std::vector<std::string> followedByEach (const std::vector<std::string>& sequences, std::string_view bytes)
{
    std::vector<std::string> longer;

    for (const auto& sequence : sequences)
        for (const auto byte : bytes)
            longer.push_back (sequence + byte);

    return longer;
}

// Every lead byte, alone and followed by up to four bytes: first the continuation bytes at the edges
// of the ranges that the lead bytes allow, or bytes that continue nothing; then continuation bytes
// or a letter. That is one byte past the longest sequence, so every length of sequence is there cut
// short, complete and with one byte too many.
std::vector<std::string> sequencesFromEveryLeadByte()
{
    constexpr auto firstFollowers = "\x80\x8f\x90\x9f\xa0\xbf" "A\xc0"sv;
    constexpr auto laterFollowers = "\x80\xbf" "A"sv;

    std::vector<std::string> sequences, longest;

    for (int lead = 0x80; lead <= 0xff; ++lead)
        longest.emplace_back (1, (char) lead);

    for (const auto followers : { firstFollowers, laterFollowers, laterFollowers, laterFollowers })
    {
        sequences.insert (sequences.end(), longest.begin(), longest.end());
        longest = followedByEach (longest, followers);
    }

    sequences.insert (sequences.end(), longest.begin(), longest.end());
    return sequences;
}

TEST (FrameworkTextTest, ItsUtf8CheckAgreesWithTheStrictCheckAfterEveryLeadByte)
{
    std::vector<std::string> disagreements;

    for (const auto& sequence : sequencesFromEveryLeadByte())
    {
        // A heap copy of just these bytes, so that AddressSanitizer sees a read past their end.
        const std::vector<char> bytes (sequence.begin(), sequence.end());

        if (juce::CharPointer_UTF8::isValidString (bytes.data(), (int) bytes.size())
            != orvanta::isStrictUtf8 (bytes.data(), bytes.size()))
            disagreements.push_back (juce::String::toHexString (bytes.data(), (int) bytes.size()).toStdString());
    }

    EXPECT_EQ (disagreements, std::vector<std::string> {});
}

TEST (FrameworkTextTest, TextItDecodesItselfIsStrictUtf8)
{
    for (const auto bytes : { "/presets/Ch\xc1\xb2osen.ov\n"sv, "/presets/\xed\xa0\x80.ov\n"sv })
    {
        juce::MemoryOutputStream answer;
        answer.write (bytes.data(), bytes.size());
        const auto text = answer.toString().trim();

        EXPECT_TRUE (orvanta::isStrictUtf8 (text.toRawUTF8(), text.getNumBytesAsUTF8()))
            << juce::String::toHexString (bytes.data(), (int) bytes.size());
    }
}

class FrameworkListingTest : public orvanta::test::TemporaryHome
{
};

TEST_F (FrameworkListingTest, ItsListingPassesOverNamesThatAreNotStrictUtf8)
{
    const auto listed = home.getChildFile ("A.ov");
    ASSERT_TRUE (listed.create());

    for (const std::string name : { "B\xc1\xb2.ov", "C\xe0\x81\xb2.ov", "D\xed\xa0\x80.ov" })
    {
        const auto descriptor = ::open ((home.getFullPathName().toStdString() + "/" + name).c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE (descriptor, 0);
        ::close (descriptor);
    }

    EXPECT_EQ (home.findChildFiles (juce::File::findFiles, false, "*.ov"), juce::Array<juce::File> { listed });
}

} // namespace
