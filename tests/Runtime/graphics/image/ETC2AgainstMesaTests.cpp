// The CPU ETC2 and EAC decoders against Mesa's, block for block, on random
// blocks of every colour mode.

#include "Runtime/graphics/image/TextureDecompression.h"
#include "tests/support/MesaTextureDecoder.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace
{
// The values double as indices into kModeNames and into the per-mode counts of RandomBlocks, so
// the order here and there has to stay the same.
enum class Mode
{
    Individual,
    Differential,
    T,
    H,
    Planar,
};
constexpr const char* kModeNames[] = {"individual", "differential", "T", "H", "planar"};

// Which mode a colour block is in, read from its first four bytes.
Mode ModeOf(const std::uint8_t* block, bool punchThrough)
{
    // Bit 1 of byte 3 selects individual mode when clear, but only in formats without
    // punch-through alpha. There the same bit carries opacity, so it must not be read as a mode.
    if (!punchThrough && (block[3] & 2) == 0)
        return Mode::Individual;
    // The delta is a three-bit two's complement number, 4 to 7 standing for -4 to -1, added to a
    // five-bit base. Byte 0xF9 has base 31 and delta 1, and 32 overflows; 0xFF has delta -1, and
    // 30 fits.
    auto overflows = [](int base, int delta) {
        const int d = delta >= 4 ? delta - 8 : delta;
        return base + d < 0 || base + d > 31;
    };
    // Red, green and blue are tested in this order and the first overflow decides: a block whose
    // red and green both overflow is T, not H.
    if (overflows(block[0] >> 3, block[0] & 7))
        return Mode::T;
    if (overflows(block[1] >> 3, block[1] & 7))
        return Mode::H;
    if (overflows(block[2] >> 3, block[2] & 7))
        return Mode::Planar;
    return Mode::Differential;
}

struct FormatCase
{
    const char* name;
    TextureFormat format;
    unsigned glFormat;
    int blockBytes;
    bool punchThrough;
};

// Random blocks, kept until every mode the format has holds its share: modes
// other than individual and differential come up in a few percent of random
// blocks only.
std::vector<std::uint8_t> RandomBlocks(const FormatCase& f, int blockCount, std::vector<Mode>& modes)
{
    // The fixed seed gives the same blocks on each run, and adding the format gives each format
    // its own sequence.
    std::mt19937 engine(2024 + f.format);
    const int modeCount = f.punchThrough ? 4 : 5;
    // For 2048 blocks and five modes this is 409, which leaves three blocks over; with four modes
    // it is 512 and comes out even.
    const int perMode = blockCount / modeCount;
    std::array<int, 5> counts{};
    if (f.punchThrough)
        counts[int(Mode::Individual)] = perMode; // no such mode: every block is differential
    std::vector<std::uint8_t> blocks;
    while (static_cast<int>(modes.size()) < blockCount)
    {
        std::uint8_t block[16];
        for (std::uint8_t& b : block)
            b = static_cast<std::uint8_t>(engine());
        // A 16-byte block holds its alpha half first, so the mode bits are in the second eight
        // bytes.
        const std::uint8_t* colour = block + (f.blockBytes == 16 ? 8 : 0);
        const Mode mode = ModeOf(colour, f.punchThrough);
        // A block of a mode that already has its share is dropped until all shares are full. After
        // that the few left over from the division, three of 2048, may be of any mode; without the
        // second condition the loop would never end.
        if (counts[int(mode)] >= perMode && static_cast<int>(modes.size()) < perMode * modeCount)
            continue;
        ++counts[int(mode)];
        modes.push_back(mode);
        blocks.insert(blocks.end(), block, block + f.blockBytes);
    }
    return blocks;
}

class Etc2AgainstMesa : public ::testing::TestWithParam<FormatCase>
{
protected:
    // One decoder serves all tests of the suite. It stays null where no context can be made, which
    // the test turns into a skip.
    static void SetUpTestSuite() { s_Mesa = MesaTextureDecoder::Create(); }
    static void TearDownTestSuite() { s_Mesa.reset(); }
    static inline std::unique_ptr<MesaTextureDecoder> s_Mesa;
};

TEST_P(Etc2AgainstMesa, RandomBlocksOfEveryMode_DecodeAsMesaDoes)
{
    if (!s_Mesa)
        GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
    const FormatCase& f = GetParam();
    // 64 x 32 blocks.
    constexpr int kWidth = 256;
    constexpr int kHeight = 128;
    std::vector<Mode> modes;
    const std::vector<std::uint8_t> data = RandomBlocks(f, (kWidth / 4) * (kHeight / 4), modes);
    ASSERT_EQ(static_cast<std::int64_t>(data.size()), CalculateImageSize(kWidth, kHeight, f.format));

    const std::vector<std::uint8_t> expected = s_Mesa->Decode(f.glFormat, kWidth, kHeight, data);
    ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth * kHeight * 4)) << "Mesa refused the texture";
    // The fill makes pixels the decoder leaves unwritten show up as mismatches.
    std::vector<std::uint8_t> decoded(expected.size(), 0xCD);
    ASSERT_TRUE(DecompressNativeTextureFormat(f.format, kWidth, kHeight, data.data(), kWidth, kHeight, decoded.data()));

    // Both loops stop at eight mismatches, so a broken decoder doesn't report all 32768 pixels.
    int mismatches = 0;
    for (int y = 0; y < kHeight && mismatches < 8; ++y)
        for (int x = 0; x < kWidth && mismatches < 8; ++x)
        {
            const size_t at = (static_cast<size_t>(y) * kWidth + x) * 4;
            // Widened to int so that the failure message prints numbers rather than characters.
            const std::array<int, 4> ours = {decoded[at], decoded[at + 1], decoded[at + 2], decoded[at + 3]};
            const std::array<int, 4> theirs = {expected[at], expected[at + 1], expected[at + 2], expected[at + 3]};
            if (ours == theirs)
                continue;
            ++mismatches;
            // Blocks are stored row by row, 64 to a row, in step with modes: pixel (5, 9) is in
            // block 2 * 64 + 1 = 129.
            const int block = (y / 4) * (kWidth / 4) + x / 4;
            ADD_FAILURE() << "pixel " << x << "," << y << " of a " << kModeNames[int(modes[size_t(block)])]
                          << " block: ours " << ours[0] << " " << ours[1] << " " << ours[2] << " " << ours[3]
                          << ", Mesa " << theirs[0] << " " << theirs[1] << " " << theirs[2] << " " << theirs[3];
        }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Etc2AgainstMesa,
    ::testing::Values(FormatCase{"RGB8", ETC2_RGB8, kGLCompressedRGB8ETC2, 8, false},
                      FormatCase{"PunchThrough", ETC2_RGB8_PUNCHTHROUGH_ALPHA1,
                                 kGLCompressedRGB8PunchthroughAlpha1ETC2, 8, true},
                      FormatCase{"RGBA8", ETC2_RGBA8, kGLCompressedRGBA8ETC2EAC, 16, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
} // namespace
