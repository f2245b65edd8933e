#pragma once

#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/Animation/motive/OffsetPtr.h"

#include <algorithm>
#include <new>

// How the runtime's create operations take their records and arrays from an
// allocator: each part separately, in order, so that an in-place allocator
// lays them out as one relocatable block. A part that cannot be had answers
// null; the create that asked frees what it made so far and answers null.
namespace motive
{
template <class T> T* NewRecord(memory::Allocator& allocator, size_t alignment = alignof(T))
{
    void* memory = allocator.Allocate(sizeof(T), std::max(alignment, alignof(T)));
    return memory != nullptr ? new (memory) T{} : nullptr;
}

// count elements, each a copy of fill; count 0 answers null without asking.
template <class T>
T* NewArray(memory::Allocator& allocator, size_t count, const T& fill = T{}, size_t alignment = alignof(T))
{
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(count * sizeof(T), std::max(alignment, alignof(T)));
    if (memory == nullptr)
        return nullptr;
    T* elements = static_cast<T*>(memory);
    for (size_t i = 0; i < count; ++i)
        new (&elements[i]) T(fill);
    return elements;
}

// Fills an array field; false when its storage could not be had (count 0 succeeds with null).
template <class T>
bool AllocateArray(OffsetArray<T>& array, size_t count, memory::Allocator& allocator, const T& fill = T{},
                   size_t alignment = alignof(T))
{
    T* elements = NewArray(allocator, count, fill, alignment);
    array.data.Set(elements);
    array.count = elements != nullptr ? uint32_t(count) : 0;
    return count == 0 || elements != nullptr;
}

template <class T> void FreeArray(OffsetArray<T>& array, memory::Allocator& allocator)
{
    if (T* elements = array.data.Get())
        allocator.Deallocate(elements);
    array.data.Set(nullptr);
    array.count = 0;
}
} // namespace motive
