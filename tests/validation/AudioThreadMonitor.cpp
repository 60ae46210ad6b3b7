#include "AudioThreadMonitor.h"
#include "ModuleCode.h"

#include <atomic>
#include <cstdarg>
#include <cstddef>

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <unwind.h>

// The allocator's own entry points: the replacements below forward to them, as looking the
// allocator up by name would itself allocate.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void __libc_free (void*);

// The bounds of this program's own code, from the linker.
extern "C" const char __executable_start[];
extern "C" const char etext[];

namespace lumivex::validation
{
namespace
{
// Static thread-local storage of the executable: reading it never allocates or locks.
thread_local bool watching = false;
thread_local bool finding = false;
thread_local bool walkingTheStack = false;
thread_local const void* processingLock = nullptr;
thread_local const void* firstLock = nullptr;
thread_local int outermostLocksOfThePlugin = 0;
thread_local int locksHeldByThePlugin = 0;
thread_local int processingDepth = 0;
thread_local ThreadEvents plugin;
thread_local ThreadEvents framework;

bool isThisProgram (const void* caller) noexcept
{
    return caller >= __executable_start && caller < etext;
}

/** Who made a call that reached a hook from outside this program, from the frames on the stack
    between the hook and this program's code again (the hosting code that called the module): the
    plug-in when one of its functions lies there, else the framework when the module's code does. */
struct StackWalk
{
    bool leftThisProgram = false;
    CodeOwner owner = CodeOwner::elsewhere;
};

_Unwind_Reason_Code visitFrame (_Unwind_Context* context, void* walkToUpdate)
{
    auto& walk = *static_cast<StackWalk*> (walkToUpdate);

    // A return address, less one: the call itself, inside the calling function.
    const auto* address = reinterpret_cast<const char*> (_Unwind_GetIP (context)) - 1;

    if (isThisProgram (address))
        return walk.leftThisProgram ? _URC_END_OF_STACK : _URC_NO_REASON;

    walk.leftThisProgram = true;
    walk.owner = std::max (walk.owner, ModuleCode::ownerOf (address));
    return walk.owner == CodeOwner::plugin ? _URC_END_OF_STACK : _URC_NO_REASON;
}

CodeOwner ownerOfTheCall() noexcept
{
    StackWalk walk;
    walkingTheStack = true;
    _Unwind_Backtrace (visitFrame, &walk);
    walkingTheStack = false;
    return walk.owner;
}

enum class Event
{
    allocation,
    free,
    lock
};

void count (ThreadEvents& events, Event event) noexcept
{
    switch (event)
    {
        case Event::allocation: ++events.allocations; break;
        case Event::free:       ++events.frees; break;
        case Event::lock:       ++events.locks; break;
    }
}

// Inside the processing everything is the plug-in's; outside it this program's hosting code is
// told by the caller's address at once, anything else by the stack.
void note (Event event, const void* caller) noexcept
{
    if (! watching || walkingTheStack)
        return;

    if (processingDepth > 0)
    {
        count (plugin, event);
        return;
    }

    if (isThisProgram (caller))
        return;

    const auto owner = ownerOfTheCall();

    if (owner == CodeOwner::plugin)
        count (plugin, event);
    else if (owner == CodeOwner::framework || (owner == CodeOwner::messagePost && event == Event::lock))
        count (framework, event);
}

// While the processing lock is being found, the locks that this program's hosting code takes are
// told from those of the plug-in module by the caller's address, and only the plug-in module's
// outermost ones are candidates: the processor may take locks of its own inside.
void noteCandidate (const void* mutex, const void* caller) noexcept
{
    if (isThisProgram (caller))
        return;

    if (locksHeldByThePlugin++ == 0 && outermostLocksOfThePlugin++ == 0)
        firstLock = mutex;
}

// The wrapper's own hold of the processing lock opens the plug-in's processing and is the
// framework's; the plug-in taking it again inside is the plug-in's.
void noteMutexAcquired (const void* mutex, const void* caller) noexcept
{
    if (! watching || walkingTheStack)
        return;

    if (finding)
        noteCandidate (mutex, caller);

    if (mutex == processingLock && processingDepth++ == 0)
        count (framework, Event::lock);
    else
        note (Event::lock, caller);
}

void noteMutexReleased (const void* mutex, const void* caller) noexcept
{
    if (! watching || walkingTheStack)
        return;

    if (finding && ! isThisProgram (caller) && locksHeldByThePlugin > 0)
        --locksHeldByThePlugin;

    if (mutex == processingLock && processingDepth > 0)
        --processingDepth;
}

/** The definition that the replacement of `name` hides, looked up when first needed: the
    replacements are called before the program's own initialisation runs. */
template <typename Signature>
class HiddenDefinition
{
public:
    explicit constexpr HiddenDefinition (const char* nameToFind) : name (nameToFind) {}

    Signature* get() noexcept
    {
        auto* function = resolved.load (std::memory_order_acquire);

        if (function == nullptr)
        {
            function = reinterpret_cast<Signature*> (dlsym (RTLD_NEXT, name));
            resolved.store (function, std::memory_order_release);
        }

        return function;
    }

private:
    const char* name;
    std::atomic<Signature*> resolved { nullptr };
};

HiddenDefinition<int (pthread_mutex_t*)> nextMutexLock { "pthread_mutex_lock" };
HiddenDefinition<int (pthread_mutex_t*)> nextMutexTryLock { "pthread_mutex_trylock" };
HiddenDefinition<int (pthread_mutex_t*, const timespec*)> nextMutexTimedLock { "pthread_mutex_timedlock" };
HiddenDefinition<int (pthread_mutex_t*)> nextMutexUnlock { "pthread_mutex_unlock" };
HiddenDefinition<int (pthread_rwlock_t*)> nextReadLock { "pthread_rwlock_rdlock" };
HiddenDefinition<int (pthread_rwlock_t*)> nextWriteLock { "pthread_rwlock_wrlock" };
HiddenDefinition<int (pthread_rwlock_t*)> nextTryReadLock { "pthread_rwlock_tryrdlock" };
HiddenDefinition<int (pthread_rwlock_t*)> nextTryWriteLock { "pthread_rwlock_trywrlock" };
HiddenDefinition<int (pthread_spinlock_t*)> nextSpinLock { "pthread_spin_lock" };
HiddenDefinition<int (pthread_cond_t*, pthread_mutex_t*)> nextConditionWait { "pthread_cond_wait" };
HiddenDefinition<int (pthread_cond_t*, pthread_mutex_t*, const timespec*)>
    nextConditionTimedWait { "pthread_cond_timedwait" };
HiddenDefinition<int (pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*)>
    nextConditionClockWait { "pthread_cond_clockwait" };
HiddenDefinition<int (sem_t*)> nextSemaphoreWait { "sem_wait" };
HiddenDefinition<int (sem_t*, const timespec*)> nextSemaphoreTimedWait { "sem_timedwait" };
HiddenDefinition<int (void**, std::size_t, std::size_t)> nextPosixMemalign { "posix_memalign" };
HiddenDefinition<void* (std::size_t, std::size_t)> nextAlignedAlloc { "aligned_alloc" };
HiddenDefinition<long (long, long, long, long, long, long, long)> nextSyscall { "syscall" };
} // namespace

const void* AudioThreadMonitor::findProcessingLock (const std::function<void()>& plainCall)
{
    outermostLocksOfThePlugin = 0;
    locksHeldByThePlugin = 0;
    finding = true;
    watch (nullptr, plainCall);
    finding = false;

    return outermostLocksOfThePlugin == 1 ? firstLock : nullptr;
}

void AudioThreadMonitor::begin (const void* lock) noexcept
{
    processingLock = lock;
    plugin = {};
    framework = {};
    processingDepth = 0;
    watching = true;
}

AudioThreadMonitor::Watched AudioThreadMonitor::end() noexcept
{
    watching = false;
    return { plugin, framework };
}

} // namespace lumivex::validation

using namespace lumivex::validation;

extern "C"
{
void* malloc (std::size_t size) noexcept
{
    note (Event::allocation, __builtin_return_address (0));
    return __libc_malloc (size);
}

void* calloc (std::size_t number, std::size_t size) noexcept
{
    note (Event::allocation, __builtin_return_address (0));
    return __libc_calloc (number, size);
}

void* realloc (void* block, std::size_t size) noexcept
{
    note (Event::allocation, __builtin_return_address (0));
    return __libc_realloc (block, size);
}

void free (void* block) noexcept
{
    // Freeing nothing does not reach the heap; the framework's buffers do it on every destruction.
    if (block != nullptr)
        note (Event::free, __builtin_return_address (0));

    __libc_free (block);
}

int posix_memalign (void** block, std::size_t alignment, std::size_t size) noexcept
{
    note (Event::allocation, __builtin_return_address (0));
    return nextPosixMemalign.get() (block, alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    note (Event::allocation, __builtin_return_address (0));
    return nextAlignedAlloc.get() (alignment, size);
}

int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    noteMutexAcquired (mutex, __builtin_return_address (0));
    return nextMutexLock.get() (mutex);
}

int pthread_mutex_trylock (pthread_mutex_t* mutex) noexcept
{
    const auto result = nextMutexTryLock.get() (mutex);

    if (result == 0)
        noteMutexAcquired (mutex, __builtin_return_address (0));
    else
        note (Event::lock, __builtin_return_address (0));

    return result;
}

int pthread_mutex_timedlock (pthread_mutex_t* mutex, const timespec* timeout) noexcept
{
    noteMutexAcquired (mutex, __builtin_return_address (0));
    return nextMutexTimedLock.get() (mutex, timeout);
}

int pthread_mutex_unlock (pthread_mutex_t* mutex) noexcept
{
    noteMutexReleased (mutex, __builtin_return_address (0));
    return nextMutexUnlock.get() (mutex);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* lock) noexcept
{
    note (Event::lock, __builtin_return_address (0));
    return nextReadLock.get() (lock);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* lock) noexcept
{
    note (Event::lock, __builtin_return_address (0));
    return nextWriteLock.get() (lock);
}

int pthread_rwlock_tryrdlock (pthread_rwlock_t* lock) noexcept
{
    note (Event::lock, __builtin_return_address (0));
    return nextTryReadLock.get() (lock);
}

int pthread_rwlock_trywrlock (pthread_rwlock_t* lock) noexcept
{
    note (Event::lock, __builtin_return_address (0));
    return nextTryWriteLock.get() (lock);
}

int pthread_spin_lock (pthread_spinlock_t* lock) noexcept
{
    note (Event::lock, __builtin_return_address (0));
    return nextSpinLock.get() (lock);
}

int pthread_cond_wait (pthread_cond_t* condition, pthread_mutex_t* mutex)
{
    note (Event::lock, __builtin_return_address (0));
    return nextConditionWait.get() (condition, mutex);
}

int pthread_cond_timedwait (pthread_cond_t* condition, pthread_mutex_t* mutex, const timespec* timeout)
{
    note (Event::lock, __builtin_return_address (0));
    return nextConditionTimedWait.get() (condition, mutex, timeout);
}

int pthread_cond_clockwait (pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock, const timespec* timeout)
{
    note (Event::lock, __builtin_return_address (0));
    return nextConditionClockWait.get() (condition, mutex, clock, timeout);
}

int sem_wait (sem_t* semaphore)
{
    note (Event::lock, __builtin_return_address (0));
    return nextSemaphoreWait.get() (semaphore);
}

int sem_timedwait (sem_t* semaphore, const timespec* timeout)
{
    note (Event::lock, __builtin_return_address (0));
    return nextSemaphoreTimedWait.get() (semaphore, timeout);
}

// Futexes are what the standard library's atomic waits and once-flags block on.
long syscall (long number, ...) noexcept
{
    if (number == SYS_futex)
        note (Event::lock, __builtin_return_address (0));

    va_list arguments;
    va_start (arguments, number);
    long values[6];
    for (auto& value : values)
        value = va_arg (arguments, long);
    va_end (arguments);

    return nextSyscall.get() (number, values[0], values[1], values[2], values[3], values[4], values[5]);
}
}
