#include "Classes/App/PlayerPartConnections.h"

#include "Classes/Nexil/AppControllerServices.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Nexil/ScreenshotCapture.h"
#include "Classes/UI/NexilView.h"
#include "Runtime/GameCenter/GameCenterBridge.h"
#include "Runtime/Geometry/SpriteTextureServices.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Particles/LocalBounds.h"
#include "Runtime/PlatformInput/MotionSensors.h"
#include "Runtime/Player/IRaycast.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/FlareManager.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/ImageFileCodecs.h"
#include "Runtime/graphics/textures/Texture2D.h"


#include <algorithm>
#include <optional>

namespace
{
void FinishDeviceRendering()
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
}

// The main display is there before the platform lists it (and on a
// platform that lists none): a camera of display 0 always draws.
int DisplayCount()
{
    return std::max(GetDisplayCount(), 1);
}

// Flares fade by the game's frame time; a player without a time manager
// answers -1, which the flares read as a step of 1.
float FrameDelta()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : -1.0f;
}

bool FlareRayHits(const Vector3f& origin, const Vector3f& direction, float length, std::uint32_t layers)
{
    IRaycast* raycast = GetIRaycast();
    if (raycast == nullptr)
        return false;
    RaycastServiceHit hit{};
    return raycast->Raycast(origin, direction, length, layers, hit);
}

// The view reports 0 until its first rotation: the content is then upright.
int GameViewContentOrientation()
{
    std::shared_ptr<NexilView> view = GetAppControllerServices().nexilView();
    const int orientation = view != nullptr ? view->contentOrientation() : 0;
    return orientation != 0 ? orientation : 1;
}

Texture2D* LiveTexture2D(std::int32_t instanceID)
{
    return instanceID != 0 ? dynamic_cast<Texture2D*>(Object::FindLoadedObject(instanceID)) : nullptr;
}

bool SpriteTextureSize(std::int32_t texture, int& width, int& height)
{
    const Texture2D* found = LiveTexture2D(texture);
    if (found == nullptr)
        return false;
    width = found->GetSourceWidth();
    height = found->GetSourceHeight();
    return true;
}

// An outline of a texture whose pixels left the CPU is silently not made.
bool SpriteTexturePixels(std::int32_t texture, ColorRGBA32* pixels)
{
    const Texture2D* found = LiveTexture2D(texture);
    if (found == nullptr || !found->IsReadable() || found->GetRawImageData() == nullptr)
        return false;
    return found->GetPixels32(0, reinterpret_cast<std::uint8_t*>(pixels));
}

// A player's photo or an achievement's image: a texture made from code,
// handed to the scripts; the caller is attached to the runtime.
MonoObject* NewGameCenterTexture(int width, int height, int format)
{
    if (!IsManagedRuntimeStarted() || width <= 0 || height <= 0)
        return nullptr;
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    if (!texture->InitTextureData(width, height, TextureFormat(format), kTextureInitMipMap, 1, 0))
    {
        DeleteObjectImmediate(texture);
        return nullptr;
    }
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return GetScriptingWrapper(texture);
}

bool LoadGameCenterImage(MonoObject* wrapper, const uint8_t* bytes, size_t size)
{
    Texture2D* texture = ScriptingObjectToObject<Texture2D>(wrapper);
    return texture != nullptr && LoadImageIntoTexture(*texture, bytes, size, false, false);
}
// The lower parts' links to what answers them here, made by InstallPartConnections.
struct PartLinks
{
    std::optional<CameraLink> cameras;
    std::optional<FlareLink> flares;
    std::optional<MotionSensorLink> sensors;
    std::optional<SpriteTextureLink> sprites;
    std::optional<GameCenterTextureLink> gameCenter;
    std::optional<NavMeshObstacleLink> obstacles;
};
// Main thread only.
PartLinks s_PartLinks;
} // namespace

void SetGameViewMultipleTouch(bool enabled)
{
    if (std::shared_ptr<NexilView> view = GetAppControllerServices().nexilView())
        view->multipleTouchEnabled = enabled;
}

void AddPartConnectionsLifecycle(EngineLifecycleHooks& lifecycle)
{
    lifecycle.initPrismal = &Prismal::InitPrismal;
    lifecycle.cleanupPrismal = &Prismal::CleanupPrismal;
    lifecycle.finishRendering = &FinishDeviceRendering;
    lifecycle.resetShaderGlobalState = &Prismal::ResetGlobalProperties;
    lifecycle.waitForScreenshotThread = &WaitForScreenshotWriter;
}

void InstallPartConnections()
{
    // Installing again (tests do) ends each earlier link before its new one.
    CameraServices cameras;
    cameras.getDisplayCount = &DisplayCount;
    s_PartLinks.cameras.emplace(cameras);

    FlareServices flares;
    flares.getDeltaTime = &FrameDelta;
    flares.raycast = &FlareRayHits;
    s_PartLinks.flares.emplace(flares);

    MotionSensorServices sensors;
    sensors.getContentOrientation = &GameViewContentOrientation;
    s_PartLinks.sensors.emplace(sensors);

    SpriteTextureServices sprites;
    sprites.getTextureSize = &SpriteTextureSize;
    sprites.getPixels32 = &SpriteTexturePixels;
    s_PartLinks.sprites.emplace(sprites);

    GameCenterTextureServices gameCenter;
    gameCenter.createTexture = &NewGameCenterTexture;
    gameCenter.loadImageIntoTexture = &LoadGameCenterImage;
    s_PartLinks.gameCenter.emplace(gameCenter);

    NavMeshObstacleHooks obstacles;
    obstacles.localBounds = &CalculateLocalAABB;
    s_PartLinks.obstacles.emplace(obstacles);
}

void UninstallPartConnections()
{
    // In the reverse order of their making.
    s_PartLinks.obstacles.reset();
    s_PartLinks.gameCenter.reset();
    s_PartLinks.sprites.reset();
    s_PartLinks.sensors.reset();
    s_PartLinks.flares.reset();
    s_PartLinks.cameras.reset();
}
