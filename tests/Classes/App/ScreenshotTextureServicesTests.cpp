#include "Classes/App/ScreenshotTextureServices.h"
#include "Classes/Nexil/ScreenshotImage.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>

namespace
{
class ScreenshotTextureServicesTest : public TextureFixture
{
protected:
    ScreenshotTextureServices services;
};

TEST_F(ScreenshotTextureServicesTest, LiveTextures_ListEveryTextureAndForgetDestroyedOnes)
{
    Texture2D* plain = NewTexture(4, 4, RGBA32);
    Texture2D* mipped = NewTexture(8, 8, RGBA32, true);
    std::vector<int> ids = services.liveTextures();
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected{plain->GetInstanceID(), mipped->GetInstanceID()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
    EXPECT_FALSE(services.textureHasMipMap(plain->GetInstanceID()));
    EXPECT_TRUE(services.textureHasMipMap(mipped->GetInstanceID()));

    const int gone = plain->GetInstanceID();
    DestroyObjectByInstanceID(gone);
    EXPECT_FALSE(services.textureExists(gone));
    EXPECT_TRUE(services.textureExists(mipped->GetInstanceID()));
    // Entries of a destroyed texture answer defaults and touch nothing.
    services.setTextureMipBias(gone, -2.0f);
    services.applyTextureSettings(gone);
    EXPECT_EQ(services.textureMipBias(gone), 0.0f);
    EXPECT_FALSE(services.textureHasMipMap(gone));
    EXPECT_EQ(services.liveTextures(), std::vector<int>{mipped->GetInstanceID()});
}

TEST_F(ScreenshotTextureServicesTest, MipBias_IsStoredBySetAndReachesTheDeviceOnlyWhenApplied)
{
    Texture2D* texture = NewTexture(8, 8, RGBA32, true);
    const int id = texture->GetInstanceID();
    device.params.clear();
    services.setTextureMipBias(id, -1.5f);
    EXPECT_EQ(services.textureMipBias(id), -1.5f);
    EXPECT_EQ(texture->GetMipBias(), -1.5f);
    EXPECT_TRUE(device.params.empty());
    services.applyTextureSettings(id);
    ASSERT_EQ(device.params.size(), 1u);
    EXPECT_EQ(device.params[0].textureID, texture->GetTextureID());
}

TEST_F(ScreenshotTextureServicesTest, AnisoLimits_AreTheTexturesProcessWideLimits)
{
    Texture2D* texture = NewTexture(8, 8, RGBA32, true);
    texture->GetSettings().m_FilterMode = 2;
    int minimum = 0;
    int maximum = 0;
    services.getAnisoLimits(&minimum, &maximum);
    int textureMinimum = -1;
    int textureMaximum = -1;
    Texture::GetGlobalAnisoLimits(textureMinimum, textureMaximum);
    EXPECT_EQ(minimum, textureMinimum);
    EXPECT_EQ(maximum, textureMaximum);

    // The capture's raised limits drive a texture asking for none to 16.
    services.setAnisoLimits(16, 16);
    device.params.clear();
    services.applyTextureSettings(texture->GetInstanceID());
    ASSERT_EQ(device.params.size(), 1u);
    EXPECT_EQ(device.params[0].aniso, 16);

    services.setAnisoLimits(minimum, maximum);
    services.getAnisoLimits(&textureMinimum, &textureMaximum);
    EXPECT_EQ(textureMinimum, minimum);
    EXPECT_EQ(textureMaximum, maximum);
}

// Pixels whose colour names their row, so the file's row order shows.
struct EncodedShot
{
    bool ok = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<uint8_t> rgb;
};

EncodedShot DecodeShot(const std::vector<uint8_t>& png)
{
    EncodedShot shot;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return shot;
    image.format = PNG_FORMAT_RGB;
    shot.width = image.width;
    shot.height = image.height;
    shot.rgb.resize(PNG_IMAGE_SIZE(image));
    shot.ok = png_image_finish_read(&image, nullptr, shot.rgb.data(), 0, nullptr) != 0;
    return shot;
}

TEST(ScreenshotPNGEncoderTest, EngineEncoder_WritesTheWindowsTopRowFirstAndIsTakenBackOnUninstall)
{
    for (ScreenshotImageFormat format : {kScreenshotImageRGBA32, kScreenshotImageRGB24})
    {
        SCOPED_TRACE(format);
        ScreenshotImage image;
        ASSERT_TRUE(image.Init(3, 2, format));
        const int bpp = format == kScreenshotImageRGB24 ? 3 : 4;
        // Read-back row 0 is the bottom of the frame; the file starts with the top row.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
            {
                uint8_t* pixel = image.pixels() + r * image.rowBytes() + c * bpp;
                pixel[0] = uint8_t(c * 40);
                pixel[1] = uint8_t(r * 100 + 50);
                pixel[2] = 7;
                // Opaque: the reader composes the alpha over black.
                if (bpp == 4)
                    pixel[3] = 255;
            }
        std::vector<uint8_t> png;
        EXPECT_FALSE(EncodeImageAsPNG(image, png));
        EXPECT_TRUE(png.empty());

        InstallScreenshotPNGEncoder();
        ASSERT_TRUE(EncodeImageAsPNG(image, png));
        UninstallScreenshotPNGEncoder();
        const EncodedShot shot = DecodeShot(png);
        ASSERT_TRUE(shot.ok);
        ASSERT_EQ(shot.width, 3u);
        ASSERT_EQ(shot.height, 2u);
        for (int fileRow = 0; fileRow < 2; ++fileRow)
            for (int c = 0; c < 3; ++c)
            {
                const uint8_t* pixel = shot.rgb.data() + (fileRow * 3 + c) * 3;
                EXPECT_EQ(pixel[0], c * 40);
                EXPECT_EQ(pixel[1], (1 - fileRow) * 100 + 50) << "file row " << fileRow;
                EXPECT_EQ(pixel[2], 7);
            }
        EXPECT_FALSE(EncodeImageAsPNG(image, png));
    }
}
} // namespace
