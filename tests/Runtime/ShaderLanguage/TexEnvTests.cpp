/*
 * Checks how a TexEnv keeps its scale and offset matrix, chooses the handle to bind and fills a
 * TexEnvBinding for a stage. A TexEnv takes its state from its declaration or from setters, and
 * PrepareBinding then combines that state with a matrix property and the texture's UV scale.
 * Several cases write into the shared tables behind GetBuiltinShaderParamValues() and
 * GetGlobalProperties(), so what they put there can outlive the TexEnv under test. InitPrismal()
 * has to run before the bodies of the fixture's cases.
 */
#include "FakeTexture.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"

#include <gtest/gtest.h>

using namespace Prismal;

namespace
{
// Interns through a temporary, so the checks rely on equal strings giving equal ids wherever they
// are interned.
int Id(const char* name)
{
    return FastPropertyName().Init(name);
}

class TexEnvTests : public testing::Test
{
protected:
    // The hooks member is constructed with the fixture, so it is already in place when this runs.
    void SetUp() override { InitPrismal(); }

    FakeTextureHooks hooks;
};
}

TEST_F(TexEnvTests, TextureScale_NearOneKeepsIdentity_OtherwiseClearsItForGood)
{
    TexEnv env;
    // The excess over 1 is about 5e-7, small enough to be dropped: the scale reads back as exactly
    // 1.
    env.SetTextureScale(1.0000005f, 1.0f);
    EXPECT_TRUE(env.IsIdentityMatrix());
    EXPECT_EQ(env.GetScale().x, 1.0f);
    env.SetTextureScale(2.0f, 1.0f);
    EXPECT_FALSE(env.IsIdentityMatrix());
    EXPECT_EQ(env.GetMatrix()[0], 2.0f);
    // The matrix value returns to 1 but the flag does not. A cleared flag therefore means "may
    // differ from identity", not "does differ".
    env.SetTextureScale(1.0f, 1.0f);
    EXPECT_FALSE(env.IsIdentityMatrix());
    EXPECT_EQ(env.GetMatrix()[0], 1.0f);

    TexEnv offset;
    offset.SetTextureOffset(0.0000001f, 0.0f);
    EXPECT_TRUE(offset.IsIdentityMatrix());
    offset.SetTextureOffset(0.5f, -0.25f);
    EXPECT_FALSE(offset.IsIdentityMatrix());
    // The matrix is column-major, so the x and y offsets sit in elements 12 and 13.
    EXPECT_EQ(offset.GetMatrix()[12], 0.5f);
    EXPECT_EQ(offset.GetMatrix()[13], -0.25f);

    TexEnv component;
    // Component 3 is the y offset, hence element 13; the scale in element 0 keeps its 1.
    component.SetScaleOffsetComponent(3, 0.75f);
    EXPECT_FALSE(component.IsIdentityMatrix());
    EXPECT_EQ(component.GetMatrix()[13], 0.75f);
    EXPECT_EQ(component.GetMatrix()[0], 1.0f);
}

TEST_F(TexEnvTests, DeclaredProperty_TakesDimensionDefaultTextureAndMatrixName)
{
    TexEnv plain("", "white", kTexDimCube, kTexGenEyeLinear);
    EXPECT_EQ(plain.GetDimension(), kTexDimCube);
    EXPECT_EQ(plain.GetDeclaredDimension(), kTexDimCube);
    EXPECT_EQ(static_cast<uint32_t>(plain.GetDefaultTexture()), 0xC0000000u);
    // An empty matrix name gives -1 and leaves the identity flag set; the named one below clears
    // it, since the property may hold any matrix.
    EXPECT_EQ(plain.GetMatrixName(), -1);
    EXPECT_TRUE(plain.IsIdentityMatrix());
    EXPECT_EQ(plain.GetTexGenMode(), kTexGenEyeLinear);

    TexEnv withMatrix("_TexMatrix", "black", kTexDim2D, kTexGenNone);
    EXPECT_EQ(withMatrix.GetMatrixName(), Id("_TexMatrix"));
    EXPECT_FALSE(withMatrix.IsIdentityMatrix());
}

TEST_F(TexEnvTests, NoTexture_BindsTheDefaultTexturesHandle)
{
    BuiltinShaderParamValues& builtins = GetBuiltinShaderParamValues();
    Texture white(77);
    // The name "white" resolves to this builtin slot, so its texture's handle, 77, is what gets
    // bound.
    builtins.texEnvs[0].SetTexture(&white, nullptr, -1);
    TexEnv fromBuiltin("", "white", kTexDim2D, kTexGenNone);
    fromBuiltin.SetTextureInfo(0, kTexDim2D, nullptr, nullptr);
    EXPECT_EQ(fromBuiltin.GetBindID(), 77);

    const int globalDefault = Id("_GlobalDefaultTex");
    Texture shared(88);
    GetGlobalProperties()->SetTexture(globalDefault, &shared);
    TexEnv fromGlobal("", "_GlobalDefaultTex", kTexDim2D, kTexGenNone);
    fromGlobal.SetTextureInfo(0, kTexDim2D, nullptr, nullptr);
    EXPECT_EQ(fromGlobal.GetBindID(), 88);

    TexEnv none;
    none.SetTextureInfo(0, kTexDim2D, nullptr, nullptr);
    EXPECT_EQ(none.GetBindID(), 0);
    // Both textures are locals, so the shared tables must let go of them before they are
    // destroyed.
    builtins.texEnvs[0].SetTexture(nullptr, nullptr, -1);
    GetGlobalProperties()->SetTexture(globalDefault, nullptr);
}

TEST_F(TexEnvTests, PrepareBinding_UnboundTakesTheDimensionsDefaultTexture)
{
    BuiltinShaderParamValues& builtins = GetBuiltinShaderParamValues();
    builtins.defaultTextureIDs[kTexDimCube] = 400;
    builtins.defaultTextureIDs[kTexDimAny] = 500;

    TexEnv cube("", "", kTexDimCube, kTexGenCubeReflect);
    TexEnvBinding binding{};
    cube.PrepareBinding(Id("_Cube"), -1, nullptr, binding);
    EXPECT_EQ(binding.textureID, 400);
    EXPECT_EQ(binding.nameID, Id("_Cube"));
    // The flags pack the dimension in the low bits, the texgen mode from bit 4 up and the identity
    // bit beside them.
    EXPECT_EQ(binding.flags, kTexDimCube | (kTexGenCubeReflect << 4) | TexEnvBinding::kIdentityMatrixBit);

    TexEnv any;
    any.PrepareBinding(Id("_Any"), -1, nullptr, binding);
    EXPECT_EQ(binding.textureID, 500);
    // The handle comes from the kTexDimAny slot, yet the flags report a 2D texture.
    EXPECT_EQ(binding.flags & TexEnvBinding::kDimensionMask, kTexDim2D);
}

TEST_F(TexEnvTests, PrepareBinding_MatrixFromProperty_AndUVScaleFolds)
{
    PropertySheet sheet;
    const int matrixName = Id("_StageMatrix");
    // Sixteen different values, so an element read from the wrong place shows up in the checks.
    float matrix[16] = {};
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(i + 1);
    sheet.SetFloatArray(matrixName, 16, matrix);

    Texture texture(3);
    texture.info.uvScaleX = 2.0f;
    texture.info.uvScaleY = 0.5f;
    TexEnv env;
    env.SetTexture(&texture, nullptr, -1);
    TexEnvBinding binding{};
    env.PrepareBinding(Id("_Stage"), matrixName, &sheet, binding);
    EXPECT_EQ(binding.textureID, 3);
    EXPECT_EQ(binding.flags & TexEnvBinding::kIdentityMatrixBit, 0);
    // The x scale multiplies row 0 (elements 0, 4, 8, 12) and the y scale row 1 (1, 5, 9, 13), so
    // the translation is scaled too.
    EXPECT_EQ(binding.matrix[0], 2.0f);   // 1 * 2
    EXPECT_EQ(binding.matrix[1], 1.0f);   // 2 * 0.5
    EXPECT_EQ(binding.matrix[2], 3.0f);   // untouched row
    EXPECT_EQ(binding.matrix[12], 26.0f); // 13 * 2
    EXPECT_EQ(binding.matrix[13], 7.0f);  // 14 * 0.5

    // Its own identity matrix, scaled by the UV scale, is no longer the identity.
    env.PrepareBinding(Id("_Stage"), -1, &sheet, binding);
    EXPECT_EQ(binding.matrix[0], 2.0f);
    EXPECT_EQ(binding.matrix[5], 0.5f);
    EXPECT_EQ(binding.flags & TexEnvBinding::kIdentityMatrixBit, 0);
}

TEST_F(TexEnvTests, TexelScaleAndMipBias_RaiseTheMaterialsChangedFlag)
{
    Material material;
    PropertySheet sheet;
    sheet.SetOwner(&material);
    const int id = Id("_FlaggedTex");
    sheet.SetTextureScale(id, 2.0f, 4.0f);
    // Held by reference so that the setters below act on the sheet's own TexEnv; a copy would
    // leave the sheet untouched.
    TexEnv& env = *sheet.GetTexEnv(id);
    sheet.SetTexture(id, nullptr);
    env.SetTexelScale(0.5f, 0.25f);
    EXPECT_EQ(*sheet.GetTextureEntry(id)->scaleOffsetValue, Vector4f(1, 1, 0, 0));
    env.SetMipBias(-1.0f);
    EXPECT_EQ(env.GetMipBias(), -1.0f);
    EXPECT_EQ(material.propertiesChanged, 2);
}

TEST_F(TexEnvTests, SetTextureID_BindsARawHandleWithoutTheTexture)
{
    Texture texture(21);
    TexEnv env;
    env.SetTexture(&texture, nullptr, -1);
    env.SetTextureID(99, 0.5f, 0.5f);
    EXPECT_EQ(env.GetBindID(), 99);
    // The two getters now disagree: GetBindID() follows the raw handle, while GetTextureID() still
    // gives the old texture's 21. The texture itself is released and loses its user.
    EXPECT_EQ(env.GetTextureID(), 21);
    EXPECT_EQ(env.GetTexture(), nullptr);
    EXPECT_TRUE(texture.users.empty());
    EXPECT_EQ(env.GetScaleOffsetValue(), nullptr);
}

TEST_F(TexEnvTests, SetTexture_WritesTheBuiltinTexelSizeVector)
{
    Texture texture(31, kTexDim2D, 16, 8);
    TexEnv env;
    Vector4f texel(0, 0, 0, 0);
    env.SetTexture(&texture, &texel, 86);
    // The layout is 1/width, 1/height, width, height: a 16 by 8 texture gives 0.0625, 0.125, 16,
    // 8.
    EXPECT_EQ(texel, Vector4f(1.0f / 16, 1.0f / 8, 16, 8));
    EXPECT_EQ(GetBuiltinShaderParamValues().vectors[86], texel);
    env.SetTexture(nullptr, &texel, 86);
    // With no texture the vector reads as for a 1 by 1 texture, so there is no division by zero.
    EXPECT_EQ(GetBuiltinShaderParamValues().vectors[86], Vector4f(1, 1, 1, 1));
}

TEST(BuiltinShaderParamValuesTests, LightPositionsStartAlongX)
{
    // A local instance shows the constructor's own values, whatever other cases wrote into the
    // shared one.
    BuiltinShaderParamValues values;
    // Indices 7 and 16 pin both ends of the run 8 to 15 that starts at (1, 0, 0, 0).
    EXPECT_EQ(values.vectors[7], Vector4f(0, 0, 0, 0));
    EXPECT_EQ(values.vectors[8], Vector4f(1, 0, 0, 0));
    EXPECT_EQ(values.vectors[15], Vector4f(1, 0, 0, 0));
    EXPECT_EQ(values.vectors[16], Vector4f(0, 0, 0, 0));
    EXPECT_EQ(values.matrices[0][0], 0.0f);
    EXPECT_EQ(values.texEnvs[3].GetDeclaredDimension(), kTexDimAny);
}
