/*
 * Tells whether queued work is finished and blocks a caller until one owner's items are gone.
 * Items are looked for in the pending queue, three request lists and a current-item slot, each
 * under its own mutex. The locks are taken one after another, so an answer is not a single
 * snapshot of all five places. The wait polls these checks with a short sleep between rounds.
 */
#include "Runtime/foundation/substance/SubstanceSystem.h"

#include "Runtime/foundation/threads/Thread.h"

namespace
{
constexpr double kWaitPollSeconds = 0.001;
} // namespace

bool SubstanceSystem::IsIdle()
{
    // Each collection is read under its own lock: the worker changes them
    // while the main thread asks.
    {
        MutexLock lock(m_PendingMutex);
        if (!m_PendingRequests.empty())
            return false;
    }
    for (int list = 0; list < 2; ++list)
    {
        MutexLock lock(m_RequestListMutexes[list]);
        if (!m_RequestLists[list].empty())
            return false;
    }
    {
        MutexLock lock(m_CurrentItemMutex);
        if (m_CurrentItem != nullptr)
            return false;
    }
    MutexLock lock(m_RequestListMutexes[2]);
    return m_RequestLists[2].empty();
}

bool SubstanceSystem::ListHoldsWaitedOnOwner(int list)
{
    MutexLock lock(m_RequestListMutexes[list]);
    for (const SubstanceQueueItem* item : m_RequestLists[list])
    {
        if (item->ownerID == m_WaitedOnOwnerID.load(std::memory_order_acquire))
            return true;
    }
    return false;
}

bool SubstanceSystem::IsProcessingDone()
{
    {
        MutexLock lock(m_PendingMutex);
        for (const SubstanceQueueItem* item : m_PendingRequests)
        {
            if (item->ownerID == m_WaitedOnOwnerID.load(std::memory_order_acquire))
                return false;
        }
    }
    // Lists 0 and 1 are checked before the current item and list 2 after it, the same order as in
    // IsIdle.
    if (ListHoldsWaitedOnOwner(0) || ListHoldsWaitedOnOwner(1))
        return false;
    {
        MutexLock lock(m_CurrentItemMutex);
        if (m_CurrentItem != nullptr && m_CurrentItem->ownerID == m_WaitedOnOwnerID.load(std::memory_order_acquire))
            return false;
    }
    return !ListHoldsWaitedOnOwner(2);
}

size_t SubstanceSystem::CountPending()
{
    MutexLock lock(m_PendingMutex);
    return m_PendingRequests.size();
}

void SubstanceSystem::WaitForProcessing(ILoadProgress* progress)
{
    // The owner to wait for is not a parameter: m_WaitedOnOwnerID must already hold it when the
    // wait begins.
    m_IsWaiting.store(true, std::memory_order_release);
    size_t pending = CountPending();
    if (progress)
        progress->AddToTotal(static_cast<float>(pending));
    while (!IsProcessingDone())
    {
        // The main thread is held in this loop, so it has to call Update from here; other threads
        // only poll and sleep.
        if (Thread::CurrentThreadIsMainThread())
            Update(0);
        if (progress)
        {
            const size_t pendingNow = CountPending();
            // Both counts become floats before the subtraction because the queue can also grow: 5
            // then 3 adds 2, and 3 then 5 adds -2, where size_t would wrap. The counts cover the
            // pending items of all owners.
            progress->Add(static_cast<float>(pending) - static_cast<float>(pendingNow));
            pending = pendingNow;
        }
        SleepBetweenPolls(kWaitPollSeconds);
    }
    m_IsWaiting.store(false, std::memory_order_release);
}

void SubstanceSystem::Update(int) {}

void SubstanceSystem::SleepBetweenPolls(double seconds)
{
    Thread::Sleep(seconds);
}
