/*
 * Checks that orvanta::readRegularFile gives the whole content of a regular file, directly or
 * through a symbolic link, and an empty optional for the other things a path can lead to. The
 * tests make their files in the fixture's home folder and read them by name through one helper,
 * which fixes the size limit. A read that waited on the pipe would hang the test instead of
 * failing an expectation.
 */
#include "engine/untrusted/RegularFile.h"
#include "support/BlockingFiles.h"
#include "support/OrdinaryFileAccess.h"
#include "support/TemporaryHome.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>

namespace
{

using namespace orvanta::test;

constexpr size_t largest = 64;

class RegularFileTest : public TemporaryHome
{
protected:
    juce::File file (const char* name) const { return home.getChildFile (name); }

    std::string path (const char* name) const { return file (name).getFullPathName().toStdString(); }

    std::optional<juce::MemoryBlock> read (const char* name) const
    {
        return orvanta::readRegularFile (file (name), largest);
    }
};

TEST_F (RegularFileTest, ReadsARegularFileUpToTheLargestSizeWholeAndThroughALink)
{
    // Each x is one byte in UTF-8, so the file holds exactly 64 bytes, the limit itself; the case
    // named larger holds 65.
    const auto content = juce::String::repeatedString ("x", (int) largest);
    ASSERT_TRUE (file ("Full.ov").replaceWithText (content));
    ASSERT_TRUE (file ("Empty.ov").create());
    ASSERT_EQ (::symlink (path ("Full.ov").c_str(), path ("Link.ov").c_str()), 0);

    for (const auto* name : { "Full.ov", "Link.ov" })
    {
        const auto bytes = read (name);
        ASSERT_TRUE (bytes.has_value()) << name;
        EXPECT_EQ (bytes->toString(), content) << name;
    }

    // An empty file gives an optional that holds a block of no bytes, unlike the empty optional of
    // a refused read.
    ASSERT_TRUE (read ("Empty.ov").has_value());
    EXPECT_TRUE (read ("Empty.ov")->isEmpty());
}

TEST_F (RegularFileTest, ReadsNothingOfWhatIsNotARegularFileOfASaneSizeAndNeverWaits)
{
    const std::pair<const char*, std::function<bool()>> cases[] = {
        { "missing", [] { return true; } },
        { "larger", [&] { return file ("larger").replaceWithText (juce::String::repeatedString ("x", (int) largest + 1)); } },
        { "folder", [&] { return file ("folder").createDirectory().wasOk(); } },
        { "pipe", [&] { return blockingFiles::makeNamedPipe (path ("pipe")); } },
        { "device", [&] { return blockingFiles::makeEndlessDeviceLink (path ("device")); } },
        { "socket", [&]
          {
              // string::copy writes no terminator, so the zeroed sun_path and the byte held back
              // supply it.
              sockaddr_un address { AF_UNIX, {} };
              path ("socket").copy (address.sun_path, sizeof (address.sun_path) - 1);
              const auto descriptor = ::socket (AF_UNIX, SOCK_STREAM, 0);
              // Closing the descriptor leaves the socket's entry in the folder, since only
              // unlinking removes what bind made.
              return descriptor >= 0 && ::bind (descriptor, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0
                     && ::close (descriptor) == 0;
          } },
        { "dangling link", [&] { return ::symlink (path ("nowhere").c_str(), path ("dangling link").c_str()) == 0; } },
    };

    for (const auto& [name, make] : cases)
    {
        // A setup that failed would leave nothing to read and so look like a refusal, hence the
        // assertion before the read.
        ASSERT_TRUE (make()) << name;
        EXPECT_FALSE (read (name).has_value()) << name;
    }
}

TEST_F (RegularFileTest, ReadsNothingOfAFileItMayNotRead)
{
    ASSERT_TRUE (file ("Closed.ov").replaceWithText ("x"));
    ASSERT_EQ (::chmod (path ("Closed.ov").c_str(), 0), 0);

    // Mode 0 alone does not keep a process running as root from opening the file.
    const OrdinaryFileAccess asAUser;
    EXPECT_FALSE (read ("Closed.ov").has_value());
}

} // namespace
