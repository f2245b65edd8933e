/*
 * Exercises the life of an object in the instance ID map: production, registration, lookup,
 * deletion and the calls that fall back to a persistent store. Many expectations are literal IDs,
 * so they rely on the runtime counter starting afresh for each test and on the order in which
 * objects are made. Production can register an object at once, under a lock the caller holds, or
 * later at integration. The store, the scripting hooks and the deferral hook are replaced by
 * recorders, whose logs show which calls reached them and in what order.
 */
#include "Runtime/objects/Object.h"
#include "tests/support/FakePersistentStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <new>
#include <thread>
#include <vector>

class ObjectRegistryTests : public ObjectModelFixture
{
};

TEST_F(ObjectRegistryTests, RuntimeIDs_StartAtMinusTwelveAndFallByTwo)
{
    Transform* a = NewObject<Transform>();
    Camera* b = NewObject<Camera>();
    Transform* c = NewObject<Transform>();
    EXPECT_EQ(a->GetInstanceID(), -12);
    EXPECT_EQ(b->GetInstanceID(), -14);
    EXPECT_EQ(c->GetInstanceID(), -16);
    EXPECT_EQ(Object::FindLoadedObject(-14), b);
}

TEST_F(ObjectRegistryTests, ReserveRuntimeInstanceIDs_LowersTheCounterButNeverRaisesIt)
{
    NewObject<Transform>();
    Object::ReserveRuntimeInstanceIDs();
    // The first object took -12, the reservation lowered the counter to -10000, and the next ID is
    // two below that.
    EXPECT_EQ(NewObject<Transform>()->GetInstanceID(), -10002);
    // Already below -10000: the counter goes on.
    Object::ReserveRuntimeInstanceIDs();
    EXPECT_EQ(NewObject<Transform>()->GetInstanceID(), -10004);
}

TEST_F(ObjectRegistryTests, Produce_CachesTheClassIDAndKeepsTheLabel)
{
    Object* object = Object::Produce(65, 0, kMemPhysics, ObjectCreationMode::CreateDefault);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetCachedClassID(), 65);
    EXPECT_EQ(object->GetClassID(), 65);
    EXPECT_EQ(object->GetMemoryLabel(), kMemPhysics);
    EXPECT_EQ(object->GetClassName(), "BoxCollider");
    EXPECT_FALSE(object->IsPersistent());
    EXPECT_EQ(object->GetHideFlags(), 0);
}

TEST_F(ObjectRegistryTests, Produce_WithAFileInstanceID_RegistersItByMode)
{
    Object* byDefault = Object::Produce(4, 20, kMemBaseObject, ObjectCreationMode::CreateDefault);
    EXPECT_EQ(byDefault->GetInstanceID(), 20);
    EXPECT_EQ(Object::FindLoadedObject(20), byDefault);

    Object* underLock;
    {
        // In CreateUnderLock mode the caller holds the registry lock around Produce, and the
        // object is in the map once the call returns.
        ObjectRegistryLock lock;
        underLock = Object::Produce(4, 22, kMemBaseObject, ObjectCreationMode::CreateUnderLock);
    }
    EXPECT_EQ(Object::FindLoadedObject(22), underLock);

    // A loading thread's object enters the map only at integration.
    Object* loaded = Object::Produce(4, 24, kMemBaseObject, ObjectCreationMode::CreateOnLoadingThread);
    // The object already carries its ID and class before it can be found; only the map entry is
    // missing until RegisterLoadedObject runs under the lock.
    EXPECT_EQ(loaded->GetInstanceID(), 24);
    EXPECT_EQ(loaded->GetCachedClassID(), 4);
    EXPECT_EQ(Object::FindLoadedObject(24), nullptr);
    {
        ObjectRegistryLock lock;
        Object::RegisterLoadedObject(loaded);
    }
    EXPECT_EQ(Object::FindLoadedObject(24), loaded);
}

TEST_F(ObjectRegistryTests, Produce_RefusesUnknownAbstractAndOutOfTableClasses)
{
    LogCapture log;
    EXPECT_EQ(Object::Produce(3, 0, kMemBaseObject, ObjectCreationMode::CreateDefault), nullptr);
    EXPECT_EQ(Object::Produce(8, 0, kMemBaseObject, ObjectCreationMode::CreateDefault), nullptr);
    EXPECT_EQ(Object::Produce(0, 0, kMemBaseObject, ObjectCreationMode::CreateDefault), nullptr);
    // IDs 3, 8 and 0 are refused silently. Only 1012 and -5 fall outside the class table and are
    // logged, which gives the count of 2 below.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Object::Produce(1012, 0, kMemBaseObject, ObjectCreationMode::CreateDefault), nullptr);
    EXPECT_EQ(Object::Produce(-5, 0, kMemBaseObject, ObjectCreationMode::CreateDefault), nullptr);
    EXPECT_EQ(log.CountContaining("outside the class table"), 2);
    // A refused production takes no ID.
    EXPECT_EQ(NewObject<Transform>()->GetInstanceID(), -12);
}

TEST_F(ObjectRegistryTests, RegisterInstanceID_KeepsAnExistingEntry)
{
    Object* first = Object::Produce(4, 30, kMemBaseObject, ObjectCreationMode::CreateDefault);
    // CreateOnLoadingThread leaves the second object out of the map, so two objects can share ID
    // 30 until RegisterInstanceID has to choose between them.
    Object* second = Object::Produce(4, 30, kMemBaseObject, ObjectCreationMode::CreateOnLoadingThread);
    Object::RegisterInstanceID(second);
    EXPECT_EQ(Object::FindLoadedObject(30), first);
    // Deleting the one that is not in the map leaves the entry alone.
    DeleteObjectLocked(second);
    EXPECT_EQ(Object::FindLoadedObject(30), first);
}

TEST_F(ObjectRegistryTests, DeleteObject_RemovesFromTheMap)
{
    Transform* transform = NewObject<Transform>();
    const int32_t id = transform->GetInstanceID();
    DeleteObjectLocked(transform);
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
    // Both deletion calls accept null and do nothing.
    DeleteObjectLocked(nullptr);
    DeleteObjectImmediate(nullptr);
}

TEST_F(ObjectRegistryTests, FindAllDerivedObjects_CountsOrCollectsSorted)
{
    // The creation order fixes the IDs: -12 Transform, -14 MeshRenderer, -16 Camera, -18
    // SkinnedMeshRenderer, -20 Texture2D.
    NewObject<Transform>();
    NewObject<MeshRenderer>();
    NewObject<Camera>();
    NewObject<SkinnedMeshRenderer>();
    NewObject<Texture2D>();

    // The 99 already in the vector shows that results are appended. It stays in front although it
    // is the largest, so only the added part is sorted.
    std::vector<int32_t> ids{99};
    // A null collection asks for the count alone.
    EXPECT_EQ(Object::FindAllDerivedObjects(25, nullptr, true), 2);
    EXPECT_EQ(Object::FindAllDerivedObjects(25, &ids, true), 2);
    // Appended, and sorted ascending.
    EXPECT_EQ(ids, (std::vector<int32_t>{99, -18, -14}));

    std::vector<Object*> pointers;
    // Class 2 matches the four objects from -12 to -18 but not the texture at -20, and the
    // pointers come back ordered by ascending instance ID.
    EXPECT_EQ(Object::FindAllDerivedObjectPointers(2, &pointers, true), 4);
    ASSERT_EQ(pointers.size(), 4u);
    EXPECT_EQ(pointers.front()->GetInstanceID(), -18);
    EXPECT_EQ(pointers.back()->GetInstanceID(), -12);
    EXPECT_EQ(Object::FindAllDerivedObjects(56, nullptr, false), 0);
}

TEST_F(ObjectRegistryTests, ClearLoadedInstanceIDs_ZeroesTheLiveOnes)
{
    Object::Produce(4, 40, kMemBaseObject, ObjectCreationMode::CreateDefault);
    // 40 is live and listed twice, so both entries must become 0. 42 and -12 name nothing live
    // here and keep their values.
    int32_t ids[] = {40, 42, 40, -12};
    Object::ClearLoadedInstanceIDs(ids, 4);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 42);
    EXPECT_EQ(ids[2], 0);
    EXPECT_EQ(ids[3], -12);
}

TEST_F(ObjectRegistryTests, HideFlagsAndPersistentBit_UseTheirOwnBits)
{
    Transform* transform = NewObject<Transform>();
    transform->SetHideFlags(0x1D);
    // Only the low four bits are kept: 0x1D is 11101 in binary, and dropping the fifth bit leaves
    // 1101, which is 0xD.
    EXPECT_EQ(transform->GetHideFlags(), 0xD);
    transform->SetIsPersistent(true);
    EXPECT_TRUE(transform->IsPersistent());
    // Setting the persistent bit must not disturb the class ID, memory label or hide flags; the
    // checks that follow would catch an overlap.
    EXPECT_EQ(transform->GetCachedClassID(), 4);
    EXPECT_EQ(transform->GetMemoryLabel(), kMemBaseObject);
    EXPECT_EQ(transform->GetHideFlags(), 0xD);
    transform->SetIsPersistent(false);
    EXPECT_FALSE(transform->IsPersistent());
}

TEST_F(ObjectRegistryTests, DeleteObjectImmediate_ForgetsAPersistentObjectFirst)
{
    FakePersistentStore store;
    SetPersistentStore(&store);
    Object* persistent = Object::Produce(4, 50, kMemBaseObject, ObjectCreationMode::CreateDefault);
    persistent->SetIsPersistent(true);
    Transform* runtime = NewObject<Transform>();
    DeleteObjectImmediate(runtime);
    // The runtime object was never marked persistent, so its deletion does not reach the store.
    EXPECT_TRUE(store.forgotten.empty());
    DeleteObjectImmediate(persistent);
    ASSERT_EQ(store.forgotten.size(), 1u);
    // The recorded pair holds the instance ID and a second value, which is 1 on this path and 0
    // when DestroyObjectByInstanceID makes the call.
    EXPECT_EQ(store.forgotten[0], std::make_pair(50, 1));
    EXPECT_EQ(Object::FindLoadedObject(50), nullptr);
}

TEST_F(ObjectRegistryTests, DestroyObjectByInstanceID_ForgetsTheIDAndDeletesTheLiveObject)
{
    FakePersistentStore store;
    SetPersistentStore(&store);
    Object::Produce(4, 60, kMemBaseObject, ObjectCreationMode::CreateDefault);
    DestroyObjectByInstanceID(60);
    // Nothing live has ID 62, yet the store is still told to forget it. Object 60 was never marked
    // persistent and is reported too, so this path goes by ID and not by the object's flag.
    DestroyObjectByInstanceID(62);
    EXPECT_EQ(Object::FindLoadedObject(60), nullptr);
    EXPECT_EQ(store.forgotten, (std::vector<std::pair<int32_t, int>>{{60, 0}, {62, 0}}));
}

TEST_F(ObjectRegistryTests, IsObjectAvailable_AsksTheStoreForObjectsNotLive)
{
    EXPECT_FALSE(Object::IsObjectAvailable(70));
    FakePersistentStore store;
    store.AddFileObject(70, 4, {1, 7});
    SetPersistentStore(&store);
    EXPECT_TRUE(Object::IsObjectAvailable(70));
    EXPECT_FALSE(Object::IsObjectAvailable(72));
    EXPECT_TRUE(Object::IsObjectAvailable(NewObject<Transform>()->GetInstanceID()));
    // Availability is answered without loading, even for ID 70, which exists only in the store.
    EXPECT_EQ(store.loadCount, 0);
}

TEST_F(ObjectRegistryTests, LoadObjectByInstanceID_NeverLoadsRuntimeIDs)
{
    FakePersistentStore store;
    // The store does hold an entry for -12, so the null result below comes from the rule against
    // loading runtime IDs and not from missing data.
    store.AddFileObject(-12, 4, {1, 1});
    store.AddFileObject(80, 4, {1, 2});
    SetPersistentStore(&store);
    EXPECT_EQ(LoadObjectByInstanceID(0), nullptr);
    EXPECT_EQ(LoadObjectByInstanceID(-12), nullptr);
    Object* loaded = LoadObjectByInstanceID(80);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), 80);
    // The one load belongs to ID 80; neither 0 nor -12 got as far as the store's load.
    EXPECT_EQ(store.loadCount, 1);
}

TEST_F(ObjectRegistryTests, WithoutAStore_NothingIsPersistent)
{
    EXPECT_EQ(LoadObjectByInstanceID(80), nullptr);
    EXPECT_EQ(InstanceIDToObjectThreadSafe(80), nullptr);
    // With no store, both directions of the mapping answer with zeros and do not fail.
    const LocalSerializedObjectIdentifier place = InstanceIDToLocalIdentifierInFile(80);
    EXPECT_EQ(place.localSerializedFileIndex, 0);
    EXPECT_EQ(place.localIdentifierInFile, 0);
    EXPECT_EQ(LocalIdentifierInFileToInstanceID({1, 5}), 0);
}

TEST_F(ObjectRegistryTests, ImmediateDestroyForbidden_IsAPlainFlag)
{
    EXPECT_FALSE(IsImmediateDestroyForbidden());
    SetImmediateDestroyForbidden(true);
    EXPECT_TRUE(IsImmediateDestroyForbidden());
    SetImmediateDestroyForbidden(false);
    EXPECT_FALSE(IsImmediateDestroyForbidden());
}

namespace
{
// Record of the calls made through the scripting hooks. It is shared at file level because the
// hooks are plain functions and cannot capture a test's locals.
struct HookLog
{
    std::vector<ScriptingObjectPtr> pinned;
    std::vector<ScriptingGCHandle> freed;
    std::vector<std::pair<ScriptingObjectPtr, Object*>> cachedPointers;
};
HookLog s_HookLog;

ScriptingGCHandle PinObject(ScriptingObjectPtr object)
{
    s_HookLog.pinned.push_back(object);
    // The handle is numbered after the push, so the first pin gives 0x1001 and the second 0x1002.
    return ScriptingGCHandle(0x1000 + s_HookLog.pinned.size());
}
void FreeHandle(ScriptingGCHandle handle)
{
    s_HookLog.freed.push_back(handle);
}
void SetCachedPointer(ScriptingObjectPtr wrapper, Object* native)
{
    s_HookLog.cachedPointers.emplace_back(wrapper, native);
}
} // namespace

TEST_F(ObjectRegistryTests, CachedScriptingObject_IsPinnedAndReleasedOnDeletion)
{
    // Handle numbers come from the size of the pinned list, so leftovers from an earlier test
    // would shift the expected 0x1001.
    s_HookLog = HookLog();
    ScriptingHooks hooks;
    hooks.newGCHandle = &PinObject;
    hooks.freeGCHandle = &FreeHandle;
    hooks.setCachedPtrOnWrapper = &SetCachedPointer;
    // Named so that it lives until the end of the test; an unnamed temporary would be destroyed at
    // the end of this statement.
    const ScriptingLink link(hooks);

    // A made-up address serves as the wrapper, since the recording hooks only store it and never
    // dereference it.
    auto* twin = reinterpret_cast<ScriptingObjectPtr>(uintptr_t(0x5000));
    Transform* transform = NewObject<Transform>();
    transform->SetCachedScriptingObject(twin);
    EXPECT_EQ(transform->GetCachedScriptingObject(), twin);
    EXPECT_EQ(transform->GetScriptingGCHandle(), ScriptingGCHandle(0x1001));

    DeleteObjectLocked(transform);
    EXPECT_EQ(s_HookLog.freed, (std::vector<ScriptingGCHandle>{0x1001}));
    // One entry means that attaching the twin did not go through this hook. Deletion did, passing
    // null so that the wrapper no longer points at the dead object.
    ASSERT_EQ(s_HookLog.cachedPointers.size(), 1u);
    EXPECT_EQ(s_HookLog.cachedPointers[0].first, twin);
    EXPECT_EQ(s_HookLog.cachedPointers[0].second, nullptr);
}

TEST_F(ObjectRegistryTests, CachedScriptingObject_ReplacingATwinReleasesTheOldOne)
{
    s_HookLog = HookLog();
    ScriptingHooks hooks;
    hooks.newGCHandle = &PinObject;
    hooks.freeGCHandle = &FreeHandle;
    hooks.setCachedPtrOnWrapper = &SetCachedPointer;
    const ScriptingLink link(hooks);

    auto* first = reinterpret_cast<ScriptingObjectPtr>(uintptr_t(0x5000));
    auto* second = reinterpret_cast<ScriptingObjectPtr>(uintptr_t(0x6000));
    Transform* transform = NewObject<Transform>();
    transform->SetCachedScriptingObject(first);
    transform->SetCachedScriptingObject(second);
    // Replacing the twin frees the first handle and pins the second object, which receives 0x1002.
    EXPECT_EQ(s_HookLog.freed, (std::vector<ScriptingGCHandle>{0x1001}));
    EXPECT_EQ(transform->GetScriptingGCHandle(), ScriptingGCHandle(0x1002));
    transform->SetCachedScriptingObject(nullptr);
    EXPECT_EQ(transform->GetCachedScriptingObject(), nullptr);
    // Clearing the twin frees 0x1002 and resets the handle to 0, without pinning anything new.
    EXPECT_EQ(transform->GetScriptingGCHandle(), ScriptingGCHandle(0));
    EXPECT_EQ(s_HookLog.freed, (std::vector<ScriptingGCHandle>{0x1001, 0x1002}));
}

namespace
{
std::vector<Object*> s_Deferred;
// Only records the object; it does not register it, so the test can look at the state between
// production and integration.
void DeferRegistration(Object* object)
{
    s_Deferred.push_back(object);
}
} // namespace

TEST_F(ObjectRegistryTests, RuntimeObjectOfALoadingThread_WaitsForIntegrationWhenAHookIsInstalled)
{
    s_Deferred.clear();
    SetDeferredRegistrationHook(&DeferRegistration);
    Object* produced = nullptr;
    std::thread loader(
        [&] { produced = Object::Produce(4, 0, kMemBaseObject, ObjectCreationMode::CreateOnLoadingThread); });
    // Joining first guarantees that the loader has finished writing before the main thread reads
    // produced and s_Deferred or removes the hook.
    loader.join();
    SetDeferredRegistrationHook(nullptr);
    ASSERT_NE(produced, nullptr);
    // The ID is assigned during production, so a deferred object has its final ID before it is in
    // the map.
    EXPECT_EQ(produced->GetInstanceID(), -12);
    EXPECT_EQ(produced->GetCachedClassID(), 4);
    // The main thread's unlocked lookups never see the map change under them.
    EXPECT_EQ(Object::FindLoadedObject(-12), nullptr);
    EXPECT_EQ(s_Deferred, (std::vector<Object*>{produced}));
    {
        ObjectRegistryLock lock;
        Object::RegisterLoadedObject(produced);
    }
    EXPECT_EQ(Object::FindLoadedObject(-12), produced);
}

TEST_F(ObjectRegistryTests, RuntimeObjectOfALoadingThread_WithoutAHookIsRegisteredUnderTheLock)
{
    Object* produced = nullptr;
    std::thread loader(
        [&] { produced = Object::Produce(4, 0, kMemBaseObject, ObjectCreationMode::CreateOnLoadingThread); });
    loader.join();
    ASSERT_NE(produced, nullptr);
    // Without a hook there is no integration step to wait for: the object can be found as soon as
    // Produce has returned.
    EXPECT_EQ(Object::FindLoadedObject(produced->GetInstanceID()), produced);
}

TEST_F(ObjectRegistryTests, ProducedObjects_KnowTheirAllocatorHandedThemOut)
{
#if defined(NEXIL_SYSTEM_MALLOC)
    GTEST_SKIP() << "every label goes to plain malloc";
#endif
    Object* object = Object::Produce(4, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    EXPECT_TRUE(object->IsHeapAllocated());
    EXPECT_EQ(object->GetMemoryLabel(), kMemBaseObject);
}

TEST_F(ObjectRegistryTests, IsHeapAllocated_IsWhatTheLabelsAllocatorSaysOfTheObjectsAddress)
{
#if defined(NEXIL_SYSTEM_MALLOC)
    GTEST_SKIP() << "every label goes to plain malloc";
#endif
    // What the object's label's allocator answers for the address, asked before
    // the object is made there; a block handed out by it is its own in any case.
    struct Case
    {
        const char* where;
        MemoryLabel blockLabel; // kMemLabelCount: plain operator new
        size_t blockSize;
        size_t offset;
    };
    const Case cases[] = {
        {"a small block of the label", kMemBaseObject, sizeof(Transform), 0},
        {"a large block of the label", kMemBaseObject, size_t(1) << 20, 0},
        {"inside a small block of the label", kMemBaseObject, sizeof(Transform) + 64, 64},
        {"inside a large block of the label", kMemBaseObject, size_t(1) << 20, 4096},
        {"a block of another label", kMemPhysics, sizeof(Transform), 0},
        {"a block of the temporary allocator", kMemTempAlloc, sizeof(Transform), 0},
        {"a block of plain operator new", kMemLabelCount, sizeof(Transform), 0},
    };
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(kMemBaseObject);
    ASSERT_NE(allocator, nullptr);
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.where);
        const bool plainNew = testCase.blockLabel == kMemLabelCount;
        void* block = plainNew ? ::operator new(testCase.blockSize, std::align_val_t(16))
                               : MemAlloc(testCase.blockSize, testCase.blockLabel, 16);
        ASSERT_NE(block, nullptr);
        void* at = static_cast<char*>(block) + testCase.offset;
        // The expected value is the allocator's own answer, because ownership of an inner address
        // or of another label's block depends on the allocator.
        const bool expected = allocator->OwnsPointer(at);
        // Only the start of a block from the object's own label has a fixed answer, which keeps
        // the comparison below from passing on false alone.
        if (testCase.blockLabel == kMemBaseObject && testCase.offset == 0)
        {
            EXPECT_TRUE(expected);
        }
        // The object is given kMemBaseObject whatever block it sits in, so its label and the real
        // source of its memory can disagree.
        auto* object = new (at) Transform(kMemBaseObject, ObjectCreationMode::CreateDefault);
        EXPECT_EQ(object->IsHeapAllocated(), expected);
        // Placement new needs an explicit destructor call. The memory is then returned from the
        // start of the block, not from the object's address, by the route that supplied it.
        object->~Transform();
        if (plainNew)
            ::operator delete(block, std::align_val_t(16));
        else
            MemFree(block, testCase.blockLabel);
    }
    Transform onTheStack(kMemBaseObject, ObjectCreationMode::CreateDefault);
    EXPECT_FALSE(onTheStack.IsHeapAllocated());
}
