#include "engine/untrusted/RegularFile.h"

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>

 #include <cerrno>
#endif

namespace orvanta
{

#if JUCE_WINDOWS

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t largestSize)
{
    if (! file.existsAsFile() || file.getSize() > (juce::int64) largestSize)
        return {};

    // At most one byte more than allowed, which tells a file that grew since its size was read.
    juce::FileInputStream in (file);
    juce::MemoryBlock bytes;

    if (! in.openedOk() || in.readIntoMemoryBlock (bytes, (ssize_t) largestSize + 1) > largestSize)
        return {};

    return bytes;
}

#else

namespace
{
struct Descriptor
{
    const int number;

    ~Descriptor()
    {
        if (number >= 0)
            ::close (number);
    }
};

/** Reads until the end of the file or until the block is full; the count read, or nothing on an error. */
std::optional<size_t> readInto (int descriptor, juce::MemoryBlock& bytes)
{
    size_t total = 0;

    while (total < bytes.getSize())
    {
        const auto count = ::read (descriptor, bytes.begin() + total, bytes.getSize() - total);

        if (count == 0)
            break;

        if (count > 0)
            total += (size_t) count;
        else if (errno != EINTR)
            return {};
    }

    return total;
}
} // namespace

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t largestSize)
{
    // Opened without waiting, so that a named pipe does not block until a writer comes, and looked
    // at before a byte is read.
    const Descriptor descriptor { ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY) };
    struct stat status {};

    if (descriptor.number < 0 || ::fstat (descriptor.number, &status) != 0 || ! S_ISREG (status.st_mode)
        || (juce::uint64) status.st_size > largestSize)
        return {};

    // One byte more than the size it had tells a file that grew while it was read.
    const auto size = (size_t) status.st_size;
    juce::MemoryBlock bytes (size + 1);
    const auto count = readInto (descriptor.number, bytes);

    if (! count || *count > size)
        return {};

    bytes.setSize (*count);
    return bytes;
}

#endif

} // namespace orvanta
