/*
 * Ties each native Object to its managed wrapper, which holds the object's instance ID and native
 * pointer in two fields read and written at raw offsets. ReadScriptingWrapperLayout takes those
 * offsets from the engine's managed class and must run before wrappers are used.
 * GetScriptingWrapper returns the cached wrapper or makes one and connects it under the registry
 * lock. Comparison builds on the liveness test, and the hooks let the object model manage handles
 * and pointers without knowing Mono. ScriptingObjectHandle does a similar job for plain native
 * records, keeping one managed object per handle.
 */
#include "Runtime/Mono/ScriptingWrapper.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/Object.h"

#include <atomic>
#include <cstring>

namespace
{

// Offsets of m_InstanceID and m_CachedPtr from the start of a wrapper; the
// defaults are the 64-bit runtime's (a two-word header, then the fields in
// order). Written once when the engine assembly loads, before any wrapper
// exists; read from any thread afterwards.
std::atomic<int> s_InstanceIDOffset{int(2 * sizeof(void*))};
// With 8-byte pointers the defaults are 16 for the ID and 24 for the pointer; the ID takes four
// bytes and padding fills the rest.
std::atomic<int> s_CachedPtrOffset{int(2 * sizeof(void*) + sizeof(void*))};

char* WrapperBytes(MonoObject* wrapper)
{
    return reinterpret_cast<char*>(wrapper);
}

MonoBoolean CompareBaseObjectsInternal(MonoObject* a, MonoObject* b)
{
    return CompareScriptingWrappers(a, b) ? 1 : 0;
}

ScriptingGCHandle NewHandleHook(ScriptingObjectPtr object)
{
    return NewScriptingGCHandle(ToMonoObject(object));
}

void FreeHandleHook(ScriptingGCHandle handle)
{
    FreeScriptingGCHandle(uint32_t(handle));
}

// Passing a null native pointer clears the field, after which liveness rests on the instance ID.
void SetCachedPtrHook(ScriptingObjectPtr wrapper, Object* native)
{
    if (wrapper != nullptr)
        SetCachedPtrOnScriptingWrapper(ToMonoObject(wrapper), native);
}

// Static fields are skipped because their storage is not inside the object, so their offsets mean
// nothing there. Null when the class declares no instance field.
MonoClassField* FirstInstanceField(MonoClass* klass)
{
    constexpr uint32_t kStaticFieldAttribute = 0x10;
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        if ((mono_field_get_flags(field) & kStaticFieldAttribute) == 0)
            return field;
    }
    return nullptr;
}

void RegisterWrapperInternalCalls()
{
    AddInternalCall("NexilEngine.Object::CompareBaseObjectsInternal",
                    reinterpret_cast<const void*>(&CompareBaseObjectsInternal));
}
} // namespace

bool ReadScriptingWrapperLayout(ScriptingClassPtr engineObjectClass)
{
    if (engineObjectClass == nullptr)
        return false;
    MonoClassField* instanceID = mono_class_get_field_from_name(engineObjectClass, "m_InstanceID");
    MonoClassField* cachedPtr = mono_class_get_field_from_name(engineObjectClass, "m_CachedPtr");
    // Both fields must be found before either offset is stored, so a failure leaves the previous
    // pair in place.
    if (instanceID == nullptr || cachedPtr == nullptr)
        return false;
    s_InstanceIDOffset.store(int(mono_field_get_offset(instanceID)), std::memory_order_release);
    s_CachedPtrOffset.store(int(mono_field_get_offset(cachedPtr)), std::memory_order_release);
    return true;
}

int32_t GetInstanceIDFromScriptingWrapper(MonoObject* wrapper)
{
    if (wrapper == nullptr)
        return 0;
    // Copied with memcpy, since the offset is known only at run time and the bytes have no C++
    // type here.
    int32_t instanceID;
    std::memcpy(&instanceID, WrapperBytes(wrapper) + s_InstanceIDOffset.load(std::memory_order_acquire),
                sizeof(instanceID));
    return instanceID;
}

void SetInstanceIDOnScriptingWrapper(MonoObject* wrapper, int32_t instanceID)
{
    std::memcpy(WrapperBytes(wrapper) + s_InstanceIDOffset.load(std::memory_order_acquire), &instanceID,
                sizeof(instanceID));
}

// The wrapper must not be null; the checked form below is for callers that cannot promise that.
Object* GetCachedPtrFromScriptingWrapperUnchecked(MonoObject* wrapper)
{
    Object* object;
    std::memcpy(&object, WrapperBytes(wrapper) + s_CachedPtrOffset.load(std::memory_order_acquire), sizeof(object));
    return object;
}

Object* GetCachedPtrFromScriptingWrapper(MonoObject* wrapper)
{
    return wrapper == nullptr ? nullptr : GetCachedPtrFromScriptingWrapperUnchecked(wrapper);
}

// A native pointer, not a managed reference: no write barrier.
void SetCachedPtrOnScriptingWrapper(MonoObject* wrapper, Object* object)
{
    std::memcpy(WrapperBytes(wrapper) + s_CachedPtrOffset.load(std::memory_order_acquire), &object, sizeof(object));
}

// Callers must go on with the returned wrapper, not the one they passed: if the object already has
// a wrapper, that one wins and the new one is left unconnected for the collector.
MonoObject* ConnectScriptingWrapperToObject(MonoObject* wrapper, Object* object)
{
    ObjectRegistryLock lock;
    if (ScriptingObjectPtr existing = object->GetCachedScriptingObject())
        return ToMonoObject(existing);
    // Both fields are filled before the object publishes the wrapper as its own.
    SetCachedPtrOnScriptingWrapper(wrapper, object);
    SetInstanceIDOnScriptingWrapper(wrapper, object->GetInstanceID());
    object->SetCachedScriptingObject(ToScriptingObject(wrapper));
    return wrapper;
}

MonoObject* GetScriptingWrapper(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (ScriptingObjectPtr existing = object->GetCachedScriptingObject())
        return ToMonoObject(existing);
    const int classID = object->GetCachedClassID();
    // A behaviour's twin is its script instance, made when its script binds.
    if (classID == kMonoBehaviourClassID)
        return nullptr;
    // The wrapper is allocated before the registry lock is taken, so another thread may connect
    // one meanwhile; the connect step looks again under the lock.
    MonoObject* wrapper = NewScriptingObjectForClassID(classID);
    if (wrapper == nullptr)
        return nullptr;
    return ConnectScriptingWrapperToObject(wrapper, object);
}

// The two integers are ignored; the result is that of GetScriptingWrapper.
MonoObject* GetScriptingWrapperForBinding(Object* object, int, int)
{
    return GetScriptingWrapper(object);
}

MonoObject* GetScriptingWrapperForInstanceID(int32_t instanceID)
{
    return GetScriptingWrapper(InstanceIDToObjectThreadSafe(instanceID));
}

// A null native pointer alone does not mean dead: the instance ID is looked up as well, so a
// wrapper whose ID still finds an object other than a behaviour counts as alive.
bool IsScriptingWrapperAlive(MonoObject* wrapper)
{
    if (wrapper == nullptr)
        return false;
    if (GetCachedPtrFromScriptingWrapperUnchecked(wrapper) != nullptr)
        return true;
    Object* object = InstanceIDToObjectThreadSafe(GetInstanceIDFromScriptingWrapper(wrapper));
    if (object == nullptr)
        return false;
    // A behaviour whose twin lost its pointer is gone.
    return object->GetCachedClassID() != kMonoBehaviourClassID;
}

// Dead wrappers compare as null: a dead wrapper equals null or another dead one, and a live one
// equals neither. Two live wrappers are equal when their instance IDs match, even if they are
// different managed objects.
bool CompareScriptingWrappers(MonoObject* a, MonoObject* b)
{
    const bool aIsNull = !IsScriptingWrapperAlive(a);
    const bool bIsNull = !IsScriptingWrapperAlive(b);
    if (aIsNull || bIsNull)
        return aIsNull && bIsNull;
    return GetInstanceIDFromScriptingWrapper(a) == GetInstanceIDFromScriptingWrapper(b);
}

void AddScriptingObjectHooks(ScriptingHooks& hooks)
{
    hooks.newGCHandle = &NewHandleHook;
    hooks.freeGCHandle = &FreeHandleHook;
    hooks.setCachedPtrOnWrapper = &SetCachedPtrHook;
}

// Only queues the registrar; the internal call itself is added when the registrar runs.
void InstallScriptingWrapperInternalCalls()
{
    AddInternalCallRegistrar(&RegisterWrapperInternalCalls);
}

ScriptingObjectHandle::~ScriptingObjectHandle()
{
    Release();
}

void ScriptingObjectHandle::Release()
{
    if (m_Handle == 0)
        return;
    FreeScriptingGCHandle(m_Handle);
    // Zeroing the handle makes a second Release, such as the destructor's, do nothing.
    m_Handle = 0;
}

MonoObject* ScriptingObjectHandle::GetOrCreate(void* record, ScriptingClassPtr klass)
{
    if (record == nullptr)
        return nullptr;
    // A living target is returned without comparing record or klass, so one handle must serve one
    // record and one class.
    if (m_Handle != 0)
    {
        if (MonoObject* target = GetScriptingGCHandleTarget(m_Handle))
            return target;
        // The target is gone, so the old handle is freed before a new one takes its place.
        Release();
    }
    if (klass == nullptr)
        return nullptr;
    // No constructor is run; apart from the record's address, the new object's fields stay zero.
    MonoObject* object = NewScriptingObject(klass);
    if (object == nullptr)
        return nullptr;
    // The record's address goes into the class's first instance field (a native pointer).
    if (MonoClassField* field = FirstInstanceField(klass))
        std::memcpy(WrapperBytes(object) + mono_field_get_offset(field), &record, sizeof(record));
    m_Handle = NewScriptingGCHandle(object);
    return object;
}
