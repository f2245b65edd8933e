#pragma once

#include "Runtime/foundation/memory/MemoryLabel.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/ScriptingHooks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BinaryWriteTransfer;
class BinaryReadTransfer;
class ReferenceRemapTransfer;
class TypeTreeTransfer;
struct EventEntry;
class AwakeAfterLoadQueue;
class Object;

// Class IDs run from 0 to ClassIDCount - 1; the derived-from table has no room
// for others, so larger IDs are refused at registration.
constexpr int ClassIDCount = 236;

// Passed to every factory and constructor.
enum class ObjectCreationMode : int
{
    // Main thread; the new object is registered under the registry lock.
    CreateDefault = 0,
    // A loading thread: an object given a file instance ID enters the map only
    // during integration on the main thread (Object::RegisterLoadedObject).
    CreateOnLoadingThread = 1,
    // The caller already holds the registry lock.
    CreateUnderLock = 2,
};

// Awake modes passed to Object::AwakeAfterLoad.
enum AwakeFromLoadMode : int
{
    kDefaultAwakeFromLoad = 0,
    kDidLoadFromDisk = 1,
    kDidLoadThreaded = 2,
    kAwakeFromLoadQueue = 3, // batches after threaded loading or a level load
    kInstantiateOrCreateFromCodeAwakeFromLoad = 4,
    kActivateAwakeFromLoad = 8,
};

// Told of an object's events (Object::AddEventCallback).
using EventCallback = void (*)(void* userData, Object* sender, int eventKind);

// Event kinds chosen by the senders.
enum ObjectEventKind : int
{
    kBecameVisibleEvent = 0,
    kBecameInvisibleEvent = 1,
    kWillDestroyEvent = 2, // the object is still registered and intact
    kAnimatorClearedEvent = 3,
};

// The root of every persistent engine class. Objects are made only by
// factories (Object::Produce) and end only through Object::DeleteObject.
class Object
{
public:
    using FactoryFunction = Object* (*)(MemoryLabel label, ObjectCreationMode mode);
    using ClassCallback = void (*)();
    // A level manager's step when it comes along with an additively loaded
    // level: run on the main thread after the level's objects woke, with the
    // loaded manager and the level's awake queue. The step decides what
    // becomes of the loaded manager (the current level's one stays installed).
    using AdditiveLoadStep = void (*)(Object* loaded, const AwakeAfterLoadQueue& levelObjects);

    struct ClassInfo
    {
        ClassInfo* base = nullptr; // null when the class has no registered base
        FactoryFunction factory = nullptr;
        int classID = 0;
        std::string name;
        int size = 0;
        bool isAbstract = false;
        // The AwakeAfterLoadQueue bucket the class's objects wake in; -1: the
        // bucket of what the class is (a component, a manager or an asset).
        int awakeBucket = -1;
        // Null: an additively loaded level leaves the class's level manager out.
        AdditiveLoadStep additiveLoadStep = nullptr;
    };

    struct ClassCallbacks
    {
        ClassCallback registerClass = nullptr;
        ClassCallback initializeClass = nullptr;
        ClassCallback postInitializeClass = nullptr;
        ClassCallback cleanupClass = nullptr;
    };

    static constexpr int kClassID = 0;
    static constexpr bool kIsAbstract = true;
    // A class that must wake apart from the other objects of its kind after a
    // load names its AwakeAfterLoadQueue bucket here; its subclasses inherit it.
    static constexpr int kAwakeBucket = -1;
    // A level manager class whose loaded manager an additive level keeps names
    // its step here; its subclasses inherit it.
    static constexpr AdditiveLoadStep kAdditiveLoadStep = nullptr;
    static const char* GetClassStringStatic() { return "Object"; }

    // Bit field layout.
    static constexpr uint32_t kMemLabelBits = 13;
    static constexpr uint32_t kMemLabelMask = (1u << kMemLabelBits) - 1;
    static constexpr uint32_t kHideFlagsShift = 15;
    static constexpr uint32_t kHideFlagsMask = 0xFu << kHideFlagsShift;
    static constexpr uint32_t kIsPersistentBit = 1u << 19;
    static constexpr uint32_t kCachedClassIDShift = 20;
    static constexpr uint32_t kCachedClassIDMask = 0xFFFu << kCachedClassIDShift;

    Object(MemoryLabel label, ObjectCreationMode mode);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Releases the cached scripting object.
    virtual ~Object();
    // Runs just before the destructor; nothing in the object model reads the answer.
    virtual bool PrepareForDestruction() { return false; }
    virtual void AwakeAfterLoad(int awakeMode);
    // The part of the awake that may run on a loading thread.
    virtual void AwakeAfterLoadThreaded() {}
    // Repairs broken links after loading.
    virtual void CheckConsistency() {}
    virtual void Reset() {}
    virtual void ResetToCreationDefaults() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* name);
    virtual void SetHideFlags(int flags);
    // Extra memory owned by the object.
    virtual int ReportMemorySize() const { return 0; }
    virtual int GetClassID() const { return kClassID; }
    // True only where the serialized layout depends on a script.
    virtual bool HasScriptLayout() const { return false; }
    // The four transfers of the class's one transfer body.
    virtual void VirtualRedirectTransfer(BinaryWriteTransfer& transfer);
    virtual void VirtualRedirectTransfer(BinaryReadTransfer& transfer);
    virtual void VirtualRedirectTransfer(ReferenceRemapTransfer& transfer);
    virtual void VirtualRedirectTransfer(TypeTreeTransfer& transfer);

    template <class TransferFunction> void Transfer(TransferFunction&) {}

    // Identity and bit field.
    int32_t GetInstanceID() const { return m_InstanceID; }
    MemoryLabel GetMemoryLabel() const { return static_cast<MemoryLabel>(m_Bits & kMemLabelMask); }
    bool IsPersistent() const { return (m_Bits & kIsPersistentBit) != 0; }
    void SetIsPersistent(bool persistent);
    int GetHideFlags() const { return int((m_Bits & kHideFlagsMask) >> kHideFlagsShift); }
    // Class tests read this copy of GetClassID, made at registration.
    int GetCachedClassID() const { return int((m_Bits & kCachedClassIDMask) >> kCachedClassIDShift); }
    const std::string& GetClassName() const;
    // Whether the object's label's allocator owns its address. Asked when
    // wanted rather than at construction, where every object paid for it: the
    // label's allocator is fixed from start-up to shut-down, so the answer is
    // the same either way.
    bool IsHeapAllocated() const;

    // The managed twin: with an object, pins it with a new handle and keeps its
    // pointer; with null, clears the native pointer in the twin and frees the handle.
    void SetCachedScriptingObject(ScriptingObjectPtr object);
    ScriptingObjectPtr GetCachedScriptingObject() const { return m_CachedScriptingObject; }
    ScriptingGCHandle GetScriptingGCHandle() const { return m_ScriptingGCHandle; }

    // Event callbacks; main thread only. The newest entry is called first.
    void AddEventCallback(EventCallback callback, void* userData);
    void RemoveEventCallback(EventCallback callback, void* userData);
    bool HasEventCallback(EventCallback callback, void* userData) const;
    // Each callback may remove its own entry.
    void InvokeEventCallbacks(int eventKind);

    // Class registry. Written at start-up and shut-down on the main thread, read without a lock in between.
    static void RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initializeClass,
                                       ClassCallback postInitializeClass, ClassCallback cleanupClass);
    // The base must be registered first; the first registration of an ID stays.
    static void RegisterClass(int classID, int baseClassID, const char* name, int instanceSize, FactoryFunction factory,
                              bool isAbstract, int awakeBucket = -1, AdditiveLoadStep additiveLoadStep = nullptr);
    // Registers Object itself (base -1).
    static void RegisterClass();
    static const ClassInfo* GetClassInfo(int classID);
    static const std::string& ClassIDToString(int classID);
    static int StringToClassID(const char* name);
    static int StringToClassIDFromString(const std::string& name);
    static int GetSuperClassID(int classID);
    // False for IDs outside the table, so IDs read from files are safe to test.
    static bool IsDerivedFromClassID(int classID, int baseClassID);
    static void FindAllDerivedClasses(int baseClassID, std::vector<int>& out, bool onlyNonAbstract);
    static void RegisterAllClasses();
    static void InitializeAllClasses();
    static void PostInitializeAllClasses();
    static void CleanupAllClasses();

    // Object registry.
    static void AssignRuntimeInstanceID(Object* object);
    // The same, for a caller that holds the registry lock.
    static void AssignRuntimeInstanceIDNoLock(Object* object);
    static void RegisterInstanceID(Object* object);
    static void RegisterInstanceIDNoLock(Object* object);
    static void RegisterLoadedObject(Object* object);
    // Main thread only: a map lookup without lock and without loading.
    static Object* FindLoadedObject(int32_t instanceID);
    static Object* FindLoadedObjectLocked(int32_t instanceID);
    static bool IsObjectAvailable(int32_t instanceID);
    static void ClearLoadedInstanceIDs(int32_t* instanceIDs, int count);
    static int FindAllDerivedObjects(int classID, std::vector<int32_t>* out, bool sorted);
    static int FindAllDerivedObjectPointers(int classID, std::vector<Object*>* out, bool sorted);
    static void ReserveRuntimeInstanceIDs();

    // Production and destruction.
    static Object* Produce(int classID, int32_t instanceID, MemoryLabel label, ObjectCreationMode mode);
    // The caller holds the registry lock.
    static void DeleteObject(Object* object);
    static void DetachFromRegistry(Object* object);
    static void DestructAndFree(Object* object);

private:
    void CacheClassID() { m_Bits = (m_Bits & ~kCachedClassIDMask) | (uint32_t(GetClassID()) << kCachedClassIDShift); }

    int32_t m_InstanceID = 0;
    uint32_t m_Bits = 0;
    EventEntry* m_EventIndex = nullptr;
    ScriptingGCHandle m_ScriptingGCHandle = 0;
    ScriptingObjectPtr m_CachedScriptingObject = nullptr;
};

// The registry lock: recursive, guards every change of the instance-ID map and
// of the runtime-ID counter, and lookups made off the main thread. It is taken
// after the persistent manager's main and integration locks, never before.
void LockObjectRegistry();
void UnlockObjectRegistry();

// Holds the registry lock for a scope.
class ObjectRegistryLock
{
public:
    ObjectRegistryLock() { LockObjectRegistry(); }
    ~ObjectRegistryLock() { UnlockObjectRegistry(); }
    ObjectRegistryLock(const ObjectRegistryLock&) = delete;
    ObjectRegistryLock& operator=(const ObjectRegistryLock&) = delete;
};

// Start-up and shut-down of the registry tables and the instance-ID map.
void InitializeObjectRegistry();
void CleanupObjectRegistry();
// On the main thread the PPtr dereference (map, then loading); elsewhere a
// lookup under the lock, then a threaded read through the persistent store.
Object* InstanceIDToObjectThreadSafe(int32_t instanceID);
// Null for IDs <= 0: runtime objects cannot be reloaded.
Object* LoadObjectByInstanceID(int32_t instanceID);
LocalSerializedObjectIdentifier InstanceIDToLocalIdentifierInFile(int32_t instanceID);
int32_t LocalIdentifierInFileToInstanceID(const LocalSerializedObjectIdentifier& identifier);

// Null is ignored.
void DeleteObjectLocked(Object* object);
// Drops a persistent object from the persistent store first (mode 1).
void DeleteObjectImmediate(Object* object);
void DestroyObjectByInstanceID(int32_t instanceID);

// Main-thread flag set while user callbacks run that must not destroy objects at once.
void SetImmediateDestroyForbidden(bool forbidden);
bool IsImmediateDestroyForbidden();

// What the threaded-loading integration provides: objects produced on a
// loading thread with a fresh runtime ID are handed to it and entered in the
// map on the main thread, so that the map never changes under the main
// thread's unlocked lookups. Without a hook they are entered under the lock.
using DeferredRegistrationHook = void (*)(Object* object);
DeferredRegistrationHook SetDeferredRegistrationHook(DeferredRegistrationHook hook);
