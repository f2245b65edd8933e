#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The block header of the header-based heaps (NexilDefaultAllocator and
// DynamicHeapAllocator), in the memory just before the pointer handed out:
// - the 32-bit word at pointer - 4: size << 1, bit 0 set when padding was inserted;
// - when bit 0 is set, the 32-bit word at pointer - 8: the padding, the number of
//   bytes between the start of the raw block and the size word.
// The pointer is raw + padding + 4 with padding = (-raw - 4) & (alignment - 1),
// so a raw block of size + alignment + 3 bytes always holds header and data.
// Raw blocks start on a 4-byte boundary, so a non-zero padding has room for its word.
class AllocationHeader
{
public:
    // Sizes that do not fit the 31 bits of the size word are refused by the heaps.
    static constexpr size_t kMaxSize = 0x7FFFFFFF;
    // Bytes of overhead counted for every live block (the raw block's extra
    // alignment + 3 bytes for the usual alignment of 16).
    static constexpr size_t kBlockOverhead = 19;

    static size_t GetRawSize(size_t size, int alignment) { return size + static_cast<size_t>(alignment) + 3; }

    static size_t GetPaddingFor(const void* raw, int alignment)
    {
        return static_cast<size_t>((0 - reinterpret_cast<uintptr_t>(raw) - 4) & static_cast<uintptr_t>(alignment - 1));
    }

    // Writes the header for a block of size bytes in raw and returns the pointer to hand out.
    static void* Write(void* raw, size_t size, int alignment)
    {
        const size_t padding = GetPaddingFor(raw, alignment);
        char* p = static_cast<char*>(raw) + padding + 4;
        const uint32_t word = static_cast<uint32_t>(size << 1) | (padding != 0 ? 1u : 0u);
        std::memcpy(p - 4, &word, sizeof(word));
        if (padding != 0)
        {
            const uint32_t paddingWord = static_cast<uint32_t>(padding);
            std::memcpy(p - 8, &paddingWord, sizeof(paddingWord));
        }
        return p;
    }

    static size_t GetSize(const void* p) { return ReadWord(p, 4) >> 1; }
    static bool HasPadding(const void* p) { return (ReadWord(p, 4) & 1u) != 0; }
    static size_t GetPadding(const void* p) { return HasPadding(p) ? ReadWord(p, 8) : 0; }
    static void* GetRaw(void* p) { return static_cast<char*>(p) - GetPadding(p) - 4; }

private:
    static uint32_t ReadWord(const void* p, size_t distance)
    {
        uint32_t word;
        std::memcpy(&word, static_cast<const char*>(p) - distance, sizeof(word));
        return word;
    }
};
