#pragma once

#include <atomic>
#include <cstdint>

class Object;

// Engine work that finishes over several frames and that scripts poll or wait
// on from a coroutine. Reference-counted: 1 at creation; the last Release
// destroys it. The managed finalizer may release it off the main thread, so
// destructors do no main-thread-only work.
class AsyncOperation
{
public:
    // Called with the waiting coroutine's behaviour and the user data once the operation has finished.
    using CoroutineCallback = void (*)(Object* behaviour, void* userData);
    using CleanupCallback = void (*)(void* userData);

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    virtual ~AsyncOperation() = default;
    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return 0; }
    virtual void SetPriority(int) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    void Retain();
    void Release();
    int GetRefCount() const { return m_RefCount.load(std::memory_order_acquire); }

    // Main thread. All four null detaches the waiter. Whoever sets a completion
    // callback also sets a cleanup callback.
    void SetCoroutineCallback(CoroutineCallback callback, Object* behaviour, void* userData, CleanupCallback cleanup);
    bool HasCoroutineCallback() const { return m_CoroutineCallback != nullptr; }
    // Completion (when the behaviour still exists), then clean-up; clears the callback.
    void InvokeCoroutine();
    // Clean-up only, for an operation dropped before it finished.
    void CleanupCoroutine();

private:
    std::atomic<int32_t> m_RefCount{1};
    // Main thread only.
    CoroutineCallback m_CoroutineCallback = nullptr;
    CleanupCallback m_CleanupCallback = nullptr;
    void* m_CoroutineUserData = nullptr;
    int32_t m_CoroutineBehaviour = 0; // instance ID; 0 for none
};
