#pragma once

#include "Runtime/Mono/EngineScriptingTypes.h"
#include "Runtime/Mono/ScriptingMethodCache.h"
#include "Runtime/Mono/ScriptingTypeCache.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/PPtr.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class MonoScript;
class ScriptCacheRecord;

// The engine's one way into managed code: the script assets, the class tables
// mapping engine class IDs to managed classes and back, the engine scripting
// types and the method and type caches. It has no class ID of its own; the
// MonoManager is the concrete one. The tables change only during the
// assembly reload, on the main thread, and are read without a lock.
class ScriptingManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    using ScriptSet = std::set<PPtr<MonoScript>>;

    ScriptingManager(MemoryLabel label, ObjectCreationMode mode, IScriptingTypeProvider& provider,
                     std::unique_ptr<IScriptingMethodFactory> factory);
    ~ScriptingManager() override;

    // The class table and the class-ID map; the MonoManager also rebuilds its vtables.
    virtual void RebuildClassTables();
    virtual int ReservedOperation() { return 0; }

    // Null when the class ID has no managed class.
    ScriptingClassPtr ClassIDToScriptingClass(int classID) const;
    // -1 when the class is not an exact entry of the class-ID map.
    int ClassIDForScriptingClass(ScriptingClassPtr klass) const;
    int GetClassTableSize() const { return int(m_ClassTable.size()); }

    ScriptSet& GetScripts() { return m_Scripts; }
    EngineScriptingTypes& GetCommonClasses() { return m_EngineTypes; }
    const EngineScriptingTypes& GetCommonClasses() const { return m_EngineTypes; }
    ScriptingMethodCache& GetScriptingMethodCache() { return *m_MethodCache; }
    ScriptingTypeCache& GetScriptingTypeCache() { return *m_TypeCache; }

    // The shared per-class script caches, by their 32-bit key.
    ScriptCacheRecord* FindScriptCache(uint32_t key) const;
    // The record already stored under the record's key, else the record itself after storing it.
    ScriptCacheRecord* RegisterScriptCache(ScriptCacheRecord* record);
    // Erases and releases the stored record unless more than the map hold it.
    void UnregisterScriptCache(uint32_t key);

protected:
    void ClearClassTables();

    ScriptSet m_Scripts;
    EngineScriptingTypes m_EngineTypes = {};
    std::vector<ScriptingClassPtr> m_ClassTable;
    std::map<uint32_t, ScriptCacheRecord*> m_ScriptCaches;
    // Sorted by class pointer.
    std::vector<std::pair<ScriptingClassPtr, int>> m_ClassIDMap;
    std::unique_ptr<IScriptingMethodFactory> m_MethodFactory;
    std::unique_ptr<ScriptingTypeCache> m_TypeCache;
    std::unique_ptr<ScriptingMethodCache> m_MethodCache;
};
