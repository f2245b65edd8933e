/*
 * Orders indices by their keys with counting passes that move the indices between two equally long
 * arrays. Sort rebuilds both arrays when the count changes, counts the key bytes once, then
 * scatters and swaps in each pass, so the result ends up in m_Ranks however many passes were run.
 */
#include "Runtime/Geometry/RadixSort.h"

#include <utility>

namespace
{
constexpr int kBytesPerKey = 4;
constexpr int kBuckets = 256;
} // namespace

RadixSort::RadixSort(MemoryLabel label) : m_Ranks(label), m_Scratch(label)
{
}

void RadixSort::Release()
{
    m_Ranks.free_memory();
    m_Scratch.free_memory();
}

bool RadixSort::ResetRanks(std::uint32_t count)
{
    // Emptied first, so that a failed reserve leaves both sizes at 0 and the next Sort of a
    // non-zero count comes back here.
    m_Ranks.resize_uninitialized(0);
    m_Scratch.resize_uninitialized(0);
    if (!m_Ranks.reserve(count) || !m_Scratch.reserve(count))
        return false;
    m_Ranks.resize_uninitialized(count);
    m_Scratch.resize_uninitialized(count);
    for (std::uint32_t i = 0; i < count; ++i)
        m_Ranks[i] = i;
    return true;
}

bool RadixSort::Sort(const std::uint32_t* keys, std::uint32_t count)
{
    if (count != m_Ranks.size() || m_Scratch.size() != count)
    {
        if (!ResetRanks(count))
            return false;
    }
    if (count < 2)
        return true;

    // Already in order under the current ranks: a stable sort keeps that order.
    bool sorted = true;
    for (std::uint32_t i = 1; i < count && sorted; ++i)
        sorted = keys[m_Ranks[i - 1]] <= keys[m_Ranks[i]];
    if (sorted)
        return true;

    std::uint32_t histograms[kBytesPerKey][kBuckets] = {};
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::uint32_t key = keys[i];
        for (int b = 0; b < kBytesPerKey; ++b)
            ++histograms[b][(key >> (8 * b)) & 0xFF];
    }

    for (int b = 0; b < kBytesPerKey; ++b)
    {
        const std::uint32_t* histogram = histograms[b];
        // Every key has the same byte here: this pass would not move anything.
        if (histogram[(keys[0] >> (8 * b)) & 0xFF] == count)
            continue;

        std::uint32_t offsets[kBuckets];
        std::uint32_t running = 0;
        for (int bucket = 0; bucket < kBuckets; ++bucket)
        {
            // Each bucket starts where the smaller ones end: counts 3, 0, 2 give offsets 0, 3, 3.
            offsets[bucket] = running;
            running += histogram[bucket];
        }
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const std::uint32_t rank = m_Ranks[i];
            // Reading in the current rank order keeps equal bytes in the order of the earlier
            // passes, on which the whole sort depends.
            m_Scratch[offsets[(keys[rank] >> (8 * b)) & 0xFF]++] = rank;
        }
        std::swap(m_Ranks, m_Scratch);
    }
    return true;
}
