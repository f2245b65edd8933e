// Natives of NexilEngine.Resources: typed lookups in the project's resource
// table, every object of a type, and the collection of unused assets.
#include "bindings/AsyncOperationBindings.h"
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"

#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Loading/UnloadUnusedAssets.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ObjectScriptServices.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingComponentQueries.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/GameObject.h"

#include <mono/metadata/object.h>

namespace
{
MonoArray* Resources_FindObjectsOfTypeAll(MonoReflectionType* type)
{
    return FindAllObjectsOfType(type, kFindAllObjects);
}

// The first entry of the path (table order) whose object is of the type or
// derives from it; a game object entry also answers with its first component
// of the type. Entries whose object is missing or has no managed object are
// skipped; no entry gives null, without a message.
MonoObject* Resources_Load(MonoString* path, MonoReflectionType* type)
{
    if (type == nullptr)
    {
        SetPendingNullReferenceException("(null)");
        return nullptr;
    }
    MonoManager* manager = GetMonoManagerPtr();
    ResourceManager* resources = GetResourceManager();
    if (manager == nullptr || resources == nullptr)
        return nullptr;
    ScriptingClassPtr klass = manager->GetScriptingTypeCache().GetTypeFromSystemType(type);
    if (klass == nullptr)
        return nullptr;
    // The table's range is looked up in lower case (ASCII letters only).
    const ResourceManager::Range range = resources->GetPathRange(ScriptingStringToStdString(path));
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        Object* object = entry->second;
        if (object == nullptr)
            continue;
        resources->PreloadDependencies(object->GetInstanceID());
        MonoObject* wrapper = GetScriptingWrapper(object);
        if (wrapper == nullptr)
            continue;
        if (ScriptingClassIsSubclassOf(GetScriptingObjectClass(wrapper), klass))
            return wrapper;
        if (Object::IsDerivedFromClassID(object->GetCachedClassID(), GameObject::kClassID))
        {
            if (MonoObject* component = GetComponentByScriptingType(*static_cast<GameObject*>(object), type))
                return component;
        }
    }
    return nullptr;
}

// Queued on the preload thread; the operation reports done once the collection ran.
MonoObject* Resources_UnloadUnusedAssets()
{
    return CreateScriptingAsyncOperation(UnloadUnusedAssetsOperation::Create());
}

NEXIL_REGISTER_INTERNAL_CALL(Resources, FindObjectsOfTypeAll)
NEXIL_REGISTER_INTERNAL_CALL(Resources, Load)
NEXIL_REGISTER_INTERNAL_CALL(Resources, UnloadUnusedAssets)
} // namespace

void RegisterResourcesBindings()
{
    Register_Resources_FindObjectsOfTypeAll();
    Register_Resources_Load();
    Register_Resources_UnloadUnusedAssets();
}
