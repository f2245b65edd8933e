#pragma once

#include <cstddef>

// The system heap with a 16-byte prefix that records the requested size. Every
// heap of the memory manager takes its memory from here; the heaps take it as a
// template parameter so that a test can put a failing or address-controlled
// stand-in with the same four functions in its place.
class LowLevelAllocator
{
public:
    static constexpr size_t kPrefixSize = 16;

    // Each answers null when the system heap does (or when n + prefix overflows).
    static void* Malloc(size_t n);
    static void* Calloc(size_t count, size_t size);
    static void* Realloc(void* p, size_t n);
    static void Free(void* p);
};
