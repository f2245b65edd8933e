#pragma once

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/Tlsf.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Thread.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>

// A heap made of TLSF pools taken from LowLevel, with the header of
// AllocationHeader in front of every block. Requests of a quarter of the pool
// size or more (and requests no pool can serve) become large allocations taken
// straight from LowLevel, so that a pool never fragments around a huge block.
// A pool is given back as soon as its last block is released: it leaves the
// pool lists and the reserved bytes at once. Its memory, when it is a pool of
// the full size, waits in a short list of spare chunks (at most
// kMaxSpareChunks) for the next pool instead of going back to the system
// heap: a load that frees and takes pools again then writes into pages that
// are already mapped, rather than into fresh ones the C library has meanwhile
// trimmed or unmapped (a page fault for every 4 KB). Spare chunks belong to no
// pool, so they own no address and count in no statistic; the destructor
// frees them.
//
// With locking on, every operation holds m_Mutex; list edits always take it.
template <class LowLevel>
class DynamicHeapAllocator final : public BaseAllocator
{
public:
    static constexpr int kMinimumAlignment = 16;
    static constexpr int kDeallocateErrorLine = 307;
    // Spare chunks kept for new pools: enough for a few megabytes of blocks
    // freed and taken again, such as a level's data reloaded. None in
    // sanitizer builds, where a released pool goes back to the system heap at
    // once so that a late access into it is reported.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr int kMaxSpareChunks = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    static constexpr int kMaxSpareChunks = 0;
#else
    static constexpr int kMaxSpareChunks = 8;
#endif
#else
    static constexpr int kMaxSpareChunks = 8;
#endif

    DynamicHeapAllocator(size_t poolSize, size_t splitSize, bool useLocking, const char* name)
        : BaseAllocator(name), m_SplitSize(splitSize), m_UseLocking(useLocking), m_PoolSize(poolSize)
    {
    }

    ~DynamicHeapAllocator() override
    {
        MutexLock lock(m_Mutex);
        for (PoolList* list : {&m_SmallPools, &m_LargePools})
        {
            while (!list->IsEmpty())
                ReleasePool(list->Front());
        }
        while (m_LargeAllocations)
        {
            LargeAllocation* large = m_LargeAllocations;
            m_LargeAllocations = large->next;
            LowLevel::Free(large->raw);
            LowLevel::Free(large);
        }
        while (m_SpareChunkCount > 0)
            LowLevel::Free(m_SpareChunks[--m_SpareChunkCount]);
    }

    void* Allocate(size_t size, int alignment) override
    {
        alignment = std::max(alignment, kMinimumAlignment);
        if (size > AllocationHeader::kMaxSize)
            return nullptr;
        OptionalLock lock(m_Mutex, m_UseLocking);

        const size_t real = RoundToListGranule(AllocationHeader::GetRawSize(size, alignment));
        PoolList& list = m_SplitSize > real ? m_SmallPools : m_LargePools;
        void* raw = list.IsEmpty() ? nullptr : tlsf_malloc(list.Front()->tlsf, real);
        if (!raw && size < m_PoolSize / 4)
        {
            for (Pool* pool = list.Back(); pool != list.Head() && !raw; pool = pool->previous)
            {
                raw = tlsf_malloc(pool->tlsf, real);
                if (raw)
                    MoveToFront(list, pool);
            }
            if (!raw)
            {
                if (Pool* pool = CreatePool(list, size))
                    raw = tlsf_malloc(pool->tlsf, real);
            }
        }

        void* p;
        if (raw)
        {
            Pool* front = list.Front();
            front->liveBlocks += 1;
            front->requestedBytes += size;
            p = AllocationHeader::Write(raw, size, alignment);
        }
        else
        {
            LargeAllocation* large = static_cast<LargeAllocation*>(LowLevel::Malloc(sizeof(LargeAllocation)));
            raw = large ? LowLevel::Malloc(real) : nullptr;
            if (!raw)
            {
                LowLevel::Free(large);
                PrintConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation");
                return nullptr;
            }
            p = AllocationHeader::Write(raw, size, alignment);
            *large = LargeAllocation{m_LargeAllocations, raw, p, size};
            m_LargeAllocations = large;
            AddReserved(static_cast<ptrdiff_t>(size));
            WidenAddressRange(raw, real);
        }
        AddBlockStatistics(size, AllocationHeader::kBlockOverhead);
        return p;
    }

    void* Reallocate(void* p, size_t size, int alignment) override
    {
        if (!p)
            return Allocate(size, alignment);
        alignment = std::max(alignment, kMinimumAlignment);
        if (size > AllocationHeader::kMaxSize)
            return nullptr;

        size_t oldSize;
        {
            OptionalLock lock(m_Mutex, m_UseLocking);
            Pool* pool = FindPool(p);
            // A block of no pool and no large record has no header to trust.
            if (!pool && !FindLarge(p))
                return nullptr;
            oldSize = AllocationHeader::GetSize(p);
            if (pool)
            {
                const size_t oldPadding = AllocationHeader::GetPadding(p);
                const size_t kept = std::min(oldSize, size);
                const size_t rawSize = RoundToListGranule(
                    std::max(AllocationHeader::GetRawSize(size, alignment), oldPadding + 4 + kept));
                char* newRaw = static_cast<char*>(tlsf_realloc(pool->tlsf, AllocationHeader::GetRaw(p), rawSize));
                if (newRaw)
                {
                    const size_t newPadding = AllocationHeader::GetPaddingFor(newRaw, alignment);
                    if (newPadding != oldPadding)
                        std::memmove(newRaw + newPadding + 4, newRaw + oldPadding + 4, kept);
                    RemoveBlockStatistics(oldSize, AllocationHeader::kBlockOverhead);
                    AddBlockStatistics(size, AllocationHeader::kBlockOverhead);
                    pool->requestedBytes = pool->requestedBytes - oldSize + size;
                    return AllocationHeader::Write(newRaw, size, alignment);
                }
            }
        }
        void* moved = Allocate(size, alignment);
        if (!moved)
            return nullptr;
        std::memcpy(moved, p, std::min(oldSize, size));
        Deallocate(p);
        return moved;
    }

    void Deallocate(void* p) override
    {
        if (!p)
            return;
        OptionalLock lock(m_Mutex, m_UseLocking);
        ReleaseBlock(p);
    }

    bool TryDeallocate(void* p) override
    {
        if (!p || !MayOwn(p))
            return false;
        OptionalLock lock(m_Mutex, m_UseLocking || !Thread::CurrentThreadIsMainThread());
        if (!FindPool(p) && !FindLarge(p))
            return false;
        ReleaseBlock(p);
        return true;
    }

    bool OwnsPointer(const void* p) override
    {
        if (!p || !MayOwn(p))
            return false;
        OptionalLock lock(m_Mutex, m_UseLocking || !Thread::CurrentThreadIsMainThread());
        return FindPool(p) || FindLarge(p);
    }

    bool VerifyHeap() override
    {
        MutexLock lock(m_Mutex);
        int failures = 0;
        for (PoolList* list : {&m_SmallPools, &m_LargePools})
        {
            for (Pool* pool = list->Front(); pool != list->Head(); pool = pool->next)
            {
                failures -= tlsf_check(pool->tlsf);
                tlsf_walk_pool(pool->tlsf, [](void*, size_t, int, void*) {}, nullptr);
            }
        }
        return failures == 0;
    }

    void GetFreeBlockHistogram(int* buckets, int count) override
    {
        std::fill(buckets, buckets + count, 0);
        CountBlocks(buckets, count, false);
    }

    void GetUsedBlockHistogram(int* buckets, int count) override { CountBlocks(buckets, count, true); }

    size_t GetBlockSize(const void* p) const override { return AllocationHeader::GetSize(p); }

    int GetPoolCount() const
    {
        MutexLock lock(m_Mutex);
        return m_SmallPools.Count() + m_LargePools.Count();
    }
    // Chunks of released pools kept for the next pools (at most kMaxSpareChunks).
    int GetSpareChunkCount() const
    {
        MutexLock lock(m_Mutex);
        return m_SpareChunkCount;
    }
    int GetLargeAllocationCount() const
    {
        MutexLock lock(m_Mutex);
        int count = 0;
        for (const LargeAllocation* large = m_LargeAllocations; large; large = large->next)
            ++count;
        return count;
    }

private:
    struct Pool
    {
        Pool* previous;
        Pool* next;
        tlsf_t tlsf;
        char* memory;
        size_t size;
        int liveBlocks;
        size_t requestedBytes;
    };

    struct LargeAllocation
    {
        LargeAllocation* next;
        void* raw;
        void* pointer;
        size_t size;
    };

    // A circular doubly linked list whose head entry is not a pool.
    class PoolList
    {
    public:
        PoolList() { m_Head.previous = m_Head.next = &m_Head; }
        PoolList(const PoolList&) = delete;
        PoolList& operator=(const PoolList&) = delete;

        Pool* Head() { return &m_Head; }
        Pool* Front() { return m_Head.next; }
        Pool* Back() { return m_Head.previous; }
        bool IsEmpty() const { return m_Head.next == &m_Head; }
        int Count() const
        {
            int count = 0;
            for (const Pool* pool = m_Head.next; pool != &m_Head; pool = pool->next)
                ++count;
            return count;
        }
        void PushFront(Pool* pool)
        {
            pool->previous = &m_Head;
            pool->next = m_Head.next;
            m_Head.next->previous = pool;
            m_Head.next = pool;
        }
        static void Unlink(Pool* pool)
        {
            pool->previous->next = pool->next;
            pool->next->previous = pool->previous;
            pool->previous = pool->next = nullptr;
        }

    private:
        Pool m_Head{};
    };

    class OptionalLock
    {
    public:
        OptionalLock(Mutex& mutex, bool take) : m_Mutex(take ? &mutex : nullptr)
        {
            if (m_Mutex)
                m_Mutex->Lock();
        }
        ~OptionalLock()
        {
            if (m_Mutex)
                m_Mutex->Unlock();
        }
        OptionalLock(const OptionalLock&) = delete;
        OptionalLock& operator=(const OptionalLock&) = delete;

    private:
        Mutex* m_Mutex;
    };

    // Requests are rounded up to their TLSF list's granule, so that the search of
    // a free list never skips a block that would have fitted.
    static size_t RoundToListGranule(size_t real)
    {
        if (real <= 32)
            return real;
        const int log2 = 63 - __builtin_clzll(static_cast<unsigned long long>(real));
        const size_t granule = size_t(1) << (log2 - 5);
        return (real + granule - 1) & ~(granule - 1);
    }

    void MoveToFront(PoolList& list, Pool* pool)
    {
        MutexLock lock(m_Mutex);
        PoolList::Unlink(pool);
        list.PushFront(pool);
    }

    Pool* CreatePool(PoolList& list, size_t size)
    {
        size_t poolBytes = m_PoolSize;
        void* memory = nullptr;
        if (poolBytes > 2 * size)
        {
            MutexLock lock(m_Mutex);
            if (m_SpareChunkCount > 0)
                memory = m_SpareChunks[--m_SpareChunkCount];
        }
        while (!memory && poolBytes > 2 * size)
        {
            memory = LowLevel::Malloc(poolBytes);
            if (memory)
                break;
            poolBytes /= 2;
        }
        if (!memory)
            return nullptr;
        tlsf_t tlsf = tlsf_create(memory, poolBytes);
        Pool* pool = tlsf ? static_cast<Pool*>(LowLevel::Calloc(1, sizeof(Pool))) : nullptr;
        if (!pool)
        {
            LowLevel::Free(memory);
            return nullptr;
        }
        pool->tlsf = tlsf;
        pool->memory = static_cast<char*>(memory);
        pool->size = poolBytes;
        AddReserved(static_cast<ptrdiff_t>(poolBytes));
        WidenAddressRange(memory, poolBytes);
        MutexLock lock(m_Mutex);
        list.PushFront(pool);
        return pool;
    }

    void ReleasePool(Pool* pool)
    {
        {
            MutexLock lock(m_Mutex);
            PoolList::Unlink(pool);
        }
        tlsf_destroy(pool->tlsf);
        KeepOrFreeChunk(pool->memory, pool->size);
        AddReserved(-static_cast<ptrdiff_t>(pool->size));
        LowLevel::Free(pool);
    }

    // A full-size pool's memory goes to the spare chunks while there is room.
    void KeepOrFreeChunk(char* memory, size_t size)
    {
        {
            MutexLock lock(m_Mutex);
            if (size == m_PoolSize && m_SpareChunkCount < kMaxSpareChunks)
            {
                m_SpareChunks[m_SpareChunkCount++] = memory;
                return;
            }
        }
        LowLevel::Free(memory);
    }

    Pool* FindPool(const void* p)
    {
        const char* address = static_cast<const char*>(p);
        for (PoolList* list : {&m_SmallPools, &m_LargePools})
        {
            for (Pool* pool = list->Front(); pool != list->Head(); pool = pool->next)
            {
                if (address >= pool->memory && address < pool->memory + pool->size)
                    return pool;
            }
        }
        return nullptr;
    }

    LargeAllocation* FindLarge(const void* p)
    {
        for (LargeAllocation* large = m_LargeAllocations; large; large = large->next)
        {
            if (large->pointer == p)
                return large;
        }
        return nullptr;
    }

    // The caller holds the lock (when locking is on).
    void ReleaseBlock(void* p)
    {
        if (Pool* pool = FindPool(p))
        {
            const size_t size = AllocationHeader::GetSize(p);
            RemoveBlockStatistics(size, AllocationHeader::kBlockOverhead);
            pool->liveBlocks -= 1;
            pool->requestedBytes -= size;
            tlsf_free(pool->tlsf, AllocationHeader::GetRaw(p));
            if (pool->liveBlocks == 0)
                ReleasePool(pool);
            return;
        }
        for (LargeAllocation** link = &m_LargeAllocations; *link; link = &(*link)->next)
        {
            LargeAllocation* large = *link;
            if (large->pointer != p)
                continue;
            RemoveBlockStatistics(large->size, AllocationHeader::kBlockOverhead);
            AddReserved(-static_cast<ptrdiff_t>(large->size));
            *link = large->next;
            LowLevel::Free(large->raw);
            LowLevel::Free(large);
            return;
        }
        LogString("Could not find reallocpointer in LargeAllocationlist", 0, "", kDeallocateErrorLine, kLogModeError);
    }

    void CountBlocks(int* buckets, int count, bool used)
    {
        struct Counter
        {
            int* buckets;
            int count;
            bool used;
        } counter{buckets, count, used};
        MutexLock lock(m_Mutex);
        for (PoolList* list : {&m_SmallPools, &m_LargePools})
        {
            for (Pool* pool = list->Front(); pool != list->Head(); pool = pool->next)
            {
                tlsf_walk_pool(
                    pool->tlsf,
                    [](void*, size_t size, int blockUsed, void* user) {
                        Counter& c = *static_cast<Counter*>(user);
                        if ((blockUsed != 0) != c.used || size == 0)
                            return;
                        const int bucket = 63 - __builtin_clzll(static_cast<unsigned long long>(size));
                        c.buckets[std::min(bucket, c.count - 1)] += 1;
                    },
                    &counter);
            }
        }
    }

    // A cheap test without the lock: every pool and large block lies inside the
    // range of addresses this heap has taken, and that range only grows.
    bool MayOwn(const void* p) const
    {
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        return a >= m_LowestAddress.load(std::memory_order_relaxed) && a < m_HighestAddress.load(std::memory_order_relaxed);
    }

    void WidenAddressRange(const void* memory, size_t size)
    {
        const uintptr_t begin = reinterpret_cast<uintptr_t>(memory);
        const uintptr_t end = begin + size;
        uintptr_t lowest = m_LowestAddress.load(std::memory_order_relaxed);
        while (begin < lowest && !m_LowestAddress.compare_exchange_weak(lowest, begin, std::memory_order_relaxed))
        {
        }
        uintptr_t highest = m_HighestAddress.load(std::memory_order_relaxed);
        while (end > highest && !m_HighestAddress.compare_exchange_weak(highest, end, std::memory_order_relaxed))
        {
        }
    }

    size_t m_SplitSize;
    // Both lists and the large list are guarded by m_Mutex (see the class comment).
    PoolList m_SmallPools;
    PoolList m_LargePools;
    mutable Mutex m_Mutex;
    bool m_UseLocking;
    size_t m_PoolSize;
    LargeAllocation* m_LargeAllocations = nullptr;
    // Guarded by m_Mutex; the most recently released chunk last.
    void* m_SpareChunks[kMaxSpareChunks > 0 ? kMaxSpareChunks : 1] = {};
    int m_SpareChunkCount = 0;
    std::atomic<uintptr_t> m_LowestAddress{UINTPTR_MAX};
    std::atomic<uintptr_t> m_HighestAddress{0};
};

extern template class DynamicHeapAllocator<LowLevelAllocator>;
