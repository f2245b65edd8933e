#include "tests/game/support/GameTestRendering.h"

#include "Runtime/Geometry/Mesh.h"
#include "Runtime/Geometry/MeshFilter.h"
#include "Runtime/Geometry/MeshRenderer.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "Runtime/objects/ManagerContext.h"
#include "bindings/ScriptingObjectConversion.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tools/sampledata/UIKitShaders.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::unique_ptr<GfxDevice> s_Device;

// The shaders scripts find by name. "Test/Colors" has the four colours the
// tweens drive and a main texture; "Game/Model" is the shader the game gives
// its models, with the main texture the game carries over.
const char* const kTestShaders[] = {
    R"(Shader "Test/Colors" {
        Properties { _Color ("Main", Color) = (1, 1, 1, 1) _SpecColor ("Specular", Color) = (0.5, 0.5, 0.5, 1)
                     _Emission ("Emission", Color) = (0, 0, 0, 0) _ReflectColor ("Reflection", Color) = (1, 1, 1, 0.5)
                     _MainTex ("Base", 2D) = "white" {} }
        SubShader { Pass { } } })",
    R"(Shader "Game/Model" {
        Properties { _Color ("Main", Color) = (1, 1, 1, 1) _MainTex ("Base", 2D) = "white" {} }
        SubShader { Tags { "Queue" = "Geometry" } Pass { } } })",
};

Texture2D* TextureOf(MonoObject* texture)
{
    return Bindings::ScriptingObjectToObject<Texture2D>(texture);
}

// -1 for no texture.
int TestTextures_FormatOf(MonoObject* texture)
{
    const Texture2D* found = TextureOf(texture);
    return found != nullptr ? int(found->GetTextureFormat()) : -1;
}

int TestTextures_MipLevelsOf(MonoObject* texture)
{
    const Texture2D* found = TextureOf(texture);
    return found != nullptr ? found->GetMipLevelCount() : -1;
}

// The alpha byte of the first pixel of level 0; -1 when it cannot be read.
int TestTextures_FirstAlphaOf(MonoObject* texture)
{
    const Texture2D* found = TextureOf(texture);
    if (found == nullptr || found->GetSourceWidth() <= 0 || found->GetSourceHeight() <= 0)
        return -1;
    std::vector<std::uint8_t> pixels(std::size_t(found->GetSourceWidth()) * std::size_t(found->GetSourceHeight()) * 4);
    if (!found->GetPixels32(0, pixels.data()))
        return -1;
    return pixels[3];
}
} // namespace

void RegisterGameTestRenderingClasses()
{
    RegisterTextureClassCallbacks();
    RenderTexture::ClassRegistrationStub();
    Shader::ClassRegistrationStub();
    Material::ClassRegistrationStub();
    ScriptMapper::ClassRegistrationStub();
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    Renderer::ClassRegistrationStub();
    MeshRenderer::ClassRegistrationStub();
    MeshFilter::ClassRegistrationStub();
    Light::ClassRegistrationStub();
    // Cameras sit in the render manager's lists, which the graphics settings make.
    GraphicsSettings::ClassRegistrationStub();
    Camera::ClassRegistrationStub();
}

bool MakeGameTestRenderingContext()
{
    return GLESTestContext::MakeCurrent();
}

void StartGameTestRendering()
{
    s_Device.reset(GLESTestContext::CreateDevice());
    SetGfxDevice(s_Device.get());
    InstallTextureModuleHooks();
    InstallShaderAndMaterialHooks();
    Prismal::InitPrismal();
    SetGlobalShaderKeywords(0);
    auto* mapper = static_cast<ScriptMapper*>(EngineHost::NewLooseObject(ScriptMapper::kClassID));
    auto addShader = [mapper](const std::string& text)
    {
        auto* shader = static_cast<Shader*>(EngineHost::NewLooseObject(Shader::kClassID));
        shader->SetScriptText(text);
        mapper->AddShader(shader, shader->GetName());
    };
    for (const UIKitShader& source : UIKitShaders())
        addShader(source.text);
    for (const char* text : kTestShaders)
        addShader(text);
    SetManagerInSlot(ManagerContext::kScriptMapper, mapper);
}

void StopGameTestRendering()
{
    if (s_Device == nullptr)
        return;
    SetManagerInSlot(ManagerContext::kScriptMapper, nullptr);
    Material::ClearPropertiesOfAllMaterials();
    // Renderers delete their hidden scaled meshes: they go before the sweep of everything else.
    std::vector<Object*> renderers;
    Object::FindAllDerivedObjectPointers(MeshRenderer::kClassID, &renderers, false);
    for (Object* renderer : renderers)
        DeleteObjectImmediate(renderer);
}

void ReleaseGameTestRendering()
{
    if (s_Device == nullptr)
        return;
    Shader::CleanupDefault(true);
    ShaderKeywords::Cleanup();
    SetGlobalShaderKeywords(0);
    SetGfxDevice(nullptr);
    s_Device.reset();
}

void SetGameTestWindowSize(int width, int height)
{
    GetRenderManager().SetWindowRect(Rectf(0, 0, float(width), float(height)));
}

void RegisterGameTestRenderingHooks()
{
    AddInternalCall("TestTextures::FormatOf", reinterpret_cast<const void*>(&TestTextures_FormatOf));
    AddInternalCall("TestTextures::MipLevelsOf", reinterpret_cast<const void*>(&TestTextures_MipLevelsOf));
    AddInternalCall("TestTextures::FirstAlphaOf", reinterpret_cast<const void*>(&TestTextures_FirstAlphaOf));
}
