/*
 * Uploads 2D textures, built-in textures and cubemaps through a real OpenGL ES device and compares
 * what the GL objects hold with the pixels kept by the texture classes. A test fills pixels on the
 * CPU, calls Apply to send them up, finds the GL texture through the native texture registry or
 * the read-back helper, and reads it through a framebuffer. The fixture makes the headless context
 * current before it creates the device. When there is no such context the tests are skipped, and
 * teardown recognises this by the empty device pointer.
 */
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/Runtime/graphics/support/GLESTestDrawing.h"
#include "tests/support/ObjectModelFixture.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// 2D textures on the device of the headless context, read back through a
// framebuffer.
class Texture2DGLESTest : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        // The texture classes alone; the stand-ins hold stand-ins under their IDs.
        InitializeObjectRegistry();
        if (!GLESTestContext::MakeCurrent())
            GTEST_SKIP() << "no headless OpenGL ES context";
        // Taken before the device is created, so whatever its creation changes in the global
        // capabilities is undone by TearDown.
        m_SavedCaps = GetGraphicsCaps();
        m_Device.reset(GLESTestContext::CreateDevice());
        SetGfxDevice(m_Device.get());
        RegisterTextureClassCallbacks();
        Object::RegisterAllClasses();
        glGenFramebuffers(1, &m_Framebuffer);
    }
    void TearDown() override
    {
        // TearDown runs even after a skip in SetUp. Without a device there are no GL objects to
        // delete and no capabilities to restore.
        if (m_Device)
        {
            // Textures go first, while the device and the context can still delete their GL
            // textures.
            DeleteAllLiveObjects();
            glDeleteFramebuffers(1, &m_Framebuffer);
            SetGfxDevice(nullptr);
            m_Device.reset();
            GetGraphicsCaps() = m_SavedCaps;
        }
        ObjectModelFixture::TearDown();
    }

    std::unique_ptr<GfxDevice> m_Device;
    GraphicsCapabilities m_SavedCaps;
    GLuint m_Framebuffer = 0;
};
} // namespace

TEST_F(Texture2DGLESTest, AppliedPixelsAndTheirMipLevelsReadBackAsTheTextureHoldsThem)
{
    // RGB24 goes up unchanged, ARGB32 is converted on OpenGL ES 3.0 and
    // reaches OpenGL ES 2.0 through its RGBA32 fallback; both must show the
    // pixels the texture reads.
    for (TextureFormat format : {RGB24, ARGB32})
    {
        SCOPED_TRACE(format);
        Texture2D* texture = NewObject<Texture2D>();
        ASSERT_TRUE(texture->InitTextureData(8, 8, format, kTextureInitMipMap, 1, 0));
        std::vector<ColorRGBAf> colors;
        // Red rises with the column, green with the row and blue cycles through three values, so
        // swapped axes or channels show up. Pixel 9 is column 1, row 1: (1/7, 1/7, 0, 1).
        for (int i = 0; i < 64; ++i)
            colors.push_back({(i % 8) / 7.0f, (i / 8) / 7.0f, (i % 3) / 2.0f, 1.0f});
        texture->SetPixels(0, 0, 8, 8, 64, colors.data(), 0, 0);
        texture->Apply(true, false);
        // Stops at an upload error here, before it could show up as a puzzling pixel mismatch.
        ASSERT_EQ(GLenum(GL_NO_ERROR), glGetError());

        for (int level = 0; level < 4; ++level)
        {
            SCOPED_TRACE(level);
            // The four levels measure 8, 4, 2 and 1 pixels on a side.
            const int size = 8 >> level;
            // Four bytes per pixel for both formats, RGB24 included, because the two sides are
            // compared as RGBA.
            Bytes expected(static_cast<size_t>(size) * size * 4);
            ASSERT_TRUE(texture->GetPixels32(level, expected.data()));
            EXPECT_EQ(expected, ReadTexture2DLevel(texture->GetTextureID(), size, size, level));
        }
    }
}

TEST_F(Texture2DGLESTest, DestroyingATextureDeletesItsGLTexture)
{
    Texture2D* texture = NewObject<Texture2D>();
    ASSERT_TRUE(texture->InitTextureData(4, 4, RGBA32, 0, 1, 0));
    texture->Apply(false, false);
    const int id = texture->GetTextureID();
    // The GL name is fetched before the destruction, since the registry no longer knows the ID
    // afterwards.
    const GLuint name = static_cast<GLuint>(FindRegisteredNativeTexture(id));
    ASSERT_NE(0u, name);
    // Establishes that the GL texture exists, without which the final check would prove nothing.
    ASSERT_TRUE(glIsTexture(name));
    DestroyObjectByInstanceID(texture->GetInstanceID());
    EXPECT_EQ(0u, FindRegisteredNativeTexture(id));
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(Texture2DGLESTest, BuiltinTexturesUploadOnTheContextWithItsAttenuationFormat)
{
    // OpenGL ES 3.0 takes luminance-alpha (format 9); OpenGL ES 2.0 here does not.
    ForgetBuiltinTextures();
    InitializeBuiltinTextures();
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    Texture2D* attenuation = GetLightAttenuationTexture();
    ASSERT_NE(attenuation, nullptr);
    if (GetGraphicsCaps().supportsTextureFormat[LuminanceAlpha16])
    {
        EXPECT_EQ(attenuation->GetTextureFormat(), LuminanceAlpha16);
        // The two bytes are joined low byte first: 255 | (255 << 8) is 65535, full intensity in
        // the first texel.
        EXPECT_EQ(attenuation->GetRawImageData()[0] | (attenuation->GetRawImageData()[1] << 8), 65535);
    }
    else
    {
        EXPECT_EQ(attenuation->GetTextureFormat(), Alpha8);
        EXPECT_EQ(attenuation->GetRawImageData()[0], 255);
    }
    // On OpenGL ES 3 the fallback branch above is not acceptable, and a default 3D texture must
    // exist as well.
    if (GLESTestContext::API() == 3)
    {
        EXPECT_EQ(attenuation->GetTextureFormat(), LuminanceAlpha16);
        EXPECT_NE(GetDefaultTextureIDForDimension(kTexDim3D), 0);
    }
    // The white texture reads back white through its GL texture.
    Texture2D* white = GetWhiteTexture();
    ASSERT_NE(white, nullptr);
    // 4 x 4 pixels at 4 bytes, every byte 255.
    EXPECT_EQ(Bytes(4 * 4 * 4, 255), ReadTexture2DLevel(white->GetTextureID(), 4, 4, 0));
    // The device's texture environments are emptied before the built-in textures are forgotten, so
    // that none still refers to one of them.
    for (Prismal::TexEnv& env : m_Device->GetBuiltinParamValues().texEnvs)
        env.SetTexture(nullptr, nullptr, -1);
    ForgetBuiltinTextures();
}

TEST_F(Texture2DGLESTest, CubemapFacesReadBackFromTheirGLFaces)
{
    Cubemap* cube = NewObject<Cubemap>();
    ASSERT_TRUE(cube->InitTextureData(2, 2, RGBA32, 0, 6, 0));
    for (int face = 0; face < 6; ++face)
        for (int i = 0; i < 4; ++i)
        {
            // Faces lie one after another, each a complete image of 16 bytes here. Face 3, texel 2
            // starts at 3 * 16 + 2 * 4 = 56 and holds (120, 7, 2, 255), so a face or texel in the
            // wrong place is noticed.
            std::uint8_t* texel = cube->GetRawImageData() + face * cube->GetCompleteImageSize() + i * 4;
            texel[0] = std::uint8_t(40 * face);
            texel[1] = 7;
            texel[2] = std::uint8_t(i);
            texel[3] = 255;
        }
    cube->Apply(false, false);
    ASSERT_EQ(GLenum(GL_NO_ERROR), glGetError());
    for (int face = 0; face < 6; ++face)
    {
        SCOPED_TRACE(face);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        // The six face targets are consecutive GL constants starting at positive X, so the face
        // index can simply be added.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face),
                               static_cast<GLuint>(FindRegisteredNativeTexture(cube->GetTextureID())), 0);
        // Reading from an incomplete framebuffer is a GL error and would leave the pixel buffer at
        // zero.
        ASSERT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
        Bytes pixels(16);
        glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Unbound before the comparison, so later GL work does not draw into or read from the cube
        // face.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const std::uint8_t* stored = cube->GetRawImageData() + face * cube->GetCompleteImageSize();
        EXPECT_EQ(Bytes(stored, stored + 16), pixels);
    }
}
