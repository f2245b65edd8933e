#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace
{
constexpr int kTargetSize = 256;

// The GUI texture shader in the shader language: vertex colour times the
// texture through its scale and offset, in the dialect of the context's API.
std::string GUITextureShaderText()
{
    const std::string program = std::string(GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES") +
                                "varying mediump vec2 uv;\n"
                                "varying lowp vec4 tint;\n"
                                "#ifdef VERTEX\n"
                                "attribute highp vec4 _glesVertex;\n"
                                "attribute lowp vec4 _glesColor;\n"
                                "attribute highp vec4 _glesMultiTexCoord0;\n"
                                "uniform highp mat4 glstate_matrix_mvp;\n"
                                "uniform highp vec4 _MainTex_ST;\n"
                                "void main() {\n"
                                "  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;\n"
                                "  tint = _glesColor;\n"
                                "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                "}\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp sampler2D _MainTex;\n"
                                "void main() { gl_FragColor = texture2D(_MainTex, uv) * tint; }\n"
                                "#endif\n";
    return R"(Shader "Hidden/GUI Texture" {
        Properties { _MainTex ("Texture", 2D) = "white" {} }
        SubShader { Pass { ZTest Always ZWrite Off Cull Off
            Program "vp" { SubProgram { ")" +
           program + R"(" } } } } })";
}

using Pixel = std::array<int, 3>;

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
        InstallBuiltinShaders({{"Internal-GUITexture.shader", GUITextureShaderText()}});
        GetRenderManager().SetWindowRect(Rectf(0, 0, kTargetSize, kTargetSize));

        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GLESTestContext::API() == 3 ? GL_RGBA8 : GL_RGBA4, kTargetSize,
                              kTargetSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        m_Device->SetViewport(0, 0, kTargetSize, kTargetSize);
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        GUIElementsFixture::TearDown();
        m_Device.reset();
        ForgetGLExtensionString();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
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

    static Pixel ReadPixel(int x, int y)
    {
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2]};
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GLuint m_Framebuffer = 0;
    GLuint m_Renderbuffer = 0;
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
