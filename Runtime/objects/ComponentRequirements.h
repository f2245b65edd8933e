#pragma once

#include "Runtime/foundation/memory/MemoryLabel.h"

#include <string>
#include <vector>

class Component;
class GameObject;
class Object;

// A managed class of the scripting runtime, opaque to the object model.
struct ScriptingClass;
using ScriptingClassPtr = ScriptingClass*;

// The rule tables: requirements, conflicts and the classes a game object may
// carry several of. Built once, at the first query, from the classes
// registered then; rows naming unregistered classes are dropped.
void CreateComponentRuleTables();
void DestroyComponentRuleTables();

// Ascending class IDs.
const std::vector<int>& RequiredComponentsOf(int classID);
const std::vector<int>& ConflictingComponentsOf(int classID);
// By exact class ID.
bool AllowsMultipleInstances(int classID);
bool CanAddComponent(GameObject& gameObject, int classID);

// Adding. Every refusal leaves the game object unchanged; the reason goes into
// error when one is given and is not composed otherwise.
Component* AddComponent(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass, std::string* error);
Component* AddComponentByName(GameObject& gameObject, const char* name, std::string* error);
// Names end with null; each failure is logged and the next name is tried.
void AddComponentsByNames(GameObject& gameObject, const char* const* names);
// One component without any rule check.
Component* AddSingleComponent(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass, std::string* error);
// Active before its components are added; names end with null (names may be null).
GameObject* CreateGameObject(const char* name, const char* const* componentNames);
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, int hideFlags,
                                          const char* const* componentNames);
void ResetObjectToDefaults(Object& object);

// The component's managed class (a script behaviour's script class, else the
// class registered for its engine class) is that class or derives from it.
bool ComponentIsOfScriptingClass(Component& component, ScriptingClassPtr scriptingClass);

// Removing. A dependent is a component whose engine requirements name the
// component's class, or a script whose required classes only this component meets;
// removal is allowed anyway while another component of the same kind is there.
bool CanRemoveComponent(Component& component, std::string& text);
std::string GetComponentDisplayName(Component& component);
