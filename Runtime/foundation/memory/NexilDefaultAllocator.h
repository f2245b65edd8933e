#pragma once

#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/PointerMap.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

// A general heap: every block comes from LowLevel with the header of
// AllocationHeader in front of it, and a pointer map records where the live
// blocks start, so that OwnsPointer is four table lookups.
//
// Blocks start on a 16-byte boundary (smaller alignments are raised to 16), so
// an address inside a block never passes for the block itself.
template <class LowLevel>
class NexilDefaultAllocator final : public BaseAllocator
{
public:
    static constexpr int kMinimumAlignment = 16;

    explicit NexilDefaultAllocator(const char* name) : BaseAllocator(name) {}
    ~NexilDefaultAllocator() override
    {
        MutexLock lock(m_Mutex);
        m_PointerMap.ReleaseAllTables();
    }

    void* Allocate(size_t size, int alignment) override
    {
        alignment = std::max(alignment, kMinimumAlignment);
        if (size > AllocationHeader::kMaxSize)
            return nullptr;
        void* raw = LowLevel::Malloc(AllocationHeader::GetRawSize(size, alignment));
        if (!raw)
            return nullptr;
        void* p = AllocationHeader::Write(raw, size, alignment);
        MutexLock lock(m_Mutex);
        if (!RecordBlock(p, size))
        {
            LowLevel::Free(raw);
            return nullptr;
        }
        return p;
    }

    void* Reallocate(void* p, size_t size, int alignment) override
    {
        if (!p)
            return Allocate(size, alignment);
        alignment = std::max(alignment, kMinimumAlignment);
        if (size > AllocationHeader::kMaxSize)
            return nullptr;

        MutexLock lock(m_Mutex);
        // The new block must be recordable whatever its address, or the old one
        // could be neither kept nor replaced.
        if (!m_PointerMap.ReserveSpareTables())
            return nullptr;
        const size_t oldSize = AllocationHeader::GetSize(p);
        const size_t oldPadding = AllocationHeader::GetPadding(p);
        const size_t kept = std::min(oldSize, size);
        ForgetBlock(p, oldSize, false);
        // A block made with a larger alignment may carry more padding than the new
        // alignment leaves room for; the raw block must still hold the kept bytes.
        const size_t rawSize = std::max(AllocationHeader::GetRawSize(size, alignment), oldPadding + 4 + kept);
        char* newRaw = static_cast<char*>(LowLevel::Realloc(AllocationHeader::GetRaw(p), rawSize));
        if (!newRaw)
        {
            RecordBlock(p, oldSize);
            return nullptr;
        }
        const size_t newPadding = AllocationHeader::GetPaddingFor(newRaw, alignment);
        if (newPadding != oldPadding)
            std::memmove(newRaw + newPadding + 4, newRaw + oldPadding + 4, kept);
        void* result = AllocationHeader::Write(newRaw, size, alignment);
        RecordBlock(result, size);
        ReleaseEmptyLeafOf(p, result);
        return result;
    }

    void Deallocate(void* p) override
    {
        if (!p)
            return;
        void* raw;
        {
            MutexLock lock(m_Mutex);
            raw = ForgetBlockForRelease(p);
        }
        LowLevel::Free(raw);
    }

    bool TryDeallocate(void* p) override
    {
        size_t size = 0;
        return TryDeallocate(p, size);
    }

    // As TryDeallocate, and answers the released block's requested size.
    bool TryDeallocate(void* p, size_t& size)
    {
        if (!p || !MayOwn(p))
            return false;
        void* raw;
        {
            MutexLock lock(m_Mutex);
            if (!m_PointerMap.Contains(p))
                return false;
            size = AllocationHeader::GetSize(p);
            raw = ForgetBlockForRelease(p);
        }
        LowLevel::Free(raw);
        return true;
    }

    bool OwnsPointer(const void* p) override
    {
        if (!p || !MayOwn(p))
            return false;
        MutexLock lock(m_Mutex);
        return m_PointerMap.Contains(p);
    }

    size_t GetBlockSize(const void* p) const override { return AllocationHeader::GetSize(p); }

private:
    // A cheap test without the lock: blocks only ever lie inside the range of
    // addresses this heap has handed out, and that range only grows.
    bool MayOwn(const void* p) const
    {
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        return (a & (kMinimumAlignment - 1)) == 0 && a >= m_LowestAddress.load(std::memory_order_relaxed) &&
               a <= m_HighestAddress.load(std::memory_order_relaxed);
    }

    // The callers hold m_Mutex.
    bool RecordBlock(void* p, size_t size)
    {
        size_t addedTableBytes = 0;
        const bool recorded = m_PointerMap.Insert(p, addedTableBytes);
        AddOverhead(static_cast<ptrdiff_t>(addedTableBytes));
        if (!recorded)
            return false;
        AddBlockStatistics(size, AllocationHeader::kBlockOverhead);
        AddReserved(static_cast<ptrdiff_t>(size + AllocationHeader::kBlockOverhead));
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        if (a < m_LowestAddress.load(std::memory_order_relaxed))
            m_LowestAddress.store(a, std::memory_order_relaxed);
        if (a > m_HighestAddress.load(std::memory_order_relaxed))
            m_HighestAddress.store(a, std::memory_order_relaxed);
        return true;
    }

    void ForgetBlock(void* p, size_t size, bool releaseEmptyLeaf)
    {
        size_t releasedTableBytes = 0;
        m_PointerMap.Remove(p, releaseEmptyLeaf, releasedTableBytes);
        AddOverhead(-static_cast<ptrdiff_t>(releasedTableBytes));
        RemoveBlockStatistics(size, AllocationHeader::kBlockOverhead);
        AddReserved(-static_cast<ptrdiff_t>(size + AllocationHeader::kBlockOverhead));
    }

    // After a move, the old block's leaf leaves the map when nothing else lies in it.
    void ReleaseEmptyLeafOf(void* oldPointer, void* newPointer)
    {
        if (oldPointer == newPointer)
            return;
        size_t releasedTableBytes = 0;
        m_PointerMap.ReleaseLeafIfEmpty(oldPointer, releasedTableBytes);
        AddOverhead(-static_cast<ptrdiff_t>(releasedTableBytes));
    }

    // Answers the raw block, which the caller gives back after leaving the lock.
    void* ForgetBlockForRelease(void* p)
    {
        ForgetBlock(p, AllocationHeader::GetSize(p), true);
        return AllocationHeader::GetRaw(p);
    }

    // Guards the pointer map and every counter change.
    mutable Mutex m_Mutex;
    PointerMap<LowLevel, false> m_PointerMap;
    std::atomic<uintptr_t> m_LowestAddress{UINTPTR_MAX};
    std::atomic<uintptr_t> m_HighestAddress{0};
};

extern template class NexilDefaultAllocator<LowLevelAllocator>;
