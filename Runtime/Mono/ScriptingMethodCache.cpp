/*
 * Remembers method handles in two maps: by runtime method, which keeps one handle for each, and by
 * class and name, which lists earlier answers. Lookups by name try the list, then the factory,
 * then the parent class, and new handles pass through Adopt before they are given out. Handles
 * belong to the cache, so pointers held by callers are dead after Clear.
 */
#include "Runtime/Mono/ScriptingMethodCache.h"

#include "Runtime/Mono/ScriptingTypeCache.h"

#include <set>

ScriptingMethodCache::ScriptingMethodCache(IScriptingMethodFactory& factory, ScriptingTypeCache& typeCache)
    : m_Factory(factory), m_TypeCache(typeCache)
{
}

ScriptingMethodCache::~ScriptingMethodCache()
{
    Clear();
}

ScriptingMethodHandle* ScriptingMethodCache::Adopt(ScriptingMethodHandle* handle)
{
    if (handle == nullptr)
        return nullptr;
    auto [position, inserted] = m_ByMethod.emplace(handle->method, handle);
    if (!inserted)
    {
        // The factory makes a fresh handle on each request, so a method first met through
        // GetMethod and later found by name arrives twice. The known handle wins because callers
        // may already hold it.
        m_Factory.DestroyScriptingMethod(handle);
        return position->second;
    }
    return handle;
}

ScriptingMethodHandle* ScriptingMethodCache::FindMethod(ScriptingClassPtr klass, const char* name, int flags)
{
    if (klass == nullptr || name == nullptr)
        return nullptr;
    ResultList& results = m_ByClass[klass][name];
    // Answers are tried in the order they were stored, so a handle stored ahead of a null can
    // still answer if it passes the flags.
    for (ScriptingMethodHandle* stored : results)
    {
        if (stored == nullptr)
            return nullptr;
        if (ScriptingMethodPassesFlags(*stored, flags))
            return stored;
    }

    ScriptingMethodHandle* found = Adopt(m_Factory.FindMethod(klass, name, flags));
    if (found == nullptr && (flags & kScriptingMethodNoBaseClasses) == 0)
    {
        // The parent's lookup stores its own answer too, so an inherited method ends up in the
        // list of each class passed on the way.
        ScriptingClassPtr parent = mono_class_get_parent(klass);
        if (parent != nullptr)
            found = FindMethod(parent, name, flags);
    }
    // The recursion may have grown the maps; look the list up again.
    m_ByClass[klass][name].push_back(found);
    return found;
}

ScriptingMethodHandle* ScriptingMethodCache::FindMethodInType(const char* assembly, const char* nameSpace,
                                                              const char* className, const char* methodName, int flags)
{
    return FindMethod(m_TypeCache.GetType(assembly, nameSpace, className), methodName, flags);
}

ScriptingMethodHandle* ScriptingMethodCache::GetMethod(ScriptingMethodPtr method)
{
    if (method == nullptr)
        return nullptr;
    auto position = m_ByMethod.find(method);
    if (position != m_ByMethod.end())
        return position->second;
    return Adopt(m_Factory.CreateScriptingMethod(method));
}

void ScriptingMethodCache::GetAllMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodHandle*>& out, int flags)
{
    // Results are appended and out is not emptied first. An override and the base method it
    // replaces are separate runtime methods, so both can be listed.
    for (ScriptingClassPtr current = klass; current != nullptr; current = mono_class_get_parent(current))
    {
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(current, &iterator))
        {
            // Handles are made and kept even for methods the flags then reject.
            ScriptingMethodHandle* handle = GetMethod(method);
            if (handle != nullptr && ScriptingMethodPassesFlags(*handle, flags))
                out.push_back(handle);
        }
        if (flags & kScriptingMethodNoBaseClasses)
            break;
    }
}

void ScriptingMethodCache::Clear()
{
    // One handle can sit in several lists as well as in the method map; the set makes sure it is
    // destroyed once.
    std::set<ScriptingMethodHandle*> handles;
    for (auto& [method, handle] : m_ByMethod)
        handles.insert(handle);
    for (auto& [klass, byName] : m_ByClass)
        for (auto& [name, results] : byName)
            for (ScriptingMethodHandle* handle : results)
                if (handle != nullptr)
                    handles.insert(handle);
    for (ScriptingMethodHandle* handle : handles)
        m_Factory.DestroyScriptingMethod(handle);
    m_ByMethod.clear();
    m_ByClass.clear();
}
