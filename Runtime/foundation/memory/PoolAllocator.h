#pragma once

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/MemoryPool.h"

#include <cstddef>
#include <new>

// The process's pools of fixed-size blocks for node containers, one per block
// size ("mempoolalloc", 32768-byte bubbles, label PoolAlloc), made on first
// use and handed to the pool registry. Main thread only.
MemoryPool& GetSharedBlockPool(int blockSize);

// A standard-library allocator whose single-element allocations (the nodes of
// sets, maps and lists) come from the shared pool of the node's own size, so
// that node sizes follow the platform's pointer size. Larger requests go to
// the memory manager.
template <typename T> class pool_allocator
{
public:
    using value_type = T;

    pool_allocator() noexcept = default;
    template <typename U> pool_allocator(const pool_allocator<U>&) noexcept {}

    T* allocate(size_t count)
    {
        void* block = count == 1 ? GetSharedBlockPool(int(sizeof(T))).Allocate()
                                 : MemAlloc(count * sizeof(T), kMemPoolAlloc, int(alignof(T)));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t count) noexcept
    {
        if (count == 1)
            GetSharedBlockPool(int(sizeof(T))).Deallocate(block);
        else
            MemFree(block, kMemPoolAlloc);
    }

    template <typename U> bool operator==(const pool_allocator<U>&) const noexcept { return true; }
    template <typename U> bool operator!=(const pool_allocator<U>&) const noexcept { return false; }
};
