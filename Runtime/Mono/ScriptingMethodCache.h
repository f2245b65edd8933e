#pragma once

#include "Runtime/Mono/ScriptingMethodFactory.h"

#include <map>
#include <string>
#include <vector>

class ScriptingTypeCache;

// The general method lookup of the script manager: methods by class, name and
// filter flags (ScriptingMethodFlags), searched in base classes unless told
// not to, every answer remembered. Main thread only; no lock.
class ScriptingMethodCache
{
public:
    ScriptingMethodCache(IScriptingMethodFactory& factory, ScriptingTypeCache& typeCache);
    ~ScriptingMethodCache();
    ScriptingMethodCache(const ScriptingMethodCache&) = delete;
    ScriptingMethodCache& operator=(const ScriptingMethodCache&) = delete;

    // None for no class. An empty result, once stored for a class and name,
    // answers every later query for them with none, whatever the flags.
    ScriptingMethodHandle* FindMethod(ScriptingClassPtr klass, const char* name, int flags);
    // Resolves the class through the type cache first.
    ScriptingMethodHandle* FindMethodInType(const char* assembly, const char* nameSpace, const char* className,
                                            const char* methodName, int flags);
    // The one handle of the runtime method, made on first request.
    ScriptingMethodHandle* GetMethod(ScriptingMethodPtr method);
    // The class's own methods that pass the flags, in the runtime's order, then
    // (unless kScriptingMethodNoBaseClasses) its parents' the same way.
    void GetAllMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodHandle*>& out, int flags);
    // Destroys every handle through the factory and empties both maps.
    void Clear();

    IScriptingMethodFactory& GetFactory() { return m_Factory; }

private:
    // A stored null is a remembered miss.
    using ResultList = std::vector<ScriptingMethodHandle*>;

    // Keeps one handle per runtime method: a new handle of an already known
    // method is destroyed and the known one answered.
    ScriptingMethodHandle* Adopt(ScriptingMethodHandle* handle);

    IScriptingMethodFactory& m_Factory;
    ScriptingTypeCache& m_TypeCache;
    std::map<ScriptingClassPtr, std::map<std::string, ResultList>> m_ByClass;
    std::map<ScriptingMethodPtr, ScriptingMethodHandle*> m_ByMethod;
};
