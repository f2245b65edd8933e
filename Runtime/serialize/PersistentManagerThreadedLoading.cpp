// The loading-thread reads of the persistent manager and the hand-over of
// their objects to the main thread.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/Object.h"
#include "Runtime/serialize/LoadingTimeSeams.h"
#include "Runtime/serialize/PersistentManager.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace
{
// Pause between two looks at the queue in FinishThreadedIntegration.
constexpr double kIntegrationPollSeconds = 0.1;
// Distance between the instance IDs of neighbouring local IDs in a preallocated range.
constexpr SInt32 kInstanceIDStep = 2;

// Called for skipped objects as well as read ones, so that the count still reaches the total.
void AdvanceProgress(LoadProgress* progress)
{
    if (progress != nullptr)
        progress->Add(1.0f);
}
} // namespace

// Queues the entry before its object is read, so other lookups already see the ID as taken. The
// returned reference is written after the lock is released; that works because a list does not
// move its elements when others are added or removed.
ThreadActivationEntry& PersistentManager::CreateThreadActivationEntry(SInt32 instanceID)
{
    MutexLock integration(m_IntegrationLock);
    m_ActivationQueue.emplace_back();
    const ActivationList::iterator entry = std::prev(m_ActivationQueue.end());
    entry->instanceID = instanceID;
    m_ActivationMap[instanceID] = entry;
    return *entry;
}

// Called with the integration lock held. The map is handled first, because the ID is read from the
// entry that the last line destroys. The mapping is erased only if it points to this very entry.
void PersistentManager::RemoveActivationEntry(ActivationList::iterator entry)
{
    const auto mapped = m_ActivationMap.find(entry->instanceID);
    if (mapped != m_ActivationMap.end() && mapped->second == entry)
        m_ActivationMap.erase(mapped);
    m_ActivationQueue.erase(entry);
}

// The caller has already put the file on the active-file stack, so references inside the object
// resolve against it.
void PersistentManager::ReadIntoActivationEntry(int fileIndex, SInt32 localID, SInt32 instanceID, bool persistent)
{
    SerializedFile& file = *m_Files[fileIndex];
    ThreadActivationEntry& entry = CreateThreadActivationEntry(instanceID);
    Object* object = nullptr;
    file.ReadObject(localID, instanceID, 1, persistent, nullptr, nullptr, &object);
    // A failed read stores null and still completes the entry; otherwise integration would stall
    // on it for good.
    entry.object = object;
    if (object != nullptr)
        object->AwakeAfterLoadThreaded();
    // Publishes the object and its thread-side awake to the main thread.
    entry.completed.store(true, std::memory_order_release);
}

// Reads a single object on the loading thread, outside the batch loops' own order. An ID already
// queued is not read again: its entry's object is returned, which is null while that read is still
// under way, as when two objects refer to each other.
Object* PersistentManager::ReadObjectThreaded(SInt32 instanceID)
{
    MutexLock lock(m_MainLock);
    {
        MutexLock integration(m_IntegrationLock);
        const auto queued = m_ActivationMap.find(instanceID);
        if (queued != m_ActivationMap.end())
            return queued->second->object;
    }
    Remapper::SerializedObjectIdentifier place;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, place) || place.first == -1)
        return nullptr;
    SerializedFile* file = GetSerializedFileByIndex(place.first);
    if (file == nullptr)
        return nullptr;

    m_ActiveFileStack.push_back(place.first);
    ThreadActivationEntry& entry = CreateThreadActivationEntry(instanceID);
    {
        // Makes the batch loops skip this ID when they come to it, even if the read gave no
        // object. The set is emptied when the batch ends.
        MutexLock integration(m_IntegrationLock);
        m_LoadedDuringBatch.insert(instanceID);
    }
    // Matches LoadFileCompletelyThreaded, which reads objects with preallocated IDs as not
    // persistent.
    const bool persistent = !m_Remapper->IsInPreallocatedRange(instanceID);
    Object* object = nullptr;
    file->ReadObject(place.second, instanceID, 1, persistent, nullptr, nullptr, &object);
    m_ActiveFileStack.pop_back();
    entry.object = object;
    if (object != nullptr)
        object->AwakeAfterLoadThreaded();
    entry.completed.store(true, std::memory_order_release);
    return object;
}

// A zeroed ID keeps its position, so the array stays parallel to the local IDs and the batch loops
// pass over it.
void PersistentManager::SkipLoadedInstanceIDs(SInt32* instanceIDs, int count)
{
    {
        MutexLock integration(m_IntegrationLock);
        for (int i = 0; i < count; ++i)
            if (m_ActivationMap.count(instanceIDs[i]) != 0)
                instanceIDs[i] = 0;
    }
    // The integration lock is released first: the registry lock comes after it in the order.
    ObjectRegistryLock registry;
    Object::ClearLoadedInstanceIDs(instanceIDs, count);
}

bool PersistentManager::IsLoadedDuringBatch(SInt32 instanceID)
{
    {
        MutexLock integration(m_IntegrationLock);
        if (m_LoadedDuringBatch.count(instanceID) != 0)
            return true;
    }
    // An earlier object of the batch may have loaded this one whole while it
    // was read: a reference resolved during a read (a behaviour's script)
    // loads and registers its target at once. A second read would make a
    // second object under the same ID, and the first would never be freed.
    return Object::FindLoadedObjectLocked(instanceID) != nullptr;
}

void PersistentManager::ClearLoadedDuringBatch()
{
    MutexLock integration(m_IntegrationLock);
    m_LoadedDuringBatch.clear();
}

// Queues the given objects for the main thread, reading them in the order given. The caller's
// array is not changed: loaded IDs are zeroed in a copy. Unmapped IDs and files that cannot be
// opened are passed over and only advance the progress.
void PersistentManager::LoadObjectsThreaded(const SInt32* instanceIDs, int count, LoadProgress* progress)
{
    if (count <= 0)
        return;
    MutexLock lock(m_MainLock);
    std::vector<SInt32> ids(instanceIDs, instanceIDs + count);
    SkipLoadedInstanceIDs(ids.data(), count);
    // A repeated ID is read once: two entries would give two objects under one ID.
    std::unordered_set<SInt32> seen;
    for (SInt32 id : ids)
    {
        if (id == 0 || !seen.insert(id).second || IsLoadedDuringBatch(id))
        {
            AdvanceProgress(progress);
            continue;
        }
        Remapper::SerializedObjectIdentifier place;
        SerializedFile* file = nullptr;
        if (m_Remapper->InstanceIDToSerializedObjectIdentifier(id, place) && place.first != -1)
            file = GetSerializedFileByIndex(place.first);
        if (file == nullptr)
        {
            AdvanceProgress(progress);
            continue;
        }
        // Pushed afresh for each object, since neighbouring IDs may lie in different files.
        m_ActiveFileStack.push_back(place.first);
        ReadIntoActivationEntry(place.first, place.second, id, true);
        AdvanceProgress(progress);
        m_ActiveFileStack.pop_back();
    }
    ClearLoadedDuringBatch();
}

// Reads listed objects of one file, or all of them, into the queue. With an explicit count,
// instanceIDs is an output: it receives the ID of each local ID, or 0 for an object already queued
// or live when IDs are allotted the ordinary way.
int PersistentManager::LoadFileCompletelyThreaded(const std::string& path, const SInt32* localIDs, SInt32* instanceIDs,
                                                  int count, bool preallocate, LoadProgress* progress)
{
    MutexLock lock(m_MainLock);
    const int fileIndex = InsertPathName(path, true);
    SerializedFile* file = GetSerializedFileByIndex(fileIndex);
    if (file == nullptr)
        return 1;

    std::vector<SInt32> wholeFileLocalIDs;
    std::vector<SInt32> wholeFileInstanceIDs;
    // For the whole file, local arrays stand in for both of the caller's, which are neither read
    // nor written.
    if (count == -1)
    {
        file->GetAllObjectIDs(wholeFileLocalIDs);
        count = int(wholeFileLocalIDs.size());
        wholeFileInstanceIDs.resize(wholeFileLocalIDs.size());
        localIDs = wholeFileLocalIDs.data();
        instanceIDs = wholeFileInstanceIDs.data();
        // The caller could not know the object count beforehand, so it is added to the total here.
        if (progress != nullptr)
            progress->total += float(count);
    }
    if (count < 0)
        count = 0;

    if (preallocate)
    {
        SInt32 highestLocalID = 0;
        for (int i = 0; i < count; ++i)
            highestLocalID = std::max(highestLocalID, localIDs[i]);
        // Each local ID gets the instance ID start + 2 * localID. With 10000 as the highest mapped
        // ID and 5 as the highest local ID, the range runs from 10002 to 10012, and local ID 3
        // becomes 10008. The sums are done in 64 bits so that the limit test sees the true end.
        const int64_t start = int64_t(m_Remapper->GetHighestMappedID()) + kInstanceIDStep;
        const int64_t end = start + int64_t(kInstanceIDStep) * highestLocalID;
        bool rangeFits = end <= INT32_MAX;
        // A negative local ID would land below start, among IDs already in use.
        for (int i = 0; i < count; ++i)
            rangeFits = rangeFits && localIDs[i] >= 0;
        if (rangeFits)
        {
            m_Remapper->SetHighestMappedID(SInt32(end));
            m_Remapper->SetPreallocatedRange(SInt32(start), SInt32(end), fileIndex);
            for (int i = 0; i < count; ++i)
                instanceIDs[i] = SInt32(start + int64_t(kInstanceIDStep) * localIDs[i]);
        }
        else
        {
            // The range would leave the positive IDs: ordinary allotment keeps IDs unique.
            preallocate = false;
        }
    }
    // Also reached when the range did not fit. Only these IDs can belong to loaded objects; a
    // preallocated range lies above everything mapped so far and needs no such check.
    if (!preallocate)
    {
        for (int i = 0; i < count; ++i)
            instanceIDs[i] = m_Remapper->InstanceIDFromSerializedObjectIdentifier(fileIndex, localIDs[i]);
        SkipLoadedInstanceIDs(instanceIDs, count);
    }

    m_ActiveFileStack.push_back(fileIndex);
    std::unordered_set<SInt32> seen;
    for (int i = 0; i < count; ++i)
    {
        const SInt32 id = instanceIDs[i];
        if (id == 0 || !seen.insert(id).second || IsLoadedDuringBatch(id))
        {
            AdvanceProgress(progress);
            continue;
        }
        ReadIntoActivationEntry(fileIndex, localIDs[i], id, !preallocate);
        AdvanceProgress(progress);
    }
    m_ActiveFileStack.pop_back();
    ClearLoadedDuringBatch();
    // The range has to last until the final read, because ReadObjectThreaded consults it for
    // objects requested along the way.
    if (preallocate)
        m_Remapper->ClearPreallocatedRange();
    return 0;
}

// Opens the gate for IntegrateThreadedObjectsStep, waits for the queue to drain and closes the
// gate again. The main thread must keep running integration steps meanwhile, or the wait does not
// end.
void PersistentManager::FinishThreadedIntegration()
{
    {
        MutexLock integration(m_IntegrationLock);
        m_AllowIntegration.store(true, std::memory_order_release);
    }
    for (;;)
    {
        bool empty = false;
        {
            MutexLock integration(m_IntegrationLock);
            empty = m_ActivationQueue.empty();
        }
        if (empty)
            break;
        // Sleeps with the integration lock released, so that the main thread's TryLock can
        // succeed.
        LoadingSleep(kIntegrationPollSeconds);
    }
    MutexLock integration(m_IntegrationLock);
    m_AllowIntegration.store(false, std::memory_order_release);
}

// Moves the whole queue into the caller's wake queue, dropping entries whose read gave no object.
// It does not look at completed, so the reads must be over before it is called.
void PersistentManager::ExtractThreadedObjects(AwakeAfterLoadQueue& queue)
{
    MutexLock integration(m_IntegrationLock);
    queue.Reserve(m_ActivationQueue.size());
    for (const ThreadActivationEntry& entry : m_ActivationQueue)
        if (entry.object != nullptr)
            queue.Add(entry.object);
    m_ActivationQueue.clear();
    m_ActivationMap.clear();
}

void PersistentManager::IntegrateObject(SInt32 /*instanceID*/, Object* object)
{
    if (object != nullptr)
    {
        // Registered before the integration lock is released. A loading thread that no longer
        // finds the ID in the queue therefore finds the object in the registry and does not read
        // it twice.
        ObjectRegistryLock registry;
        Object::RegisterLoadedObject(object);
    }
    m_IntegrationLock.Unlock();
    // Without the integration lock: the awake may load further objects.
    if (object != nullptr)
        object->AwakeAfterLoad(kAwakeFromLoadQueue);
}

// Integrates queued objects from the front until the budget is spent. The main thread is not made
// to wait for the integration lock: if it is taken, the step ends and a later call goes on. The
// time is checked after each object, so even a zero budget integrates one.
void PersistentManager::IntegrateThreadedObjectsStep(float budgetSeconds)
{
    if (!m_AllowIntegration.load(std::memory_order_acquire))
        return;
    if (!m_IntegrationLock.TryLock())
        return;
    // The gate is read again under the lock, since it may have closed after the first look.
    if (m_ActivationQueue.empty() || !m_AllowIntegration.load(std::memory_order_acquire))
    {
        m_IntegrationLock.Unlock();
        return;
    }
    const double start = GetMonotonicSeconds();
    for (;;)
    {
        const ActivationList::iterator head = m_ActivationQueue.begin();
        if (!head->completed.load(std::memory_order_acquire))
        {
            LogString("Stalling Integration because ThreadAwake for object is not completed", 0, __FILE__, __LINE__,
                      kLogModeError);
            m_IntegrationLock.Unlock();
            return;
        }
        // Copied out first, because RemoveActivationEntry destroys the entry.
        const SInt32 instanceID = head->instanceID;
        Object* object = head->object;
        RemoveActivationEntry(head);
        IntegrateObject(instanceID, object);

        // IntegrateObject has released the lock, so it must be won again before the queue is
        // touched. The head is also fetched anew, as the awake may have changed the queue.
        if (!m_AllowIntegration.load(std::memory_order_acquire) || !m_IntegrationLock.TryLock())
            return;
        if (m_ActivationQueue.empty() || GetMonotonicSeconds() - start > double(budgetSeconds))
        {
            m_IntegrationLock.Unlock();
            return;
        }
    }
}

// Pulls one object out of the queue ahead of its turn, for LoadObject. Null means that the ID is
// not queued, that its read is still running, or that the read gave no object. In the second case
// the entry stays queued.
Object* PersistentManager::IntegrateQueuedObject(SInt32 instanceID)
{
    m_IntegrationLock.Lock();
    const auto mapped = m_ActivationMap.find(instanceID);
    if (mapped == m_ActivationMap.end())
    {
        m_IntegrationLock.Unlock();
        return nullptr;
    }
    // The iterator stays valid whatever happened to other entries, as list iterators do.
    const ActivationList::iterator entry = mapped->second;
    if (!entry->completed.load(std::memory_order_acquire))
    {
        LogString("Internal thread activation error. Activating object that has not been fully thread loaded.", 0,
                  __FILE__, __LINE__, kLogModeError);
        m_IntegrationLock.Unlock();
        return nullptr;
    }
    Object* object = entry->object;
    RemoveActivationEntry(entry);
    IntegrateObject(instanceID, object);
    return object;
}

// Takes everything at once, with no time budget. All objects are registered before the first is
// woken, so an awake can find any other object of the same load by its ID.
void PersistentManager::IntegrateAllThreadedObjects()
{
    AwakeAfterLoadQueue queue(kMemTempAlloc);
    ExtractThreadedObjects(queue);
    queue.RegisterObjectInstanceIDs();
    queue.AwakeSortedByInstanceID(kAwakeFromLoadQueue);
}

// Also true while the only entries are still being read, since they are queued before their read
// begins.
bool PersistentManager::HasObjectsToIntegrate()
{
    MutexLock integration(m_IntegrationLock);
    return !m_ActivationQueue.empty();
}
