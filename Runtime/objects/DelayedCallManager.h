#pragma once

#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/PPtr.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>

// The passes of the frame a call may run in.
enum DelayedCallMode : int
{
    kRunFixedFrameRate = 0x01,
    kRunDynamicFrameRate = 0x02,
    kRunStartupFrame = 0x04,
    kWaitForNextFrame = 0x08,
    kEndOfFrame = 0x20,
};

using DelayedCallback = void (*)(Object* object, void* userData);
using CleanupUserData = void (*)(void* userData);
// Answers true when the call's user data matches the caller's data.
using ShouldCancelCall = bool (*)(void* callUserData, void* matchData);

// One pending call; every field is set when it is scheduled.
struct DelayedCall
{
    // Due time in game seconds; the set is ordered by it.
    float time = 0.0f;
    // Earliest frame count at which the call may run; -1 = any.
    int32_t frame = -1;
    float repeatRate = 0.0f;
    bool repeat = false;
    void* userData = nullptr;
    DelayedCallback callback = nullptr;
    CleanupUserData cleanup = nullptr;
    PPtr<Object> object;
    int32_t mode = 0;
    // The pass counter when scheduled: a call never runs in the pass that made it.
    int32_t timeStamp = 0;
    // Counts the manager's inserts: among calls of equal time, the order the
    // set holds them in, without walking the set.
    uint64_t sequence = 0;
};

// Hands every node of the call set out of the "mempoolalloc" pool. Set nodes
// are all of one size; a request of another size goes to the general heap.
template <class T> class DelayedCallNodeAllocator
{
public:
    using value_type = T;
    DelayedCallNodeAllocator() = default;
    template <class U> DelayedCallNodeAllocator(const DelayedCallNodeAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(AllocateNode(count * sizeof(T))); }
    void deallocate(T* block, size_t count) { DeallocateNode(block, count * sizeof(T)); }
    template <class U> bool operator==(const DelayedCallNodeAllocator<U>&) const { return true; }

    static void* AllocateNode(size_t size);
    static void DeallocateNode(void* block, size_t size);
};

void* AllocateDelayedCallNode(size_t size);
void DeallocateDelayedCallNode(void* block, size_t size);

template <class T> void* DelayedCallNodeAllocator<T>::AllocateNode(size_t size)
{
    return AllocateDelayedCallNode(size);
}
template <class T> void DelayedCallNodeAllocator<T>::DeallocateNode(void* block, size_t size)
{
    DeallocateDelayedCallNode(block, size);
}

// Runs callbacks later in game time, in chosen passes of the frame, each bound
// to an object; a call whose object is gone is dropped with its cleanup.
// Main thread only; callbacks may schedule and cancel calls during a pass.
class DelayedCallManager : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(DelayedCallManager, GlobalGameManager, 98, false)

public:
    DelayedCallManager(MemoryLabel label, ObjectCreationMode mode);
    // Runs the cleanup of every pending call.
    ~DelayedCallManager() override;

    void CallDelayed(DelayedCallback callback, PPtr<Object> object, float delay, void* userData, float repeatRate,
                     CleanupUserData cleanup, int mode);
    void CancelCallDelayed(PPtr<Object> object, DelayedCallback callback, ShouldCancelCall match, void* matchData);
    void CancelCallDelayed2(PPtr<Object> object, DelayedCallback callbackA, DelayedCallback callbackB);
    // One pass with the mask of the frame's pass.
    void Update(int modeMask);

    size_t GetPendingCallCount() const { return m_CallObjects.size(); }

private:
    struct EarlierTime
    {
        bool operator()(const DelayedCall& a, const DelayedCall& b) const { return a.time < b.time; }
    };
    using Container = std::multiset<DelayedCall, EarlierTime, DelayedCallNodeAllocator<DelayedCall>>;

    using ObjectIndex = std::unordered_multimap<int32_t, Container::iterator>;

    // Inserts the call into the set and into its object's index entry.
    void Insert(DelayedCall call);
    // Erases the call from the set and from the index, first moving the
    // pass's next-node iterator past it.
    void Remove(Container::iterator call);
    // The first pending call of the object that `matches` accepts, or end():
    // a walk over that object's calls alone, not the whole set.
    template <class Matches> Container::iterator FindCallOf(int32_t instanceID, Matches matches);

    Container m_CallObjects;
    // Every pending call by its object's instance id: a cancel (every script
    // with a coroutine cancels its waits when destroyed) looks at that object's
    // few calls instead of every call of the scene.
    ObjectIndex m_ByObject;
    uint64_t m_NextSequence = 0;
    // The call the running pass goes on with; end() outside a pass.
    Container::iterator m_NextIterator;
    int32_t m_TimeStamp = 0;
};

DelayedCallManager& GetDelayedCallManager();

// Destroys the object in the first fixed or dynamic pass after the delay.
void DestroyObjectDelayed(Object* object, float delay);
void DestroyObjectDelayedCallback(Object* object, void* userData);
