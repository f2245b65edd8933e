#pragma once

#include <cstdint>

class Object;

// A managed object of the scripting runtime, opaque to the object model.
struct ScriptingObject;
using ScriptingObjectPtr = ScriptingObject*;
// A garbage-collector handle of the scripting runtime; 0 is no handle.
using ScriptingGCHandle = uintptr_t;
// A managed class of the scripting runtime, opaque to the object model.
struct ScriptingClass;

// What the scripting bridge provides to the object model for managed twins.
// Every entry may be null until the bridge installs it: then objects get no
// handle (0) and nothing is written into managed wrappers.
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
    // Binds a script behaviour just attached to its game object to the script
    // class: through the class's script asset when there is one, else to the
    // class directly. May run script code, which may destroy the behaviour.
    // Without the hook the behaviour stays without a script.
    void (*bindScriptBehaviour)(Object* behaviour, ScriptingClass* scriptClass) = nullptr;
    // The class of the script asset with that class name; null when there is
    // none (and without the hook), so only engine classes are found by name.
    ScriptingClass* (*findScriptClassByName)(const char* className) = nullptr;
};

// Main thread only, at start-up (or in tests); returns the previous table.
ScriptingHooks SetScriptingHooks(const ScriptingHooks& hooks);
const ScriptingHooks& GetScriptingHooks();
