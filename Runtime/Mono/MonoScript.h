#pragma once

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/TextAsset.h"

#include <cstdint>
#include <set>
#include <string>

class ScriptMethodCache;

// The asset that names one managed script class by class name, namespace and
// assembly, with the execution order of its behaviours. It binds to the
// runtime's class through the shared method cache record of that class.
class MonoScript : public TextAsset
{
    NEXIL_DECLARE_OBJECT_CLASS(MonoScript, TextAsset, 115, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    MonoScript(MemoryLabel label, ObjectCreationMode mode);
    // Releases the cache reference.
    ~MonoScript() override;

    void AwakeAfterLoad(int awakeMode) override;
    // Runs on the loading thread, which must be attached to the runtime.
    void AwakeAfterLoadThreaded() override;
    const std::string& GetScriptClassName() const override { return m_ClassName; }

    // Sets the text and names, clears the properties hash and enters the
    // script into the script manager's set.
    void Init(const std::string& scriptText, const std::string& className, const std::string& nameSpace,
              const std::string& assemblyName, bool isEditorScript);
    // A run-time script for a class that has none yet, bound to it.
    static MonoScript* CreateForScriptingClass(ScriptingClassPtr klass);

    // Looks the class up by its three names and binds to it (to the missing
    // class record when it is not found).
    void Rebuild();
    void SetScriptCache(ScriptingClassPtr klass);

    ScriptingClassPtr GetClass() const;
    // The record's script type; -1 without a record.
    int GetScriptType() const;
    // 0 for a behaviour script; -1 without class information, -4 abstract, -6
    // generic, and -2 for any class that is not a behaviour script (scriptable
    // objects included).
    int GetScriptTypeCode() const;
    // "Namespace.Class", or the class name alone without a namespace.
    std::string GetScriptFullClassName() const;

    ScriptMethodCache* GetScriptCache() const { return m_ScriptCache; }
    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int32_t order) { m_ExecutionOrder = order; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    const std::string& GetNamespace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }

private:
    int32_t m_ExecutionOrder = 0;
    uint32_t m_PropertiesHash = 0;
    ScriptMethodCache* m_ScriptCache = nullptr;
    std::string m_ClassName;
    std::string m_Namespace;
    // The assembly's file name, with its extension.
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};

// Lookups in the script manager's set of scripts, in instance-ID order. Each
// reference is dereferenced (loading on demand); one that names no live
// script is erased from the set and the walk goes on.
namespace MonoScriptSet
{
using Set = std::set<PPtr<MonoScript>>;
MonoScript* FindByName(Set& scripts, const char* className);
MonoScript* FindByClassNamespaceAssembly(Set& scripts, const char* className, const char* nameSpace,
                                         const char* assemblyName);
MonoScript* FindByClass(Set& scripts, ScriptingClassPtr klass);
void Add(Set& scripts, MonoScript* script);
} // namespace MonoScriptSet

// Enters MonoScript's and TextAsset's registration.
void RegisterMonoScriptClassCallbacks();
