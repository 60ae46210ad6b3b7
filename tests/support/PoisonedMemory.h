#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace orvanta::test
{

/** An object in memory of its own that is overwritten as soon as the object is destroyed, so that
    a call that still reached it afterwards follows garbage pointers and crashes, instead of
    quietly using the dead object as freed memory often allows. */
template <typename Object>
class InPoisonedMemory
{
public:
    template <typename... Arguments>
    explicit InPoisonedMemory (Arguments&&... arguments)
        : object (new (storage.get()) Object (std::forward<Arguments> (arguments)...))
    {
    }

    ~InPoisonedMemory() { destroy(); }

    Object& operator*() const { return *object; }

    void destroy()
    {
        if (object == nullptr)
            return;

        object->~Object();
        object = nullptr;
        std::fill_n (storage.get(), sizeof (Object), std::byte { 0xa5 });
    }

private:
    std::unique_ptr<std::byte[]> storage = std::make_unique<std::byte[]> (sizeof (Object));
    Object* object;

    InPoisonedMemory (const InPoisonedMemory&) = delete;
    InPoisonedMemory& operator= (const InPoisonedMemory&) = delete;
};

} // namespace orvanta::test
