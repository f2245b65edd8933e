#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// An image read from a PNG file: RGBA, rows top first; empty (width 0) when
// the file cannot be read.
struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    std::array<uint8_t, 4> At(int x, int y) const
    {
        const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }
};

RgbaImage ReadRgbaPng(const std::string& path);
