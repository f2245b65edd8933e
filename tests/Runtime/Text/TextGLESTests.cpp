// Text drawn with glyphs on the OpenGL ES device of the context and read
// back: an immediate-mode label through the style's text and the clipped text
// shader, and a GUI text through the font's material, both laid out by the
// text mesh cache over a code-built font whose glyphs cover an opaque texture.
#include "Runtime/GUIElements/GUIText.h"
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "tests/Runtime/GUIElements/GUIGLESSupport.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"
#include "tests/Runtime/Text/TextTestSupport.h"
#include "tools/sampledata/shaders/BuiltinShaders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// The target's size in pixels. The expected columns and rows in the tests are worked out from
// these two.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

using Pixel = GUIGLESTarget::Pixel;
// Pixels are compared by three colour channels. White is a drawn glyph and black the untouched
// target.
const Pixel kWhite{255, 255, 255};
const Pixel kBlack{0, 0, 0};

// Runs the IMGUI fixture on a real OpenGL ES device that draws into an offscreen target. The
// font's glyphs sample a fully opaque texture, so each glyph appears as a solid block whose edges
// can be tested to the pixel.
class TextGLESTest : public IMGUIFixture
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from here, so nothing below is set up on a machine without a context.
        // The test body is then not run, but TearDown still is.
        if (!GLESTestContext::MakeCurrent())
            GTEST_SKIP() << "no headless OpenGL ES context";
        // Made before the base's SetUp, so that TestDevice() has a device to hand out.
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        IMGUIFixture::SetUp();
        InstallBuiltinShaders(
            {{"Internal-GUITextureClip.shader", BuiltinShaderText("Internal-GUITextureClip.shader")},
             {"Internal-GUITextureClipText.shader", BuiltinShaderText("Internal-GUITextureClipText.shader")},
             {"Font.shader", BuiltinShaderText("Font.shader")}});
        ASSERT_TRUE(m_Target.Create(kWidth, kHeight));
        m_Device->SetViewport(0, 0, kWidth, kHeight);
        font = NewCodeFont(world);
        font->m_PixelScale = 1.0f;
        font->m_Texture = NewOpaqueAlphaTexture();
    }
    void TearDown() override
    {
        // After a skip there is no device, world or font, so there is nothing to take down.
        if (IsSkipped())
            return;
        // Text meshes and the text material go first, then the world, and then the device they
        // were drawn with. The target is destroyed last.
        FlushTextMeshCache();
        ForgetGUIStyleTextMaterial();
        IMGUIFixture::TearDown();
        m_Device.reset();
        ForgetGLExtensionString();
        m_Target.Destroy();
    }
    // Dereferences the owning pointer, so it may be called only between the device's creation in
    // SetUp and its reset in TearDown.
    GfxDevice& TestDevice() override { return *m_Device; }

    // An 8 x 8 alpha texture, every texel opaque, its pixels given to GL under its device ID.
    Texture2D* NewOpaqueAlphaTexture()
    {
        Texture2D* texture = world.New<Texture2D>();
        EXPECT_TRUE(texture->InitTextureData(8, 8, Alpha8, 0, 1, 0));
        // 8 x 8 texels of one byte each make 64 bytes; 255 is full alpha.
        std::memset(texture->GetRawImageData(), 255, 64);
        glBindTexture(GL_TEXTURE_2D, GetGLTextureName(texture->GetTextureID()));
        // Rows are declared as packed without padding, matching the one-byte texels.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, 8, 8, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texture->GetRawImageData());
        // Just one level is uploaded. GL's default minifying filter expects mipmaps and would
        // treat the texture as incomplete, so a filter without them is set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The calls above went to GL directly, behind the device's back. What the device remembers
        // as bound may no longer hold, so it is told to forget it.
        m_Device->InvalidateState();
        return texture;
    }

    // The pixel at a column and a row counted from the top of the target.
    static Pixel ReadPixel(int column, int rowFromTop)
    {
        return GUIGLESTarget::ReadPixel(column, kHeight - 1 - rowFromTop);
    }

    // "a b" at (20, 10): glyphs at columns 20-29 and 40-49, rows 10-25, the space between them empty.
    static void ExpectAGapB()
    {
        EXPECT_EQ(ReadPixel(20, 10), kWhite);
        EXPECT_EQ(ReadPixel(29, 25), kWhite);
        EXPECT_EQ(ReadPixel(35, 15), kBlack) << "the space";
        EXPECT_EQ(ReadPixel(40, 10), kWhite);
        EXPECT_EQ(ReadPixel(49, 25), kWhite);
        EXPECT_EQ(ReadPixel(50, 15), kBlack);
        EXPECT_EQ(ReadPixel(25, 26), kBlack) << "below the glyphs";
        EXPECT_EQ(ReadPixel(19, 15), kBlack);
        EXPECT_EQ(ReadPixel(25, 9), kBlack);
    }

    Font* font = nullptr;
    std::unique_ptr<GfxDeviceGLES> m_Device;
    GUIGLESTarget m_Target;
};

// The style has no padding and aligns to the upper left, so the text starts at the rect's own
// corner, (20, 10).
TEST_F(TextGLESTest, ALabel_DrawsItsGlyphsWhereTheStylePutsThem)
{
    GUIStyle style;
    style.font = font->GetInstanceID();
    style.states[GUIStyle::kNormal].textColor = ColorRGBAf(1, 1, 1, 1);
    GUIContent content;
    content.text = UTF16String("a b");
    // Drawing is done in a repaint event, and the pass has to be ended before the pixels are read.
    BeginPass(Event(kGUIRepaint));
    DrawGUIStyle(style, GetGUIState(), Rectf(20, 10, 120, 40), content, false, false, false, false);
    EndPass();
    // Checked before any pixel is read, so that a GL error is reported as such and not as a wrong
    // colour.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ExpectAGapB();
    // The label's text mesh went through the cache and is still held there.
    EXPECT_GE(GetTextMeshCacheSize(), 1);
}

TEST_F(TextGLESTest, ALabelsText_IsCutAtTheEdgeOfTheVisibleArea)
{
    GUIStyle style;
    style.font = font->GetInstanceID();
    style.states[GUIStyle::kNormal].textColor = ColorRGBAf(1, 1, 1, 1);
    GUIContent content;
    content.text = UTF16String("a b");
    BeginPass(Event(kGUIRepaint));
    // A group whose visible area ends at column 45, across the b.
    GetGUIState().clip.Push(GetGUIState().Event(), Rectf(0, 0, 45, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    DrawGUIStyle(style, GetGUIState(), Rectf(20, 10, 120, 40), content, false, false, false, false);
    // Matches the push above and restores the previous visible area before the pass ends.
    GetGUIState().clip.Pop(GetGUIState().Event());
    EndPass();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(ReadPixel(20, 10), kWhite);
    // Column 44 is the last one inside the area and 45 the first one outside. Both belong to the
    // b, which spans 40 to 49, so the cut runs through a glyph and not beside it.
    EXPECT_EQ(ReadPixel(44, 15), kWhite);
    EXPECT_EQ(ReadPixel(45, 15), kBlack) << "cut by the clip";
    EXPECT_EQ(ReadPixel(49, 15), kBlack);
}

// Takes the other route to the same picture: no GUI pass and no style, but a component that draws
// with its font's default material.
TEST_F(TextGLESTest, AGUIText_DrawsItsGlyphsThroughTheFontsMaterial)
{
    // Installed before the text is drawn and removed again at the end of the test.
    InstallTextMeshGenerator();
    auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, "Font.shader"));
    ASSERT_NE(shader, nullptr);
    Material* material = Material::CreateMaterial(shader, 0);
    // Ties the opaque glyph texture to the material; the shader samples it as _MainTex.
    material->SetTexture(Prismal::FastPropertyName("_MainTex").index, static_cast<Texture*>(font->m_Texture));
    font->m_DefaultMaterial = material;
    // The position is a fraction of the screen with y pointing up: x = 0.1 * 200 = 20, and 0.9 up
    // from the bottom is (1 - 0.9) * 100 = 10 from the top. That is the label's corner, so the
    // same pixel check serves both.
    GUIText* text = AddTo<GUIText>(*NewGameObject("label", Vector3f(0.1f, 0.9f, 0)));
    text->SetText("a b");
    text->SetFont(font);
    text->RenderGUIElement(Rectf(0, 0, kWidth, kHeight));
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ExpectAGapB();
    UninstallTextMeshGenerator();
}
} // namespace

namespace
{
TEST_F(TextGLESTest, AButtonsCentredCaption_DrawsInTheMiddleOfItsRect)
{
    GUIStyle style;
    style.font = font->GetInstanceID();
    // Middle centre, the value that the content rect cases use for the same placement.
    style.alignment = 4;
    style.states[GUIStyle::kNormal].textColor = ColorRGBAf(1, 1, 1, 1);
    GUIContent content;
    content.text = UTF16String("a b");
    BeginPass(Event(kGUIRepaint));
    DrawGUIStyle(style, GetGUIState(), Rectf(0, 0, kWidth, kHeight), content, false, false, false, false);
    EndPass();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // 30 x 20 in 200 x 100: from column 85 and row 40; the glyphs 16 high.
    EXPECT_EQ(ReadPixel(84, 45), kBlack);
    // (200 - 30) / 2 = 85 and (100 - 20) / 2 = 40 give the first glyph's corner; the b follows two
    // characters on, at 85 + 20 = 105.
    EXPECT_EQ(ReadPixel(85, 40), kWhite);
    EXPECT_EQ(ReadPixel(94, 55), kWhite);
    EXPECT_EQ(ReadPixel(100, 45), kBlack) << "the space";
    EXPECT_EQ(ReadPixel(105, 40), kWhite);
    EXPECT_EQ(ReadPixel(114, 55), kWhite);
    EXPECT_EQ(ReadPixel(115, 45), kBlack);
    EXPECT_EQ(ReadPixel(90, 39), kBlack);
    // Row 56 still lies within the 20-high line, but below the 16 rows that the glyph fills. The
    // line is what gets centred, not the visible glyphs.
    EXPECT_EQ(ReadPixel(90, 56), kBlack);
}
} // namespace
