#pragma once

namespace orvanta::test
{

/** Counts the heap allocations (malloc, calloc, realloc, and plain operator new, which allocates
    through malloc) that the current thread makes while the counter lives. Other threads, such as
    the framework's, are not counted. */
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

    int getCount() const noexcept;
};

} // namespace orvanta::test
