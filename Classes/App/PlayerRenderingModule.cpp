#include "Classes/App/PlayerRenderingModule.h"

#include "Classes/App/PlayerShellServices.h"
#include "Runtime/Loading/LoadingHooks.h"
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
LightmapSettings* AsLightmapSettings(Object* object)
{
    return object != nullptr && object->GetCachedClassID() == LightmapSettings::kClassID
               ? static_cast<LightmapSettings*>(object)
               : nullptr;
}

int LightmapCount(Object* settings)
{
    LightmapSettings* s = AsLightmapSettings(settings);
    return s != nullptr ? int(s->GetLightmaps().size()) : 0;
}

int LightmapsMode(Object* settings)
{
    LightmapSettings* s = AsLightmapSettings(settings);
    return s != nullptr ? s->GetLightmapsMode() : LightmapSettings::kDualLightmapsMode;
}

void AppendLoadedLightmaps(Object* current, Object* loaded)
{
    LightmapSettings* to = AsLightmapSettings(current);
    LightmapSettings* from = AsLightmapSettings(loaded);
    if (to != nullptr && from != nullptr)
        to->AppendLightmaps(from->GetLightmaps());
}

// The loader shifts the lightmap indices of an additively loaded level's
// renderers; it has checked that the object derives from the renderer. The
// raw byte goes out, so that "none" (255) is never shifted into a lightmap.
int RendererLightmapIndex(Object* renderer)
{
    return static_cast<Renderer*>(renderer)->GetLightmapIndex();
}

void SetRendererLightmapIndex(Object* renderer, int index)
{
    static_cast<Renderer*>(renderer)->SetLightmapIndex(index);
}

// The render manager exists once the graphics settings' class has started.
void RenderCameras()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RenderCameras();
}

void AddToRenderObjectList(BehaviourListNode& node)
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->AddToRenderObjectList(node);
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

void InstallRenderingModule()
{
    LoadingHooks loading = GetLoadingHooks();
    loading.getLightmapCount = &LightmapCount;
    loading.getLightmapsMode = &LightmapsMode;
    loading.appendLightmaps = &AppendLoadedLightmaps;
    loading.getLightmapIndex = &RendererLightmapIndex;
    loading.setLightmapIndex = &SetRendererLightmapIndex;
    SetLoadingHooks(loading);

    MonoBehaviourHooks behaviours = GetMonoBehaviourHooks();
    behaviours.addToRenderObjectList = &AddToRenderObjectList;
    SetMonoBehaviourHooks(behaviours);

    SetSettingsGraphicsServices(&s_SettingsGraphics);
    BatchRoutine sprites;
    sprites.drawBatch = &RenderMultipleSprites;
    SetBatchRoutine(kSpriteRendererType, sprites);
    GlobalCallbacks::Get()[kGlobalCallbackDidInitializeEngine].Register(&MakeBuiltinTextures);
}
