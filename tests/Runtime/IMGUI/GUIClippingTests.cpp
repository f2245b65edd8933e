// The clip texture, its global binding and matrix, the two GUI materials and
// the default GUI font.
#include "Runtime/Fonts/Font.h"
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using GUIClippingTest = IMGUIFixture;

// The border does the clipping: with clamping, any coordinate beyond the texture reads an edge
// texel, whose alpha is 0. Point filtering keeps the step from 0 to 255 sharp, where blending
// would soften the edges of the clip.
TEST_F(GUIClippingTest, TheClipTexture_Is16By16AlphaOpaqueInsideAOneTexelTransparentBorder)
{
    Texture2D* texture = GetGUIClipTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(GetGUIClipTexture(), texture) << "made once";
    EXPECT_EQ(texture->GetTextureFormat(), Alpha8);
    EXPECT_EQ(texture->GetSourceWidth(), 16);
    EXPECT_EQ(texture->GetSourceHeight(), 16);
    EXPECT_FALSE(texture->HasMipLevels());
    EXPECT_EQ(texture->GetFilterMode(), 0) << "point";
    EXPECT_EQ(texture->GetWrapMode(), 1) << "clamp";
    EXPECT_EQ(texture->GetHideFlags(), 13);
    const UInt8* texels = texture->GetRawImageData();
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const bool border = x == 0 || x == 15 || y == 0 || y == 15;
            // Alpha8 has one byte per texel and rows follow each other without gaps, so y * 16 + x
            // is the byte's index.
            EXPECT_EQ(texels[y * 16 + x], border ? 0 : 255) << x << ", " << y;
            opaque += texels[y * 16 + x] == 255;
        }
    }
    EXPECT_EQ(opaque, 14 * 14);
}

TEST_F(GUIClippingTest, TheClipTexture_IsBoundGloballyThroughTheClipMatrixWithEyeLinearGeneration)
{
    // Asked for before the lookup, so that the texture exists by the time its binding is read.
    Texture2D* texture = GetGUIClipTexture();
    const Prismal::TexEnv* env =
        Prismal::GetGlobalProperties()->GetTexEnv(Prismal::FastPropertyName("_GUIClipTexture").index);
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->GetTexture(), texture);
    // Names are compared by their index, so both sides must go through FastPropertyName.
    EXPECT_EQ(env->GetMatrixName(), Prismal::FastPropertyName("_GUIClipTextureMatrix").index);
    EXPECT_EQ(env->GetTexGenMode(), 3);
}

// One sixteenth and fifteen sixteenths are the inner edges of the one-texel border. For a
// rectangle from 0 to 100 the scale is (14 / 16) / 100 = 0.00875 and the offset 0.0625, so x 0
// gives 0.0625 and x 100 gives 0.9375.
TEST_F(GUIClippingTest, SetGUIClipRect_MapsTheRectanglesEdgesToOneAndFifteenSixteenths)
{
    // Besides the plain one, a rectangle with a negative origin and one with a fractional corner
    // that is very narrow and very tall.
    const Rectf rects[] = {Rectf(0, 0, 100, 100), Rectf(-20, 30, 80, 14), Rectf(10.5f, 3, 1, 2000)};
    for (const Rectf& rect : rects)
    {
        SetGUIClipRect(rect);
        EXPECT_EQ(GetGUIClipRect(), rect);
        const Matrix4x4f& matrix = GetGfxDevice().GetBuiltinParamValues().matrices[kShaderMatGUIClipTexture];
        const Vector3f low = Transformed(matrix, Vector3f(rect.x, rect.y, 0));
        const Vector3f high = Transformed(matrix, Vector3f(rect.x + rect.width, rect.y + rect.height, 0));
        EXPECT_NEAR(low.x, 1.0f / 16, 1e-5f);
        EXPECT_NEAR(low.y, 1.0f / 16, 1e-5f);
        // The tolerance is wider than for the low edge because a rounding error in the scale is
        // multiplied by the coordinate, here up to 2003.
        EXPECT_NEAR(high.x, 15.0f / 16, 1e-4f);
        EXPECT_NEAR(high.y, 15.0f / 16, 1e-4f);
        // One unit outside on the left samples the transparent border.
        EXPECT_LT(Transformed(matrix, Vector3f(rect.x - 1, rect.y, 0)).x, 1.0f / 16);
    }
}

TEST_F(GUIClippingTest, SetGUIClipRect_WritesTheScaleAndOffset_AndAnEmptyRectClipsEverythingWithFiniteValues)
{
    // Taken once as a reference, so it shows the new values after each SetGUIClipRect below.
    const Matrix4x4f& matrix = GetGfxDevice().GetBuiltinParamValues().matrices[kShaderMatGUIClipTexture];
    SetGUIClipRect(Rectf(16, 16, 32, 32));
    // The scale is (14 / 16) / 32 = 0.02734375, and the offset 1 / 16 - 16 * 0.02734375 = -0.375.
    EXPECT_FLOAT_EQ(matrix.Get(0, 0), 0.02734375f);
    EXPECT_FLOAT_EQ(matrix.Get(0, 3), -0.375f);
    // The third row ignores the input and yields a constant 1, whatever depth a vertex has.
    EXPECT_FLOAT_EQ(matrix.Get(2, 2), 0.0f);
    EXPECT_FLOAT_EQ(matrix.Get(2, 3), 1.0f);
    // One side of zero or less is enough to make the rectangle empty. Dividing 14 / 16 by a width
    // of 0 would put an infinity in the matrix, so this case needs values of its own.
    for (const Rectf& empty : {Rectf(5, 5, 0, 10), Rectf(5, 5, 10, -1)})
    {
        SetGUIClipRect(empty);
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_TRUE(std::isfinite(matrix.m_Data[i]));
            // The elements are stored column by column, so index 14 is row 2, column 3 (2 + 3 *
            // 4), the same constant 1 as for a rectangle with an area.
            EXPECT_EQ(matrix.m_Data[i], i == 14 ? 1.0f : 0.0f) << "element " << i;
        }
        // Every point lands on the clip texture's transparent corner.
        EXPECT_EQ(Transformed(matrix, Vector3f(7, 9, 0)).x, 0.0f);
    }
}

TEST_F(GUIClippingTest, ClipTextureTexels_AreOpaqueInsideTheOneTexelBorder)
{
    // The other coordinate is always 5, well inside, so each of these four checks tests a single
    // side of the border.
    EXPECT_EQ(ClipTextureTexel(0, 5, 16, 16), 0);
    EXPECT_EQ(ClipTextureTexel(15, 5, 16, 16), 0);
    EXPECT_EQ(ClipTextureTexel(5, 0, 16, 16), 0);
    EXPECT_EQ(ClipTextureTexel(5, 15, 16, 16), 0);
    // The corner of the opaque area: the first column after the border and the last row before it.
    EXPECT_EQ(ClipTextureTexel(1, 14, 16, 16), 0xFF);
}

TEST_F(GUIClippingTest, TheMaterials_AreMadeOnceOverTheBuiltinGUIShaders_AndHidden)
{
    Material* blit = GetGUIBlitMaterial();
    Material* blend = GetGUIBlendMaterial();
    ASSERT_NE(blit, nullptr);
    ASSERT_NE(blend, nullptr);
    EXPECT_NE(blit, blend);
    // Repeated calls must answer the same object, so a property set on a material through one call
    // is there for the next caller.
    EXPECT_EQ(GetGUIBlitMaterial(), blit);
    EXPECT_EQ(GetGUIBlendMaterial(), blend);
    ASSERT_NE(blit->GetShader(), nullptr);
    ASSERT_NE(blend->GetShader(), nullptr);
    EXPECT_STREQ(blit->GetShader()->GetName(), "GUI/Blit");
    EXPECT_STREQ(blend->GetShader()->GetName(), "GUI/Clip");
    EXPECT_EQ(blit->GetHideFlags(), 13);
    EXPECT_EQ(blend->GetHideFlags(), 13);
}

TEST_F(GUIClippingTest, TheDefaultFont_IsTheGivenOne_OrForNullTheBuiltinArial)
{
    // An instance ID of 0 stands for no font.
    EXPECT_EQ(GetDefaultGUIFont(), 0);
    SetDefaultGUIFont(nullptr);
    EXPECT_EQ(GetDefaultGUIFont(), 0) << "no built-in font";

    Font* own = NewObject<Font>();
    SetDefaultGUIFont(own);
    EXPECT_EQ(GetDefaultGUIFont(), own->GetInstanceID());

    Font* builtin = InstallBuiltinFont();
    ASSERT_NE(builtin, nullptr);
    // Null drops the font set above. The same call answered 0 earlier; the difference is that a
    // built-in font is now installed.
    SetDefaultGUIFont(nullptr);
    EXPECT_EQ(GetDefaultGUIFont(), builtin->GetInstanceID());
}
} // namespace
