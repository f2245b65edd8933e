// The global operator new and delete of the whole process (engine, managed
// runtime, graphics and audio libraries alike) go through the memory manager
// under the label NewDelete. Allocations made before the default allocators
// exist and after the shut-down are served by the fallback heap.
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace
{
constexpr size_t kEmptyRequestSize = 4;
const char* const kNewFile = "Overloaded New";
const char* const kNewArrayFile = "Overloaded New[]";

// A failed request is reported once, here, and the caller decides what follows.
void* AllocateForNew(size_t size, size_t alignment, const char* file)
{
    if (size == 0)
        size = kEmptyRequestSize;
    const int rounded = static_cast<int>(std::max<size_t>(kDefaultMemoryAlignment, alignment));
    void* p = MemAllocEx(size, rounded, kMemNewDelete, kAllocateOptionReturnNullIfOutOfMemory, file, 0);
    if (!p)
        GetMemoryManager().OutOfMemoryError(size, rounded, kMemNewDelete, 0, file);
    return p;
}

// A throwing operator new may not answer null.
void* AllocateOrThrow(size_t size, size_t alignment, const char* file)
{
    void* p = AllocateForNew(size, alignment, file);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void Release(void* p) noexcept
{
    MemFree(p, kMemNewDelete);
}
}

bool IsGlobalOperatorNewReplaced()
{
    return true;
}

void* operator new(size_t size)
{
    return AllocateOrThrow(size, 0, kNewFile);
}

void* operator new[](size_t size)
{
    return AllocateOrThrow(size, 0, kNewArrayFile);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return AllocateForNew(size, 0, kNewFile);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return AllocateForNew(size, 0, kNewArrayFile);
}

void* operator new(size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<size_t>(alignment), kNewFile);
}

void* operator new[](size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<size_t>(alignment), kNewArrayFile);
}

void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateForNew(size, static_cast<size_t>(alignment), kNewFile);
}

void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateForNew(size, static_cast<size_t>(alignment), kNewArrayFile);
}

void operator delete(void* p) noexcept
{
    Release(p);
}

void operator delete[](void* p) noexcept
{
    Release(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}

void operator delete(void* p, size_t) noexcept
{
    Release(p);
}

void operator delete[](void* p, size_t) noexcept
{
    Release(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    Release(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    Release(p);
}

void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    Release(p);
}

void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    Release(p);
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(p);
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(p);
}
