/*
 * Checks the generated built-in textures on a recording device: how many are uploaded, which
 * texels they hold and which shader slots and texel size vectors they fill. Each test sets a
 * capability flag first and then calls InitializeBuiltinTextures, because the flags decide the
 * attenuation format and whether volume textures are made. Results are read from the device's
 * recorded uploads and its built-in parameter values. The fixture forgets the textures before and
 * after each test, so the order of the tests does not matter.
 */
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/graphics/textures/Texture3D.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// Built-in textures made fresh for each test on the recording device, with
// the textures' shader hooks in place so that slots see their sizes.
class BuiltinTexturesFixture : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        ShaderLanguageHooks language;
        AddTextureShaderLanguageHooks(language);
        m_LanguageLink.emplace(language);
        // Initialisation does nothing when the textures already exist, so leftovers from an
        // earlier test would keep this one from recording any uploads.
        ForgetBuiltinTextures();
    }
    void TearDown() override
    {
        // The slots are emptied while the textures and the shader hooks are still there, so that
        // none goes on referring to a texture that is then forgotten.
        for (Prismal::TexEnv& env : device.GetBuiltinParamValues().texEnvs)
            env.SetTexture(nullptr, nullptr, -1);
        ForgetBuiltinTextures();
        m_LanguageLink.reset();
        TextureFixture::TearDown();
    }
    static int Slot(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(IsBuiltinTexEnvParam(name, &index)) << name;
        return index;
    }
    // The name must be a known built-in slot, since its index goes straight into texEnvs.
    const Prismal::TexEnv& Env(const char* name) { return device.GetBuiltinParamValues().texEnvs[Slot(name)]; }

private:
    // Optional because the link is made only in SetUp, once the hooks are filled in, and has to
    // end before the base fixture is torn down.
    std::optional<ShaderLanguageLink> m_LanguageLink;
};
} // namespace

TEST_F(BuiltinTexturesFixture, ASecondInitialisationMakesAndBindsNothing)
{
    GetGraphicsCaps().has3DTextures = true;
    InitializeBuiltinTextures();
    const size_t uploads = device.uploads.size() + device.cubeUploads.size() + device.volumeUploads.size();
    const size_t params = device.params.size();
    // Ten 2D textures, one cube map and two volumes; the volumes are there only because
    // has3DTextures was set before the call.
    EXPECT_EQ(uploads, 10u + 1u + 2u);
    InitializeBuiltinTextures();
    EXPECT_EQ(device.uploads.size() + device.cubeUploads.size() + device.volumeUploads.size(), uploads);
    // The parameter count catches a second call that uploads nothing but still applies texture
    // settings again.
    EXPECT_EQ(device.params.size(), params);
}

TEST_F(BuiltinTexturesFixture, GeneratedTexelsFollowTheirFormulas)
{
    GetGraphicsCaps().supportsTextureFormat[LuminanceAlpha16] = true;
    InitializeBuiltinTextures();

    // The first two draws of the rotation generator.
    Texture2D* rotation = static_cast<Texture2D*>(Env("nexil_RandomRotation16").GetTexture());
    ASSERT_NE(rotation, nullptr);
    const std::uint8_t* texels = rotation->GetRawImageData();
    // Each draw fills four bytes, and the first two draws are expected to come out equal.
    EXPECT_EQ(std::vector<std::uint8_t>(texels, texels + 8), std::vector<std::uint8_t>({17, 192, 63, 17, 17, 192, 63, 17}));

    Texture2D* falloff = GetBuiltin64x64LookupTexture();
    ASSERT_NE(falloff, nullptr);
    EXPECT_EQ(falloff->GetTextureFormat(), Alpha8);
    EXPECT_EQ(falloff->GetRawImageData()[0], 0);
    // Alpha8 has one byte per texel, so 32 * 64 + 32 = 2080 is column 32 of row 32, beside the
    // centre of the 64x64 texture. The light is full there and zero in the corner.
    EXPECT_EQ(falloff->GetRawImageData()[32 * 64 + 32], 255);
    EXPECT_EQ(falloff->GetWrapMode(), 1);

    Texture2D* attenuation = GetLightAttenuationTexture();
    ASSERT_NE(attenuation, nullptr);
    EXPECT_EQ(attenuation->GetTextureFormat(), LuminanceAlpha16);
    // The texel's first 16-bit value is put together low byte first: 255 | (255 << 8) = 65535,
    // full strength at the start of the ramp.
    EXPECT_EQ(attenuation->GetRawImageData()[0] | (attenuation->GetRawImageData()[1] << 8), 65535);

    Texture2D* white = GetWhiteTexture();
    Texture2D* black = GetBlackTexture();
    ASSERT_NE(white, nullptr);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(white->GetRawImageData()[5], 255);
    EXPECT_EQ(black->GetRawImageData()[5], 0);
    EXPECT_EQ(GetBlackTextureID(), black->GetTextureID());
}

TEST_F(BuiltinTexturesFixture, AttenuationFallsBackToAlpha8WithoutLuminanceAlpha)
{
    GetGraphicsCaps().supportsTextureFormat[LuminanceAlpha16] = false;
    InitializeBuiltinTextures();
    Texture2D* attenuation = GetLightAttenuationTexture();
    ASSERT_NE(attenuation, nullptr);
    EXPECT_EQ(attenuation->GetTextureFormat(), Alpha8);
    // With one byte per texel, full strength is 255 instead of 65535, and an index into the bytes
    // is also the texel's number.
    EXPECT_EQ(attenuation->GetRawImageData()[0], 255);
    // Past the fade the light is gone.
    EXPECT_EQ(attenuation->GetRawImageData()[1023], 0);
}

TEST_F(BuiltinTexturesFixture, SlotsCarryTheirTexturesAndTexelSizes)
{
    GetGraphicsCaps().has3DTextures = true;
    InitializeBuiltinTextures();
    struct Case
    {
        const char* slot;
        int width, height;
    };
    for (const Case& c : {Case{"white", 4, 4}, Case{"grey", 4, 4}, Case{"greyscaleRamp", 256, 2},
                          Case{"nexil_LightmapInd", 4, 4}, Case{"nexil_RandomRotation16", 16, 16}})
    {
        SCOPED_TRACE(c.slot);
        const Prismal::TexEnv& env = Env(c.slot);
        ASSERT_NE(env.GetTexture(), nullptr);
        EXPECT_EQ(env.GetTextureID(), env.GetTexture()->GetTextureID());
        int vector = -1;
        // The vector is found by the slot's name with a suffix, as in "white_TexelSize".
        ASSERT_TRUE(IsBuiltinVectorParam((std::string(c.slot) + "_TexelSize").c_str(), &vector));
        const Vector4f& size = device.GetBuiltinParamValues().vectors[vector];
        // x holds one over the width, z the width and w the height: greyscaleRamp, at 256x2, gives
        // 1/256, 256 and 2.
        EXPECT_FLOAT_EQ(size.x, 1.0f / float(c.width));
        EXPECT_FLOAT_EQ(size.z, float(c.width));
        EXPECT_FLOAT_EQ(size.w, float(c.height));
    }
    // The lightmap slot has no texture of its own but shares the black one.
    EXPECT_EQ(Env("lightmap").GetTexture(), GetBlackTexture());

    // The dither mask's slices light 0 to 7 texels, then 9 to 16.
    auto* mask = dynamic_cast<Texture3D*>(Env("_DitherMaskLOD").GetTexture());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetFilterMode(), 0);
    const std::vector<int> lit = [&] {
        std::vector<int> counts;
        for (int slice = 0; slice < 16; ++slice)
        {
            int count = 0;
            // A slice has 16 one-byte texels stored in a row, so slice 3 covers bytes 48 to 63.
            for (int j = 0; j < 16; ++j)
                count += mask->GetData()[slice * 16 + j] == 255 ? 1 : 0;
            counts.push_back(count);
        }
        return counts;
    }();
    // Counts from 0 to 16 would need 17 slices and there are 16, so 8 is left out: slice 7 lights
    // 7 texels and slice 8 lights 9.
    EXPECT_EQ(lit, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_NE(GetDefaultTextureIDForDimension(kTexDim3D), 0);
    EXPECT_EQ(device.GetBuiltinParamValues().defaultTextureIDs[kTexDimCube], GetDefaultTextureIDForDimension(kTexDimCube));
}

TEST_F(BuiltinTexturesFixture, WithoutVolumeTexturesTheDitherSlotStaysUnbound)
{
    GetGraphicsCaps().has3DTextures = false;
    InitializeBuiltinTextures();
    EXPECT_EQ(Env("_DitherMaskLOD").GetTexture(), nullptr);
    // An ID of 0 stands for no default texture, here because no volume could be made.
    EXPECT_EQ(GetDefaultTextureIDForDimension(kTexDim3D), 0);
    EXPECT_TRUE(device.volumeUploads.empty());
    EXPECT_NE(GetDefaultTextureIDForDimension(kTexDim2D), 0);
    // A slot that accepts any dimension gets the 2D default.
    EXPECT_EQ(GetDefaultTextureIDForDimension(kTexDimAny), GetDefaultTextureIDForDimension(kTexDim2D));
    EXPECT_NE(GetDefaultTextureIDForDimension(kTexDimCube), 0);
    // A value that is none of the dimensions with a default gives 0 too.
    EXPECT_EQ(GetDefaultTextureIDForDimension(1), 0);
    ASSERT_EQ(device.cubeUploads.size(), 1u);
    EXPECT_EQ(device.cubeUploads[0].size, 1);
}
