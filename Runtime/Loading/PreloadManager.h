#pragma once

#include "Runtime/Loading/AsyncOperation.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/Thread.h"

#include <atomic>
#include <vector>

// An operation the preload thread performs: Perform there, then (when it has
// one) IntegrateMainThread on the main thread. The larger priority runs first.
class PreloadManagerOperation : public AsyncOperation
{
public:
    bool IsDone() override { return m_Complete.load(std::memory_order_acquire); }
    float GetProgress() override { return std::atomic_ref<float>(m_Progress).load(std::memory_order_acquire); }
    int GetPriority() override { return m_Priority.load(std::memory_order_relaxed); }
    void SetPriority(int priority) override { m_Priority.store(priority, std::memory_order_relaxed); }

    // Preload thread.
    virtual void Perform() = 0;
    // Main thread, after Perform.
    virtual void IntegrateMainThread() = 0;
    virtual bool HasIntegrateMainThread() = 0;
    // When true, the next frame blocks until every queued operation is done.
    virtual bool MustCompleteNextFrame() { return false; }

protected:
    // Publishes the final progress before the completion, so that a reader who
    // sees the operation done also sees its final progress.
    void Complete(float finalProgress = 1.0f);
    void SetProgress(float progress) { std::atomic_ref<float>(m_Progress).store(progress, std::memory_order_release); }
    // For a LoadProgress target, which stores through std::atomic_ref as well.
    float* GetProgressStorage() { return &m_Progress; }

private:
    // Written by the main thread (SetPriority) and read by the preload thread.
    std::atomic<int> m_Priority{0};
    // Written by whichever thread finishes the operation, read by any.
    std::atomic<bool> m_Complete{false};
    // Accessed only through std::atomic_ref.
    alignas(std::atomic_ref<float>::required_alignment) float m_Progress = 0.0f;
};

// The one background thread "NexilPreload" that performs queued operations one
// at a time and hands each back to the main thread for its integration. The
// thread wrapper's priority is the background loading priority.
//
// Lock order: m_PreloadMutex before m_QueueMutex.
class PreloadManager : public Thread
{
public:
    static constexpr size_t kPreloadThreadStackSize = 0x80000;

    PreloadManager();
    ~PreloadManager();

    // Retains the operation and queues it; the thread starts at the next main-thread step.
    void AddToQueue(PreloadManagerOperation* operation);
    // Once per frame, from the player loop. keepFinished leaves the finished
    // operations, and the scripts waiting for them, to the next step.
    void UpdatePreloading(bool keepFinished = false);
    // One main-thread step; stopping is true only from Stop.
    void UpdatePreloadingSingleStep(bool stopping);
    void WaitForAllAsyncOperationsToComplete();
    bool IsLoadingOrQueued();
    // Main thread: holds the preload mutex, so no operation performs meanwhile.
    void LockPreloading();
    void UnlockPreloading();
    int GetPriority() const { return Thread::GetPriority(); }
    // Applied only while the thread runs; ignored before.
    void SetPriority(int priority) { Thread::SetPriority(priority); }
    // Ends the preload thread; operations still queued get only their clean-up.
    void Stop();

    // The integration budget in milliseconds of a background loading priority.
    static float GetIntegrationBudgetMilliseconds(int priority);

private:
    static void* RunEntry(void* self);
    void Run();
    // forceActivation integrates a waiting operation even when it holds scene activation back.
    void SingleStep(bool stopping, bool forceActivation, bool keepFinished = false);
    size_t FindTopPriorityOperation() const;
    // Delivers the finished operations in order, up to the one integrated in
    // this step: that one and those behind it wait for the next step.
    void ProcessFinishedOperations(const PreloadManagerOperation* integratedThisStep = nullptr);
    void WaitUntilNothingIsLoading(bool forceActivation);
    void ForgetProgressSignals();

    Semaphore m_IntegrationSemaphore;
    Semaphore m_QueueSemaphore;
    // Signalled by the preload thread whenever an operation starts waiting for
    // its integration or is done, and when the thread leaves its loop, so a
    // blocking wait or Stop goes on at once instead of at the end of its poll
    // (the poll still bounds both, for the threaded objects that become ready
    // to integrate without a signal and for the thread's last instructions).
    Semaphore m_ProgressSemaphore;
    Mutex m_QueueMutex;
    Mutex m_PreloadMutex;
    // Guarded by m_QueueMutex; each entry holds one reference.
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_FinishedOperations;
    PreloadManagerOperation* m_CurrentOperation = nullptr;
    // Handed from the preload thread to the main thread without a lock.
    std::atomic<PreloadManagerOperation*> m_IntegratingOperation{nullptr};
    // Set by the main thread before the thread starts; cleared by the thread once attached.
    void* m_ThreadDomain = nullptr;
};

PreloadManager& GetPreloadManager();
// Application quit: Stop on the manager when it exists.
void StopPreloadManager();
// Engine shutdown: destroys the manager when it exists.
void ReleasePreloadManager();
