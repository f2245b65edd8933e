#pragma once

#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/NexilDefaultAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// A general heap with a cache of small blocks on every thread: the memory
// manager's default allocators. Requests of up to kMaxSmallSize bytes at the
// default alignment are served from spans of kSpanSize bytes that the process
// reserves in one address range, each span cut into slots of one size class. A
// freed small block goes to the list of its class on the freeing thread, and the
// thread's next request of that class takes it back, without a lock and without
// touching memory another thread writes. A list that grows past its bound gives
// half of its blocks to the heap's shared lists, under the heap's lock; an empty
// one refills from there, or from a new span. Every other request (larger, more
// strictly aligned, or with the cache off) goes to the header heap inside, as it
// would without the cache.
//
// A small block starts kSlotHeaderSize bytes into its slot. The 32-bit word at
// block - 4 is the header heap's size word (size << 1), so GetBlockSize reads
// both kinds alike; the word at block - 8 is kLiveSlotMark while the block is
// live. OwnsPointer needs no lock for an address in the reserved range: the
// span's header names the heap that owns it, the offset gives the slot, and the
// mark says live.
//
// Counters: every thread's cache keeps its own, written by that thread only, and
// the readers add them to the shared ones and the header heap's, so every count
// is exact whenever no allocation runs meanwhile. The peak is raised to the
// total whenever a thread's own net allocation (small and large) reaches a new
// high: exact while one thread at a time allocates, and never above the true
// peak. A thread's cache goes back to the heap (blocks and counters) when the
// thread cleans up its memory or exits.
//
// The cache is off in sanitizer builds, so that every block stays a block of
// the system heap there and leak and use-after-free reports name it.
class ThreadCachedAllocator final : public BaseAllocator
{
public:
    static constexpr size_t kMaxSmallSize = 1024;
    static constexpr size_t kSpanSize = 65536;
    static constexpr size_t kSpanHeaderSize = 64;
    static constexpr size_t kSlotHeaderSize = 16;
    static constexpr uint32_t kLiveSlotMark = 0x4C564B53u;
    static constexpr int kClassCount = 20;

    explicit ThreadCachedAllocator(const char* name);
    ~ThreadCachedAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool OwnsPointer(const void* p) override;
    size_t GetBlockSize(const void* p) const override;

    size_t GetAllocatedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t GetPeakAllocatedBytes() const override;
    int GetLiveBlockCount() const override;

    // Gives the calling thread's cache of this heap back (its blocks to the
    // shared lists, its counters to the shared ones).
    void CleanupThread() override;

    // False when small blocks come from the header heap too (sanitizer builds,
    // or no address range could be reserved).
    bool IsThreadCacheEnabled() const { return m_CacheEnabled; }
    // The slot size of a small request's class, or 0 for a size beyond kMaxSmallSize.
    static size_t GetSlotSize(size_t size);

    // A class's free blocks on one thread and the live blocks of that class the
    // thread's counters hold (a block freed on another thread than its own
    // leaves a negative count here and a surplus there).
    struct FreeList
    {
        void* head = nullptr;
        uint32_t count = 0;
        std::atomic<int32_t> live{0};
    };
    // One thread's lists and counters for this heap (or the shared ones). The
    // counters are written by the owning thread only (the shared ones under
    // m_Mutex) and read by anyone; a block's overhead is its slot beyond the
    // requested bytes, so it follows from the live counts.
    struct ThreadCache
    {
        FreeList lists[kClassCount];
        std::atomic<int64_t> allocated{0};
        // The thread's net allocation of large blocks, and the highest value of
        // allocated + largeNet (the peak's trigger).
        int64_t largeNet = 0;
        int64_t high = 0;
        // The heap's list of caches: append-only, so readers walk it without a lock.
        std::atomic<ThreadCache*> next{nullptr};
        // Guarded by m_Mutex: a cache not in use waits for the next thread.
        bool inUse = false;
    };

    // Run when a thread exits: gives back the thread's cache to this heap.
    void ReleaseCache(ThreadCache* cache);

private:
    using LargeHeap = NexilDefaultAllocator<LowLevelAllocator>;

    // The common paths are inlined into the entries; the rest stays out of line.
    bool IsLiveSmallBlock(const void* p) const;
    ThreadCache* CurrentCache();
    ThreadCache* AttachCache();
    void* AllocateSmall(size_t size);
    void* AllocateSmallSlow(size_t size);
    void RaiseThreadHigh(ThreadCache& cache);
    void FreeSmall(void* p);
    void FreeSmallSlow(void* p, int sizeClass, int64_t size);
    void* AllocateLarge(size_t size, int alignment);
    bool TryDeallocateLarge(void* p);
    // Under m_Mutex: takes a batch of the class's blocks into list (from the
    // shared list, else from a new span); false when no span could be had.
    bool TakeBatch(int sizeClass, FreeList& list, size_t count);
    bool CarveSpan(int sizeClass);
    void GiveBackHalf(ThreadCache& cache, int sizeClass);
    // Adds to the calling thread's net allocation and raises the peak at a new high.
    void TrackNet(int64_t bytes);
    void RaisePeak();
    int64_t SumAllocated() const;
    // The live small blocks and their slot bytes over every cache.
    void SumSmallBlocks(int64_t& blocks, int64_t& slotBytes) const;

    LargeHeap m_Large;
    const uint64_t m_Serial;
    bool m_CacheEnabled = false;
    // Guards m_Shared, the caches' inUse flags, the list of caches and the span
    // list. On lines apart from the fields every request reads.
    alignas(64) mutable Mutex m_Mutex;
    ThreadCache m_Shared;
    std::atomic<ThreadCache*> m_Caches{nullptr};
    void* m_Spans = nullptr;
    std::atomic<size_t> m_SpanBytes{0};
    std::atomic<size_t> m_Peak{0};
};
