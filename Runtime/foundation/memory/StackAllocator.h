#pragma once

#include "Runtime/foundation/memory/BaseAllocator.h"

#include <cstddef>
#include <cstdint>

// A per-thread stack of short-lived blocks: one block of memory handed out from
// the bottom up and released in last-in-first-out order. A request that does not
// fit becomes an overflow block from the memory manager (label TempOverflow);
// overflow blocks always lie above every allocation inside the block, so once
// the top is an overflow block every further request overflows too.
//
// Each allocation is preceded by a 24-byte header (three pointer-sized words
// ending right before the pointer handed out): the size word (requested size << 1,
// bit 0 set when the block was released while not on top), the previous top, and
// the start of the allocation's region. With the alignment of 16 the header
// takes 32 bytes of the region.
//
// Only the owning thread uses a stack allocator; its counters may be read from
// other threads.
class StackAllocator final : public BaseAllocator
{
public:
    static constexpr size_t kHeaderSize = 3 * sizeof(void*);
    // Headers are read in place, so blocks are at least pointer-aligned.
    static constexpr int kMinimumAlignment = alignof(void*);
    // Larger sizes would not survive the shift into the size word.
    static constexpr size_t kMaxSize = SIZE_MAX >> 2;
    static constexpr int kOverflowAllocateLine = 61;
    static constexpr int kOverflowReallocateLine = 102;
    static constexpr int kRelinkErrorLine = 182;

    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool OwnsPointer(const void* p) override;

    // Whether p lies in the block or is one of the overflow blocks of the chain.
    bool HoldsPointer(const void* p) const;
    // Points the overflow block whose previous word is oldPointer at newPointer.
    void RelinkOverflowBlock(void* oldPointer, void* newPointer);
    bool IsInsideBlock(const void* p) const;

    // The allocated bytes are the sum of the chain's sizes, blocks released out of
    // order included; each allocation counts its header as overhead.
    size_t GetReservedBytes() const override { return m_BlockSize; }
    size_t GetBlockSize(const void* p) const override { return SizeOfBlock(p); }
    static size_t SizeOfBlock(const void* p);

    const void* GetTop() const { return m_Top; }

private:
    struct Header
    {
        size_t sizeWord;
        void* previous;
        void* regionStart;
    };
    static_assert(sizeof(Header) == kHeaderSize, "three pointer-sized words");

    static Header* HeaderOf(const void* p);
    static size_t HeaderSpace(int alignment);
    char* FreePosition() const;
    void PopTop();
    void ChangeBlockSize(Header* header, size_t oldSize, size_t newSize);

    char* m_Block;
    size_t m_BlockSize;
    void* m_Top = nullptr;
};
