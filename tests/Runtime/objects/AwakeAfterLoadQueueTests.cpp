/*
 * Checks how AwakeAfterLoadQueue sorts objects into buckets by class and wakes them bucket by
 * bucket. Woken objects leave records in the shared AwakeLog, and the tests compare the IDs,
 * classes or modes found there with an expected sequence. AwakeAll and AwakeSortedByInstanceID put
 * a bucket in ascending ID order, while AwakeInExecutionOrder keeps the add order except for
 * scripts, which follow their execution order. Those orders come from a map in this file, which
 * the queue reaches through the ScriptingLink made in SetUp. Waking leaves the items queued, so a
 * test that wants a second pass alone clears the log first.
 */
#include "Runtime/objects/AwakeAfterLoadQueue.h"

#include "Runtime/objects/ScriptingHooks.h"
#include "Runtime/objects/TagManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/ManagerStandIns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

// The manager stand-ins, under the engine's class names.
using namespace standin;

namespace
{
// Execution orders of script behaviours by instance ID; a behaviour not in
// the map has no script.
std::map<int32_t, int> s_ScriptOrders;

// Reached through the hook set in SetUp whenever a script's order is needed. It dereferences its
// argument unchecked, so an ID without an object must be dealt with before the hook is called. A
// behaviour missing from the map gets 0, the same as one entered with order 0.
int FakeScriptExecutionOrder(Object* behaviour)
{
    const auto it = s_ScriptOrders.find(behaviour->GetInstanceID());
    return it != s_ScriptOrders.end() ? it->second : 0;
}

// Gives the IDs in waking order, with repeats. Comparing the whole vector therefore checks the
// order, the number of wakes and the absence of other objects in one step.
std::vector<int32_t> WokenIDs()
{
    std::vector<int32_t> ids;
    for (const AwakeRecord& record : AwakeLog())
        ids.push_back(record.instanceID);
    return ids;
}

// The same sequence by class, for tests that create their objects inside the Add call and keep no
// pointer to ask for an ID.
std::vector<int> WokenClasses()
{
    std::vector<int> classes;
    for (const AwakeRecord& record : AwakeLog())
        classes.push_back(record.classID);
    return classes;
}

// Gives each test an empty queue, an empty order map and a live scripting link. Tests that loop
// over several cases build a queue of their own per round, because items stay queued after waking.
class AwakeAfterLoadQueueTest : public ManagerFixture
{
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        // The map is static and outlives a test. An entry left behind would give an order to a
        // later object that happened to get the same ID.
        s_ScriptOrders.clear();
        ScriptingHooks hooks;
        hooks.getScriptExecutionOrder = &FakeScriptExecutionOrder;
        scriptingLink.emplace(hooks);
    }
    void TearDown() override
    {
        // The link goes before the base teardown, in reverse of SetUp. The reset does nothing if
        // the test has already dropped the link.
        scriptingLink.reset();
        ManagerFixture::TearDown();
    }

    // Two script behaviours with the given orders; the second made has the smaller (more negative) ID.
    std::pair<Object*, Object*> TwoScripts(int firstOrder, int secondOrder)
    {
        Object* first = NewObject<RecordingScriptBehaviour>();
        Object* second = NewObject<RecordingScriptBehaviour>();
        s_ScriptOrders[first->GetInstanceID()] = firstOrder;
        s_ScriptOrders[second->GetInstanceID()] = secondOrder;
        return {first, second};
    }

    AwakeAfterLoadQueue queue{kMemTempAlloc};
    // Optional so that it can be made after the base SetUp, and so that a test can drop it halfway
    // to see the queue work without the bridge.
    std::optional<ScriptingLink> scriptingLink;
};
} // namespace

// The lookup is static and needs only a class ID, so no objects are made. The rows cover a class
// that names its own bucket, then what derivation gives (component or manager), then the assets
// bucket for everything else, including IDs that have no class.
TEST_F(AwakeAfterLoadQueueTest, QueueIndexForClassID_AClassesOwnBucketDecidesBeforeDerivation)
{
    struct Case
    {
        int classID;
        int bucket;
    };
    // The stand-ins under 95, 114, 156, 50, 54 and 223 name their own buckets, as the engine's classes do.
    const Case cases[] = {
        {95, AwakeAfterLoadQueue::kLateComponentQueue},           // a component, but wakes after them
        {114, AwakeAfterLoadQueue::kScriptQueue},                 // script behaviours
        {156, AwakeAfterLoadQueue::kLateAssetQueue},              // an asset with its own bucket
        {50, AwakeAfterLoadQueue::kFirstComponentQueue},          // a component that wakes first
        {54, AwakeAfterLoadQueue::kFirstComponentQueue},
        {1, AwakeAfterLoadQueue::kGameObjectAndComponentQueue},   // GameObject
        {223, AwakeAfterLoadQueue::kSecondComponentQueue},        // a behaviour, but wakes alone
        {33, AwakeAfterLoadQueue::kGameObjectAndComponentQueue},  // any other component
        {8, AwakeAfterLoadQueue::kGameObjectAndComponentQueue},   // an abstract component class
        {129, AwakeAfterLoadQueue::kManagersQueue},               // a global manager
        {104, AwakeAfterLoadQueue::kManagersQueue},               // a level manager
        {TagManager::kClassID, AwakeAfterLoadQueue::kManagersQueue},
        {21, AwakeAfterLoadQueue::kAssetsQueue},                  // an asset
        {18, AwakeAfterLoadQueue::kAssetsQueue},                  // EditorExtension: neither component nor manager
        {0, AwakeAfterLoadQueue::kAssetsQueue},
        {199, AwakeAfterLoadQueue::kAssetsQueue},                 // not registered
        {5000, AwakeAfterLoadQueue::kAssetsQueue},                // outside the class table
    };
    for (const Case& c : cases)
    {
        // Names the class ID in a failure message, since all rows share one EXPECT line.
        SCOPED_TRACE(c.classID);
        EXPECT_EQ(AwakeAfterLoadQueue::QueueIndexForClassID(c.classID), c.bucket);
    }
}

// Nine objects cover eight buckets, with two of them sharing the game-object bucket. The reversed
// add order makes sure that the expected sequence cannot come from adding alone.
TEST_F(AwakeAfterLoadQueueTest, AwakeAll_WakesTheBucketsInClassGroupOrderWithMode3)
{
    // Added in the reverse of the waking order.
    queue.Add(NewObject<RecordingScriptBehaviour>());
    queue.Add(NewObject<RecordingTerrainData>());
    queue.Add(NewObject<RecordingAnimator>());
    queue.Add(NewObject<RecordingComponent>());
    queue.Add(NewObject<RecordingGameObject>());
    queue.Add(NewObject<RecordingCanvas>());
    queue.Add(NewObject<RecordingRigidbody>());
    queue.Add(NewObject<RecordingAsset>());
    queue.Add(NewObject<AudioManager>());

    queue.AwakeAll();

    // Within the game-object bucket the smaller ID (the game object, made later) wakes first.
    const std::vector<int> expected = {AudioManager::kClassID,         RecordingAsset::kClassID,
                                       RecordingRigidbody::kClassID,   RecordingCanvas::kClassID,
                                       RecordingGameObject::kClassID,  RecordingComponent::kClassID,
                                       RecordingAnimator::kClassID,    RecordingTerrainData::kClassID,
                                       RecordingScriptBehaviour::kClassID};
    EXPECT_EQ(WokenClasses(), expected);
    for (const AwakeRecord& record : AwakeLog())
        EXPECT_EQ(record.awakeMode, kAwakeFromLoadQueue);
}

TEST_F(AwakeAfterLoadQueueTest, Animator_WakesAfterEveryOtherComponentAndBeforeScripts)
{
    Object* script = NewObject<RecordingScriptBehaviour>();
    Object* animator = NewObject<RecordingAnimator>();
    Object* component = NewObject<RecordingComponent>();
    Object* gameObject = NewObject<RecordingGameObject>();
    for (Object* object : {script, animator, component, gameObject})
        queue.Add(object);

    // Inside a bucket this form keeps the add order, so the component wakes before the game object
    // although the game object, made later, has the smaller ID. The mode given here must reach
    // each object unchanged.
    queue.AwakeInExecutionOrder(kActivateAwakeFromLoad);

    const std::vector<int32_t> expected = {component->GetInstanceID(), gameObject->GetInstanceID(),
                                           animator->GetInstanceID(), script->GetInstanceID()};
    EXPECT_EQ(WokenIDs(), expected);
    for (const AwakeRecord& record : AwakeLog())
        EXPECT_EQ(record.awakeMode, kActivateAwakeFromLoad);
}

TEST_F(AwakeAfterLoadQueueTest, SortedByInstanceID_SortsEachBucketAscending_InExecutionOrderKeepsAddOrder)
{
    Object* a = NewObject<RecordingComponent>();
    Object* b = NewObject<RecordingComponent>();
    Object* c = NewObject<RecordingComponent>();
    // New objects get falling IDs, so a > b > c. The expected lists below depend on it.
    ASSERT_GT(a->GetInstanceID(), c->GetInstanceID());
    // With IDs such as -1, -2 and -3 for a, b and c, the items go in as -2, -1, -3. That is
    // neither ascending nor descending, so the sorted form has to sort them and cannot just keep
    // or reverse the bucket.
    for (Object* object : {b, a, c})
        queue.Add(object);

    queue.AwakeInExecutionOrder(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(WokenIDs(), (std::vector<int32_t>{b->GetInstanceID(), a->GetInstanceID(), c->GetInstanceID()}));

    AwakeLog().clear();
    // No new Add is needed: the first pass left the three items in the bucket.
    queue.AwakeSortedByInstanceID(kAwakeFromLoadQueue);
    EXPECT_EQ(WokenIDs(), (std::vector<int32_t>{c->GetInstanceID(), b->GetInstanceID(), a->GetInstanceID()}));
}

// The sorted form reverses a bucket whose IDs never increase, keeps an
// ascending one and sorts the rest. Equal IDs belong to distinct objects here
// (made on a loading thread, outside the map), so the test sees which of them
// ends up first; the reference is that rule applied to the items as added.
TEST_F(AwakeAfterLoadQueueTest, SortedByInstanceID_ReversesKeepsOrSortsAsTheRuleDoes_EqualIDsIncluded)
{
    // For example, {9, 8, 8, 5, 5, 3} never rises and is reversed, which also swaps the two 8s and
    // the two 5s. {1, 3, 3, 5} is kept as it is, and {3, 9, 7, 5, 1} has to be sorted.
    const std::vector<int32_t> cases[] = {
        {},
        {5},
        {5, 5},
        {9, 7, 5, 3},
        {9, 7, 5, 3, 1},
        {9, 8, 8, 5, 5, 3},
        {8, 8, 8},
        {1, 3, 5},
        {1, 3, 3, 5},
        {3, 9, 7, 5, 1},    // rises at the front
        {9, 7, 5, 1, 3},    // rises at the back
        {8, 7, 8, 3},       // rises in the middle, after a swap of the ends
        {9, 8, 8, 5, 7, 3}, // rises in the middle, with equal IDs on the way
        {7, 6, 5, 6, 5, 4, 3, 2},
        {5, 9, 1, 7, 3},
    };
    // Both comparisons look at the ID alone. Items with equal IDs are ties, and where they end up
    // depends on the operation applied to the bucket.
    const auto byID = [](const AwakeAfterLoadQueue::Item& lhs, const AwakeAfterLoadQueue::Item& rhs) {
        return lhs.instanceID < rhs.instanceID;
    };
    const auto byDescendingID = [](const AwakeAfterLoadQueue::Item& lhs, const AwakeAfterLoadQueue::Item& rhs) {
        return lhs.instanceID > rhs.instanceID;
    };
    for (const std::vector<int32_t>& ids : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(ids));
        AwakeAfterLoadQueue fresh(kMemTempAlloc);
        std::vector<Object*> objects;
        for (const int32_t id : ids)
        {
            objects.push_back(Object::Produce(RecordingAsset::kClassID, id, kMemBaseObject,
                                              ObjectCreationMode::CreateOnLoadingThread));
            ASSERT_NE(objects.back(), nullptr);
            fresh.Add(objects.back());
        }
        // The items are copied before waking, because waking rearranges the bucket itself and the
        // add order would be lost.
        std::vector<AwakeAfterLoadQueue::Item> expected;
        for (size_t i = 0; i < fresh.GetBucketSize(AwakeAfterLoadQueue::kAssetsQueue); ++i)
            expected.push_back(fresh.GetItem(AwakeAfterLoadQueue::kAssetsQueue, i));
        // The order of the checks matters. {8, 8, 8} is both descending and ascending, and testing
        // for descending first means it is reversed, so the object added last comes first.
        // std::sort is not stable, so for ties in the last branch the reference needs the same
        // items, comparison and starting order as the queue.
        if (std::is_sorted(expected.begin(), expected.end(), byDescendingID))
            std::reverse(expected.begin(), expected.end());
        else if (!std::is_sorted(expected.begin(), expected.end(), byID))
            std::sort(expected.begin(), expected.end(), byID);
        AwakeLog().clear();

        fresh.AwakeSortedByInstanceID(kAwakeFromLoadQueue);

        ASSERT_EQ(fresh.GetBucketSize(AwakeAfterLoadQueue::kAssetsQueue), expected.size());
        std::vector<int32_t> expectedIDs;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            // Compares pointers, because two swapped objects with equal IDs would look the same in
            // the ID list checked afterwards.
            EXPECT_EQ(fresh.GetItem(AwakeAfterLoadQueue::kAssetsQueue, i).object, expected[i].object) << i;
            expectedIDs.push_back(expected[i].instanceID);
        }
        EXPECT_EQ(WokenIDs(), expectedIDs);
        // The objects are deleted by hand before the next case, which uses several of the same IDs
        // again.
        for (Object* object : objects)
            DeleteObjectLocked(object);
    }
}

TEST_F(AwakeAfterLoadQueueTest, ScriptOrders_LowerOrderWakesFirstWhicheverIDItHas)
{
    for (const bool olderIsEarly : {true, false})
    {
        SCOPED_TRACE(olderIsEarly);
        // The two rounds swap which script has order -100, so the early one has the greater ID in
        // one round and the smaller ID in the other. A queue that sorted by ID would fail one of
        // them.
        const auto [older, newer] = olderIsEarly ? TwoScripts(-100, 0) : TwoScripts(0, -100);
        Object* early = olderIsEarly ? older : newer;
        Object* late = olderIsEarly ? newer : older;
        AwakeAfterLoadQueue scripts(kMemTempAlloc);
        // The late script goes in first in both rounds, so keeping the add order would also fail.
        scripts.Add(late);
        scripts.Add(early);
        AwakeLog().clear();

        scripts.AwakeInExecutionOrder(kActivateAwakeFromLoad);

        EXPECT_EQ(WokenIDs(), (std::vector<int32_t>{early->GetInstanceID(), late->GetInstanceID()}));
        // The free comparison function must agree with the queue, and must answer false when the
        // arguments are swapped.
        EXPECT_TRUE(CompareInstanceIDsByExecutionOrder(early->GetInstanceID(), late->GetInstanceID()));
        EXPECT_FALSE(CompareInstanceIDsByExecutionOrder(late->GetInstanceID(), early->GetInstanceID()));
    }
}

TEST_F(AwakeAfterLoadQueueTest, EqualScriptOrders_InExecutionOrderWakesGreaterIDFirst_SortedFormSmallerFirst)
{
    const auto [older, newer] = TwoScripts(7, 7);
    ASSERT_GT(older->GetInstanceID(), newer->GetInstanceID());
    // The newer script goes in first, so waking the older one first cannot be a leftover of the
    // add order. For equal orders it has to come from the greater ID.
    queue.Add(newer);
    queue.Add(older);

    queue.AwakeInExecutionOrder(kActivateAwakeFromLoad);
    EXPECT_EQ(WokenIDs(), (std::vector<int32_t>{older->GetInstanceID(), newer->GetInstanceID()}));

    AwakeLog().clear();
    queue.AwakeSortedByInstanceID(kAwakeFromLoadQueue);
    EXPECT_EQ(WokenIDs(), (std::vector<int32_t>{newer->GetInstanceID(), older->GetInstanceID()}));
}

TEST_F(AwakeAfterLoadQueueTest, ScriptWithoutScript_CountsAsOrderZero)
{
    Object* negative = NewObject<RecordingScriptBehaviour>();
    // This one is deliberately left out of the order map, so it must land between -3 and 5.
    Object* noScript = NewObject<RecordingScriptBehaviour>();
    Object* positive = NewObject<RecordingScriptBehaviour>();
    s_ScriptOrders[negative->GetInstanceID()] = -3;
    s_ScriptOrders[positive->GetInstanceID()] = 5;
    // Added as 5, 0, -3, the exact reverse of the expected waking order.
    for (Object* object : {positive, noScript, negative})
        queue.Add(object);

    queue.AwakeInExecutionOrder(kActivateAwakeFromLoad);
    EXPECT_EQ(WokenIDs(), (std::vector<int32_t>{negative->GetInstanceID(), noScript->GetInstanceID(),
                                                positive->GetInstanceID()}));

    // Without the scripting bridge every behaviour is order 0: greater ID first.
    scriptingLink.reset();
    AwakeLog().clear();
    queue.AwakeInExecutionOrder(kActivateAwakeFromLoad);
    // The same list as before, but for another reason: the objects were made in this sequence, so
    // their IDs fall from negative to positive.
    EXPECT_EQ(WokenIDs(), (std::vector<int32_t>{negative->GetInstanceID(), noScript->GetInstanceID(),
                                                positive->GetInstanceID()}));
    EXPECT_EQ(GetScriptExecutionOrder(positive->GetInstanceID()), 0);
}

// Which objects have an order is the bridge's to say; the object model only
// resolves the ID.
TEST_F(AwakeAfterLoadQueueTest, GetScriptExecutionOrder_AsksTheBridgeForTheObjectBehindTheID)
{
    Object* script = NewObject<RecordingScriptBehaviour>();
    s_ScriptOrders[script->GetInstanceID()] = 42;

    EXPECT_EQ(GetScriptExecutionOrder(script->GetInstanceID()), 42);
    // Neither ID has a loaded object behind it, so the lookup must return 0 without passing a null
    // object to the hook.
    EXPECT_EQ(GetScriptExecutionOrder(0), 0);
    EXPECT_EQ(GetScriptExecutionOrder(123456), 0);
}

TEST_F(AwakeAfterLoadQueueTest, CompareInstanceIDsByExecutionOrder_OrderThenAscendingID)
{
    const auto [older, newer] = TwoScripts(7, 7);
    Object* early = NewObject<RecordingScriptBehaviour>();
    s_ScriptOrders[early->GetInstanceID()] = -1;
    const int32_t olderID = older->GetInstanceID();
    const int32_t newerID = newer->GetInstanceID();
    const int32_t earlyID = early->GetInstanceID();

    // With both orders at 7 the smaller ID counts as earlier. This is the opposite of
    // AwakeInExecutionOrder, which wakes the greater ID first among equal orders.
    EXPECT_TRUE(CompareInstanceIDsByExecutionOrder(newerID, olderID));
    EXPECT_FALSE(CompareInstanceIDsByExecutionOrder(olderID, newerID));
    // Order -1 comes before order 7, and the order is compared before the ID is looked at.
    EXPECT_TRUE(CompareInstanceIDsByExecutionOrder(earlyID, olderID));
    EXPECT_FALSE(CompareInstanceIDsByExecutionOrder(olderID, earlyID));
    // An ID must not come before itself. Standard sorting functions require this strict ordering
    // of a comparison.
    EXPECT_FALSE(CompareInstanceIDsByExecutionOrder(olderID, olderID));
}

TEST_F(AwakeAfterLoadQueueTest, DeletedObject_IsSkippedWithoutAMessage)
{
    Object* kept = NewObject<RecordingComponent>();
    Object* deleted = NewObject<RecordingComponent>();
    queue.Add(kept);
    queue.Add(deleted);
    // A null pointer is accepted by Add and passed over silently when waking.
    queue.Add(nullptr);
    // Deleted only after it was queued, so its item still holds the old pointer and ID. Waking
    // must notice that the object is gone before using that pointer.
    DeleteObjectLocked(deleted);

    LogCapture log;
    queue.AwakeAll();
    queue.AwakeInExecutionOrder(kActivateAwakeFromLoad);

    // The kept object appears twice because the queue was woken twice and the log was not cleared
    // in between.
    EXPECT_EQ(WokenIDs(), (std::vector<int32_t>{kept->GetInstanceID(), kept->GetInstanceID()}));
    EXPECT_TRUE(log.Entries().empty());
}

// The queue wakes its objects through their pointers only while none left the
// registry; an awake that destroys a queued object makes it look them up again.
TEST_F(AwakeAfterLoadQueueTest, AnAwakeThatDestroysALaterObject_SkipsIt_InEitherOrder)
{
    // Static so that the awake action below can use it without capturing anything.
    static Object* s_Doomed = nullptr;
    for (const bool inExecutionOrder : {false, true})
    {
        AwakeAfterLoadQueue fresh(kMemTempAlloc);
        Object* destroyer = NewObject<RecordingComponent>();
        Object* doomed = NewObject<RecordingComponent>();
        Object* last = NewObject<RecordingComponent>();
        s_Doomed = doomed;
        const int32_t destroyerID = destroyer->GetInstanceID();
        const int32_t lastID = last->GetInstanceID();
        // In ascending ID order, so that the sorted form keeps it.
        std::vector<Object*> objects{destroyer, doomed, last};
        std::sort(objects.begin(), objects.end(),
                  [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        for (Object* object : objects)
            fresh.Add(object);
        AwakeLog().clear();
        AwakeActionSlot() = [](Object& woken) {
            // The doomed object does not delete itself if it is the one being woken. Clearing the
            // pointer before the delete makes sure that later wakes do not delete it again.
            if (s_Doomed != nullptr && &woken != s_Doomed)
            {
                Object* doomedObject = s_Doomed;
                s_Doomed = nullptr;
                DeleteObjectLocked(doomedObject);
            }
        };
        if (inExecutionOrder)
            fresh.AwakeInExecutionOrder(kActivateAwakeFromLoad);
        else
            fresh.AwakeAll();
        // The slot is shared, so it is emptied before anything else can wake with this action
        // still set.
        AwakeActionSlot() = nullptr;

        // Whichever wakes first destroys the doomed one, unless it is the doomed one.
        const std::vector<int32_t> woken = WokenIDs();
        EXPECT_EQ(std::count(woken.begin(), woken.end(), destroyerID), 1);
        EXPECT_EQ(std::count(woken.begin(), woken.end(), lastID), 1);
        EXPECT_LE(woken.size(), 3u);
        // IDs fall as objects are made, so ascending order is last, doomed, destroyer. The object
        // called last therefore wakes first and destroys the doomed one before its turn, which
        // leaves two wakes.
        if (objects.front() != doomed)
        {
            EXPECT_EQ(woken.size(), 2u) << "the destroyed object is not woken";
        }
    }
}

// An awake may add to the queue it is woken from. Items added to the bucket
// being woken wake after the rest in their add order, even when the bucket
// has to grow for them; a later bucket wakes them in its turn, an earlier one
// never. Every object wakes once.
TEST_F(AwakeAfterLoadQueueTest, AnAwakeThatAddsToTheQueue_WakesTheAddedOnceEach_InEitherOrder)
{
    // Both are static because the awake action captures nothing. They are set again in each round,
    // as the first wake empties the list.
    static AwakeAfterLoadQueue* s_Queue = nullptr;
    static std::vector<Object*> s_ToAdd;
    for (const bool inExecutionOrder : {false, true})
    {
        SCOPED_TRACE(inExecutionOrder);
        AwakeAfterLoadQueue fresh(kMemTempAlloc);
        // Kept small so that the three components added during waking can make the bucket grow
        // while it is being walked.
        fresh.Reserve(2);
        Object* first = NewObject<RecordingComponent>();
        Object* second = NewObject<RecordingComponent>();
        // Components not in ID order, an asset (an earlier bucket) and a script (a later one).
        std::vector<Object*> added{NewObject<RecordingComponent>(), NewObject<RecordingComponent>(),
                                   NewObject<RecordingAsset>(), NewObject<RecordingScriptBehaviour>()};
        added.push_back(NewObject<RecordingComponent>());
        // The added components were made at places 0, 1 and 4 with falling IDs. After the swap
        // their IDs run middle, greatest, smallest, so a bucket sorted again halfway would show a
        // different order.
        std::swap(added[0], added[1]);
        fresh.Add(first);
        fresh.Add(second);
        s_Queue = &fresh;
        s_ToAdd = added;
        AwakeLog().clear();
        AwakeActionSlot() = [](Object&) {
            // The list is swapped into a local, so the first woken object adds everything and
            // later wakes find nothing to add. Without this each wake would queue the same objects
            // again.
            std::vector<Object*> toAdd;
            toAdd.swap(s_ToAdd);
            for (Object* object : toAdd)
                s_Queue->Add(object);
        };
        if (inExecutionOrder)
            fresh.AwakeInExecutionOrder(kActivateAwakeFromLoad);
        else
            fresh.AwakeAll();
        AwakeActionSlot() = nullptr;

        // The second made has the smaller ID, so the sorted form wakes it first.
        std::vector<int32_t> expected = inExecutionOrder
                                            ? std::vector<int32_t>{first->GetInstanceID(), second->GetInstanceID()}
                                            : std::vector<int32_t>{second->GetInstanceID(), first->GetInstanceID()};
        // Place 2, the asset, is missing because its bucket was already passed when it was added.
        // The script at place 3 comes last because its bucket is still ahead.
        for (Object* object : {added[0], added[1], added[4], added[3]})
            expected.push_back(object->GetInstanceID());
        EXPECT_EQ(WokenIDs(), expected);
        // Two components from the start plus three added make five. The asset was queued in its
        // own bucket even though it did not wake.
        EXPECT_EQ(fresh.GetBucketSize(AwakeAfterLoadQueue::kGameObjectAndComponentQueue), 5u);
        EXPECT_EQ(fresh.GetBucketSize(AwakeAfterLoadQueue::kAssetsQueue), 1u);
    }
}

TEST_F(AwakeAfterLoadQueueTest, UnloadedObject_IsReloadedByItsIDAndTheReloadedObjectWakes)
{
    FakeMainDataStore store;
    SetPersistentStore(&store);
    constexpr int32_t kFileInstanceID = 40;
    store.AddFileObject(kFileInstanceID, RecordingAsset::kClassID, LocalSerializedObjectIdentifier{0, 1});
    Object* original = LoadObjectByInstanceID(kFileInstanceID);
    ASSERT_NE(original, nullptr);
    queue.Add(original);
    // The item keeps ID 40 although the object is gone. Because the store can supply that ID, the
    // object is loaded again and not skipped as a deleted one would be.
    DeleteObjectLocked(original);

    queue.AwakeAll();

    // One load is the direct call above, the other is made by the queue while waking.
    EXPECT_EQ(store.loadCount, 2);
    ASSERT_EQ(AwakeLog().size(), 1u);
    EXPECT_EQ(AwakeLog()[0].instanceID, kFileInstanceID);
    EXPECT_NE(Object::FindLoadedObject(kFileInstanceID), nullptr);
}

TEST_F(AwakeAfterLoadQueueTest, RegisterObjectInstanceIDs_EntersThreadLoadedObjectsInTheMap)
{
    constexpr int32_t kFirstID = 60;
    constexpr int32_t kSecondID = 62;
    Object* asset = Object::Produce(RecordingAsset::kClassID, kFirstID, kMemBaseObject,
                                    ObjectCreationMode::CreateOnLoadingThread);
    Object* manager =
        Object::Produce(AudioManager::kClassID, kSecondID, kMemBaseObject, ObjectCreationMode::CreateOnLoadingThread);
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(manager, nullptr);
    // An object produced in loading-thread mode is not in the ID map yet, so it can be queued by
    // pointer but not found by ID.
    ASSERT_EQ(Object::FindLoadedObject(kFirstID), nullptr);
    queue.Add(asset);
    queue.Add(manager);
    EXPECT_EQ(queue.GetBucketSize(AwakeAfterLoadQueue::kAssetsQueue), 1u);
    EXPECT_EQ(queue.GetBucketSize(AwakeAfterLoadQueue::kManagersQueue), 1u);

    // Takes the objects from the queued items, across buckets, and makes them findable by ID. The
    // items stay in place for the waking that follows.
    queue.RegisterObjectInstanceIDs();

    EXPECT_EQ(Object::FindLoadedObject(kFirstID), asset);
    EXPECT_EQ(Object::FindLoadedObject(kSecondID), manager);
    EXPECT_EQ(manager->GetCachedClassID(), AudioManager::kClassID);
    queue.AwakeAll();
    // The manager wakes first although it was added second and has the greater ID, 62 against 60.
    // The bucket counts before the ID.
    EXPECT_EQ(WokenIDs(), (std::vector<int32_t>{kSecondID, kFirstID}));
}

TEST_F(AwakeAfterLoadQueueTest, Items_KeepObjectIDAndClassAndWakingLeavesThemInPlace)
{
    Object* animator = NewObject<RecordingAnimator>();
    queue.Reserve(16);
    // Reserving makes room but adds no items, so the size is still 0.
    EXPECT_EQ(queue.GetBucketSize(AwakeAfterLoadQueue::kLateComponentQueue), 0u);
    queue.Add(animator);
    queue.Add(animator); // duplicates are not detected

    queue.AwakeAll();
    queue.AwakeAll();

    ASSERT_EQ(queue.GetBucketSize(AwakeAfterLoadQueue::kLateComponentQueue), 2u);
    const AwakeAfterLoadQueue::Item& item = queue.GetItem(AwakeAfterLoadQueue::kLateComponentQueue, 0);
    EXPECT_EQ(item.object, animator);
    EXPECT_EQ(item.instanceID, animator->GetInstanceID());
    EXPECT_EQ(item.classID, RecordingAnimator::kClassID);
    // Two items for the same object, each woken in two passes, give 2 * 2 = 4 records.
    EXPECT_EQ(AwakeLog().size(), 4u);
}

TEST_F(AwakeAfterLoadQueueTest, ClassesAddedAgainInTurn_EachGoToTheirBucketInAddOrder)
{
    // A clone adds its game objects, transforms and components in turn.
    Object* firstComponent = NewObject<RecordingComponent>();
    Object* firstAsset = NewObject<RecordingAsset>();
    Object* gameObject = NewObject<RecordingGameObject>();
    Object* secondComponent = NewObject<RecordingComponent>();
    Object* secondAsset = NewObject<RecordingAsset>();
    // The null needs the cast because the braced list must have one element type, which a bare
    // nullptr would break. Switching classes at nearly each step checks that no bucket choice
    // carries over from the item before.
    for (Object* object : {firstComponent, firstAsset, gameObject, secondComponent, static_cast<Object*>(nullptr),
                           secondAsset, firstComponent})
        queue.Add(object);

    const std::vector<Object*> gameObjectBucket = {firstComponent, gameObject, secondComponent, firstComponent};
    // The null lands in the assets bucket and keeps its place between the two assets, so item
    // positions still match the add order.
    const std::vector<Object*> assetBucket = {firstAsset, nullptr, secondAsset};
    const std::pair<int, const std::vector<Object*>*> buckets[] = {
        {AwakeAfterLoadQueue::kGameObjectAndComponentQueue, &gameObjectBucket},
        {AwakeAfterLoadQueue::kAssetsQueue, &assetBucket}};
    for (const auto& [bucket, expected] : buckets)
    {
        SCOPED_TRACE(bucket);
        ASSERT_EQ(queue.GetBucketSize(bucket), expected->size());
        for (size_t i = 0; i < expected->size(); ++i)
            EXPECT_EQ(queue.GetItem(bucket, i).object, (*expected)[i]) << i;
    }
    EXPECT_EQ(queue.GetBucketSize(AwakeAfterLoadQueue::kFirstComponentQueue), 0u);
}

TEST_F(AwakeAfterLoadQueueTest, ClearBucket_EmptiesOnlyThatBucket_ClearEmptiesAll)
{
    queue.Add(NewObject<AudioManager>());
    queue.Add(NewObject<RecordingAsset>());
    queue.Add(NewObject<RecordingScriptBehaviour>());

    // The manager's item is dropped before waking, so only the asset and the script show up in the
    // log.
    queue.ClearBucket(AwakeAfterLoadQueue::kManagersQueue);
    EXPECT_EQ(queue.GetBucketSize(AwakeAfterLoadQueue::kManagersQueue), 0u);
    EXPECT_EQ(queue.GetBucketSize(AwakeAfterLoadQueue::kAssetsQueue), 1u);
    queue.AwakeAll();
    EXPECT_EQ(WokenClasses(), (std::vector<int>{RecordingAsset::kClassID, RecordingScriptBehaviour::kClassID}));

    queue.Clear();
    // Goes through every bucket index, so an item left behind in any bucket is found, including
    // buckets this test never filled.
    for (int bucket = 0; bucket < AwakeAfterLoadQueue::kMaxQueues; ++bucket)
        EXPECT_EQ(queue.GetBucketSize(bucket), 0u);
    AwakeLog().clear();
    queue.AwakeAll();
    EXPECT_TRUE(AwakeLog().empty());
}
