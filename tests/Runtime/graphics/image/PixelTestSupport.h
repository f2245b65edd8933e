#pragma once

#include "Runtime/graphics/image/Blitter.h"
#include "Runtime/graphics/image/TextureFormat.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// Pixel buffers for blitter tests: rows packed (rowBytes = width × bytes), and
// a fill byte so that a test sees which pixels were written.
struct PixelBuffer
{
    PixelFormatDesc format;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    std::vector<std::uint8_t> bytes;

    PixelBuffer(const PixelFormatDesc& inFormat, int inWidth, int inHeight, std::uint8_t fill = 0xCD)
        : format(inFormat), width(inWidth), height(inHeight), bytesPerPixel(inFormat.GetBytesPerPixel()),
          bytes(static_cast<size_t>(inWidth) * inHeight * inFormat.GetBytesPerPixel(), fill)
    {
    }

    int RowBytes() const { return width * bytesPerPixel; }
    BlitView View() { return BlitView(width, height, RowBytes(), format, bytes.data()); }

    std::uint32_t Get(int x, int y) const
    {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + (static_cast<size_t>(y) * width + x) * bytesPerPixel, bytesPerPixel);
        return v;
    }
    void Set(int x, int y, std::uint32_t v)
    {
        std::memcpy(bytes.data() + (static_cast<size_t>(y) * width + x) * bytesPerPixel, &v, bytesPerPixel);
    }
    // Pixel values of a one-row image, left to right.
    std::vector<std::uint32_t> Row(int y = 0) const
    {
        std::vector<std::uint32_t> row;
        for (int x = 0; x < width; ++x)
            row.push_back(Get(x, y));
        return row;
    }
};

// An 8-bit grey format: the Alpha8 flags word with only the blue mask.
inline PixelFormatDesc Grey8Format()
{
    return PixelFormatDesc::WithFlagsWord(kPixelFormatInteger | kPixelFormatLuminance | 8, 0, 0, 0xFF, 0);
}

inline std::uint32_t RandomPixel(std::mt19937& engine, int bytesPerPixel)
{
    const std::uint64_t mask = (std::uint64_t(1) << (8 * bytesPerPixel)) - 1;
    return static_cast<std::uint32_t>(engine() & mask);
}
