#include "Runtime/graphics/image/BlockImage.h"
#include "Runtime/graphics/image/Image.h"
#include "Runtime/graphics/image/ImageMipMaps.h"
#include "Runtime/graphics/image/ImageRef.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <numeric>
#include <vector>

namespace
{
std::uint32_t PixelAt(const ImageRef& image, int x, int y)
{
    std::uint32_t v = 0;
    const int bytes = GetBytesFromTextureFormat(image.GetFormat());
    std::memcpy(&v, image.GetRowPtr(y) + x * bytes, static_cast<size_t>(bytes));
    return v;
}

void SetPixelAt(const ImageRef& image, int x, int y, std::uint32_t v)
{
    const int bytes = GetBytesFromTextureFormat(image.GetFormat());
    std::memcpy(image.GetRowPtr(y) + x * bytes, &v, static_cast<size_t>(bytes));
}

TEST(ImageRef, KeepsPixelsOnlyForBlittableFormatsAndPositiveSizes)
{
    std::uint8_t pixels[64] = {};
    const struct
    {
        int format;
        int width;
        int height;
        bool keeps;
    } cases[] = {{RGBA32, 2, 2, true},
                 {Alpha8, 1, 1, true},
                 {Float128, 1, 1, true},
                 {LuminanceAlpha16, 2, 2, false},
                 {DXT1, 4, 4, false},
                 {ETC2_RGB8, 4, 4, false},
                 {0, 2, 2, false},
                 {60, 2, 2, false},
                 {RGBA32, 0, 2, false},
                 {RGBA32, 2, -1, false}};
    for (const auto& c : cases)
    {
        const ImageRef view(c.width, c.height, 8, TextureFormat(c.format), pixels);
        EXPECT_EQ(view.GetImageData() != nullptr, c.keeps) << c.format << " " << c.width << "x" << c.height;
    }
}

TEST(ImageRef, SubImage_ClampsTheRectangleToTheView)
{
    std::vector<std::uint8_t> pixels(4 * 4 * 4);
    const ImageRef view(4, 4, 16, RGBA32, pixels.data());
    const struct
    {
        int x, y, w, h;
        int expectedX, expectedY, expectedW, expectedH;
    } cases[] = {{-5, -5, 10, 10, 0, 0, 4, 4}, {1, 2, 2, 1, 1, 2, 2, 1},   {3, 3, 5, 5, 3, 3, 1, 1},
                 {10, 0, 2, 2, 4, 0, 0, 2},    {1, 1, INT_MAX, INT_MAX, 1, 1, 3, 3}, {2, 2, -1, 1, 2, 2, 0, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        const ImageRef sub = view.SubImage(c.x, c.y, c.w, c.h);
        EXPECT_EQ(sub.GetWidth(), c.expectedW);
        EXPECT_EQ(sub.GetHeight(), c.expectedH);
        EXPECT_EQ(sub.GetRowBytes(), 16);
        if (c.expectedW > 0 && c.expectedH > 0)
            EXPECT_EQ(sub.GetImageData(), pixels.data() + c.expectedY * 16 + c.expectedX * 4);
        else
            EXPECT_EQ(sub.GetImageData(), nullptr);
    }
    const ImageRef none = ImageRef(4, 4, 16, DXT1, pixels.data()).SubImage(0, 0, 2, 2);
    EXPECT_EQ(none.GetWidth(), 0);
    EXPECT_EQ(none.GetFormat(), DXT1);
}

TEST(ImageRef, BlitImageCopy_FillsOnlyTheBottomLeftOverlap)
{
    std::vector<std::uint32_t> small(16);
    std::iota(small.begin(), small.end(), 1u);
    std::vector<std::uint32_t> large(64, 0xEEEEEEEEu);
    ImageRef destination(8, 8, 32, RGBA32, large.data());
    destination.BlitImage(ImageRef(4, 4, 16, RGBA32, small.data()), BlitMode::Copy);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(large[static_cast<size_t>(y * 8 + x)], x < 4 && y < 4 ? small[static_cast<size_t>(y * 4 + x)] : 0xEEEEEEEEu)
                << x << "," << y;

    // A view without data on either side leaves the destination alone.
    const std::vector<std::uint32_t> before = large;
    destination.BlitImage(ImageRef(4, 4, 16, DXT1, small.data()), BlitMode::Copy);
    ImageRef(8, 8, 32, LuminanceAlpha16, large.data()).BlitImage(ImageRef(4, 4, 16, RGBA32, small.data()));
    EXPECT_EQ(large, before);
}

TEST(ImageRef, BlitImageAt_PlacesTheSourceAndConverts)
{
    std::vector<std::uint8_t> alpha = {10, 20, 30, 40}; // 2x2 Alpha8
    std::vector<std::uint32_t> rgba(9, 0);
    ImageRef destination(3, 3, 12, RGBA32, rgba.data());
    destination.BlitImageAt(2, -1, ImageRef(2, 2, 2, Alpha8, alpha.data()));
    // Only source pixel (0, 1) lands, at (2, 0); alpha converts to RGBA32 alpha.
    std::vector<std::uint32_t> expected(9, 0);
    expected[2] = 30u << 24;
    EXPECT_EQ(rgba, expected);
}

TEST(ImageRef, PadEdges_RepeatsTheEdgePixelsOfTheUsedRectangle)
{
    // 4x3 view, used 2x2: columns 2-3 repeat column 1, row 2 repeats row 1.
    std::vector<std::uint8_t> pixels = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0};
    ImageRef view(4, 3, 4, Alpha8, pixels.data());
    view.PadEdges(2, 2);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{1, 2, 2, 2, 3, 4, 4, 4, 3, 4, 4, 4}));

    // An empty used rectangle has no edge to repeat; one beyond the view is the view.
    const std::vector<std::uint8_t> before = pixels;
    view.PadEdges(0, 2);
    view.PadEdges(2, -1);
    view.PadEdges(9, 9);
    EXPECT_EQ(pixels, before);

    // With the used height covering the view only columns are filled.
    std::vector<std::uint16_t> wide = {7, 0, 0, 8, 0, 0};
    ImageRef(3, 2, 6, RGB565, wide.data()).PadEdges(1, 5);
    EXPECT_EQ(wide, (std::vector<std::uint16_t>{7, 7, 7, 8, 8, 8}));
}

TEST(Image, AllocatesAlignedRowsForBlittableFormatsOnly)
{
    const Image rgb(5, 3, RGB24);
    ASSERT_NE(rgb.GetImageData(), nullptr);
    EXPECT_EQ(rgb.GetRowBytes(), 15);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(rgb.GetImageData()) % kImageDataAlignment, 0u);
    // The padding is there to be read: writing the whole buffer is allowed.
    std::memset(rgb.GetImageData(), 0x5A, 15 * 3 + kImageDataPadding);

    EXPECT_EQ(Image(4, 4, DXT5).GetImageData(), nullptr);
    EXPECT_EQ(Image(0, 4, RGBA32).GetImageData(), nullptr);
    EXPECT_EQ(Image(4, -4, RGBA32).GetImageData(), nullptr);
    // A row beyond 32 bits from an outside size: no pixels, and no wrapped row length.
    const Image huge(1 << 30, 1, RGBA32);
    EXPECT_EQ(huge.GetImageData(), nullptr);
    EXPECT_EQ(huge.GetRowBytes(), 0);
}

TEST(Image, SetImage_KeepsOrReplacesTheBufferByTheSizeRule)
{
    Image image(8, 8, RGBA32);
    const std::uint8_t* buffer = image.GetImageData();
    ASSERT_NE(buffer, nullptr);
    image.GetImageData()[0] = 0x77;

    // Smaller without exactSize: kept, pixels untouched.
    image.SetImage(4, 4, RGBA32, false);
    EXPECT_EQ(image.GetImageData(), buffer);
    EXPECT_EQ(image.GetImageData()[0], 0x77);
    EXPECT_EQ(image.GetRowBytes(), 16);

    // A non-blittable format keeps no pixels. Its byte size counts as 0, so
    // going back to RGBA32 allocates again.
    image.SetImage(4, 4, DXT1, false);
    EXPECT_EQ(image.GetImageData(), nullptr);
    EXPECT_EQ(image.GetRowBytes(), 0);
    image.SetImage(4, 4, RGBA32, false);
    ASSERT_NE(image.GetImageData(), nullptr);
    std::memset(image.GetImageData(), 0, 16 * 4 + kImageDataPadding);

    // Larger, or a different size with exactSize: a new buffer.
    image.SetImage(16, 16, RGBA32, false);
    EXPECT_NE(image.GetImageData(), nullptr);
    EXPECT_EQ(image.GetRowBytes(), 64);
    const std::uint8_t* large = image.GetImageData();
    image.SetImage(16, 16, RGBA32, true);
    EXPECT_EQ(image.GetImageData(), large);
    image.SetImage(15, 16, RGBA32, true);
    EXPECT_EQ(image.GetRowBytes(), 60);
    ASSERT_NE(image.GetImageData(), nullptr);
    std::memset(image.GetImageData(), 0, 60 * 16 + kImageDataPadding);
}

TEST(Image, ReformatImage_ConvertsAndScalesIntoANewBuffer)
{
    Image image(2, 1, RGBA32);
    SetPixelAt(image, 0, 0, 0xFF0000FF);
    SetPixelAt(image, 1, 0, 0xFFFF0000);
    image.ReformatImage(4, 2, RGB565, BlitMode::Scale);
    EXPECT_EQ(image.GetFormat(), RGB565);
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetRowBytes(), 8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(image, x, y), x < 2 ? 0xF800u : 0x001Fu) << x << "," << y;

    // Nothing to do when size and format are the same.
    const std::uint8_t* buffer = image.GetImageData();
    image.ReformatImage(4, 2, RGB565, BlitMode::Scale);
    EXPECT_EQ(image.GetImageData(), buffer);

    // From another view, with Copy: the overlap only, the rest as allocated.
    std::uint8_t alpha[1] = {0x90};
    image.ReformatImage(ImageRef(1, 1, 1, Alpha8, alpha), 1, 1, ARGB4444);
    EXPECT_EQ(PixelAt(image, 0, 0), 0x9000u);

    // To a compressed format: no pixels.
    image.ReformatImage(4, 4, DXT1);
    EXPECT_EQ(image.GetImageData(), nullptr);
}

TEST(CreateMipMap, HalvesEachLevelBilinearly)
{
    // 4x2 Alpha8 and its levels 2x1 and 1x1, back to back.
    std::vector<std::uint8_t> chain = {0, 10, 200, 255, 2, 4, 250, 100, 0xCD, 0xCD, 0xCD};
    CreateMipMap(chain.data(), 4, 2, 1, Alpha8);
    // (0+10)/2 = 5 and (2+4)/2 = 3 average to 4; (200+255)/2 = 227 and
    // (250+100)/2 = 175 to 201; then (4+201)/2 = 102.
    EXPECT_EQ(chain, (std::vector<std::uint8_t>{0, 10, 200, 255, 2, 4, 250, 100, 4, 201, 102}));
}

TEST(CreateMipMap, AveragesPairsOfSlicesOfVolumes)
{
    // 2x1x2 RGBA32: level 1 is 1x1x1.
    std::vector<std::uint32_t> chain = {0x00000000, 0x08080808, 0x10101010, 0x40404040, 0xCDCDCDCD};
    CreateMipMap(reinterpret_cast<std::uint8_t*>(chain.data()), 2, 1, 2, RGBA32);
    // Slice 0 halves to 0x04, slice 1 to 0x28; their byte mean is 0x16.
    EXPECT_EQ(chain[4], 0x16161616u);

    // Formats without CPU pixels are left alone.
    std::vector<std::uint8_t> blocks(16, 0x33);
    CreateMipMap(blocks.data(), 4, 4, 1, DXT1);
    EXPECT_EQ(blocks, std::vector<std::uint8_t>(16, 0x33));
}

std::vector<std::uint8_t> NumberedBlocks(int blocks, int blockBytes)
{
    std::vector<std::uint8_t> bytes(static_cast<size_t>(blocks * blockBytes));
    for (int i = 0; i < blocks * blockBytes; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<std::uint8_t>(1 + i / blockBytes);
    return bytes;
}

TEST(CopyBlockImage, CopiesBlockRowsAndClearsTheRest)
{
    const struct
    {
        int format;
        int blockBytes;
    } formats[] = {{DXT1, 8}, {ETC2_RGB8_PUNCHTHROUGH_ALPHA1, 8}, {DXT5, 16}, {ETC2_RGBA8, 16}, {PVRTC_RGB_4BPP, 16}};
    for (const auto& f : formats)
    {
        SCOPED_TRACE(f.format);
        // 8x4 source (2x1 blocks) into 13x9 (4x3 blocks).
        const std::vector<std::uint8_t> source = NumberedBlocks(2, f.blockBytes);
        for (bool clearRest : {true, false})
        {
            std::vector<std::uint8_t> destination(static_cast<size_t>(12 * f.blockBytes), 0xEE);
            CopyBlockImage(TextureFormat(f.format), source.data(), 8, 4, destination.data(), 13, 9, clearRest);
            for (int block = 0; block < 12; ++block)
            {
                const std::uint8_t fill = clearRest ? 0 : 0xEE;
                const std::uint8_t expected = block < 2 ? static_cast<std::uint8_t>(block + 1) : fill;
                for (int b = 0; b < f.blockBytes; ++b)
                    ASSERT_EQ(destination[static_cast<size_t>(block * f.blockBytes + b)], expected) << block;
            }
        }
    }
}

TEST(CopyBlockImage, ASmallerDestinationReceivesOnlyWhatFits)
{
    const std::vector<std::uint8_t> source = NumberedBlocks(6, 8); // 12x8: 3x2 blocks
    std::vector<std::uint8_t> destination(8);                   // 4x4: one block
    CopyBlockImage(DXT1, source.data(), 12, 8, destination.data(), 4, 4, true);
    EXPECT_EQ(destination, std::vector<std::uint8_t>(8, 1));
}

TEST(ConvertDXT1ToDXT5Blocks, PrependsOpaqueAlphaBlocks)
{
    const std::vector<std::uint8_t> source = NumberedBlocks(4, 8); // 8x8: 2x2 blocks
    // Destination rows of 3 blocks (width 12); the third block of each row is
    // not written.
    std::vector<std::uint8_t> destination(6 * 16, 0xEE);
    const std::uint8_t* end = ConvertDXT1ToDXT5Blocks(source.data(), 8, 8, destination.data(), 12);
    EXPECT_EQ(end, source.data() + source.size());
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const std::uint8_t* block = destination.data() + (row * 3 + column) * 16;
            for (int b = 0; b < 16; ++b)
            {
                const std::uint8_t expected = column == 2 ? 0xEE : b < 8 ? 0xFF : static_cast<std::uint8_t>(1 + row * 2 + column);
                ASSERT_EQ(block[b], expected) << row << "," << column << " byte " << b;
            }
        }

    // A destination narrower than the source skips the blocks that do not fit
    // but reads past them all the same.
    std::vector<std::uint8_t> narrow(2 * 16, 0xEE);
    EXPECT_EQ(ConvertDXT1ToDXT5Blocks(source.data(), 8, 8, narrow.data(), 4), source.data() + source.size());
    EXPECT_EQ(narrow[8], 1);
    EXPECT_EQ(narrow[16 + 8], 3);
}
} // namespace
