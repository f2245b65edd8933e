#pragma once

#include <cstddef>
#include <cstdint>

// The interface every allocator of the memory manager implements. The counters
// are kept by the allocators themselves; the manager only reads them for the
// memory overview.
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
    virtual bool IsUsableOnThisThread() const { return true; }
    virtual bool VerifyHeap() { return true; }

    virtual size_t GetAllocatedBytes() const { return m_AllocatedBytes; }
    virtual size_t GetUsedBytesWithOverhead() const { return m_AllocatedBytes + m_OverheadBytes; }
    virtual size_t GetReservedBytes() const { return m_ReservedBytes; }
    virtual size_t GetPeakAllocatedBytes() const { return m_PeakAllocatedBytes; }
    virtual void GetFreeBlockHistogram(int* /*buckets*/, int /*count*/) {}
    virtual void GetUsedBlockHistogram(int* /*buckets*/, int /*count*/) {}
    // The requested size of a live block.
    virtual size_t GetBlockSize(const void* /*p*/) const { return 0; }

    const char* GetName() const { return m_Name; }
    int GetLiveBlockCount() const { return m_LiveBlockCount; }

    // Per-thread and per-frame hooks; only the temporary allocator uses them.
    virtual void InitializeThread(BaseAllocator* /*threadAllocator*/) {}
    virtual void CleanupThread() {}
    virtual void FrameMaintenance(bool /*cleanup*/) {}

protected:
    const char* m_Name;
    size_t m_AllocatedBytes = 0;
    size_t m_ReservedBytes = 0;
    size_t m_OverheadBytes = 0;
    size_t m_PeakAllocatedBytes = 0;
    int m_LiveBlockCount = 0;
};

inline void* BaseAllocator::Reallocate(void*, size_t, int)
{
    return nullptr;
}
