/*
 * Answers size and layout questions about texture formats from their numeric values.
 * CalculateImageSize is the base of the byte counts: the mip functions sum it over the levels, and
 * it falls back to the bytes-per-pixel table for formats without a block rule. The predicates test
 * ranges of enum values, so a new or renumbered format has to be checked against each range here.
 * Everything is computed from the arguments and constant tables, with no shared state.
 */
#include "Runtime/graphics/image/TextureFormat.h"

#include <algorithm>

namespace
{
// Bytes per pixel for the values 0 to 59 (BGRA32 is answered ahead of it).
constexpr std::uint8_t kBytesPerPixel[kTexFormatCount] = {
    0, 1, 2, 3, 4, 4, 16, 2, 3, 2, // 0-9
    0, 0, 0, 2, 0, 0, 0, 0, 0, 0,  // 10-19
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 20-29
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 30-39
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 40-49
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 50-59
};

// Both ends are included.
constexpr bool InRange(int value, int first, int last) { return value >= first && value <= last; }

// 4x4-block formats of 8-byte and 16-byte blocks, sized by whole blocks.
bool IsEightByteBlockFormat(int f) { return f == DXT1 || f == ATC_RGB; }
bool IsSixteenByteBlockFormat(int f) { return f == DXT3 || f == DXT5 || f == ATC_RGBA_INTERPOLATED_ALPHA; }

// Clamping each side keeps two negative sizes from multiplying into a positive one: -4 × -4 would
// otherwise count as 16 pixels.
std::int64_t NonNegative(int v) { return v > 0 ? v : 0; }

// Bytes of ASTC blocks of the given side over w × h.
std::int64_t AstcImageSize(std::int64_t w, std::int64_t h, int blockSide)
{
    // Each side is rounded up to whole blocks of 16 bytes: 5x5 pixels in 4x4 blocks give 2 × 2 ×
    // 16 = 64 bytes.
    return ((w + blockSide - 1) / blockSide) * ((h + blockSide - 1) / blockSide) * 16;
}
} // namespace

int GetBytesFromTextureFormat(TextureFormat format)
{
    // The table holds 0 at index 14, so without this test BGRA32 images would have size 0.
    if (format == BGRA32)
        return 4;
    // Values from outside may lie beyond the table; they have no pixels.
    if (!InRange(format, 0, kTexFormatCount - 1))
        return 0;
    return kBytesPerPixel[format];
}

std::int64_t GetRowBytesFromWidthAndFormat(int width, TextureFormat format)
{
    // Width is widened before the multiplication, so the product cannot overflow an int.
    return std::int64_t(width) * GetBytesFromTextureFormat(format);
}

bool IsValidTextureFormat(TextureFormat format)
{
    // The gaps are 15-29 and 37; the last range runs from the reserved values through EAC, ETC2
    // and both ASTC sets.
    return InRange(format, 1, 14) || InRange(format, PVRTC_RGB_2BPP, ATC_RGBA_INTERPOLATED_ALPHA) ||
           InRange(format, kTexFormatReservedFirst, kTexFormatASTCLast);
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    // The reserved values 38-40 pass this test as well, so a compressed format can still have an
    // image size of 0.
    return IsValidTextureFormat(format) && !InRange(format, 1, 9) && format != RGBA4444 && format != BGRA32;
}

bool IsBlittableTextureFormat(TextureFormat format)
{
    // LuminanceAlpha16 (9) stays out although it has 2 bytes per pixel, since
    // GetTextureFormatPixelDescriptor has no masks for it.
    return InRange(format, 1, 8) || format == RGBA4444 || format == BGRA32;
}

int GetTextureFormatBlockDimension(TextureFormat format)
{
    if (InRange(format, DXT1, DXT5) || InRange(format, ETC1_RGB8, ATC_RGBA_INTERPOLATED_ALPHA) ||
        InRange(format, EAC_R11, ETC2_RGBA8))
        return 4;
    return 1;
}

int GetDecompressionGranularity(TextureFormat format)
{
    // The 2-bit formats round to 16 and the 4-bit ones to 8, so a side of 20 becomes 32 or 24.
    if (format == PVRTC_RGB_2BPP || format == PVRTC_RGBA_2BPP)
        return 16;
    if (format == PVRTC_RGB_4BPP || format == PVRTC_RGBA_4BPP)
        return 8;
    return GetTextureFormatBlockDimension(format);
}

bool IsDepthRTFormat(int renderTextureFormat) { return renderTextureFormat == 1 || renderTextureFormat == 3; }

bool IsHalfOrDepthRTFormat(int renderTextureFormat)
{
    switch (renderTextureFormat)
    {
    case 1:
    case 2:
    case 3:
    case 13:
    case 15:
        return true;
    default:
        return false;
    }
}

std::int64_t CalculateImageSize(int width, int height, TextureFormat format)
{
    const std::int64_t w = NonNegative(width);
    const std::int64_t h = NonNegative(height);
    // Adding 3 rounds up, so a width of 5 takes 2 blocks.
    const std::int64_t blocksWide = (w + 3) / 4;
    const std::int64_t blocksHigh = (h + 3) / 4;
    const int f = format;
    if (IsEightByteBlockFormat(f))
        return blocksWide * blocksHigh * 8;
    if (IsSixteenByteBlockFormat(f))
        return blocksWide * blocksHigh * 16;
    // Small PVRTC levels are padded to a minimum size: a 1x1 level takes 8 × 4 × 8 / 8 = 32 bytes
    // here, and 16 × 2 × 8 / 8 = 32 in the 2-bit case below.
    if (f == PVRTC_RGB_4BPP || f == PVRTC_RGBA_4BPP)
        return (std::max<std::int64_t>(w, 8) * 4 * std::max<std::int64_t>(h, 8) + 7) / 8;
    if (f == PVRTC_RGB_2BPP || f == PVRTC_RGBA_2BPP)
        return (std::max<std::int64_t>(w, 16) * 2 * std::max<std::int64_t>(h, 8) + 7) / 8;
    // ETC1, EAC and ETC2 count bits per pixel over at least 4 × 4 pixels, not
    // whole blocks: a 5x5 ETC1 image is 13 bytes.
    if (f == ETC1_RGB8 || f == EAC_R11 || f == EAC_R11_SIGNED || f == ETC2_RGB8 || f == ETC2_RGB8_PUNCHTHROUGH_ALPHA1)
        return (std::max<std::int64_t>(w, 4) * 4 * std::max<std::int64_t>(h, 4) + 7) / 8;
    if (f == EAC_RG11 || f == EAC_RG11_SIGNED || f == ETC2_RGBA8)
        return (std::max<std::int64_t>(w, 4) * 8 * std::max<std::int64_t>(h, 4) + 7) / 8;
    if (InRange(f, kTexFormatReservedFirst, kTexFormatReservedLast))
        return 0;
    if (InRange(f, kTexFormatASTCFirstSet, kTexFormatASTCLast))
    {
        constexpr int kBlockSides[6] = {4, 5, 6, 8, 10, 12};
        // The remainder folds the second set onto the first: 50 and 56 both give index 2, a 6x6
        // block.
        return AstcImageSize(w, h, kBlockSides[(f - kTexFormatASTCFirstSet) % 6]);
    }
    // Uncompressed formats end here, and so do invalid values, whose 0 bytes per pixel make the
    // size 0.
    return h * w * GetBytesFromTextureFormat(format);
}

int CalculateMipMapCount3D(int width, int height, int depth)
{
    // A side of 0 or less gives -1, so three empty sides yield 0 levels. The largest side decides:
    // 256x64x1 has highest bit 8 and therefore 9 levels.
    auto highBit = [](int v) { return v > 0 ? HighestBitIndex(static_cast<std::uint32_t>(v)) : -1; };
    return std::max({highBit(width), highBit(height), highBit(depth)}) + 1;
}

std::int64_t CalculateImageMipMapSize(int width, int height, TextureFormat format, int mipCount)
{
    // Without this test the clamp to 1 in the loop would charge an empty image for 1x1 levels.
    if (width <= 0 || height <= 0 || mipCount <= 0)
        return 0;
    // From level 31 on every level is 1x1; a count read from outside may be
    // far larger, so those levels are added in one step.
    constexpr int kShiftedLevels = 31;
    std::int64_t total = 0;
    // The cap keeps the shift count at 30 or less, because shifting an int by its full width is
    // undefined.
    const int shifted = std::min(mipCount, kShiftedLevels);
    // Sides halve rounding down and stop at 1: three RGBA32 levels from 5x3 are 5x3, 2x1 and 1x1,
    // or 60 + 8 + 4 = 72 bytes.
    for (int i = 0; i < shifted; ++i)
        total += CalculateImageSize(std::max(width >> i, 1), std::max(height >> i, 1), format);
    if (mipCount > kShiftedLevels)
        total += std::int64_t(mipCount - kShiftedLevels) * CalculateImageSize(1, 1, format);
    return total;
}

std::int64_t CalculateMipChainSize(int width, int height, TextureFormat format)
{
    return CalculateImageMipMapSize(width, height, format, CalculateMipMapCount3D(width, height, 1));
}

PixelFormatDesc GetTextureFormatPixelDescriptor(TextureFormat format)
{
    // The integer masks apply to the pixel read as a little-endian number, so RGBA32 has red in
    // the lowest byte, which is the first in memory.
    switch (format)
    {
    case Alpha8:
        // Written whole: an 8-bit luminance format whose one channel is alpha.
        return PixelFormatDesc::WithFlagsWord(kPixelFormatInteger | kPixelFormatLuminance | 8, 0, 0, 0, 0xff);
    case ARGB4444:
        return PixelFormatDesc(16, 0x0f00, 0x00f0, 0x000f, 0xf000, kPixelFormatInteger);
    case RGB24:
        return PixelFormatDesc(24, 0x0000ff, 0x00ff00, 0xff0000, 0, kPixelFormatInteger);
    case RGBA32:
        return PixelFormatDesc(32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000, kPixelFormatInteger);
    case ARGB32:
        return PixelFormatDesc(32, 0x0000ff00, 0x00ff0000, 0xff000000, 0x000000ff, kPixelFormatInteger);
    case Float128:
        // The four values are single distinct bits here, not bit ranges within the pixel as in the
        // integer formats.
        return PixelFormatDesc(128, 2, 4, 8, 1, kPixelFormatFloat);
    case RGB565:
        return PixelFormatDesc(16, 0xf800, 0x07e0, 0x001f, 0, kPixelFormatInteger);
    case BGR24:
        return PixelFormatDesc(24, 0xff0000, 0x00ff00, 0x0000ff, 0, kPixelFormatInteger);
    case RGBA4444:
        return PixelFormatDesc(16, 0xf000, 0x0f00, 0x00f0, 0x000f, kPixelFormatInteger);
    case BGRA32:
        return PixelFormatDesc(32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000, kPixelFormatInteger);
    default:
        return PixelFormatDesc();
    }
}
