/*
 * Checks how textures connect to the rest of the engine through hook tables: the description given
 * to the shader language and the reload of device resources. The fixture fills both tables, links
 * them for the length of one test and unlinks them before the base teardown. Two further tests use
 * the plain texture fixture, one to run without a device and one to register the texture classes
 * from an empty registry.
 */
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/ShaderLanguage/TexEnvTextureInfo.h"
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
// The module's entries linked for one test.
class TextureModuleFixture : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        ShaderLanguageHooks language;
        AddTextureShaderLanguageHooks(language);
        m_LanguageLink.emplace(language);
        GpuResourceReloadHooks reload;
        AddTextureReloads(reload);
        m_ReloadLink.emplace(reload);
    }
    void TearDown() override
    {
        // The links are undone in the reverse order of their making, while the base fixture is
        // still set up.
        m_ReloadLink.reset();
        m_LanguageLink.reset();
        TextureFixture::TearDown();
    }

private:
    // Optional members let the links be created in SetUp, once the tables are filled, and ended at
    // a chosen point in TearDown.
    std::optional<ShaderLanguageLink> m_LanguageLink;
    std::optional<GpuResourceReloadLink> m_ReloadLink;
};
} // namespace

TEST_F(TextureModuleFixture, ShadersSeeTheTexturesDescriptionThroughTheHook)
{
    Texture2D* texture = NewTexture(64, 32, RGBA32);
    texture->Apply(false, false);
    ASSERT_NE(GetShaderLanguageHooks().describeTexture, nullptr);
    TexEnvTextureInfo info;
    GetShaderLanguageHooks().describeTexture(texture, info);
    EXPECT_EQ(info.textureID, texture->GetTextureID());
    EXPECT_EQ(info.dimension, kTexDim2D);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 32);
    EXPECT_FLOAT_EQ(info.texelSizeX, 1.0f / 64.0f);
}

TEST_F(TextureModuleFixture, TheEngineWideReloadUploadsEveryLiveTextureAgain)
{
    Texture2D* first = NewTexture(4, 4, RGBA32);
    Texture2D* second = NewTexture(8, 8, RGB24);
    first->Apply(false, false);
    second->Apply(false, false);
    // Forgets the uploads made by Apply, so the count below belongs to the reload alone.
    device.uploads.clear();

    ReloadGpuResources(kReloadTextures);

    ASSERT_EQ(device.uploads.size(), 2u);
    std::vector<int> ids = {device.uploads[0].textureID, device.uploads[1].textureID};
    // Both lists are sorted because the order in which live textures are reloaded is not part of
    // what is checked.
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected = {first->GetTextureID(), second->GetTextureID()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
}

TEST_F(TextureFixture, WithoutADeviceTexturesKeepTheirPixelsAndUploadNothing)
{
    // What a tool, or a player without a display, reads from its files.
    SetGfxDevice(nullptr);
    Texture2D* texture = NewObject<Texture2D>();
    ASSERT_TRUE(texture->InitTextureData(4, 4, RGBA32, 0, 1, 0));
    texture->GetRawImageData()[0] = 42;
    texture->SetFilterMode(0);
    // The second argument asks for the pixels to be dropped after the upload. Without a device
    // nothing was uploaded, so they must stay, as they are the sole copy.
    texture->Apply(false, true);
    EXPECT_EQ(texture->GetTextureID(), 0);
    ASSERT_NE(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetRawImageData()[0], 42);
    // Destroyed while there is still no device, so that path is exercised too before the recording
    // device is checked for traffic.
    DestroyObjectByInstanceID(texture->GetInstanceID());
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_TRUE(device.params.empty());
}

TEST_F(TextureFixture, TheTextureClassesRegisterOnceEachUnderTheirBases)
{
    // Objects are deleted before the classes they belong to, and the registry is started anew, so
    // an earlier registration cannot cause the duplicate message looked for below.
    DeleteAllLiveObjects();
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    InitializeObjectRegistry();
    LogCapture log;
    RegisterTextureClassCallbacks();
    Object::RegisterAllClasses();
    EXPECT_EQ(log.CountContaining("already registered"), 0);
    // Class 89 sits under 28 and 28 under 27, while 117 hangs directly under 27.
    EXPECT_EQ(Object::GetSuperClassID(89), 28);
    EXPECT_EQ(Object::GetSuperClassID(117), 27);
    EXPECT_EQ(Object::GetSuperClassID(28), 27);
    EXPECT_EQ(Object::ClassIDToString(89), "Cubemap");
}
