/*
 * Checks which format a texture is uploaded in on ES 2.0 and ES 3.0, and how large its compressed
 * levels are. No GL context is needed, because the answer depends on the requested format and a
 * capabilities structure that each test fills in. Warnings are part of the result: a console hook
 * collects them as text, and the tests compare the whole list, so an extra or missing line fails
 * too.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/TextureFormatsGLES.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

namespace
{
// Lives outside the fixture because the hook is a plain function and has no access to the test
// object.
std::vector<std::string> s_Console;

// Keeps one entry per message, with the text after 511 characters cut off.
int RecordConsole(int, const char* format, va_list args)
{
    char line[512];
    std::vsnprintf(line, sizeof(line), format, args);
    s_Console.push_back(line);
    return 0;
}

class TextureFormatsGLESTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Console.clear();
        SetConsoleHook(&RecordConsole);
        // Starts with no format supported, so a test marks just the ones it needs. This is the
        // fixture's own copy and not the global capabilities.
        for (bool& supported : caps.supportsTextureFormat)
            supported = false;
    }
    // The hook is global and has to be removed, or later tests would go on recording here.
    void TearDown() override { SetConsoleHook(nullptr); }
    GraphicsCapabilities caps;
};
} // namespace

TEST_F(TextureFormatsGLESTests, GLES20_UnsupportedBlockFormatsDecompressWithTheirFamilysWarning)
{
    struct Case
    {
        TextureFormat format;
        const char* warning;
    };
    for (const Case& c : {Case{PVRTC_RGB_4BPP, "WARNING: PVRTC texture format is not supported, decompressing texture\n"},
                          Case{DXT5, "WARNING: DXT texture format is not supported, decompressing texture\n"},
                          Case{ETC1_RGB8, "WARNING: ETC texture format is not supported, decompressing texture\n"},
                          Case{ATC_RGB, "WARNING: ATC texture format is not supported, decompressing texture\n"}})
    {
        SCOPED_TRACE(c.format);
        // Emptied for each case, so the comparison below proves exactly one warning per format.
        s_Console.clear();
        const ResolvedTextureFormat resolved = ResolveTextureFormatGLES20(c.format, caps);
        EXPECT_TRUE(resolved.decompress);
        EXPECT_FALSE(resolved.uploadCompressed);
        // The target is RGBA32 for the formats without alpha as well.
        EXPECT_EQ(resolved.uploadFormat, RGBA32);
        EXPECT_EQ(s_Console, (std::vector<std::string>{c.warning}));
    }
    // ETC2 has no GL format on this device and decompresses without a word.
    s_Console.clear();
    EXPECT_TRUE(ResolveTextureFormatGLES20(ETC2_RGBA8, caps).decompress);
    EXPECT_TRUE(s_Console.empty());
}

TEST_F(TextureFormatsGLESTests, GLES20_SupportedFormatsGoUnchangedAndOthersToTheirFallback)
{
    caps.supportsTextureFormat[RGBA32] = true;
    caps.supportsTextureFormat[PVRTC_RGB_4BPP] = true;
    caps.supportsTextureFormat[ARGB32] = true;
    const ResolvedTextureFormat rgba = ResolveTextureFormatGLES20(RGBA32, caps);
    EXPECT_EQ(rgba.uploadFormat, RGBA32);
    EXPECT_FALSE(rgba.convert);
    const ResolvedTextureFormat pvrtc = ResolveTextureFormatGLES20(PVRTC_RGB_4BPP, caps);
    EXPECT_TRUE(pvrtc.uploadCompressed);
    EXPECT_FALSE(pvrtc.decompress);
    // ARGB32 has no GL format at all: converted to RGBA32 even when marked.
    const ResolvedTextureFormat argb = ResolveTextureFormatGLES20(ARGB32, caps);
    EXPECT_TRUE(argb.convert);
    EXPECT_EQ(argb.uploadFormat, RGBA32);
    // Neither BGR24 nor its fallback RGB24 is marked as supported: the fallback is returned
    // without checking it against the capabilities.
    EXPECT_EQ(ResolveTextureFormatGLES20(BGR24, caps).uploadFormat, RGB24);
    EXPECT_EQ(ResolveTextureFormatGLES20(LuminanceAlpha16, caps).uploadFormat, Alpha8);
    // Conversions on ES 2.0 are silent, unlike the ARGB32 one on ES 3.0 in the next test.
    EXPECT_TRUE(s_Console.empty());
    // PVRTC has no sRGB variant on this device.
    EXPECT_LE(GetTextureFormatGLES20(PVRTC_RGB_4BPP).srgbFormat, 0);
}

TEST_F(TextureFormatsGLESTests, GLES30_ConvertsAndDecompressesWithItsWarnings)
{
    const ResolvedTextureFormat argb = ResolveTextureFormatGLES30(ARGB32, caps);
    EXPECT_TRUE(argb.convert);
    EXPECT_EQ(argb.uploadFormat, RGBA32);
    const ResolvedTextureFormat etc2 = ResolveTextureFormatGLES30(ETC2_RGB8, caps);
    EXPECT_TRUE(etc2.decompress);
    caps.supportsTextureFormat[EAC_R11] = true;
    EXPECT_TRUE(ResolveTextureFormatGLES30(EAC_R11, caps).uploadCompressed);
    // RGB24 is not marked as supported here, but needs no conversion.
    EXPECT_FALSE(ResolveTextureFormatGLES30(RGB24, caps).convert);
    // The first warning prints the formats as numbers: ARGB32 is 5 and RGBA32 is 4. The EAC_R11
    // and RGB24 calls add nothing to the list.
    EXPECT_EQ(s_Console, (std::vector<std::string>{"WARNING: no native support for texture format 5, converting to 4!\n",
                                                   "WARNING: ETC2 compressed texture format not supported, "
                                                   "decompressing!\n"}));
    EXPECT_EQ(GetTextureFormatGLES30(ETC1_RGB8).internalFormat, 0x9274);
    EXPECT_EQ(GetTextureFormatGLES30(TextureFormat(56)).internalFormat, 0x93B4);
}

TEST(TextureFormatsGLESSizes, CompressedLevelsAreWholeBlocksOrThePVRTCMinimum)
{
    struct Case
    {
        TextureFormat format;
        int width, height;
        std::int64_t bytes;
    };
    // Block formats round each side up to whole 4 x 4 blocks: ETC1 at 5 x 5 takes 2 x 2 blocks of
    // 8 bytes, 32 in all, and DXT5 at 5 x 4 takes 2 x 1 blocks of 16, also 32. PVRTC has a minimum
    // of 32 bytes, which covers 1 x 1 at 2 bits and 4 x 4 at 4 bits per pixel; above it the size
    // follows the area, so 16 x 8 at 4 bits gives 64.
    for (const Case c : {Case{ETC1_RGB8, 5, 5, 32}, Case{DXT1, 1, 1, 8}, Case{DXT3, 4, 8, 32}, Case{DXT5, 5, 4, 32},
                         Case{PVRTC_RGB_2BPP, 1, 1, 32}, Case{PVRTC_RGBA_4BPP, 4, 4, 32},
                         Case{PVRTC_RGB_4BPP, 16, 8, 64}, Case{ETC2_RGBA8, 4, 4, 16}})
    {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.width << "x" << c.height);
        EXPECT_EQ(GetCompressedLevelSizeGLES(c.format, c.width, c.height), c.bytes);
    }
    EXPECT_STREQ(GetCompressedFormatFamilyName(TextureFormat(50)), "UNKNOWN");
}
