#pragma once

#include "Runtime/foundation/memory/STLAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

// What the queue waits read of a queued item; the procedural texture kit's
// items derive from it.
struct SubstanceQueueItem
{
    // The material (or loader) the item is processed for.
    std::int32_t ownerID = 0;
};

// A batch load's progress as a wait reports into it: the loader hands its
// LoadProgress in through this.
class ILoadProgress
{
public:
    virtual ~ILoadProgress() = default;
    virtual void AddToTotal(float count) = 0;
    // LoadProgress::Add.
    virtual void Add(float count) = 0;
};

// The procedural texture system's queue object, as far as its idle test and
// its waits go. The kit's system derives from it, owns the items, runs the
// worker and supplies the per-frame step.
//
// Each collection is guarded by its own mutex. No code holds two of the five
// at once, so they have no order among themselves.
class SubstanceSystem
{
public:
    static constexpr int kRequestListCount = 3;

    using ItemVector = std::vector<SubstanceQueueItem*, stl_allocator<SubstanceQueueItem*, kMemSubstance>>;
    using ItemList = std::list<SubstanceQueueItem*, stl_allocator<SubstanceQueueItem*, kMemSubstance>>;

    SubstanceSystem() = default;
    virtual ~SubstanceSystem() = default;
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    // Nothing pending, in any request list or being processed.
    bool IsIdle();
    // No pending, listed or current item belongs to the waited-on owner id.
    bool IsProcessingDone();
    // Returns once IsProcessingDone holds. On the main thread it drives the
    // per-frame step itself, so the queue moves on; the progress, when given,
    // counts the pending requests as they go.
    void WaitForProcessing(ILoadProgress* progress);

    // The per-frame step (wakes the worker, integrates finished work); an
    // argument of 0 advances animated materials unless a wait runs.
    virtual void Update(int argument);

    bool IsWaiting() const { return m_IsWaiting.load(std::memory_order_acquire); }

    // Guarded by m_PendingMutex.
    ItemVector m_PendingRequests;
    // m_RequestLists[i] guarded by m_RequestListMutexes[i].
    ItemList m_RequestLists[kRequestListCount];
    // Guarded by m_CurrentItemMutex.
    SubstanceQueueItem* m_CurrentItem = nullptr;
    std::atomic<std::int32_t> m_WaitedOnOwnerID{0};

    Mutex m_PendingMutex;
    Mutex m_RequestListMutexes[kRequestListCount];
    Mutex m_CurrentItemMutex;

protected:
    // Between two polls of a wait.
    virtual void SleepBetweenPolls(double seconds);

private:
    size_t CountPending();
    bool ListHoldsWaitedOnOwner(int list);

    // Set while a wait runs; the per-frame step reads it on the main thread.
    std::atomic<bool> m_IsWaiting{false};
};
