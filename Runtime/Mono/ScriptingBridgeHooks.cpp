/*
 * Builds the hook table by value: two helpers add their own groups of entries to it, and two
 * function pointers are set directly.
 */
#include "Runtime/Mono/ScriptingBridgeHooks.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptBehaviourAdditionHooks.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/GameObject.h"

ScriptingHooks ScriptingBridgeHooks()
{
    ScriptingHooks hooks;
    AddScriptingObjectHooks(hooks);
    hooks.getScriptExecutionOrder = &GetScriptExecutionOrder;
    hooks.getBehaviourScript = &GetScriptOfBehaviour;
    AddScriptBehaviourAdditionHooks(hooks);
    return hooks;
}
