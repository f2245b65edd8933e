#include "Runtime/objects/DelayedCallManager.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/MemoryPool.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/www/DelayedCallScheduler.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/GameTimeSource.h"
#include "Runtime/objects/ManagerContext.h"

#include <new>
#include <vector>

namespace
{
constexpr int kNodePoolBubbleSize = 32768;
constexpr int kDelayedDestroyMode = kRunFixedFrameRate | kRunDynamicFrameRate;

// Created on first use and then owned by the pool registry; main thread only.
MemoryPool* s_DelayedCallNodePool = nullptr;

DelayedCallManager* ManagerInSlot()
{
    return static_cast<DelayedCallManager*>(GetManagerFromSlotIfExists(ManagerContext::kDelayedCallManager));
}

// What the web requests schedule their waits through (a script behaviour
// waiting for a download): the delayed-call manager of the current slot.
// Without one nothing would ever run a call, so the user data is given back
// at once, as when no scheduler is installed. The mode bits are the same.
class SlotDelayedCallScheduler final : public DelayedCallScheduler
{
public:
    void CallDelayed(DelayedFunction callback, Object* object, float delay, void* userData, float repeatRate,
                     CleanupUserData cleanup, int mode) override
    {
        if (DelayedCallManager* manager = ManagerInSlot())
            manager->CallDelayed(callback, PPtr<Object>(object), delay, userData, repeatRate, cleanup, mode);
        else if (cleanup != nullptr && userData != nullptr)
            cleanup(userData);
    }
    void CancelCallDelayed(Object* object, DelayedFunction callback, ShouldCancelCall match, void* matchData) override
    {
        if (DelayedCallManager* manager = ManagerInSlot())
            manager->CancelCallDelayed(PPtr<Object>(object), callback, match, matchData);
    }
};

// Stateless; installed once and kept for the life of the process.
SlotDelayedCallScheduler s_SlotScheduler;
} // namespace

void* AllocateDelayedCallNode(size_t size)
{
    if (s_DelayedCallNodePool == nullptr)
    {
        void* storage = MemAlloc(sizeof(MemoryPool), kMemPoolAlloc);
        s_DelayedCallNodePool =
            new (storage) MemoryPool(true, "mempoolalloc", int(size), kNodePoolBubbleSize, kMemPoolAlloc);
        RegisterMemoryPool(s_DelayedCallNodePool);
    }
    if (size != size_t(s_DelayedCallNodePool->GetBlockSize()))
        return ::operator new(size);
    void* block = s_DelayedCallNodePool->Allocate();
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void DeallocateDelayedCallNode(void* block, size_t size)
{
    if (s_DelayedCallNodePool == nullptr || size != size_t(s_DelayedCallNodePool->GetBlockSize()))
    {
        ::operator delete(block);
        return;
    }
    s_DelayedCallNodePool->Deallocate(block);
}

DelayedCallManager::DelayedCallManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NextIterator(m_CallObjects.end())
{
    // The scheduler seam is main-thread state.
    if (Thread::CurrentThreadIsMainThread())
        SetDelayedCallScheduler(&s_SlotScheduler);
}

DelayedCallManager::~DelayedCallManager()
{
    // Taken out first, so a cleanup that schedules or cancels finds a consistent set.
    Container pending;
    pending.swap(m_CallObjects);
    m_ByObject.clear();
    m_NextIterator = m_CallObjects.end();
    for (const DelayedCall& call : pending)
        if (call.cleanup != nullptr && call.userData != nullptr)
            call.cleanup(call.userData);
    pending.clear();
}

void DelayedCallManager::CallDelayed(DelayedCallback callback, PPtr<Object> object, float delay, void* userData,
                                     float repeatRate, CleanupUserData cleanup, int mode)
{
    DelayedCall call;
    // A zero delay is due at the very next matching pass, whatever the clock says.
    const double delta = delay == 0.0f ? -1.0 : double(delay);
    call.time = float(GetGameTime() + delta);
    call.frame = (mode & kWaitForNextFrame) != 0 ? GetGameFrameCount() + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeat = repeatRate != 0.0f;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.object = object;
    call.mode = mode;
    call.timeStamp = m_TimeStamp;
    Insert(call);
}

void DelayedCallManager::Insert(DelayedCall call)
{
    call.sequence = m_NextSequence++;
    // A multiset inserts after the calls of equal time, keeping scheduling order.
    const Container::iterator inserted = m_CallObjects.insert(call);
    m_ByObject.emplace(call.object.GetInstanceID(), inserted);
}

void DelayedCallManager::Remove(Container::iterator call)
{
    if (m_NextIterator == call)
        ++m_NextIterator;
    auto [first, last] = m_ByObject.equal_range(call->object.GetInstanceID());
    for (auto entry = first; entry != last; ++entry)
    {
        if (entry->second == call)
        {
            m_ByObject.erase(entry);
            break;
        }
    }
    m_CallObjects.erase(call);
}

template <class Matches>
DelayedCallManager::Container::iterator DelayedCallManager::FindCallOf(int32_t instanceID, Matches matches)
{
    // Among the object's matching calls the one the set holds first, so a
    // cancel runs the cleanups in the order the whole-set walk did.
    Container::iterator found = m_CallObjects.end();
    auto [first, last] = m_ByObject.equal_range(instanceID);
    for (auto entry = first; entry != last; ++entry)
    {
        const Container::iterator call = entry->second;
        if (!matches(*call))
            continue;
        if (found == m_CallObjects.end() || call->time < found->time ||
            (!(found->time < call->time) && call->sequence < found->sequence))
            found = call;
    }
    return found;
}

void DelayedCallManager::CancelCallDelayed(PPtr<Object> object, DelayedCallback callback, ShouldCancelCall match,
                                           void* matchData)
{
    const int32_t instanceID = object.GetInstanceID();
    const auto matches = [&](const DelayedCall& call) {
        return call.callback == callback && (match == nullptr || match(call.userData, matchData));
    };
    // One call at a time: a cleanup may schedule or cancel further calls, so
    // the object's calls are looked up again after each.
    for (Container::iterator call = FindCallOf(instanceID, matches); call != m_CallObjects.end();
         call = FindCallOf(instanceID, matches))
    {
        const CleanupUserData cleanup = call->cleanup;
        void* userData = call->userData;
        Remove(call);
        if (cleanup != nullptr && userData != nullptr)
            cleanup(userData);
    }
}

void DelayedCallManager::CancelCallDelayed2(PPtr<Object> object, DelayedCallback callbackA, DelayedCallback callbackB)
{
    const int32_t instanceID = object.GetInstanceID();
    const auto matches = [&](const DelayedCall& call) {
        return call.callback == callbackA || call.callback == callbackB;
    };
    for (Container::iterator call = FindCallOf(instanceID, matches); call != m_CallObjects.end();
         call = FindCallOf(instanceID, matches))
    {
        const CleanupUserData cleanup = call->cleanup;
        void* userData = call->userData;
        Remove(call);
        if (cleanup != nullptr && userData != nullptr)
            cleanup(userData);
    }
}

void DelayedCallManager::Update(int modeMask)
{
    const float now = float(GetGameTime());
    const int frame = GetGameFrameCount();
    ++m_TimeStamp;

    auto it = m_CallObjects.begin();
    while (it != m_CallObjects.end() && it->time <= now)
    {
        m_NextIterator = std::next(it);
        const DelayedCall& call = *it;
        if ((call.mode & modeMask) == 0 || call.timeStamp == m_TimeStamp || call.frame > frame)
        {
            it = m_NextIterator;
            continue;
        }

        Object* object = Object::FindLoadedObject(call.object.GetInstanceID());
        const DelayedCallback callback = call.callback;
        const CleanupUserData cleanup = call.cleanup;
        void* userData = call.userData;
        if (object == nullptr)
        {
            Remove(it);
            if (cleanup != nullptr && userData != nullptr)
                cleanup(userData);
        }
        else if (call.repeat)
        {
            DelayedCall next = call;
            next.time += next.repeatRate;
            if ((next.mode & kWaitForNextFrame) != 0)
                next.frame = GetGameFrameCount() + 1;
            Insert(next);
            Remove(it);
            callback(object, userData);
        }
        else
        {
            Remove(it);
            callback(object, userData);
            if (cleanup != nullptr && userData != nullptr)
                cleanup(userData);
        }
        it = m_NextIterator;
    }
    m_NextIterator = m_CallObjects.end();
}

DelayedCallManager& GetDelayedCallManager()
{
    return *static_cast<DelayedCallManager*>(GetManagerFromSlot(ManagerContext::kDelayedCallManager));
}

void DestroyObjectDelayedCallback(Object* object, void*)
{
    DestroyObjectWithChecks(object, false);
}

void DestroyObjectDelayed(Object* object, float delay)
{
    GetDelayedCallManager().CallDelayed(&DestroyObjectDelayedCallback, PPtr<Object>(object), delay, nullptr, 0.0f,
                                        nullptr, kDelayedDestroyMode);
}
