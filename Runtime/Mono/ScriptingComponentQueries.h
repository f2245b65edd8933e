#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

class GameObject;

// The component queries by managed type behind the managed GameObject and
// Component API. Main thread only.

// The wrapper of the game object's first component of the type, or null.
// A null type raises System.ArgumentException "Type cannot be null." and does
// not return.
MonoObject* GetComponentByScriptingType(GameObject& gameObject, MonoReflectionType* type);

// A new array of the wrappers of every matching component: of the queried
// class when typedResult is set, else of the engine's Component class.
// recursive searches the ancestors (towardsParents) or the whole subtree of
// children, depth first; game objects inactive in the hierarchy contribute
// nothing unless includeInactive is set.
MonoArray* GetComponentsByScriptingType(GameObject& gameObject, MonoReflectionType* type, bool typedResult,
                                        bool recursive, bool includeInactive, bool towardsParents);

// The same search as GetComponentsByScriptingType (towards the children only,
// or the object itself), into the caller's array of the queried class: a
// missing, too short or differently typed *buffer is replaced by a new one of
// exactly the count. Returns the count; what earlier fills left past it is
// cleared (the clearing stops at the first null entry).
// A null type raises as above.
int FillComponentsByScriptingType(GameObject& gameObject, MonoReflectionType* type, bool recursive,
                                  bool includeInactive, MonoArray** buffer);
