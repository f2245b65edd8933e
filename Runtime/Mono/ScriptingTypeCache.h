#pragma once

#include "Runtime/Mono/IScriptingTypeProvider.h"

#include <map>
#include <string>
#include <utility>

// Managed classes by (assembly, namespace, name), by runtime type and by
// System.Type object; every answer, a miss included, is remembered until
// ClearTypeCache. Main thread only; no lock.
class ScriptingTypeCache
{
public:
    explicit ScriptingTypeCache(IScriptingTypeProvider& provider);

    ScriptingClassPtr GetType(const char* assembly, const char* nameSpace, const char* className);
    ScriptingClassPtr GetTypeFromRuntimeType(ScriptingTypePtr type);
    // None for a null type object.
    ScriptingClassPtr GetTypeFromSystemType(MonoReflectionType* systemType);
    void ClearTypeCache();

private:
    IScriptingTypeProvider& m_Provider;
    // (assembly, qualified name); the qualified name is "namespace.name", or the name alone.
    std::map<std::pair<std::string, std::string>, ScriptingClassPtr> m_ByName;
    std::map<ScriptingTypePtr, ScriptingClassPtr> m_ByRuntimeType;
    // The last answer by runtime type, before the map: a component search
    // asks for one type again and again (every cell of a layout).
    ScriptingTypePtr m_LastRuntimeType = nullptr;
    ScriptingClassPtr m_LastRuntimeClass = nullptr;
};
