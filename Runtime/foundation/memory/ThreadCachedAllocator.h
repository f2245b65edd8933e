#pragma once

#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/MemoryLabel.h"
#include "Runtime/foundation/memory/NexilDefaultAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A general heap with a cache of small blocks on every thread: the memory
// manager's default allocators. Requests of up to kMaxSmallSize bytes at the
// default alignment are served from spans of kSpanSize bytes that the process
// reserves in one address range, each span cut into slots of one size class. A
// freed small block goes to the list of its class on the freeing thread, and the
// thread's next request of that class takes it back, without a lock and without
// touching memory another thread writes. A list that grows past its bound gives
// half of its blocks to the heap's shared lists, under the heap's lock; an empty
// one refills from there, or from a new span. Spans stay with their heap until
// it is destroyed: freed small blocks wait for reuse rather than going back to
// the system. Every other request (larger, more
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

    // The common cases, inline for the memory manager: a small request the
    // calling thread's cache holds a block for (null otherwise, and Allocate
    // takes over), and the release of a live small block of this heap (false
    // for any other address).
    void* AllocateCached(size_t size, int alignment);
    bool FreeCached(void* p);

    struct ThreadCache;
    // The calling thread's cache of this heap, made on first use; null where
    // the thread has none (cache off, or the thread has given its caches back).
    ThreadCache* GetThreadCache() { return m_CacheEnabled ? CurrentCache() : nullptr; }
    // The same two paths given the calling thread's own cache of a heap: a
    // block of that cache's lists (null when it has none of the size's class),
    // and the release of a live small block of that heap (false otherwise).
    static void* AllocateFromThreadCache(ThreadCache& cache, size_t size);
    static bool FreeToThreadCache(ThreadCache& cache, void* p);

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
        ThreadCachedAllocator* heap = nullptr;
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

// What the inline paths share with the heap's own source file.
namespace thread_cached_heap
{
inline constexpr size_t kFirstBlockOffset = ThreadCachedAllocator::kSpanHeaderSize + ThreadCachedAllocator::kSlotHeaderSize;
inline constexpr int kCacheSlots = 8;
// Small blocks start on a 16-byte boundary, as the header heap's do.
inline constexpr int kSmallAlignment = 16;
// A thread's list of a class keeps at most this many bytes of slots (and at
// least kMinCachedBlocks blocks).
inline constexpr size_t kCachedBytesPerClass = 16384;
inline constexpr uint32_t kMinCachedBlocks = 8;

// The largest request of each class; a slot is that plus the slot header.
inline constexpr std::array<uint32_t, ThreadCachedAllocator::kClassCount> kClassLimits = {
    16, 32, 48, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 640, 768, 896, 1024};
static_assert(kClassLimits.back() == ThreadCachedAllocator::kMaxSmallSize);

// The class of a request, by its size in 16-byte granules rounded up.
inline constexpr std::array<uint8_t, ThreadCachedAllocator::kMaxSmallSize / 16 + 1> kClassOfGranule = [] {
    std::array<uint8_t, ThreadCachedAllocator::kMaxSmallSize / 16 + 1> table{};
    for (size_t granule = 0; granule < table.size(); ++granule)
    {
        uint8_t sizeClass = 0;
        while (kClassLimits[sizeClass] < granule * 16)
            ++sizeClass;
        table[granule] = sizeClass;
    }
    return table;
}();

inline constexpr std::array<uint32_t, ThreadCachedAllocator::kClassCount> kCachedBlockLimits = [] {
    std::array<uint32_t, ThreadCachedAllocator::kClassCount> limits{};
    for (size_t c = 0; c < limits.size(); ++c)
    {
        const uint32_t byBytes =
            static_cast<uint32_t>(kCachedBytesPerClass / (kClassLimits[c] + ThreadCachedAllocator::kSlotHeaderSize));
        limits[c] = byBytes > kMinCachedBlocks ? byBytes : kMinCachedBlocks;
    }
    return limits;
}();

inline int ClassOf(size_t size)
{
    return kClassOfGranule[(size + 15) >> 4];
}

// At the start of every span. The owner is null while the span is free.
struct SpanHeader
{
    std::atomic<const ThreadCachedAllocator*> owner;
    uint32_t slotSize;
    // ceil(2^32 / slotSize): (offset * reciprocal) >> 32 is offset / slotSize for
    // every offset inside a span (offset * slotSize < 2^32).
    uint32_t reciprocal;
    uint32_t slotCount;
    int32_t sizeClass;
    void* nextOfOwner;
};
static_assert(sizeof(SpanHeader) <= ThreadCachedAllocator::kSpanHeaderSize);
static_assert(ThreadCachedAllocator::kSpanSize * (ThreadCachedAllocator::kMaxSmallSize + 16) < (uint64_t(1) << 32));

inline SpanHeader* SpanOf(const void* p)
{
    return reinterpret_cast<SpanHeader*>(reinterpret_cast<uintptr_t>(p) &
                                         ~(uintptr_t(ThreadCachedAllocator::kSpanSize) - 1));
}

// The reserved range: [g_RegionBase, g_ReadableEnd) holds spans that may be
// read (in use, or free and all zeroes). The base is published after the end.
inline constinit std::atomic<uintptr_t> g_RegionBase{0};
inline constinit std::atomic<uintptr_t> g_ReadableEnd{0};

// The calling thread's caches, one slot per heap serial modulo kCacheSlots. A
// slot with a heap's serial always holds a cache of that heap.
struct CacheSlot
{
    uint64_t serial;
    ThreadCachedAllocator::ThreadCache* cache;
};
__attribute__((tls_model("initial-exec"))) inline constinit thread_local CacheSlot t_CacheSlots[kCacheSlots] = {};
// The calling thread's cache of the heap each memory label goes to, filled by
// the memory manager on a label's first request and cleared when the cache
// goes back to its heap: a request reaches its list in one step.
__attribute__((tls_model("initial-exec"))) inline constinit thread_local ThreadCachedAllocator::ThreadCache*
    t_LabelCaches[kMemLabelCount] = {};

inline void Push(ThreadCachedAllocator::FreeList& list, void* p)
{
    std::memcpy(p, &list.head, sizeof(void*));
    list.head = p;
    ++list.count;
}

inline void* Pop(ThreadCachedAllocator::FreeList& list)
{
    void* p = list.head;
    std::memcpy(&list.head, p, sizeof(void*));
    --list.count;
    return p;
}

inline void WriteMark(void* p, uint32_t mark)
{
    std::memcpy(static_cast<char*>(p) - 8, &mark, sizeof(mark));
}

inline uint32_t ReadMark(const void* p)
{
    uint32_t mark;
    std::memcpy(&mark, static_cast<const char*>(p) - 8, sizeof(mark));
    return mark;
}

inline void WriteSizeWord(void* p, size_t size)
{
    const uint32_t word = static_cast<uint32_t>(size << 1);
    std::memcpy(static_cast<char*>(p) - 4, &word, sizeof(word));
}

// A block leaves a list: its header is written and the list's counters
// follow. The list's fields are read before the block is touched: the
// compiler cannot tell that the block's bytes are not the list's.
inline void* TakeFrom(ThreadCachedAllocator::FreeList& list, std::atomic<int64_t>& allocated, size_t size,
                      int64_t& newAllocated)
{
    void* const p = list.head;
    const uint32_t count = list.count - 1;
    const int32_t live = list.live.load(std::memory_order_relaxed) + 1;
    newAllocated = allocated.load(std::memory_order_relaxed) + int64_t(size);
    void* next;
    std::memcpy(&next, p, sizeof(void*));
    WriteSizeWord(p, size);
    WriteMark(p, ThreadCachedAllocator::kLiveSlotMark);
    list.head = next;
    list.count = count;
    list.live.store(live, std::memory_order_relaxed);
    allocated.store(newAllocated, std::memory_order_relaxed);
    return p;
}

// A block joins a list; answers the list's new count.
inline uint32_t GiveTo(ThreadCachedAllocator::FreeList& list, std::atomic<int64_t>& allocated, void* p, int64_t size)
{
    void* const head = list.head;
    const uint32_t count = list.count + 1;
    const int32_t live = list.live.load(std::memory_order_relaxed) - 1;
    const int64_t bytes = allocated.load(std::memory_order_relaxed) - size;
    WriteMark(p, 0);
    std::memcpy(p, &head, sizeof(void*));
    list.head = p;
    list.count = count;
    list.live.store(live, std::memory_order_relaxed);
    allocated.store(bytes, std::memory_order_relaxed);
    return count;
}
} // namespace thread_cached_heap

inline bool ThreadCachedAllocator::IsLiveSmallBlock(const void* p) const
{
    using namespace thread_cached_heap;
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    // A base read as set comes with an end at or past it.
    const uintptr_t base = g_RegionBase.load(std::memory_order_acquire);
    if (base == 0 || a - base >= g_ReadableEnd.load(std::memory_order_acquire) - base || (a & 15) != 0)
        return false;
    const SpanHeader* span = SpanOf(p);
    if (span->owner.load(std::memory_order_acquire) != this)
        return false;
    const uintptr_t offset = a - reinterpret_cast<uintptr_t>(span);
    if (offset < kFirstBlockOffset)
        return false;
    const uint32_t slotOffset = static_cast<uint32_t>(offset - kFirstBlockOffset);
    const uint32_t index = static_cast<uint32_t>((uint64_t(slotOffset) * span->reciprocal) >> 32);
    return index * span->slotSize == slotOffset && index < span->slotCount && ReadMark(p) == kLiveSlotMark;
}

inline void* ThreadCachedAllocator::AllocateCached(size_t size, int alignment)
{
    using namespace thread_cached_heap;
    if (!m_CacheEnabled || size > kMaxSmallSize || alignment > kSmallAlignment) [[unlikely]]
        return nullptr;
    const CacheSlot& slot = t_CacheSlots[m_Serial % kCacheSlots];
    if (slot.serial != m_Serial) [[unlikely]]
        return nullptr;
    ThreadCache& cache = *slot.cache;
    FreeList& list = cache.lists[ClassOf(size)];
    if (!list.head) [[unlikely]]
        return nullptr;
    int64_t allocated;
    void* p = TakeFrom(list, cache.allocated, size, allocated);
    if (allocated + cache.largeNet > cache.high) [[unlikely]]
        RaiseThreadHigh(cache);
    return p;
}

inline bool ThreadCachedAllocator::FreeCached(void* p)
{
    using namespace thread_cached_heap;
    if (!IsLiveSmallBlock(p)) [[unlikely]]
        return false;
    FreeSmall(p);
    return true;
}

inline void ThreadCachedAllocator::FreeSmall(void* p)
{
    using namespace thread_cached_heap;
    const int sizeClass = SpanOf(p)->sizeClass;
    const int64_t size = int64_t(AllocationHeader::GetSize(p));
    const CacheSlot& slot = t_CacheSlots[m_Serial % kCacheSlots];
    if (slot.serial == m_Serial) [[likely]]
    {
        ThreadCache& cache = *slot.cache;
        if (GiveTo(cache.lists[sizeClass], cache.allocated, p, size) > kCachedBlockLimits[static_cast<size_t>(sizeClass)])
            [[unlikely]] GiveBackHalf(cache, sizeClass);
        return;
    }
    FreeSmallSlow(p, sizeClass, size);
}

inline void* ThreadCachedAllocator::AllocateFromThreadCache(ThreadCache& cache, size_t size)
{
    using namespace thread_cached_heap;
    if (size > kMaxSmallSize) [[unlikely]]
        return nullptr;
    FreeList& list = cache.lists[ClassOf(size)];
    if (!list.head) [[unlikely]]
        return nullptr;
    int64_t allocated;
    void* p = TakeFrom(list, cache.allocated, size, allocated);
    if (allocated + cache.largeNet > cache.high) [[unlikely]]
        cache.heap->RaiseThreadHigh(cache);
    return p;
}

inline bool ThreadCachedAllocator::FreeToThreadCache(ThreadCache& cache, void* p)
{
    using namespace thread_cached_heap;
    ThreadCachedAllocator* heap = cache.heap;
    if (!heap->IsLiveSmallBlock(p)) [[unlikely]]
        return false;
    const int sizeClass = SpanOf(p)->sizeClass;
    const int64_t size = int64_t(AllocationHeader::GetSize(p));
    if (GiveTo(cache.lists[sizeClass], cache.allocated, p, size) > kCachedBlockLimits[static_cast<size_t>(sizeClass)])
        [[unlikely]] heap->GiveBackHalf(cache, sizeClass);
    return true;
}
