// Natives of NexilEngine.Component: its game object and transform, the
// sibling-component shortcuts, component search and messages.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/GameObjectScriptMessages.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingComponentQueries.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <vector>

namespace
{
// The component's game object; a pending NullReferenceException for a
// missing component, a pending NexilException for one not attached.
GameObject* RequireGameObject(MonoObject* self)
{
    // A failed lookup has already left its exception pending, so the early return below adds no
    // second one.
    Component* component = Bindings::ScriptingObjectToObjectOrRaise<Component>(self);
    if (component == nullptr)
        return nullptr;
    GameObject* gameObject = component->GetGameObject();
    // Setting the exception does not leave the function; the null returned afterwards is what
    // tells the caller to stop.
    if (gameObject == nullptr)
        SetPendingNexilException("The component is not attached to any game object!");
    return gameObject;
}

MonoObject* Component_InternalGetTransform(MonoObject* self)
{
    GameObject* gameObject = RequireGameObject(self);
    // Looks the transform up by its exact class ID among the object's components, so it needs the
    // component to be attached.
    return gameObject != nullptr ? GetScriptingWrapper(gameObject->QueryComponentExact(Transform::kClassID)) : nullptr;
}

// Unlike the other natives here, this one does not go through RequireGameObject, so asking a
// detached component for its game object leaves no "not attached" exception pending.
MonoObject* Component_InternalGetGameObject(MonoObject* self)
{
    Component* component = Bindings::ScriptingObjectToObjectOrRaise<Component>(self);
    return component != nullptr ? GetScriptingWrapper(component->GetGameObject()) : nullptr;
}

MonoObject* Component_GetComponent(MonoObject* self, MonoObject* type)
{
    // The owner is checked before the type. When both are bad, the pending exception is the one
    // about the component, and the type is never looked at.
    GameObject* gameObject = RequireGameObject(self);
    if (gameObject == nullptr)
        return nullptr;
    if (type == nullptr)
    {
        SetPendingArgumentException("Type cannot be null.");
        return nullptr;
    }
    // Scripts pass the type as a plain object reference; the cast relies on the managed signature
    // allowing only a System.Type here.
    return GetComponentByScriptingType(*gameObject, reinterpret_cast<MonoReflectionType*>(type));
}

// Shared body of the two array natives below, which differ only in arrayOfSearchType. A null
// result means an exception is pending, from either the owner check or the type check.
MonoArray* ComponentsOfType(MonoObject* self, MonoObject* type, bool arrayOfSearchType)
{
    GameObject* gameObject = RequireGameObject(self);
    if (gameObject == nullptr)
        return nullptr;
    if (type == nullptr)
    {
        SetPendingArgumentException("Type cannot be null.");
        return nullptr;
    }
    return GetComponentsByScriptingType(*gameObject, reinterpret_cast<MonoReflectionType*>(type), arrayOfSearchType,
                                        false, true, false);
}

MonoArray* Component_GetComponents(MonoObject* self, MonoObject* type)
{
    return ComponentsOfType(self, type, false);
}

MonoArray* Component_GetComponentsWithCorrectReturnType(MonoObject* self, MonoObject* type)
{
    return ComponentsOfType(self, type, true);
}

void Component_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    GameObject* gameObject = RequireGameObject(self);
    if (gameObject == nullptr)
        return;
    // The text holder is a named local, so it lives until the function returns and the pointer
    // from Text() is not left dangling during the send.
    const ScriptingStringText name(methodName);
    SendScriptMessage(*gameObject, ScriptMethodName(name.Text()), value);
}

void Component_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* parameter, int)
{
    GameObject* gameObject = RequireGameObject(self);
    if (gameObject == nullptr)
        return;
    const ScriptingStringText name(methodName);
    // Same steps as SendMessage, with the broadcast call in place of the single-object one; the
    // parameter is passed on as the managed reference it came in as.
    BroadcastScriptMessage(*gameObject, ScriptMethodName(name.Text()), parameter);
}

// Class ID and match mode are template arguments, so each shortcut becomes a separate function
// taking just the managed object, which is the shape a registered native needs.
template <int ClassID, bool Exact> MonoObject* ComponentShortcut(MonoObject* self)
{
    GameObject* gameObject = RequireGameObject(self);
    if (gameObject == nullptr)
        return nullptr;
    // Exact accepts only the given class ID, while the derived query also takes subclasses. For
    // example, get_camera becomes QueryComponentExact(20), whereas get_collider becomes
    // QueryComponentDerived(56) and so finds a collider of any concrete type.
    return GetScriptingWrapper(Exact ? gameObject->QueryComponentExact(ClassID)
                                     : gameObject->QueryComponentDerived(ClassID));
}

// The plain macro finds its function by name, as Component_ plus the second argument. Template
// instances have no such name, so the _FUNCTION form is given the address. The extra parentheses
// around it keep the comma in a list such as <54, false> from splitting the macro's arguments.
NEXIL_REGISTER_INTERNAL_CALL(Component, InternalGetTransform)
NEXIL_REGISTER_INTERNAL_CALL(Component, InternalGetGameObject)
NEXIL_REGISTER_INTERNAL_CALL(Component, GetComponent)
NEXIL_REGISTER_INTERNAL_CALL(Component, GetComponents)
NEXIL_REGISTER_INTERNAL_CALL(Component, GetComponentsWithCorrectReturnType)
NEXIL_REGISTER_INTERNAL_CALL(Component, SendMessage)
NEXIL_REGISTER_INTERNAL_CALL(Component, BroadcastMessage)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_rigidbody, (&ComponentShortcut<54, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_camera, (&ComponentShortcut<20, true>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_light, (&ComponentShortcut<108, true>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_animation, (&ComponentShortcut<111, true>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_renderer, (&ComponentShortcut<25, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_audio, (&ComponentShortcut<82, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_guiText, (&ComponentShortcut<132, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_guiTexture, (&ComponentShortcut<131, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_collider, (&ComponentShortcut<56, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_particleEmitter, (&ComponentShortcut<88, false>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Component, get_particleSystem, (&ComponentShortcut<198, false>))
} // namespace

// Each macro line above needs its matching call here; the generated functions sit in the anonymous
// namespace and cannot be called from another file.
void RegisterComponentBindings()
{
    Register_Component_InternalGetTransform();
    Register_Component_InternalGetGameObject();
    Register_Component_GetComponent();
    Register_Component_GetComponents();
    Register_Component_GetComponentsWithCorrectReturnType();
    Register_Component_SendMessage();
    Register_Component_BroadcastMessage();
    Register_Component_get_rigidbody();
    Register_Component_get_camera();
    Register_Component_get_light();
    Register_Component_get_animation();
    Register_Component_get_renderer();
    Register_Component_get_audio();
    Register_Component_get_guiText();
    Register_Component_get_guiTexture();
    Register_Component_get_collider();
    Register_Component_get_particleEmitter();
    Register_Component_get_particleSystem();
}
