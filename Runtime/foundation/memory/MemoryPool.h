#pragma once

#include "Runtime/foundation/memory/MemoryLabel.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstddef>
#include <cstdint>

// Hands out blocks of one fixed size from larger allocations (bubbles) taken
// from the memory manager one at a time. Released blocks go on a free list whose
// links live in the blocks' first word; bubbles go back to the manager only in
// DeallocateAll and at destruction. A pool has no lock: it is used from one
// thread at a time by its owner. A pointer that did not come from the pool must
// never be deallocated into it.
class MemoryPool
{
public:
    // A block must hold the free list's link.
    static constexpr int kMinBlockSize = sizeof(void*) > 4 ? int(sizeof(void*)) : 4;

    // The thread-check flag and the name are accepted and not kept. The bubble
    // size must be at least the block size; what does not fill a whole block at
    // a bubble's end is unused.
    MemoryPool(bool threadCheck, const char* name, int blockSize, int bubbleSize, MemoryLabel label);
    ~MemoryPool();

    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // One block; null, with an error in the log, when size is above the block
    // size or no bubble can be had.
    void* Allocate(size_t size);
    void* Allocate() { return Allocate(size_t(m_BlockSize)); }
    // Null is ignored.
    void Deallocate(void* block);
    // Gives every bubble back; blocks handed out before become invalid.
    void DeallocateAll();

    int GetBlockSize() const { return m_BlockSize; }
    int GetBubbleSize() const { return m_BubbleSize; }
    int GetBubbleCount() const { return int(m_Bubbles.size()); }

private:
    void AllocNewBubble();

    int m_BlockSize;
    int m_BubbleSize;
    uint32_t m_BlocksPerBubble;
    dynamic_array<void*> m_Bubbles; // under the pool's label
    void* m_HeadOfFreeList;
    MemoryLabel m_Label;
};

// Hands the pool to the process-wide registry, which from then on owns it: at
// exit the registry gives back its bubbles and frees the pool object with
// MemFree, so the pool must have been allocated through the memory manager and
// its owner must not destroy it. Main thread only.
void RegisterMemoryPool(MemoryPool* pool);

// The registered pools, for memory statistics.
int GetRegisteredMemoryPoolCount();
MemoryPool* GetRegisteredMemoryPool(int index);
