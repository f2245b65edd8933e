#include "Runtime/foundation/memory/IphoneNewLabelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
// What malloc guarantees on this platform; larger alignments are asked for explicitly.
constexpr int kSystemHeapAlignment = 16;

bool IsAligned(const void* p, int alignment)
{
    return (reinterpret_cast<uintptr_t>(p) & static_cast<uintptr_t>(alignment - 1)) == 0;
}

void* SystemAllocate(size_t size, int alignment)
{
    if (alignment <= kSystemHeapAlignment)
        return std::malloc(size);
    void* p = nullptr;
    return posix_memalign(&p, static_cast<size_t>(alignment), size) == 0 ? p : nullptr;
}
}

// A block that cannot be recorded (its table could not be had) is still handed
// out: released later, it belongs to no heap and goes back to the system heap,
// which is where it came from.
void IphoneNewLabelAllocator::Record(void* p)
{
    size_t addedTableBytes = 0;
    m_Blocks.Insert(p, addedTableBytes);
}

void IphoneNewLabelAllocator::Forget(void* p)
{
    size_t releasedTableBytes = 0;
    m_Blocks.Remove(p, false, releasedTableBytes);
}

void* IphoneNewLabelAllocator::Allocate(size_t size, int alignment)
{
    void* p = SystemAllocate(size, alignment);
    if (p)
        Record(p);
    return p;
}

void* IphoneNewLabelAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    // realloc with 0 would free the block and answer null, which callers read as a failure.
    if (size == 0)
        size = 1;
    Forget(p);
    void* result = std::realloc(p, size);
    if (!result)
    {
        Record(p);
        return nullptr;
    }
    if (!IsAligned(result, alignment))
    {
        void* aligned = SystemAllocate(size, alignment);
        if (!aligned)
        {
            Record(result);
            return nullptr;
        }
        std::memcpy(aligned, result, size);
        std::free(result);
        result = aligned;
    }
    Record(result);
    return result;
}

void IphoneNewLabelAllocator::Deallocate(void* p)
{
    if (!p)
        return;
    Forget(p);
    std::free(p);
}

bool IphoneNewLabelAllocator::TryDeallocate(void* p)
{
    if (!OwnsPointer(p))
        return false;
    Deallocate(p);
    return true;
}

// Every system-heap block starts on a 16-byte boundary, so an address inside a
// block never passes for the block itself.
bool IphoneNewLabelAllocator::OwnsPointer(const void* p)
{
    return p && IsAligned(p, kSystemHeapAlignment) && m_Blocks.Contains(p);
}

size_t IphoneNewLabelAllocator::GetBlockSize(const void* p) const
{
    return malloc_usable_size(const_cast<void*>(p));
}
