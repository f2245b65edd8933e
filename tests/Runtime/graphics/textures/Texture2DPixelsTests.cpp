/*
 * Checks pixel access on Texture2D from both sides: SetPixels writing float colours into the
 * stored format, and GetPixels32 reading a level back as four bytes per pixel. The tests look
 * straight at the raw image bytes, so byte order and rounding are pinned exactly. Untouched memory
 * is recognised by the 0xCD fill that a new texture starts with, and refusals are recognised by
 * the captured log.
 */
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <cstring>

TEST(MipLevelForSizeTests, PicksTheFirstLevelNoLargerThanTheTarget)
{
    struct Case
    {
        int w, h, tw, th, expected;
    };
    // A 256x128 texture has the levels 256x128, 128x64 and so on, and a 100x100 target expects
    // level 1, although 128 is still wider than 100. The zero target on 8x8 expects 4, one past
    // the 1x1 level, which is level 3.
    for (const Case c : {Case{256, 256, 64, 64, 2}, Case{256, 128, 100, 100, 1}, Case{16, 16, 64, 64, 0},
                         Case{100, 60, 25, 15, 2}, Case{8, 8, 0, 0, 4}})
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " for " << c.tw << "x" << c.th);
        EXPECT_EQ(GetMipLevelForSize(c.w, c.h, c.tw, c.th), c.expected);
    }
}

TEST_F(TextureFixture, SetPixels_ClampsAndRoundsEachComponentToAByte)
{
    Texture2D* texture = NewTexture(3, 1, RGBA32);
    const ColorRGBAf colors[3] = {{-0.2f, 1.7f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.25f, 0.75f}, {0.1f, 0.2f, 0.6f, 0.4f}};
    texture->SetPixels(0, 0, 3, 1, 3, colors, 0, 0);
    const std::uint8_t* p = texture->GetRawImageData();
    // Components are clamped to 0..1, scaled by 255 and rounded to nearest: 0.5 gives 127.5 and
    // becomes 128, 0.25 gives 63.75 and becomes 64, 0.75 gives 191.25 and becomes 191.
    EXPECT_EQ(std::vector<int>(p, p + 12), (std::vector<int>{0, 255, 128, 255, 0, 255, 64, 191, 26, 51, 153, 102}));
}

TEST_F(TextureFixture, SetPixels_WritesEachFormatsByteOrder)
{
    const ColorRGBAf color(1.0f, 0.5f, 0.0f, 0.25f);
    struct Case
    {
        TextureFormat format;
        std::vector<int> bytes;
    };
    for (const Case& c : {Case{Alpha8, {64}}, Case{RGB24, {255, 128, 0}}, Case{ARGB32, {64, 255, 128, 0}},
                          // 0xFC00 + green 32 << 5: red 31, green 32, blue 0, little-endian.
                          Case{RGB565, {0x00, 0xFC}}})
    {
        SCOPED_TRACE(c.format);
        Texture2D* texture = NewTexture(4, 1, c.format);
        texture->SetPixels(3, 0, 1, 1, 1, &color, 0, 0);
        const int bpp = GetBytesFromTextureFormat(c.format);
        // The colour went to x = 3, so its bytes start three pixels in; for RGB24 that is offset
        // 9.
        const std::uint8_t* p = texture->GetRawImageData() + 3 * bpp;
        EXPECT_EQ(std::vector<int>(p, p + bpp), c.bytes);
        // The pixels before the rectangle keep the fill.
        EXPECT_EQ(texture->GetRawImageData()[0], 0xCD);
    }
}

TEST_F(TextureFixture, SetPixels_RefusesBadRequestsWithoutWriting)
{
    Texture2D* texture = NewTexture(4, 4, RGBA32, true);
    Texture2D* rgba4444 = NewTexture(4, 4, RGBA4444);
    Texture2D* etc = NewTexture(4, 4, ETC2_RGBA8);
    // Zero colours differ from the 0xCD fill, so a refused call that still wrote something would
    // show in the final loop.
    const std::vector<ColorRGBAf> colors(16, ColorRGBAf(0, 0, 0, 0));
    LogCapture log;
    // Each call from here on breaks one rule, and the messages below are expected in the same
    // order. The last argument is the image index, and this texture has just image 0.
    texture->SetPixels(0, 0, 1, 1, 1, colors.data(), 0, 1);
    texture->SetPixels(0, 0, 1, 1, 1, colors.data(), 3, 0);
    texture->SetPixels(0, 0, 4, 4, 15, colors.data(), 0, 0);
    texture->SetPixels(1, 0, 4, 1, 16, colors.data(), 0, 0);
    // Bounds are those of the chosen level, not of the texture: level 1 is 2x2, and 1 + 2 passes
    // its width of 2.
    texture->SetPixels(1, 0, 2, 2, 4, colors.data(), 1, 0);
    texture->SetPixels(-1, 0, 1, 1, 1, colors.data(), 0, 0);
    texture->SetPixels(0, 0, 2, -1, 16, colors.data(), 0, 0);
    rgba4444->SetPixels(0, 0, 1, 1, 1, colors.data(), 0, 0);
    etc->SetPixels(0, 0, 1, 1, 1, colors.data(), 0, 0);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"SetPixels called on an undefined image (valid values are 0 - 0",
                                        "Invalid mip level", "Array size must be at least width*height",
                                        "Texture rectangle is out of bounds", "Texture rectangle is out of bounds",
                                        "Texture rectangle is out of bounds", "Width and height must be positive",
                                        "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8",
                                        "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"}));
    for (int i = 0; i < texture->GetCompleteImageSize(); ++i)
        ASSERT_EQ(texture->GetRawImageData()[i], 0xCD) << i;
}

TEST_F(TextureFixture, CheckReadable_NamesTheTextureThatHasNoPixels)
{
    Texture2D* texture = NewTexture(4, 4, RGBA32);
    texture->SetName("Bricks");
    texture->Apply(false, true);
    LogCapture log;
    std::uint8_t pixels[64];
    EXPECT_FALSE(texture->CheckReadable());
    EXPECT_FALSE(texture->GetPixels32(0, pixels));
    // Both calls above return false, yet the message is expected once for the pair.
    EXPECT_EQ(log.CountContaining("Texture 'Bricks' is not readable"), 1);
}

TEST_F(TextureFixture, GetPixels32_OfASmallPVRTCLevelWritesOnlyTheLevel)
{
    Texture2D* texture = NewTexture(32, 32, PVRTC_RGB_4BPP, true);
    std::memset(texture->GetRawImageData(), 0, size_t(texture->GetCompleteImageSize()));
    // Mip 3 is 4x4; the decoder works on 8x8. Guard bytes follow the 4x4 pixels.
    std::vector<std::uint8_t> out(4 * 4 * 4 + 64, 0xAB);
    EXPECT_TRUE(texture->GetPixels32(3, out.data()));
    EXPECT_NE(out[0], 0xAB);
    for (size_t i = 4 * 4 * 4; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0xAB) << i;
}

TEST_F(TextureFixture, GetPixels32_ConvertsUncompressedLevelsToRGBA)
{
    Texture2D* texture = NewTexture(2, 1, RGB24);
    const std::uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(texture->GetRawImageData(), rgb, 6);
    std::uint8_t out[8] = {};
    // RGB24 holds no alpha, so each converted pixel gets 255 as its fourth byte.
    EXPECT_TRUE(texture->GetPixels32(0, out));
    EXPECT_EQ(std::vector<int>(out, out + 8), (std::vector<int>{1, 2, 3, 255, 4, 5, 6, 255}));
}
