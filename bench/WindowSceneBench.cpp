/*
 * Sets up an engine scene for window benchmarks and times managed steps in it.
 * InstallWindowSceneNatives registers the prefab call, StartWindowScene starts the host and its
 * managers and answers the benchmark's image, WindowSceneMethod finds methods in that image, and
 * RunWindowSceneSteps times them. Prefabs arrive from the managed side through AddPrefab, which
 * marks the whole hierarchy persistent before filing it in the resource table.
 */
#include "bench/WindowSceneBench.h"

#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"
#include "bindings/ScriptingObjectConversion.h"
#include "tests/support/enginehost/EngineHost.h"

#include <mono/metadata/class.h>

#include <string>

namespace
{
// Full name of the prefab call. The registrar takes no arguments, so InstallWindowSceneNatives
// leaves the name here before it adds RegisterPrefabCall.
std::string s_PrefabCall;

// A prefab is an asset: persistent, so none of its scripts wake; its root is
// marked active so that its copies come out active.
void MakeAsset(GameObject& gameObject)
{
    gameObject.SetIsPersistent(true);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (Component* component = gameObject.GetComponentAtIndex(i))
            component->SetIsPersistent(true);
    }
    // Goes down the hierarchy by recursion: a root with two children, one of which has a child,
    // takes four calls. Without a transform the loop ends at once, and just the object and its
    // components are marked.
    Transform* transform = gameObject.GetTransform();
    for (int i = 0; transform != nullptr && i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        if (child != nullptr && child->GetGameObject() != nullptr)
            MakeAsset(*child->GetGameObject());
    }
}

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

// The benchmark's prefab under the (lower-case) path.
void AddPrefab(MonoString* path, MonoObject* prefab)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObject<GameObject>(prefab);
    if (path == nullptr || gameObject == nullptr)
        return;
    MakeAsset(*gameObject);
    gameObject->SetSelfActiveFlagWithoutActivation(true);
    ResourceTable().AddResource(ScriptingStringToStdString(path), gameObject);
}

void RegisterPrefabCall()
{
    AddInternalCall(s_PrefabCall.c_str(), reinterpret_cast<const void*>(&AddPrefab));
}
} // namespace

void InstallWindowSceneNatives(const char* resourcesClass)
{
    s_PrefabCall = std::string(resourcesClass) + "::AddPrefab";
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterPrefabCall);
    InstallScriptFieldTransfers();
}

MonoImage* StartWindowScene(const char* benchmarkAssembly, int screenWidth, int screenHeight)
{
    const std::string assembly = GetLastPathNameComponent(benchmarkAssembly);
    EngineHostOptions options({"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", "WindowPrefabs.dll", assembly});
    options.registerExtraClasses = []
    {
        TimeManager::ClassRegistrationStub();
        RegisterLoadingClassCallbacks();
        RegisterPhysicsClasses();
    };
    // Never stopped: the scene lives until the process ends, as the runtime does.
    static EngineHost s_Host;
    if (!s_Host.Start(options))
        return nullptr;
    // Both sides must be positive: 720 x 0 sets no screen manager, just as 0 x 0 does, and the
    // rest of the scene still starts.
    if (screenWidth > 0 && screenHeight > 0)
    {
        static ScreenManagerIPhone s_Screen;
        s_Screen.UpdateSurfaceSize(screenWidth, screenHeight, 1);
        SetScreenManager(&s_Screen);
    }
    SetManagerInSlot(ManagerContext::kTimeManager, EngineHost::NewLooseObject(TimeManager::kClassID));
    Object* physics = EngineHost::NewLooseObject(PhysicsManager::kClassID);
    SetManagerInSlot(ManagerContext::kPhysicsManager, physics);
    physics->AwakeAfterLoad(0);
    InstallCoroutineSupport();
    UseDirectAotCalls = 1;
    return s_Host.ScriptImage(3);
}

MonoMethod* WindowSceneMethod(MonoImage* image, const char* nameSpace, const char* className, const char* name)
{
    // A null image, as a failed StartWindowScene answers, gives a null method, which
    // RunWindowSceneSteps reports as an error instead of calling.
    MonoClass* klass = image != nullptr ? mono_class_from_name(image, nameSpace, className) : nullptr;
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void RunWindowSceneSteps(benchmark::State& state, MonoMethod* method, int perStep, MonoMethod* check)
{
    if (method == nullptr)
    {
        state.SkipWithError("no benchmark method");
        return;
    }
    for (auto _ : state)
    {
        // Whole numbers up to 2^24 are exact in a float, so counts in that range can be compared
        // for equality.
        if (InvokeManagedSteps(method, perStep) != float(perStep))
        {
            // SkipWithError marks the run as failed but does not leave the loop by itself.
            state.SkipWithError("a step did not complete");
            break;
        }
    }
    // Runs once with a count of 0, after the timed loop, so the check adds nothing to the measured
    // time.
    if (check != nullptr && InvokeManagedSteps(check, 0) != 1.0f)
        state.SkipWithError("the scene is not as the work left it");
    // Rate and invert together turn the item total into seconds per item: 50 iterations of 100
    // items in 0.01 s are 5,000 items, so the counter shows 2 microseconds.
    state.counters["per_item"] = benchmark::Counter(double(state.iterations()) * perStep,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
