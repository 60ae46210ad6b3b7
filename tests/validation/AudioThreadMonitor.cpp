#include "AudioThreadMonitor.h"

#include <atomic>
#include <cstdarg>
#include <cstddef>

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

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
thread_local const void* processingLock = nullptr;
thread_local const void* firstLock = nullptr;
thread_local int outermostLocksOfThePlugin = 0;
thread_local int locksHeldByThePlugin = 0;
thread_local int processingDepth = 0;
thread_local ThreadEvents inside;
thread_local ThreadEvents around;

ThreadEvents& currentEvents() noexcept
{
    return processingDepth > 0 ? inside : around;
}

void noteHeap() noexcept
{
    if (watching)
        ++currentEvents().heap;
}

void noteLock() noexcept
{
    if (watching)
        ++currentEvents().locks;
}

bool isThisProgram (const void* caller) noexcept
{
    return caller >= __executable_start && caller < etext;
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

// The wrapper's own hold of the processing lock opens the plug-in's processing and is not
// counted; the plug-in taking it again inside is.
void noteMutexAcquired (const void* mutex, const void* caller) noexcept
{
    if (! watching)
        return;

    if (finding)
        noteCandidate (mutex, caller);

    if (mutex == processingLock && processingDepth++ == 0)
        return;

    noteLock();
}

void noteMutexReleased (const void* mutex, const void* caller) noexcept
{
    if (! watching)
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
    inside = {};
    around = {};
    processingDepth = 0;
    watching = true;
}

AudioThreadMonitor::Watched AudioThreadMonitor::end() noexcept
{
    watching = false;
    return { inside, around };
}

} // namespace lumivex::validation

using namespace lumivex::validation;

extern "C"
{
void* malloc (std::size_t size) noexcept
{
    noteHeap();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    noteHeap();
    return __libc_calloc (count, size);
}

void* realloc (void* block, std::size_t size) noexcept
{
    noteHeap();
    return __libc_realloc (block, size);
}

void free (void* block) noexcept
{
    // Freeing nothing does not reach the heap; the framework's buffers do it on every destruction.
    if (block != nullptr)
        noteHeap();

    __libc_free (block);
}

int posix_memalign (void** block, std::size_t alignment, std::size_t size) noexcept
{
    noteHeap();
    return nextPosixMemalign.get() (block, alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
{
    noteHeap();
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
        noteLock();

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
    noteLock();
    return nextReadLock.get() (lock);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* lock) noexcept
{
    noteLock();
    return nextWriteLock.get() (lock);
}

int pthread_rwlock_tryrdlock (pthread_rwlock_t* lock) noexcept
{
    noteLock();
    return nextTryReadLock.get() (lock);
}

int pthread_rwlock_trywrlock (pthread_rwlock_t* lock) noexcept
{
    noteLock();
    return nextTryWriteLock.get() (lock);
}

int pthread_spin_lock (pthread_spinlock_t* lock) noexcept
{
    noteLock();
    return nextSpinLock.get() (lock);
}

int pthread_cond_wait (pthread_cond_t* condition, pthread_mutex_t* mutex)
{
    noteLock();
    return nextConditionWait.get() (condition, mutex);
}

int pthread_cond_timedwait (pthread_cond_t* condition, pthread_mutex_t* mutex, const timespec* timeout)
{
    noteLock();
    return nextConditionTimedWait.get() (condition, mutex, timeout);
}

int pthread_cond_clockwait (pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock, const timespec* timeout)
{
    noteLock();
    return nextConditionClockWait.get() (condition, mutex, clock, timeout);
}

int sem_wait (sem_t* semaphore)
{
    noteLock();
    return nextSemaphoreWait.get() (semaphore);
}

int sem_timedwait (sem_t* semaphore, const timespec* timeout)
{
    noteLock();
    return nextSemaphoreTimedWait.get() (semaphore, timeout);
}

// Futexes are what the standard library's atomic waits and once-flags block on.
long syscall (long number, ...) noexcept
{
    if (number == SYS_futex)
        noteLock();

    va_list arguments;
    va_start (arguments, number);
    long values[6];
    for (auto& value : values)
        value = va_arg (arguments, long);
    va_end (arguments);

    return nextSyscall.get() (number, values[0], values[1], values[2], values[3], values[4], values[5]);
}
}
