#pragma once

#include <cstdint>

// ETC2 colour blocks and EAC alpha blocks, decoded on the CPU for devices
// without native support. Output pixels are RGBA32 (bytes red, green, blue,
// alpha), rows destinationWidth × 4 bytes apart, row 0 first. Each block's 4x4
// pixels land at (4 × block column, 4 × block row), clipped to the destination
// size. The walkers never read past sourceBytes: a block cut short by the end
// of the data decodes as if its missing bytes were zero.

constexpr int kETC2ColourBlockBytes = 8;
constexpr int kEACAlphaBlockBytes = 8;

// Decodes one 8-byte colour block into 16 RGB triples, row-major (pixel x, y at
// index y × 4 + x), and, when alphas is not null, 16 alpha bytes (255, or 0 for
// the transparent pixels of a punch-through block).
void DecodeETC2Block(const std::uint8_t* block, std::uint8_t colours[16][3], std::uint8_t* alphas, bool punchThrough);
// Decodes one EAC alpha block into 16 alpha bytes, row-major.
void DecodeEACAlphaBlock(const std::uint8_t* block, std::uint8_t alphas[16]);

void DecompressETC2RGB(std::uint8_t* destination, const std::uint8_t* source, std::int64_t sourceBytes, int width,
                       int height, int destinationWidth, int destinationHeight);
void DecompressETC2RGBA1(std::uint8_t* destination, const std::uint8_t* source, std::int64_t sourceBytes, int width,
                         int height, int destinationWidth, int destinationHeight);
void DecompressETC2RGBA8(std::uint8_t* destination, const std::uint8_t* source, std::int64_t sourceBytes, int width,
                         int height, int destinationWidth, int destinationHeight);
