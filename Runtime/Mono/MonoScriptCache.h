#pragma once

#include "Runtime/Mono/ScriptCacheRecord.h"
#include "Runtime/Mono/ScriptMethodName.h"
#include "Runtime/Mono/ScriptingMethodHandle.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class Object;

// Script types of a record: a valid script (0, 1) or why the class cannot be one.
enum ScriptType : int
{
    kScriptTypeNotInitialized = -1,
    kScriptTypeMonoBehaviourDerived = 0,
    kScriptTypeScriptableObjectDerived = 1,
    kScriptTypeClassNotDerived = -2,
    kScriptTypeClassIsAbstract = -4,
    kScriptTypeClassIsGeneric = -6,
    kScriptTypeClassNotFound = -7,
};

// The fixed entries of every method table; entry kMessageMethodsStart + m
// belongs to engine message m.
enum ScriptMethodIndex : int
{
    kUpdate = 0,
    kLateUpdate = 1,
    kFixedUpdate = 2,
    kAwake = 3,
    kStart = 4,
    kMain = 5,
    kOnRenderObject = 6,
    kOnEnable = 7,
    kOnDisable = 8,
    kOnDisableInternal = 9,
    kCoroutineStart = 10,
    kCoroutineMain = 11,
    kOnRenderImage = 12,
    kOnDrawGizmos = 13,
    kOnGUI = 14,
    kOnValidate = 15,
    kOnSerializeNetworkView = 16,
    kOnNetworkInstantiate = 17,
    kOnDestroy = 18,
    kOnAudioFilterRead = 19,
    kOnDidApplyAnimationProperties = 20,
    kMessageMethodsStart = 21,
};

// The script-facing name of each fixed entry.
extern const char* const kScriptMethodNames[kMessageMethodsStart];

struct SerializationCommandCache;

// The shared record of one script class: its script type, its fixed and
// message methods and every instance method by name. Built once per key, never
// changed after the build, alive while anybody retains it. The script
// manager's table holds one reference but never keeps a record alive alone.
class ScriptMethodCache : public ScriptCacheRecord
{
public:
    using MethodTable = dynamic_array<ScriptingMethodHandle*>;
    // Hashed, and searched by the caller's text without a copy: every
    // message sent to an object looks each behaviour's method up by name (a
    // ScriptMethodName brings the hash it made once for the message).
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
        size_t operator()(const ScriptMethodName& name) const noexcept { return name.hash; }
    };
    using NameMap = std::unordered_map<std::string, ScriptingMethodHandle*, NameHash, std::equal_to<>>;

    uint32_t GetScriptCacheKey() const override { return hash; }
    int GetScriptCacheReferenceCount() const override { return referenceCount.load(); }
    void ReleaseScriptCacheReference() override;

    std::atomic<int32_t> referenceCount{1};
    ScriptingClassPtr klass = nullptr;
    MethodTable methods{kMemDynamicArray};
    NameMap methodsByName;
    int32_t scriptType = kScriptTypeNotInitialized;
    uint32_t hash = 0;
    // The script-field transfer commands, owned here once made; freed with the record.
    SerializationCommandCache* serializationCommands = nullptr;
};


// "ClassNotFound" for no class, else "assembly:namespace:name".
std::string ScriptCacheKey(ScriptingClassPtr klass);
uint32_t ScriptCacheHash(const std::string& key);

// The shared record of the class from the script manager's table, built when
// the table has none for its key. The context object only gives build
// messages their instance ID. The caller retains the record it keeps. Null
// without a script manager.
ScriptMethodCache* CreateOrFindScriptCache(ScriptingClassPtr klass, Object* context);
void RetainScriptCache(ScriptMethodCache* cache);
// Destroys the record with its last reference; the script manager drops a
// record that only its table still holds.
void ReleaseScriptCache(ScriptMethodCache* cache);

// The warning of a failed script type, filled with the class name ("Unknown"
// when empty); empty for codes without a text.
std::string ScriptTypeMessage(int scriptType, const std::string& className);
inline bool IsValidScriptType(int scriptType)
{
    return scriptType >= 0;
}
