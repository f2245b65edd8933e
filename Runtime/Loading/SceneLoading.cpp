/*
 * Main-thread half of a level load, working on objects already gathered in an AwakeAfterLoadQueue.
 * The integrate functions share one order: register instance IDs, deal with level managers, close
 * the level's file, then wake the objects. They differ in what happens to the managers: a
 * replacing load installs the new ones before waking, an additive load runs class-specific steps
 * after it, and main data first destroys the old ones. UnloadGameScene and CleanupAfterSceneLoad
 * are separate steps that the integrate functions never call.
 */
#include "Runtime/Loading/SceneLoading.h"

#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/Loading/UnloadUnusedAssets.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameManagerLoading.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/PersistentManager.h"

#include <vector>

namespace
{
constexpr double kMillisecondsPerSecond = 1000.0;
// Delayed calls of this mode run once a scene has loaded.
constexpr int kAfterSceneLoadDelayedCallMode = 16;
} // namespace

Object::AdditiveLoadStep AdditiveLoadStepOfClass(int classID)
{
    const Object::ClassInfo* info = Object::GetClassInfo(classID);
    return info != nullptr ? info->additiveLoadStep : nullptr;
}

void RunAdditiveLoadSteps(const AwakeAfterLoadQueue& awakeQueue)
{
    // By instance ID: a step may destroy its manager (or another object), and
    // the queue's pointers are only valid while nothing left the registry.
    const int bucket = AwakeAfterLoadQueue::kManagersQueue;
    for (size_t i = 0; i < awakeQueue.GetBucketSize(bucket); ++i)
    {
        // The lookup depends on RegisterObjectInstanceIDs having run, as IntegrateAdditiveScene
        // does first.
        Object* object = Object::FindLoadedObject(awakeQueue.GetItem(bucket, i).instanceID);
        if (object == nullptr)
            continue;
        if (Object::AdditiveLoadStep step = AdditiveLoadStepOfClass(object->GetCachedClassID()))
            step(object, awakeQueue);
    }
}

void RunAfterSceneLoadDelayedCalls()
{
    Object* manager = GetManagerFromSlotIfExists(ManagerContext::kDelayedCallManager);
    // The slot yields a plain Object, so the class is checked before the static_cast; an empty
    // slot or another class means no calls run.
    if (manager != nullptr && manager->GetCachedClassID() == DelayedCallManager::kClassID)
        static_cast<DelayedCallManager*>(manager)->Update(kAfterSceneLoadDelayedCallMode);
}

void UnloadGameScene()
{
    const double start = GetMonotonicSeconds();
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjectPointers(GameObject::kClassID, &gameObjects, false);
    // IDs rather than pointers, because destroying a root also destroys children listed here,
    // whose pointers would then dangle.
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
        // A doomed object with a parent is left for now, as it normally goes with its root. One
        // without a Transform has no hierarchy and goes at once.
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectWithChecks(gameObject);
    }
    // Picks up doomed objects whose parent survived. If root A has child B, and C sits under a
    // kept K, the first pass removes A and B and this one removes C.
    for (int32_t id : doomed)
        DestroyObjectWithChecks(Object::FindLoadedObject(id));

    // Managers outlive the game objects, so they still exist while those are being destroyed; the
    // callback runs once both are gone.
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
    // Before AwakeLoadedScene, so objects waking up find the new level's managers installed.
    InstallLevelGameManagers(awakeQueue);
    AwakeLoadedScene(levelPath, awakeQueue);
}

void IntegrateAdditiveScene(const std::string& levelPath, AwakeAfterLoadQueue& awakeQueue)
{
    awakeQueue.RegisterObjectInstanceIDs();
    AwakeLoadedScene(levelPath, awakeQueue);
    // Last, so each step sees objects that are already awake. InstallLevelGameManagers is not
    // called on this path.
    RunAdditiveLoadSteps(awakeQueue);
}

void IntegrateMainData(AwakeAfterLoadQueue& awakeQueue)
{
    // Only the managers are cleared here; existing game objects stay, unlike after
    // UnloadGameScene.
    DestroyLevelGameManagers();
    IntegrateLoadedScene("mainData", awakeQueue);
    RunAfterSceneLoadDelayedCalls();
}

void CleanupAfterSceneLoad()
{
    // Unloading comes first, so whatever the delayed calls load or create is not subject to this
    // pass.
    UnloadUnusedAssetsImmediate();
    RunAfterSceneLoadDelayedCalls();
}
