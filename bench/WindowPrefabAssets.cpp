/*
 * Brings up the engine for a window benchmark and files the prefabs its managed side builds.
 * StartWindowScene comes first: it starts the host with the extra classes, then sets the screen
 * and puts the time and physics managers in their slots. AddPrefab turns a game object into an
 * asset and adds it to the resource table held in the manager context.
 */
#include "bench/WindowPrefabAssets.h"

#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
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
// Made on first use.
ResourceManager& ResourceTable()
{
    ResourceManager* table = GetResourceManager();
    // A table already in the slot is reused; a new one goes into the slot at once, so the next
    // prefab joins the same table.
    if (table == nullptr)
    {
        table = static_cast<ResourceManager*>(EngineHost::NewLooseObject(ResourceManager::kClassID));
        SetManagerInSlot(ManagerContext::kResourceManager, table);
    }
    return *table;
}
} // namespace

namespace WindowPrefabAssets
{
void AddPrefab(MonoString* path, MonoObject* prefab)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObject<GameObject>(prefab);
    if (path == nullptr || gameObject == nullptr)
        return;
    EngineHost::MakeAsset(*gameObject);
    gameObject->SetSelfActiveFlagWithoutActivation(true);
    ResourceTable().AddResource(ScriptingStringToStdString(path), gameObject);
}

bool StartWindowScene(const char* benchmarkAssembly, int screenWidth, int screenHeight, MonoImage*& image)
{
    const std::string assembly = GetLastPathNameComponent(benchmarkAssembly);
    EngineHostOptions options({"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", "WindowPrefabs.dll", assembly});
    options.registerExtraClasses = []
    {
        TimeManager::ClassRegistrationStub();
        RegisterLoadingClassCallbacks();
        RegisterPhysicsClasses();
    };
    static EngineHost s_Host;
    if (!s_Host.Start(options))
        return false;
    // Windows fit themselves to the screen as they wake.
    static ScreenManagerIPhone s_Screen;
    s_Screen.UpdateSurfaceSize(screenWidth, screenHeight, 1);
    // The pointer handed over is to a static, so it stays valid after this function returns.
    SetScreenManager(&s_Screen);
    SetManagerInSlot(ManagerContext::kTimeManager, EngineHost::NewLooseObject(TimeManager::kClassID));
    Object* physics = EngineHost::NewLooseObject(PhysicsManager::kClassID);
    SetManagerInSlot(ManagerContext::kPhysicsManager, physics);
    // The physics manager wakes after it is in its slot, so a lookup through the slot during its
    // awake finds it.
    physics->AwakeAfterLoad(0);
    InstallCoroutineSupport();
    // Images count from 0 in the order of the option list: WindowPrefabs.dll is 2 and the
    // benchmark's assembly 3.
    image = s_Host.ScriptImage(3);
    UseDirectAotCalls = 1;
    return image != nullptr;
}
} // namespace WindowPrefabAssets
