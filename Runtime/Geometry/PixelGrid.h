#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

// A width x height grid of bits, bit y * width + x. Cells outside the grid
// read as clear and ignore changes.
class PixelGrid
{
public:
    PixelGrid();
    PixelGrid(const PixelGrid&) = delete;
    PixelGrid& operator=(const PixelGrid&) = delete;

    // All cells clear; false (and an empty grid) when memory runs out.
    bool Reset(int width, int height);
    void Release();
    // A copy of the other grid; false (and an empty grid) when memory runs out.
    bool Assign(const PixelGrid& other);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }

    bool Get(int x, int y) const
    {
        if (!Contains(x, y))
            return false;
        const size_t bit = Index(x, y);
        return (m_Bits[bit >> 5] >> (bit & 31)) & 1u;
    }
    void Set(int x, int y)
    {
        if (Contains(x, y))
        {
            const size_t bit = Index(x, y);
            m_Bits[bit >> 5] |= 1u << (bit & 31);
        }
    }
    void Clear(int x, int y)
    {
        if (Contains(x, y))
        {
            const size_t bit = Index(x, y);
            m_Bits[bit >> 5] &= ~(1u << (bit & 31));
        }
    }
    // Sets (x, y), (x + 1, y), (x, y + 1) and (x + 1, y + 1), which must all
    // lie inside the grid.
    void SetCornersOfPixel(int x, int y)
    {
        const size_t top = Index(x, y);
        const size_t bottom = top + static_cast<size_t>(m_Width);
        SetBit(top);
        SetBit(top + 1);
        SetBit(bottom);
        SetBit(bottom + 1);
    }
    // Flips the cells x0 <= x < x1 of row y (the part inside the grid).
    void ToggleRow(int y, int x0, int x1);

    // The first set cell at or after the index; false when there is none.
    bool FindNextSet(size_t fromIndex, int& x, int& y) const;
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_Width) + x; }

    bool operator==(const PixelGrid& other) const;

private:
    void SetBit(size_t bit) { m_Bits[bit >> 5] |= 1u << (bit & 31); }

    int m_Width = 0;
    int m_Height = 0;
    dynamic_array<std::uint32_t> m_Bits;
};

// The largest extrude, in pixels.
constexpr int kMaxOutlineExtrude = 32;

// The corner grid of a block of pixels: (width + 1) x (height + 1) corners, of
// which the four corners of every opaque pixel are set. A pixel is opaque when
// its alpha is above the threshold, or when its city-block distance to such a
// pixel is at most extrude (0 to kMaxOutlineExtrude). False when memory runs
// out.
bool BuildPixelGrid(PixelGrid& grid, const ColorRGBA32* pixels, int width, int height, int alphaThreshold,
                    int extrude);
