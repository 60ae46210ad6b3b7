#include "engine/untrusted/StrictUtf8.h"
#include "support/TemporaryHome.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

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
