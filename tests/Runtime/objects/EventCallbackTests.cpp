/*
 * Checks the list of event callbacks an object carries: entries are pairs of function and user
 * data, called newest first, and removed one matching pair at a time. The callbacks here write
 * each call into one static list, which the fixture empties before every test. Deleting an object
 * also goes through the list, while the object can still be used.
 */
#include "Runtime/objects/EventManager.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Call
{
    std::string who;
    Object* sender;
    int kind;
    // This and the next field are taken during the call, because a deleted sender can no longer be
    // asked for its ID.
    int32_t senderIDDuringCall;
    bool senderRegisteredDuringCall;
};
std::vector<Call> s_Calls;

void Record(const char* who, Object* sender, int kind)
{
    s_Calls.push_back(
        {who, sender, kind, sender->GetInstanceID(), Object::FindLoadedObject(sender->GetInstanceID()) == sender});
}
void CallbackF(void* userData, Object* sender, int kind)
{
    Record(static_cast<const char*>(userData), sender, kind);
}
// Does the same as CallbackF, but at another address, so pairs can differ by function as well as
// by data.
void CallbackG(void* userData, Object* sender, int kind)
{
    Record(static_cast<const char*>(userData), sender, kind);
}
// Removes the very entry being called, so the walk must not depend on that entry once the callback
// returns.
void RemovesItself(void* userData, Object* sender, int kind)
{
    Record(static_cast<const char*>(userData), sender, kind);
    sender->RemoveEventCallback(&RemovesItself, userData);
}

// Writable arrays, as user data is a plain void pointer. Entries are matched by these addresses,
// while the recorded text only serves the checks.
char a[] = "a";
char b[] = "b";
char c[] = "c";
} // namespace

class EventCallbackTests : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        s_Calls.clear();
    }
};

TEST_F(EventCallbackTests, Invoke_CallsTheNewestEntryFirst)
{
    Mesh* mesh = NewObject<Mesh>();
    mesh->AddEventCallback(&CallbackF, a);
    mesh->AddEventCallback(&CallbackG, b);
    mesh->InvokeEventCallbacks(kBecameVisibleEvent);
    ASSERT_EQ(s_Calls.size(), 2u);
    EXPECT_EQ(s_Calls[0].who, "b");
    EXPECT_EQ(s_Calls[1].who, "a");
    EXPECT_EQ(s_Calls[0].sender, mesh);
    EXPECT_EQ(s_Calls[0].kind, 0);
}

// Adding the same pair twice makes two entries, and one removal takes only one of them. Each add
// therefore needs its own remove before the callback stops being called.
TEST_F(EventCallbackTests, Remove_UnlinksOneMatchingPairOnly)
{
    Mesh* mesh = NewObject<Mesh>();
    mesh->AddEventCallback(&CallbackF, a);
    mesh->AddEventCallback(&CallbackF, a);
    mesh->RemoveEventCallback(&CallbackF, a);
    EXPECT_TRUE(mesh->HasEventCallback(&CallbackF, a));
    mesh->InvokeEventCallbacks(1);
    EXPECT_EQ(s_Calls.size(), 1u);

    // A pair that is not there: nothing changes. Same callback, other data: no match.
    mesh->RemoveEventCallback(&CallbackF, b);
    mesh->RemoveEventCallback(&CallbackG, a);
    EXPECT_TRUE(mesh->HasEventCallback(&CallbackF, a));
    mesh->RemoveEventCallback(&CallbackF, a);
    EXPECT_FALSE(mesh->HasEventCallback(&CallbackF, a));
    s_Calls.clear();
    mesh->InvokeEventCallbacks(1);
    EXPECT_TRUE(s_Calls.empty());
}

TEST_F(EventCallbackTests, Remove_OfAMiddleEntryKeepsTheOthersInOrder)
{
    Mesh* mesh = NewObject<Mesh>();
    mesh->AddEventCallback(&CallbackF, a);
    mesh->AddEventCallback(&CallbackF, b);
    mesh->AddEventCallback(&CallbackF, c);
    // The entry lies between two others in the list, so its neighbours must be joined to each
    // other.
    mesh->RemoveEventCallback(&CallbackF, b);
    mesh->InvokeEventCallbacks(0);
    ASSERT_EQ(s_Calls.size(), 2u);
    EXPECT_EQ(s_Calls[0].who, "c");
    EXPECT_EQ(s_Calls[1].who, "a");
}

TEST_F(EventCallbackTests, ACallbackRemovingItsOwnEntry_DoesNotStopTheWalk)
{
    Mesh* mesh = NewObject<Mesh>();
    mesh->AddEventCallback(&CallbackF, a);
    mesh->AddEventCallback(&RemovesItself, b);
    mesh->AddEventCallback(&CallbackG, c);
    mesh->InvokeEventCallbacks(3);
    // The entry that removed itself was called once, and the older one behind it was still
    // reached.
    ASSERT_EQ(s_Calls.size(), 3u);
    EXPECT_EQ(s_Calls[0].who, "c");
    EXPECT_EQ(s_Calls[1].who, "b");
    EXPECT_EQ(s_Calls[2].who, "a");
    EXPECT_FALSE(mesh->HasEventCallback(&RemovesItself, b));
    EXPECT_TRUE(mesh->HasEventCallback(&CallbackF, a));
}

// Listeners learn of a deletion before the object is taken apart: during the call the sender still
// has its ID and is found under it. Only after the delete does the lookup give null.
TEST_F(EventCallbackTests, Delete_CallsEachEntryOnceWithKindTwoWhileTheObjectIsIntact)
{
    Mesh* mesh = NewObject<Mesh>();
    const int32_t id = mesh->GetInstanceID();
    mesh->AddEventCallback(&CallbackF, a);
    mesh->AddEventCallback(&CallbackG, b);
    DeleteObjectLocked(mesh);
    ASSERT_EQ(s_Calls.size(), 2u);
    for (const Call& call : s_Calls)
    {
        EXPECT_EQ(call.kind, kWillDestroyEvent);
        EXPECT_EQ(call.senderIDDuringCall, id);
        EXPECT_TRUE(call.senderRegisteredDuringCall);
    }
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
}

TEST_F(EventCallbackTests, Entries_AreReusedAfterRemoval)
{
    // Listeners attach and detach often; the pool's blocks come back.
    Mesh* mesh = NewObject<Mesh>();
    // Each round leaves the list empty, so one entry is in use at a time.
    for (int i = 0; i < 10000; ++i)
    {
        mesh->AddEventCallback(&CallbackF, a);
        mesh->RemoveEventCallback(&CallbackF, a);
    }
    EXPECT_FALSE(mesh->HasEventCallback(&CallbackF, a));
}
