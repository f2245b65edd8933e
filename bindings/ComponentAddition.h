#pragma once

#include <string>

class Component;
class GameObject;

// The object model's component addition, for natives that hold a managed
// class: the object model names script classes by an opaque type of its own,
// so this file keeps the two spellings of a class pointer apart. The script
// class is null for engine classes.
Component* AddComponentWithScriptClass(GameObject& gameObject, int classID, void* scriptClass, std::string* error);
Component* AddComponentWithClassName(GameObject& gameObject, const char* className, std::string* error);
GameObject* CreateGameObjectWithComponents(const char* name, const char* const* componentNames);
