/*
 * Handles block-compressed images as arrays of 8- or 16-byte blocks, each covering 4 by 4 pixels,
 * without decoding them. One function copies the top-left blocks into an image of another size;
 * the other turns DXT1 data into DXT5 by putting an opaque alpha block before each colour block.
 * Both round pixel sizes up to whole blocks and need tightly packed block rows and buffers that do
 * not overlap.
 */
#include "Runtime/graphics/image/BlockImage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
constexpr std::int64_t kAlphaBlockBytes = 8;
constexpr std::int64_t kDXT1BlockBytes = 8;

// A format not listed counts as 16 bytes per block, so an 8-byte format must be named here or its
// row sizes double.
std::int64_t BlockBytes(TextureFormat format)
{
    switch (format)
    {
    case DXT1:
    case ETC1_RGB8:
    case ATC_RGB:
    case EAC_R11:
    case EAC_R11_SIGNED:
    case ETC2_RGB8:
    case ETC2_RGB8_PUNCHTHROUGH_ALPHA1:
        return 8;
    default:
        return 16;
    }
}

// Blocks covering a side of the given pixels; sizes from outside may be negative.
std::int64_t BlockCount(int pixels) { return pixels > 0 ? (std::int64_t(pixels) + 3) / 4 : 0; }
} // namespace

void CopyBlockImage(TextureFormat format, const std::uint8_t* source, int sourceWidth, int sourceHeight,
                    std::uint8_t* destination, int destinationWidth, int destinationHeight, bool clearRest)
{
    const std::int64_t blockBytes = BlockBytes(format);
    const std::int64_t sourceRowBytes = BlockCount(sourceWidth) * blockBytes;
    const std::int64_t destinationRowBytes = BlockCount(destinationWidth) * blockBytes;
    // With 16-byte blocks, a source 10 pixels wide has 3 blocks, or 48 bytes, a row. In a
    // destination 16 pixels wide those 48 are copied and clearRest zeroes the remaining 16.
    const std::int64_t copiedRowBytes = std::min(sourceRowBytes, destinationRowBytes);
    const std::int64_t destinationRows = BlockCount(destinationHeight);
    const std::int64_t copiedRows = std::min(BlockCount(sourceHeight), destinationRows);

    for (std::int64_t row = 0; row < copiedRows; ++row)
    {
        std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(row * destinationRowBytes);
        std::memcpy(out, source + static_cast<std::ptrdiff_t>(row * sourceRowBytes), static_cast<std::size_t>(copiedRowBytes));
        if (clearRest)
            std::memset(out + copiedRowBytes, 0, static_cast<std::size_t>(destinationRowBytes - copiedRowBytes));
    }
    if (clearRest && copiedRows < destinationRows)
        std::memset(destination + static_cast<std::ptrdiff_t>(copiedRows * destinationRowBytes), 0,
                    static_cast<std::size_t>((destinationRows - copiedRows) * destinationRowBytes));
}

// Only columns are clipped, so the destination must have room for every block row of height.
const std::uint8_t* ConvertDXT1ToDXT5Blocks(const std::uint8_t* source, int width, int height,
                                            std::uint8_t* destination, int destinationWidth)
{
    constexpr std::int64_t kDXT5BlockBytes = kAlphaBlockBytes + kDXT1BlockBytes;
    const std::int64_t blocksWide = BlockCount(width);
    const std::int64_t destinationBlocksWide = BlockCount(destinationWidth);
    const std::int64_t rows = BlockCount(height);
    for (std::int64_t row = 0; row < rows; ++row)
    {
        for (std::int64_t column = 0; column < blocksWide; ++column, source += kDXT1BlockBytes)
        {
            // The loop header still moves source past a clipped block, so the next row starts
            // correctly and the returned pointer is just past the image's last block.
            if (column >= destinationBlocksWide)
                continue;
            std::uint8_t* out =
                destination + static_cast<std::ptrdiff_t>((row * destinationBlocksWide + column) * kDXT5BlockBytes);
            // Both alpha endpoints become 255 and each index 7, which DXT5 decodes as 255 when the
            // first endpoint is not the greater.
            std::memset(out, 0xff, kAlphaBlockBytes);
            std::memcpy(out + kAlphaBlockBytes, source, kDXT1BlockBytes);
        }
    }
    return source;
}
