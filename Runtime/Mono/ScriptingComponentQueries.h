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
