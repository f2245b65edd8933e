// Immediate-mode GUI drawing on the OpenGL ES device of the context, read
// back: the clip stack's projection and the clip texture that hides what lies
// outside the visible area.
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/GUIElements/GUIGLESSupport.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"
#include "tools/sampledata/shaders/BuiltinShaders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
            {{"Internal-GUITextureClip.shader", BuiltinShaderText("Internal-GUITextureClip.shader")}});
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

// The clip texture's border is exact to the pixel: for the visible area
// (16, 16, 32, 32) a white square across all four edges covers columns and
// rows 16 to 47, and not 15 or 48.
TEST_F(IMGUIGLESTest, TheVisibleAreasEdges_CutADrawExactlyOnItsFirstAndLastPixels)
{
    BeginPass(Event(kGUIRepaint));
    State().clip.Push(State().Event(), Rectf(16, 16, 32, 32), Vector2f(0, 0), Vector2f(0, 0), false);
    DrawWhite(Rectf(-8, -8, 48, 48));
    State().clip.Pop(State().Event());
    EndPass();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const struct
    {
        int at;
        Pixel expected;
    } cases[] = {{15, kBlack}, {16, kWhite}, {47, kWhite}, {48, kBlack}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ReadPixel(c.at, 30), c.expected) << "column " << c.at;
        EXPECT_EQ(ReadPixel(30, c.at), c.expected) << "row " << c.at;
    }
}

// Each built-in clipped GUI shader draws a white texture at half alpha across
// the right edge of a group's visible area: the blended ones cover half the
// background inside it, the blit writes the colour unblended, and none
// draws past the edge.
TEST_F(IMGUIGLESTest, TheClippedShaders_DrawInsideTheVisibleAreaOnly)
{
    struct Case
    {
        const char* shader;
        int inside;
    };
    const Case cases[] = {
        {"Internal-GUITextureClip.shader", 128},
        {"Internal-GUITextureBlit.shader", 255},
        {"Internal-GUITextureClipText.shader", 128},
    };
    // The fixture's clip shader stays the first of the file, where it was.
    std::vector<std::pair<const char*, std::string>> shaders;
    for (const Case& c : cases)
        shaders.emplace_back(c.shader, BuiltinShaderText(c.shader));
    InstallBuiltinShaders(shaders);
    GetGUIClipTexture();
    const int tolerance = GLESTestContext::API() == 3 ? 2 : 9;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shader);
        auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, c.shader));
        ASSERT_NE(shader, nullptr);
        Material* material = Material::CreateMaterial(shader, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        BeginPass(Event(kGUIRepaint));
        // A group at (20, 20), 50 x 30: its local x 0 to 50 is visible.
        State().clip.Push(State().Event(), Rectf(20, 20, 50, 30), Vector2f(0, 0), Vector2f(0, 0), false);
        DrawGUITexture(Rectf(40, 10, 20, 10), GetWhiteTexture(), ColorRGBA32(255, 255, 255, 128), material);
        State().clip.Pop(State().Event());
        EndPass();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        for (int column : {60, 69})
        {
            const Pixel inside = ReadPixel(column, 35);
            for (int channel : inside)
                EXPECT_NEAR(channel, c.inside, tolerance) << "column " << column;
        }
        EXPECT_EQ(ReadPixel(70, 35), kBlack) << "past the edge";
        EXPECT_EQ(ReadPixel(79, 35), kBlack);
    }
}
} // namespace
