/*
 * Forwards each call to the object model with its result and error text unchanged; the only
 * conversion is the class pointer's.
 */
#include "bindings/ComponentAddition.h"

#include "Runtime/objects/ComponentRequirements.h"

Component* AddComponentWithScriptClass(GameObject& gameObject, int classID, void* scriptClass, std::string* error)
{
    // The cast is unchecked, so scriptClass must have started out as a ScriptingClassPtr.
    return AddComponent(gameObject, classID, static_cast<ScriptingClassPtr>(scriptClass), error);
}

Component* AddComponentWithClassName(GameObject& gameObject, const char* className, std::string* error)
{
    return AddComponentByName(gameObject, className, error);
}

GameObject* CreateGameObjectWithComponents(const char* name, const char* const* componentNames)
{
    return CreateGameObject(name, componentNames);
}
