#include "Runtime/Loading/SceneLoading.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/UnloadUnusedAssets.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameManagerLoading.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/PersistentManager.h"

#include <vector>

namespace
{
constexpr double kMillisecondsPerSecond = 1000.0;
// Delayed calls of this mode run once a scene has loaded.
constexpr int kAfterSceneLoadDelayedCallMode = 16;
// Lightmap indices from here on mean "no lightmap".
constexpr int kFirstNoLightmapIndex = 254;

const char* LightmapsModeName(int mode)
{
    static const char* const kNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};
    return mode >= 0 && mode < 4 ? kNames[mode] : "Unknown";
}

int LightmapCountOf(Object* settings)
{
    if (settings == nullptr || GetLoadingHooks().getLightmapCount == nullptr)
        return 0;
    return GetLoadingHooks().getLightmapCount(settings);
}
} // namespace

void RunAfterSceneLoadDelayedCalls()
{
    Object* manager = GetManagerFromSlotIfExists(ManagerContext::kDelayedCallManager);
    if (manager != nullptr && manager->GetCachedClassID() == DelayedCallManager::kClassID)
        static_cast<DelayedCallManager*>(manager)->Update(kAfterSceneLoadDelayedCallMode);
}

void UnloadGameScene()
{
    const double start = GetMonotonicSeconds();
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjectPointers(GameObject::kClassID, &gameObjects, false);
    std::vector<int32_t> doomed;
    for (Object* object : gameObjects)
        if (!object->IsPersistent() && !IsMarkedAsKept(*object))
            doomed.push_back(object->GetInstanceID());

    // Roots first: each takes its hierarchy along.
    for (int32_t id : doomed)
    {
        GameObject* gameObject = static_cast<GameObject*>(Object::FindLoadedObject(id));
        if (gameObject == nullptr)
            continue;
        Transform* transform = gameObject->GetTransform();
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectWithChecks(gameObject);
    }
    for (int32_t id : doomed)
        DestroyObjectWithChecks(Object::FindLoadedObject(id));

    DestroyLevelGameManagers();
    GlobalCallbacks::Get()[kGlobalCallbackDidDestroySceneObjects].Invoke();
    PrintConsole("UnloadTime: %f ms\n", (GetMonotonicSeconds() - start) * kMillisecondsPerSecond);
}

void AwakeLoadedScene(const std::string& levelPath, AwakeAfterLoadQueue& awakeQueue)
{
    if (PersistentManager* persistentManager = GetPersistentManagerPtr())
        if (!persistentManager->IsStreamLoaded(levelPath))
            persistentManager->UnloadFile(levelPath);
    awakeQueue.AwakeAll();
}

void IntegrateLoadedScene(const std::string& levelPath, AwakeAfterLoadQueue& awakeQueue)
{
    awakeQueue.RegisterObjectInstanceIDs();
    InstallLevelGameManagers(awakeQueue);
    AwakeLoadedScene(levelPath, awakeQueue);
}

void IntegrateAdditiveScene(const std::string& levelPath, AwakeAfterLoadQueue& awakeQueue)
{
    awakeQueue.RegisterObjectInstanceIDs();
    AwakeLoadedScene(levelPath, awakeQueue);
    MergeLoadedLightmapSettings(awakeQueue);
}

void IntegrateMainData(AwakeAfterLoadQueue& awakeQueue)
{
    DestroyLevelGameManagers();
    IntegrateLoadedScene("mainData", awakeQueue);
    RunAfterSceneLoadDelayedCalls();
}

void CleanupAfterSceneLoad()
{
    UnloadUnusedAssetsImmediate();
    RunAfterSceneLoadDelayedCalls();
}

void MergeLoadedLightmapSettings(AwakeAfterLoadQueue& awakeQueue)
{
    Object* loaded = nullptr;
    const int bucket = AwakeAfterLoadQueue::kManagersQueue;
    for (size_t i = 0; i < awakeQueue.GetBucketSize(bucket) && loaded == nullptr; ++i)
    {
        Object* object = Object::FindLoadedObject(awakeQueue.GetItem(bucket, i).instanceID);
        if (object != nullptr && object->GetCachedClassID() == kLightmapSettingsClassID)
            loaded = object;
    }
    if (loaded == nullptr)
        return;

    const LoadingHooks& hooks = GetLoadingHooks();
    Object* current = GetManagerFromSlotIfExists(ManagerContext::kLightmapSettings);
    if (current == loaded)
        current = nullptr;
    if (LightmapCountOf(loaded) > 0)
    {
        if (current != nullptr && hooks.getLightmapsMode != nullptr)
        {
            const int currentMode = hooks.getLightmapsMode(current);
            const int loadedMode = hooks.getLightmapsMode(loaded);
            if (currentMode != loadedMode)
                WarningString(FormatString("The loaded level has a different lightmaps mode than the current one. "
                                           "Current: %s. Loaded: %s. Will use: %s.",
                                           LightmapsModeName(currentMode), LightmapsModeName(loadedMode),
                                           LightmapsModeName(currentMode))
                                  .c_str());
        }
        ShiftLightmapIndicesOfLoadedObjects(awakeQueue);
        if (current != nullptr && hooks.appendLightmaps != nullptr)
            hooks.appendLightmaps(current, loaded);
    }
    DestroyObjectWithChecks(loaded);
}

void ShiftLightmapIndicesOfLoadedObjects(AwakeAfterLoadQueue& awakeQueue)
{
    const LoadingHooks& hooks = GetLoadingHooks();
    const int offset = LightmapCountOf(GetManagerFromSlotIfExists(ManagerContext::kLightmapSettings));
    if (offset == 0)
        return;

    if (hooks.getLightmapIndex != nullptr && hooks.setLightmapIndex != nullptr)
    {
        const int bucket = AwakeAfterLoadQueue::kGameObjectAndComponentQueue;
        for (size_t i = 0; i < awakeQueue.GetBucketSize(bucket); ++i)
        {
            Object* object = Object::FindLoadedObject(awakeQueue.GetItem(bucket, i).instanceID);
            if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), kRendererClassID))
                continue;
            const int index = hooks.getLightmapIndex(object);
            if (index >= kFirstNoLightmapIndex)
                continue;
            // A shifted index must stay a lightmap: 254 and above mean none.
            if (index + offset >= kFirstNoLightmapIndex)
            {
                WarningString(FormatString("Lightmap index %d shifted by %d leaves the lightmap range; the renderer "
                                           "keeps its index.",
                                           index, offset)
                                  .c_str());
                continue;
            }
            hooks.setLightmapIndex(object, index + offset);
        }
    }

    if (hooks.getBehaviourScript == nullptr)
        return;
    Object* terrainScript = GetBuiltinResourceManager().GetResource(kMonoScriptClassID, "Terrain");
    if (terrainScript == nullptr)
        return;
    const int bucket = AwakeAfterLoadQueue::kScriptQueue;
    for (size_t i = 0; i < awakeQueue.GetBucketSize(bucket); ++i)
    {
        Object* object = Object::FindLoadedObject(awakeQueue.GetItem(bucket, i).instanceID);
        if (object == nullptr || object->GetCachedClassID() != kMonoBehaviourClassID ||
            hooks.getBehaviourScript(object) != terrainScript)
            continue;
        MessageData data;
        data.type = MessageIdentifier::kIntParameter;
        data.data = uintptr_t(offset);
        SendMessageToObject(object, kShiftLightmapIndex, data);
    }
}
