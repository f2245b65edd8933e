/*
 * Answers the object model's questions about script classes, so that its component rules need no
 * Mono types. The opaque class pointers it receives are cast to Mono's, passed to the script
 * manager, the type cache or the behaviour itself, and cast back on return. Most answers degrade
 * to null, false or empty when the manager, class or behaviour is missing.
 * AddScriptComponentRuleHooks only stores the function addresses; the manager is looked up at each
 * call that needs it.
 */
#include "Runtime/Mono/ScriptComponentRuleHooks.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingTypeCache.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ScriptingHooks.h"

namespace
{
// A plain reinterpretation of the same pointer. It must only be given values that came from
// ToOpaqueClass or an equal cast.
ScriptingClassPtr ToMonoClass(ScriptingClass* klass)
{
    return reinterpret_cast<ScriptingClassPtr>(klass);
}

ScriptingClass* ToOpaqueClass(ScriptingClassPtr klass)
{
    return reinterpret_cast<ScriptingClass*>(klass);
}

// On false the facts are left untouched, so a caller may read them only after true.
bool FindScriptAssetOfClass(ScriptingClass* klass, ScriptAssetFacts& facts)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr || klass == nullptr)
        return false;
    MonoScript* script = MonoScriptSet::FindByClass(manager->GetScripts(), ToMonoClass(klass));
    if (script == nullptr)
        return false;
    facts.typeCode = script->GetScriptTypeCode();
    // An asset can be found while its class is unavailable; this flag keeps the two cases apart.
    facts.hasClassInformation = script->GetClass() != nullptr;
    facts.isEditorScript = script->IsEditorScript();
    facts.name = script->GetName();
    return true;
}

// The search for the attribute runs in managed code: the helper method takes the class's type
// object and returns a type, which the type cache turns back into a class.
ScriptingClass* GetParentClassDisallowingMultipleInclusion(ScriptingClass* klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr || klass == nullptr)
        return nullptr;
    ScriptingInvocation invocation(
        manager->GetCommonClasses().attributeHelper_GetParentTypeDisallowingMultipleInclusion);
    if (invocation.method == nullptr)
        return nullptr;
    invocation.AddObject(GetScriptingTypeObject(ToMonoClass(klass)));
    MonoObject* type = invocation.InvokeNoException();
    return ToOpaqueClass(
        manager->GetScriptingTypeCache().GetTypeFromSystemType(reinterpret_cast<MonoReflectionType*>(type)));
}

void GetRequiredScriptingClasses(ScriptingClass* klass, std::vector<ScriptingClass*>& out)
{
    // Cleared before the early return, so the caller never sees entries left from an earlier
    // query.
    out.clear();
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr || klass == nullptr)
        return;
    MonoArray* types = MonoBehaviour::GetRequiredComponentTypes(ToMonoClass(klass));
    const int count = GetScriptingArrayLength(types);
    for (int i = 0; i < count; ++i)
    {
        // The accessor returns the address of the slot, not the element. The slots hold
        // references, hence the pointer-sized stride and the extra dereference.
        auto* type = *static_cast<MonoReflectionType**>(GetScriptingArrayElementPtr(types, i, sizeof(void*)));
        if (type == nullptr)
            continue;
        // Types the cache cannot map to a class are left out, so the result may be shorter than
        // the attribute's list.
        if (ScriptingClassPtr required = manager->GetScriptingTypeCache().GetTypeFromSystemType(type))
            out.push_back(ToOpaqueClass(required));
    }
}

ScriptingClass* GetBehaviourScriptClass(Object* behaviour)
{
    if (behaviour == nullptr || !Object::IsDerivedFromClassID(behaviour->GetCachedClassID(), MonoBehaviour::kClassID))
        return nullptr;
    return ToOpaqueClass(static_cast<MonoBehaviour*>(behaviour)->GetClass());
}

std::string GetBehaviourScriptClassName(Object* behaviour)
{
    // An object that is no script behaviour gets an empty name, and the check keeps the cast below
    // valid.
    if (behaviour == nullptr || !Object::IsDerivedFromClassID(behaviour->GetCachedClassID(), MonoBehaviour::kClassID))
        return std::string();
    return static_cast<MonoBehaviour*>(behaviour)->GetScriptClassName();
}

ScriptingClass* GetClassForClassID(int classID)
{
    return ToOpaqueClass(GetScriptingClassForClassID(classID));
}

bool ClassIsSubclassOf(ScriptingClass* klass, ScriptingClass* other)
{
    // Null on either side answers false before the query is made.
    return klass != nullptr && other != nullptr && ScriptingClassIsSubclassOf(ToMonoClass(klass), ToMonoClass(other));
}

// False for null and for objects that are not script behaviours, so it can be asked of any object.
bool IsBehaviourDestroying(Object* behaviour)
{
    return behaviour != nullptr &&
           Object::IsDerivedFromClassID(behaviour->GetCachedClassID(), MonoBehaviour::kClassID) &&
           static_cast<MonoBehaviour*>(behaviour)->IsDestroying();
}

std::string ClassName(ScriptingClass* klass)
{
    const char* name = klass != nullptr ? GetScriptingClassName(ToMonoClass(klass)) : nullptr;
    // Building a std::string from a null pointer is undefined, so a missing name becomes an empty
    // string here.
    return name != nullptr ? name : "";
}

std::string ClassNamespace(ScriptingClass* klass)
{
    const char* nameSpace = klass != nullptr ? GetScriptingClassNamespace(ToMonoClass(klass)) : nullptr;
    return nameSpace != nullptr ? nameSpace : "";
}
} // namespace

void AddScriptComponentRuleHooks(ScriptingHooks& hooks)
{
    hooks.findScriptAssetOfClass = &FindScriptAssetOfClass;
    hooks.getParentClassDisallowingMultipleInclusion = &GetParentClassDisallowingMultipleInclusion;
    hooks.getRequiredScriptingClasses = &GetRequiredScriptingClasses;
    hooks.getBehaviourScriptClass = &GetBehaviourScriptClass;
    hooks.getBehaviourScriptClassName = &GetBehaviourScriptClassName;
    hooks.getScriptingClassForClassID = &GetClassForClassID;
    hooks.scriptingClassIsSubclassOf = &ClassIsSubclassOf;
    hooks.getScriptingClassName = &ClassName;
    hooks.getScriptingClassNamespace = &ClassNamespace;
    hooks.isBehaviourDestroying = &IsBehaviourDestroying;
}
