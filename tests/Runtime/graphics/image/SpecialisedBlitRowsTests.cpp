/*
 * Checks the row functions that CreateBlitter chooses for the standard pixel formats against
 * expectations worked out separately. Conversions are compared with the generic row function run
 * on one pixel at a time, adjusted in ExpectedSpecialised for the alphas that are widened
 * differently. Bilinear scalers are compared with ReferenceBilinear, a plain model that treats one
 * channel after another. The random sweeps fill a BlitRow by hand and call the row function
 * directly, while tables of literal pixels pin down single results, for conversions by way of
 * Blit. The random engines have fixed seeds, so a failure comes back on the next run.
 */
#include "Runtime/graphics/image/BlitRowFunctions.h"

#include "tests/Runtime/graphics/image/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr StandardPixelFormat kAllStandard[] = {StandardPixelFormat::RGB332,   StandardPixelFormat::RGB565,
                                                StandardPixelFormat::BGR24,    StandardPixelFormat::ARGB1555,
                                                StandardPixelFormat::ARGB4444, StandardPixelFormat::BGRA32};
// Indexed by the enum value, not by the position in kAllStandard, so the names have to follow the
// order of StandardPixelFormat.
constexpr const char* kNames[] = {"RGB332", "RGB565", "BGR24", "ARGB1555", "ARGB4444", "BGRA32"};

const PixelFormatDesc& Desc(StandardPixelFormat f) { return GetStandardPixelFormat(f); }

// The generic conversion of one pixel, with the generic row function.
std::uint32_t GenericConvert(StandardPixelFormat source, StandardPixelFormat destination, std::uint32_t p)
{
    const PixelFormatDesc& s = Desc(source);
    const PixelFormatDesc& d = Desc(destination);
    Blitter blitter;
    // The generic row works from the steps stored in the blitter, so they have to be derived
    // before it is called.
    DeriveConversionSteps(blitter, d, s);
    // Four bytes hold the widest pixel. Since out starts at zero, a narrower destination leaves
    // the upper bytes of the result zero, and it can be compared directly with PixelBuffer::Get.
    std::uint8_t in[4] = {};
    std::uint8_t out[4] = {};
    std::memcpy(in, &p, 4);
    BlitRow row;
    row.source = in;
    row.destination = out;
    row.pixelCount = 1;
    GetGenericConvertRow(s.GetBytesPerPixel(), d.GetBytesPerPixel(), false)(blitter, row);
    std::uint32_t v = 0;
    std::memcpy(&v, out, 4);
    return v;
}

// What the specialised rows write: the generic result, except that a set
// ARGB1555 alpha bit becomes a full alpha (to ARGB4444 and BGRA32) and an
// ARGB4444 alpha nibble is repeated into the BGRA32 alpha byte.
std::uint32_t ExpectedSpecialised(StandardPixelFormat source, StandardPixelFormat destination, std::uint32_t p)
{
    const std::uint32_t generic = GenericConvert(source, destination, p);
    const std::uint32_t alphaMask = Desc(destination).alphaMask;
    // Only the alpha is replaced; the colours stay as the generic row gave them. Pixel 0x8000
    // becomes 0xF000 in ARGB4444 and 0xFF000000 in BGRA32, and with the bit clear the alpha is 0.
    if (source == StandardPixelFormat::ARGB1555 &&
        (destination == StandardPixelFormat::ARGB4444 || destination == StandardPixelFormat::BGRA32))
        return (generic & ~alphaMask) | ((p & 0x8000u) ? alphaMask : 0u);
    // Multiplying a nibble by 0x11 repeats it: alpha 1 of 0x1001 becomes 0x11. The colours are not
    // repeated, so its blue nibble 1 becomes 0x10 and the whole pixel 0x11000010.
    if (source == StandardPixelFormat::ARGB4444 && destination == StandardPixelFormat::BGRA32)
        return (generic & 0x00FFFFFFu) | (((p >> 12) & 0xFu) * 0x11u) << 24;
    return generic;
}

// Returns the function alone and drops the blitter it was chosen with. Callers pass a fresh
// Blitter() instead, so a conversion row gets none of the state CreateBlitter set up and has to
// know its formats by itself.
BlitRowFunc SpecialisedRow(StandardPixelFormat source, StandardPixelFormat destination, BlitKind kind)
{
    Blitter blitter;
    CreateBlitter(blitter, Desc(destination), Desc(source), kind);
    return blitter.rowFunc;
}

TEST(SpecialisedBlitRows, EveryPair_WritesTheGenericConversionSaveTheWidenedAlphas)
{
    std::mt19937 engine(33);
    for (StandardPixelFormat source : kAllStandard)
        for (StandardPixelFormat destination : kAllStandard)
        {
            if (source == destination)
                continue;
            SCOPED_TRACE(std::string(kNames[int(source)]) + " to " + kNames[int(destination)]);
            const int inBytes = Desc(source).GetBytesPerPixel();
            const int outBytes = Desc(destination).GetBytesPerPixel();
            constexpr int kCount = 300;
            PixelBuffer in(Desc(source), kCount, 1);
            // The first two pixels are the extremes, all bits clear and all bits set; the OR makes
            // the random draw irrelevant. Set stores only as many bytes as the format has.
            in.Set(0, 0, 0);
            in.Set(1, 0, RandomPixel(engine, 4) | 0xFFFFFFFFu);
            for (int i = 2; i < kCount; ++i)
                in.Set(i, 0, RandomPixel(engine, inBytes));

            // Both kinds must give the same pixels, because the scaled one is set up below to step
            // through the source one pixel at a time.
            for (BlitKind kind : {kBlitKindConvert, kBlitKindScaleConvert})
            {
                PixelBuffer out(Desc(destination), kCount, 1);
                BlitRow row;
                row.source = in.bytes.data();
                row.destination = out.bytes.data();
                row.pixelCount = kCount;
                // The scaled form samples every source pixel once, from its centre.
                row.xStart = 0x8000;
                // Positions are 16.16 fixed point. Pixel i is sampled at i * 0x10000 + 0x8000,
                // whose upper half is i, and the half-pixel start keeps it away from the column
                // borders.
                row.xStep = 0x10000;
                SpecialisedRow(source, destination, kind)(Blitter(), row);
                for (int i = 0; i < kCount; ++i)
                    ASSERT_EQ(out.Get(i, 0), ExpectedSpecialised(source, destination, in.Get(i, 0)))
                        << "kind " << kind << " pixel " << std::hex << in.Get(i, 0) << " out bytes " << outBytes;
            }
        }
}

// One pixel and its literal result. Both values are right-aligned in 32 bits, whatever the pixel
// size.
struct SpecialCase
{
    const char* name;
    StandardPixelFormat source;
    StandardPixelFormat destination;
    std::uint32_t input;
    std::uint32_t expected;
};

class SpecialisedConversion : public ::testing::TestWithParam<SpecialCase>
{
};

// Through Blit: unscaled (1 to 1) and nearest-scaled (1 to 2).
TEST_P(SpecialisedConversion, UnscaledAndScaled_GiveThePixel)
{
    const SpecialCase& c = GetParam();
    PixelBuffer source(Desc(c.source), 1, 1);
    source.Set(0, 0, c.input);
    PixelBuffer one(Desc(c.destination), 1, 1);
    Blit(one.View(), source.View(), BlitMode::Copy);
    EXPECT_EQ(one.Get(0, 0), c.expected);
    // Two destination pixels share the only source pixel, so both must equal the unscaled result.
    PixelBuffer two(Desc(c.destination), 2, 1);
    Blit(two.View(), source.View(), BlitMode::Scale);
    EXPECT_EQ(two.Row(), (std::vector<std::uint32_t>{c.expected, c.expected}));
}

// Narrowing truncates. BGRA32 0x41D2DABD keeps the top nibbles 4, D, D and B for ARGB4444; for
// ARGB1555 the top alpha bit of 0x41 is 0 and the colours shift down to 26, 27 and 23, which makes
// 0x6B77. From RGB565, 0x0031 has green 1, which loses its low bit and becomes 0, while alpha is
// set, giving 0x8011. Widening to BGRA32 fills the low colour bits with zeros: 31 becomes 0xF8,
// not 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Pixels, SpecialisedConversion,
    ::testing::Values(
        SpecialCase{"Argb1555AlphaBitToBGRA32", StandardPixelFormat::ARGB1555, StandardPixelFormat::BGRA32, 0x8000,
                    0xFF000000},
        SpecialCase{"Argb1555ClearToBGRA32", StandardPixelFormat::ARGB1555, StandardPixelFormat::BGRA32, 0x0000, 0},
        SpecialCase{"Argb1555AlphaBitToARGB4444", StandardPixelFormat::ARGB1555, StandardPixelFormat::ARGB4444,
                    0x8000, 0xF000},
        SpecialCase{"Argb1555ColoursToARGB4444", StandardPixelFormat::ARGB1555, StandardPixelFormat::ARGB4444,
                    0x7FFF, 0x0FFF},
        SpecialCase{"Argb4444NibblesToBGRA32", StandardPixelFormat::ARGB4444, StandardPixelFormat::BGRA32, 0x1001,
                    0x11000010},
        SpecialCase{"Bgra32TopNibblesToARGB4444", StandardPixelFormat::BGRA32, StandardPixelFormat::ARGB4444,
                    0x41D2DABD, 0x4DDB},
        SpecialCase{"Bgra32TopAlphaBitToARGB1555", StandardPixelFormat::BGRA32, StandardPixelFormat::ARGB1555,
                    0x41D2DABD, 0x6B77},
        SpecialCase{"Rgb565ToARGB1555SetsAlpha", StandardPixelFormat::RGB565, StandardPixelFormat::ARGB1555, 0x0011,
                    0x8011},
        SpecialCase{"Rgb565ToARGB1555DropsLowGreen", StandardPixelFormat::RGB565, StandardPixelFormat::ARGB1555,
                    0x0031, 0x8011},
        SpecialCase{"Rgb565ToBGRA32", StandardPixelFormat::RGB565, StandardPixelFormat::BGRA32, 0xF81F, 0xFFF800F8}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Covers rows that may handle two 16-bit pixels at once: source and destination each start on a
// word or halfway into one, and the counts include an empty row, odd ones with a pixel left over,
// and even ones.
TEST(SpecialisedBlitRows, SixteenBitPairs_AgreeWithSinglePixelsForEveryParity)
{
    const StandardPixelFormat sixteenBit[] = {StandardPixelFormat::RGB565, StandardPixelFormat::ARGB1555,
                                              StandardPixelFormat::ARGB4444};
    std::mt19937 engine(4);
    for (StandardPixelFormat source : sixteenBit)
        for (StandardPixelFormat destination : sixteenBit)
        {
            if (source == destination)
                continue;
            const BlitRowFunc convert = SpecialisedRow(source, destination, kBlitKindConvert);
            for (int sourceOffset : {0, 2})
                for (int destinationOffset : {0, 2})
                    for (int count : {0, 1, 2, 3, 8, 9})
                    {
                        SCOPED_TRACE(std::string(kNames[int(source)]) + " to " + kNames[int(destination)] +
                                     " offsets " + std::to_string(sourceOffset) + "/" +
                                     std::to_string(destinationOffset) + " count " + std::to_string(count));
                        // Word-aligned buffers, so the offsets set the parity.
                        std::vector<std::uint32_t> in(8), out(8, 0xCDCDCDCDu);
                        for (std::uint32_t& w : in)
                            w = engine();
                        auto* inBytes = reinterpret_cast<std::uint8_t*>(in.data()) + sourceOffset;
                        auto* outBytes = reinterpret_cast<std::uint8_t*>(out.data()) + destinationOffset;
                        BlitRow row;
                        row.source = inBytes;
                        row.destination = outBytes;
                        row.pixelCount = count;
                        convert(Blitter(), row);
                        // Looks past the longest count, 9, so that a row writing beyond its
                        // pixelCount is caught: those pixels must still hold the 0xCDCD fill.
                        for (int i = 0; i < 14; ++i)
                        {
                            const std::uint32_t written = LoadPixel<2>(outBytes + 2 * i);
                            const std::uint32_t expected =
                                i < count ? ExpectedSpecialised(source, destination, LoadPixel<2>(inBytes + 2 * i))
                                          : 0xCDCDu;
                            ASSERT_EQ(written, expected) << "pixel " << i;
                        }
                    }
        }
}

// ---------------------------------------------------------------------------
// Bilinear scalers against the per-channel rule: k-bit weights, truncation
// after each pass.

struct Channel
{
    std::uint32_t mask;
    int shift;
};

// What the reference needs to know of a format: k is the number of weight bits, and channels lists
// the parts that are interpolated. Bits in neither channels nor keptFromLeft come out as zero.
struct BilinearFormat
{
    StandardPixelFormat format;
    int k;
    std::vector<Channel> channels;
    std::uint32_t keptFromLeft; // bits taken from the current row's left sample
};

// Blends l0 with r0 and l1 with r1 across, then the two results down. The l samples are the left
// ones, and index 0 is the current row.
std::uint32_t ReferenceBilinear(const BilinearFormat& f, std::uint32_t l0, std::uint32_t r0, std::uint32_t l1,
                                std::uint32_t r1, std::uint32_t x, std::uint32_t rowFraction)
{
    const std::uint32_t w = 1u << f.k;
    // Keeps the top k bits of the fraction and masks off the column number above them. With k = 5,
    // 0x8000 gives weight 16 of 32, and anything below 0x0800 gives 0.
    const std::uint32_t fx = (x >> (16 - f.k)) & (w - 1);
    // Not masked, so rowFraction has to be below 0x10000; otherwise w - fy would wrap around.
    const std::uint32_t fy = rowFraction >> (16 - f.k);
    std::uint32_t out = l0 & f.keptFromLeft;
    for (const Channel& c : f.channels)
    {
        auto v = [&](std::uint32_t p) { return (p & c.mask) >> c.shift; };
        // Each pass drops its low bits before the next one starts. Rounding once at the end could
        // give a different value, so the two shifts must not be merged. The widest case, 255 *
        // 256, fits easily in 32 bits.
        const std::uint32_t top = (v(l0) * (w - fx) + v(r0) * fx) >> f.k;
        const std::uint32_t bottom = (v(l1) * (w - fx) + v(r1) * fx) >> f.k;
        out |= (((top * (w - fy) + bottom * fy) >> f.k) << c.shift) & c.mask;
    }
    return out;
}

// The weight width belongs to the format, not to the channel: RGB565 green has six bits but is
// weighted with five like red and blue. ARGB1555 leaves alpha out of its channels and takes it
// from the left sample instead.
const BilinearFormat kBilinearFormats[] = {
    {StandardPixelFormat::RGB565, 5, {{0xF800, 11}, {0x07E0, 5}, {0x001F, 0}}, 0},
    {StandardPixelFormat::ARGB1555, 5, {{0x7C00, 10}, {0x03E0, 5}, {0x001F, 0}}, 0x8000},
    {StandardPixelFormat::ARGB4444, 4, {{0xF000, 12}, {0x0F00, 8}, {0x00F0, 4}, {0x000F, 0}}, 0},
    {StandardPixelFormat::BGR24, 8, {{0xFF0000, 16}, {0x00FF00, 8}, {0x0000FF, 0}}, 0},
    {StandardPixelFormat::BGRA32, 8, {{0xFF000000, 24}, {0xFF0000, 16}, {0x00FF00, 8}, {0x0000FF, 0}}, 0},
};

TEST(SpecialisedBilinearRows, RandomRows_FollowThePerChannelRule)
{
    std::mt19937 engine(5);
    for (const BilinearFormat& f : kBilinearFormats)
    {
        SCOPED_TRACE(kNames[int(f.format)]);
        const PixelFormatDesc& desc = Desc(f.format);
        const int bytes = desc.GetBytesPerPixel();
        Blitter blitter;
        // Source and destination formats are the same, because these rows only scale.
        CreateBlitter(blitter, desc, desc, kBlitKindFilteredScale);
        ASSERT_NE(blitter.rowFunc, nullptr);
        constexpr int kWidth = 9;
        for (int trial = 0; trial < 200; ++trial)
        {
            PixelBuffer top(desc, kWidth, 1);
            PixelBuffer bottom(desc, kWidth, 1);
            for (int i = 0; i < kWidth; ++i)
            {
                top.Set(i, 0, RandomPixel(engine, bytes));
                bottom.Set(i, 0, RandomPixel(engine, bytes));
            }
            // Positions that stay left of the last column.
            const std::uint32_t start = engine() % (3u << 16);
            const std::uint32_t step = engine() % (1u << 16);
            constexpr int kCount = 6;
            PixelBuffer out(desc, kCount, 1);
            BlitRow row;
            row.source = top.bytes.data();
            row.nextSource = bottom.bytes.data();
            row.destination = out.bytes.data();
            row.pixelCount = kCount;
            row.xStart = start;
            row.xStep = step;
            // Masked to 16 bits, the range ReferenceBilinear relies on.
            row.rowFraction = engine() & 0xFFFFu;
            // Unlike the conversion tests, this hands the row the blitter that CreateBlitter
            // filled in.
            blitter.rowFunc(blitter, row);
            for (int i = 0; i < kCount; ++i)
            {
                const std::uint32_t x = start + static_cast<std::uint32_t>(i) * step;
                // The upper half of the position is the left column; the reference takes the
                // fraction from the lower half.
                const int c = static_cast<int>(x >> 16);
                ASSERT_EQ(out.Get(i, 0), ReferenceBilinear(f, top.Get(c, 0), top.Get(c + 1, 0), bottom.Get(c, 0),
                                                           bottom.Get(c + 1, 0), x, row.rowFraction))
                    << "trial " << trial << " pixel " << i;
            }
        }
    }
}

// Four samples around one position and the literal result, which checks the scalers without going
// through ReferenceBilinear.
struct BilinearCase
{
    const char* name;
    StandardPixelFormat format;
    // The current row's left and right samples, then those of the next row.
    std::uint32_t l0, r0, l1, r1;
    std::uint32_t x; // position within column 0
    std::uint32_t rowFraction;
    std::uint32_t expected;
};

class SpecialisedBilinear : public ::testing::TestWithParam<BilinearCase>
{
};

TEST_P(SpecialisedBilinear, WeightsTheFourSamples)
{
    const BilinearCase& c = GetParam();
    const PixelFormatDesc& desc = Desc(c.format);
    PixelBuffer top(desc, 2, 1);
    PixelBuffer bottom(desc, 2, 1);
    top.Set(0, 0, c.l0);
    top.Set(1, 0, c.r0);
    bottom.Set(0, 0, c.l1);
    bottom.Set(1, 0, c.r1);
    PixelBuffer out(desc, 1, 1);
    Blitter blitter;
    CreateBlitter(blitter, desc, desc, kBlitKindFilteredScale);
    BlitRow row;
    row.source = top.bytes.data();
    row.nextSource = bottom.bytes.data();
    row.destination = out.bytes.data();
    row.pixelCount = 1;
    // With a single pixel the step is never needed, so xStep keeps its default.
    row.xStart = c.x;
    row.rowFraction = c.rowFraction;
    blitter.rowFunc(blitter, row);
    EXPECT_EQ(out.Get(0, 0), c.expected);
}

// Results can be traced by hand. Rgb565HalfWay: 31 * 16 >> 5 = 15 and 63 * 16 >> 5 = 31, packed as
// 0x7BEF. Argb1555KeepsLeftAlpha: the top row gives 15 and the bottom 31, then (15 * 16 + 31 * 16)
// >> 5 = 23 in each colour, 0x5EF7 with the alpha bit clear as in l0. Argb4444QuarterWays: 15 * 4
// >> 4 = 3 in both rows, and 3 again after the second pass. Bgra32HalfWayDown: 255 * 128 >> 8 =
// 127, or 0x7F, in each channel.
INSTANTIATE_TEST_SUITE_P(
    Samples, SpecialisedBilinear,
    ::testing::Values(
        // Half way across, current row only: the truncated mean of each channel.
        BilinearCase{"Rgb565HalfWay", StandardPixelFormat::RGB565, 0xFFFF, 0x0000, 0x1234, 0x1234, 0x8000, 0, 0x7BEF},
        BilinearCase{"Rgb565NoFractions", StandardPixelFormat::RGB565, 0x1234, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0x1234},
        // A fraction below 1/32 of a pixel has no effect.
        BilinearCase{"Rgb565TinyFraction", StandardPixelFormat::RGB565, 0x1234, 0xFFFF, 0xFFFF, 0xFFFF, 0x07FF, 0x07FF,
                     0x1234},
        // Alpha is the current row's left sample's, whatever its neighbours have.
        BilinearCase{"Argb1555KeepsLeftAlpha", StandardPixelFormat::ARGB1555, 0x0000, 0xFFFF, 0xFFFF, 0xFFFF, 0x8000,
                     0x8000, 0x5EF7},
        BilinearCase{"Argb4444QuarterWays", StandardPixelFormat::ARGB4444, 0x0000, 0xFFFF, 0x0000, 0xFFFF, 0x4000,
                     0x4000, 0x3333},
        BilinearCase{"Bgra32HalfWayDown", StandardPixelFormat::BGRA32, 0xFF00FF00, 0, 0x00FF00FF, 0, 0, 0x8000,
                     0x7F7F7F7F}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
} // namespace
