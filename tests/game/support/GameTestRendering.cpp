#include "tests/game/support/GameTestRendering.h"

#include "Runtime/Geometry/Mesh.h"
#include "Runtime/Geometry/MeshFilter.h"
#include "Runtime/Geometry/MeshRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tools/sampledata/UIKitShaders.h"

#include <memory>
#include <vector>

namespace
{
std::unique_ptr<GfxDevice> s_Device;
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
    for (const UIKitShader& source : UIKitShaders())
    {
        auto* shader = static_cast<Shader*>(EngineHost::NewLooseObject(Shader::kClassID));
        shader->SetScriptText(source.text);
        mapper->AddShader(shader, shader->GetName());
    }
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
