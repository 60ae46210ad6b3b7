#pragma once

#include <functional>

namespace lumivex::validation
{

/** What one host call into the plug-in did on the calling thread: heap calls (allocations by
    malloc, calloc, realloc and the aligned allocators, and frees) and lock or wait calls (mutexes,
    read-write locks, spin locks, condition variables, semaphores and futexes). */
struct ThreadEvents
{
    int allocations = 0;
    int frees = 0;
    int locks = 0;

    int heap() const noexcept { return allocations + frees; }
};

/** Watches the heap and lock calls that the audio thread makes while it calls into the hosted
    plug-in, and tells the plug-in's own code from the framework's code around it.

    The validator program replaces the C library's heap and lock entry points with counting ones
    (see AudioThreadMonitor.cpp) and exports them, so that the loaded plug-in module calls them too.
    The framework's VST3 wrapper holds the processor's callback lock exactly around the processor's
    processing; that lock is found once per plug-in instance, from a plain call into the plug-in,
    and everything the thread does while holding it is the plug-in's. Before taking it, the wrapper
    copies a channel mapping on the heap (in this framework version) and applies the host's
    parameter changes, which call the parameter listeners of the framework (under locks of its own,
    posting messages for the attachments) and of the plug-in. A call made there is told apart by
    its stack (see ModuleCode): the plug-in's own when a function of the plug-in lies on it before
    this program's code, else the framework's. The framework's hosting code in this program, which
    takes locks of its own in every call, is not counted.
*/
class AudioThreadMonitor
{
public:
    /** Makes `plainCall` (one call into the plug-in that carries no parameter change) on this
        thread and returns the lock that the plug-in's wrapper holds around its processing: the one
        lock that such a call takes outside this program's own code while holding no other. Null
        when the plug-in module takes no such lock or more than one. */
    static const void* findProcessingLock (const std::function<void()>& plainCall);

    /** The events of `call` in the plug-in's own code, and in the framework's inside the module.
        The framework's heap calls while it posts a message stay out of `framework`: the message
        queue's storage grows and shrinks as other threads post and deliver meanwhile. */
    struct Watched
    {
        ThreadEvents plugin;
        ThreadEvents framework;
    };

    /** `processingLock` is the instance's lock that findProcessingLock returned. */
    template <typename Call>
    static Watched watch (const void* processingLock, Call&& call)
    {
        begin (processingLock);
        call();
        return end();
    }

private:
    static void begin (const void* processingLock) noexcept;
    static Watched end() noexcept;
};

} // namespace lumivex::validation
