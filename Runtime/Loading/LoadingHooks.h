#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/objects/ScriptingHooks.h"

#include <cstddef>
#include <cstdint>
#include <string>

class AwakeAfterLoadQueue;
class Object;
struct LoadProgress;

// What later subsystems provide to loading, scene switching and the unused-asset
// collection, in one table the application builds (each subsystem adding its
// own entries) and hands to loading once, in its link. An entry left null
// has the null behaviour stated with it.
struct LoadingHooks
{
    // Managed runtime: the domain current on the calling (main) thread, and the
    // attachment of the preload thread to it. Null: the preload thread stays unattached.
    void* (*getCurrentDomain)() = nullptr;
    // Returns a token handed back to detachThread.
    void* (*attachThread)(void* domain) = nullptr;
    void (*detachThread)(void* thread) = nullptr;

    // Managed reachability for the unused-asset collection. begin starts a walk
    // sized for the collection's candidates and returns it (null: no walk, and an
    // object is reached when it has a live managed wrapper, the conservative
    // rule); every engine object the walk finds is handed to mark, synchronously,
    // from within the step that finds it. fromStatics runs once after begin;
    // fromBehaviour for each script behaviour the collection visits (its managed
    // instance and what its running coroutines hold); end once after marking.
    using ManagedReachMark = void (*)(int32_t instanceID, void* context);
    void* (*beginManagedReach)(size_t expectedCount, ManagedReachMark mark, void* context) = nullptr;
    void (*managedReachFromStatics)(void* reach) = nullptr;
    void (*managedReachFromBehaviour)(void* reach, Object* behaviour) = nullptr;
    void (*endManagedReach)(void* reach) = nullptr;
    // Does, for at most about the time given, the part of the next walk that
    // does not change between walks (finding where the classes keep their
    // statics; the first walk after the scripts load looks at every class);
    // true once none is left. Null: nothing to prepare.
    bool (*prepareManagedReach)(double seconds) = nullptr;
    // Flags the managed object's class so that its instances keep what their
    // serialized fields reference. Null: nothing is flagged.
    void (*registerClassForAssetCollection)(ScriptingObjectPtr object) = nullptr;
    // Told before an unmarked script behaviour is destroyed. Null: nothing is told.
    void (*willUnloadScriptObject)(Object* behaviour) = nullptr;

    // Textures whose data a loading thread has finished go to the device. Null: nothing.
    void (*uploadPendingTextures)() = nullptr;
    // Procedural textures. A level preload starts (preload thread); its objects
    // are loaded and it waits for their generated textures, counting them into
    // its progress (preload thread); the preload manager's main-thread step
    // (stopping is its own flag). Null: no procedural textures, nothing waits.
    void (*proceduralLoadStarted)() = nullptr;
    void (*waitForProceduralTextures)(LoadProgress* progress) = nullptr;
    void (*proceduralPreloadStep)(bool stopping) = nullptr;
    // The player's scene-replacing integrations, which step its subsystems
    // itself: a level switch, and the start-up's main data. Null: loading's
    // own (UnloadGameScene, IntegrateLoadedScene and CleanupAfterSceneLoad;
    // IntegrateMainData).
    void (*playerLevelSwitch)(int levelIndex, const std::string& levelPath, AwakeAfterLoadQueue& queue) = nullptr;
    void (*playerMainDataIntegration)(AwakeAfterLoadQueue& queue) = nullptr;
};

// Loading's link to the services above it (ServiceLink.h), made by the
// application at start-up before the preload thread first runs, and ended
// after it stopped. Tests make their own with the entries they stand in for.
using LoadingLink = ServiceLink<LoadingHooks>;

inline const LoadingHooks& GetLoadingHooks()
{
    return LoadingLink::Current();
}
