#pragma once

#include <mono/metadata/object.h>

class GameObject;

// The script-facing creation of game objects and addition of components. Main
// thread only. The additions report a refusal only as a plain log message with
// the game object's instance ID, and answer null.

// An active game object with a Transform, named "New Game Object" when no name
// is given.
GameObject* CreateGameObjectForScript(const char* name);

// The component of the engine class, or of the script asset's class, of that
// name: its managed wrapper.
MonoObject* AddComponentForScript(GameObject& gameObject, const char* className);

// The component for a managed type: a script behaviour bound to the type's
// script asset (made for it when the type has none yet) when the type is or
// derives from MonoBehaviour, else the engine class named as the type is. Null
// without a message for a type the scripting runtime does not know.
MonoObject* AddComponentWithTypeForScript(GameObject& gameObject, MonoReflectionType* type);
