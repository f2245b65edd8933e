#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

// A stable least-significant-byte radix sort of 32-bit unsigned keys that
// sorts an order (the ranks: indices into the keys) rather than the keys. Each
// Sort starts from the order the previous one left, so sorting by the least
// important key first and the most important last gives a sort by all of them.
//
// Each key is sorted in four 8-bit passes; a pass whose byte is the same for
// every key is skipped, and the whole sort is skipped when the keys are already
// in order.
class RadixSort
{
public:
    explicit RadixSort(MemoryLabel label);

    // Sorts the count keys; a count different from the previous sort's starts
    // from the identity order. False when the working arrays cannot be had (the
    // order is then the identity of the new count, or empty).
    bool Sort(const std::uint32_t* keys, std::uint32_t count);
    // count indices into the keys, in ascending key order.
    const std::uint32_t* GetRanks() const { return m_Ranks.data(); }
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_Ranks.size()); }
    // Forgets the order and frees the working arrays.
    void Release();

private:
    bool ResetRanks(std::uint32_t count);

    dynamic_array<std::uint32_t> m_Ranks;
    dynamic_array<std::uint32_t> m_Scratch;
};
