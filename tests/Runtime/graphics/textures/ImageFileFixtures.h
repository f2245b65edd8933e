#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Image files made in code with libpng and libjpeg for the decoder tests.
enum class PngKind
{
    // 8-bit RGBA samples.
    RGBA,
    // 8-bit palette indices; entry 0 black, entry 1 green with alpha 40.
    PaletteWithTRNS,
    // 16-bit big-endian grey samples.
    Grey16,
    // 8-bit RGB samples, Adam7-interlaced.
    InterlacedRGB,
};

// Samples row after row from the top.
std::vector<std::uint8_t> MakePNG(int width, int height, PngKind kind, const std::vector<std::uint8_t>& samples);
// A vertical ramp: bright at the top, dark at the bottom.
std::vector<std::uint8_t> MakeJPEG(int width, int height, bool grey, bool progressive);
// The decoded 8-bit samples, top row first; channels receives 3 or 4.
std::vector<std::uint8_t> ReadPNGRowsTopDown(const std::vector<std::uint8_t>& png, int& channels);
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
