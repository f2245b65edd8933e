#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

#include <cstdint>
#include <string>
#include <vector>

class Object;

// A managed object of the scripting runtime, opaque to the object model.
struct ScriptingObject;
using ScriptingObjectPtr = ScriptingObject*;
// A garbage-collector handle of the scripting runtime; 0 is no handle.
using ScriptingGCHandle = uintptr_t;
// A managed class of the scripting runtime, opaque to the object model.
struct ScriptingClass;

// What the script asset of a class says about adding that class as a behaviour.
struct ScriptAssetFacts
{
    // 0 for a valid behaviour script; negative codes name what is wrong.
    int typeCode = 0;
    bool hasClassInformation = false;
    bool isEditorScript = false;
    // The asset's name.
    std::string name;
};

// What the scripting bridge provides to the object model for managed twins,
// in the table the player links the object model with at start-up. Without
// an entry objects get no handle (0) and nothing is written into managed
// wrappers; the other entries state their own null behaviour.
struct ScriptingHooks
{
    // A handle that pins the object, so the managed pointer kept beside it stays valid.
    ScriptingGCHandle (*newGCHandle)(ScriptingObjectPtr object) = nullptr;
    void (*freeGCHandle)(ScriptingGCHandle handle) = nullptr;
    // Writes the native pointer (or null) into the managed wrapper.
    void (*setCachedPtrOnWrapper)(ScriptingObjectPtr wrapper, Object* native) = nullptr;
    // The m_ExecutionOrder of a script behaviour's script (its m_Script); 0 when
    // the behaviour has no script or the script cannot be loaded. Without the
    // hook every behaviour counts as order 0.
    int (*getScriptExecutionOrder)(Object* behaviour) = nullptr;
    // The script asset (its m_Script) of a script behaviour; null for any other
    // object, for a behaviour without a script and without the hook.
    Object* (*getBehaviourScript)(Object* behaviour) = nullptr;
    // Binds a script behaviour just attached to its game object to the script
    // class: through the class's script asset when there is one, else to the
    // class directly. May run script code, which may destroy the behaviour.
    // Without the hook the behaviour stays without a script.
    void (*bindScriptBehaviour)(Object* behaviour, ScriptingClass* scriptClass) = nullptr;
    // The class of the script asset with that class name; null when there is
    // none (and without the hook), so only engine classes are found by name.
    ScriptingClass* (*findScriptClassByName)(const char* className) = nullptr;

    // The component rules' questions about script classes. Without them a
    // script class has no asset, no attributes, no name and no ancestry, and
    // engine classes have no managed class: only the engine's own rules apply.
    // False when the class has no script asset (facts untouched).
    bool (*findScriptAssetOfClass)(ScriptingClass* scriptClass, ScriptAssetFacts& facts) = nullptr;
    // The class of the script class's ancestry that forbids several instances
    // per game object; null when none does.
    ScriptingClass* (*getParentClassDisallowingMultipleInclusion)(ScriptingClass* scriptClass) = nullptr;
    // The classes the script class requires beside it, in attribute order,
    // nulls left out; duplicates kept.
    void (*getRequiredScriptingClasses)(ScriptingClass* scriptClass, std::vector<ScriptingClass*>& out) = nullptr;
    // A script behaviour's script class; null for any other object.
    ScriptingClass* (*getBehaviourScriptClass)(Object* behaviour) = nullptr;
    // A script behaviour's class name from its script (or cached class); empty without one.
    std::string (*getBehaviourScriptClassName)(Object* behaviour) = nullptr;
    // The managed class registered for an engine class; null when none.
    ScriptingClass* (*getScriptingClassForClassID)(int classID) = nullptr;
    // The class is the other, derives from it or implements it.
    bool (*scriptingClassIsSubclassOf)(ScriptingClass* scriptClass, ScriptingClass* other) = nullptr;
    std::string (*getScriptingClassName)(ScriptingClass* scriptClass) = nullptr;
    std::string (*getScriptingClassNamespace)(ScriptingClass* scriptClass) = nullptr;
    // A script behaviour whose destruction callbacks have begun; false for any other object.
    bool (*isBehaviourDestroying)(Object* behaviour) = nullptr;
};

// The object model's link to the bridge (ServiceLink.h); main thread only.
using ScriptingLink = ServiceLink<ScriptingHooks>;

inline const ScriptingHooks& GetScriptingHooks()
{
    return ScriptingLink::Current();
}
