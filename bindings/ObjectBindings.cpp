// Natives of NexilEngine.Object: cloning, destruction, keeping across loads,
// search, name, hide flags and the text form. The identity comparison is the bridge's own.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/ObjectScriptServices.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Player/LevelState.h"
#include "Runtime/objects/CloneObject.h"
#include "Runtime/objects/GameObject.h"

#include <mono/metadata/object.h>

namespace
{
// The copy is made from the native object and returned through its own wrapper. When the source
// cannot be found the null result goes with the exception already set by the lookup.
MonoObject* Object_Internal_CloneSingle(MonoObject* data)
{
    Object* source = Bindings::ScriptingObjectToObjectOrRaise<Object>(data);
    if (source == nullptr)
        return nullptr;
    return GetScriptingWrapper(CloneObject(*source));
}

// Position and rotation arrive as pointers to the caller's values and are dereferenced without a
// test, so both must be valid. That happens after the source check, so a missing source leaves
// them unread.
MonoObject* Object_INTERNAL_CALL_Internal_InstantiateSingle(MonoObject* data, const Vector3f* position,
                                                            const Quaternionf* rotation)
{
    Object* source = Bindings::ScriptingObjectToObjectOrRaise<Object>(data);
    if (source == nullptr)
        return nullptr;
    return GetScriptingWrapper(InstantiateObject(*source, *position, *rotation));
}

// Hands on the instance ID instead of a native pointer, so the object is not looked up here and
// this native raises nothing itself. The delay is passed on unchanged.
void Object_Destroy(MonoObject* object, float delay)
{
    DestroyObjectFromScript(GetInstanceIDFromScriptingWrapper(object), delay);
}

// A second script-side name for the same request: ID and delay take the same path as in
// Object_Destroy, and a change to one belongs in the other too.
void Object_DestroyObject(MonoObject* object, float delay)
{
    DestroyObjectFromScript(GetInstanceIDFromScriptingWrapper(object), delay);
}

// Unlike the delayed natives this resolves the object at once, with the lookup that does not
// raise, so the pointer passed on may be null. MonoBoolean is an integer type, hence the
// comparison that turns it into a bool.
void Object_DestroyImmediate(MonoObject* object, MonoBoolean allowDestroyingAssets)
{
    DestroyImmediateFromScript(Bindings::ScriptingObjectToObject<Object>(object), allowDestroyingAssets != 0);
}

// Kept across scene-replacing loads, with everything it references.
void Object_DontDestroyOnLoad(MonoObject* target)
{
    DontDestroyOnLoad(Bindings::ScriptingObjectToObject<Object>(target));
}

MonoArray* Object_FindObjectsOfType(MonoObject* type)
{
    // The argument is a managed System.Type, whose native form is MonoReflectionType. The cast
    // only changes the static type, so the managed side must pass nothing else.
    return FindAllObjectsOfType(reinterpret_cast<MonoReflectionType*>(type), kFindSceneObjects);
}

MonoString* Object_get_name(MonoObject* self)
{
    Object* object = Bindings::ScriptingObjectToObjectOrRaise<Object>(self);
    if (object == nullptr)
        return nullptr;
    // Builds a managed string from the current name, so a later rename does not alter a string a
    // script already holds.
    return CreateScriptingString(object->GetName());
}

void Object_set_name(MonoObject* self, MonoString* name)
{
    Object* object = Bindings::ScriptingObjectToObjectOrRaise<Object>(self);
    if (object == nullptr)
        return;
    // The converted name is a temporary that is gone after this statement, so SetName has to take
    // its own copy of the characters if it keeps them.
    object->SetName(ScriptingStringToStdString(name).c_str());
}

// The flags go through as the raw integer, with no mask or range check at this level.
void Object_set_hideFlags(MonoObject* self, int flags)
{
    if (Object* object = Bindings::ScriptingObjectToObjectOrRaise<Object>(self))
        object->SetHideFlags(flags);
}

// Uses the lookup that does not raise, so a missing object reaches ObjectToString as null and a
// script asking for text gets that function's answer instead of an exception from here.
MonoString* Object_ToString(MonoObject* self)
{
    return CreateScriptingStringFromStdString(ObjectToString(Bindings::ScriptingObjectToObject<Object>(self)));
}

NEXIL_REGISTER_INTERNAL_CALL(Object, Internal_CloneSingle)
NEXIL_REGISTER_INTERNAL_CALL(Object, INTERNAL_CALL_Internal_InstantiateSingle)
NEXIL_REGISTER_INTERNAL_CALL(Object, Destroy)
NEXIL_REGISTER_INTERNAL_CALL(Object, DestroyObject)
NEXIL_REGISTER_INTERNAL_CALL(Object, DestroyImmediate)
NEXIL_REGISTER_INTERNAL_CALL(Object, DontDestroyOnLoad)
NEXIL_REGISTER_INTERNAL_CALL(Object, FindObjectsOfType)
NEXIL_REGISTER_INTERNAL_CALL(Object, get_name)
NEXIL_REGISTER_INTERNAL_CALL(Object, set_name)
NEXIL_REGISTER_INTERNAL_CALL(Object, set_hideFlags)
NEXIL_REGISTER_INTERNAL_CALL(Object, ToString)
} // namespace

// Each call pairs with a macro line above; the two lists have to be kept in step when a native is
// added or removed.
void RegisterObjectBindings()
{
    Register_Object_Internal_CloneSingle();
    Register_Object_INTERNAL_CALL_Internal_InstantiateSingle();
    Register_Object_Destroy();
    Register_Object_DestroyObject();
    Register_Object_DestroyImmediate();
    Register_Object_DontDestroyOnLoad();
    Register_Object_FindObjectsOfType();
    Register_Object_get_name();
    Register_Object_set_name();
    Register_Object_set_hideFlags();
    Register_Object_ToString();
}
