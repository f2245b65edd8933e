#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"
#include "tests/Runtime/GUIElements/GUIGLESSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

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
        InstallBuiltinShaders(
            {{"Internal-GUITexture.shader", GUIShaderTextForContext("Hidden/GUI Texture", false)}});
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

    // An 8 x 8 white texture, its pixels given to GL under its device ID.
    Texture2D* NewWhiteTexture()
    {
        Texture2D* texture = world.New<Texture2D>();
        EXPECT_TRUE(texture->InitTextureData(8, 8, RGBA32, 0, 1, 0));
        std::memset(texture->GetRawImageData(), 255, 8 * 8 * 4);
        glBindTexture(GL_TEXTURE_2D, GetGLTextureName(texture->GetTextureID()));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->GetRawImageData());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        m_Device->InvalidateState();
        return texture;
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
    image->SetColor(ColorRGBAf(1, 1, 1, 1));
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

    // The element's default tint, mid grey at half alpha, goes into the vertex colour.
    image->SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    glClear(GL_COLOR_BUFFER_BIT);
    RenderGUILayerOfCamera(*camera);
    const Pixel grey = ReadPixel(128, 128);
    for (int channel : grey)
        EXPECT_NEAR(channel, 128, GLESTestContext::API() == 3 ? 1 : 9);
}
} // namespace
