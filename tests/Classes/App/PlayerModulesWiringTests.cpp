#include "Classes/App/PlayerModules.h"
#include "Runtime/Fonts/FontDeviceUpload.h"
#include "Runtime/Fonts/FontHooks.h"
#include "Runtime/Player/SettingsGraphicsServices.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/LODGroupManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/ShaderLanguage/Runtime/ShaderRuntimeHooks.h"
#include "Runtime/graphics/textures/RenderTextureGrab.h"
#include "Runtime/objects/Object.h"

#include <gtest/gtest.h>

namespace
{
TEST(PlayerModulesWiringTest, PlayerClasses_IncludeTheCameraAndTheGraphicsSettings)
{
    InitializeObjectRegistry();
    RegisterPlayerClasses();
    Object::RegisterAllClasses();
    EXPECT_EQ(Object::StringToClassID("Camera"), Camera::kClassID);
    EXPECT_EQ(Object::StringToClassID("GraphicsSettings"), GraphicsSettings::kClassID);
    EXPECT_TRUE(Object::IsDerivedFromClassID(GraphicsSettings::kClassID, GlobalGameManager::kClassID));
    EXPECT_EQ(Object::StringToClassID("LODGroup"), LODGroup::kClassID);
    EXPECT_EQ(Object::StringToClassID("RenderSettings"), RenderSettings::kClassID);
    EXPECT_TRUE(Object::IsDerivedFromClassID(RenderSettings::kClassID, LevelGameManager::kClassID));
    CleanupObjectRegistry();
}

TEST(PlayerModulesWiringTest, QualityLevelsReachTheLODGroupManagerOnceItExists)
{
    InstallPlayerModules();
    SettingsGraphicsServices& services = GetSettingsGraphicsServices();
    EXPECT_FALSE(services.hasLODManager());
    InitializeLODGroupManager();
    EXPECT_TRUE(services.hasLODManager());
    services.setLODBias(2.5f);
    services.setMaximumLODLevel(2);
    EXPECT_EQ(GetLODGroupManager().GetLODBias(), 2.5f);
    EXPECT_EQ(GetLODGroupManager().GetMaximumLODLevel(), 2);
    CleanupLODGroupManager();
    UninstallPlayerModules();
}

TEST(PlayerModulesWiringTest, Modules_ConnectGlyphUploadsAndGrabPassesAndTakeThemBack)
{
    const FontHooks savedFonts = GetFontHooks();
    const Prismal::ShaderRuntimeHooks savedRuntime = Prismal::GetShaderRuntimeHooks();
    InstallPlayerModules();
    EXPECT_EQ(GetFontHooks().uploadTextureSubData2D, &UploadFontTextureSubData2D);
    const Prismal::ShaderRuntimeHooks& hooks = Prismal::GetShaderRuntimeHooks();
    EXPECT_EQ(hooks.hasCurrentCamera, &GrabPassHasCurrentCamera);
    EXPECT_EQ(hooks.takeGrabTexture, &TakeGrabPassTexture);
    EXPECT_EQ(hooks.giveBackGrabTexture, &GiveBackGrabPassTexture);
    EXPECT_EQ(hooks.grabPixels, &GrabPassPixels);
    EXPECT_EQ(hooks.bindGrabTexture, &BindGrabPassTexture);
    UninstallPlayerModules();
    EXPECT_EQ(GetFontHooks().uploadTextureSubData2D, nullptr);
    EXPECT_EQ(Prismal::GetShaderRuntimeHooks().takeGrabTexture, nullptr);
    GetFontHooks() = savedFonts;
    Prismal::SetShaderRuntimeHooks(savedRuntime);
}
} // namespace
