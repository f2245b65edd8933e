/*
 * Each allocating call asks the C heap for prefix plus request and passes the result through
 * StoreSize; Realloc and Free step back over the prefix first.
 */
#include "Runtime/foundation/memory/LowLevelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// The prefix keeps the system heap's 16-byte alignment for the address handed out.
void* StoreSize(void* raw, size_t n)
{
    if (!raw)
        return nullptr;
    std::memcpy(raw, &n, sizeof(n));
    return static_cast<char*>(raw) + LowLevelAllocator::kPrefixSize;
}
}

void* LowLevelAllocator::Malloc(size_t n)
{
    if (n > SIZE_MAX - kPrefixSize)
        return nullptr;
    return StoreSize(std::malloc(n + kPrefixSize), n);
}

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    // Dividing keeps the check itself from overflowing; a zero size must skip it.
    if (size != 0 && count > (SIZE_MAX - kPrefixSize) / size)
        return nullptr;
    const size_t n = count * size;
    return StoreSize(std::calloc(1, n + kPrefixSize), n);
}

void* LowLevelAllocator::Realloc(void* p, size_t n)
{
    if (!p)
        return Malloc(n);
    if (n > SIZE_MAX - kPrefixSize)
        return nullptr;
    // With the prefix added, n = 0 still requests 16 bytes, so realloc never acts as a free; on
    // failure the old block stays valid.
    return StoreSize(std::realloc(static_cast<char*>(p) - kPrefixSize, n + kPrefixSize), n);
}

void LowLevelAllocator::Free(void* p)
{
    if (p)
        std::free(static_cast<char*>(p) - kPrefixSize);
}
