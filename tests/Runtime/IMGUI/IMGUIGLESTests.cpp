// Immediate-mode GUI drawing on the OpenGL ES device of the context, read
// back: the clip stack's projection and the clip texture that hides what lies
// outside the visible area.
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/GUIElements/GUIGLESSupport.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int kWidth = 200;
constexpr int kHeight = 100;

using Pixel = GUIGLESTarget::Pixel;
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
        InstallBuiltinShaders(
            {{"Internal-GUITextureClip.shader", GUIShaderTextForContext("Hidden/GUI Clip", true)}});
        ASSERT_TRUE(m_Target.Create(kWidth, kHeight));
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        IMGUIFixture::TearDown();
        m_Device.reset();
        ForgetGLExtensionString();
        m_Target.Destroy();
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
        return GUIGLESTarget::ReadPixel(column, kHeight - 1 - rowFromTop);
    }

    GUIState& State() { return GetGUIState(); }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GUIGLESTarget m_Target;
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
