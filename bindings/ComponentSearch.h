#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <vector>

class Component;
class GameObject;

// What a managed System.Type names for a component search: an engine class
// (its class ID) or a script class. Neither for a type the bridge cannot map.
struct ComponentSearchType
{
    int classID = -1;
    ScriptingClassPtr scriptClass = nullptr;
    bool IsValid() const { return classID >= 0 || scriptClass != nullptr; }
};

// Null for a null reference.
ScriptingClassPtr ScriptingTypeObjectToClass(MonoObject* type);
// A class of the class-ID map is an engine class; a class derived from
// MonoBehaviour (or any other managed class) is matched as a script class.
ComponentSearchType ClassifyComponentSearchType(ScriptingClassPtr klass);

// Engine classes match their own class and derived ones, except Transform,
// Animation and Camera, which match only themselves; script classes match
// behaviours whose script class is the class or a subclass of it.
bool ComponentMatchesSearchType(Component& component, int componentClassID, const ComponentSearchType& type);
// The first match in component order, whether or not the object is active.
Component* FindComponentBySearchType(GameObject& gameObject, const ComponentSearchType& type);
// All matches in component order: this object; with recursive, then its
// descendants depth-first in child order, or with searchParents its
// ancestors up to the root. Objects not active in the hierarchy contribute
// nothing unless includeInactive.
void CollectComponentsBySearchType(GameObject& gameObject, const ComponentSearchType& type, bool recursive,
                                   bool includeInactive, bool searchParents, std::vector<Component*>& out);
// A new managed array of the element class holding the components' wrappers.
MonoArray* CreateComponentWrapperArray(ScriptingClassPtr elementClass, const std::vector<Component*>& components);
