#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// The interface every allocator of the memory manager implements. The counters
// are kept by the allocators themselves; the manager only reads them for the
// memory overview.
//
// The counters are written only by the allocator's owner (under the allocator's
// own lock, or by the one thread a per-thread allocator belongs to) and may be
// read from any thread at any time, so they are atomics written with plain
// relaxed stores rather than read-modify-write operations.
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name) : m_Name(name) {}
    virtual ~BaseAllocator() = default;

    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, int alignment) = 0;
    // Answers null when the block cannot be resized; the old block stays valid.
    virtual void* Reallocate(void* p, size_t size, int alignment);
    virtual void Deallocate(void* p) = 0;
    // Safe to ask about any address, including ones no allocator handed out.
    virtual bool OwnsPointer(const void* p) = 0;
    // Releases p when this allocator owns it and answers whether it did. The
    // heaps override it to check and release under one lock.
    virtual bool TryDeallocate(void* p);
    virtual bool IsUsableOnThisThread() const { return true; }
    virtual bool VerifyHeap() { return true; }

    virtual size_t GetAllocatedBytes() const { return m_AllocatedBytes.load(std::memory_order_relaxed); }
    virtual size_t GetUsedBytesWithOverhead() const
    {
        return m_AllocatedBytes.load(std::memory_order_relaxed) + m_OverheadBytes.load(std::memory_order_relaxed);
    }
    virtual size_t GetReservedBytes() const { return m_ReservedBytes.load(std::memory_order_relaxed); }
    virtual size_t GetPeakAllocatedBytes() const { return m_PeakAllocatedBytes.load(std::memory_order_relaxed); }
    virtual void GetFreeBlockHistogram(int* /*buckets*/, int /*count*/) {}
    virtual void GetUsedBlockHistogram(int* /*buckets*/, int /*count*/) {}
    // The requested size of a live block this allocator owns.
    virtual size_t GetBlockSize(const void* /*p*/) const { return 0; }

    const char* GetName() const { return m_Name; }
    virtual int GetLiveBlockCount() const { return m_LiveBlockCount.load(std::memory_order_relaxed); }

    // Per-thread and per-frame hooks; only the temporary allocator uses them.
    virtual void InitializeThread(BaseAllocator* /*threadAllocator*/) {}
    virtual void CleanupThread() {}
    virtual void FrameMaintenance(bool /*cleanup*/) {}

protected:
    // Bookkeeping of one live block; the caller serialises the writes.
    void AddBlockStatistics(size_t size, size_t overhead)
    {
        const size_t allocated = m_AllocatedBytes.load(std::memory_order_relaxed) + size;
        m_AllocatedBytes.store(allocated, std::memory_order_relaxed);
        if (allocated > m_PeakAllocatedBytes.load(std::memory_order_relaxed))
            m_PeakAllocatedBytes.store(allocated, std::memory_order_relaxed);
        AddOverhead(static_cast<ptrdiff_t>(overhead));
        m_LiveBlockCount.store(m_LiveBlockCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    void RemoveBlockStatistics(size_t size, size_t overhead)
    {
        m_AllocatedBytes.store(m_AllocatedBytes.load(std::memory_order_relaxed) - size, std::memory_order_relaxed);
        AddOverhead(-static_cast<ptrdiff_t>(overhead));
        m_LiveBlockCount.store(m_LiveBlockCount.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }
    void AddOverhead(ptrdiff_t change)
    {
        m_OverheadBytes.store(m_OverheadBytes.load(std::memory_order_relaxed) + static_cast<size_t>(change),
                              std::memory_order_relaxed);
    }
    void AddReserved(ptrdiff_t change)
    {
        m_ReservedBytes.store(m_ReservedBytes.load(std::memory_order_relaxed) + static_cast<size_t>(change),
                              std::memory_order_relaxed);
    }

    const char* m_Name;
    std::atomic<size_t> m_AllocatedBytes{0};
    std::atomic<size_t> m_ReservedBytes{0};
    std::atomic<size_t> m_OverheadBytes{0};
    std::atomic<size_t> m_PeakAllocatedBytes{0};
    std::atomic<int> m_LiveBlockCount{0};
};

inline void* BaseAllocator::Reallocate(void*, size_t, int)
{
    return nullptr;
}

inline bool BaseAllocator::TryDeallocate(void* p)
{
    if (!OwnsPointer(p))
        return false;
    Deallocate(p);
    return true;
}
