/*
 * Checks image blits pixel by pixel: format conversion, copying, nearest and bilinear scaling and
 * placement at an offset, then the rectangle, format and grey-weight helpers. A typical test fills
 * a small PixelBuffer, blits between two views and compares the destination with values worked out
 * by hand. Destinations made without a fill value are expected to start as 0xCD bytes, so a pixel
 * that was wrongly written or left out stands out. Refused blits are checked twice over, by the
 * untouched destination and by the captured log.
 */
#include "Runtime/graphics/image/Blitter.h"

#include "Runtime/graphics/image/TextureFormat.h"
#include "tests/Runtime/graphics/image/PixelTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
// Compared with the whole logged message, so it has to match word for word.
constexpr const char* kFloatBlitError = "Float blitting is not supported in the standalone player";

PixelFormatDesc Standard(StandardPixelFormat format) { return GetStandardPixelFormat(format); }
PixelFormatDesc Texture(TextureFormat format) { return GetTextureFormatPixelDescriptor(format); }

// ---------------------------------------------------------------------------
// One pixel converted by an unscaled blit.

struct ConversionCase
{
    // Also becomes the suffix of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    PixelFormatDesc source;
    PixelFormatDesc destination;
    // The raw pixel as packed in the source format; the expected value is packed in the
    // destination format.
    std::uint32_t input;
    std::uint32_t expected;
};

class BlitConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(BlitConversion, Copy_ConvertsThePixel)
{
    const ConversionCase& c = GetParam();
    PixelBuffer source(c.source, 1, 1);
    PixelBuffer destination(c.destination, 1, 1);
    source.Set(0, 0, c.input);
    Blit(destination.View(), source.View(), BlitMode::Copy);
    EXPECT_EQ(destination.Get(0, 0), c.expected);
}

// Byte formats are read with the first byte lowest. ARGB32 0x44332211 has the bytes 11 22 33 44,
// so alpha is 0x11 and red 0x22; RGBA32 stores 22 33 44 11, which is 0x11443322. For RGB24
// 0x1080FF, red 0xFF, green 0x80 and blue 0x10 keep their top four bits and gain full alpha,
// giving 0xF81F. RGB332 white widens to 0xE0, 0xE0 and 0xC0, since the low bits stay zero.
INSTANTIATE_TEST_SUITE_P(
    Formats, BlitConversion,
    ::testing::Values(
        // Blue widens with zero low bits; a source without alpha fills it opaque.
        ConversionCase{"RGB565BlueToBGRA32", Standard(StandardPixelFormat::RGB565),
                       Standard(StandardPixelFormat::BGRA32), 0x001F, 0xFF0000F8},
        // The grey weights of 255 add up to 254.
        ConversionCase{"WhiteToGrey8", Standard(StandardPixelFormat::BGRA32), Grey8Format(), 0xFFFFFFFF, 254},
        ConversionCase{"WhiteToAlpha8", Standard(StandardPixelFormat::BGRA32), Texture(Alpha8), 0xFFFFFFFF, 0xFF},
        ConversionCase{"Alpha8ToBGRA32", Texture(Alpha8), Standard(StandardPixelFormat::BGRA32), 0x80, 0x80000000},
        // Grey expands to all three channels without bit replication.
        ConversionCase{"Grey8ToRGB565", Grey8Format(), Standard(StandardPixelFormat::RGB565), 0xAB,
                       (0xABu >> 3) << 11 | (0xABu >> 2) << 5 | 0xABu >> 3},
        // A grey source has no alpha, so an alpha destination is filled.
        ConversionCase{"Grey8ToAlpha8", Grey8Format(), Texture(Alpha8), 0x12, 0xFF},
        // Red 0xF8 weighs int(248 × 0.299) = 74.
        ConversionCase{"RGB565RedToGrey8", Standard(StandardPixelFormat::RGB565), Grey8Format(), 0xF800, 74},
        ConversionCase{"RGBA32ToRGB24", Texture(RGBA32), Texture(RGB24), 0x80FF4020, 0x00FF4020},
        ConversionCase{"ARGB32ToRGBA32", Texture(ARGB32), Texture(RGBA32), 0x44332211, 0x11443322},
        ConversionCase{"RGB24ToRGBA4444", Texture(RGB24), Texture(RGBA4444), 0x1080FF, 0xF81F},
        // A destination without alpha drops it; narrower channels keep top bits.
        ConversionCase{"RGBA32ToRGB565", Texture(RGBA32), Texture(RGB565), 0x7F10E0FF, 0xFF02},
        ConversionCase{"RGB332ToRGBA32", Standard(StandardPixelFormat::RGB332), Texture(RGBA32), 0xFF, 0xFFC0E0E0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---------------------------------------------------------------------------
// Unscaled blits.

TEST(Blit, SameFormatAndSize_CopiesTheBytesInEveryMode)
{
    std::mt19937 engine(7);
    // The value 9 matches none of the three modes named here: with equal format and size the bytes
    // are copied whatever the mode says.
    for (BlitMode mode : {BlitMode::Copy, BlitMode::Scale, BlitMode::BilinearScale, BlitMode(9)})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        PixelBuffer source(Texture(RGB24), 5, 3);
        for (std::uint8_t& b : source.bytes)
            b = static_cast<std::uint8_t>(engine());
        PixelBuffer destination(Texture(RGB24), 5, 3);
        Blit(destination.View(), source.View(), mode);
        EXPECT_EQ(destination.bytes, source.bytes);
    }
}

TEST(Blit, CopyBetweenSizes_WritesOnlyTheOverlapFromTheOrigin)
{
    // Same format (bytewise) and a conversion: the smaller width of the first
    // rows, as many rows as the smaller height.
    for (const PixelFormatDesc& sourceFormat : {Texture(RGBA32), Texture(ARGB32)})
    {
        // The source is narrower but taller than the destination, so width is limited by one image
        // and height by the other.
        PixelBuffer source(sourceFormat, 2, 5, 0x00);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 2; ++x)
                source.Set(x, y, 0x01010101u * static_cast<std::uint32_t>(1 + x + 2 * y));
        // Each source pixel has a value of its own, from 1 to 10, repeated in all four bytes.
        // Reordering ARGB to RGBA therefore leaves it unchanged, and the same comparison serves
        // both formats. The overlap is 2 by 3; columns 2 and 3 keep the fill.
        PixelBuffer destination(Texture(RGBA32), 4, 3);
        Blit(destination.View(), source.View(), BlitMode::Copy);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(destination.Get(x, y), x < 2 ? source.Get(x, y) : 0xCDCDCDCDu) << x << "," << y;
    }
}

TEST(Blit, EmptyOrMissingImage_WritesAndLogsNothing)
{
    LogCapture log;
    PixelBuffer source(Texture(RGBA32), 2, 2, 0x11);
    PixelBuffer destination(Texture(RGB565), 2, 2);
    const std::vector<std::uint8_t> before = destination.bytes;
    const BlitView good = destination.View();
    const BlitView from = source.View();
    // Zero width, zero height, no pixel data and a negative width, each otherwise a plausible
    // view.
    const BlitView empties[] = {BlitView(0, 2, 8, from.format, from.data), BlitView(2, 0, 8, from.format, from.data),
                                BlitView(2, 2, 8, from.format, nullptr), BlitView(-3, 2, 8, from.format, from.data)};
    for (const BlitView& empty : empties)
    {
        Blit(good, empty, BlitMode::Scale);
        // The same bad sizes are tried as a destination. The row pitch is 4 because two RGB565
        // pixels take two bytes each, and the entry without data gets a null destination too.
        Blit(BlitView(empty.width, empty.height, 4, good.format, empty.data != nullptr ? good.data : nullptr), from,
             BlitMode::Scale);
    }
    EXPECT_EQ(destination.bytes, before);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(Blit, FloatFormats_AreRefusedUnlessCopiedBytewise)
{
    LogCapture log;
    PixelBuffer floats(Texture(Float128), 2, 1, 0x3F);
    PixelBuffer rgba(Texture(RGBA32), 2, 1);
    // The formats differ, so this needs a conversion from float, which is refused; the destination
    // keeps its fill.
    Blit(rgba.View(), floats.View(), BlitMode::Copy);
    EXPECT_EQ(rgba.Get(0, 0), 0xCDCDCDCDu);
    PixelBuffer wider(Texture(Float128), 4, 1);
    // The format is the same but the width differs, so pixels would have to be resampled, and that
    // is refused as well.
    Blit(wider.View(), floats.View(), BlitMode::Scale);
    EXPECT_EQ(wider.bytes, std::vector<std::uint8_t>(wider.bytes.size(), 0xCD));
    // One message for each refused call, in order. It is checked before the bytewise copy below,
    // which is a legal blit.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{kFloatBlitError, kFloatBlitError}));

    // Same format and size: a plain copy of the bytes.
    PixelBuffer copy(Texture(Float128), 2, 1);
    Blit(copy.View(), floats.View(), BlitMode::BilinearScale);
    EXPECT_EQ(copy.bytes, floats.bytes);
}

// ---------------------------------------------------------------------------
// Nearest sampling.

struct SamplingCase
{
    int sourceSize;
    int destinationSize;
    std::vector<std::uint32_t> sampled; // source index of each destination pixel
};

class BlitNearestSampling : public ::testing::TestWithParam<SamplingCase>
{
};

// The same sampling on both axes: rows of grey values and columns of them.
TEST_P(BlitNearestSampling, SamplesTheSourcePixelCentres)
{
    // Destination pixel i takes the source pixel under its centre, floor((i + 0.5) × source /
    // destination). From 5 to 3 the centres fall at 0.83, 2.5 and 4.17, which gives 0, 2 and 4.
    const SamplingCase& c = GetParam();
    PixelBuffer row(Grey8Format(), c.sourceSize, 1);
    PixelBuffer column(Grey8Format(), 1, c.sourceSize);
    // Each pixel stores its own index, so the values read back are the indices sampled. Sizes must
    // stay within 256 for the index to fit a grey byte.
    for (int i = 0; i < c.sourceSize; ++i)
    {
        row.Set(i, 0, static_cast<std::uint32_t>(i));
        column.Set(0, i, static_cast<std::uint32_t>(i));
    }
    PixelBuffer wide(Grey8Format(), c.destinationSize, 1);
    PixelBuffer tall(Grey8Format(), 1, c.destinationSize);
    Blit(wide.View(), row.View(), BlitMode::Scale);
    Blit(tall.View(), column.View(), BlitMode::Scale);
    EXPECT_EQ(wide.Row(), c.sampled);
    std::vector<std::uint32_t> down;
    for (int i = 0; i < c.destinationSize; ++i)
        down.push_back(tall.Get(0, i));
    EXPECT_EQ(down, c.sampled);
}

// Covers doubling, uneven shrinking and growing, and a size of 1 on either side. From 3 to 7 the
// centres are 0.21, 0.64, 1.07, 1.5, 1.93, 2.36 and 2.79, so the middle pixel is taken three times
// and the others twice.
INSTANTIATE_TEST_SUITE_P(Sizes, BlitNearestSampling,
                         ::testing::Values(SamplingCase{5, 10, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
                                           SamplingCase{5, 3, {0, 2, 4}}, SamplingCase{5, 1, {2}},
                                           SamplingCase{3, 7, {0, 0, 1, 1, 1, 2, 2}},
                                           SamplingCase{1, 3, {0, 0, 0}}));

TEST(Blit, ScaleBetweenFormats_ConvertsTheSampledPixels)
{
    PixelBuffer source(Texture(RGBA32), 2, 1);
    source.Set(0, 0, 0xFF0000FF); // red
    source.Set(1, 0, 0xFFFF0000); // blue
    PixelBuffer destination(Texture(RGB24), 4, 1);
    // Between two formats a bilinear blit is nearest-sampled.
    Blit(destination.View(), source.View(), BlitMode::BilinearScale);
    // The centres 0.25, 0.75, 1.25 and 1.75 pick columns 0, 0, 1 and 1. The hard edge from red to
    // blue shows that nothing was mixed, and the alpha byte is gone.
    EXPECT_EQ(destination.Row(), (std::vector<std::uint32_t>{0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000}));
}

TEST(Blit, ScaledSourceWiderThan32767_SamplesTheRightColumns)
{
    // s × 65536 no longer fits 31 bits here; the steps are formed in 64 bits.
    const int width = 40000;
    PixelBuffer source(Grey8Format(), width, 1);
    // Values repeat every 251 columns, which fits a byte and makes a sample that is off by a few
    // columns visible.
    for (int i = 0; i < width; ++i)
        source.Set(i, 0, static_cast<std::uint32_t>(i % 251));
    PixelBuffer destination(Grey8Format(), 4, 1);
    Blit(destination.View(), source.View(), BlitMode::Scale);
    // Each destination pixel spans 10000 columns and its centre lies 5000 in. 40000 × 65536 is
    // 2621440000, beyond the largest signed 32-bit value, 2147483647.
    EXPECT_EQ(destination.Row(), (std::vector<std::uint32_t>{5000 % 251, 15000 % 251, 25000 % 251, 35000 % 251}));
}

TEST(Blit, ScaledSourceBeyondTheFixedPointRange_IsRefusedWithAnError)
{
    LogCapture log;
    // One pixel over the limit, on the height. The fill 0x40 differs from the destination's 0xCD,
    // so any write would show.
    PixelBuffer source(Grey8Format(), 1, kMaxScaledBlitSourceSize + 1, 0x40);
    PixelBuffer destination(Grey8Format(), 1, 2);
    Blit(destination.View(), source.View(), BlitMode::Scale);
    EXPECT_EQ(destination.Row(), (std::vector<std::uint32_t>{0xCD}));
    EXPECT_EQ(destination.Get(0, 1), 0xCDu);
    // The refusal is logged once for the whole blit, not once for each row.
    EXPECT_EQ(log.CountOf("Scaled blits support source images of at most 65535 pixels a side"), 1);

    // Unscaled blits address no fixed-point positions and have no such limit.
    PixelBuffer copy(Grey8Format(), 1, kMaxScaledBlitSourceSize + 1);
    // Scale mode with equal sizes is still an unscaled blit, so the limit does not apply.
    Blit(copy.View(), source.View(), BlitMode::Scale);
    EXPECT_EQ(copy.bytes, source.bytes);
}

// ---------------------------------------------------------------------------
// Bilinear filtering (same format, generic rows: RGBA32 is not a standard
// format).

std::uint32_t Bytes(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    // Red goes in the lowest byte, as RGBA32 is stored. The parts are not masked, so each must be
    // at most 255 or it would spill into the next channel.
    return r | g << 8 | b << 16 | a << 24;
}

TEST(Blit, BilinearUpscale_MeetsTheFirstAndLastPixels)
{
    // 3 to 5: step exactly half a pixel, from the first pixel to the last.
    PixelBuffer source(Texture(RGBA32), 3, 1);
    source.Set(0, 0, Bytes(0, 100, 255, 10));
    source.Set(1, 0, Bytes(51, 0, 200, 11));
    source.Set(2, 0, Bytes(255, 201, 0, 13));
    PixelBuffer destination(Texture(RGBA32), 5, 1);
    Blit(destination.View(), source.View(), BlitMode::BilinearScale);
    // The positions are 0, 0.5, 1, 1.5 and 2, so pixels 0, 2 and 4 are exact copies and the others
    // are means with the fraction dropped: (0 + 51) / 2 = 25, (255 + 200) / 2 = 227, (10 + 11) / 2
    // = 10. Unlike nearest sampling, the ends of both images are lined up here, not the pixel
    // centres.
    EXPECT_EQ(destination.Row(),
              (std::vector<std::uint32_t>{Bytes(0, 100, 255, 10), Bytes(25, 50, 227, 10), Bytes(51, 0, 200, 11),
                                          Bytes(153, 100, 100, 12), Bytes(255, 201, 0, 13)}));
}

TEST(Blit, BilinearDownscale_AveragesEachPairOfPixelsInTwoPasses)
{
    PixelBuffer source(Texture(RGBA32), 4, 2);
    const std::uint32_t values[2][4] = {{0, 10, 200, 255}, {1, 2, 255, 0}};
    // Only red varies. Constant green, blue and alpha must come through unchanged, which shows
    // that the channels are filtered separately.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            source.Set(x, y, Bytes(values[y][x], 0, 0, 255));
    PixelBuffer destination(Texture(RGBA32), 2, 1);
    Blit(destination.View(), source.View(), BlitMode::BilinearScale);
    // Row pass: (0+10)/2 = 5, (1+2)/2 = 1; then (5+1)/2 = 3. And (200+255)/2 =
    // 227, (255+0)/2 = 127, then 177.
    EXPECT_EQ(destination.Row(), (std::vector<std::uint32_t>{Bytes(3, 0, 0, 255), Bytes(177, 0, 0, 255)}));
}

TEST(Blit, BilinearFromOnePixel_RepeatsIt)
{
    // A source of width 1 steps by 0, and its missing right neighbour is not read.
    PixelBuffer source(Texture(RGBA32), 1, 1);
    source.Set(0, 0, 0x80402010);
    PixelBuffer destination(Texture(RGBA32), 3, 3);
    Blit(destination.View(), source.View(), BlitMode::BilinearScale);
    // Height grows along with width, so a missing row below the single source row is covered too.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(destination.Row(y), (std::vector<std::uint32_t>(3, 0x80402010))) << y;
}

TEST(Blit, BilinearOfChannelsNarrowerThanEightBits_MixesTheBitsBelowThem)
{
    // RGB332 takes the generic bilinear row: each channel is read as the 8 bits
    // below its top bit, so green and blue bits take part in red's mean.
    PixelBuffer source(Standard(StandardPixelFormat::RGB332), 2, 1);
    source.Set(0, 0, 0x00);
    source.Set(1, 0, 0xFF);
    PixelBuffer destination(Standard(StandardPixelFormat::RGB332), 3, 1);
    // From 2 to 3 pixels the step is half a pixel, so the outer pixels are copies and only the
    // middle one is a mix.
    Blit(destination.View(), source.View(), BlitMode::BilinearScale);
    // Middle pixel: red (0xFF × 0.5) = 0x7F & 0xE0 = 0x60; green (0xF8 × 0.5)
    // >> 3 = 0x0F & 0x1C = 0x0C; blue (0xC0 × 0.5) >> 6 = 1.
    EXPECT_EQ(destination.Row(), (std::vector<std::uint32_t>{0x00, 0x6D, 0xFF}));
}

// ---------------------------------------------------------------------------
// Placing one image inside another.

struct PlacementCase
{
    // Where the source's first pixel lands in the destination; it may be negative or beyond the
    // edge.
    int x;
    int y;
};

class BlitAtPlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(BlitAtPlacement, WritesOnlyTheOverlapFromTheMatchingSourcePart)
{
    const PlacementCase& c = GetParam();
    PixelBuffer source(Texture(RGBA32), 3, 2);
    // Each source pixel carries its own coordinates in red and green, so a destination pixel tells
    // which source pixel it came from.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.Set(x, y, Bytes(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 7, 255));
    // Starts at 0, whereas every source pixel is opaque, so an untouched pixel cannot be mistaken
    // for a written one.
    PixelBuffer destination(Standard(StandardPixelFormat::BGRA32), 4, 4, 0);
    BlitAt(destination.View(), c.x, c.y, source.View());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // Widened to 64 bits because subtracting an offset of INT_MIN would overflow an int.
            const std::int64_t sx = std::int64_t(x) - c.x;
            const std::int64_t sy = std::int64_t(y) - c.y;
            const bool inside = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
            // RGBA32 bytes r, g, b, a land as BGRA32 bytes b, g, r, a.
            const std::uint32_t expected =
                inside ? (7u | static_cast<std::uint32_t>(sy) << 8 | static_cast<std::uint32_t>(sx) << 16 | 0xFF000000u)
                       : 0u;
            EXPECT_EQ(destination.Get(x, y), expected) << x << "," << y;
        }
}

// An offset of (-1, -1) leaves source pixels (1, 1) and (2, 1), which land at (0, 0) and (1, 0).
// At (-2, 3) and (3, 3) a single pixel remains. At (4, 0) and (0, -2) the source lies just
// outside, so nothing may be written, and the extreme pair checks that the clipping does not
// overflow.
INSTANTIATE_TEST_SUITE_P(Offsets, BlitAtPlacement,
                         ::testing::Values(PlacementCase{0, 0}, PlacementCase{-1, -1}, PlacementCase{-2, 3},
                                           PlacementCase{3, 3}, PlacementCase{1, 1}, PlacementCase{4, 0},
                                           PlacementCase{0, -2}, PlacementCase{INT_MIN, INT_MAX}));

struct IntersectionCase
{
    BlitRect a;
    BlitRect b;
    // The value the function should return, 1 or 0. The rectangle after it is compared only when
    // this is 1.
    int overlaps;
    BlitRect expected;
};

TEST(IntersectBlitRects, AnswersTheInclusiveOverlap)
{
    // In the first case columns 0 to 3 meet columns 2 to 6 in 2 to 3, so the result starts at 2
    // with width 2. Rectangles that merely touch, such as one starting at column 4, do not
    // overlap, and neither does one of zero width. In the first extreme case the right edge lies
    // beyond INT_MAX, and one column is left.
    const IntersectionCase cases[] = {
        {{0, 0, 4, 4}, {2, 1, 5, 2}, 1, {2, 1, 2, 2}},
        {{0, 0, 4, 4}, {-3, -3, 4, 4}, 1, {0, 0, 1, 1}},
        {{0, 0, 4, 4}, {4, 0, 1, 1}, 0, {}},
        {{0, 0, 4, 4}, {0, -1, 4, 1}, 0, {}},
        {{1, 1, 2, 2}, {0, 0, 8, 8}, 1, {1, 1, 2, 2}},
        {{0, 0, 0, 4}, {0, 0, 4, 4}, 0, {}},
        // Edges near the ends of 32 bits do not wrap.
        {{INT_MAX - 1, 0, INT_MAX, 1}, {0, 0, INT_MAX, 1}, 1, {INT_MAX - 1, 0, 1, 1}},
        {{INT_MIN, 0, 2, 1}, {0, 0, 4, 1}, 0, {}},
    };
    for (const IntersectionCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << "," << c.a.width << "," << c.a.height << " / "
                                        << c.b.x << "," << c.b.y << "," << c.b.width << "," << c.b.height);
        BlitRect out;
        // Stops at the first wrong answer, since the output rectangle would mean nothing after it.
        ASSERT_EQ(IntersectBlitRects(out, c.a, c.b), c.overlaps);
        if (c.overlaps)
        {
            EXPECT_EQ(out.x, c.expected.x);
            EXPECT_EQ(out.y, c.expected.y);
            EXPECT_EQ(out.width, c.expected.width);
            EXPECT_EQ(out.height, c.expected.height);
        }
    }
}

// ---------------------------------------------------------------------------
// Descriptors and tables.

TEST(PixelFormatDesc, ChannelInfo_CountsFromTheTopToTheBottomSetBit)
{
    const struct
    {
        // The width runs from the highest to the lowest set bit, holes included: 0xF0F0 spans bits
        // 15 to 4, so it is 12 wide with only eight bits set. An empty mask answers -1 and 0.
        std::uint32_t mask;
        int topBit;
        int width;
    } cases[] = {{0, -1, 0}, {1, 0, 1}, {0xF0F0, 15, 12}, {0xFF000000, 31, 8}, {0x07E0, 10, 6}};
    for (const auto& c : cases)
    {
        const ChannelMaskInfo info = GetChannelMaskInfo(c.mask);
        EXPECT_EQ(info.topBit, c.topBit) << std::hex << c.mask;
        EXPECT_EQ(info.width, c.width) << std::hex << c.mask;
    }
    const PixelFormatDesc rgb565 = Standard(StandardPixelFormat::RGB565);
    // The bits per pixel share one word with the flags, hence the 16 joined to them.
    EXPECT_EQ(rgb565.flags, kPixelFormatInteger | kPixelFormatChannelInfo | 16);
    EXPECT_EQ(rgb565.channelWidth[kPixelChannelGreen], 6);
    EXPECT_EQ(rgb565.channelTopBit[kPixelChannelRed], 15);
    // RGB565 has no alpha, so its channel information is that of an empty mask.
    EXPECT_EQ(rgb565.channelTopBit[kPixelChannelAlpha], -1);
}

TEST(PixelFormatDesc, Equals_ComparesFlagsAndMasksOnly)
{
    PixelFormatDesc a = Standard(StandardPixelFormat::RGB565);
    PixelFormatDesc sameMasks = a;
    // Alters derived information only; flags and masks stay equal, so the formats still count as
    // the same.
    sameMasks.channelWidth[0] = 99;
    EXPECT_TRUE(a.Equals(sameMasks));
    // The same masks written by hand, without the channel-information flag,
    // are another format to the blitter.
    const PixelFormatDesc byHand = PixelFormatDesc::WithFlagsWord(kPixelFormatInteger | 16, 0xF800, 0x07E0, 0x001F, 0);
    EXPECT_FALSE(a.Equals(byHand));
}

TEST(GreyWeights, TruncateSinglePrecisionProductsAndStayWithinEightBits)
{
    // 255 × 0.299 is 76.245 and is cut to 76. The three parts 29, 149 and 76 add up to 254, which
    // is why white turns into grey 254 and not 255.
    EXPECT_EQ(gGreyWeights[255].blue, 29);
    EXPECT_EQ(gGreyWeights[255].green, 149);
    EXPECT_EQ(gGreyWeights[255].red, 76);
    for (int i = 0; i < 256; ++i)
    {
        const GreyWeight& w = gGreyWeights[i];
        // Dropping fractions can only lower the sum, so the weights of i never exceed i and a grey
        // value fits in eight bits.
        EXPECT_LE(w.blue + w.green + w.red, i) << i;
        // Computed in float like the table: a double product could fall on the other side of a
        // whole number and be cut to a different value.
        EXPECT_EQ(w.red, static_cast<int>(static_cast<float>(i) * 0.299f)) << i;
    }
}
} // namespace
