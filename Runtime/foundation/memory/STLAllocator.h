#pragma once

#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstddef>
#include <limits>
#include <new>

// Standard-library allocator over the memory manager: containers and strings
// built with it take their storage under a memory label. The label is either
// fixed by the type (the template argument) or chosen when the allocator is
// made, for containers whose label is only known at run time.
template <typename T, MemoryLabel kLabel = kMemSTL> class stl_allocator
{
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;

    template <typename U> struct rebind
    {
        using other = stl_allocator<U, kLabel>;
    };

    constexpr stl_allocator() noexcept = default;
    constexpr explicit stl_allocator(MemoryLabel label) noexcept : m_Label(label) {}
    template <typename U>
    constexpr stl_allocator(const stl_allocator<U, kLabel>& other) noexcept : m_Label(other.GetLabel())
    {
    }

    T* allocate(size_t count)
    {
        if (count > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        constexpr int alignment = alignof(T) > kDefaultMemoryAlignment ? int(alignof(T)) : kDefaultMemoryAlignment;
        void* p = MemAlloc(count * sizeof(T), m_Label, alignment);
        // The manager has already reported the failure; a container cannot go on
        // without its storage.
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }

    void deallocate(T* p, size_t) noexcept { MemFree(p, m_Label); }

    constexpr MemoryLabel GetLabel() const noexcept { return m_Label; }

    template <typename U> constexpr bool operator==(const stl_allocator<U, kLabel>& other) const noexcept
    {
        return m_Label == other.GetLabel();
    }

private:
    MemoryLabel m_Label = kLabel;
};
