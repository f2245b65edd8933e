/*
 * Fills the manager table from stored objects, from code, or from managers already in memory. The
 * preload covers a few slots and the full load every global one; both look managers up by class in
 * a sorted list of the file's objects. The full load then rebuilds the table from the live
 * managers, so that pass, not the first loop, decides what each slot finally holds. Level changes
 * use the destroy and install functions, which work on the same table.
 */
#include "Runtime/objects/GameManagerLoading.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/PersistentStore.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace
{
// The managers the start-up reads before the graphics exist, in reading order.
constexpr int kPreloadSlots[] = {
    ManagerContext::kPlayerSettings, ManagerContext::kInputManager, ManagerContext::kBuildSettings,
    ManagerContext::kGraphicsSettings, ManagerContext::kQualitySettings,
};

// (class ID, instance ID), sorted by class ID.
using ManagerList = std::vector<std::pair<int32_t, int32_t>>;

void CollectGlobalManagersOfFile(const char* path, ManagerList& out)
{
    IPersistentStore* store = GetPersistentStore();
    if (store == nullptr)
        return;
    // The store holds its lock while it lists the file; loading happens later, without it.
    std::vector<StoredObjectInfo> objects;
    store->GetObjectsOfLoadedFile(path, objects);
    for (const StoredObjectInfo& info : objects)
    {
        if (Object::IsDerivedFromClassID(info.classID, GlobalGameManager::kClassID))
            out.emplace_back(info.classID, info.instanceID);
    }
    // Pairs sort by class ID and then by instance ID, the order FindManagerOfClass needs for its
    // binary search.
    std::sort(out.begin(), out.end());
}

Object* FindManagerOfClass(const ManagerList& list, int classID)
{
    // INT32_MIN puts the key ahead of the pairs of its class, so the search lands on the class's
    // lowest instance ID. With (5,10), (5,12) and (9,3), class 5 gives (5,10), while class 7 lands
    // on (9,3) and returns null.
    const auto it = std::lower_bound(list.begin(), list.end(), std::make_pair(int32_t(classID), INT32_MIN));
    if (it == list.end() || it->first != classID)
        return nullptr;
    // The list holds only IDs; the object itself is obtained here, through the PPtr.
    return PPtr<Object>(it->second);
}

// Null when the class cannot be produced.
Object* CreateManagerFromCode(int classID)
{
    Object* manager = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    if (manager == nullptr)
        return nullptr;
    // Defaults are set before the wake-up, so the manager wakes with them in place.
    manager->Reset();
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    manager->SetName(Object::ClassIDToString(classID).c_str());
    return manager;
}

// Rebuilds each slot from the managers in memory and fills it only when exactly one manager is of
// the slot's class or derives from it. Trouble with a global slot is appended to the error, while
// a level slot with no match or several just stays empty.
void ResolveManagerSlots(std::string& error)
{
    std::vector<Object*> managers;
    Object::FindAllDerivedObjectPointers(GameManager::kClassID, &managers, false);
    ManagerContext& table = GetManagerTable();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        table.m_Managers[slot] = nullptr;
        const int classID = table.m_ManagerClassIDs[slot];
        if (classID == -1)
            continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* manager : managers)
        {
            if (Object::IsDerivedFromClassID(manager->GetCachedClassID(), classID))
            {
                found = manager;
                ++count;
            }
        }
        const bool isGlobal = slot < ManagerContext::kGlobalManagerCount;
        if (count == 1)
            table.m_Managers[slot] = found;
        else if (count == 0 && isGlobal)
            error += std::string(" Missing ") + GetManagerClassNameOfSlot(slot);
        else if (count > 1 && isGlobal)
            error += std::string(" Too many instances of ") + GetManagerClassNameOfSlot(slot);
    }
}
} // namespace

std::string PreloadGlobalGameManagers(const char* path)
{
    ManagerList list;
    CollectGlobalManagersOfFile(path, list);
    ManagerContext& table = GetManagerTable();
    const int count = int(sizeof(kPreloadSlots) / sizeof(kPreloadSlots[0]));
    for (int i = 0; i < count; ++i)
    {
        const int slot = kPreloadSlots[i];
        const int classID = table.m_ManagerClassIDs[slot];
        // A manager whose class this build lacks stays empty, as in the full load.
        if (classID == -1)
        {
            table.m_Managers[slot] = nullptr;
            continue;
        }
        Object* manager = FindManagerOfClass(list, classID);
        table.m_Managers[slot] = manager;
        if (manager == nullptr || !Object::IsDerivedFromClassID(manager->GetCachedClassID(), classID))
        {
            // A manager of another class must not stay where its typed accessor reads.
            table.m_Managers[slot] = nullptr;
            // The first failure ends the preload, so slots later in the list keep what they held.
            return FormatString("Could..... not preload global game manager #%i   i=%i", slot, i);
        }
    }
    return std::string();
}

std::string LoadGlobalGameManagers(const char* path)
{
    ManagerList list;
    CollectGlobalManagersOfFile(path, list);
    ManagerContext& table = GetManagerTable();
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = table.m_ManagerClassIDs[slot];
        if (classID == -1)
        {
            table.m_Managers[slot] = nullptr;
            continue;
        }
        Object* manager = FindManagerOfClass(list, classID);
        if (manager == nullptr)
        {
            // A class that cannot be produced leaves null here, and ResolveManagerSlots then
            // reports the slot unless a live manager fits it.
            manager = CreateManagerFromCode(classID);
            PrintConsole("Loading manager failed, creating from code %d\n", classID);
        }
        table.m_Managers[slot] = manager;
    }

    std::string error;
    ResolveManagerSlots(error);
    if (!error.empty())
        return FormatString("PlayerLoadGlobalManagers: %s\n", error.c_str());

    // Reached only when every global slot was resolved, so a failed load reserves no instance IDs.
    IPersistentStore* store = GetPersistentStore();
    if (store != nullptr)
        store->ReserveLowInstanceIDs();
    else
        Object::ReserveRuntimeInstanceIDs();
    return std::string();
}

void InstallLevelGameManagers(AwakeAfterLoadQueue& queue)
{
    queue.AwakeBucketSortedByInstanceID(AwakeAfterLoadQueue::kManagersQueue, kAwakeFromLoadQueue);
    queue.ClearBucket(AwakeAfterLoadQueue::kManagersQueue);

    std::vector<Object*> managers;
    Object::FindAllDerivedObjectPointers(GameManager::kClassID, &managers, false);
    // The first of several managers of one class is the one at the lowest address.
    std::sort(managers.begin(), managers.end());
    // Each group inherits the address order, so front() below is its lowest address. Grouping goes
    // by exact class, unlike ResolveManagerSlots, which also accepts derived ones.
    std::map<int, std::vector<Object*>> byClass;
    for (Object* manager : managers)
        byClass[manager->GetCachedClassID()].push_back(manager);

    ManagerContext& table = GetManagerTable();
    // Global slots are included: they too are emptied and pointed again at a live manager.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        table.m_Managers[slot] = nullptr;
        const int classID = table.m_ManagerClassIDs[slot];
        if (classID == -1)
            continue;
        const auto group = byClass.find(classID);
        if (group == byClass.end())
        {
            table.m_Managers[slot] = CreateManagerFromCode(classID);
            continue;
        }
        if (group->second.size() > 1)
        {
            const std::string message =
                std::string("Multiple managers are loaded of type: ") + GetManagerClassNameOfSlot(slot);
            // Duplicates are reported but not destroyed, and the slot still gets one of them.
            LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
        }
        table.m_Managers[slot] = group->second.front();
    }
}

void CollectLevelGameManagerIDs(dynamic_array<int32_t>& out)
{
    const ManagerContext& table = GetManagerTable();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        const Object* manager = table.m_Managers[slot];
        if (manager != nullptr && Object::IsDerivedFromClassID(manager->GetCachedClassID(), LevelGameManager::kClassID))
            out.push_back(manager->GetInstanceID());
    }
}

void DestroyLevelGameManagers()
{
    // The IDs are copied out first because each destruction empties slots of the table they are
    // read from.
    dynamic_array<int32_t> ids(kMemDynamicArray);
    CollectLevelGameManagerIDs(ids);
    for (const int32_t instanceID : ids)
    {
        // Looked up again by ID, since an earlier turn may already have destroyed this manager,
        // for example one listed from two slots.
        Object* manager = Object::FindLoadedObject(instanceID);
        if (manager != nullptr)
            DestroyObjectWithChecks(manager);
    }
}
