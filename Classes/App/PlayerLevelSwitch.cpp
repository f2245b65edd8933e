#include "Classes/App/PlayerLevelSwitch.h"

#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/SceneLoading.h"
#include "Runtime/Loading/UnloadUnusedAssets.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/TrailRenderer.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/PlatformIOS/OnScreenKeyboard.h"
#include "Runtime/Player/LevelState.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameManagerLoading.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/IDCollectorFunctor.h"

#include <mono/metadata/mono-gc.h>

#include <set>
#include <vector>

namespace
{
// A frame's slice of the collection's preparation.
constexpr double kReachPreparationSeconds = 0.004;
// The start-up's bound on it: about 60 ms on two free cores, two to three
// times that on a busy machine.
constexpr double kStartupReachPreparationSeconds = 0.5;

constexpr const char* kMainDataPath = "mainData";
// The physics manager's awake mode after a load.
constexpr int kPhysicsAfterLoadMode = 0;
// The quality level is applied again as it stands, its expensive changes left.
constexpr int kQualityPreviousLevelNone = -1;

// Marks what survives the switch, the objects kept across levels and what
// they reference, and answers the objects this switch marked. Dead entries
// of the kept list are dropped.
std::vector<SInt32> MarkWhatSurvives(LevelState& state)
{
    std::set<SInt32> referenced;
    for (size_t i = 0; i < state.dontDestroyOnLoad.size();)
    {
        Object* survivor = Object::FindLoadedObject(state.dontDestroyOnLoad[i]);
        if (survivor == nullptr)
        {
            state.dontDestroyOnLoad[i] = state.dontDestroyOnLoad.back();
            state.dontDestroyOnLoad.pop_back();
            continue;
        }
        CollectReferencedInstanceIDs(*survivor, referenced);
        ++i;
    }

    // Only what this switch marked is unmarked again: objects kept for other reasons stay kept.
    // They are held by instance ID and looked up again after the unload, which
    // may still destroy some of them (a kept component whose game object is not).
    std::vector<SInt32> markedNow;
    for (SInt32 id : referenced)
    {
        Object* object = Object::FindLoadedObject(id);
        if (object == nullptr || IsMarkedAsKept(*object))
            continue;
        object->SetHideFlags(object->GetHideFlags() | kKeptObjectHideFlag);
        markedNow.push_back(id);
    }
    return markedNow;
}

void UnmarkSurvivors(const std::vector<SInt32>& markedNow)
{
    for (SInt32 id : markedNow)
        if (Object* object = Object::FindLoadedObject(id))
            object->SetHideFlags(object->GetHideFlags() & ~kKeptObjectHideFlag);
}

void RecordLoadedLevel(LevelState& state, int levelIndex)
{
    state.loadedLevel = levelIndex;
    state.loadedFromPath = false;
    if (levelIndex < 0)
    {
        state.loadedFromPath = true;
        state.loadedLevelName = state.pendingLevelName;
        state.pendingLevelName.clear();
    }
}

// The frame's particle phases once, the legacy emitters between them, then
// every renderer, so that the new scene's first frame draws them in place.
void UpdateParticlesAndRenderers()
{
    ParticleSystem::BeginUpdateAll();
    ParticleEmitter::UpdateAllParticleSystems();
    ParticleSystem::EndUpdateAll();
    TrailRenderer::QueueTrailsForUpdate();
    UpdateAllRenderers();
}

void ApplyPhysicsAfterLoad()
{
    if (PhysicsManager* physics = GetPhysicsManagerPtr())
        physics->AwakeAfterLoad(kPhysicsAfterLoadMode);
}

void ApplyQualityLevelAgain()
{
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->ApplySettings(kQualityPreviousLevelNone, false);
}
} // namespace

void SwitchLevel(int levelIndex, const std::string& levelPath, AwakeAfterLoadQueue& loadedObjects)
{
    LevelState& state = GetLevelState();
    HideOnScreenKeyboard();
    const std::vector<SInt32> markedNow = MarkWhatSurvives(state);
    if (IAudio* audio = GetIAudio())
        audio->PauseVideoTextures();
    UnloadGameScene();
    UnmarkSurvivors(markedNow);
    RecordLoadedLevel(state, levelIndex);

    IntegrateLoadedScene(levelPath, loadedObjects);

    // What the old scene left behind goes: its text meshes, its free
    // temporary textures and the device's cached state (the loaders and
    // uploads bound what they needed behind its back) now; its assets and the
    // managed garbage at the start of the next frames, since finding what is
    // still used walks the whole managed heap (5-15 ms with the game's tables
    // loaded), which with the load made the switch's frame a stall.
    FlushTextMeshCache();
    if (RenderTextureTempPool* pool = GetRenderTextureTempPool())
        pool->GarbageCollect(0);
    if (IsGfxDevice())
        GetGfxDevice().InvalidateState();
    state.collectAfterSwitch = true;
    state.unloadedAfterSwitch = false;
    UpdateParticlesAndRenderers();
    ApplyPhysicsAfterLoad();
    RunAfterSceneLoadDelayedCalls();
    ApplyQualityLevelAgain();

    MessageData data;
    data.type = MessageIdentifier::kIntParameter;
    data.data = static_cast<uintptr_t>(static_cast<intptr_t>(levelIndex));
    SendMessageToAllActiveGameObjects(kOnLevelWasLoaded, data);

    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Invoke();
    if (TimeManager* timeManager = GetTimeManagerPtr())
        timeManager->DidFinishLoadingLevel();
}

bool CollectAfterLevelSwitch()
{
    LevelState& state = GetLevelState();
    if (!state.collectAfterSwitch)
        return false;
    // The unload first, then the whole managed heap's collection in a frame
    // of its own: the two together made the switch's longest frame (over 30
    // ms on a busy machine). The unload's walk stops the world with a
    // nursery collection of its own.
    if (!state.unloadedAfterSwitch)
    {
        // Not while a load is under way or waiting: the loader makes objects
        // on its own thread that may hold what the walk would find unused,
        // and the walk must not count objects that appear while it runs.
        if (GetPreloadManager().IsLoadingOrQueued())
            return false;
        // The walk's first look for the classes' statics (every class of
        // every assembly, 50-60 ms on the first switch) is spread over the
        // frames before the unload, a slice each.
        const LoadingHooks& hooks = GetLoadingHooks();
        if (hooks.prepareManagedReach != nullptr && !hooks.prepareManagedReach(kReachPreparationSeconds))
            return false;
        UnloadUnusedAssetsImmediate();
        state.unloadedAfterSwitch = true;
        if (IsManagedRuntimeStarted())
            return true;
    }
    state.collectAfterSwitch = false;
    // The old scene's managed garbage, and the wrappers of what the unload destroyed.
    if (IsManagedRuntimeStarted())
        mono_gc_collect(mono_gc_max_generation());
    return true;
}

void CollectAfterFirstLevel()
{
    if (!GetLevelState().collectAfterSwitch)
        return;
    const LoadingHooks& hooks = GetLoadingHooks();
    if (hooks.prepareManagedReach != nullptr)
        hooks.prepareManagedReach(kStartupReachPreparationSeconds);
    // The unload, then the collection, as two frames would.
    if (CollectAfterLevelSwitch() && GetLevelState().collectAfterSwitch)
        CollectAfterLevelSwitch();
}

void IntegratePlayerMainData(AwakeAfterLoadQueue& loadedObjects)
{
    DestroyLevelGameManagers();
    IntegrateLoadedScene(kMainDataPath, loadedObjects);
    ApplyPhysicsAfterLoad();
    RunAfterSceneLoadDelayedCalls();
    ApplyQualityLevelAgain();
}
