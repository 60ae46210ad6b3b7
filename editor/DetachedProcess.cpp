#include "editor/DetachedProcess.h"

#if ! JUCE_WINDOWS

 #include <fcntl.h>
 #include <sys/wait.h>
 #include <unistd.h>

 #include <cerrno>
 #include <vector>

namespace orvanta
{
namespace
{

/** The first executable file of that name in the folders of PATH, as execvp would take it;
    a relative or empty folder is taken from the working directory as execvp does. */
juce::File findOnPath (const juce::String& program)
{
    const auto folders = juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin"),
                                                        ":", {});

    for (const auto& folder : folders)
    {
        const auto candidate = juce::File::getCurrentWorkingDirectory().getChildFile (folder).getChildFile (program);

        if (candidate.existsAsFile() && ::access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate;
    }

    return {};
}

/** Runs in a child forked from a process with other threads, so it makes only calls that are
    safe there: no allocation, no lock. */
[[noreturn]] void runInForkedChild (const char* program, char* const* argv)
{
    if (::fork() == 0)
    {
        const auto nowhere = ::open ("/dev/null", O_WRONLY);
        ::dup2 (nowhere, STDOUT_FILENO);
        ::dup2 (nowhere, STDERR_FILENO);
        ::execv (program, argv);
        ::_exit (127);
    }

    ::_exit (0);
}

} // namespace

void startDetachedProcess (const juce::StringArray& arguments)
{
    const auto program = findOnPath (arguments[0]);

    if (program == juce::File())
        return;

    // Everything the children need is made here, before the fork.
    const auto path = program.getFullPathName();
    std::vector<char*> argv;

    for (const auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.toRawUTF8()));

    argv.push_back (nullptr);

    const auto intermediate = ::fork();

    if (intermediate == 0)
        runInForkedChild (path.toRawUTF8(), argv.data());

    if (intermediate > 0)
        while (::waitpid (intermediate, nullptr, 0) < 0 && errno == EINTR)
        {
        }
}

} // namespace orvanta

#endif
