/*
 * Packs a grid of cells into 32-bit words, row after row without padding, so a row can begin in
 * the middle of a word. Reset gives the grid its size and storage, and the other methods work on
 * those bits. BuildPixelGrid fills such a grid from an image: it measures each pixel's distance to
 * the nearest opaque one in two sweeps, then sets the corners of the pixels close enough.
 */
#include "Runtime/Geometry/PixelGrid.h"

#include <algorithm>
#include <cstring>

PixelGrid::PixelGrid() : m_Bits(kMemDefault)
{
}

bool PixelGrid::Reset(int width, int height)
{
    Release();
    if (width <= 0 || height <= 0)
        return false;
    const size_t bits = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Rounds up to whole words: 33 cells take 2.
    const size_t words = (bits + 31) / 32;
    // Reserving first reports a failure while the size is still 0 x 0, so width and height never
    // promise cells that have no storage.
    if (!m_Bits.reserve(words))
        return false;
    m_Bits.resize_initialized(words, 0u);
    m_Width = width;
    m_Height = height;
    return true;
}

void PixelGrid::Release()
{
    m_Bits.free_memory();
    m_Width = 0;
    m_Height = 0;
}

bool PixelGrid::Assign(const PixelGrid& other)
{
    // Reset would free the very bits about to be copied.
    if (this == &other)
        return true;
    // Copying an empty grid also ends here with false, as Reset refuses a size of zero.
    if (!Reset(other.m_Width, other.m_Height))
        return false;
    std::memcpy(m_Bits.data(), other.m_Bits.data(), m_Bits.size() * sizeof(std::uint32_t));
    return true;
}

void PixelGrid::ToggleRow(int y, int x0, int x1)
{
    if (y < 0 || y >= m_Height)
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_Width);
    if (x0 >= x1)
        return;
    size_t bit = Index(x0, y);
    // When x1 equals the width, this is the first bit of the next row, which is fine for an
    // exclusive end.
    const size_t end = Index(x1, y);
    // Whole words at a time between the partial words at either end.
    while (bit < end)
    {
        const size_t word = bit >> 5;
        const unsigned shift = static_cast<unsigned>(bit & 31);
        const size_t count = std::min<size_t>(32 - shift, end - bit);
        // A full word needs its own case because shifting a 32-bit value by 32 is undefined. Bits
        // 30 to 69 are flipped as 2, 32 and 6 bits.
        const std::uint32_t mask = count == 32 ? 0xFFFFFFFFu : ((1u << count) - 1u) << shift;
        m_Bits[word] ^= mask;
        bit += count;
    }
}

bool PixelGrid::FindNextSet(size_t fromIndex, int& x, int& y) const
{
    const size_t total = static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height);
    if (fromIndex >= total)
        return false;
    size_t word = fromIndex >> 5;
    // Masks off the cells before fromIndex that share its word.
    std::uint32_t bits = m_Bits[word] & (0xFFFFFFFFu << (fromIndex & 31));
    while (bits == 0)
    {
        if (++word >= m_Bits.size())
            return false;
        bits = m_Bits[word];
    }
    const size_t index = (word << 5) + static_cast<size_t>(__builtin_ctz(bits));
    if (index >= total)
        return false;
    y = static_cast<int>(index / static_cast<size_t>(m_Width));
    x = static_cast<int>(index % static_cast<size_t>(m_Width));
    return true;
}

bool PixelGrid::operator==(const PixelGrid& other) const
{
    return m_Width == other.m_Width && m_Height == other.m_Height && m_Bits.size() == other.m_Bits.size() &&
           (m_Bits.empty() || std::memcmp(m_Bits.data(), other.m_Bits.data(), m_Bits.size() * sizeof(std::uint32_t)) == 0);
}

bool BuildPixelGrid(PixelGrid& grid, const ColorRGBA32* pixels, int width, int height, int alphaThreshold,
                    int extrude)
{
    grid.Release();
    if (width <= 0 || height <= 0 || pixels == nullptr)
        return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);

    // Per pixel its city-block distance to the nearest opaque pixel, saturated
    // at extrude + 1: anything farther stays transparent, so the saturation
    // changes nothing, and a block without any opaque pixel stays empty
    // whatever the extrude.
    extrude = std::clamp(extrude, 0, kMaxOutlineExtrude);
    // At most 33, so it fits a byte.
    const std::uint8_t far = static_cast<std::uint8_t>(extrude + 1);
    dynamic_array<std::uint8_t> distance(kMemTempAlloc);
    if (!distance.reserve(count))
        return false;
    distance.resize_uninitialized(count);
    for (size_t i = 0; i < count; ++i)
        distance[i] = pixels[i].a > alphaThreshold ? 0 : far;

    if (extrude > 0)
    {
        // Forward: from above and from the left; backward: from below and from
        // the right. Sums saturate at far.
        const auto step = [far](std::uint8_t& d, std::uint8_t neighbour)
        {
            const std::uint8_t through = neighbour >= far ? far : static_cast<std::uint8_t>(neighbour + 1);
            if (through < d)
                d = through;
        };
        // With extrude 2 and one opaque pixel at x = 3 in a row of 6, far is 3 and this sweep
        // leaves 3 3 3 0 1 2. The backward sweep makes it 3 2 1 0 1 2, so only x = 0 stays
        // transparent. Each sweep relies on neighbours it has already updated.
        for (int y = 0; y < height; ++y)
        {
            std::uint8_t* row = distance.data() + static_cast<size_t>(y) * width;
            const std::uint8_t* above = y > 0 ? row - width : nullptr;
            for (int x = 0; x < width; ++x)
            {
                if (row[x] == 0)
                    continue;
                if (above)
                    step(row[x], above[x]);
                if (x > 0)
                    step(row[x], row[x - 1]);
            }
        }
        for (int y = height - 1; y >= 0; --y)
        {
            std::uint8_t* row = distance.data() + static_cast<size_t>(y) * width;
            const std::uint8_t* below = y + 1 < height ? row + width : nullptr;
            for (int x = width - 1; x >= 0; --x)
            {
                if (row[x] == 0)
                    continue;
                if (below)
                    step(row[x], below[x]);
                if (x + 1 < width)
                    step(row[x], row[x + 1]);
            }
        }
    }

    // One more corner than pixels each way, so that the last pixel's right and bottom corners lie
    // inside the grid, as SetCornersOfPixel requires.
    if (!grid.Reset(width + 1, height + 1))
        return false;
    for (int y = 0; y < height; ++y)
    {
        const std::uint8_t* row = distance.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x)
        {
            if (row[x] > extrude)
                continue;
            grid.SetCornersOfPixel(x, y);
        }
    }
    return true;
}
