/*
 * Small requests are served from per-thread free lists of fixed-size slots, and larger or strictly
 * aligned ones go to m_Large. An empty thread list is refilled in batches from the heap's shared
 * lists, which are in turn filled by carving spans out of one address range reserved for the whole
 * process. Blocks flow back the same way: a list that grows too long gives half to the shared
 * lists, and a thread that exits gives back everything. Threads find their cache through a small
 * slot table checked against the heap's serial number. When no span can be had, a small request
 * falls through to m_Large, so the address of a block, not its size, decides how it is released.
 */
#include "Runtime/foundation/memory/ThreadCachedAllocator.h"

#include "Runtime/foundation/memory/AllocationHeader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// With a sanitizer the constructor returns before it enables the caches, so allocations go to
// m_Large.
constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
#else
constexpr bool kSanitizerBuild = false;
#endif

using namespace thread_cached_heap;

namespace
{
using ThreadCache = ThreadCachedAllocator::ThreadCache;
using FreeList = ThreadCachedAllocator::FreeList;

constexpr size_t kSpanSize = ThreadCachedAllocator::kSpanSize;
// Address space only: spans are made readable one at a time as heaps need them.
constexpr size_t kRegionSize = size_t(32) << 30;
// Blocks moved per refill, so that a run of allocations of one class takes the heap's lock about
// once in 32.
constexpr size_t kBatchBlocks = 32;
// A heap built while 64 others are registered still works, but without thread caches.
constexpr int kMaxLiveHeaps = 64;
constexpr size_t kCacheLineSize = 64;
// Rounded up to whole cache lines, which also keeps the size a multiple of the alignment given to
// aligned_alloc: a record of 200 bytes would take (200 + 63) & ~63 = 256.
constexpr size_t kCacheRecordSize = (sizeof(ThreadCache) + kCacheLineSize - 1) & ~(kCacheLineSize - 1);

uint32_t SlotSizeOf(int sizeClass)
{
    return kClassLimits[static_cast<size_t>(sizeClass)] + ThreadCachedAllocator::kSlotHeaderSize;
}

// The span source and the registry of live heaps, in static storage that no
// destructor touches (a block may be released during the process's exit).
// Lock order: the registry's lock, then a heap's own, then the span lock.
struct ProcessState
{
    // Guards the fields down to freeSpans; the registry fields below have their own lock.
    Mutex spanMutex;
    uintptr_t regionEnd = 0;
    bool reserveTried = false;
    void* freeSpans = nullptr; // linked through each span header's nextOfOwner

    Mutex registryMutex;
    // Starts at 1 because a serial of 0 marks a free registry entry.
    uint64_t nextSerial = 1;
    uint64_t serials[kMaxLiveHeaps] = {};
    ThreadCachedAllocator* heaps[kMaxLiveHeaps] = {};
};
alignas(ProcessState) unsigned char s_ProcessStorage[sizeof(ProcessState)];

ProcessState& Process()
{
    // The local static makes the first construction thread-safe, and since it is only a pointer,
    // no destructor is registered for the state.
    static ProcessState* const state = new (s_ProcessStorage) ProcessState();
    return *state;
}

// Returns a readable and writable span, or null when the range could not be reserved, is used up
// or cannot be made accessible. Released spans are reused before new address space is opened.
void* AcquireSpan()
{
    ProcessState& process = Process();
    MutexLock lock(process.spanMutex);
    if (void* span = process.freeSpans)
    {
        process.freeSpans = SpanOf(span)->nextOfOwner;
        SpanOf(span)->nextOfOwner = nullptr;
        return span;
    }
    if (!process.reserveTried)
    {
        // Set before the outcome is known, so a failed reservation is not tried again;
        // g_ReadableEnd then stays 0 and later calls return null unless a free span exists.
        process.reserveTried = true;
        // One extra span of room so that the range can start on a span boundary.
        void* range = mmap(nullptr, kRegionSize + kSpanSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                           -1, 0);
        if (range != MAP_FAILED)
        {
            // Rounds up to a span boundary. If spans were 64 KiB, a range at 0x12345000 would give
            // the base 0x12350000; the extra span requested above makes up for the bytes skipped.
            const uintptr_t base = (reinterpret_cast<uintptr_t>(range) + kSpanSize - 1) & ~(uintptr_t(kSpanSize) - 1);
            process.regionEnd = base + kRegionSize;
            // Base and end start out equal, so no address counts as readable yet. The end is
            // stored before the base is released, so a thread that acquires the base also sees a
            // valid end.
            g_ReadableEnd.store(base, std::memory_order_relaxed);
            g_RegionBase.store(base, std::memory_order_release);
        }
    }
    const uintptr_t next = g_ReadableEnd.load(std::memory_order_relaxed);
    if (next == 0 || next + kSpanSize > process.regionEnd)
        return nullptr;
    void* span = reinterpret_cast<void*>(next);
    // On failure the end has not moved, so a later call tries the same span again.
    if (mprotect(span, kSpanSize, PROT_READ | PROT_WRITE) != 0)
        return nullptr;
    // Advanced only after mprotect has succeeded: everything from the base up to this end can be
    // read without a fault.
    g_ReadableEnd.store(next + kSpanSize, std::memory_order_release);
    return span;
}

// The span's pages go back to the system; it reads as zeroes (no owner) until reused.
void ReleaseSpan(void* span)
{
    SpanOf(span)->owner.store(nullptr, std::memory_order_release);
    madvise(span, kSpanSize, MADV_DONTNEED);
    ProcessState& process = Process();
    MutexLock lock(process.spanMutex);
    // The link has to be written after madvise, which would have wiped it along with the rest of
    // the span.
    SpanOf(span)->nextOfOwner = process.freeSpans;
    process.freeSpans = span;
}

// Set once the thread has given its caches back at exit: later requests take the shared path.
__attribute__((tls_model("initial-exec"))) thread_local bool t_CachesReleased = false;

// Runs the release of a cache by its heap, when that heap still lives.
void ReleaseToLiveHeap(uint64_t serial, ThreadCache* cache)
{
    ProcessState& process = Process();
    // Held during the whole release: the heap's destructor needs this lock to unregister, so the
    // heap cannot go away halfway. If the serial is no longer found, the cache was or will be
    // freed by that destructor and must not be touched.
    MutexLock lock(process.registryMutex);
    for (int i = 0; i < kMaxLiveHeaps; ++i)
    {
        if (process.serials[i] == serial)
        {
            process.heaps[i]->ReleaseCache(cache);
            return;
        }
    }
}

// Gives the thread's caches back when it exits.
struct ThreadExitRelease
{
    // Does nothing itself, but using the thread-local object makes the language construct it for
    // this thread and register its destructor.
    void Arm() {}
    ~ThreadExitRelease()
    {
        // Set first, so that a request made later during thread exit cannot attach a new cache
        // that nobody would give back.
        t_CachesReleased = true;
        for (CacheSlot& slot : t_CacheSlots)
        {
            if (slot.cache)
                ReleaseToLiveHeap(slot.serial, slot.cache);
            slot = CacheSlot{};
        }
    }
};
thread_local ThreadExitRelease t_ExitRelease;

// A separate load and store instead of an atomic addition, so there may be only one writer at a
// time: the thread that owns the cache, or the holder of the heap's lock for m_Shared. Other
// threads may read at any time.
void AddRelaxed(std::atomic<int64_t>& counter, int64_t change)
{
    counter.store(counter.load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
}
} // namespace

// Takes a serial that is never reused and then looks for a free registry entry. Caches are enabled
// only once the heap is registered, since an exiting thread finds the heap through the registry.
ThreadCachedAllocator::ThreadCachedAllocator(const char* name)
    : BaseAllocator(name), m_Large(name), m_Serial([] {
          ProcessState& process = Process();
          MutexLock lock(process.registryMutex);
          return process.nextSerial++;
      }())
{
    if constexpr (kSanitizerBuild)
        return;
    ProcessState& process = Process();
    MutexLock lock(process.registryMutex);
    for (int i = 0; i < kMaxLiveHeaps; ++i)
    {
        if (process.serials[i] == 0)
        {
            process.serials[i] = m_Serial;
            process.heaps[i] = this;
            m_CacheEnabled = true;
            return;
        }
    }
}

ThreadCachedAllocator::~ThreadCachedAllocator()
{
    {
        ProcessState& process = Process();
        // Unregistering comes first: it waits for a release in progress and stops exiting threads
        // from reaching the caches that are freed below.
        MutexLock lock(process.registryMutex);
        for (int i = 0; i < kMaxLiveHeaps; ++i)
        {
            if (process.serials[i] == m_Serial)
            {
                process.serials[i] = 0;
                process.heaps[i] = nullptr;
            }
        }
    }
    // No thread can reach this heap's caches any more: their slots hold its serial, never issued again.
    MutexLock lock(m_Mutex);
    for (void* span = m_Spans; span;)
    {
        // Read before ReleaseSpan, which wipes the header and reuses the link for the free list.
        void* next = SpanOf(span)->nextOfOwner;
        ReleaseSpan(span);
        span = next;
    }
    m_Spans = nullptr;
    for (ThreadCache* cache = m_Caches.exchange(nullptr); cache;)
    {
        ThreadCache* next = cache->next.load(std::memory_order_relaxed);
        cache->~ThreadCache();
        // The record came from aligned_alloc and was built in place, hence the explicit destructor
        // call and free.
        std::free(cache);
        cache = next;
    }
}

// Returns 0 for sizes above the small limit, which have no slot.
size_t ThreadCachedAllocator::GetSlotSize(size_t size)
{
    return size <= kMaxSmallSize ? SlotSizeOf(ClassOf(size)) : 0;
}


ThreadCache* ThreadCachedAllocator::CurrentCache()
{
    // Serials that differ by a multiple of kCacheSlots share a slot, so the serial must match
    // before the cache is used.
    const CacheSlot& slot = t_CacheSlots[m_Serial % kCacheSlots];
    if (slot.serial == m_Serial) [[likely]]
        return slot.cache;
    return AttachCache();
}

// Gives the calling thread a cache of this heap, reusing a record that another thread has given
// back before allocating one. Returns null when caches are disabled, the thread is exiting or
// memory runs out; callers then use the shared lists or m_Large.
[[gnu::noinline]] ThreadCache* ThreadCachedAllocator::AttachCache()
{
    if (!m_CacheEnabled || t_CachesReleased)
        return nullptr;
    CacheSlot& slot = t_CacheSlots[m_Serial % kCacheSlots];
    // Another heap's cache in this slot goes back to that heap first.
    if (slot.cache)
    {
        const CacheSlot previous = slot;
        // Emptied before the release, and the release runs before m_Mutex is taken, because it
        // locks the registry, which comes first in the lock order. If no record can be allocated
        // below, the slot simply stays empty.
        slot = CacheSlot{};
        ReleaseToLiveHeap(previous.serial, previous.cache);
    }
    ThreadCache* cache = nullptr;
    {
        MutexLock lock(m_Mutex);
        for (ThreadCache* c = m_Caches.load(std::memory_order_relaxed); c; c = c->next.load(std::memory_order_relaxed))
        {
            if (!c->inUse)
            {
                cache = c;
                break;
            }
        }
        if (!cache)
        {
            // On lines of its own: two threads' caches side by side would share lines.
            void* memory = std::aligned_alloc(kCacheLineSize, kCacheRecordSize);
            if (!memory)
                return nullptr;
            cache = new (memory) ThreadCache();
            // The link is set before the record is published. Records leave this list only in the
            // destructor, so the statistics can walk it without the lock.
            cache->next.store(m_Caches.load(std::memory_order_relaxed), std::memory_order_relaxed);
            m_Caches.store(cache, std::memory_order_release);
        }
        cache->inUse = true;
        cache->heap = this;
    }
    t_ExitRelease.Arm();
    slot = CacheSlot{m_Serial, cache};
    return cache;
}

// Moves the free blocks and the counters of a cache into m_Shared, so the heap's totals stay the
// same and the empty record can serve another thread.
void ThreadCachedAllocator::ReleaseCache(ThreadCache* cache)
{
    MutexLock lock(m_Mutex);
    for (int c = 0; c < kClassCount; ++c)
    {
        FreeList& list = cache->lists[c];
        FreeList& shared = m_Shared.lists[c];
        while (list.head)
            Push(shared, Pop(list));
        // The live count can be negative, when the thread freed more blocks of the class than it
        // allocated; added to the shared count, it still balances.
        shared.live.store(shared.live.load(std::memory_order_relaxed) + list.live.exchange(0, std::memory_order_relaxed),
                          std::memory_order_relaxed);
    }
    AddRelaxed(m_Shared.allocated, cache->allocated.exchange(0, std::memory_order_relaxed));
    // Only the cache's own thread gives it back, so its label table is this thread's.
    for (ThreadCache*& entry : t_LabelCaches)
    {
        // An entry left behind would let this thread go on using a record that another thread may
        // claim as soon as inUse is false.
        if (entry == cache)
            entry = nullptr;
    }
    cache->largeNet = 0;
    cache->high = 0;
    cache->inUse = false;
}

void ThreadCachedAllocator::CleanupThread()
{
    CacheSlot& slot = t_CacheSlots[m_Serial % kCacheSlots];
    if (slot.serial != m_Serial || !slot.cache)
        return;
    ThreadCache* cache = slot.cache;
    slot = CacheSlot{};
    ReleaseCache(cache);
}

// Cuts a new span into slots of one class and puts them all on the shared list. The caller holds
// m_Mutex, which guards m_Spans and the shared lists.
bool ThreadCachedAllocator::CarveSpan(int sizeClass)
{
    void* memory = AcquireSpan();
    if (!memory)
        return false;
    SpanHeader* span = SpanOf(memory);
    const uint32_t slotSize = SlotSizeOf(sizeClass);
    span->slotSize = slotSize;
    // 2^32 divided by the slot size, rounded up. For 48-byte slots it is 89478486, and 96 *
    // 89478486 >> 32 gives 2; rounded down, the same product would give 1.
    span->reciprocal = static_cast<uint32_t>(((uint64_t(1) << 32) + slotSize - 1) / slotSize);
    span->slotCount = static_cast<uint32_t>((kSpanSize - kSpanHeaderSize) / slotSize);
    span->sizeClass = sizeClass;
    span->nextOfOwner = m_Spans;
    m_Spans = memory;
    // The first block ends up first in the list.
    char* first = static_cast<char*>(memory) + kFirstBlockOffset;
    for (uint32_t i = span->slotCount; i-- > 0;)
        Push(m_Shared.lists[sizeClass], first + size_t(i) * slotSize);
    m_SpanBytes.store(m_SpanBytes.load(std::memory_order_relaxed) + kSpanSize, std::memory_order_relaxed);
    // Stored last with release order: a thread that acquires the owner also sees the slot size,
    // class and count written above.
    span->owner.store(this, std::memory_order_release);
    return true;
}

// Needs m_Mutex. A span is carved only when the shared list is empty, so fewer than count blocks
// may be moved, but after a true result the list holds at least one.
bool ThreadCachedAllocator::TakeBatch(int sizeClass, FreeList& list, size_t count)
{
    FreeList& shared = m_Shared.lists[sizeClass];
    if (!shared.head && !CarveSpan(sizeClass))
        return false;
    for (size_t i = 0; i < count && shared.head; ++i)
        Push(list, Pop(shared));
    return true;
}

[[gnu::noinline]] void ThreadCachedAllocator::GiveBackHalf(ThreadCache& cache, int sizeClass)
{
    FreeList& list = cache.lists[sizeClass];
    MutexLock lock(m_Mutex);
    // Half stays behind so that alternating frees and allocations do not take the lock each time;
    // 65 blocks give back 32. The blocks are free, so the allocated bytes do not change.
    for (uint32_t i = list.count / 2; i > 0; --i)
        Push(m_Shared.lists[sizeClass], Pop(list));
}

// Follows the large bytes a thread has allocated minus those it has freed, and decides whether the
// peak needs another look. m_Large has already counted the bytes itself.
void ThreadCachedAllocator::TrackNet(int64_t bytes)
{
    ThreadCache* cache = m_CacheEnabled ? CurrentCache() : nullptr;
    if (!cache)
    {
        // Without a cache there is no threshold to compare with, so every growth checks the peak;
        // a release cannot raise it.
        if (bytes > 0)
            RaisePeak();
        return;
    }
    cache->largeNet += bytes;
    // Summing over all caches is costly, so it is done only when the thread exceeds its own
    // highest net total: 100 small and 50 large bytes pass a high of 140 and move it to 150.
    if (cache->allocated.load(std::memory_order_relaxed) + cache->largeNet > cache->high)
        RaiseThreadHigh(*cache);
}

int64_t ThreadCachedAllocator::SumAllocated() const
{
    // largeNet is left out on purpose, because m_Large already counts those bytes. A single
    // cache's figure may be negative, when its thread frees blocks that others allocated.
    int64_t total = static_cast<int64_t>(m_Large.GetAllocatedBytes()) + m_Shared.allocated.load(std::memory_order_relaxed);
    for (const ThreadCache* c = m_Caches.load(std::memory_order_acquire); c; c = c->next.load(std::memory_order_acquire))
        total += c->allocated.load(std::memory_order_relaxed);
    // The counters are read one after another while threads keep working, so the sum can dip below
    // zero for a moment; unsigned, it would become a huge number.
    return std::max<int64_t>(total, 0);
}

void ThreadCachedAllocator::SumSmallBlocks(int64_t& blocks, int64_t& slotBytes) const
{
    blocks = 0;
    slotBytes = 0;
    const ThreadCache* c = &m_Shared;
    // m_Shared is not part of the cache list, so it is visited first and the walk then goes on
    // from the list's head.
    const ThreadCache* next = m_Caches.load(std::memory_order_acquire);
    while (c)
    {
        for (int k = 0; k < kClassCount; ++k)
        {
            const int64_t live = c->lists[k].live.load(std::memory_order_relaxed);
            blocks += live;
            slotBytes += live * int64_t(SlotSizeOf(k));
        }
        c = next;
        next = c ? c->next.load(std::memory_order_acquire) : nullptr;
    }
}

void ThreadCachedAllocator::RaisePeak()
{
    const size_t total = static_cast<size_t>(SumAllocated());
    size_t peak = m_Peak.load(std::memory_order_relaxed);
    // A failed exchange loads the current peak, so the loop ends once this total is stored or
    // another thread has stored one at least as high.
    while (total > peak && !m_Peak.compare_exchange_weak(peak, total, std::memory_order_relaxed))
    {
    }
}

[[gnu::noinline]] void ThreadCachedAllocator::RaiseThreadHigh(ThreadCache& cache)
{
    cache.high = cache.allocated.load(std::memory_order_relaxed) + cache.largeNet;
    RaisePeak();
}



// Refills the thread's list when it is empty and takes a block from it. Null means that no span
// was available, and Allocate then turns to m_Large.
[[gnu::noinline]] void* ThreadCachedAllocator::AllocateSmallSlow(size_t size)
{
    const int sizeClass = ClassOf(size);
    int64_t allocated;
    if (ThreadCache* cache = CurrentCache())
    {
        FreeList& list = cache->lists[sizeClass];
        if (!list.head)
        {
            // Covers the refill only; the thread's own list needs no lock.
            MutexLock lock(m_Mutex);
            if (!TakeBatch(sizeClass, list, kBatchBlocks))
                return nullptr;
        }
        void* p = TakeFrom(list, cache->allocated, size, allocated);
        if (allocated + cache->largeNet > cache->high)
            RaiseThreadHigh(*cache);
        return p;
    }
    // A thread without a cache of its own (exiting, or caches full) shares the heap's lists.
    MutexLock lock(m_Mutex);
    FreeList& list = m_Shared.lists[sizeClass];
    if (!list.head && !CarveSpan(sizeClass))
        return nullptr;
    void* p = TakeFrom(list, m_Shared.allocated, size, allocated);
    RaisePeak();
    return p;
}


[[gnu::noinline]] void ThreadCachedAllocator::FreeSmallSlow(void* p, int sizeClass, int64_t size)
{
    if (ThreadCache* cache = CurrentCache())
    {
        // The block goes to the freeing thread's list, whichever thread allocated it. The limit
        // per class keeps a thread that mostly frees from hoarding blocks.
        if (GiveTo(cache->lists[sizeClass], cache->allocated, p, size) > kCachedBlockLimits[static_cast<size_t>(sizeClass)])
            GiveBackHalf(*cache, sizeClass);
        return;
    }
    MutexLock lock(m_Mutex);
    GiveTo(m_Shared.lists[sizeClass], m_Shared.allocated, p, size);
}

void* ThreadCachedAllocator::Allocate(size_t size, int alignment)
{
    if (m_CacheEnabled && size <= kMaxSmallSize && alignment <= kSmallAlignment) [[likely]]
    {
        if (void* p = AllocateCached(size, alignment)) [[likely]]
            return p;
        if (void* p = AllocateSmallSlow(size))
            return p;
    }
    return AllocateLarge(size, alignment);
}

[[gnu::noinline]] void* ThreadCachedAllocator::AllocateLarge(size_t size, int alignment)
{
    void* p = m_Large.Allocate(size, alignment);
    if (p)
        TrackNet(int64_t(size));
    return p;
}

void* ThreadCachedAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    // A large block stays in m_Large even when its new size would fit a slot.
    if (!IsLiveSmallBlock(p))
    {
        const int64_t oldSize = int64_t(m_Large.GetBlockSize(p));
        void* moved = m_Large.Reallocate(p, size, alignment);
        if (moved)
            TrackNet(int64_t(size) - oldSize);
        return moved;
    }
    const size_t oldSize = AllocationHeader::GetSize(p);
    const SpanHeader* span = SpanOf(p);
    // In a class with a limit of 64, a block of 40 bytes grows to 60 in place and adds 20 to the
    // count, while 65 bytes need a move. Shrinking keeps the slot, however small the new size.
    if (size <= kClassLimits[static_cast<size_t>(span->sizeClass)] && alignment <= kSmallAlignment)
    {
        // The slot holds the new size: only the size word and the byte count change.
        WriteSizeWord(p, size);
        const int64_t change = int64_t(size) - int64_t(oldSize);
        if (ThreadCache* cache = CurrentCache())
        {
            AddRelaxed(cache->allocated, change);
            if (cache->allocated.load(std::memory_order_relaxed) + cache->largeNet > cache->high)
                RaiseThreadHigh(*cache);
        }
        else
        {
            MutexLock lock(m_Mutex);
            AddRelaxed(m_Shared.allocated, change);
            RaisePeak();
        }
        return p;
    }
    // The old block is released only after the copy, so when this fails the caller still has p
    // with its contents.
    void* moved = Allocate(size, alignment);
    if (!moved)
        return nullptr;
    std::memcpy(moved, p, std::min(oldSize, size));
    FreeSmall(p);
    return moved;
}

void ThreadCachedAllocator::Deallocate(void* p)
{
    if (!p)
        return;
    if (IsLiveSmallBlock(p))
    {
        FreeSmall(p);
        return;
    }
    // Read before the release, after which the block's header may no longer be used.
    const int64_t size = int64_t(m_Large.GetBlockSize(p));
    m_Large.Deallocate(p);
    TrackNet(-size);
}

bool ThreadCachedAllocator::TryDeallocate(void* p)
{
    if (IsLiveSmallBlock(p)) [[likely]]
    {
        FreeSmall(p);
        return true;
    }
    return TryDeallocateLarge(p);
}

[[gnu::noinline]] bool ThreadCachedAllocator::TryDeallocateLarge(void* p)
{
    // Filled in by m_Large, because the size can no longer be read from the block once it is
    // released.
    size_t size = 0;
    if (!m_Large.TryDeallocate(p, size))
        return false;
    TrackNet(-int64_t(size));
    return true;
}

bool ThreadCachedAllocator::OwnsPointer(const void* p)
{
    return IsLiveSmallBlock(p) || m_Large.OwnsPointer(p);
}

size_t ThreadCachedAllocator::GetBlockSize(const void* p) const
{
    // Reads the header in front of p without an ownership check, so p must be a live block.
    return AllocationHeader::GetSize(p);
}

size_t ThreadCachedAllocator::GetAllocatedBytes() const
{
    return static_cast<size_t>(SumAllocated());
}

size_t ThreadCachedAllocator::GetUsedBytesWithOverhead() const
{
    int64_t blocks, slotBytes;
    SumSmallBlocks(blocks, slotBytes);
    // A small block's requested bytes and its overhead are its slot.
    return m_Large.GetUsedBytesWithOverhead() + static_cast<size_t>(std::max<int64_t>(slotBytes, 0));
}

size_t ThreadCachedAllocator::GetReservedBytes() const
{
    // Spans are returned only by the destructor, so this part never shrinks while the heap lives,
    // even after all blocks are freed.
    return m_Large.GetReservedBytes() + m_SpanBytes.load(std::memory_order_relaxed);
}

size_t ThreadCachedAllocator::GetPeakAllocatedBytes() const
{
    // The stored peak is refreshed only when a thread passes its own high or works without a
    // cache, so the current total can be above it.
    return std::max(m_Peak.load(std::memory_order_relaxed), static_cast<size_t>(SumAllocated()));
}

int ThreadCachedAllocator::GetLiveBlockCount() const
{
    int64_t blocks, slotBytes;
    SumSmallBlocks(blocks, slotBytes);
    // The block counts of single caches may be negative, and only their sum has a meaning; it is
    // clamped because it is read while threads work.
    return static_cast<int>(std::max<int64_t>(m_Large.GetLiveBlockCount() + blocks, 0));
}
