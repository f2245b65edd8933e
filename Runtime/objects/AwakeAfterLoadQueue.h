#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/Object.h"

#include <cstddef>
#include <cstdint>

// Objects that become live together, collected in eight buckets by class and
// woken bucket by bucket: managers, other objects and assets, the components
// that wake first and second (rigid bodies, then canvases), game objects and
// the other components, the components that wake late (animators), the assets
// that wake late (terrain data), script behaviours. A class picks a bucket of
// its own by its kAwakeBucket (kept in the class registry); any other class
// wakes by what it is. A plain value owned by one thread at a time; it takes
// no lock except the registry lock inside RegisterObjectInstanceIDs.
class AwakeAfterLoadQueue
{
public:
    enum Bucket : int
    {
        kManagersQueue = 0,
        kAssetsQueue = 1,
        kFirstComponentQueue = 2,
        kSecondComponentQueue = 3,
        kGameObjectAndComponentQueue = 4,
        kLateComponentQueue = 5,
        kLateAssetQueue = 6,
        kScriptQueue = 7,
        kMaxQueues = 8,
    };

    struct Item
    {
        // Woken through directly while no object left the registry since the
        // queue was made; otherwise looked up again by its ID.
        Object* object;
        int32_t instanceID; // 0 for a null object
        int32_t classID;    // the cached class ID when the item was added
    };

    explicit AwakeAfterLoadQueue(MemoryLabel label);
    AwakeAfterLoadQueue(const AwakeAfterLoadQueue&) = delete;
    AwakeAfterLoadQueue& operator=(const AwakeAfterLoadQueue&) = delete;

    // Room for count items in each of buckets 1 to 7 that receives an item
    // (managers are few): made when the bucket gets its first, so a queue of
    // one kind of object reserves once, not seven times over.
    void Reserve(size_t count) { m_ReserveCount = count; }
    // Duplicates are not detected. Inline: a clone or a load adds every object
    // it makes. Only another item of the last class with room for it is
    // stored here; a new class or a full bucket goes out of line.
    void Add(Object* object)
    {
        const int32_t instanceID = object != nullptr ? object->GetInstanceID() : 0;
        const int32_t classID = object != nullptr ? object->GetCachedClassID() : 0;
        dynamic_array<Item>& items = *m_LastItems;
        if (classID == m_LastClassID && items.size() < items.capacity()) [[likely]]
            items.push_back(Item{object, instanceID, classID});
        else
            AddOfAnotherClassOrToAFullBucket(object, instanceID, classID);
    }
    // Enters every item's object in the instance-ID map under one acquisition
    // of the registry lock, caching its class ID first.
    void RegisterObjectInstanceIDs();

    void AwakeSortedByInstanceID(int awakeMode);
    void AwakeBucketSortedByInstanceID(int bucket, int awakeMode);
    // Everything, by ascending instance ID within each bucket, with mode 3,
    // after CheckLinksBetweenGameObjectsAndComponents.
    void AwakeAll();
    // The repairs of what a file says about which game object owns which
    // component: each game object's CheckConsistency, then each component's.
    // Activation, messages and the unused-asset collection rely on the two
    // sides agreeing.
    void CheckLinksBetweenGameObjectsAndComponents();
    // Script behaviours by execution order (greater ID first on equal order);
    // the other buckets in the order their items were added.
    void AwakeInExecutionOrder(int awakeMode);

    void ClearBucket(int bucket);
    void Clear();

    size_t GetBucketSize(int bucket) const { return m_Buckets[bucket].size(); }
    const Item& GetItem(int bucket, size_t index) const { return m_Buckets[bucket][index]; }

    // The class's own bucket when it registered one, else by what it derives
    // from: game objects and components, managers, and everything else with
    // the assets (unregistered IDs too).
    static int QueueIndexForClassID(int classID);

private:
    static constexpr int8_t kUnknownBucket = -1;

    void AwakeBucketInItsOrder(int bucket, int awakeMode);
    void AddOfAnotherClassOrToAFullBucket(Object* object, int32_t instanceID, int32_t classID);
    // Notes the class's bucket, and makes the bucket's reserved room.
    int BucketOfClassMetFirst(int classID);

    dynamic_array<Item> m_Buckets[kMaxQueues];
    // The registry's departure count when the queue was made.
    uint32_t m_RegistryDepartures;
    // The bucket of the class last added (a load's objects come in runs of one
    // class), and of each class already added (kUnknownBucket before): a
    // clone's objects alternate between a few classes.
    int m_LastClassID = -1;
    dynamic_array<Item>* m_LastItems = &m_Buckets[kAssetsQueue];
    int8_t m_BucketOfClass[ClassIDCount];
    size_t m_ReserveCount = 0;
};

// The m_ExecutionOrder of a script behaviour's script, as the scripting
// bridge answers for the object (0 for anything but a script behaviour and
// for a behaviour without a script); 0 without the bridge and for an ID that
// cannot be dereferenced.
int GetScriptExecutionOrder(int32_t instanceID);
// Less-than of two script behaviours: execution order, then ascending instance ID.
bool CompareInstanceIDsByExecutionOrder(int32_t lhs, int32_t rhs);
