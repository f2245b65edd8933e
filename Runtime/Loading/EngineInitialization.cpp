/*
 * Brings the engine up in two stages and takes it down again. InitializeEngineNoGraphics registers
 * the classes and sets up the manager table; InitializeEngineGraphics builds on that with the job
 * scheduler, the built-in resources and the default error shader. CleanupEngine deletes the
 * objects first and only then the classes and subsystems behind them. Steps that belong to other
 * subsystems are called through the hook table, and a flag keeps the graphics stage from running
 * twice until CleanupEngine resets it.
 */
#include "Runtime/Loading/EngineInitialization.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/www/WWW.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/MessageIdentifier.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/PersistentStore.h"

#include <vector>

namespace
{
const char* const kErrorShaderName = "Internal-ErrorShader.shader";

// Written at start-up and shutdown on the main thread.
bool s_EngineGraphicsInitialized = false;
// An instance ID, so no pointer to a deleted shader is left behind; 0 means that none was found.
int32_t s_DefaultErrorShader = 0;

void CallIfSet(void (*function)())
{
    if (function != nullptr)
        function();
}

// A fresh list of every live instance ID.
std::vector<int32_t> LiveInstanceIDs(int classID)
{
    std::vector<int32_t> ids;
    Object::FindAllDerivedObjects(classID, &ids, false);
    return ids;
}

// Destroying one game object can take others of the list with it, such as its children. Each ID is
// therefore looked up again just before use, and those already gone come back null. Persistent
// objects are left for DeleteObjects.
void DestroyGameObjects(bool keepKept)
{
    for (int32_t id : LiveInstanceIDs(GameObject::kClassID))
    {
        Object* object = Object::FindLoadedObject(id);
        if (object == nullptr || object->IsPersistent() || (keepKept && IsMarkedAsKept(*object)))
            continue;
        DestroyObjectWithChecks(object);
    }
}

// The caller holds the registry lock.
void DeleteObjects(bool spareManagers, bool spareKept)
{
    // The IDs are a snapshot, so deleting while looping does not disturb the iteration. With both
    // flags false this removes whatever is left, managers included.
    for (int32_t id : LiveInstanceIDs(Object::kClassID))
    {
        Object* object = Object::FindLoadedObject(id);
        if (object == nullptr)
            continue;
        if (spareManagers && Object::IsDerivedFromClassID(object->GetCachedClassID(), GameManager::kClassID))
            continue;
        if (spareKept && IsMarkedAsKept(*object))
            continue;
        Object::DeleteObject(object);
    }
}
} // namespace

EngineLifecycleHooks::EngineLifecycleHooks()
    : createJobScheduler(&CreateJobScheduler), clearMessageIdList(&ClearMessageIdList),
      destroyJobScheduler(&DestroyJobScheduler), cleanupObjectModelTables(&CleanupObjectRegistry),
      destroyScreenManager(nullptr), clearLogHandlers(&ClearLogHandlers)
{
}

const char* GetEngineReleaseString()
{
    return WWW::kEngineVersion;
}

Object* GetDefaultErrorShader()
{
    return s_DefaultErrorShader != 0 ? static_cast<Object*>(PPtr<Object>(s_DefaultErrorShader)) : nullptr;
}

bool InitializeEngineNoGraphics()
{
    const EngineLifecycleHooks& hooks = GetEngineLifecycleHooks();
    Thread::RecordMainThread();
    RegisterLoadingClassCallbacks();
    CallIfSet(hooks.registerUsedClasses);
    // Works on the class callbacks entered by the two calls above, so they have to come first.
    Object::RegisterAllClasses();
    CreateMessageHandler();
    InitializeManagerTable();
    CallIfSet(hooks.createRenderTexturePool);
    CallIfSet(hooks.createScreenManager);
    CallIfSet(hooks.createGUIManager);
    Object::InitializeAllClasses();
    return true;
}

bool InitializeEngineGraphics()
{
    if (s_EngineGraphicsInitialized)
        return true;
    const EngineLifecycleHooks& hooks = GetEngineLifecycleHooks();
    PrintConsole("Initialize engine version: %s\n", GetEngineReleaseString());
    CallIfSet(hooks.createJobScheduler);
    CallIfSet(hooks.initPrismal);
    Object::PostInitializeAllClasses();
    GetMessageHandler().Initialize();
    // Has to run before the error shader is requested, since that lookup searches the table filled
    // here.
    RegisterBuiltinResources();
    // An unregistered Shader class finds no entry, silently.
    Object* errorShader =
        GetBuiltinResourceManager().GetResource(Object::StringToClassID("Shader"), kErrorShaderName);
    s_DefaultErrorShader = errorShader != nullptr ? errorShader->GetInstanceID() : 0;
    // Set before the callbacks run, so one that calls this function again returns at once instead
    // of registering everything a second time. The error shader is already available to them.
    s_EngineGraphicsInitialized = true;
    GlobalCallbacks::Get()[kGlobalCallbackDidInitializeEngine].Invoke();
    return true;
}

void CleanupAllObjects()
{
    const EngineLifecycleHooks& hooks = GetEngineLifecycleHooks();
    // The first pass spares the objects marked as kept and the second takes them as well, so kept
    // game objects outlast the others. DeleteObjects repeats the same two passes below for the
    // remaining objects, with the managers spared.
    DestroyGameObjects(true);
    DestroyGameObjects(false);

    // No loading thread may register objects while the world is deleted.
    LockObjectRegistry();
    CallIfSet(hooks.flushTextMeshCache);
    CallIfSet(hooks.releaseAllTemporaryRenderTextures);
    CallIfSet(hooks.resetShaderGlobalState);
    DeleteObjects(true, true);
    DeleteObjects(true, false);
    // Stops before slot 0, whose manager therefore survives this loop and goes in the final
    // DeleteObjects call.
    for (int slot = ManagerContext::kManagerCount - 1; slot >= 1; --slot)
    {
        Object* manager = GetManagerFromSlotIfExists(slot);
        if (manager == nullptr)
            continue;
        // The store is told while the manager can still be asked for its instance ID; after
        // DeleteObject the pointer must not be used.
        if (IPersistentStore* store = GetPersistentStore())
            store->ForgetObject(manager->GetInstanceID(), 0);
        Object::DeleteObject(manager);
        SetManagerInSlot(slot, nullptr);
    }
    DeleteObjects(false, false);
    CallIfSet(hooks.materialsDropPropertySheets);
    CallIfSet(hooks.waitForScreenshotThread);
    UnlockObjectRegistry();
}

void CleanupEngine()
{
    const EngineLifecycleHooks& hooks = GetEngineLifecycleHooks();
    CallIfSet(hooks.finishRendering);
    CallIfSet(hooks.flushTextMeshCache);
    // Objects have to go before CleanupAllClasses, because deleting them still needs class
    // information: DeleteObjects asks IsDerivedFromClassID about each one when sparing managers.
    CleanupAllObjects();
    CallIfSet(hooks.clearMessageIdList);
    Object::CleanupAllClasses();
    // The shader object went with every other object; its shader-language part goes here.
    CallIfSet(hooks.releaseErrorShader);
    s_DefaultErrorShader = 0;
    CallIfSet(hooks.cleanupPrismal);
    CallIfSet(hooks.destroyRenderTexturePool);
    CallIfSet(hooks.destroyGUIManager);
    CallIfSet(hooks.destroyJobScheduler);
    CallIfSet(hooks.cleanupObjectModelTables);
    CallIfSet(hooks.destroyScreenManager);
    CallIfSet(hooks.clearLogHandlers);
    GetBuiltinResourceManager().Clear();
    // A later start-up (tests, a restarted player) initialises graphics again.
    s_EngineGraphicsInitialized = false;
}
