#include "Classes/App/GrabPassHooks.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "tests/Runtime/graphics/textures/RenderTextureTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
bool GrabHookCameraRect(int rect[4])
{
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = 200;
    rect[3] = 100;
    return true;
}

// Grab passes of the shader runtime served by the render-texture pool through
// the hooks the player installs, on a device that records its grabs.
class GrabPassHooksTest : public RenderTextureFixture
{
protected:
    void SetUp() override
    {
        RenderTextureFixture::SetUp();
        // Texture bindings read the texture's ID through the language hooks, as in the player.
        m_SavedLanguageHooks = GetShaderLanguageHooks();
        InstallTextureShaderLanguageHooks();
        Prismal::InitPrismal();
        RenderTextureTempPool::StaticInitialize();
        m_SavedRuntimeHooks = Prismal::SetShaderRuntimeHooks(Prismal::ShaderRuntimeHooks());
        InstallGrabPassHooks();
    }
    void TearDown() override
    {
        Prismal::ForgetTemporaryGrabTextures();
        Prismal::SetShaderRuntimeHooks(m_SavedRuntimeHooks);
        GetRenderTextureTempPool()->ReleaseAll();
        RenderTextureTempPool::StaticDestroy();
        Prismal::CleanupPrismal();
        SetShaderLanguageHooks(m_SavedLanguageHooks);
        RenderTextureFixture::TearDown();
    }

    void UseCamera(bool camera)
    {
        RenderTextureRenderHooks hooks;
        hooks.getCurrentCameraPixelRect = camera ? &GrabHookCameraRect : nullptr;
        renderLink.emplace(hooks);
    }

    Prismal::ShaderRuntimeHooks m_SavedRuntimeHooks;
    ShaderLanguageHooks m_SavedLanguageHooks;
};

TEST_F(GrabPassHooksTest, GrabPass_CopiesTheCameraIntoAPooledTextureBoundGlobally)
{
    UseCamera(true);
    Prismal::Pass unnamed(Prismal::kPassGrab);
    EXPECT_EQ(unnamed.ApplyPass(0, nullptr, 0), nullptr);
    ASSERT_EQ(device.grabs.size(), 1u);
    EXPECT_EQ(device.grabs[0].width, 200);
    EXPECT_EQ(device.grabs[0].height, 100);

    const int name = Prismal::FastPropertyName("_GrabTexture").index;
    const Prismal::TexEnv* bound = Prismal::GetGlobalProperties()->GetTexEnv(name);
    ASSERT_NE(bound, nullptr);
    // The one render texture alive is the pool's grab.
    std::vector<Object*> textures;
    Object::FindAllDerivedObjectPointers(RenderTexture::kClassID, &textures, false);
    ASSERT_EQ(textures.size(), 1u);
    const auto* texture = static_cast<const RenderTexture*>(textures[0]);
    EXPECT_EQ(bound->GetTextureID(), texture->GetTextureID());
    EXPECT_EQ(texture->GetWidth(), 200);
    EXPECT_EQ(texture->GetHeight(), 100);
    EXPECT_EQ(texture->GetFilterMode(), 1); // bilinear

    // The camera is done: the grab goes back to the pool.
    EXPECT_EQ(GetRenderTextureTempPool()->GetFreeCount(), 0);
    Prismal::ReleaseTemporaryGrabTextures();
    EXPECT_EQ(GetRenderTextureTempPool()->GetFreeCount(), 1);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(GrabPassHooksTest, GrabPass_DoesNothingWithoutACameraOrOnceUninstalled)
{
    Prismal::Pass unnamed(Prismal::kPassGrab);
    UseCamera(false);
    unnamed.ApplyPass(0, nullptr, 0);
    EXPECT_TRUE(device.grabs.empty());

    UseCamera(true);
    UninstallGrabPassHooks();
    unnamed.ApplyPass(0, nullptr, 0);
    EXPECT_TRUE(device.grabs.empty());
    EXPECT_EQ(Prismal::GetShaderRuntimeHooks().bindGrabTexture, nullptr);
}
} // namespace
