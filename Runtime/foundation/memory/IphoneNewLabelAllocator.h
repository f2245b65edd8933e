#pragma once

#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/PointerMap.h"

// The system heap behind the label NewDelete ("IOS new_delete"): blocks are
// plain malloc blocks, so memory from operator new stays compatible with the
// standard library's own pairs. Its counters stay 0.
//
// The system heap cannot be asked whether an arbitrary address is one of its
// blocks (malloc_usable_size on a pointer of another heap corrupts or crashes),
// so this allocator records the blocks it hands out in a pointer map of its own
// and answers ownership from that alone; the system heap is asked for a size
// only about a recorded block. The map is used without a lock and its tables
// are never released.
class IphoneNewLabelAllocator final : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) {}

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool OwnsPointer(const void* p) override;
    // What the system heap reports for a block of this allocator (at least the requested size).
    size_t GetBlockSize(const void* p) const override;

private:
    void Record(void* p);
    void Forget(void* p);

    PointerMap<LowLevelAllocator, true> m_Blocks;
};
