#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

/** Files that a program which opens and reads them as it opens ordinary files waits on for good. */
namespace orvanta::test::blockingFiles
{

/** Opened to be read, a named pipe waits for a writer that never comes. */
inline bool makeNamedPipe (const std::string& path)
{
    return ::mkfifo (path.c_str(), 0644) == 0;
}

/** Read to its end, a device like this one never ends. */
inline bool makeEndlessDeviceLink (const std::string& path)
{
    return ::symlink ("/dev/zero", path.c_str()) == 0;
}

struct Kind
{
    const char* what;
    bool (*make) (const std::string& path);
};

inline constexpr Kind kinds[] {
    { "a named pipe", makeNamedPipe },
    { "a link to an endless device", makeEndlessDeviceLink },
};

} // namespace orvanta::test::blockingFiles
