#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// Runs f with the process's standard output captured and answers what it printed
// (the console and the log both end up there).
template <class Function>
std::string CaptureConsole(Function f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

inline bool IsAligned(const void* p, size_t alignment)
{
    return (reinterpret_cast<uintptr_t>(p) & (alignment - 1)) == 0;
}

#if NEXIL_SYSTEM_MALLOC
#define SKIP_IF_SYSTEM_MALLOC() GTEST_SKIP() << "every label goes to the system heap in this build"
#else
#define SKIP_IF_SYSTEM_MALLOC() static_cast<void>(0)
#endif

// A stand-in for LowLevelAllocator over the system heap whose failures and
// addresses a test controls: requests above failAbove bytes fail, Calloc fails
// while failCalloc is set, and blocks of more than 64 bytes start addressOffset
// bytes past a 16-byte boundary (smaller ones are the heaps' own records, which
// keep their natural alignment). Realloc always moves the block, to
// reallocOffset past a 16-byte boundary, so that a test sees the padding change.
struct ControlledLowLevelAllocator
{
    static inline size_t failAbove = SIZE_MAX;
    static inline bool failCalloc = false;
    static inline size_t addressOffset = 0;
    static inline size_t reallocOffset = 0;
    static inline int liveBlocks = 0;
    static inline int mallocCalls = 0;

    static void Reset()
    {
        failAbove = SIZE_MAX;
        failCalloc = false;
        addressOffset = 0;
        reallocOffset = 0;
        liveBlocks = 0;
        mallocCalls = 0;
    }

    static constexpr size_t kRecordSize = 64;

    static void* Malloc(size_t n) { return Place(n, n > kRecordSize ? addressOffset : 0); }

    static void* Calloc(size_t count, size_t size)
    {
        if (failCalloc)
            return nullptr;
        void* p = Place(count * size, 0);
        if (p)
            std::memset(p, 0, count * size);
        return p;
    }

    static void* Realloc(void* p, size_t n)
    {
        if (!p)
            return Malloc(n);
        void* moved = Place(n, reallocOffset);
        if (!moved)
            return nullptr;
        std::memcpy(moved, p, std::min(n, GetSize(p)));
        Free(p);
        return moved;
    }

    static void Free(void* p)
    {
        if (!p)
            return;
        void* base;
        std::memcpy(&base, static_cast<char*>(p) - 16, sizeof(base));
        std::free(base);
        --liveBlocks;
    }

    static size_t GetSize(const void* p)
    {
        size_t n;
        std::memcpy(&n, static_cast<const char*>(p) - 8, sizeof(n));
        return n;
    }

private:
    static void* Place(size_t n, size_t offset)
    {
        ++mallocCalls;
        if (n > failAbove)
            return nullptr;
        char* base = static_cast<char*>(std::malloc(n + 64));
        if (!base)
            return nullptr;
        char* p = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(base) + 24 + 15) & ~uintptr_t(15)) + offset;
        std::memcpy(p - 16, &base, sizeof(base));
        std::memcpy(p - 8, &n, sizeof(n));
        ++liveBlocks;
        return p;
    }
};
