#include "Classes/App/PlayerRenderingModule.h"

#include "Classes/App/PlayerShellServices.h"
#include "Runtime/MeshRenderer/SpriteBatching.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Rendering/BatchRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/LODGroupManager.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightProbeGroup.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"

namespace
{
// The render manager exists once the graphics settings' class has started.
void RenderCameras()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RenderCameras();
}

// The textures every shader may name exist before the first level loads,
// so that its lights find the attenuation ramp.
void MakeBuiltinTextures()
{
    if (IsGfxDevice())
        InitializeBuiltinTextures();
}

// The quality levels' LOD bias and finest level reach the LOD group manager
// once the LOD group class has made it.
class RenderingSettingsGraphicsServices final : public DeviceSettingsGraphicsServices
{
public:
    bool hasLODManager() override { return GetLODGroupManagerPtr() != nullptr; }
    void setLODBias(float bias) override
    {
        if (LODGroupManager* manager = GetLODGroupManagerPtr())
            manager->SetLODBias(bias);
    }
    void setMaximumLODLevel(int level) override
    {
        if (LODGroupManager* manager = GetLODGroupManagerPtr())
            manager->SetMaximumLODLevel(level);
    }
};
RenderingSettingsGraphicsServices s_SettingsGraphics;
} // namespace

std::vector<int> ScreenCameraInstanceIDs()
{
    std::vector<int> ids;
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        for (const Camera* camera : manager->GetCameras())
            ids.push_back(camera->GetInstanceID());
    }
    return ids;
}

void RenderScreenCamerasOnce()
{
    RenderCameras();
}

Rectf ScreenWindowRect()
{
    const RenderManager* manager = GetRenderManagerPtr();
    return manager != nullptr ? manager->GetWindowRect() : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void ReleaseCamerasOfSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->ReleaseCamerasOfSurface(color, depth);
}

void RegisterRenderingClasses()
{
    Renderer::ClassRegistrationStub();
    SceneSettings::ClassRegistrationStub();
    LightmapSettings::ClassRegistrationStub();
    LightProbeGroup::ClassRegistrationStub();
    LODGroup::ClassRegistrationStub();
    RenderSettings::ClassRegistrationStub();
}

namespace
{
void AddToRenderObjectList(BehaviourListNode& node)
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->AddToRenderObjectList(node);
}
} // namespace

void AddRenderObjectList(MonoBehaviourHooks& hooks)
{
    hooks.addToRenderObjectList = &AddToRenderObjectList;
}

SettingsGraphicsServices& RenderingSettingsGraphics()
{
    return s_SettingsGraphics;
}

void InstallRenderingModule()
{
    BatchRoutine sprites;
    sprites.drawBatch = &RenderMultipleSprites;
    SetBatchRoutine(kSpriteRendererType, sprites);
    GlobalCallbacks::Get()[kGlobalCallbackDidInitializeEngine].Register(&MakeBuiltinTextures);
}
