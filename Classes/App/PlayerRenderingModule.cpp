#include "Classes/App/PlayerRenderingModule.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Player/PlayerLoopSubsystems.h"
#include "Runtime/Rendering/LightProbeGroup.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Rendering/SceneSettings.h"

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

// Refreshes the boxes of renderers that moved; a no-op when nothing did.
void UpdateChangedRenderers()
{
    if (RendererScene* scene = GetRendererScenePtr())
        scene->UpdateDirtyBounds();
}

// The render manager exists once the graphics settings' class has started.
void RenderOffscreenCameras()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RenderOffscreenCameras();
}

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

void RendererSceneEndOfFrame()
{
    if (RendererScene* scene = GetRendererScenePtr())
    {
        scene->NotifyInvisible();
        scene->ClearIntermediateRenderers();
    }
}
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

    PlayerLoopSubsystems& subsystems = GetPlayerLoopSubsystems();
    subsystems.updateChangedRenderers = &UpdateChangedRenderers;
    subsystems.updateAllRenderers = &UpdateAllRenderers;
    subsystems.renderOffscreenCameras = &RenderOffscreenCameras;
    subsystems.renderCameras = &RenderCameras;
    subsystems.rendererSceneEndOfFrame = &RendererSceneEndOfFrame;
}
