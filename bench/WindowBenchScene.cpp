/*
 * Hosts window benchmarks outside the full player: it starts a script engine with the game's
 * assemblies, puts the managers it needs into their slots, and serves prefabs built at run time as
 * if they were loaded resources. StartWindowBenchScene has to succeed first, since the other steps
 * work with objects of the running host. Prefabs are then registered by path, and the counter is
 * set once a benchmark's iterations are known.
 */
#include "bench/WindowBenchScene.h"

#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "bindings/ScriptingObjectConversion.h"
#include "tests/support/enginehost/EngineHost.h"

#include <string>

namespace
{
// Recurses through the transform children, because the persistent flag is set separately on each
// object and component; null components and children are skipped.
void MakeAsset(GameObject& gameObject)
{
    gameObject.SetIsPersistent(true);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (Component* component = gameObject.GetComponentAtIndex(i))
            component->SetIsPersistent(true);
    }
    Transform* transform = gameObject.GetTransform();
    for (int i = 0; transform != nullptr && i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        if (child != nullptr && child->GetGameObject() != nullptr)
            MakeAsset(*child->GetGameObject());
    }
}

// Creates the table on first use and keeps it in the manager slot, so later prefabs join the same
// one.
ResourceManager& ResourceTable()
{
    ResourceManager* table = GetResourceManager();
    if (table == nullptr)
    {
        table = static_cast<ResourceManager*>(EngineHost::NewLooseObject(ResourceManager::kClassID));
        SetManagerInSlot(ManagerContext::kResourceManager, table);
    }
    return *table;
}
} // namespace

void AddWindowBenchPrefab(MonoString* path, MonoObject* prefab)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObject<GameObject>(prefab);
    if (path == nullptr || gameObject == nullptr)
        return;
    MakeAsset(*gameObject);
    gameObject->SetSelfActiveFlagWithoutActivation(true);
    ResourceTable().AddResource(ScriptingStringToStdString(path), gameObject);
}

bool StartWindowBenchScene(const char* benchmarkAssemblyPath, MonoImage*& image)
{
    const std::string assembly = GetLastPathNameComponent(benchmarkAssemblyPath);
    EngineHostOptions options({"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", "WindowPrefabs.dll", assembly});
    options.registerExtraClasses = []
    {
        TimeManager::ClassRegistrationStub();
        RegisterLoadingClassCallbacks();
        RegisterPhysicsClasses();
    };
    // Static, so the host outlives this call and the image handed back.
    static EngineHost s_Host;
    if (!s_Host.Start(options))
        return false;
    SetManagerInSlot(ManagerContext::kTimeManager, EngineHost::NewLooseObject(TimeManager::kClassID));
    Object* physics = EngineHost::NewLooseObject(PhysicsManager::kClassID);
    SetManagerInSlot(ManagerContext::kPhysicsManager, physics);
    physics->AwakeAfterLoad(0);
    InstallCoroutineSupport();
    // Index 3 is the benchmark assembly, last in the options list above; reordering that list
    // changes it.
    image = s_Host.ScriptImage(3);
    UseDirectAotCalls = 1;
    return true;
}

void CountWindowBenchItems(benchmark::State& state, int perStep)
{
    // Inverted rate, giving seconds per item: 200 iterations of 4 items in 2 s give 0.0025.
    state.counters["per_item"] = benchmark::Counter(double(state.iterations()) * perStep,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
