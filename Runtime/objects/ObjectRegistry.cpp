/*
 * Keeps the process-wide table from instance ID to live object and moves objects into and out of
 * it. Produce builds an object through its class's factory, gives it an ID and enters it, either
 * at once or, on loading threads, later through a hook or RegisterLoadedObject. The delete
 * functions all end in DeleteObject, which detaches, destroys and frees. Runtime IDs count down
 * from a negative start, while a positive ID with no live object can be passed to the persistent
 * store. The table changes under the registry lock, which DeleteObject and the NoLock functions
 * leave to their caller.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/ClassRegistry.h"
#include "Runtime/objects/EventManager.h"
#include "Runtime/objects/InstanceIDMap.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/ObjectRegistryChanges.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <new>

namespace
{
// 131072 buckets: 65,536 objects fit before the first growth.
constexpr size_t kInitialInstanceIDBuckets = 131072;
constexpr int32_t kInitialRuntimeInstanceIDCounter = -10;
constexpr int32_t kReservedRuntimeInstanceIDs = -10000;
constexpr int32_t kRuntimeInstanceIDStep = 2;

// The registry lock; lives for the whole process.
Mutex& RegistryMutex()
{
    static Mutex* const s_Mutex = new Mutex();
    return *s_Mutex;
}

// Guarded by the registry lock for every change; read without it on the main thread.
InstanceIDMap* s_InstanceIDMap = nullptr;
// Guarded by the registry lock.
int32_t s_RuntimeInstanceIDCounter = kInitialRuntimeInstanceIDCounter;
// Main thread only.
bool s_ImmediateDestroyForbidden = false;
DeferredRegistrationHook s_DeferredRegistrationHook = nullptr;

// The caller holds the lock. 0 once the counter is exhausted.
int32_t TakeNextRuntimeInstanceID()
{
    // Tested before the subtraction, so the counter cannot overflow: from INT32_MIN + 2 one more
    // step still yields INT32_MIN, and the call after that returns 0.
    if (s_RuntimeInstanceIDCounter < INT32_MIN + kRuntimeInstanceIDStep)
    {
        LogString("Runtime instance IDs are exhausted; the object stays unregistered", 0, __FILE__, __LINE__,
                  kLogModeError);
        return 0;
    }
    // The step comes first, so the starting value itself is not handed out: from -10 the first ID
    // is -12, then -14.
    s_RuntimeInstanceIDCounter -= kRuntimeInstanceIDStep;
    return s_RuntimeInstanceIDCounter;
}

// The caller holds the lock.
void EnsureInstanceIDMap()
{
    // Creating the table on demand lets an object register before InitializeObjectRegistry has
    // run; an existing table is kept with its entries.
    if (s_InstanceIDMap == nullptr)
    {
        void* memory = MemAlloc(sizeof(InstanceIDMap), kMemBaseObject);
        s_InstanceIDMap = new (memory) InstanceIDMap(kInitialInstanceIDBuckets);
    }
}

void LogClassIDOutOfRange(int classID)
{
    char message[128];
    std::snprintf(message, sizeof(message), "Could not produce class with ID %d: it is outside the class table",
                  classID);
    LogString(message, 0, __FILE__, __LINE__, kLogModeError);
}
} // namespace

std::atomic<uint32_t> g_ObjectRegistryDepartures{0};

void LockObjectRegistry()
{
    RegistryMutex().Lock();
}

void UnlockObjectRegistry()
{
    RegistryMutex().Unlock();
}

void InitializeObjectRegistry()
{
    InitializeClassRegistry();
    ObjectRegistryLock lock;
    EnsureInstanceIDMap();
    s_RuntimeInstanceIDCounter = kInitialRuntimeInstanceIDCounter;
}

void CleanupObjectRegistry()
{
    {
        // The inner scope releases the lock before the class registry is torn down.
        ObjectRegistryLock lock;
        g_ObjectRegistryDepartures.fetch_add(1, std::memory_order_relaxed);
        if (s_InstanceIDMap != nullptr)
        {
            // The table was built with placement new in MemAlloc memory, so it needs an explicit
            // destructor call and a MemFree with the same label. The null pointer then makes later
            // lookups report nothing found.
            s_InstanceIDMap->~InstanceIDMap();
            MemFree(s_InstanceIDMap, kMemBaseObject);
            s_InstanceIDMap = nullptr;
        }
    }
    CleanupClassRegistry();
}

void Object::RegisterInstanceIDNoLock(Object* object)
{
    EnsureInstanceIDMap();
    s_InstanceIDMap->Insert(object->m_InstanceID, object);
}

void Object::RegisterInstanceID(Object* object)
{
    ObjectRegistryLock lock;
    RegisterInstanceIDNoLock(object);
}

void Object::RegisterLoadedObject(Object* object)
{
    // Cached before the object enters the table, because the FindAllDerived functions filter on
    // the cached class ID. The caller must already hold the registry lock.
    object->CacheClassID();
    RegisterInstanceIDNoLock(object);
}

void Object::AssignRuntimeInstanceID(Object* object)
{
    ObjectRegistryLock lock;
    AssignRuntimeInstanceIDNoLock(object);
}

void Object::AssignRuntimeInstanceIDNoLock(Object* object)
{
    object->m_InstanceID = TakeNextRuntimeInstanceID();
    object->CacheClassID();
    // With the IDs exhausted the object keeps ID 0, which means null to the lookups, so it must
    // not be entered.
    if (object->m_InstanceID != 0)
        RegisterInstanceIDNoLock(object);
}

void Object::ReserveRuntimeInstanceIDs()
{
    ObjectRegistryLock lock;
    // The counter runs downwards, so the minimum can only move it further from zero: -10 becomes
    // -10000 and the next ID is -10002, while a counter already at -20000 stays there.
    s_RuntimeInstanceIDCounter = std::min(s_RuntimeInstanceIDCounter, kReservedRuntimeInstanceIDs);
}

Object* Object::FindLoadedObject(int32_t instanceID)
{
    // Takes no lock, so this suits the main thread or a caller holding the lock; other threads go
    // through FindLoadedObjectLocked.
    if (s_InstanceIDMap == nullptr)
        return nullptr;
    const auto it = s_InstanceIDMap->Find(instanceID);
    return it != s_InstanceIDMap->end() ? it->second : nullptr;
}

Object* Object::FindLoadedObjectLocked(int32_t instanceID)
{
    ObjectRegistryLock lock;
    return FindLoadedObject(instanceID);
}

bool Object::IsObjectAvailable(int32_t instanceID)
{
    if (FindLoadedObject(instanceID) != nullptr)
        return true;
    IPersistentStore* store = GetPersistentStore();
    return store != nullptr && store->IsObjectAvailable(instanceID);
}

void Object::ClearLoadedInstanceIDs(int32_t* instanceIDs, int count)
{
    if (s_InstanceIDMap == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        // Zeroes the IDs that have a live object and keeps the rest in place: with only -12
        // loaded, {5, -12, 7} becomes {5, 0, 7}.
        if (s_InstanceIDMap->Find(instanceIDs[i]) != s_InstanceIDMap->end())
            instanceIDs[i] = 0;
    }
}

int Object::FindAllDerivedObjects(int classID, std::vector<int32_t>* out, bool sorted)
{
    if (s_InstanceIDMap == nullptr)
        return 0;
    int found = 0;
    // Results are appended, so the old size marks where the new ones begin. With 3 entries already
    // in the vector, sorting starts at index 3 and leaves the caller's own entries alone. A null
    // vector just counts.
    const size_t firstNew = out != nullptr ? out->size() : 0;
    for (const auto& [instanceID, object] : *s_InstanceIDMap)
    {
        if (object == nullptr || !IsDerivedFromClassID(object->GetCachedClassID(), classID))
            continue;
        ++found;
        if (out != nullptr)
            out->push_back(instanceID);
    }
    if (out != nullptr && sorted && found > 0)
        std::sort(out->begin() + ptrdiff_t(firstNew), out->end());
    return found;
}

int Object::FindAllDerivedObjectPointers(int classID, std::vector<Object*>* out, bool sorted)
{
    if (s_InstanceIDMap == nullptr)
        return 0;
    int found = 0;
    const size_t firstNew = out != nullptr ? out->size() : 0;
    for (const auto& entry : *s_InstanceIDMap)
    {
        Object* object = entry.second;
        if (object == nullptr || !IsDerivedFromClassID(object->GetCachedClassID(), classID))
            continue;
        ++found;
        if (out != nullptr)
            out->push_back(object);
    }
    // Ascending signed order puts runtime objects, whose IDs are negative, before those with
    // positive IDs.
    if (out != nullptr && sorted && found > 0)
        std::sort(out->begin() + ptrdiff_t(firstNew), out->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return found;
}

Object* Object::Produce(int classID, int32_t instanceID, MemoryLabel label, ObjectCreationMode mode)
{
    // The range check guards the class table lookup; an unregistered class or one without a
    // factory returns null below without a log message.
    if (classID < 0 || classID >= ClassIDCount)
    {
        LogClassIDOutOfRange(classID);
        return nullptr;
    }
    const ClassInfo* info = GetClassInfo(classID);
    if (info == nullptr || info->factory == nullptr)
        return nullptr;
    Object* object = info->factory(label, mode);
    if (object == nullptr)
        return nullptr;

    // A given ID is kept as it is and the runtime counter is not touched. The mode decides who
    // locks: CreateDefault takes the lock here, CreateUnderLock relies on the caller's.
    if (instanceID != 0)
    {
        object->m_InstanceID = instanceID;
        object->CacheClassID();
        if (mode == ObjectCreationMode::CreateDefault)
            RegisterInstanceID(object);
        else if (mode == ObjectCreationMode::CreateUnderLock)
            RegisterInstanceIDNoLock(object);
        // CreateOnLoadingThread: entered during integration (RegisterLoadedObject).
        return object;
    }

    if (mode == ObjectCreationMode::CreateUnderLock)
    {
        AssignRuntimeInstanceIDNoLock(object);
    }
    else if (mode == ObjectCreationMode::CreateOnLoadingThread && s_DeferredRegistrationHook != nullptr &&
             !Thread::CurrentThreadIsMainThread())
    {
        {
            // Only the counter needs the lock here. The object gets its ID now but is not entered
            // in the table; that is left to the hook, which is called after the lock is released.
            ObjectRegistryLock lock;
            object->m_InstanceID = TakeNextRuntimeInstanceID();
        }
        object->CacheClassID();
        s_DeferredRegistrationHook(object);
    }
    else
    {
        // Also reached by CreateOnLoadingThread on the main thread or with no hook installed, so
        // the object is then registered immediately.
        AssignRuntimeInstanceID(object);
    }
    return object;
}

void Object::DetachFromRegistry(Object* object)
{
    // Raised before the callbacks run, so code they call already sees a changed count.
    g_ObjectRegistryDepartures.fetch_add(1, std::memory_order_relaxed);
    if (object->m_EventIndex != nullptr)
    {
        // The callbacks run while the object is still in the table under its ID, so they can look
        // it up. The event list is released only after they return.
        object->InvokeEventCallbacks(kWillDestroyEvent);
        GetEventManager().ClearEvents(object->m_EventIndex);
        object->m_EventIndex = nullptr;
    }
    if (s_InstanceIDMap != nullptr)
    {
        // Another object may have been entered under the same ID; only this one leaves.
        const auto it = s_InstanceIDMap->Find(object->m_InstanceID);
        if (it != s_InstanceIDMap->end() && it->second == object)
            s_InstanceIDMap->Erase(object->m_InstanceID);
    }
    // Cleared last, since the erase above still needs the ID.
    object->m_InstanceID = 0;
}

void Object::DestructAndFree(Object* object)
{
    // The label is read first because it comes from the object, which no longer exists once the
    // destructor has run. PrepareForDestruction likewise needs the object whole.
    const MemoryLabel label = object->GetMemoryLabel();
    object->PrepareForDestruction();
    object->~Object();
    MemFree(object, label);
}

void Object::DeleteObject(Object* object)
{
    if (object == nullptr)
        return;
    DetachFromRegistry(object);
    DestructAndFree(object);
}

void DeleteObjectLocked(Object* object)
{
    if (object == nullptr)
        return;
    // The lock is held through the whole deletion, including the will-destroy callbacks and the
    // destructor.
    ObjectRegistryLock lock;
    Object::DeleteObject(object);
}

void DeleteObjectImmediate(Object* object)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
    {
        // The store must be told before the deletion, which sets the instance ID to 0. The
        // persistent bit is cleared here as well, so that it also happens with no store installed.
        IPersistentStore* store = GetPersistentStore();
        if (store != nullptr)
            store->ForgetObject(object->GetInstanceID(), 1);
        object->SetIsPersistent(false);
    }
    DeleteObjectLocked(object);
}

void DestroyObjectByInstanceID(int32_t instanceID)
{
    IPersistentStore* store = GetPersistentStore();
    if (store != nullptr)
        store->ForgetObject(instanceID, 0);
    // The ID is forgotten even when no object is loaded for it; the lookup then gives null and the
    // delete does nothing.
    DeleteObjectLocked(Object::FindLoadedObject(instanceID));
}

Object* LoadObjectByInstanceID(int32_t instanceID)
{
    // Runtime IDs are negative and 0 is null, so only positive IDs can name something the store
    // could load.
    if (instanceID <= 0)
        return nullptr;
    IPersistentStore* store = GetPersistentStore();
    return store != nullptr ? store->LoadObject(instanceID) : nullptr;
}

Object* InstanceIDToObjectThreadSafe(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Thread::CurrentThreadIsMainThread())
    {
        // The main thread may read the table without the lock and load on the spot; other threads
        // take the lock for the lookup.
        Object* object = Object::FindLoadedObject(instanceID);
        return object != nullptr ? object : LoadObjectByInstanceID(instanceID);
    }
    Object* object = Object::FindLoadedObjectLocked(instanceID);
    // A negative ID belongs to a runtime object, so when it is not in the table there is no file
    // to read it from.
    if (object != nullptr || instanceID < 0)
        return object;
    IPersistentStore* store = GetPersistentStore();
    return store != nullptr ? store->ReadObjectThreaded(instanceID) : nullptr;
}

LocalSerializedObjectIdentifier InstanceIDToLocalIdentifierInFile(int32_t instanceID)
{
    IPersistentStore* store = GetPersistentStore();
    return store != nullptr ? store->InstanceIDToLocalIdentifierInFile(instanceID) : LocalSerializedObjectIdentifier();
}

int32_t LocalIdentifierInFileToInstanceID(const LocalSerializedObjectIdentifier& identifier)
{
    IPersistentStore* store = GetPersistentStore();
    return store != nullptr ? store->LocalIdentifierInFileToInstanceID(identifier) : 0;
}

void SetImmediateDestroyForbidden(bool forbidden)
{
    s_ImmediateDestroyForbidden = forbidden;
}

bool IsImmediateDestroyForbidden()
{
    return s_ImmediateDestroyForbidden;
}

DeferredRegistrationHook SetDeferredRegistrationHook(DeferredRegistrationHook hook)
{
    // The previous hook is returned so that a caller can put it back later.
    const DeferredRegistrationHook previous = s_DeferredRegistrationHook;
    s_DeferredRegistrationHook = hook;
    return previous;
}

namespace
{
// Constructing this static object hands both functions to the start-up mechanism, so no code here
// calls them directly.
RegisterRuntimeInitializeAndCleanup s_ObjectRegistryInitialization(InitializeObjectRegistry, CleanupObjectRegistry, 0);
} // namespace
