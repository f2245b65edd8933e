/*
 * Uploads small textures through the OpenGL ES device and reads the pixels back through a
 * framebuffer, to show that format conversion, decompression, level skipping and padding give GL
 * the right data. Where a readback would not tell enough, the tests compare recorded GL calls,
 * console lines, log messages or the byte count registered for the texture. The fixture owns the
 * device, the console hook and the list of IDs, and deletes them through the device at the end.
 * Several tests change the global capabilities to force a path, which relies on the fixture
 * restoring them.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/AllocationRegistry.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/image/TextureDecompression.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/LogCapture.h"

#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Shared by the hook and the tests. It has to live outside the fixture because the hook is a plain
// function without a context pointer.
std::vector<std::string> s_UploadConsole;

int RecordUploadConsole(int, const char* format, va_list args)
{
    // Lines longer than 511 characters are cut by vsnprintf, which still terminates them, so an
    // exact comparison only works for shorter ones.
    char line[512];
    std::vsnprintf(line, sizeof(line), format, args);
    s_UploadConsole.push_back(line);
    return 0;
}

// Matches whole lines, including the newline at the end, so expected strings must carry it too.
int CountUploadConsole(const std::string& line)
{
    int count = 0;
    for (const std::string& entry : s_UploadConsole)
        count += entry == line ? 1 : 0;
    return count;
}

using Pixels = std::vector<std::uint8_t>;

// The device of the context's API with its console lines recorded; every
// texture ID it hands out is deleted through the device afterwards.
class TextureUploadGLESTest : public GLESContextTest
{
protected:
    // The old lines are cleared before the hook goes in, so a test sees only its own output. The
    // capabilities are saved after the device is created, and so before a test can alter them.
    void SetUp() override
    {
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        SetGfxDevice(m_Device.get());
        m_SavedCaps = GetGraphicsCaps();
        s_UploadConsole.clear();
        SetConsoleHook(&RecordUploadConsole);
        glGenFramebuffers(1, &m_Framebuffer);
    }

    // The textures go first, while the device is still alive and installed. IDs a test has already
    // deleted, or that never got a GL texture, stay in the list; deleting those sends nothing to
    // GL.
    void TearDown() override
    {
        if (!m_Device)
            return;
        SetConsoleHook(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
        for (int id : m_TextureIDs)
            m_Device->DeleteTexture(id);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        SetGfxDevice(nullptr);
        m_Device.reset();
        // GL errors stay pending until they are read, and some tests switch on formats the driver
        // may not have without checking for errors. Draining them keeps the next test's error
        // check from failing.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    bool IsGLES3() const { return GLESTestContext::API() == 3; }

    // Hands out an ID only. The GL texture comes with the first upload, so NameOf returns 0 until
    // then.
    int NewTexture()
    {
        const int id = m_Device->CreateTextureID();
        m_TextureIDs.push_back(id);
        return id;
    }

    GLuint NameOf(int textureID) const { return static_cast<GLuint>(FindRegisteredNativeTexture(textureID)); }

    // The RGBA bytes of a texture level (or cube face, or volume slice),
    // read through a framebuffer it is attached to. Empty when the
    // attachment cannot be rendered to.
    Pixels ReadLevel(int textureID, int width, int height, int level = 0, GLenum target = GL_TEXTURE_2D,
                     int layer = -1)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        // A slice of a volume has no 2D target of its own and is attached by layer instead; target
        // is then ignored. This branch needs 3.0, and the one caller that passes a layer has
        // already returned on 2.0.
        if (layer >= 0)
            glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, NameOf(textureID), level, layer);
        else
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, NameOf(textureID), level);
        // Stays empty when the framebuffer is incomplete, so a comparison with expected pixels
        // fails instead of matching leftover data.
        Pixels pixels;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        {
            pixels.resize(static_cast<size_t>(width) * height * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    }

    // Returns -1 when nothing is registered, which differs from an entry of 0 bytes: the volume
    // test meets both.
    static std::int64_t RegisteredBytes(int textureID)
    {
        RegisteredAllocation entry{};
        if (!FindRegisteredAllocation(TextureMemoryKeyGLES(textureID), entry))
            return -1;
        return static_cast<std::int64_t>(entry.size);
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GraphicsCapabilities m_SavedCaps;
    std::vector<int> m_TextureIDs;
    GLuint m_Framebuffer = 0;
};

// Four pixels, each in the layout of its format, and what they read back as.
struct UncompressedCase
{
    const char* name;
    TextureFormat format;
    Pixels stored;
    Pixels expected; // RGBA, row 0 first
    const char* es3Console; // the conversion warning on OpenGL ES 3.0, or ""
};

std::vector<UncompressedCase> UncompressedCases()
{
    // The fourth pixel (10, 20, 30) has three different channels, so a swap of any two shows up;
    // ARGB32 stores it as 255, 10, 20, 30 and BGR24 as 30, 20, 10. The 24-bit rows are 6 bytes
    // long, not a multiple of GL's default unpack alignment of 4, so they also check that rows are
    // read tightly packed.
    return {
        {"RGBA32 unchanged", RGBA32, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255},
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255}, ""},
        {"ARGB32 converted", ARGB32, {255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30},
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255},
         "WARNING: no native support for texture format 5, converting to 4!\n"},
        {"RGB24 unchanged", RGB24, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30},
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255}, ""},
        {"BGR24 converted", BGR24, {0, 0, 255, 0, 255, 0, 255, 0, 0, 30, 20, 10},
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255},
         "WARNING: no native support for texture format 8, converting to 3!\n"},
    };
}
} // namespace

TEST_F(TextureUploadGLESTest, UncompressedFormatsReadBackTheirPixelsOnBothContexts)
{
    for (const UncompressedCase& c : UncompressedCases())
    {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because the count below would otherwise include warnings from
        // earlier formats.
        s_UploadConsole.clear();
        const int id = NewTexture();
        m_Device->UploadTexture2D(id, kTexDim2D, c.stored.data(), int(c.stored.size()), 2, 2, c.format, 1, 0, 0, 0,
                                  0);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        // Alpha reads as 255 for the 24-bit formats, since GL supplies 1.0 for a channel the
        // texture lacks.
        EXPECT_EQ(c.expected, ReadLevel(id, 2, 2));
        if (IsGLES3() && c.es3Console[0] != '\0')
        {
            EXPECT_EQ(1, CountUploadConsole(c.es3Console));
        }
        EXPECT_EQ(CalculateImageSize(2, 2, c.format), RegisteredBytes(id));
    }
}

TEST_F(TextureUploadGLESTest, UnsupportedPVRTCIsDecompressedWithTheWarningAndReadsBackTheDecodedPixels)
{
    // Mesa has no PVRTC; the engine's decoder fills in on both contexts.
    ASSERT_FALSE(GetGraphicsCaps().supportsTextureFormat[PVRTC_RGBA_4BPP]);
    // The fixed seed gives the same blocks on every run. Random bytes will do, because any bit
    // pattern is a decodable PVRTC block; 8x8 at 4 bits per pixel takes 32 bytes.
    std::mt19937 random(41);
    Pixels blocks(static_cast<size_t>(CalculateImageSize(8, 8, PVRTC_RGBA_4BPP)));
    for (std::uint8_t& b : blocks)
        b = static_cast<std::uint8_t>(random());
    Pixels decoded(8 * 8 * 4);
    // The expectation comes from the engine's own decoder, so this test covers the route from the
    // decoder to GL and not the correctness of the decoding.
    ASSERT_TRUE(DecompressNativeTextureFormat(PVRTC_RGBA_4BPP, 8, 8, blocks.data(), 8, 8, decoded.data()));

    const int id = NewTexture();
    m_Device->UploadTexture2D(id, kTexDim2D, blocks.data(), int(blocks.size()), 8, 8, PVRTC_RGBA_4BPP, 1, 0, 0, 0, 0);

    const char* warning = IsGLES3() ? "WARNING: PVRTC compressed texture format not supported, decompressing!\n"
                                    : "WARNING: PVRTC texture format is not supported, decompressing texture\n";
    EXPECT_EQ(1, CountUploadConsole(warning));
    EXPECT_EQ(decoded, ReadLevel(id, 8, 8));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(TextureUploadGLESTest, AFailedDecompressionUploadsZeroedPixelsAndDXT5SwapsChannelsOnES2)
{
    // The decoder has no DXT path: with the format switched off, the level
    // comes out black and transparent rather than stale memory.
    GetGraphicsCaps().supportsTextureFormat[DXT5] = false;
    // One 4x4 DXT5 block is 16 bytes. The filler is not zero, so zeros in the readback cannot have
    // come from the source.
    const Pixels blocks(16, 0xAB);
    LogCapture log;
    const int id = NewTexture();
    m_Device->UploadTexture2D(id, kTexDim2D, blocks.data(), 16, 4, 4, DXT5, 1, 0, 0, 0, 0);

    EXPECT_EQ(Pixels(4 * 4 * 4, 0), ReadLevel(id, 4, 4));
    if (IsGLES3())
    {
        EXPECT_EQ(1, log.CountOf("Decompressing level 0 failed!"));
    }
    else
    {
        EXPECT_EQ(1, CountUploadConsole("swapping DXT channels\n"));
    }
}

TEST_F(TextureUploadGLESTest, ES2DropsLevelsAboveTheMaximumSizeAndMovesTheRestDown)
{
    SKIP_UNLESS_GLES_API(2);
    // Two halvings take 16 to 8 to 4, so exactly two of the five levels have to go.
    GetGraphicsCaps().maxTextureSize = 4;
    // 16x16 RGBA32 with five levels, each filled with its own grey.
    Pixels chain;
    // The greys are 40, 80, 120, 160 and 200, all different and within a byte, so the value read
    // back tells which source level it came from. The chain is 1024 + 256 + 64 + 16 + 4 = 1364
    // bytes.
    for (int size = 16, level = 0; size >= 1; size /= 2, ++level)
        chain.insert(chain.end(), static_cast<size_t>(size) * size * 4, static_cast<std::uint8_t>(40 * (level + 1)));
    GLCallRecorder recorder;
    const int id = NewTexture();
    m_Device->UploadTexture2D(id, kTexDim2D, chain.data(), int(chain.size()), 16, 16, RGBA32, 5, 0, 0, 0, 0);

    const std::vector<std::string> uploads = recorder.CallsOf("TexImage2D");
    // An assertion rather than an expectation, because the lines below index the vector.
    ASSERT_EQ(3u, uploads.size());
    EXPECT_EQ("TexImage2D(3553, 0, 6408, 4, 4, 0, 6408, 5121, ptr)", uploads[0]);
    EXPECT_EQ("TexImage2D(3553, 1, 6408, 2, 2, 0, 6408, 5121, ptr)", uploads[1]);
    EXPECT_EQ("TexImage2D(3553, 2, 6408, 1, 1, 0, 6408, 5121, ptr)", uploads[2]);
    // The source's third level (grey 120) is now the GL texture's first.
    EXPECT_EQ(Pixels(4 * 4 * 4, 120), ReadLevel(id, 4, 4));
    // The statistics still count the whole chain the texture handed over.
    EXPECT_EQ(int64_t(chain.size()), RegisteredBytes(id));
}

TEST_F(TextureUploadGLESTest, SkippingMoreLevelsThanTheChainHasKeepsOnlyTheLastLevel)
{
    // The levels take 64 + 16 + 4 = 84 bytes. Only the last 4, the 1x1 level, are set to 200, so
    // that value can come from nowhere else.
    Pixels chain(static_cast<size_t>(CalculateImageMipMapSize(4, 4, RGBA32, 3)), 0);
    std::fill(chain.end() - 4, chain.end(), 200);
    GLCallRecorder recorder;
    const int id = NewTexture();
    // Asks to skip 7 levels of a chain of 3. The skip has to stop at 2, or the source pointer
    // would run past the end of the buffer.
    m_Device->UploadTexture2D(id, kTexDim2D, chain.data(), int(chain.size()), 4, 4, RGBA32, 3, 0, 7, 0, 0);

    const std::vector<std::string> uploads = recorder.CallsOf("TexImage2D");
    ASSERT_EQ(1u, uploads.size());
    // Only the target, level and size are matched: the surviving 1x1 level has to become level 0
    // in GL. The format fields are left open.
    EXPECT_NE(std::string::npos, uploads[0].find("3553, 0, ")) << uploads[0];
    EXPECT_NE(std::string::npos, uploads[0].find(", 1, 1, 0, ")) << uploads[0];
    EXPECT_EQ(Pixels(4, 200), ReadLevel(id, 1, 1));
}

TEST_F(TextureUploadGLESTest, ACompressedLevelSmallerThanWholeBlocksIsPaddedForGL)
{
    // ETC1 of 5x5 is stored in fewer bytes than the 2x2 blocks GL reads.
    const std::int64_t stored = CalculateImageSize(5, 5, ETC1_RGB8);
    // 5x5 pixels cover two 4x4 blocks each way, and 2 * 2 blocks of 8 bytes make 32. If the stored
    // size were already 32, the padding would not be exercised.
    ASSERT_LT(stored, 32);
    // Claims support so that the compressed data goes to GL as it is, instead of being
    // decompressed first. Only the recorded call is checked, not the pixels.
    GetGraphicsCaps().supportsTextureFormat[ETC1_RGB8] = true;
    const Pixels level(static_cast<size_t>(stored), 0);
    GLCallRecorder recorder;
    const int id = NewTexture();
    m_Device->UploadTexture2D(id, kTexDim2D, level.data(), int(level.size()), 5, 5, ETC1_RGB8, 1, 0, 0, 0, 0);

    const std::vector<std::string> uploads = recorder.CallsOf("CompressedTexImage2D");
    ASSERT_EQ(1u, uploads.size());
    // The contexts take different internal formats for the same data, while the size of 32 is the
    // same on both. The number is turned to decimal because the recorder prints it that way.
    const int internal = IsGLES3() ? 0x9274 : 0x8D64;
    EXPECT_EQ("CompressedTexImage2D(3553, 0, " + std::to_string(internal) + ", 5, 5, 0, 32, ptr)", uploads[0]);
}

TEST_F(TextureUploadGLESTest, SRGBUploadOfAFormatWithoutAnSRGBVariant)
{
    // Stops on OpenGL ES 2.0, and takes the plain format on 3.0.
    GetGraphicsCaps().supportsTextureFormat[PVRTC_RGB_4BPP] = true;
    // 8x8 at 4 bits per pixel is 32 bytes, the size expected in the recorded call.
    const Pixels level(32, 0);
    LogCapture log;
    GLCallRecorder recorder;
    const int id = NewTexture();
    m_Device->UploadTexture2D(id, kTexDim2D, level.data(), 32, 8, 8, PVRTC_RGB_4BPP, 1, 0, 0, 0, kTexColorSpaceSRGB);

    if (IsGLES3())
    {
        ASSERT_EQ(1, recorder.Count("CompressedTexImage2D"));
        EXPECT_EQ("CompressedTexImage2D(3553, 0, 35840, 8, 8, 0, 32, ptr)", recorder.CallsOf("CompressedTexImage2D")[0]);
    }
    else
    {
        EXPECT_EQ(1, log.CountOf("Format not supported: 32!"));
        EXPECT_EQ(0, recorder.Count("CompressedTexImage2D"));
    }
}

TEST_F(TextureUploadGLESTest, ES2RefusesA2DUploadOfAnotherDimension)
{
    SKIP_UNLESS_GLES_API(2);
    const Pixels pixels(16, 0);
    LogCapture log;
    GLCallRecorder recorder;
    // The data is a complete 2x2 RGBA32 image, so the dimension is the only reason left for
    // refusing it.
    m_Device->UploadTexture2D(NewTexture(), kTexDimCube, pixels.data(), 16, 2, 2, RGBA32, 1, 0, 0, 0, 0);
    EXPECT_EQ(1, log.CountOf("Incorrect texture dimension! (dimension = 4)"));
    EXPECT_EQ(0, recorder.Count("TexImage2D"));
}

TEST_F(TextureUploadGLESTest, SubDataReplacesARectangleConvertingItsFormat)
{
    const Pixels base(4 * 4 * 4, 0);
    const int id = NewTexture();
    m_Device->UploadTexture2D(id, kTexDim2D, base.data(), int(base.size()), 4, 4, RGBA32, 1, 0, 0, 0, 0);
    // A 2x2 ARGB32 rectangle of (a 255, r 9, g 99, b 199) at (1, 2).
    Pixels rect;
    for (int i = 0; i < 4; ++i)
        rect.insert(rect.end(), {255, 9, 99, 199});
    // The rectangle runs from x 1 to 2 and y 2 to 3, touching the bottom of the 4x4 level but
    // neither side, so a swap of the two offsets would show.
    m_Device->UploadTextureSubData2D(id, rect.data(), 0, 1, 2, 2, 2, ARGB32, 0);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    const Pixels read = ReadLevel(id, 4, 4);
    // ReadLevel may return an empty vector, and the loop below indexes without checking.
    ASSERT_EQ(base.size(), read.size());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // No upper bound on y is needed, since 2 + 2 reaches the last row. The bytes of a
            // pixel start at (y * 4 + x) * 4, so (1, 2) starts at 36, and its ARGB source (255, 9,
            // 99, 199) reads back as (9, 99, 199, 255).
            const bool inside = x >= 1 && x < 3 && y >= 2;
            const std::uint8_t* p = &read[static_cast<size_t>(y * 4 + x) * 4];
            const Pixels got(p, p + 4);
            EXPECT_EQ(inside ? Pixels({9, 99, 199, 255}) : Pixels({0, 0, 0, 0}), got) << x << "," << y;
        }
}

TEST_F(TextureUploadGLESTest, SubDataOfATextureWithoutGLTextureDoesNothing)
{
    const Pixels rect(16, 1);
    GLCallRecorder recorder;
    // The ID is fresh and has no storage in GL to update, so the call must end before it reaches
    // GL.
    m_Device->UploadTextureSubData2D(NewTexture(), rect.data(), 0, 0, 0, 2, 2, RGBA32, 0);
    EXPECT_EQ(0, recorder.Count("TexSubImage2D"));
}

TEST_F(TextureUploadGLESTest, CubemapFacesLandOnTheirTargetsInOrder)
{
    // Six 2x2 RGBA32 faces, one level each, every face its own colour.
    Pixels faces;
    // Red is 30 for face 0 and 180 for face 5, and blue is the face's index, so faces that change
    // places cannot compare equal.
    for (int face = 0; face < 6; ++face)
        for (int i = 0; i < 4; ++i)
            faces.insert(faces.end(), {static_cast<std::uint8_t>(30 * (face + 1)), 0, static_cast<std::uint8_t>(face),
                                       255});
    const int id = NewTexture();
    // The faces lie one after another, 16 bytes each; that stride is passed separately from the
    // total of 96.
    m_Device->UploadTextureCube(id, faces.data(), int(faces.size()), 16, 2, RGBA32, 1, 0, 0);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    for (int face = 0; face < 6; ++face)
    {
        SCOPED_TRACE(face);
        const Pixels expected(faces.begin() + face * 16, faces.begin() + face * 16 + 16);
        // The six face targets are consecutive values in GL, starting at positive X, so the index
        // of the face in the source can be added directly.
        EXPECT_EQ(expected, ReadLevel(id, 2, 2, 0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face)));
    }
    EXPECT_EQ(6 * 16, RegisteredBytes(id));
}

TEST_F(TextureUploadGLESTest, VolumeTexturesUploadOnES3AndAreRefusedOnES2)
{
    // 2x2x2 ARGB32, slice z filled with (a 255, r 50 z + 10, g 7, b 3).
    Pixels volume;
    // Red is 10 in slice 0 and 60 in slice 1.
    for (int z = 0; z < 2; ++z)
        for (int i = 0; i < 4; ++i)
            volume.insert(volume.end(), {255, static_cast<std::uint8_t>(50 * z + 10), 7, 3});
    LogCapture log;
    const int id = NewTexture();
    m_Device->UploadTexture3D(id, volume.data(), int(volume.size()), 2, 2, 2, ARGB32, 1, 0);
    if (!IsGLES3())
    {
        EXPECT_EQ(1, log.CountOf("3D textures are not supported by OpenGLES!"));
        // The refusal comes before the texture is registered, so there is no entry at all.
        EXPECT_EQ(-1, RegisteredBytes(id));
        return;
    }
    EXPECT_EQ(1, CountUploadConsole("WARNING: no native support for texture format 5, converting to 4!\n"));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    // Slice 1 is read because it shows both the slice order and the conversion: the stored (255,
    // 60, 7, 3) becomes (60, 7, 3, 255). A wrong stride between slices would bring back the red of
    // 10.
    EXPECT_EQ(Pixels({60, 7, 3, 255, 60, 7, 3, 255, 60, 7, 3, 255, 60, 7, 3, 255}),
              ReadLevel(id, 2, 2, 0, GL_TEXTURE_2D, 1));
    EXPECT_EQ(32, RegisteredBytes(id));

    const Pixels blocks(16, 0);
    const int compressed = NewTexture();
    m_Device->UploadTexture3D(compressed, blocks.data(), 16, 4, 4, 1, DXT1, 1, 0);
    EXPECT_EQ(1, log.CountOf("Compressed 3D textures are not supported!"));
    // Unlike the refusal on 2.0, this one leaves an entry behind, with a size of 0.
    EXPECT_EQ(0, RegisteredBytes(compressed));
}

TEST_F(TextureUploadGLESTest, DeleteTextureForgetsStatisticsUnitRecordsAndTheGLName)
{
    const Pixels chain(static_cast<size_t>(CalculateImageMipMapSize(4, 4, RGBA32, 3)), 5);
    const int id = NewTexture();
    m_Device->UploadTexture2D(id, kTexDim2D, chain.data(), int(chain.size()), 4, 4, RGBA32, 3, 0, 0, 0, 0);
    EXPECT_EQ(64 + 16 + 4, RegisteredBytes(id));
    {
        // A second upload replaces the entry rather than logging a duplicate.
        LogCapture log;
        // Uploads just the first of the three levels, so the entry has to shrink from 84 to 64
        // bytes; a total added to the old one would be 148.
        m_Device->UploadTexture2D(id, kTexDim2D, chain.data(), int(chain.size()), 4, 4, RGBA32, 1, 0, 0, 0, 0);
        EXPECT_EQ(64, RegisteredBytes(id));
        EXPECT_EQ(0, log.CountContaining("already registered"));
    }
    // Kept from before the deletion, because NameOf returns 0 afterwards and the checks below
    // still need the old name.
    const GLuint name = NameOf(id);
    m_Device->SetTexture(kShaderFragment, 1, 1, id, kTexDim2D, std::numeric_limits<float>::infinity());
    // Makes sure the unit record really holds the name, or the check after the deletion would
    // prove nothing.
    ASSERT_EQ(int(name), m_Device->GetStateCache().textureUnits[1].boundName);

    GLCallRecorder recorder;
    m_Device->DeleteTexture(id);
    EXPECT_EQ(1, recorder.Count("DeleteTextures"));
    EXPECT_EQ(-1, RegisteredBytes(id));
    EXPECT_EQ(0u, NameOf(id));
    // GL may give a deleted name to a new texture. If the record kept it, binding that new texture
    // on unit 1 would look redundant and be skipped.
    EXPECT_NE(int(name), m_Device->GetStateCache().textureUnits[1].boundName);
    EXPECT_FALSE(glIsTexture(name));

    // A second deletion, or one of an ID that never had a GL texture, sends nothing.
    m_Device->DeleteTexture(id);
    m_Device->DeleteTexture(NewTexture());
    // The recorder has been running since before the first deletion, so a count that is still 1
    // covers both later calls.
    EXPECT_EQ(1, recorder.Count("DeleteTextures"));
}
