#pragma once

#include <cstddef>
#include <cstdint>

// A bit set in 32-bit words whose size is chosen at run time. The derived-from
// table of the class registry and the message support bits live in one each.
// Bit i is bit (i % 32) of word i / 32; the unused bits of the last word stay clear.
struct DynamicBitset
{
    uint32_t* words = nullptr; // from array new / delete
    size_t bitCount = 0;
    size_t wordCount = 0;

    DynamicBitset() = default;
    ~DynamicBitset();
    DynamicBitset(const DynamicBitset&) = delete;
    DynamicBitset& operator=(const DynamicBitset&) = delete;

    // 0 frees the words. A smaller count keeps the first bits; a larger one keeps
    // the old bits and sets every new bit to fillValue (1 sets, anything else clears).
    void Resize(size_t newBitCount, int fillValue);

    // The caller keeps index below bitCount.
    bool Test(size_t index) const { return (words[index >> 5] >> (index & 31)) & 1u; }
    size_t size() const { return bitCount; }
};

// One bit of a DynamicBitset.
struct BitsetReference
{
    DynamicBitset* set;
    size_t index;

    // Sets the bit for value 1 and clears it for any other value. No bounds
    // check: index must be below the set's size.
    void Assign(int value)
    {
        const uint32_t mask = 1u << (index & 31);
        if (value == 1)
            set->words[index >> 5] |= mask;
        else
            set->words[index >> 5] &= ~mask;
    }
};
