#include "Runtime/graphics/image/TextureDecompression.h"

#include "Runtime/graphics/image/PVRTCDecoder.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
using Rgba = std::array<int, 4>;

constexpr Rgba kZeroBlockPixel = {2, 2, 2, 255};

struct Decoded
{
    int width;
    int height;
    std::vector<std::uint8_t> bytes;

    Rgba At(int x, int y) const
    {
        const std::uint8_t* p = bytes.data() + (static_cast<size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// Decodes into a destination of exactly destinationWidth × destinationHeight
// pixels, filled with 0xCD first.
Decoded Decode(TextureFormat format, int width, int height, const std::vector<std::uint8_t>& data,
               int destinationWidth, int destinationHeight, bool expectSupported = true)
{
    Decoded out{destinationWidth, destinationHeight,
                std::vector<std::uint8_t>(static_cast<size_t>(destinationWidth) * destinationHeight * 4, 0xCD)};
    EXPECT_EQ(DecompressNativeTextureFormat(format, width, height, data.data(), destinationWidth, destinationHeight,
                                            out.bytes.data()),
              expectSupported);
    return out;
}

// An 8-byte ETC block from its 64-bit value (the first byte is the top one).
std::vector<std::uint8_t> EtcBlock(std::uint64_t value)
{
    std::vector<std::uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<std::uint8_t>(value >> (56 - 8 * i));
    return bytes;
}

// The 32 index bits of a block giving pixel (x, y) the index value f(x, y).
template <class F>
std::uint64_t IndexBits(F f)
{
    std::uint64_t bits = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            const int i = x * 4 + y;
            const int v = f(x, y);
            bits |= std::uint64_t(v & 1) << i | std::uint64_t((v >> 1) & 1) << (16 + i);
        }
    return bits;
}

TEST(DecompressNativeTextureFormat, OtherFormats_ReturnFalseAndWriteNothing)
{
    const std::vector<std::uint8_t> data(64, 0x42);
    for (int format : {int(DXT1), int(DXT5), int(ETC1_RGB8), int(ATC_RGB), int(ATC_RGBA_INTERPOLATED_ALPHA),
                       int(EAC_R11), int(EAC_RG11_SIGNED), 48, 59, int(RGBA32), 0, 99})
    {
        SCOPED_TRACE(format);
        const Decoded out = Decode(TextureFormat(format), 4, 4, data, 4, 4, false);
        EXPECT_EQ(out.bytes, std::vector<std::uint8_t>(64, 0xCD));
    }
}

// ---------------------------------------------------------------------------
// ETC2 blocks built by hand, one per mode.

struct EtcCase
{
    const char* name;
    TextureFormat format;
    std::vector<std::uint8_t> data;
    // Expected pixels: x, y and the colour.
    std::vector<std::pair<std::array<int, 2>, Rgba>> pixels;
};

class Etc2Block : public ::testing::TestWithParam<EtcCase>
{
};

TEST_P(Etc2Block, DecodesThePixels)
{
    const EtcCase& c = GetParam();
    const Decoded out = Decode(c.format, 4, 4, c.data, 4, 4);
    for (const auto& [position, colour] : c.pixels)
        EXPECT_EQ(out.At(position[0], position[1]), colour) << position[0] << "," << position[1];
}

std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// EAC alpha block: base, multiplier and table, then sixteen 3-bit indices, the
// pixels column by column from the top bits.
template <class F>
std::vector<std::uint8_t> AlphaBlock(int base, int multiplier, int table, F index)
{
    std::uint64_t value = std::uint64_t(base) << 56 | std::uint64_t(multiplier << 4 | table) << 48;
    for (int i = 0; i < 16; ++i)
        value |= std::uint64_t(index(i / 4, i % 4) & 7) << (45 - 3 * i);
    return EtcBlock(value);
}

const std::uint64_t kAllIndices3 = 0xFFFFFFFFull;

INSTANTIATE_TEST_SUITE_P(
    Modes, Etc2Block,
    ::testing::Values(
        // Individual mode, all bits zero: base 0 with modifier +2.
        EtcCase{"ZeroBlock", ETC2_RGB8, EtcBlock(0), {{{0, 0}, kZeroBlockPixel}, {{3, 3}, kZeroBlockPixel}}},
        // Individual mode, flipped: the upper pair of rows uses base 1 and table 0,
        // the lower base 2 and table 7, all pixels index 3 (-b).
        EtcCase{"IndividualFlipped",
                ETC2_RGB8,
                EtcBlock(0xFull << 60 | 0xFull << 48 | 0x8ull << 44 | 0x1ull << 40 | 7ull << 34 | 1ull << 32 |
                         kAllIndices3),
                {{{0, 0}, {247, 0, 128, 255}}, {{3, 1}, {247, 0, 128, 255}}, {{0, 2}, {0, 72, 0, 255}}}},
        // Differential mode: red 16 with delta -2, blue 31; tables 1 and 2, all +b.
        EtcCase{"Differential",
                ETC2_RGB8,
                EtcBlock(0x8600F82A0000FFFFull),
                {{{0, 0}, {149, 17, 255, 255}}, {{1, 3}, {149, 17, 255, 255}}, {{2, 0}, {144, 29, 255, 255}}}},
        // Red overflows: T mode, paint colours c1, c2 + 32, c2, c2 - 32.
        EtcCase{"TMode",
                ETC2_RGB8,
                EtcBlock(0xFB00080Bull << 32 | IndexBits([](int x, int) { return x; })),
                {{{0, 0}, {255, 0, 0, 255}},
                 {{1, 2}, {32, 168, 32, 255}},
                 {{2, 1}, {0, 136, 0, 255}},
                 {{3, 3}, {0, 104, 0, 255}}}},
        // Green overflows: H mode, paint colours c1 ± 23 and c2 ± 23.
        EtcCase{"HMode",
                ETC2_RGB8,
                EtcBlock(1ull << 50 | 7ull << 47 | 0xFull << 43 | 1ull << 34 | 1ull << 33 |
                         IndexBits([](int, int y) { return y; })),
                {{{0, 0}, {23, 23, 142, 255}},
                 {{3, 1}, {0, 0, 96, 255}},
                 {{1, 2}, {255, 23, 23, 255}},
                 {{2, 3}, {232, 0, 0, 255}}}},
        // Blue overflows: planar mode from origin (0, 0, 4), horizontal (255, 0,
        // 0) and vertical (0, 255, 255).
        EtcCase{"Planar",
                ETC2_RGB8,
                EtcBlock(1ull << 42 | 1ull << 39 | 0x1Full << 34 | 1ull << 33 | 1ull << 32 | 0x7Full << 6 | 0x3F),
                {{{0, 0}, {0, 0, 4, 255}},
                 {{3, 0}, {191, 0, 1, 255}},
                 {{0, 3}, {0, 191, 192, 255}},
                 {{3, 3}, {191, 191, 189, 255}}}},
        // Punch-through without the opaque bit: index 0 has no modifier and
        // index 2 is transparent black.
        EtcCase{"PunchThroughTransparent",
                ETC2_RGB8_PUNCHTHROUGH_ALPHA1,
                EtcBlock(0x80808000ull << 32 | IndexBits([](int x, int) { return x; })),
                {{{0, 0}, {132, 132, 132, 255}},
                 {{1, 1}, {140, 140, 140, 255}},
                 {{2, 2}, {0, 0, 0, 0}},
                 {{3, 3}, {124, 124, 124, 255}}}},
        EtcCase{"PunchThroughOpaque",
                ETC2_RGB8_PUNCHTHROUGH_ALPHA1,
                EtcBlock(0x80808002ull << 32 | IndexBits([](int x, int) { return x; })),
                {{{0, 0}, {134, 134, 134, 255}}, {{2, 2}, {130, 130, 130, 255}}}},
        // Alpha 255 with multiplier 0 everywhere; the colour block follows.
        EtcCase{"Rgba8OpaqueAlpha",
                ETC2_RGBA8,
                Concat(AlphaBlock(255, 0, 3, [](int x, int y) { return x + y; }), EtcBlock(0)),
                {{{0, 0}, kZeroBlockPixel}, {{2, 3}, kZeroBlockPixel}}},
        // Base 100, multiplier 2, table 0 ({-3, -6, -9, -15, 2, 5, 8, 14}): the
        // index of pixel (x, y) is (4x + y) mod 8.
        EtcCase{"Rgba8AlphaModifiers",
                ETC2_RGBA8,
                Concat(AlphaBlock(100, 2, 0, [](int x, int y) { return (4 * x + y) % 8; }), EtcBlock(0)),
                {{{0, 0}, {2, 2, 2, 94}},
                 {{0, 1}, {2, 2, 2, 88}},
                 {{0, 3}, {2, 2, 2, 70}},
                 {{1, 0}, {2, 2, 2, 104}},
                 {{1, 3}, {2, 2, 2, 128}}}},
        // Alpha clamps at both ends (table 0 with multiplier 15).
        EtcCase{"Rgba8AlphaClamps",
                ETC2_RGBA8,
                Concat(AlphaBlock(250, 15, 0, [](int x, int) { return x == 0 ? 7 : 3; }), EtcBlock(0)),
                {{{0, 0}, {2, 2, 2, 255}}, {{1, 0}, {2, 2, 2, 25}}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DecompressNativeTextureFormat, Etc2SixBySix_FillsWhatTheDestinationHolds)
{
    // A 6x6 level is stored in 18 bytes: the first block whole, the second in
    // part, the rest beyond the data, which decodes as zero bits.
    // Block 0: every base colour 15 (individual mode), white with +2.
    std::vector<std::uint8_t> data = EtcBlock(0xFFFFFF0000000000ull);
    data.resize(static_cast<size_t>(CalculateImageSize(6, 6, ETC2_RGB8)), 0);
    ASSERT_EQ(data.size(), 18u);

    const Decoded full = Decode(ETC2_RGB8, 6, 6, data, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(full.At(x, y), (x < 4 && y < 4 ? Rgba{255, 255, 255, 255} : kZeroBlockPixel)) << x << "," << y;

    // Into 6x6 only 36 pixels are written, within the buffer's bounds.
    const Decoded exact = Decode(ETC2_RGB8, 6, 6, data, 6, 6);
    EXPECT_EQ(exact.bytes.size(), 36u * 4);
    EXPECT_EQ(exact.At(5, 5), kZeroBlockPixel);
    EXPECT_EQ(exact.At(3, 3), (Rgba{255, 255, 255, 255}));
}

TEST(DecompressNativeTextureFormat, Etc2_ClipsToASmallerDestination)
{
    const std::vector<std::uint8_t> data(static_cast<size_t>(CalculateImageSize(8, 8, ETC2_RGBA8)), 0);
    const Decoded out = Decode(ETC2_RGBA8, 8, 8, data, 3, 2);
    // All-zero blocks: alpha base 0 with multiplier 0, colour (2, 2, 2).
    EXPECT_EQ(out.At(2, 1), (Rgba{2, 2, 2, 0}));
}

// ---------------------------------------------------------------------------
// PVRTC blocks built by hand.

// Colour words: A in bits 0-15 (bit 0 the mode bit), B in bits 16-31.
std::uint32_t OpaqueA(int r5, int g5, int b4, bool modeBit)
{
    return 0x8000u | std::uint32_t(r5) << 10 | std::uint32_t(g5) << 5 | std::uint32_t(b4) << 1 | (modeBit ? 1u : 0u);
}
std::uint32_t OpaqueB(int r5, int g5, int b5) { return (0x8000u | std::uint32_t(r5) << 10 | std::uint32_t(g5) << 5 | std::uint32_t(b5)) << 16; }
std::uint32_t TranslucentA(int a3, int r4, int g4, int b3)
{
    return std::uint32_t(a3) << 12 | std::uint32_t(r4) << 8 | std::uint32_t(g4) << 4 | std::uint32_t(b3) << 1;
}
std::uint32_t TranslucentB(int a3, int r4, int g4, int b4)
{
    return (std::uint32_t(a3) << 12 | std::uint32_t(r4) << 8 | std::uint32_t(g4) << 4 | std::uint32_t(b4)) << 16;
}

void AppendWord(std::vector<std::uint8_t>& bytes, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

// Blocks in storage order, each a modulation word and a colour word.
std::vector<std::uint8_t> PvrtcData(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& blocks)
{
    std::vector<std::uint8_t> bytes;
    for (const auto& [modulation, colour] : blocks)
    {
        AppendWord(bytes, modulation);
        AppendWord(bytes, colour);
    }
    return bytes;
}

std::vector<std::uint8_t> UniformPvrtc(int blockCount, std::uint32_t modulation, std::uint32_t colour)
{
    return PvrtcData(std::vector<std::pair<std::uint32_t, std::uint32_t>>(static_cast<size_t>(blockCount),
                                                                          {modulation, colour}));
}

TEST(PVRTCTwiddleIndex, InterleavesYBelowXAndAppendsTheLongerSide)
{
    const struct
    {
        int wide, high, x, y;
        std::uint32_t index;
    } cases[] = {{2, 2, 0, 0, 0}, {2, 2, 0, 1, 1}, {2, 2, 1, 0, 2}, {2, 2, 1, 1, 3}, {4, 4, 2, 1, 9},
                 {4, 4, 3, 3, 15}, {4, 2, 2, 0, 4}, {4, 2, 3, 1, 7}, {2, 4, 0, 2, 4}, {2, 4, 1, 3, 7},
                 {8, 2, 7, 0, 14}};
    for (const auto& c : cases)
        EXPECT_EQ(PVRTCTwiddleIndex(c.wide, c.high, c.x, c.y), c.index)
            << c.wide << "x" << c.high << " (" << c.x << "," << c.y << ")";
}

TEST(DecompressPVRTC, FourBitsOpaque_WeightsColoursByModulation)
{
    // Every block alike: A magenta, B green; modulation value = column, giving
    // weights 0, 3, 5 and 8 of B.
    const auto data = UniformPvrtc(4, 0xE4E4E4E4u, OpaqueA(31, 0, 15, false) | OpaqueB(0, 31, 0));
    const Decoded out = Decode(PVRTC_RGB_4BPP, 8, 8, data, 8, 8);
    const Rgba byWeight[4] = {{255, 0, 255, 255}, {159, 95, 159, 255}, {95, 159, 95, 255}, {0, 255, 0, 255}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(out.At(x, y), byWeight[x % 4]) << x << "," << y;
}

TEST(DecompressPVRTC, TranslucentColours_WidenTheirChannels)
{
    // Rows 0-1 of each block take A (weight 0), rows 2-3 take B (weight 8).
    const auto data = UniformPvrtc(4, 0xFFFF0000u, TranslucentA(5, 9, 3, 6) | TranslucentB(7, 15, 0, 8));
    const Decoded out = Decode(PVRTC_RGBA_4BPP, 8, 8, data, 8, 8);
    EXPECT_EQ(out.At(0, 0), (Rgba{156, 49, 222, 170}));
    EXPECT_EQ(out.At(5, 5), (Rgba{156, 49, 222, 170}));
    EXPECT_EQ(out.At(1, 2), (Rgba{255, 0, 140, 238}));
    EXPECT_EQ(out.At(6, 7), (Rgba{255, 0, 140, 238}));
}

TEST(DecompressPVRTC, FourBitsPunchThrough_MakesValueTwoTransparent)
{
    const auto data = UniformPvrtc(4, 0xE4E4E4E4u, OpaqueA(31, 0, 15, true) | OpaqueB(0, 31, 0));
    const Decoded out = Decode(PVRTC_RGBA_4BPP, 8, 8, data, 8, 8);
    EXPECT_EQ(out.At(0, 0), (Rgba{255, 0, 255, 255}));
    EXPECT_EQ(out.At(1, 0), (Rgba{127, 127, 127, 255}));
    EXPECT_EQ(out.At(2, 0), (Rgba{127, 127, 127, 0}));
    EXPECT_EQ(out.At(3, 5), (Rgba{0, 255, 0, 255}));
}

TEST(DecompressPVRTC, ColoursBlendBetweenNeighbouringBlocksAndWrap)
{
    // 8x8 at 4 bits per pixel: a 2x2 grid stored (0,0), (0,1), (1,0), (1,1).
    // Only block (0,0) has red colour A; modulation 0 shows colour A alone.
    const std::uint32_t red = OpaqueA(31, 0, 0, false);
    const std::uint32_t black = OpaqueA(0, 0, 0, false);
    const auto data = PvrtcData({{0, red}, {0, black}, {0, black}, {0, black}});
    const Decoded out = Decode(PVRTC_RGB_4BPP, 8, 8, data, 8, 8);
    EXPECT_EQ(out.At(2, 2)[0], 255); // the block's centre
    EXPECT_EQ(out.At(4, 2)[0], 127); // half way to block (1,0)
    EXPECT_EQ(out.At(4, 4)[0], 63);  // a quarter of the way in both
    EXPECT_EQ(out.At(6, 2)[0], 0);   // block (1,0)'s centre
    EXPECT_EQ(out.At(0, 2)[0], 127); // half way to block (0,0) across the wrap
    EXPECT_EQ(out.At(1, 1)[0], 143); // 9/16 of block (0,0) from the diagonal
    EXPECT_EQ(out.At(2, 2)[3], 255);
}

TEST(DecompressPVRTC, NonSquareGrid_FindsTwiddledBlocks)
{
    // 16x8 at 4 bits per pixel: a 4x2 grid; block (2,0) is stored at index 4
    // and block (3,1) at index 7.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> blocks(8, {0, OpaqueA(0, 0, 0, false)});
    blocks[4].second = OpaqueA(31, 0, 0, false);
    blocks[7].second = OpaqueA(0, 31, 0, false);
    const Decoded out = Decode(PVRTC_RGB_4BPP, 16, 8, PvrtcData(blocks), 16, 8);
    EXPECT_EQ(out.At(10, 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(out.At(14, 6), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(out.At(2, 6), (Rgba{0, 0, 0, 255}));
}

TEST(DecompressPVRTC, TwoBitsDirect_OneBitPerPixel)
{
    // 16x8 at 2 bits per pixel: 8x4 blocks; bit set in odd columns.
    const auto data = UniformPvrtc(4, 0xAAAAAAAAu, OpaqueA(31, 0, 0, false) | OpaqueB(0, 0, 31));
    const Decoded out = Decode(PVRTC_RGB_2BPP, 16, 8, data, 16, 8);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(out.At(x, 3), (x % 2 ? Rgba{0, 0, 255, 255} : Rgba{255, 0, 0, 255})) << x;
}

struct InterpolatedCase
{
    const char* name;
    std::uint32_t modulation;
    Rgba oddPixel; // (1, 0): the average of its neighbours' weights
};

class PvrtcTwoBitsInterpolated : public ::testing::TestWithParam<InterpolatedCase>
{
};

// Stored weights around pixel (1, 0): left 8 (a one-bit value repeated),
// right 3, below 3, above 5 (across the wrap, from the block row above).
TEST_P(PvrtcTwoBitsInterpolated, AveragesTheNeighboursOfUnstoredPixels)
{
    const InterpolatedCase& c = GetParam();
    const auto data = UniformPvrtc(4, c.modulation, OpaqueA(31, 0, 0, true) | OpaqueB(0, 0, 31));
    const Decoded out = Decode(PVRTC_RGBA_2BPP, 16, 8, data, 16, 8);
    EXPECT_EQ(out.At(1, 0), c.oddPixel);
    // Stored pixels take their own values.
    EXPECT_EQ(out.At(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(out.At(2, 0), (Rgba{159, 0, 95, 255}));
}

INSTANTIATE_TEST_SUITE_P(Averages, PvrtcTwoBitsInterpolated,
                         ::testing::Values(InterpolatedCase{"AllFour", 0x02000106u, {95, 0, 159, 255}},
                                           InterpolatedCase{"LeftAndRight", 0x02000107u, {63, 0, 191, 255}},
                                           InterpolatedCase{"AboveAndBelow", 0x02100107u, {127, 0, 127, 255}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DecompressPVRTC, SmallAndClippedImages)
{
    // A 2x2 image is decoded from the minimum 2x2 grid (32 bytes).
    const auto data = UniformPvrtc(4, 0, OpaqueA(0, 31, 0, false));
    ASSERT_EQ(static_cast<std::int64_t>(data.size()), CalculateImageSize(2, 2, PVRTC_RGB_4BPP));
    const Decoded tiny = Decode(PVRTC_RGB_4BPP, 2, 2, data, 2, 2);
    EXPECT_EQ(tiny.At(1, 1), (Rgba{0, 255, 0, 255}));
    // A rounded-up destination receives only the image's pixels.
    const Decoded rounded = Decode(PVRTC_RGB_4BPP, 2, 2, data, 8, 8);
    EXPECT_EQ(rounded.At(1, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(rounded.At(2, 0), (Rgba{0xCD, 0xCD, 0xCD, 0xCD}));
    // A destination smaller than the image is not overrun.
    const Decoded clipped = Decode(PVRTC_RGB_4BPP, 8, 8, data, 4, 4);
    EXPECT_EQ(clipped.At(3, 3), (Rgba{0, 255, 0, 255}));
}

TEST(DecompressPVRTC, SidesThatAreNotPowersOfTwo_AreRefused)
{
    const std::vector<std::uint8_t> data(static_cast<size_t>(CalculateImageSize(12, 8, PVRTC_RGB_4BPP)), 0);
    const Decoded out = Decode(PVRTC_RGB_4BPP, 12, 8, data, 12, 8, false);
    EXPECT_EQ(out.bytes, std::vector<std::uint8_t>(12 * 8 * 4, 0xCD));
}
} // namespace
