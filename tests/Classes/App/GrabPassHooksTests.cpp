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
#include "Runtime/graphics/textures/Texture.h"
#include "tests/Runtime/graphics/textures/RenderTextureTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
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
        // Texture bindings read the texture's ID through the language's table, as in the player.
        ShaderLanguageHooks language;
        AddTextureShaderLanguageHooks(language);
        m_LanguageLink.emplace(language);
        Prismal::InitPrismal();
        RenderTextureTempPool::StaticInitialize();
        LinkGrabPasses(true);
    }
    void TearDown() override
    {
        Prismal::ForgetTemporaryGrabTextures();
        m_RuntimeLink.reset();
        GetRenderTextureTempPool()->ReleaseAll();
        RenderTextureTempPool::StaticDestroy();
        Prismal::CleanupPrismal();
        m_LanguageLink.reset();
        RenderTextureFixture::TearDown();
    }

    // The shader runtime linked with only the grab passes, or with nothing.
    void LinkGrabPasses(bool grabPasses)
    {
        m_RuntimeLink.reset();
        Prismal::ShaderRuntimeHooks runtime;
        if (grabPasses)
            AddGrabPassHooks(runtime);
        m_RuntimeLink.emplace(runtime);
    }

    void UseCamera(bool camera)
    {
        RenderTextureRenderHooks hooks;
        hooks.getCurrentCameraPixelRect = camera ? &GrabHookCameraRect : nullptr;
        renderLink.emplace(hooks);
    }

    std::optional<ShaderLanguageLink> m_LanguageLink;
    std::optional<Prismal::ShaderRuntimeLink> m_RuntimeLink;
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

TEST_F(GrabPassHooksTest, GrabPass_DoesNothingWithoutACameraOrWithoutTheEntries)
{
    Prismal::Pass unnamed(Prismal::kPassGrab);
    UseCamera(false);
    unnamed.ApplyPass(0, nullptr, 0);
    EXPECT_TRUE(device.grabs.empty());

    UseCamera(true);
    LinkGrabPasses(false);
    unnamed.ApplyPass(0, nullptr, 0);
    EXPECT_TRUE(device.grabs.empty());
}
} // namespace
