#pragma once

#include "Runtime/graphics/image/TextureFormat.h"

#include <cstdint>

// Copying of 4x4-block compressed images whole blocks at a time. Blocks are
// 8 bytes for DXT1, ETC1, ATC RGB, EAC R11 and the 8-byte ETC2 formats and 16
// bytes for every other format.

// Copies the source's block rows into the first block rows of a larger
// destination. With clearRest the rest of each destination block row, and the
// destination block rows beyond the source's, are zeroed. A destination smaller
// than the source receives only what fits.
void CopyBlockImage(TextureFormat format, const std::uint8_t* source, int sourceWidth, int sourceHeight,
                    std::uint8_t* destination, int destinationWidth, int destinationHeight, bool clearRest);

// Writes each DXT1 block as a DXT5 block: an alpha block of eight 0xff bytes
// (fully opaque) followed by the colour block. Destination block rows are
// (destinationWidth + 3) / 4 blocks apart; blocks that would fall beyond such a
// row are skipped. Returns the source pointer past the blocks read.
const std::uint8_t* ConvertDXT1ToDXT5Blocks(const std::uint8_t* source, int width, int height,
                                            std::uint8_t* destination, int destinationWidth);
