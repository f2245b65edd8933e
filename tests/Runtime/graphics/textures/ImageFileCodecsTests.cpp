/*
 * Exercises image decoding and PNG encoding from end to end, entirely on image files built in
 * memory. The decoding tests pass such bytes to the loader or to one decoder, then compare the
 * size, the format and single pixels of the texture they filled. Row order matters throughout:
 * files store the top row first, while texture and image memory starts with the bottom row, so the
 * expected positions look flipped. Decoding tests share the fixture's recording device, which
 * counts uploads; the encoding tests need no device.
 */
#include "Runtime/graphics/image/Image.h"
#include "Runtime/graphics/textures/ImageFileCodecs.h"
#include "tests/Runtime/graphics/textures/ImageFileFixtures.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Reads one pixel of the largest level straight from the texture's memory, so the pixels must
// still be held there. Rows are taken as tightly packed and y counts from the bottom. In a 2-wide
// ARGB32 texture, pixel (0, 1) starts at byte (1 * 2 + 0) * 4 = 8. The channels come back in the
// memory order of the format, alpha first for ARGB32.
std::vector<int> PixelAt(const Texture2D& texture, int x, int y)
{
    const int bpp = GetBytesFromTextureFormat(texture.GetTextureFormat());
    const std::uint8_t* p = texture.GetRawImageData() + (std::int64_t(y) * texture.GetSourceWidth() + x) * bpp;
    return std::vector<int>(p, p + bpp);
}
} // namespace

TEST_F(TextureFixture, LoadImage_OfNeitherFormatGivesTheQuestionMarkAndTrue)
{
    Texture2D* texture = NewObject<Texture2D>();
    // The PNG signature has eight bytes and these are its first seven, so the data falls one byte
    // short of being recognised.
    const std::uint8_t sevenBytes[7] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A};
    EXPECT_TRUE(LoadImageIntoTexture(*texture, sevenBytes, sizeof(sevenBytes), false, false));
    EXPECT_EQ(texture->GetSourceWidth(), 8);
    EXPECT_EQ(texture->GetSourceHeight(), 8);
    EXPECT_EQ(texture->GetTextureFormat(), RGB24);
    EXPECT_EQ(PixelAt(*texture, 3, 0), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(PixelAt(*texture, 0, 0), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(PixelAt(*texture, 2, 7), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(PixelAt(*texture, 3, 2), (std::vector<int>{255, 255, 255}));
    // The fallback picture goes to the device like a decoded one, in a single upload.
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 8);
}

TEST_F(TextureFixture, LoadImage_PNGRowZeroLandsInTheTopRowAsARGB)
{
    // Row 0 (top) red and opaque, row 1 blue and half transparent.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 255, 128};
    const std::vector<std::uint8_t> file = MakePNG(2, 2, PngKind::RGBA, rgba);
    Texture2D* texture = NewObject<Texture2D>();
    EXPECT_TRUE(LoadImageIntoTexture(*texture, file.data(), file.size(), false, false));
    EXPECT_EQ(texture->GetTextureFormat(), ARGB32);
    // y = 1 is the top row of a 2-high texture, so this is file row 0: RGBA {255, 0, 0, 255} with
    // alpha moved to the front.
    EXPECT_EQ(PixelAt(*texture, 0, 1), (std::vector<int>{255, 255, 0, 0}));
    // Alpha 128 leaves the blue at 255, so the colour is not multiplied by alpha on the way in.
    EXPECT_EQ(PixelAt(*texture, 1, 0), (std::vector<int>{128, 0, 0, 255}));
}

TEST_F(TextureFixture, LoadImage_PNGKindsAllBecomeARGB)
{
    // The samples are laid out as MakePNG wants them for the kind: for four pixels that is 4
    // palette indices, 8 bytes of 16-bit grey or 12 bytes of RGB. topLeft is in ARGB order.
    struct Case
    {
        const char* what;
        PngKind kind;
        std::vector<std::uint8_t> samples;
        std::vector<int> topLeft;
    };
    // Just the first pixel differs from zero, so a wrong row order shows up as a wrong colour. The
    // 16-bit sample 0x8000 drops to 128 and is repeated in the three colour channels; kinds
    // without transparency get alpha 255.
    const Case cases[] = {
        // Palette entry 1 is green with alpha 40 in the tRNS chunk.
        {"palette with transparency", PngKind::PaletteWithTRNS, {1, 0, 0, 0}, {40, 0, 255, 0}},
        {"16-bit grey", PngKind::Grey16, {0x80, 0x00, 0, 0, 0, 0, 0, 0}, {255, 128, 128, 128}},
        {"interlaced RGB", PngKind::InterlacedRGB, {9, 8, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {255, 9, 8, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> file = MakePNG(2, 2, c.kind, c.samples);
        Texture2D* texture = NewObject<Texture2D>();
        EXPECT_TRUE(DecodePNGIntoTexture(*texture, file.data(), file.size()));
        EXPECT_EQ(texture->GetTextureFormat(), ARGB32);
        EXPECT_EQ(PixelAt(*texture, 0, 1), c.topLeft);
    }
}

TEST_F(TextureFixture, LoadImage_JPEGColourAndGreyBecomeRGB24AndKeepTheMipSetting)
{
    for (const bool grey : {false, true})
    {
        SCOPED_TRACE(grey ? "grey" : "colour");
        const std::vector<std::uint8_t> file = MakeJPEG(16, 8, grey, /*progressive*/ false);
        // The texture starts with another size, another format and mip levels. Loading must
        // replace the first two and leave the mip setting alone.
        Texture2D* texture = NewTexture(4, 4, RGBA32, true);
        EXPECT_TRUE(LoadImageIntoTexture(*texture, file.data(), file.size(), false, false));
        EXPECT_EQ(texture->GetTextureFormat(), RGB24);
        EXPECT_EQ(texture->GetSourceWidth(), 16);
        EXPECT_EQ(texture->GetSourceHeight(), 8);
        EXPECT_TRUE(texture->HasMipLevels());
        // The top rows of the picture are bright, the bottom ones dark.
        const std::vector<int> top = PixelAt(*texture, 0, 7);
        // For 8 rows MakeJPEG writes 255 in file row 0 and 0 in file row 7. The limits of 200 and
        // 60 leave room for the losses of JPEG compression.
        const std::vector<int> bottom = PixelAt(*texture, 0, 0);
        EXPECT_GT(top[0], 200);
        EXPECT_LT(bottom[0], 60);
        if (grey)
        {
            EXPECT_TRUE(top[0] == top[1] && top[1] == top[2]);
        }
    }
}

TEST_F(TextureFixture, LoadImage_TruncatedJPEGStillDecodesAndTruncatedPNGFallsBack)
{
    std::vector<std::uint8_t> jpeg = MakeJPEG(64, 64, false, false);
    // A JPEG without its last third must still give a texture of the full size, whereas a PNG that
    // is cut short at any of the lengths below is given up.
    jpeg.resize(jpeg.size() * 2 / 3);
    Texture2D* texture = NewObject<Texture2D>();
    EXPECT_TRUE(LoadImageIntoTexture(*texture, jpeg.data(), jpeg.size(), false, false));
    EXPECT_EQ(texture->GetSourceWidth(), 64);

    const std::vector<std::uint8_t> rgba(64 * 64 * 4, 7);
    std::vector<std::uint8_t> png = MakePNG(64, 64, PngKind::RGBA, rgba);
    // 8 bytes hold just the signature and 33 add the complete IHDR chunk (8 + 4 + 4 + 13 + 4). The
    // last length lacks one byte of the closing chunk's checksum, after all the pixel data.
    for (const size_t keep : {size_t(8), size_t(33), png.size() / 2, png.size() - 1})
    {
        SCOPED_TRACE(keep);
        Texture2D* truncated = NewObject<Texture2D>();
        EXPECT_TRUE(LoadImageIntoTexture(*truncated, png.data(), keep, false, false));
        // The loader returns true either way, so the 8-wide RGB24 picture is what tells the
        // fallback from a decoded 64-wide ARGB32 image.
        EXPECT_EQ(truncated->GetSourceWidth(), 8);
        EXPECT_EQ(truncated->GetTextureFormat(), RGB24);
    }
}

TEST_F(TextureFixture, LoadImage_MarkedNonReadableFreesThePixelsAfterUpload)
{
    const std::vector<std::uint8_t> file = MakeJPEG(8, 8, false, false);
    Texture2D* texture = NewObject<Texture2D>();
    EXPECT_TRUE(LoadImageIntoTexture(*texture, file.data(), file.size(), false, true));
    EXPECT_EQ(device.uploads.size(), 1u);
    // The pixels may go only once the device has them, so one upload is expected together with the
    // null pointer.
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_TRUE(texture->WasMadeUnreadable());
}

TEST(EncodeToPNGTests, EncodesEachSourceFormatWithItsColours)
{
    // pixel holds the bytes as they lie in memory for the format; expected holds them in the
    // file's order, red first and alpha last.
    struct Case
    {
        TextureFormat format;
        std::vector<std::uint8_t> pixel;
        int channels;
        std::vector<std::uint8_t> expected;
    };
    // Formats without alpha must give a 3-channel file. The RGB565 bytes 0x00, 0xF8 form the
    // little-endian value 0xF800, whose upper five bits are the red.
    const Case cases[] = {
        {RGB24, {10, 20, 30}, 3, {10, 20, 30}},
        {BGR24, {30, 20, 10}, 3, {10, 20, 30}},
        // The blitter widens 5-bit red 31 to 248.
        {RGB565, {0x00, 0xF8}, 3, {248, 0, 0}},
        {ARGB32, {40, 10, 20, 30}, 4, {10, 20, 30, 40}},
        {RGBA32, {10, 20, 30, 40}, 4, {10, 20, 30, 40}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        // Two rows: the pixel in the bottom row, black above it.
        std::vector<std::uint8_t> pixels(c.pixel.size() * 2, 0);
        std::memcpy(pixels.data(), c.pixel.data(), c.pixel.size());
        ImageRef image(1, 2, int(c.pixel.size()), c.format, pixels.data());
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(EncodeToPNG(image, png));
        int channels = 0;
        const std::vector<std::uint8_t> decoded = ReadPNGRowsTopDown(png, channels);
        EXPECT_EQ(channels, c.channels);
        // Two rows of one pixel each. This has to stop the test on a mismatch, because the slice
        // below would otherwise start past the end.
        ASSERT_EQ(decoded.size(), size_t(2 * channels));
        // The bottom row comes last in the file.
        EXPECT_EQ(std::vector<std::uint8_t>(decoded.begin() + channels, decoded.end()), c.expected);
    }
}

TEST(EncodeToPNGTests, WritePNGToFile_StoresTheEncodedBytes)
{
    std::uint8_t pixels[3] = {1, 2, 3};
    ImageRef image(1, 1, 3, RGB24, pixels);
    const std::string path = testing::TempDir() + "texture_write_test.png";
    ASSERT_TRUE(WritePNGToFile(image, path));
    std::vector<std::uint8_t> expected;
    // Encoding again to compare relies on the encoder giving identical bytes for the same image.
    ASSERT_TRUE(EncodeToPNG(image, expected));
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_FALSE(WritePNGToFile(image, "/nonexistent-folder/x.png"));
}

// The decoders take a side of 10,000 pixels and refuse one more, in either
// direction, before any pixel is decoded.
TEST_F(TextureFixture, DecodedSides_StopAtTenThousandPixels)
{
    // Both directions are tried exactly at the limit and one past it. Keeping the other side at 1
    // makes the inputs small: 10000 x 1 RGBA is 40,000 bytes.
    const struct
    {
        int width;
        int height;
        bool decoded;
    } cases[] = {{10000, 1, true}, {1, 10000, true}, {10001, 1, false}, {1, 10001, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::vector<std::uint8_t> png =
            MakePNG(c.width, c.height, PngKind::RGBA, std::vector<std::uint8_t>(size_t(c.width) * c.height * 4, 9));
        Texture2D* fromPNG = NewObject<Texture2D>();
        EXPECT_EQ(DecodePNGIntoTexture(*fromPNG, png.data(), png.size()), c.decoded);
        const std::vector<std::uint8_t> jpeg = MakeJPEG(c.width, c.height, true, false);
        Texture2D* fromJPEG = NewObject<Texture2D>();
        EXPECT_EQ(DecodeJPEGIntoTexture(*fromJPEG, jpeg.data(), jpeg.size()), c.decoded);
        if (c.decoded)
        {
            EXPECT_EQ(fromPNG->GetSourceWidth(), c.width);
            EXPECT_EQ(fromJPEG->GetSourceHeight(), c.height);
        }
    }
}
