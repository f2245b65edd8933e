#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>

class Object;

// A wrapper is the managed twin of an engine object: an instance of the
// matching NexilEngine class whose first two fields are the instance ID and
// the cached native pointer. A null pointer stands for a destroyed or not yet
// loaded object. The field offsets come from the runtime once the engine
// assembly is loaded (ReadScriptingWrapperLayout).

// Reads the offsets of NexilEngine.Object's m_InstanceID and m_CachedPtr;
// false (and the defaults kept) when the class or a field is missing.
bool ReadScriptingWrapperLayout(ScriptingClassPtr engineObjectClass);

int32_t GetInstanceIDFromScriptingWrapper(MonoObject* wrapper);
inline int32_t ScriptingObjectGetInstanceID(MonoObject* wrapper)
{
    return GetInstanceIDFromScriptingWrapper(wrapper);
}
void SetInstanceIDOnScriptingWrapper(MonoObject* wrapper, int32_t instanceID);
Object* GetCachedPtrFromScriptingWrapper(MonoObject* wrapper);
// For callers that checked the wrapper is not null.
Object* GetCachedPtrFromScriptingWrapperUnchecked(MonoObject* wrapper);
void SetCachedPtrOnScriptingWrapper(MonoObject* wrapper, Object* object);

// The object's wrapper, made and bound on first request; null for no object,
// for a script behaviour without script instance and for a class without a
// managed counterpart.
MonoObject* GetScriptingWrapper(Object* object);
MonoObject* GetScriptingWrapperForBinding(Object* object, int, int);
// Dereferences the instance ID first (loading the object when needed).
MonoObject* GetScriptingWrapperForInstanceID(int32_t instanceID);
// Under the object registry lock: the object's existing wrapper when it has one
// (the new one is dropped), else the new wrapper filled in and bound.
MonoObject* ConnectScriptingWrapperToObject(MonoObject* wrapper, Object* object);
// False for null; true with a cached pointer; else whether the instance ID
// names an object that is not a script behaviour.
bool IsScriptingWrapperAlive(MonoObject* wrapper);
// The native of NexilEngine.Object::CompareBaseObjectsInternal.
bool CompareScriptingWrappers(MonoObject* a, MonoObject* b);

// The native object behind a wrapper, null when it is gone or of another class.
template <class T> T* ScriptingObjectToObject(MonoObject* wrapper)
{
    Object* object = GetCachedPtrFromScriptingWrapper(wrapper);
    return dynamic_cast<T*>(object);
}

// Fills the object model's scripting entries of managed twins: handles and
// the native-pointer write.
struct ScriptingHooks;
void AddScriptingObjectHooks(ScriptingHooks& hooks);
// Hands the wrapper comparison's internal call to the bridge.
void InstallScriptingWrapperInternalCalls();

// A managed object standing for a native record that is not an engine Object
// (an animation state, for example): one pinned handle; the object's first
// field holds the record's address. The record owns the holder.
class ScriptingObjectHandle
{
public:
    ScriptingObjectHandle() = default;
    ~ScriptingObjectHandle();
    ScriptingObjectHandle(const ScriptingObjectHandle&) = delete;
    ScriptingObjectHandle& operator=(const ScriptingObjectHandle&) = delete;

    // Null for no record; the live target when there is one; else a new object
    // of the class, pinned, with the record's address in its first field.
    MonoObject* GetOrCreate(void* record, ScriptingClassPtr klass);
    // Frees the handle; the managed object no longer reaches the record.
    void Release();
    uint32_t GetHandle() const { return m_Handle; }

private:
    uint32_t m_Handle = 0;
};
