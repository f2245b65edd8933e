#pragma once

#include <cstddef>

// The path-finding library takes all its memory here, under the Navigation
// label with 16-byte alignment. Exhaustion goes to the engine's out-of-memory
// report; callers still test for null.
void* dtAllocate(size_t size);
// A null pointer allocates. A failed reallocation answers null and leaves the
// old block as it was.
void* dtReallocate(void* pointer, size_t size);
// Null is ignored.
void dtDeallocate(void* pointer);

// The smallest power of two at or above value, 1 for 1 or less: the size of
// a bucket array or a node pool's hash.
inline int dtNextPowerOfTwo(int value)
{
    int size = 1;
    while (size < value)
        size <<= 1;
    return size;
}
