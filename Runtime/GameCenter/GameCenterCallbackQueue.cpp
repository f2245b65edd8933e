/*
 * Carries script callbacks from other threads to the player loop: pushed entries wait in order
 * under a mutex, and each frame step hands at most the oldest one to the caller.
 */
#include "Runtime/GameCenter/GameCenterCallbackQueue.h"

#include "Runtime/GameCenter/GameCenterBridge.h"

void GameCenterCallbackQueue::Push(const char* methodName, int32_t value)
{
    MutexLock lock(m_Mutex);
    m_Entries.push_back(Entry{methodName, value});
}

bool GameCenterCallbackQueue::DeliverOne()
{
    MutexLock lock(m_Mutex);
    if (m_Entries.empty())
        return false;
    // The entry is copied out and leaves the deque only after its call returns.
    const Entry entry = m_Entries.front();
    (m_Caller != nullptr ? m_Caller : &CallGameCenterPlatformWithInt)(entry.methodName, entry.value);
    m_Entries.pop_front();
    return true;
}

size_t GameCenterCallbackQueue::GetCount()
{
    MutexLock lock(m_Mutex);
    return m_Entries.size();
}

void GameCenterCallbackQueue::Clear()
{
    MutexLock lock(m_Mutex);
    m_Entries.clear();
}

GameCenterCallbackQueue& GetGameCenterCallbackQueue()
{
    static GameCenterCallbackQueue queue;
    return queue;
}

void DeliverGameCenterCallback()
{
    GetGameCenterCallbackQueue().DeliverOne();
}
