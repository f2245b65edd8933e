#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"
#include "tests/Runtime/GUIElements/GUIGLESSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tools/sampledata/shaders/BuiltinShaders.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{
constexpr int kTargetSize = 256;

using Pixel = GUIGLESTarget::Pixel;

// The GUI elements on the real device of the context, drawn into a 256 x 256 target.
class GUILayerGLESTest : public GUIElementsFixture
{
protected:
    void SetUp() override
    {
        if (!GLESTestContext::MakeCurrent())
            GTEST_SKIP() << "no headless OpenGL ES context";
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        GUIElementsFixture::SetUp();
        InstallBuiltinShaders({{"Internal-GUITexture.shader", BuiltinShaderText("Internal-GUITexture.shader")}});
        GetRenderManager().SetWindowRect(Rectf(0, 0, kTargetSize, kTargetSize));
        ASSERT_TRUE(m_Target.Create(kTargetSize, kTargetSize));
        m_Device->SetViewport(0, 0, kTargetSize, kTargetSize);
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        GUIElementsFixture::TearDown();
        m_Device.reset();
        ForgetGLExtensionString();
        m_Target.Destroy();
    }
    GfxDevice& TestDevice() override { return *m_Device; }

    // An 8 x 8 texture of one colour, its pixels given to GL under its device ID.
    Texture2D* NewTexture(const std::array<uint8_t, 4>& rgba)
    {
        Texture2D* texture = world.New<Texture2D>();
        EXPECT_TRUE(texture->InitTextureData(8, 8, RGBA32, 0, 1, 0));
        for (int i = 0; i < 8 * 8; ++i)
            std::memcpy(texture->GetRawImageData() + 4 * i, rgba.data(), 4);
        glBindTexture(GL_TEXTURE_2D, GetGLTextureName(texture->GetTextureID()));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->GetRawImageData());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        m_Device->InvalidateState();
        return texture;
    }
    Texture2D* NewWhiteTexture() { return NewTexture({255, 255, 255, 255}); }

    // A material of the built-in shader stored under that file name (installed before).
    static Material* BuiltinMaterial(const char* resourceName)
    {
        auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, resourceName));
        EXPECT_NE(shader, nullptr) << resourceName;
        return Material::CreateMaterial(shader, 0);
    }

    static Pixel ReadPixel(int x, int y) { return GUIGLESTarget::ReadPixel(x, y); }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GUIGLESTarget m_Target;
};

TEST_F(GUILayerGLESTest, CameraWithAGUILayer_DrawsACentredTexture)
{
    GUILayer* layer = nullptr;
    Camera* camera = NewCameraWithLayer(&layer);
    ASSERT_EQ(camera->GetPixelRect(true), Rectf(0, 0, kTargetSize, kTargetSize));
    GameObject* gameObject = NewGameObject("Image", Vector3f(0.5f, 0.5f, 0));
    gameObject->GetTransform()->SetLocalScale(Vector3f(0, 0, 0));
    GUITexture* image = AddTo<GUITexture>(*gameObject);
    image->SetPixelInset(Rectf(-32, -32, 64, 64));
    image->SetTexture(NewWhiteTexture());

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    RenderGUILayerOfCamera(*camera);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Pixels 96 to 159 on both axes are covered, their neighbours outside are not.
    const Pixel white{255, 255, 255};
    const Pixel black{0, 0, 0};
    EXPECT_EQ(ReadPixel(128, 128), white);
    EXPECT_EQ(ReadPixel(96, 96), white);
    EXPECT_EQ(ReadPixel(159, 159), white);
    EXPECT_EQ(ReadPixel(96, 159), white);
    EXPECT_EQ(ReadPixel(95, 128), black);
    EXPECT_EQ(ReadPixel(160, 128), black);
    EXPECT_EQ(ReadPixel(128, 95), black);
    EXPECT_EQ(ReadPixel(128, 160), black);
    EXPECT_EQ(ReadPixel(0, 0), black);

    // The built-in shader doubles the colour: the element's default colour,
    // mid grey at half alpha, shows the texture as it is; at a quarter alpha
    // it covers half of the background.
    image->SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.25f));
    glClear(GL_COLOR_BUFFER_BIT);
    RenderGUILayerOfCamera(*camera);
    const Pixel grey = ReadPixel(128, 128);
    for (int channel : grey)
        EXPECT_NEAR(channel, 128, GLESTestContext::API() == 3 ? 2 : 9);
}

// The built-in text and halo shaders through the textured-rectangle draw, on
// a 64 x 64 square about the target's centre. Text takes its colour from the
// vertices and its coverage from the texture's alpha, blended over what is
// there; a halo adds the vertex colour times its falloff texture's alpha.
TEST_F(GUILayerGLESTest, BuiltinTextAndHaloShaders_TakeTheirColourFromTheVertices)
{
    const Rectf square(96, 96, 64, 64);
    const int tolerance = GLESTestContext::API() == 3 ? 2 : 9;
    const auto expectNear = [tolerance](const Pixel& pixel, const Pixel& expected)
    {
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], expected[c], tolerance) << "channel " << c;
    };

    InstallBuiltinShaders({{"Font.shader", BuiltinShaderText("Font.shader")},
                           {"Internal-Halo.shader", BuiltinShaderText("Internal-Halo.shader")}});
    Material* text = BuiltinMaterial("Font.shader");
    ASSERT_NE(text, nullptr);
    SetupPixelOrthoProjection(Rectf(0, 0, kTargetSize, kTargetSize), *m_Device, true, false);
    glClear(GL_COLOR_BUFFER_BIT);
    // Blue texels at half alpha: only their alpha counts.
    DrawGUITexture(square, NewTexture({0, 0, 255, 128}), ColorRGBA32(255, 0, 0, 255), text);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    expectNear(ReadPixel(128, 128), {128, 0, 0});
    expectNear(ReadPixel(90, 128), {0, 0, 0});

    Material* halo = BuiltinMaterial("Internal-Halo.shader");
    ASSERT_NE(halo, nullptr);
    halo->SetTexture(Prismal::FastPropertyName("_HaloFalloff").index, NewWhiteTexture());
    glClear(GL_COLOR_BUFFER_BIT);
    for (int draw = 0; draw < 2; ++draw)
        DrawGUITexture(square, NewWhiteTexture(), ColorRGBA32(64, 32, 16, 255), halo);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    expectNear(ReadPixel(128, 128), {128, 64, 32});
    expectNear(ReadPixel(128, 165), {0, 0, 0});
}
} // namespace
