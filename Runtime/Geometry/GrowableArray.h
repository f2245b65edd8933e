#pragma once

#include "Runtime/foundation/memory/MemoryLabel.h"

#include <cstddef>
#include <cstdint>

// A list of 32-bit values kept in a chain of blocks, so that growing never
// moves what is stored: the first block holds 4096 bytes and each further one
// twice the capacity of the one before. Collect copies every block, in order,
// into one contiguous buffer that the array owns.
class GrowableArray
{
public:
    static constexpr size_t kFirstBlockValues = 4096 / sizeof(std::uint32_t);

    explicit GrowableArray(MemoryLabel label);
    ~GrowableArray();
    GrowableArray(const GrowableArray&) = delete;
    GrowableArray& operator=(const GrowableArray&) = delete;

    // False, with nothing added, when a block cannot be had.
    bool Add(std::uint32_t value);
    bool Add(const std::uint32_t* values, size_t count);
    size_t GetSize() const { return m_Size; }

    // Every value in order, in one buffer owned by the array and valid until
    // the next Add or Release; null when empty or when the buffer cannot be had.
    const std::uint32_t* Collect();
    void Release();

private:
    struct Block
    {
        std::uint32_t* values;
        size_t capacity;
        size_t used;
        Block* next;
    };

    bool AddBlock();

    MemoryLabel m_Label;
    Block* m_First = nullptr;
    Block* m_Last = nullptr;
    size_t m_Size = 0;
    std::uint32_t* m_Collected = nullptr;
};
