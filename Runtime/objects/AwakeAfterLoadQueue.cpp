#include "Runtime/objects/AwakeAfterLoadQueue.h"

#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ObjectRegistryChanges.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/ScriptingHooks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
// The ordinary main-thread dereference: the map, then a load from the store.
Object* Dereference(int32_t instanceID)
{
    return PPtr<Object>(instanceID);
}

void AwakeObjectWithID(int32_t instanceID, int awakeMode)
{
    // Destroyed since it was added and not reloadable: skipped without a word.
    Object* object = Dereference(instanceID);
    if (object != nullptr)
        object->AwakeAfterLoad(awakeMode);
}

// Reverses [first, last) and answers true when its IDs never increase; else
// leaves it as it was and answers false. One pass from both ends: each step
// checks the neighbouring pair on either side before swapping the two ends,
// so the check and the reversal read the items once. At the first increase
// the swaps made so far are undone.
bool ReverseIfNonIncreasing(AwakeAfterLoadQueue::Item* first, AwakeAfterLoadQueue::Item* last)
{
    if (last - first < 2)
        return true;
    AwakeAfterLoadQueue::Item* front = first;
    AwakeAfterLoadQueue::Item* back = last - 1;
    // front + 1 and back - 1 are not swapped yet, even when they are the other end.
    for (; front < back; ++front, --back)
    {
        if (front[0].instanceID < front[1].instanceID || back[-1].instanceID < back[0].instanceID)
        {
            std::swap_ranges(first, front, std::make_reverse_iterator(last));
            return false;
        }
        // As whole items: the compiler would otherwise take each apart into its fields.
        unsigned char frontItem[sizeof(AwakeAfterLoadQueue::Item)];
        std::memcpy(frontItem, front, sizeof frontItem);
        std::memcpy(static_cast<void*>(front), back, sizeof frontItem);
        std::memcpy(static_cast<void*>(back), frontItem, sizeof frontItem);
    }
    return true;
}

struct OrderedItem
{
    int executionOrder;
    AwakeAfterLoadQueue::Item item;
};
} // namespace

AwakeAfterLoadQueue::AwakeAfterLoadQueue(MemoryLabel label)
    : m_Buckets{dynamic_array<Item>(label), dynamic_array<Item>(label), dynamic_array<Item>(label),
                dynamic_array<Item>(label), dynamic_array<Item>(label), dynamic_array<Item>(label),
                dynamic_array<Item>(label), dynamic_array<Item>(label)},
      m_RegistryDepartures(GetObjectRegistryDepartures())
{
    std::fill(std::begin(m_BucketOfClass), std::end(m_BucketOfClass), kUnknownBucket);
}

void AwakeAfterLoadQueue::AddOfAnotherClassOrToAFullBucket(Object* object, int32_t instanceID, int32_t classID)
{
    // Class derivation does not change while objects exist to be queued.
    if (classID != m_LastClassID)
    {
        m_LastClassID = classID;
        const bool known = uint32_t(classID) < uint32_t(ClassIDCount) && m_BucketOfClass[classID] != kUnknownBucket;
        m_LastItems = &m_Buckets[known ? m_BucketOfClass[classID] : BucketOfClassMetFirst(classID)];
    }
    m_LastItems->push_back(Item{object, instanceID, classID});
}

int AwakeAfterLoadQueue::BucketOfClassMetFirst(int classID)
{
    const int bucket = QueueIndexForClassID(classID);
    if (classID >= 0 && classID < ClassIDCount)
        m_BucketOfClass[classID] = int8_t(bucket);
    if (bucket != kManagersQueue)
        m_Buckets[bucket].reserve(m_ReserveCount);
    return bucket;
}

int AwakeAfterLoadQueue::QueueIndexForClassID(int classID)
{
    // A class's own bucket first: an animator is a component, but wakes after them.
    const Object::ClassInfo* info = Object::GetClassInfo(classID);
    if (info != nullptr && info->awakeBucket >= 0 && info->awakeBucket < kMaxQueues)
        return info->awakeBucket;
    if (classID == GameObject::kClassID)
        return kGameObjectAndComponentQueue;
    if (Object::IsDerivedFromClassID(classID, Component::kClassID))
        return kGameObjectAndComponentQueue;
    if (Object::IsDerivedFromClassID(classID, GameManager::kClassID))
        return kManagersQueue;
    return kAssetsQueue;
}

void AwakeAfterLoadQueue::RegisterObjectInstanceIDs()
{
    ObjectRegistryLock lock;
    for (dynamic_array<Item>& bucket : m_Buckets)
    {
        for (const Item& item : bucket)
        {
            if (item.object != nullptr)
                Object::RegisterLoadedObject(item.object);
        }
    }
}

void AwakeAfterLoadQueue::AwakeBucketInItsOrder(int bucket, int awakeMode)
{
    // By index, re-reading the size: an awake that adds to this queue may move its storage.
    dynamic_array<Item>& items = m_Buckets[bucket];
    // In locals: the compiler would otherwise read them again after the
    // departure count's atomic load and after every awake.
    const uint32_t departuresWhenMade = m_RegistryDepartures;
    // A 32-bit index, as the array's count is: one instruction fewer a step.
    for (uint32_t i = 0; i < items.size(); ++i)
    {
        Object* const object = items[i].object;
        const int32_t instanceID = items[i].instanceID;
        // No object left the registry since the queue was made (an awake may
        // destroy others, so this is read again each time): the item's object
        // is live and is the one its ID names, and the lookup would find it.
        // An item with an ID has an object: Add gives a null one ID 0.
        if (instanceID != 0 && GetObjectRegistryDepartures() == departuresWhenMade &&
            object->GetInstanceID() == instanceID) [[likely]]
            object->AwakeAfterLoad(awakeMode);
        else
            AwakeObjectWithID(instanceID, awakeMode);
    }
}

void AwakeAfterLoadQueue::AwakeBucketSortedByInstanceID(int bucket, int awakeMode)
{
    dynamic_array<Item>& items = m_Buckets[bucket];
    const auto byID = [](const Item& lhs, const Item& rhs) { return lhs.instanceID < rhs.instanceID; };
    // The objects of a file are mostly added in ascending or descending ID
    // order: those take one pass, the rest a full sort.
    if (!ReverseIfNonIncreasing(items.begin(), items.end()) && !std::is_sorted(items.begin(), items.end(), byID))
        std::sort(items.begin(), items.end(), byID);
    AwakeBucketInItsOrder(bucket, awakeMode);
}

void AwakeAfterLoadQueue::AwakeSortedByInstanceID(int awakeMode)
{
    for (int bucket = 0; bucket < kMaxQueues; ++bucket)
        AwakeBucketSortedByInstanceID(bucket, awakeMode);
}

void AwakeAfterLoadQueue::AwakeAll()
{
    CheckLinksBetweenGameObjectsAndComponents();
    AwakeSortedByInstanceID(kAwakeFromLoadQueue);
}

void AwakeAfterLoadQueue::CheckLinksBetweenGameObjectsAndComponents()
{
    // Buckets that hold game objects or components.
    constexpr int kSceneBuckets[] = {kFirstComponentQueue, kSecondComponentQueue, kGameObjectAndComponentQueue,
                                     kLateComponentQueue, kScriptQueue};
    for (const bool gameObjects : {true, false})
    {
        for (const int bucket : kSceneBuckets)
        {
            const dynamic_array<Item>& items = m_Buckets[bucket];
            for (size_t i = 0; i < items.size(); ++i)
            {
                if ((items[i].classID == GameObject::kClassID) != gameObjects)
                    continue;
                Object* object = Object::FindLoadedObject(items[i].instanceID);
                if (object != nullptr && (gameObjects || Object::IsDerivedFromClassID(object->GetCachedClassID(),
                                                                                       Component::kClassID)))
                    object->CheckConsistency();
            }
        }
    }
}

void AwakeAfterLoadQueue::AwakeInExecutionOrder(int awakeMode)
{
    for (int bucket = 0; bucket < kMaxQueues; ++bucket)
    {
        if (bucket == kScriptQueue)
        {
            // Each order is looked up once, not once per comparison.
            dynamic_array<Item>& items = m_Buckets[bucket];
            dynamic_array<OrderedItem> ordered(kMemTempAlloc);
            ordered.reserve(items.size());
            for (const Item& item : items)
                ordered.push_back(OrderedItem{GetScriptExecutionOrder(item.instanceID), item});
            std::sort(ordered.begin(), ordered.end(), [](const OrderedItem& lhs, const OrderedItem& rhs) {
                if (lhs.executionOrder != rhs.executionOrder)
                    return lhs.executionOrder < rhs.executionOrder;
                return lhs.item.instanceID > rhs.item.instanceID;
            });
            // Without room for the orders (already reported) the bucket keeps its order.
            if (ordered.size() == items.size())
            {
                for (size_t i = 0; i < items.size(); ++i)
                    items[i] = ordered[i].item;
            }
        }
        AwakeBucketInItsOrder(bucket, awakeMode);
    }
}

void AwakeAfterLoadQueue::ClearBucket(int bucket)
{
    m_Buckets[bucket].free_memory();
}

void AwakeAfterLoadQueue::Clear()
{
    for (int bucket = 0; bucket < kMaxQueues; ++bucket)
        ClearBucket(bucket);
}

int GetScriptExecutionOrder(int32_t instanceID)
{
    Object* object = Dereference(instanceID);
    if (object == nullptr)
        return 0;
    const ScriptingHooks& hooks = GetScriptingHooks();
    return hooks.getScriptExecutionOrder != nullptr ? hooks.getScriptExecutionOrder(object) : 0;
}

bool CompareInstanceIDsByExecutionOrder(int32_t lhs, int32_t rhs)
{
    const int lhsOrder = GetScriptExecutionOrder(lhs);
    const int rhsOrder = GetScriptExecutionOrder(rhs);
    if (lhsOrder != rhsOrder)
        return lhsOrder < rhsOrder;
    return lhs < rhs;
}
