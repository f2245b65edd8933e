// Immediate-mode GUI drawing on the OpenGL ES device of the context, read
// back: the clip stack's projection and the clip texture that hides what lies
// outside the visible area.
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace
{
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// The GUI shader with clipping: vertex colour times the texture, its alpha
// times the clip texture's, sampled where the clip matrix takes the vertex;
// blended over the target.
std::string ClippedGUIShaderText()
{
    const std::string program = std::string(GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES") +
                                "varying mediump vec2 uv;\n"
                                "varying mediump vec2 clipUV;\n"
                                "varying lowp vec4 tint;\n"
                                "#ifdef VERTEX\n"
                                "attribute highp vec4 _glesVertex;\n"
                                "attribute lowp vec4 _glesColor;\n"
                                "attribute highp vec4 _glesMultiTexCoord0;\n"
                                "uniform highp mat4 glstate_matrix_mvp;\n"
                                "uniform highp mat4 _GUIClipTextureMatrix;\n"
                                "uniform highp vec4 _MainTex_ST;\n"
                                "void main() {\n"
                                "  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;\n"
                                "  clipUV = (_GUIClipTextureMatrix * _glesVertex).xy;\n"
                                "  tint = _glesColor;\n"
                                "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                "}\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp sampler2D _MainTex;\n"
                                "uniform lowp sampler2D _GUIClipTexture;\n"
                                "void main() {\n"
                                "  lowp vec4 color = texture2D(_MainTex, uv) * tint;\n"
                                "  color.a *= texture2D(_GUIClipTexture, clipUV).a;\n"
                                "  gl_FragColor = color;\n"
                                "}\n"
                                "#endif\n";
    return R"(Shader "Hidden/GUI Clip" {
        Properties { _MainTex ("Texture", 2D) = "white" {} }
        SubShader { Pass { ZTest Always ZWrite Off Cull Off Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" { SubProgram { ")" +
           program + R"(" } } } } })";
}

using Pixel = std::array<int, 3>;
const Pixel kWhite{255, 255, 255};
const Pixel kBlack{0, 0, 0};

// The GUI core on the real device, drawing into a 200 x 100 target as big as the screen.
class IMGUIGLESTest : public IMGUIFixture
{
protected:
    void SetUp() override
    {
        if (!GLESTestContext::MakeCurrent())
            GTEST_SKIP() << "no headless OpenGL ES context";
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        IMGUIFixture::SetUp();
        InstallBuiltinShaders({{"Internal-GUITextureClip.shader", ClippedGUIShaderText()}});

        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GLESTestContext::API() == 3 ? GL_RGBA8 : GL_RGBA4, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        IMGUIFixture::TearDown();
        m_Device.reset();
        ForgetGLExtensionString();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
    }
    GfxDevice& TestDevice() override { return *m_Device; }

    // A white square drawn through the blend material at a rectangle of the current group.
    static void DrawWhite(const Rectf& rect)
    {
        DrawGUITextureBlended(rect, GetWhiteTexture(), 0, 0, 0, 0, ColorRGBAf(1, 1, 1, 1));
    }

    // The pixel at a column and a row counted from the top of the target.
    static Pixel ReadPixel(int column, int rowFromTop)
    {
        unsigned char pixel[4] = {};
        glReadPixels(column, kHeight - 1 - rowFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2]};
    }

    GUIState& State() { return GetGUIState(); }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GLuint m_Framebuffer = 0;
    GLuint m_Renderbuffer = 0;
};

TEST_F(IMGUIGLESTest, AGroupWithAResetOffset_DrawsItsLocalOriginAtTheTargetsTopLeft)
{
    BeginPass(Event(kGUIRepaint));
    State().clip.Push(State().Event(), Rectf(50, 30, 100, 50), Vector2f(0, 0), Vector2f(0, 0), true);
    DrawWhite(Rectf(0, 0, 10, 10));
    State().clip.Pop(State().Event());
    EndPass();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_EQ(ReadPixel(0, 0), kWhite);
    EXPECT_EQ(ReadPixel(9, 9), kWhite);
    EXPECT_EQ(ReadPixel(10, 5), kBlack);
    EXPECT_EQ(ReadPixel(5, 10), kBlack);
    EXPECT_EQ(ReadPixel(55, 35), kBlack) << "not where the group lies";
}

TEST_F(IMGUIGLESTest, ADrawOutsideTheVisibleArea_LeavesTheTargetUnchanged)
{
    BeginPass(Event(kGUIRepaint));
    // A group at (20, 20), 50 x 30: its local x 0 to 50 is visible.
    State().clip.Push(State().Event(), Rectf(20, 20, 50, 30), Vector2f(0, 0), Vector2f(0, 0), false);
    DrawWhite(Rectf(60, 0, 20, 20));  // wholly right of the visible area
    DrawWhite(Rectf(10, -15, 10, 10)); // wholly above it
    DrawWhite(Rectf(40, 10, 20, 10));  // across its right edge
    State().clip.Pop(State().Event());
    EndPass();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    for (int column : {80, 85, 99})
        EXPECT_EQ(ReadPixel(column, 25), kBlack) << column;
    EXPECT_EQ(ReadPixel(35, 10), kBlack);
    EXPECT_EQ(ReadPixel(60, 35), kWhite) << "inside the edge";
    EXPECT_EQ(ReadPixel(69, 35), kWhite);
    EXPECT_EQ(ReadPixel(70, 35), kBlack) << "past the edge";
    EXPECT_EQ(ReadPixel(79, 35), kBlack);
}
} // namespace
