#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/graphics/materials/MaterialGLESFixture.h"
#include "tools/sampledata/shaders/UIKitShaders.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// The target is 16 x 16 pixels and panel space runs from -8 to 8 across it,
// so that each pixel is one panel unit and pixel column i has its centre at
// x = i - 7.5.
constexpr int kTargetSize = 16;
constexpr float kPanelHalfSize = 8.0f;

// The text of the named toolkit shader; empty when there is none.
std::string ShaderTextOf(const std::string& name)
{
    for (const UIKitShader& shader : UIKitShaders())
    {
        if (shader.name == name)
            return shader.text;
    }
    return std::string();
}

// The toolkit's shaders parsed and drawn on the real device of the context.
class UIKitShaderGLESTest : public MaterialGLESFixture
{
protected:
    UIKitShaderGLESTest() : MaterialGLESFixture(kTargetSize, kTargetSize, true) {}

    void SetUp() override
    {
        MaterialGLESFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The view resets the world matrix, so the world comes after it.
        Matrix4x4f identity;
        identity.SetIdentity();
        Device().SetViewMatrix(identity);
        Device().SetProjectionMatrix(identity);
        Matrix4x4f panelToClip;
        panelToClip.SetScale(Vector3f(1.0f / kPanelHalfSize, 1.0f / kPanelHalfSize, 1.0f));
        Device().SetWorldMatrix(panelToClip);

        m_White = OnePixelTexture(255);
        m_Clear = OnePixelTexture(0);
        Device().InvalidateState();
    }

    // A one-pixel white texture of the given alpha, uploaded.
    Texture2D* OnePixelTexture(std::uint8_t alpha)
    {
        Texture2D* texture = world.New<Texture2D>();
        EXPECT_TRUE(texture->InitTextureData(1, 1, RGBA32, 0, 1, 0));
        const std::uint8_t pixel[4] = {255, 255, 255, alpha};
        std::memcpy(texture->GetRawImageData(), pixel, sizeof(pixel));
        glBindTexture(GL_TEXTURE_2D, GetGLTextureName(texture->GetTextureID()));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        return texture;
    }

    // A material of the named toolkit shader, clipped to the rectangle of
    // half size `half` about the panel's origin with a soft edge of `soft`
    // units, as the draw batch writes it.
    Material* ClippedMaterial(const std::string& name, float half, float soft)
    {
        const std::string text = ShaderTextOf(name);
        if (text.empty())
            return nullptr;
        Shader* shader = world.NewShader(text);
        EXPECT_TRUE(shader->IsSupported()) << name << "\n" << MaterialWorld::TakeConsole();
        Material* material = Material::CreateMaterial(shader, 0);
        const int mainTex = Prismal::FastPropertyName("_MainTex").index;
        material->SetTexture(mainTex, m_White);
        material->SetTextureScale(mainTex, Vector2f(1.0f / half, 1.0f / half));
        material->SetTextureOffset(mainTex, Vector2f(0.0f, 0.0f));
        const float sharpness = soft > 0.0f ? half / soft : 1000.0f;
        material->SetColor(Prismal::FastPropertyName("_ClipSharpness").index,
                           ColorRGBAf{sharpness, sharpness, 0.0f, 0.0f});
        return material;
    }

    static void ClearTarget()
    {
        glClearColor(0, 0, 0, 1);
        glClearDepthf(1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The whole panel as one quad in white vertex colour over black.
    void DrawPanel(Material& material)
    {
        ClearTarget();
        DrawQuad(material, 0.0f);
    }

    // The whole panel as one quad at depth `z` (-1 near to 1 far).
    void DrawQuad(Material& material, float z)
    {
        ASSERT_NE(material.SetPass(0, 0), nullptr);
        const float e = kPanelHalfSize;
        const GLfloat positions[] = {-e, -e, z, 1, e, -e, z, 1, -e, e, z, 1, e, e, z, 1};
        const GLubyte colors[] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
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
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // The red channel along the middle row.
    static std::vector<int> Row()
    {
        std::vector<int> row;
        for (int x = 0; x < kTargetSize; ++x)
        {
            unsigned char pixel[4] = {};
            glReadPixels(x, kTargetSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            row.push_back(pixel[0]);
        }
        return row;
    }

    Texture2D* m_White = nullptr;
    Texture2D* m_Clear = nullptr;
};
} // namespace

TEST_F(UIKitShaderGLESTest, EveryToolkitShader_ParsesAndRunsOnTheDevice)
{
    for (const UIKitShader& source : UIKitShaders())
    {
        SCOPED_TRACE(source.name);
        Shader* shader = world.NewShader(source.text);
        EXPECT_STREQ(shader->GetName(), source.name.c_str());
        EXPECT_TRUE(shader->IsSupported()) << MaterialWorld::TakeConsole();
    }
}

TEST_F(UIKitShaderGLESTest, HardClip_DrawsInsideTheRectangleOnly)
{
    for (const char* base : {kUIKitTransparentShaderName, kUIKitPremultipliedShaderName})
    {
        SCOPED_TRACE(base);
        Material* material = ClippedMaterial(std::string(base) + kUIKitHardClipSuffix, 4.0f, 0.0f);
        ASSERT_NE(material, nullptr);
        DrawPanel(*material);
        // Pixel centres -4.5 and 4.5 lie outside the half size 4.
        const std::vector<int> expected = {0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0};
        EXPECT_EQ(Row(), expected);
    }
}

TEST_F(UIKitShaderGLESTest, SoftClip_FadesOverTheSoftEdge)
{
    for (const char* base : {kUIKitTransparentShaderName, kUIKitPremultipliedShaderName})
    {
        SCOPED_TRACE(base);
        Material* material = ClippedMaterial(std::string(base) + kUIKitSoftClipSuffix, 4.0f, 2.0f);
        ASSERT_NE(material, nullptr);
        DrawPanel(*material);
        // The fade is (1 - |x| / 4) * 2: a quarter half a pixel inside the
        // edge, three quarters a pixel further, whole from 2 units in.
        const std::vector<int> row = Row();
        const int tolerance = GLESTestContext::API() == 3 ? 2 : 17;
        const int expected[] = {0, 0, 0, 0, 64, 191, 255, 255, 255, 255, 191, 64, 0, 0, 0, 0};
        for (int x = 0; x < kTargetSize; ++x)
            EXPECT_NEAR(row[x], expected[x], tolerance) << "column " << x;
    }
}

TEST_F(UIKitShaderGLESTest, PlainShader_IgnoresTheClipRectangle)
{
    Material* material = ClippedMaterial(kUIKitTransparentShaderName, 4.0f, 2.0f);
    ASSERT_NE(material, nullptr);
    DrawPanel(*material);
    EXPECT_EQ(Row(), std::vector<int>(kTargetSize, 255));
}

TEST_F(UIKitShaderGLESTest, DepthShader_WritesDepthOnlyWhereTheTextureShows)
{
    // The depth pass at the middle depth, then a plain quad behind it: the
    // quad shows only where the depth pass wrote nothing.
    struct Case
    {
        const char* label;
        bool opaqueTexture;
        int expectedAfterDepth;
        int expectedBehind;
    };
    const Case cases[] = {
        {"opaque texture", true, 0, 0},
        {"clear texture", false, 0, 255},
    };
    const std::string depthText = ShaderTextOf(kUIKitDepthShaderName);
    ASSERT_FALSE(depthText.empty());
    Shader* depthShader = world.NewShader(depthText);
    ASSERT_TRUE(depthShader->IsSupported()) << MaterialWorld::TakeConsole();
    Material* behind = ClippedMaterial(kUIKitTransparentShaderName, 4.0f, 0.0f);
    ASSERT_NE(behind, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Material* depth = Material::CreateMaterial(depthShader, 0);
        depth->SetTexture(Prismal::FastPropertyName("_MainTex").index, c.opaqueTexture ? m_White : m_Clear);
        ClearTarget();
        DrawQuad(*depth, 0.0f);
        EXPECT_EQ(Row(), std::vector<int>(kTargetSize, c.expectedAfterDepth));
        DrawQuad(*behind, 0.5f);
        EXPECT_EQ(Row(), std::vector<int>(kTargetSize, c.expectedBehind));
    }
}
