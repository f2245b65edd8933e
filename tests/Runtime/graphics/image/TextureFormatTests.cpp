/*
 * Checks the arithmetic and classification of texture formats: byte sizes of images and mip
 * chains, level counts, format predicates, row sizes and channel descriptors. Most tests loop over
 * a table of inputs and expected results, printing the row's values on a mismatch. Formats are
 * mostly held as plain integers and cast at the call, so numbers outside the known set go through
 * the same checks. The tests share no state and can run in any order.
 */
#include "Runtime/graphics/image/TextureFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace
{
struct SizeCase
{
    int width;
    int height;
    int format;
    // 64 bits wide because the largest rows exceed an int: 100000 x 100000 pixels at 4 bytes are
    // 40000000000.
    std::int64_t bytes;
};

TEST(CalculateImageSize, FollowsEachFormatsRule)
{
    // Block formats round each side up to whole blocks: 5x5 in DXT1 takes 2x2 blocks of 8 bytes,
    // 32 in all. ETC1 at 5x5 instead counts 25 pixels x 4 bits = 100 bits, rounded up to 13 bytes.
    // The minimum side also applies to negative input, so -4x-4 in ETC2_RGB8 still gives 8 bytes
    // while RGBA32 gives 0.
    const SizeCase cases[] = {
        {1, 1, DXT1, 8},
        {5, 5, DXT1, 32},
        {1, 1, PVRTC_RGB_4BPP, 32},
        {1, 1, PVRTC_RGB_2BPP, 32},
        {8, 8, PVRTC_RGBA_4BPP, 32},
        {16, 8, PVRTC_RGBA_2BPP, 32},
        {32, 32, PVRTC_RGB_2BPP, 256},
        // ETC-family sizes count bits over at least 4 × 4 pixels, not whole blocks.
        {5, 5, ETC1_RGB8, 13},
        {2, 2, ETC2_RGB8, 8},
        {4, 4, ETC2_RGBA8, 16},
        {6, 6, EAC_RG11, 36},
        {4, 4, DXT5, 16},
        {7, 3, ATC_RGBA_INTERPOLATED_ALPHA, 32},
        {4, 4, 38, 0},
        {13, 13, 53, 64},
        {13, 13, 59, 64},
        {5, 5, 49, 16},
        {6, 6, 55, 64},
        {6, 6, 56, 16},
        {17, 9, 51, 3 * 2 * 16},
        {3, 2, RGB24, 18},
        {3, 2, Float128, 96},
        {3, 2, LuminanceAlpha16, 12},
        {3, 2, 0, 0},
        {3, 2, 99, 0},
        // Sizes from outside: no wrap in 64 bits, and negative sides count as 0.
        {100000, 100000, RGBA32, 40000000000},
        {INT_MAX, INT_MAX, DXT5, std::int64_t((INT_MAX + 3ll) / 4) * ((INT_MAX + 3ll) / 4) * 16},
        {-4, 4, RGBA32, 0},
        {-4, -4, ETC2_RGB8, 8},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(CalculateImageSize(c.width, c.height, TextureFormat(c.format)), c.bytes)
            << c.width << "x" << c.height << " format " << c.format;
}

TEST(CalculateMipMapCount3D, CountsLevelsDownToOnePixel)
{
    const struct
    {
        // The largest of the three sides decides, halved with rounding down: 5, 2, 1 gives 3
        // levels, and a depth of 64 gives 7 even though width and height are 4. All sides zero
        // give no level.
        int w, h, d, levels;
    } cases[] = {{1, 1, 1, 1}, {1024, 1, 1, 11}, {3, 5, 1, 3}, {256, 128, 1, 9}, {0, 0, 0, 0}, {4, 4, 64, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(CalculateMipMapCount3D(c.w, c.h, c.d), c.levels) << c.w << "x" << c.h << "x" << c.d;
}

TEST(CalculateImageMipMapSize, SumsTheFirstLevels)
{
    EXPECT_EQ(CalculateImageMipMapSize(0, 4, RGBA32, 3), 0);
    EXPECT_EQ(CalculateImageMipMapSize(4, 4, RGBA32, 0), 0);
    EXPECT_EQ(CalculateImageMipMapSize(4, 4, RGBA32, 3), 64 + 16 + 4);
    // Every DXT level is at least one block.
    EXPECT_EQ(CalculateImageMipMapSize(8, 8, DXT1, 4), 32 + 8 + 8 + 8);
    // Without a level count the sum runs down to 1x1. The short side stays at 1 once it gets
    // there: 8x2, 4x1, 2x1 and 1x1 at 2 bytes per pixel.
    EXPECT_EQ(CalculateMipChainSize(8, 2, RGB565), 32 + 8 + 4 + 2);
    // A level count read from outside far beyond the chain: every level from
    // the 32nd on is one pixel, without shifting by 32 or more.
    EXPECT_EQ(CalculateImageMipMapSize(1, 1, RGBA32, 1000000), 4000000);
    // INT_MAX is 2^31 - 1, so its level 30 is already one pixel wide; levels 31 to 39 add one byte
    // each, hence the 9.
    EXPECT_EQ(CalculateImageMipMapSize(INT_MAX, 1, Alpha8, 40),
              CalculateImageMipMapSize(INT_MAX, 1, Alpha8, 31) + 9);
}

TEST(TextureFormatClasses, MatchTheFormatLists)
{
    const std::set<int> valid = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 30, 31, 32, 33, 34, 35, 36,
                                 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
    const std::set<int> uncompressed = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14};
    // The uncompressed set without 9: being uncompressed is not enough to be blittable.
    const std::set<int> blittable = {1, 2, 3, 4, 5, 6, 7, 8, 13, 14};
    const std::set<int> fourByFour = {10, 11, 12, 34, 35, 36, 41, 42, 43, 44, 45, 46, 47};
    // Starts below zero and runs past the highest valid number, so the gaps and both ends are
    // tested too. An invalid number must be neither valid nor compressed.
    for (int f = -2; f < 70; ++f)
    {
        SCOPED_TRACE(f);
        const auto format = TextureFormat(f);
        EXPECT_EQ(IsValidTextureFormat(format), valid.count(f) == 1);
        EXPECT_EQ(IsCompressedTextureFormat(format), valid.count(f) == 1 && uncompressed.count(f) == 0);
        EXPECT_EQ(IsBlittableTextureFormat(format), blittable.count(f) == 1);
        EXPECT_EQ(GetTextureFormatBlockDimension(format), fourByFour.count(f) ? 4 : 1);
        // Differs from the block dimension only for 30 to 33, which report a dimension of 1 but a
        // granularity of 16 or 8.
        const int granularity = (f == 30 || f == 31) ? 16 : (f == 32 || f == 33) ? 8 : fourByFour.count(f) ? 4 : 1;
        EXPECT_EQ(GetDecompressionGranularity(format), granularity);
        // Values beyond the table from outside have no pixels rather than a
        // read past its end.
        if (f < 0 || f >= kTexFormatCount)
        {
            EXPECT_EQ(GetBytesFromTextureFormat(format), 0);
        }
    }
}

TEST(TextureFormat, BytesPerPixelAndRowBytes)
{
    const int expected[][2] = {{Alpha8, 1},   {ARGB4444, 2}, {RGB24, 3},   {RGBA32, 4},  {ARGB32, 4},
                               {Float128, 16}, {RGB565, 2},  {BGR24, 3},   {LuminanceAlpha16, 2}, {DXT1, 0},
                               {RGBA4444, 2},  {BGRA32, 4},  {ETC2_RGB8, 0}, {0, 0}};
    for (const auto& e : expected)
        EXPECT_EQ(GetBytesFromTextureFormat(TextureFormat(e[0])), e[1]) << e[0];
    // 2^30 pixels x 4 bytes is 2^32, which a 32-bit result could not hold.
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(1 << 30, RGBA32), std::int64_t(1) << 32);
}

TEST(RenderTextureFormats, DepthAndHalfFloatPredicates)
{
    for (int f = 0; f < 20; ++f)
    {
        EXPECT_EQ(IsDepthRTFormat(f), f == 1 || f == 3) << f;
        // Both depth formats, 1 and 3, must satisfy this predicate as well.
        EXPECT_EQ(IsHalfOrDepthRTFormat(f), f == 1 || f == 2 || f == 3 || f == 13 || f == 15) << f;
    }
}

struct DescriptorCase
{
    int format;
    std::uint32_t flags;
    std::uint32_t red, green, blue, alpha;
};

TEST(GetTextureFormatPixelDescriptor, DescribesEachBlittableFormat)
{
    constexpr std::uint32_t kConstructed = kPixelFormatInteger | kPixelFormatChannelInfo;
    // The low bits of the flags carry the bits per pixel. With 8-bit channels the first-named
    // channel has the lowest byte (red is 0xff in RGBA32), while in the 16-bit formats it has the
    // highest bits (red is 0xf800 in RGB565). Formats without a descriptor expect zero throughout.
    const DescriptorCase cases[] = {
        {Alpha8, 0x88000008, 0, 0, 0, 0xff},
        {ARGB4444, kConstructed | 16, 0x0f00, 0x00f0, 0x000f, 0xf000},
        {RGB24, kConstructed | 24, 0x0000ff, 0x00ff00, 0xff0000, 0},
        {RGBA32, kConstructed | 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000},
        {ARGB32, kConstructed | 32, 0x0000ff00, 0x00ff0000, 0xff000000, 0x000000ff},
        {Float128, kPixelFormatFloat | kPixelFormatChannelInfo | 128, 2, 4, 8, 1},
        {RGB565, kConstructed | 16, 0xf800, 0x07e0, 0x001f, 0},
        {BGR24, kConstructed | 24, 0xff0000, 0x00ff00, 0x0000ff, 0},
        {RGBA4444, kConstructed | 16, 0xf000, 0x0f00, 0x00f0, 0x000f},
        {BGRA32, kConstructed | 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000},
        {LuminanceAlpha16, 0, 0, 0, 0, 0},
        {DXT5, 0, 0, 0, 0, 0},
        {PVRTC_RGBA_4BPP, 0, 0, 0, 0, 0},
    };
    for (const DescriptorCase& c : cases)
    {
        SCOPED_TRACE(c.format);
        const PixelFormatDesc d = GetTextureFormatPixelDescriptor(TextureFormat(c.format));
        EXPECT_EQ(d.flags, c.flags);
        EXPECT_EQ(d.redMask, c.red);
        EXPECT_EQ(d.greenMask, c.green);
        EXPECT_EQ(d.blueMask, c.blue);
        EXPECT_EQ(d.alphaMask, c.alpha);
    }
    // Alpha8's first word is written whole; its channel information is
    // derived all the same.
    const PixelFormatDesc alpha8 = GetTextureFormatPixelDescriptor(Alpha8);
    EXPECT_EQ(alpha8.channelWidth[kPixelChannelAlpha], 8);
    // The mask 0xff spans bits 0 to 7, so its top bit is 7.
    EXPECT_EQ(alpha8.channelTopBit[kPixelChannelAlpha], 7);
    // An empty mask gives -1, since 0 would mean a channel ending at bit 0.
    EXPECT_EQ(alpha8.channelTopBit[kPixelChannelRed], -1);
}
} // namespace
