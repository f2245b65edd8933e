#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>

class GameObject;
class Object;

// The object services scripts reach through their internal calls: destroying,
// making script objects, finding objects of a managed type, mapping a managed
// class to its engine class and finding a component by type name. Main thread.

// How FindAllObjectsOfType selects.
enum FindObjectsMode
{
    // Objects the scene shows: active, not persistent, not hidden with value 4.
    kFindSceneObjects = 1,
    // Every live object, hidden and persistent ones included.
    kFindAllObjects = 2,
};

// Destroy from a script (NexilEngine.Object.Destroy): refused with an error
// outside play; a delay of 0 or less disables the behaviour, or every
// behaviour of the game object and of its direct children, at once, so none
// of them runs again before the destruction at the next delayed-call pass.
void DestroyObjectFromScript(int32_t instanceID, float delay);
// At once, with the object model's checks; the assets flag is not used.
void DestroyImmediateFromScript(Object* object, bool allowDestroyingAssets);
// The managed constructor of a script object reports itself here: an instance
// made with new (no instance ID yet) warns, then gets its native half anyway.
void CreateScriptableObjectFromScript(MonoObject* instance);
// A new array of the type's class, of the selected objects' wrappers in
// instance-ID order; null (with an error logged) for a type that is not an
// engine object's.
MonoArray* FindAllObjectsOfType(MonoReflectionType* type, int mode);
// The engine class ID of a managed class, walking its bases; -1 outside the
// engine's Object hierarchy.
int GetClassIDForScriptingClass(ScriptingClassPtr klass);
// An engine component class by name (first derived component), else a script
// class by name: the instance of the first script behaviour of that class or
// derived. Null when none.
MonoObject* GetComponentByName(GameObject& gameObject, const char* name);
