#include "AllocationCounter.h"

#include <cstddef>

namespace
{
// Static thread-local storage of the executable: reading it never allocates.
thread_local bool counting = false;
thread_local int count = 0;

void noteAllocation() noexcept
{
    if (counting)
        ++count;
}
} // namespace

#if LUMIVEX_SANITIZER_OWNS_MALLOC

// A sanitizer's runtime owns malloc and calls these hooks for every allocation it serves, operator
// new and the framework's direct calls included. The compiler ships no header for the interface.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));

namespace
{
void onMalloc (const volatile void*, std::size_t) { noteAllocation(); }
void onFree (const volatile void*) {}

// A failed installation counts nothing, which the allocation counter's own test reports.
[[maybe_unused]] const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onMalloc, onFree) != 0;
} // namespace

#else

// The allocator's own entry points, to which the replacements below forward. Replacing malloc in
// the test program also catches framework code that calls it directly, such as juce::HeapBlock.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);

extern "C" void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t number, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (number, size);
}

extern "C" void* realloc (void* block, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (block, size);
}

#endif

orvanta::test::AllocationCounter::AllocationCounter() noexcept
{
    count = 0;
    counting = true;
}

orvanta::test::AllocationCounter::~AllocationCounter()
{
    counting = false;
}

int orvanta::test::AllocationCounter::getCount() const noexcept
{
    return count;
}
