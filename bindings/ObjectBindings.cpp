// Natives of NexilEngine.Object: cloning, destruction, search, name, hide
// flags and the text form. The identity comparison is the bridge's own.
#include "bindings/ComponentSearch.h"
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/CloneObject.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
// Hide flag of objects that scripts' searches leave out.
constexpr int kHideFlagDontSave = 4;
// FindAllObjectsOfType's search for scripts: filtered. Mode 2 filters nothing.
constexpr int kFindScriptVisibleObjects = 1;

void DisableBehavioursOf(GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), Behaviour::kClassID))
            if (auto* behaviour = static_cast<Behaviour*>(gameObject.GetComponentAtIndex(i)))
                behaviour->SetEnabled(false);
}

// A delay of 0 or less stops the object's behaviours now, so nothing of it
// runs again before the delayed destruction at the next pass.
void DestroyFromScript(int32_t instanceID, float delay)
{
    Object* object = PPtr<Object>(instanceID);
    if (object == nullptr)
        return;
    if (delay <= 0.0f)
    {
        if (Object::IsDerivedFromClassID(object->GetCachedClassID(), Behaviour::kClassID))
            static_cast<Behaviour*>(object)->SetEnabled(false);
        else if (object->GetCachedClassID() == GameObject::kClassID)
        {
            auto& gameObject = static_cast<GameObject&>(*object);
            DisableBehavioursOf(gameObject);
            if (Transform* transform = gameObject.GetTransform())
                for (int i = 0; i < transform->GetChildCount(); ++i)
                    if (Transform* child = transform->GetChild(i);
                        child != nullptr && child->GetGameObject() != nullptr)
                        DisableBehavioursOf(*child->GetGameObject());
        }
    }
    DestroyObjectDelayed(object, delay);
}

bool IsActiveForSearch(Object& object)
{
    if (object.GetCachedClassID() == GameObject::kClassID)
        return static_cast<GameObject&>(object).IsActive();
    if (Object::IsDerivedFromClassID(object.GetCachedClassID(), Component::kClassID))
    {
        GameObject* gameObject = static_cast<Component&>(object).GetGameObject();
        return gameObject != nullptr && gameObject->IsActive();
    }
    return true;
}

MonoArray* FindAllObjectsOfType(MonoObject* type, int mode)
{
    ScriptingClassPtr klass = ScriptingTypeObjectToClass(type);
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    ScriptingClassPtr engineObjectClass = GetMonoManager().GetCommonClasses().engineObject;
    if (engineObjectClass == nullptr || !ScriptingClassIsSubclassOf(klass, engineObjectClass))
    {
        std::string message = "FindAllObjectsOfType: The type has to be derived from NexilEngine.Object. Type is ";
        message += GetScriptingClassName(klass);
        message += ".";
        ErrorString(message.c_str());
        return nullptr;
    }
    const ComponentSearchType searchType = ClassifyComponentSearchType(klass);
    const int classID = searchType.classID >= 0 ? searchType.classID : MonoBehaviour::kClassID;
    std::vector<Object*> candidates;
    Object::FindAllDerivedObjectPointers(classID, &candidates, true);
    std::vector<MonoObject*> found;
    for (Object* object : candidates)
    {
        MonoObject* wrapper = ToMonoObject(object->GetCachedScriptingObject());
        if (wrapper == nullptr)
            continue;
        if (searchType.scriptClass != nullptr && !ScriptingClassIsSubclassOf(mono_object_get_class(wrapper), klass))
            continue;
        if (mode == kFindScriptVisibleObjects && ((object->GetHideFlags() & kHideFlagDontSave) != 0 ||
                                                  object->IsPersistent() || !IsActiveForSearch(*object)))
            continue;
        found.push_back(wrapper);
    }
    MonoArray* array = mono_array_new(mono_domain_get(), klass, found.size());
    for (size_t i = 0; i < found.size(); ++i)
        mono_array_setref(array, i, found[i]);
    return array;
}

MonoObject* Object_Internal_CloneSingle(MonoObject* data)
{
    Object* source = Bindings::ScriptingObjectToObjectOrRaise<Object>(data);
    if (source == nullptr)
        return nullptr;
    return GetScriptingWrapper(CloneObject(*source));
}

MonoObject* Object_INTERNAL_CALL_Internal_InstantiateSingle(MonoObject* data, const Vector3f* position,
                                                            const Quaternionf* rotation)
{
    Object* source = Bindings::ScriptingObjectToObjectOrRaise<Object>(data);
    if (source == nullptr)
        return nullptr;
    return GetScriptingWrapper(InstantiateObject(*source, *position, *rotation));
}

void Object_Destroy(MonoObject* object, float delay)
{
    DestroyFromScript(GetInstanceIDFromScriptingWrapper(object), delay);
}

void Object_DestroyObject(MonoObject* object, float delay)
{
    DestroyFromScript(GetInstanceIDFromScriptingWrapper(object), delay);
}

void Object_DestroyImmediate(MonoObject* object, MonoBoolean)
{
    if (Object* target = Bindings::ScriptingObjectToObject<Object>(object))
        DestroyObjectWithChecks(target, false);
}

MonoArray* Object_FindObjectsOfType(MonoObject* type)
{
    return FindAllObjectsOfType(type, kFindScriptVisibleObjects);
}

MonoString* Object_get_name(MonoObject* self)
{
    Object* object = Bindings::ScriptingObjectToObjectOrRaise<Object>(self);
    if (object == nullptr)
        return nullptr;
    return CreateScriptingString(object->GetName());
}

void Object_set_name(MonoObject* self, MonoString* name)
{
    Object* object = Bindings::ScriptingObjectToObjectOrRaise<Object>(self);
    if (object == nullptr)
        return;
    object->SetName(ScriptingStringToStdString(name).c_str());
}

void Object_set_hideFlags(MonoObject* self, int flags)
{
    if (Object* object = Bindings::ScriptingObjectToObjectOrRaise<Object>(self))
        object->SetHideFlags(flags);
}

MonoString* Object_ToString(MonoObject* self)
{
    return CreateScriptingStringFromStdString(ObjectToString(Bindings::ScriptingObjectToObject<Object>(self)));
}

NEXIL_REGISTER_INTERNAL_CALL(Object, Internal_CloneSingle)
NEXIL_REGISTER_INTERNAL_CALL(Object, INTERNAL_CALL_Internal_InstantiateSingle)
NEXIL_REGISTER_INTERNAL_CALL(Object, Destroy)
NEXIL_REGISTER_INTERNAL_CALL(Object, DestroyObject)
NEXIL_REGISTER_INTERNAL_CALL(Object, DestroyImmediate)
NEXIL_REGISTER_INTERNAL_CALL(Object, FindObjectsOfType)
NEXIL_REGISTER_INTERNAL_CALL(Object, get_name)
NEXIL_REGISTER_INTERNAL_CALL(Object, set_name)
NEXIL_REGISTER_INTERNAL_CALL(Object, set_hideFlags)
NEXIL_REGISTER_INTERNAL_CALL(Object, ToString)
} // namespace

void RegisterObjectBindings()
{
    Register_Object_Internal_CloneSingle();
    Register_Object_INTERNAL_CALL_Internal_InstantiateSingle();
    Register_Object_Destroy();
    Register_Object_DestroyObject();
    Register_Object_DestroyImmediate();
    Register_Object_FindObjectsOfType();
    Register_Object_get_name();
    Register_Object_set_name();
    Register_Object_set_hideFlags();
    Register_Object_ToString();
}
