/*
 * Connects component addition in the object model to script classes by filling two hooks here and
 * the component rules' hooks through AddScriptComponentRuleHooks. Classes cross this border as
 * opaque ScriptingClass pointers, which the two cast helpers turn into Mono's class pointers and
 * back.
 */
#include "Runtime/Mono/ScriptBehaviourAdditionHooks.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptComponentRuleHooks.h"
#include "Runtime/objects/GameObject.h"

namespace
{
ScriptingClassPtr ToMonoClass(ScriptingClass* klass)
{
    return reinterpret_cast<ScriptingClassPtr>(klass);
}

ScriptingClass* ToOpaqueClass(ScriptingClassPtr klass)
{
    return reinterpret_cast<ScriptingClass*>(klass);
}

void BindScriptBehaviour(Object* behaviour, ScriptingClass* scriptClass)
{
    // The class ID check is what makes the static_cast below valid; other objects are ignored.
    if (behaviour == nullptr || !Object::IsDerivedFromClassID(behaviour->GetCachedClassID(), MonoBehaviour::kClassID))
        return;
    // Through the class's script asset when one exists, else to the class itself.
    static_cast<MonoBehaviour*>(behaviour)->SetScriptClass(ToMonoClass(scriptClass));
}

ScriptingClass* FindScriptClassByName(const char* className)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr || className == nullptr)
        return nullptr;
    MonoScript* script = MonoScriptSet::FindByName(manager->GetScripts(), className);
    // Null can mean no such script asset or an asset whose class is not available.
    return script != nullptr ? ToOpaqueClass(script->GetClass()) : nullptr;
}
} // namespace

void AddScriptBehaviourAdditionHooks(ScriptingHooks& hooks)
{
    hooks.bindScriptBehaviour = &BindScriptBehaviour;
    hooks.findScriptClassByName = &FindScriptClassByName;
    AddScriptComponentRuleHooks(hooks);
}
