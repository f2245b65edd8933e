#pragma once

#include <cstdint>

// PVRTC 1 images (2 and 4 bits per pixel), decoded on the CPU: no device here
// samples them. Blocks are 64 bits, a 32-bit modulation word then a 32-bit
// colour word, both little-endian, covering 8x4 pixels (2 bits per pixel) or
// 4x4 (4 bits per pixel), stored in twiddled order over a grid of at least 2x2
// blocks.

constexpr int kPVRTCBlockBytes = 8;

// The position in the data of the block at (x, y) of a grid of blocksWide ×
// blocksHigh: the bits of x and y interleaved, y in the lower bit of each
// pair, with the higher bits of the longer side appended above them.
std::uint32_t PVRTCTwiddleIndex(int blocksWide, int blocksHigh, int x, int y);

// Writes RGBA32 pixels (x, y) for x below width and destinationWidth and y below
// height and destinationHeight, rows destinationWidth × 4 bytes apart, row 0
// first. Never reads past sourceBytes: missing block bytes count as zero. False
// without writing for sizes that are not powers of two, which the format does
// not define.
bool DecompressPVRTC(std::uint8_t* destination, const std::uint8_t* source, std::int64_t sourceBytes, int width,
                     int height, int destinationWidth, int destinationHeight, bool twoBitsPerPixel);
