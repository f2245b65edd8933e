#pragma once

#include "Runtime/graphics/image/TextureFormat.h"

#include <cstdint>

// Decodes one level of a block-compressed texture into RGBA32 pixels (bytes
// red, green, blue, alpha), rows destinationWidth × 4 bytes apart, row 0 first,
// for devices that lack the format. Decodes the PVRTC 1 formats and the three
// ETC2 colour formats; every other format returns false at once and leaves the
// destination as it was.
//
// The source holds the level as stored, CalculateImageSize(width, height,
// format) bytes; nothing beyond that is read. The destination holds
// destinationWidth × destinationHeight pixels; nothing outside it is written.
// PVRTC sizes that are not powers of two, and missing buffers, are refused
// (false).
bool DecompressNativeTextureFormat(TextureFormat format, int width, int height, const std::uint8_t* source,
                                   int destinationWidth, int destinationHeight, std::uint8_t* destination);
