/*
 * Answers class lookups from two maps, one keyed by assembly and qualified name, the other by
 * runtime type. A lookup by name goes to the provider on its first miss and also seeds the
 * runtime-type map, while a System.Type object is first reduced to its runtime type.
 */
#include "Runtime/Mono/ScriptingTypeCache.h"
#include "Runtime/objects/StructureChangeCount.h"

#include <mono/metadata/reflection.h>

ScriptingTypeCache::ScriptingTypeCache(IScriptingTypeProvider& provider) : m_Provider(provider)
{
}

ScriptingClassPtr ScriptingTypeCache::GetType(const char* assembly, const char* nameSpace, const char* className)
{
    // A null and an empty namespace share one key: "UI" and "Button" give "UI.Button", no
    // namespace gives "Button".
    std::string qualifiedName = nameSpace != nullptr && nameSpace[0] != '\0' ? std::string(nameSpace) + "." : "";
    qualifiedName += className != nullptr ? className : "";
    auto key = std::make_pair(std::string(assembly != nullptr ? assembly : ""), qualifiedName);
    auto position = m_ByName.find(key);
    if (position != m_ByName.end())
        return position->second;
    ScriptingClassPtr nativeType = m_Provider.LookupNativeType(assembly, nameSpace, className);
    ScriptingClassPtr klass = nativeType != nullptr ? m_Provider.TypeFromNativeType(nativeType) : nullptr;
    // A null class is stored too, so a failed lookup does not reach the provider again until the
    // cache is cleared.
    m_ByName.emplace(std::move(key), klass);
    if (klass != nullptr)
        m_ByRuntimeType.emplace(mono_class_get_type(klass), klass);
    return klass;
}

ScriptingClassPtr ScriptingTypeCache::GetTypeFromRuntimeType(ScriptingTypePtr type)
{
    if (type == nullptr)
        return nullptr;
    // Null was turned away above, so the initial null m_LastRuntimeType cannot match.
    if (type == m_LastRuntimeType)
        return m_LastRuntimeClass;
    auto position = m_ByRuntimeType.find(type);
    ScriptingClassPtr klass =
        position != m_ByRuntimeType.end() ? position->second : mono_class_from_mono_type(type);
    if (position == m_ByRuntimeType.end())
        m_ByRuntimeType.emplace(type, klass);
    m_LastRuntimeType = type;
    m_LastRuntimeClass = klass;
    return klass;
}

ScriptingClassPtr ScriptingTypeCache::GetTypeFromSystemType(MonoReflectionType* systemType)
{
    if (systemType == nullptr)
        return nullptr;
    return GetTypeFromRuntimeType(mono_reflection_type_get_type(systemType));
}

void ScriptingTypeCache::ClearTypeCache()
{
    m_ByName.clear();
    m_ByRuntimeType.clear();
    // The last answer must go with the maps, or it would still hand out a class from before the
    // clear.
    m_LastRuntimeType = nullptr;
    m_LastRuntimeClass = nullptr;
    // A reloaded assembly may give a searched type another class.
    NoteStructureChange();
}
