/*
 * Checks which calls textures make to the graphics device when sampler settings, the global
 * anisotropy mode or the quality limit change, and how a texture lets go of its ID and its TexEnv
 * users. The tests that look at device calls build their textures first, clear the recorded
 * vector, act, and then count the records, so calls made during creation do not matter.
 */
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <gmock/gmock.h>

namespace
{
struct AnisoCase
{
    int aniso;
    int filter;
    int mode;
    int expected;
};

class TextureSettingsTests : public TextureFixture, public ::testing::WithParamInterface<AnisoCase>
{
};

TEST_P(TextureSettingsTests, ApplySamplerSettings_SendsAnisotropyUnderTheGlobalLimits)
{
    const AnisoCase c = GetParam();
    Texture::SetAnisotropicFilteringMode(c.mode, true);
    Texture2D* texture = NewTexture(4, 4, RGBA32);
    // The settings are written directly and not through the setters, so the single record expected
    // below comes from ApplySamplerSettings.
    texture->GetSettings().m_Aniso = c.aniso;
    texture->GetSettings().m_FilterMode = c.filter;
    device.params.clear();
    texture->ApplySamplerSettings();
    ASSERT_EQ(device.params.size(), 1u);
    EXPECT_EQ(device.params[0].aniso, c.expected);
    EXPECT_EQ(device.params[0].filter, c.filter);
}

// Rows read aniso, filter, mode, expected. Filter 0 gives 1 despite aniso 4; mode 2 raises 4 to 9
// but leaves 12 alone; mode 1 cuts 32 to 16; mode 0 gives 1; aniso 0 gives 1 even in mode 2.
INSTANTIATE_TEST_SUITE_P(Cases, TextureSettingsTests,
                         ::testing::Values(AnisoCase{4, 0, 1, 1}, AnisoCase{4, 1, 2, 9}, AnisoCase{32, 1, 1, 16},
                                           AnisoCase{0, 2, 2, 1}, AnisoCase{4, 1, 0, 1}, AnisoCase{12, 2, 2, 12}));
} // namespace

TEST_F(TextureFixture, SetFilterMode_ToItsCurrentValueDoesNotReachTheDevice)
{
    Texture2D* texture = NewTexture(4, 4, RGBA32);
    device.params.clear();
    // A new texture already has filter 1 and wrap 0, so neither call may send anything. Filter 2
    // is a real change and sends one record.
    texture->SetFilterMode(1);
    texture->SetWrapMode(0);
    EXPECT_TRUE(device.params.empty());
    texture->SetFilterMode(2);
    ASSERT_EQ(device.params.size(), 1u);
    EXPECT_EQ(device.params[0].filter, 2);
    EXPECT_EQ(device.params[0].textureID, texture->GetTextureID());
}

TEST_F(TextureFixture, SetAnisotropicFilteringMode_WithForceReappliesEveryTexture)
{
    Texture2D* first = NewTexture(4, 4, RGBA32);
    Texture2D* second = NewTexture(8, 8, RGBA32);
    device.params.clear();
    Texture::SetAnisotropicFilteringMode(1, false);
    EXPECT_TRUE(device.params.empty());
    // The mode is the same in both calls, so the force flag alone makes this one send a record for
    // each of the two textures.
    Texture::SetAnisotropicFilteringMode(1, true);
    ASSERT_EQ(device.params.size(), 2u);
    std::vector<int> ids{device.params[0].textureID, device.params[1].textureID};
    EXPECT_THAT(ids, ::testing::UnorderedElementsAre(first->GetTextureID(), second->GetTextureID()));
}

TEST_F(TextureFixture, SetGlobalAnisoLimits_OutOfRangeLogsBothAndKeepsTheValues)
{
    LogCapture log;
    Texture::SetGlobalAnisoLimits(0, 20);
    // Each limit is checked and logged on its own, and the check does not clamp: 0 and 20 are read
    // back below.
    EXPECT_EQ(log.CountOf("gUserMinAniso < 1"), 1);
    EXPECT_EQ(log.CountOf("gUserMaxAniso > 16"), 1);
    int minimum = 0, maximum = 0;
    Texture::GetGlobalAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 20);
}

TEST_F(TextureFixture, PrepareForDestruction_ClearsTheIDAndTheEnvironmentsTexture)
{
    Texture2D* texture = NewTexture(4, 4, RGBA32);
    Prismal::TexEnv first, second, third;
    texture->AddTexEnvUser(&first);
    texture->AddTexEnvUser(&second);
    texture->AddTexEnvUser(&third);
    // Three users are needed to see the move: freeing place 0 of {first, second, third} leaves
    // {third, second}, so the index stored in third must change from 2 to 0.
    texture->RemoveTexEnvUser(&first, 0);
    // The last entry moved into the freed place.
    EXPECT_EQ(third.GetUserIndex(), 0);
    EXPECT_EQ(first.GetTexture(), nullptr);

    texture->PrepareForDestruction();
    EXPECT_EQ(texture->GetTextureID(), 0);
    EXPECT_EQ(second.GetTexture(), nullptr);
    EXPECT_EQ(third.GetTexture(), nullptr);
    EXPECT_TRUE(texture->GetTexEnvUsers().empty());
    // A second call is harmless.
    EXPECT_TRUE(texture->PrepareForDestruction());
}

TEST_F(TextureFixture, SetTextureQualityLimit_ReuploadsSkippingTopLevels)
{
    Texture2D* texture = NewTexture(16, 16, RGBA32, true);
    texture->Apply(false, false);
    device.uploads.clear();
    Texture::SetTextureQualityLimit(2, true);
    // The one upload comes from the limit change itself. Skipping two levels of a 16x16 chain
    // passes over 16x16 and 8x8 and starts at 4x4.
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].skip, 2);
    EXPECT_EQ(device.uploads[0].uploadFlags & 1, 1);
    // The limit is static and this fixture's TearDown does not set it, so the test puts 0 back
    // itself.
    Texture::SetTextureQualityLimit(0, false);
}
