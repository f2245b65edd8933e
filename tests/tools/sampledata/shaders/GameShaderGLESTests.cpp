// The shaders the game finds by name, as the sample data authors them:
// parsed and drawn on the OpenGL ES device. The model shader draws the
// texel times the vertex colour times the tint, opaque whatever the texel's
// alpha; its faded form lets the texel's alpha and the fade through.

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/graphics/materials/MaterialGLESFixture.h"
#include "tools/sampledata/shaders/GameShaders.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace
{
constexpr int kTargetSize = 8;

std::string ShaderTextOf(const std::string& name)
{
    for (const GameShader& shader : GameShaders())
    {
        if (shader.name == name)
            return shader.text;
    }
    return std::string();
}

class GameShaderGLESTest : public MaterialGLESFixture
{
protected:
    GameShaderGLESTest() : MaterialGLESFixture(kTargetSize, kTargetSize, true) {}

    void SetUp() override
    {
        MaterialGLESFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Matrix4x4f identity;
        identity.SetIdentity();
        Device().SetViewMatrix(identity);
        Device().SetProjectionMatrix(identity);
        Device().SetWorldMatrix(identity);
        Device().InvalidateState();
    }

    // A one-pixel texture of the colour, uploaded.
    Texture2D* Pixel(std::array<std::uint8_t, 4> colour)
    {
        Texture2D* texture = world.New<Texture2D>();
        EXPECT_TRUE(texture->InitTextureData(1, 1, RGBA32, 0, 1, 0));
        std::memcpy(texture->GetRawImageData(), colour.data(), colour.size());
        glBindTexture(GL_TEXTURE_2D, GetGLTextureName(texture->GetTextureID()));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        return texture;
    }

    Material* MaterialOf(const char* name, Texture2D* texture, ColorRGBAf tint)
    {
        const std::string text = ShaderTextOf(name);
        EXPECT_FALSE(text.empty()) << name;
        Shader* shader = world.NewShader(text);
        EXPECT_TRUE(shader->IsSupported()) << name << "\n" << MaterialWorld::TakeConsole();
        Material* material = Material::CreateMaterial(shader, 0);
        material->SetTexture(Prismal::FastPropertyName("_MainTex").index, texture);
        material->SetColor(Prismal::FastPropertyName("_Color").index, tint);
        return material;
    }

    // The whole target as one quad of the vertex colour over a grey ground,
    // and the colour its middle pixel reads.
    std::array<int, 3> Draw(Material& material, std::array<std::uint8_t, 4> vertexColour)
    {
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClearDepthf(1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        EXPECT_NE(material.SetPass(0, 0), nullptr);
        const GLfloat positions[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        GLubyte colors[16];
        for (int i = 0; i < 16; ++i)
            colors[i] = vertexColour[i % 4];
        const GLfloat uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
        constexpr GLuint kVertexAttribute = 0;
        constexpr GLuint kColorAttribute = 1;
        constexpr GLuint kTexCoord0Attribute = 3;
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(kVertexAttribute);
        glVertexAttribPointer(kVertexAttribute, 4, GL_FLOAT, GL_FALSE, 0, positions);
        glEnableVertexAttribArray(kColorAttribute);
        glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colors);
        glEnableVertexAttribArray(kTexCoord0Attribute);
        glVertexAttribPointer(kTexCoord0Attribute, 2, GL_FLOAT, GL_FALSE, 0, uvs);
        Device().BeforeDrawCall(false);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(kVertexAttribute);
        glDisableVertexAttribArray(kColorAttribute);
        glDisableVertexAttribArray(kTexCoord0Attribute);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        unsigned char pixel[4] = {};
        glReadPixels(kTargetSize / 2, kTargetSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2]};
    }
};

// OpenGL ES 2's low precision rounds the product of three colours coarsely.
void ExpectNear(const std::array<int, 3>& got, const std::array<int, 3>& expected)
{
    const int tolerance = GLESTestContext::API() == 3 ? 3 : 17;
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], expected[c], tolerance) << "channel " << c;
}
} // namespace

TEST_F(GameShaderGLESTest, EveryGameShader_ParsesUnderItsNameAndRunsOnTheDevice)
{
    for (const GameShader& source : GameShaders())
    {
        SCOPED_TRACE(source.name);
        Shader* shader = world.NewShader(source.text);
        EXPECT_STREQ(shader->GetName(), source.name.c_str());
        EXPECT_TRUE(shader->IsSupported()) << MaterialWorld::TakeConsole();
    }
}

TEST_F(GameShaderGLESTest, TheModelShader_DrawsTexelTimesVertexColourTimesTint_Opaque)
{
    // A clear texel draws as solid as an opaque one: a model hides what is behind it.
    for (std::uint8_t alpha : {std::uint8_t(255), std::uint8_t(0)})
    {
        SCOPED_TRACE(int(alpha));
        Material* model = MaterialOf(kGameModelShaderName, Pixel({255, 128, 255, alpha}), ColorRGBAf{1, 1, 0.5f, 1});
        ExpectNear(Draw(*model, {128, 255, 255, 255}), {128, 128, 128});
    }
}

TEST_F(GameShaderGLESTest, TheFadeShader_BlendsByTheTexelsAlphaAndTheFade)
{
    struct Case
    {
        const char* label;
        std::uint8_t texelAlpha;
        float fade;
        std::array<int, 3> expected;
    };
    // White over the grey ground (128): the share that shows is alpha x fade.
    const Case cases[] = {
        {"whole", 255, 1.0f, {255, 255, 255}},
        {"half faded", 255, 0.5f, {191, 191, 191}},
        {"outside the texel's shape", 0, 1.0f, {128, 128, 128}},
        {"faded away", 255, 0.0f, {128, 128, 128}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Material* faded = MaterialOf(kGameModelFadeShaderName, Pixel({255, 255, 255, c.texelAlpha}), ColorRGBAf{1, 1, 1, 1});
        faded->SetFloat(Prismal::FastPropertyName("_Fade").index, c.fade);
        ExpectNear(Draw(*faded, {255, 255, 255, 255}), c.expected);
    }
}
