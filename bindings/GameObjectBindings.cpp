// Natives of NexilEngine.GameObject: creation, components, activation, layer,
// tags, messages and search.
#include "bindings/ComponentAddition.h"
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptComponentAddition.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/SampleAnimation.h"
#include "Runtime/Mono/GameObjectScriptMessages.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ObjectScriptServices.h"
#include "Runtime/Mono/ScriptingComponentQueries.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
// The tag number of a script's tag name; -1 after setting the pending
// NexilException for an undefined name.
int TagFromScriptString(MonoString* tag)
{
    const std::string name = ScriptingStringToStdString(tag);
    const int number = TagManager::StringToTag(name);
    if (number < 0)
        SetPendingNexilException("Tag: %s is not defined!", name.c_str());
    return number;
}


void GameObject_Internal_CreateGameObject(MonoObject* mono, MonoString* name)
{
    const std::string text = name != nullptr ? ScriptingStringToStdString(name) : std::string();
    GameObject* gameObject = CreateGameObjectForScript(name != nullptr ? text.c_str() : nullptr);
    if (gameObject != nullptr && mono != nullptr)
        ConnectScriptingWrapperToObject(mono, gameObject);
}

MonoObject* GameObject_GetComponent(MonoObject* self, MonoObject* type)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return nullptr;
    if (type == nullptr)
    {
        SetPendingArgumentException("Type cannot be null.");
        return nullptr;
    }
    return GetComponentByScriptingType(*gameObject, reinterpret_cast<MonoReflectionType*>(type));
}

MonoArray* GameObject_GetComponentsInternal(MonoObject* self, MonoObject* type,
                                            MonoBoolean useSearchTypeAsArrayReturnType, MonoBoolean recursive,
                                            MonoBoolean includeInactive, MonoBoolean searchParents)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return nullptr;
    if (type == nullptr)
    {
        SetPendingArgumentException("Type cannot be null.");
        return nullptr;
    }
    return GetComponentsByScriptingType(*gameObject, reinterpret_cast<MonoReflectionType*>(type),
                                        useSearchTypeAsArrayReturnType != 0, recursive != 0, includeInactive != 0,
                                        searchParents != 0);
}

int GameObject_GetComponentsIntoBuffer(MonoObject* self, MonoObject* type, MonoBoolean recursive,
                                      MonoBoolean includeInactive, MonoArray** buffer)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return 0;
    if (type == nullptr)
    {
        SetPendingArgumentException("Type cannot be null.");
        return 0;
    }
    return FillComponentsByScriptingType(*gameObject, reinterpret_cast<MonoReflectionType*>(type), recursive != 0,
                                         includeInactive != 0, buffer);
}

MonoObject* GameObject_GetComponentByName(MonoObject* self, MonoString* typeName)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return nullptr;
    return GetComponentByName(*gameObject, ScriptingStringToStdString(typeName).c_str());
}

MonoBoolean GameObject_get_isStatic(MonoObject* self)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    return gameObject != nullptr && gameObject->IsStatic() ? 1 : 0;
}

void GameObject_set_isStatic(MonoObject* self, MonoBoolean)
{
    Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
}

int64_t GameObject_get_structureChangeCount()
{
    return int64_t(StructureChangeCount());
}

int64_t GameObject_get_activityChangeCount()
{
    return int64_t(GameObject::ActivityChangeCount());
}

MonoBoolean GameObject_get_isStaticBatchable(MonoObject* self)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    return gameObject != nullptr && gameObject->IsStaticBatchable() ? 1 : 0;
}

MonoObject* GameObject_get_transform(MonoObject* self)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return nullptr;
    return GetScriptingWrapper(gameObject->QueryComponentExact(Transform::kClassID));
}

int GameObject_get_layer(MonoObject* self)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    return gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
}

void GameObject_set_layer(MonoObject* self, int layer)
{
    // Negative layers reach SetLayer as large numbers and are refused there.
    if (GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self))
        gameObject->SetLayer(uint32_t(layer));
}

MonoBoolean GameObject_get_activeInHierarchy(MonoObject* self)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    return gameObject != nullptr && gameObject->IsActive() ? 1 : 0;
}

MonoBoolean GameObject_get_active(MonoObject* self)
{
    return GameObject_get_activeInHierarchy(self);
}

MonoBoolean GameObject_get_activeSelf(MonoObject* self)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    return gameObject != nullptr && gameObject->IsSelfActive() ? 1 : 0;
}

void GameObject_SetActive(MonoObject* self, MonoBoolean value)
{
    if (GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self))
        gameObject->SetActive(value != 0);
}

void GameObject_set_active(MonoObject* self, MonoBoolean value)
{
    GameObject_SetActive(self, value);
}

void GameObject_SetActiveRecursively(MonoObject* self, MonoBoolean state)
{
    if (GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self))
        gameObject->SetActiveRecursively(state != 0);
}

MonoString* GameObject_get_tag(MonoObject* self)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return nullptr;
    const std::string& name = TagManager::TagToString(gameObject->GetTag());
    if (name.empty())
    {
        SetPendingNexilException("GameObject has undefined tag!");
        return nullptr;
    }
    return CreateScriptingStringFromStdString(name);
}

void GameObject_set_tag(MonoObject* self, MonoString* tag)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return;
    const int number = TagFromScriptString(tag);
    if (number >= 0)
        gameObject->SetTag(uint16_t(number));
}

// The tag first: an undefined name raises even for a destroyed object.
MonoBoolean GameObject_CompareTag(MonoObject* self, MonoString* tag)
{
    const int number = TagFromScriptString(tag);
    if (number < 0)
        return 0;
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    return gameObject != nullptr && gameObject->GetTag() == number ? 1 : 0;
}

MonoObject* GameObject_FindGameObjectWithTag(MonoString* tag)
{
    const int number = TagFromScriptString(tag);
    if (number < 0)
        return nullptr;
    return GetScriptingWrapper(FindGameObjectWithTag(uint16_t(number)));
}

// One list for the whole run, emptied by every call: only the array handed
// to the script keeps the results. Main thread only.
dynamic_array<GameObject*>& SharedTagResults()
{
    static dynamic_array<GameObject*> results;
    return results;
}

MonoArray* GameObject_FindGameObjectsWithTag(MonoString* tag)
{
    const int number = TagFromScriptString(tag);
    if (number < 0)
        return nullptr;
    dynamic_array<GameObject*>& results = SharedTagResults();
    results.clear();
    FindGameObjectsWithTag(uint16_t(number), results);
    MonoArray* array =
        mono_array_new(mono_domain_get(), GetScriptingClassForClassID(GameObject::kClassID), results.size());
    for (size_t i = 0; i < results.size(); ++i)
        mono_array_setref(array, i, GetScriptingWrapper(results[i]));
    return array;
}

// The options are accepted and not used: an unreceived message is dropped silently.
void GameObject_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return;
    const ScriptingStringText name(methodName);
    SendScriptMessage(*gameObject, ScriptMethodName(name.Text()), value);
}

void GameObject_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return;
    const ScriptingStringText name(methodName);
    SendScriptMessageUpwards(*gameObject, ScriptMethodName(name.Text()), value);
}

void GameObject_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* parameter, int)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return;
    const ScriptingStringText name(methodName);
    BroadcastScriptMessage(*gameObject, ScriptMethodName(name.Text()), parameter);
}

MonoObject* GameObject_AddComponent(MonoObject* self, MonoString* className)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return nullptr;
    return AddComponentForScript(*gameObject, ScriptingStringToStdString(className).c_str());
}

MonoObject* GameObject_Internal_AddComponentWithType(MonoObject* self, MonoObject* componentType)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return nullptr;
    return AddComponentWithTypeForScript(*gameObject, reinterpret_cast<MonoReflectionType*>(componentType));
}

void GameObject_PlayAnimation(MonoObject*, MonoObject*)
{
    ErrorString("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();");
}

void GameObject_SampleAnimation(MonoObject* self, MonoObject* clip, float time)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return;
    if (auto* animation = Bindings::ScriptingObjectToObjectOrRaise<AnimationClip>(clip))
        SampleAnimation(*gameObject, *animation, time);
}

void GameObject_StopAnimation(MonoObject*)
{
    ErrorString("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();");
}

MonoObject* GameObject_Find(MonoString* name)
{
    Transform* transform = FindGameObjectByPath(ScriptingStringToStdString(name).c_str());
    return transform != nullptr ? GetScriptingWrapper(transform->GetGameObject()) : nullptr;
}

// The component shortcuts: the first component of a class, exactly or derived.
template <int ClassID, bool Exact> MonoObject* GameObjectComponentShortcut(MonoObject* self)
{
    GameObject* gameObject = Bindings::ScriptingObjectToObjectOrRaise<GameObject>(self);
    if (gameObject == nullptr)
        return nullptr;
    return GetScriptingWrapper(Exact ? gameObject->QueryComponentExact(ClassID)
                                     : gameObject->QueryComponentDerived(ClassID));
}

NEXIL_REGISTER_INTERNAL_CALL(GameObject, Internal_CreateGameObject)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, GetComponent)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, GetComponentsInternal)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, GetComponentsIntoBuffer)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, GetComponentByName)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, get_isStatic)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, set_isStatic)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, get_isStaticBatchable)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, get_structureChangeCount)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, get_activityChangeCount)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, get_transform)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, get_layer)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, set_layer)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, get_active)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, set_active)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, get_activeInHierarchy)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, get_activeSelf)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, SetActive)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, SetActiveRecursively)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, get_tag)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, set_tag)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, CompareTag)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, FindGameObjectWithTag)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, FindGameObjectsWithTag)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, SendMessage)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, SendMessageUpwards)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, BroadcastMessage)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, AddComponent)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, Internal_AddComponentWithType)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, PlayAnimation)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, StopAnimation)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, SampleAnimation)
NEXIL_REGISTER_INTERNAL_CALL(GameObject, Find)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_rigidbody, (&GameObjectComponentShortcut<54, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_rigidbody2D, (&GameObjectComponentShortcut<50, true>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_camera, (&GameObjectComponentShortcut<20, true>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_light, (&GameObjectComponentShortcut<108, true>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_animation, (&GameObjectComponentShortcut<111, true>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_constantForce, (&GameObjectComponentShortcut<75, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_renderer, (&GameObjectComponentShortcut<25, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_audio, (&GameObjectComponentShortcut<82, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_guiText, (&GameObjectComponentShortcut<132, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_networkView, (&GameObjectComponentShortcut<148, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_guiElement, (&GameObjectComponentShortcut<133, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_guiTexture, (&GameObjectComponentShortcut<131, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_collider, (&GameObjectComponentShortcut<56, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_collider2D, (&GameObjectComponentShortcut<53, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_hingeJoint, (&GameObjectComponentShortcut<59, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_particleEmitter, (&GameObjectComponentShortcut<88, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GameObject, get_particleSystem, (&GameObjectComponentShortcut<198, false>))
} // namespace

void RegisterGameObjectBindings()
{
    Register_GameObject_Internal_CreateGameObject();
    Register_GameObject_GetComponent();
    Register_GameObject_GetComponentsInternal();
    Register_GameObject_GetComponentsIntoBuffer();
    Register_GameObject_GetComponentByName();
    Register_GameObject_get_isStatic();
    Register_GameObject_set_isStatic();
    Register_GameObject_get_isStaticBatchable();
    Register_GameObject_get_structureChangeCount();
    Register_GameObject_get_activityChangeCount();
    Register_GameObject_get_transform();
    Register_GameObject_get_layer();
    Register_GameObject_set_layer();
    Register_GameObject_get_active();
    Register_GameObject_set_active();
    Register_GameObject_get_activeInHierarchy();
    Register_GameObject_get_activeSelf();
    Register_GameObject_SetActive();
    Register_GameObject_SetActiveRecursively();
    Register_GameObject_get_tag();
    Register_GameObject_set_tag();
    Register_GameObject_CompareTag();
    Register_GameObject_FindGameObjectWithTag();
    Register_GameObject_FindGameObjectsWithTag();
    Register_GameObject_SendMessage();
    Register_GameObject_SendMessageUpwards();
    Register_GameObject_BroadcastMessage();
    Register_GameObject_AddComponent();
    Register_GameObject_Internal_AddComponentWithType();
    Register_GameObject_PlayAnimation();
    Register_GameObject_StopAnimation();
    Register_GameObject_SampleAnimation();
    Register_GameObject_Find();
    Register_GameObject_get_rigidbody();
    Register_GameObject_get_rigidbody2D();
    Register_GameObject_get_camera();
    Register_GameObject_get_light();
    Register_GameObject_get_animation();
    Register_GameObject_get_constantForce();
    Register_GameObject_get_renderer();
    Register_GameObject_get_audio();
    Register_GameObject_get_guiText();
    Register_GameObject_get_networkView();
    Register_GameObject_get_guiElement();
    Register_GameObject_get_guiTexture();
    Register_GameObject_get_collider();
    Register_GameObject_get_collider2D();
    Register_GameObject_get_hingeJoint();
    Register_GameObject_get_particleEmitter();
    Register_GameObject_get_particleSystem();
}

// Primitive creation.
#include "Runtime/objects/Primitive.h"

namespace
{
// Any number reaches the engine: one outside the enum creates nothing and gives null.
MonoObject* GameObject_CreatePrimitive(int type)
{
    return GetScriptingWrapper(CreatePrimitive(type));
}

NEXIL_REGISTER_INTERNAL_CALL(GameObject, CreatePrimitive)
} // namespace

void RegisterGameObjectPrimitiveBindings()
{
    Register_GameObject_CreatePrimitive();
}
