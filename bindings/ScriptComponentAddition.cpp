/*
 * Creates game objects and adds components on behalf of scripts, and turns the outcome into a
 * managed wrapper. A component can be named by a string or by a managed type; both ways end in the
 * same helper, which returns the wrapper, or logs the error and returns null. Adding a component
 * can run script code that destroys the component or its game object, so the object's instance ID
 * is taken beforehand and used afterwards in place of the reference.
 */
#include "bindings/ScriptComponentAddition.h"

#include "bindings/ComponentAddition.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/GameObject.h"

#include <string>

namespace
{
const char* const kDefaultGameObjectName = "New Game Object";

void LogAdditionFailure(const std::string& error, int32_t instanceID)
{
    // The ID ties the message to an object; 0 ties it to none.
    LogString(error.c_str(), 0, __FILE__, __LINE__, kLogModeLog, instanceID);
}

MonoObject* WrapperOrLogFailure(Component* component, const std::string& error, int32_t instanceID)
{
    if (component != nullptr)
        return GetScriptingWrapper(component);
    // A script behaviour that its own Awake or OnEnable destroyed is no failure.
    if (error.empty())
        return nullptr;
    // The game object may not have survived the scripts the addition ran.
    LogAdditionFailure(error, Object::FindLoadedObject(instanceID) != nullptr ? instanceID : 0);
    return nullptr;
}
} // namespace

GameObject* CreateGameObjectForScript(const char* name)
{
    // The list ends at the null entry. Only a null name gets the default, so an empty one is kept.
    const char* const components[] = {"Transform", nullptr};
    return CreateGameObjectWithComponents(name != nullptr ? name : kDefaultGameObjectName, components);
}

MonoObject* AddComponentForScript(GameObject& gameObject, const char* className)
{
    // Read before the addition, because gameObject may no longer be valid after it.
    const int32_t instanceID = gameObject.GetInstanceID();
    std::string error;
    Component* component = AddComponentWithClassName(gameObject, className != nullptr ? className : "", &error);
    return WrapperOrLogFailure(component, error, instanceID);
}

MonoObject* AddComponentWithTypeForScript(GameObject& gameObject, MonoReflectionType* type)
{
    MonoManager* manager = GetMonoManagerPtr();
    // Without a manager or a type the result is null and nothing is logged.
    if (manager == nullptr || type == nullptr)
        return nullptr;
    ScriptingClassPtr klass = manager->GetScriptingTypeCache().GetTypeFromSystemType(type);
    if (klass == nullptr)
        return nullptr;

    const int32_t instanceID = gameObject.GetInstanceID();
    ScriptingClassPtr behaviourClass = manager->GetCommonClasses().monoBehaviour;
    int classID;
    // Splits script behaviours from built-in components. If the behaviour base class is unknown,
    // the type is treated as built-in.
    if (behaviourClass != nullptr && ScriptingClassIsSubclassOf(klass, behaviourClass))
    {
        // The behaviour binds through the script asset, so the class gets one first.
        if (MonoScriptSet::FindByClass(manager->GetScripts(), klass) == nullptr)
            MonoScript::CreateForScriptingClass(klass);
        classID = MonoBehaviour::kClassID;
    }
    else
    {
        // Built-in components are found by their class name alone. Clearing klass tells the shared
        // call below that no script class is involved.
        classID = Object::StringToClassID(GetScriptingClassName(klass));
        klass = nullptr;
    }
    std::string error;
    Component* component = AddComponentWithScriptClass(gameObject, classID, klass, &error);
    return WrapperOrLogFailure(component, error, instanceID);
}
