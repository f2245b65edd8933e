/*
 * Checks what a PPtr, which refers to an object by instance ID, gives when it is dereferenced. A
 * live object of a fitting class comes from the map, a missing file object is loaded through the
 * store, and null, dead runtime or wrongly typed references give null. The fake store's load count
 * tells a map lookup from a load. The last test covers the thread-safe lookup from a second
 * thread.
 */
#include "Runtime/objects/PPtr.h"
#include "tests/support/FakePersistentStore.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <thread>

class PPtrTests : public ObjectModelFixture
{
};

TEST_F(PPtrTests, Null_DereferencesToNullWithoutAsking)
{
    FakePersistentStore store;
    SetPersistentStore(&store);
    PPtr<Transform> reference;
    EXPECT_TRUE(reference.IsNull());
    EXPECT_EQ(static_cast<Transform*>(reference), nullptr);
    EXPECT_EQ(store.loadCount, 0);
}

TEST_F(PPtrTests, Live_DereferencesToTheObject)
{
    Transform* transform = NewObject<Transform>();
    PPtr<Transform> reference(transform);
    EXPECT_EQ(reference.GetInstanceID(), transform->GetInstanceID());
    EXPECT_EQ(static_cast<Transform*>(reference), transform);
    EXPECT_EQ(reference.operator->(), transform);
    // A reference typed to a base class accepts an object of a derived class with that ID.
    PPtr<Component> asComponent(transform->GetInstanceID());
    EXPECT_EQ(static_cast<Component*>(asComponent), transform);
}

TEST_F(PPtrTests, DeletedRuntimeObject_GivesNull)
{
    FakePersistentStore store;
    SetPersistentStore(&store);
    Transform* transform = NewObject<Transform>();
    PPtr<Transform> reference(transform);
    DeleteObjectLocked(transform);
    EXPECT_EQ(static_cast<Transform*>(reference), nullptr);
    // A runtime ID has no file behind it, so the store is not asked to load it again.
    EXPECT_EQ(store.loadCount, 0);
}

TEST_F(PPtrTests, DeletedPersistentObject_IsLoadedAgainUnderTheSameID)
{
    FakePersistentStore store;
    store.AddFileObject(90, 4, {1, 3});
    SetPersistentStore(&store);
    PPtr<Transform> reference(90);
    // The conversion to a pointer is what triggers the load; building the reference from 90 only
    // keeps the ID.
    Transform* first = reference;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(store.loadCount, 1);
    // Live now: no second load.
    EXPECT_EQ(static_cast<Transform*>(reference), first);
    EXPECT_EQ(store.loadCount, 1);

    DeleteObjectLocked(first);
    Transform* again = reference;
    ASSERT_NE(again, nullptr);
    // The new object is recognised by its ID and the second load. Comparing it with first would
    // prove nothing, since the allocator may reuse the address.
    EXPECT_EQ(again->GetInstanceID(), 90);
    EXPECT_EQ(store.loadCount, 2);
}

TEST_F(PPtrTests, ObjectOfAnotherClass_GivesNull)
{
    // A reference read from a file can name any object.
    Camera* camera = NewObject<Camera>();
    // Building a reference from a bare ID does not check the class; the mismatch shows only on
    // dereference, as null.
    PPtr<Transform> wrongClass(camera->GetInstanceID());
    EXPECT_EQ(static_cast<Transform*>(wrongClass), nullptr);
    PPtr<Behaviour> base(camera->GetInstanceID());
    EXPECT_EQ(static_cast<Behaviour*>(base), camera);
    PPtr<Object> anything(camera->GetInstanceID());
    EXPECT_EQ(static_cast<Object*>(anything), camera);
}

TEST_F(PPtrTests, TypeString_NamesTheClass)
{
    EXPECT_STREQ(PPtr<Mesh>::GetTypeString(), "PPtr<Mesh>");
    EXPECT_STREQ(PPtr<Object>::GetTypeString(), "PPtr<Object>");
}

TEST_F(PPtrTests, InstanceIDToObjectThreadSafe_OnAnotherThreadLooksUpUnderTheLockAndReadsThreaded)
{
    FakePersistentStore store;
    store.AddFileObject(92, 4, {1, 4});
    SetPersistentStore(&store);
    Transform* live = NewObject<Transform>();
    Object* foundLive = nullptr;
    Object* foundFile = nullptr;
    // Starts non-null so that the final null check proves the worker wrote the result.
    Object* foundDeadRuntime = reinterpret_cast<Object*>(1);
    std::thread worker(
        [&]
        {
            foundLive = InstanceIDToObjectThreadSafe(live->GetInstanceID());
            foundFile = InstanceIDToObjectThreadSafe(92);
            // Nothing live has ID -400, and as a runtime ID it cannot be loaded, so the answer is
            // null.
            foundDeadRuntime = InstanceIDToObjectThreadSafe(-400);
        });
    // The results are plain locals written by the worker, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(foundLive, live);
    ASSERT_NE(foundFile, nullptr);
    EXPECT_EQ(foundFile->GetInstanceID(), 92);
    EXPECT_EQ(foundDeadRuntime, nullptr);
}
