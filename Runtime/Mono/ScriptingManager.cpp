/*
 * Owns the managed-side lookups of the engine: the caches, the tables between class IDs and
 * managed classes, and the registry of shared script caches. RebuildClassTables fills both tables
 * from the engine's class list through the type cache, and the two ClassID lookups then only read
 * them. The tables hold raw class pointers, so they have to be rebuilt when the managed classes
 * are replaced.
 */
#include "Runtime/Mono/ScriptingManager.h"

#include "Runtime/Mono/ScriptCacheRecord.h"
#include "Runtime/Mono/ScriptingClassQueries.h"

#include <algorithm>

namespace
{
constexpr const char* kEngineAssembly = "NexilEngine.dll";
constexpr const char* kEngineNamespace = "NexilEngine";
} // namespace

// Members are initialised in their declared order, and the method cache is built from the factory
// and the type cache, so both must stay declared before it.
ScriptingManager::ScriptingManager(MemoryLabel label, ObjectCreationMode mode, IScriptingTypeProvider& provider,
                                   std::unique_ptr<IScriptingMethodFactory> factory)
    : GlobalGameManager(label, mode), m_MethodFactory(std::move(factory)),
      m_TypeCache(std::make_unique<ScriptingTypeCache>(provider)),
      m_MethodCache(std::make_unique<ScriptingMethodCache>(*m_MethodFactory, *m_TypeCache))
{
}

ScriptingManager::~ScriptingManager()
{
    // The method cache destroys its handles through the factory, so it goes first.
    m_TypeCache.reset();
    // Clear uses the factory and the cache's own maps, not the type cache released above. The
    // cache's destructor calls Clear again, which finds empty maps, but the factory must still
    // outlive it.
    m_MethodCache->Clear();
    m_MethodCache.reset();
    m_MethodFactory.reset();
}

void ScriptingManager::ClearClassTables()
{
    m_ClassTable.clear();
    m_ClassIDMap.clear();
}

void ScriptingManager::RebuildClassTables()
{
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(0, classIDs, false);
    int largest = 0;
    for (int classID : classIDs)
        largest = std::max(largest, classID);

    ClearClassTables();
    // Class IDs index the table directly: a largest ID of 114 needs 115 slots. IDs not in use stay
    // null.
    m_ClassTable.resize(size_t(largest) + 1, nullptr);

    ScriptingClassPtr engineObject = m_TypeCache->GetType(kEngineAssembly, kEngineNamespace, "Object");
    for (int classID : classIDs)
    {
        // The nearest class up the chain whose name names an engine API class.
        for (int current = classID; current >= 0; current = Object::GetSuperClassID(current))
        {
            const std::string& name = Object::ClassIDToString(current);
            ScriptingClassPtr klass =
                name.empty() ? nullptr : m_TypeCache->GetType(kEngineAssembly, kEngineNamespace, name.c_str());
            if (klass != nullptr && ScriptingClassIsSubclassOf(klass, engineObject))
            {
                m_ClassTable[size_t(classID)] = klass;
                // Only exact matches enter the reverse map. If class 5 has no managed class but
                // its parent 2 does, slot 5 holds the class of 2, while that class still maps back
                // to 2 alone.
                if (current == classID)
                    m_ClassIDMap.emplace_back(klass, classID);
                break;
            }
            if (current == 0)
                break;
        }
    }
    // ClassIDForScriptingClass does a binary search and needs this order.
    std::sort(m_ClassIDMap.begin(), m_ClassIDMap.end());
}

ScriptingClassPtr ScriptingManager::ClassIDToScriptingClass(int classID) const
{
    if (classID < 0 || size_t(classID) >= m_ClassTable.size())
        return nullptr;
    return m_ClassTable[size_t(classID)];
}

int ScriptingManager::ClassIDForScriptingClass(ScriptingClassPtr klass) const
{
    auto position = std::lower_bound(m_ClassIDMap.begin(), m_ClassIDMap.end(), klass,
                                     [](const std::pair<ScriptingClassPtr, int>& entry,
                                        ScriptingClassPtr key) { return entry.first < key; });
    // The search gives the first entry not below the key, which may belong to another class.
    if (position == m_ClassIDMap.end() || position->first != klass)
        return -1;
    return position->second;
}

ScriptCacheRecord* ScriptingManager::FindScriptCache(uint32_t key) const
{
    auto position = m_ScriptCaches.find(key);
    return position != m_ScriptCaches.end() ? position->second : nullptr;
}

ScriptCacheRecord* ScriptingManager::RegisterScriptCache(ScriptCacheRecord* record)
{
    // An existing entry is not overwritten, so the caller must go on with the returned record, not
    // the one it passed in.
    auto [position, inserted] = m_ScriptCaches.emplace(record->GetScriptCacheKey(), record);
    return inserted ? record : position->second;
}

void ScriptingManager::UnregisterScriptCache(uint32_t key)
{
    auto position = m_ScriptCaches.find(key);
    if (position == m_ScriptCaches.end())
        return;
    ScriptCacheRecord* record = position->second;
    // A count of 1 is the map's own reference; at 2 someone else still uses the record and it
    // stays registered.
    if (record->GetScriptCacheReferenceCount() > 1)
        return;
    m_ScriptCaches.erase(position);
    record->ReleaseScriptCacheReference();
}
