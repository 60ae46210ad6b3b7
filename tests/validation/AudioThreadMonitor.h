#pragma once

#include <functional>

namespace lumivex::validation
{

/** What one host call into the plug-in did on the calling thread: heap calls (malloc, calloc,
    realloc, free and the aligned allocators) and lock or wait calls (mutexes, read-write locks,
    spin locks, condition variables, semaphores and futexes). */
struct ThreadEvents
{
    int heap = 0;
    int locks = 0;

    bool none() const noexcept { return heap == 0 && locks == 0; }
};

/** Watches the heap and lock calls that the audio thread makes while it calls into the hosted
    plug-in, and tells those of the plug-in's own processing from those of the framework around it.

    The validator program replaces the C library's heap and lock entry points with counting ones
    (see AudioThreadMonitor.cpp) and exports them, so that the loaded plug-in module calls them too.
    The framework's VST3 wrapper holds the processor's callback lock exactly around the processor's
    processing; that lock is found once per plug-in instance, from a plain call into the plug-in,
    and everything the thread does while holding it counts as the plug-in's processing. Outside it
    lie the framework's hosting code in this program (which takes locks of its own in every call)
    and the wrapper's work around the processor (which, in this framework version, copies a channel
    mapping on the heap in every call, and notifies parameter listeners under locks).
*/
class AudioThreadMonitor
{
public:
    /** Makes `plainCall` (one call into the plug-in that carries no parameter change) on this
        thread and returns the lock that the plug-in's wrapper holds around its processing: the one
        lock that such a call takes outside this program's own code while holding no other. Null
        when the plug-in module takes no such lock or more than one. */
    static const void* findProcessingLock (const std::function<void()>& plainCall);

    /** The events of `call` inside the plug-in's processing, and those around it. */
    struct Watched
    {
        ThreadEvents inside;
        ThreadEvents around;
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
