/*
 * Binds a script asset, known by class name, namespace and assembly, to its managed class. Both
 * load paths end in Rebuild, which asks the script manager for the class and passes it to
 * SetScriptCache; that holds a counted reference to the shared method cache record, from which the
 * class and script type queries answer. The names must therefore be in place before Rebuild runs.
 * CreateForScriptingClass goes the other way, taking the names from a class. The MonoScriptSet
 * functions search a set of script references and clear dead ones as they pass.
 */
#include "Runtime/Mono/MonoScript.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <mono/metadata/image.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kMonoScriptLayoutVersion = 4;
constexpr const char* kAssemblyExtension = "dll";
} // namespace

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(MonoScript)

MonoScript::MonoScript(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}

MonoScript::~MonoScript()
{
    // Null for a script that was never bound, which ReleaseScriptCache accepts.
    ReleaseScriptCache(m_ScriptCache);
    m_ScriptCache = nullptr;
}

template <class TransferFunction> void MonoScript::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kMonoScriptLayoutVersion);
    // The fields below hold no object references, so a pass that only remaps references has
    // nothing to visit here.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        // m_ScriptCache is not transferred: the pointer means something only in this process, and
        // Rebuild finds the record again from the names after a load.
        transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kNotEditableMask);
        transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kNotEditableMask);
        transfer.Transfer(m_ClassName, "m_ClassName", kNotEditableMask);
        transfer.Transfer(m_Namespace, "m_Namespace", kNotEditableMask);
        transfer.Transfer(m_AssemblyName, "m_AssemblyName", kNotEditableMask);
        transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kHideInEditorMask);
    }
}

void MonoScript::AwakeAfterLoad(int awakeMode)
{
    TextAsset::AwakeAfterLoad(awakeMode);
    // A threaded load already bound the class in AwakeAfterLoadThreaded.
    if ((awakeMode & kDidLoadThreaded) == 0)
        Rebuild();
}

void MonoScript::AwakeAfterLoadThreaded()
{
    Rebuild();
}

void MonoScript::Init(const std::string& scriptText, const std::string& className, const std::string& nameSpace,
                      const std::string& assemblyName, bool isEditorScript)
{
    // Nothing here binds the class. A caller that needs it bound goes on to AwakeAfterLoad or
    // Rebuild, as CreateForScriptingClass does.
    SetScriptText(scriptText);
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_IsEditorScript = isEditorScript;
    m_PropertiesHash = 0;
    if (MonoManager* manager = GetMonoManagerPtr())
        MonoScriptSet::Add(manager->GetScripts(), this);
}

// Makes a new object on each call without searching the set, so the caller has to know that the
// class has no script yet.
MonoScript* MonoScript::CreateForScriptingClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    auto* script =
        static_cast<MonoScript*>(Object::Produce(kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (script == nullptr)
        return nullptr;
    script->Reset();
    // The image name has no extension, while m_AssemblyName is a file name: the image "Game" is
    // stored as "Game.dll", the form that Rebuild looks up.
    const char* imageName = mono_image_get_name(mono_class_get_image(klass));
    script->Init(std::string(), mono_class_get_name(klass), mono_class_get_namespace(klass),
                 AppendPathNameExtension(imageName != nullptr ? imageName : "", kAssemblyExtension), false);
    // Has to follow Init, because the class is looked up by the names set there.
    script->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}

void MonoScript::Rebuild()
{
    // A failed lookup still goes on to SetScriptCache with null, so it replaces an earlier
    // binding. With a manager the script then holds the shared missing class record; without one
    // it holds no record.
    ScriptingClassPtr klass = nullptr;
    if (MonoManager* manager = GetMonoManagerPtr())
        klass = manager->GetScriptingClassFromAssembly(m_AssemblyName, m_Namespace.c_str(), m_ClassName.c_str());
    SetScriptCache(klass);
}

void MonoScript::SetScriptCache(ScriptingClassPtr klass)
{
    ScriptMethodCache* previous = m_ScriptCache;
    // This call takes no reference for the script; the retain that follows does. Retain and
    // release both accept null.
    m_ScriptCache = CreateOrFindScriptCache(klass, this);
    RetainScriptCache(m_ScriptCache);
    // Released after the new one is held, so a rebind to the same class never
    // frees the record in between.
    ReleaseScriptCache(previous);
}

ScriptingClassPtr MonoScript::GetClass() const
{
    // Null without a record and also with the missing class record, so null does not tell the two
    // apart; GetScriptType does, with -1 and -7.
    return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr;
}

int MonoScript::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptTypeNotInitialized;
}

int MonoScript::GetScriptTypeCode() const
{
    const int scriptType = GetScriptType();
    if (scriptType == kScriptTypeScriptableObjectDerived)
        return kScriptTypeClassNotDerived;
    if (scriptType == kScriptTypeClassNotFound)
        return kScriptTypeNotInitialized;
    return scriptType;
}

std::string MonoScript::GetScriptFullClassName() const
{
    if (m_Namespace.empty())
        return m_ClassName;
    return m_Namespace + "." + m_ClassName;
}

namespace MonoScriptSet
{
namespace
{
// Calls the test on each live script in order and answers the first that
// passes; references to scripts that are gone are dropped on the way.
template <class Test> MonoScript* FindFirst(Set& scripts, Test test)
{
    for (auto it = scripts.begin(); it != scripts.end();)
    {
        MonoScript* script = *it;
        if (script == nullptr)
        {
            // erase gives the element after the removed one, so the loop must not advance again.
            // It is also why the lookups need a set they can change.
            it = scripts.erase(it);
            continue;
        }
        if (test(*script))
            return script;
        ++it;
    }
    return nullptr;
}
} // namespace

MonoScript* FindByName(Set& scripts, const char* className)
{
    if (className == nullptr)
        return nullptr;
    // Scripts of the same class name in different namespaces or assemblies all pass, and the first
    // in set order is returned.
    return FindFirst(scripts, [className](MonoScript& script)
                     { return EngineStringCompare(script.GetScriptClassName(), className) == 0; });
}

MonoScript* FindByClassNamespaceAssembly(Set& scripts, const char* className, const char* nameSpace,
                                         const char* assemblyName)
{
    // An empty namespace is a valid search, for a class outside any namespace; only null is
    // refused.
    if (className == nullptr || nameSpace == nullptr || assemblyName == nullptr)
        return nullptr;
    return FindFirst(scripts,
                     [&](MonoScript& script)
                     {
                         return EngineStringCompare(script.GetScriptClassName(), className) == 0 &&
                                EngineStringCompare(script.GetNamespace(), nameSpace) == 0 &&
                                EngineStringCompare(script.GetAssemblyName(), assemblyName) == 0;
                     });
}

MonoScript* FindByClass(Set& scripts, ScriptingClassPtr klass)
{
    // Scripts without a class answer null from GetClass, so a search for null would match the
    // first of them.
    if (klass == nullptr)
        return nullptr;
    return FindFirst(scripts, [klass](MonoScript& script) { return script.GetClass() == klass; });
}

void Add(Set& scripts, MonoScript* script)
{
    // The set holds references, not raw pointers: adding a script twice leaves one entry, and a
    // script destroyed later is dropped by the next lookup that reaches it.
    if (script != nullptr)
        scripts.insert(PPtr<MonoScript>(script));
}
} // namespace MonoScriptSet

void RegisterMonoScriptClassCallbacks()
{
    Object::RegisterClassCallbacks(TextAsset::kClassID, &TextAsset::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(MonoScript::kClassID, &MonoScript::RegisterClass, nullptr, nullptr, nullptr);
}
