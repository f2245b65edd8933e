#include "Runtime/Fonts/FontDeviceUpload.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "tests/Runtime/Fonts/FontTestSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using AlphaTexels = std::vector<std::uint8_t>;
// What a new texture's texels hold until written.
constexpr std::uint8_t kFreshTexel = 0xCD;

// The fonts with the sub-upload the player installs, on the device of the
// headless context. Alpha textures cannot be framebuffer attachments, so a
// texture is read back by drawing it texel for texel into a colour target and
// reading the red channel, which the program fills from the texel's alpha.
class FontGLESTest : public FontFixture
{
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        if (!GLESTestContext::MakeCurrent())
            GTEST_SKIP() << "no headless OpenGL ES context";
        m_Device.reset(GLESTestContext::CreateDevice());
        SetGfxDevice(m_Device.get());
        MakeReadBackProgram();
    }
    void TearDown() override
    {
        if (m_Device)
        {
            // The textures go while their device is current.
            DeleteAllLiveObjects();
            glDeleteProgram(m_Program);
            SetGfxDevice(&device);
        }
        FontFixture::TearDown();
        m_Device.reset();
    }

    void MakeReadBackProgram()
    {
        const char* vertex = "attribute vec2 p; varying vec2 uv; void main() { uv = p * 0.5 + 0.5; "
                             "gl_Position = vec4(p, 0.0, 1.0); }";
        const char* fragment = "precision mediump float; uniform sampler2D t; varying vec2 uv; "
                               "void main() { gl_FragColor = vec4(texture2D(t, uv).a, 0.0, 0.0, 1.0); }";
        m_Program = glCreateProgram();
        for (const auto& [type, text] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}})
        {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(m_Program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(m_Program, 0, "p");
        glLinkProgram(m_Program);
        GLint linked = 0;
        glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
        ASSERT_EQ(linked, GL_TRUE);
    }

    // The device texture's alpha texels, bottom row first as GL stores them.
    AlphaTexels ReadAlpha(int textureID, int width, int height)
    {
        GLuint target = 0, framebuffer = 0;
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        AlphaTexels texels;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        {
            glViewport(0, 0, width, height);
            glDisable(GL_BLEND);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glDisable(GL_SCISSOR_TEST);
            glUseProgram(m_Program);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(FindRegisteredNativeTexture(textureID)));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glUniform1i(glGetUniformLocation(m_Program, "t"), 0);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glDisableVertexAttribArray(0);
            std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            for (size_t i = 0; i < rgba.size(); i += 4)
                texels.push_back(rgba[i]);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &target);
        // The device's own record of the bound texture no longer holds.
        m_Device->InvalidateState();
        return texels;
    }

    std::unique_ptr<GfxDevice> m_Device;
    GLuint m_Program = 0;
};

TEST_F(FontGLESTest, SubUpload_RepacksRowsLongerThanTheRectangle)
{
    // A fresh 7x5 Alpha8 texture (new texels read 0xCD); a 3x2 rectangle at (2, 1) arrives in rows
    // of 5 bytes (a pitch past its width), the padding bytes set to 0xEE.
    Texture2D* texture = NewTexture(7, 5, Alpha8);
    texture->Apply(false, false);
    const std::uint8_t rows[] = {10, 20, 30, 0xEE, 0xEE, 40, 50, 60, 0xEE, 0xEE};
    UploadFontTextureSubData2D(texture->GetTextureID(), rows, sizeof(rows), 0, 2, 1, 3, 2, Alpha8, 0);
    // A tight rectangle goes up as it is.
    const std::uint8_t tight[] = {70, 80};
    UploadFontTextureSubData2D(texture->GetTextureID(), tight, sizeof(tight), 0, 6, 3, 1, 2, Alpha8, 0);

    AlphaTexels expected(7 * 5, kFreshTexel);
    const auto at = [&](int x, int y) -> std::uint8_t& { return expected[size_t(y) * 7 + x]; };
    at(2, 1) = 10, at(3, 1) = 20, at(4, 1) = 30;
    at(2, 2) = 40, at(3, 2) = 50, at(4, 2) = 60;
    at(6, 3) = 70, at(6, 4) = 80;
    EXPECT_EQ(ReadAlpha(texture->GetTextureID(), 7, 5), expected) << "rows of the pitch must reach the device packed";
}

TEST_F(FontGLESTest, SubUpload_RefusesRowsShorterThanTheRectangle)
{
    Texture2D* texture = NewTexture(4, 4, Alpha8);
    texture->Apply(false, false);
    const std::uint8_t rows[] = {1, 2, 3, 4, 5, 6};
    // Six bytes cannot hold two rows of four.
    UploadFontTextureSubData2D(texture->GetTextureID(), rows, sizeof(rows), 0, 0, 0, 4, 2, Alpha8, 0);
    EXPECT_EQ(ReadAlpha(texture->GetTextureID(), 4, 4), AlphaTexels(16, kFreshTexel));
}

TEST_F(FontGLESTest, DynamicFont_GlyphsOnTheDeviceEqualTheTexturesImage)
{
    Font* font = NewDynamicFont(ReadFontFile(DejaVuPath("DejaVuSans.ttf")), 16);
    const std::vector<UInt16> first = Units("A");
    ASSERT_TRUE(font->RequestCharacters(first.data(), int(first.size()), 0, 0, {}));
    // Glyphs placed after the texture was made and uploaded: with the hook
    // installed these reach the device only by the sub-upload.
    const std::vector<UInt16> more = Units("Wgjil@%1");
    ASSERT_TRUE(font->RequestCharacters(more.data(), int(more.size()), 0, 0, {}));
    Texture2D* texture = static_cast<Texture2D*>(static_cast<Texture*>(font->m_Texture));
    ASSERT_NE(texture, nullptr);
    const int width = texture->GetSourceWidth(), height = texture->GetSourceHeight();
    const AlphaTexels image(texture->GetRawImageData(), texture->GetRawImageData() + size_t(width) * height);
    int inked = 0;
    for (std::uint8_t texel : image)
        inked += texel != 0;
    ASSERT_GT(inked, 100);
    EXPECT_EQ(ReadAlpha(texture->GetTextureID(), width, height), image);
}
} // namespace
