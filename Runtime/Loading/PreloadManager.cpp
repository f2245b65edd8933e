#include "Runtime/Loading/PreloadManager.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/serialize/PersistentManager.h"

#include <algorithm>

namespace
{
constexpr double kStepSleepSeconds = 0.001;
constexpr double kWaitForIntegrationSleepSeconds = 0.020;
constexpr double kLockPreloadingSleepSeconds = 0.004;
constexpr double kStopPollSeconds = 0.010;
constexpr float kMillisecondsPerSecond = 1000.0f;

// The process's manager: created on first use, destroyed at engine shutdown.
PreloadManager* s_PreloadManager = nullptr;
} // namespace

void PreloadManagerOperation::Complete(float finalProgress)
{
    SetProgress(finalProgress);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_Complete.store(true, std::memory_order_release);
}

PreloadManager::PreloadManager()
{
    SetName("NexilPreload");
}

PreloadManager::~PreloadManager()
{
    Stop();
}

float PreloadManager::GetIntegrationBudgetMilliseconds(int priority)
{
    switch (priority)
    {
    case kLowestPriority:
        return 2.0f;
    case kBelowNormalPriority:
        return 4.0f;
    case kNormalPriority:
        return 10.0f;
    case kHighestPriority:
        return 50.0f;
    default:
        return 4.0f;
    }
}

void PreloadManager::AddToQueue(PreloadManagerOperation* operation)
{
    m_QueueMutex.Lock();
    operation->Retain();
    m_Queue.push_back(operation);
    m_QueueSemaphore.Signal();
    m_QueueMutex.Unlock();
}

void* PreloadManager::RunEntry(void* self)
{
    static_cast<PreloadManager*>(self)->Run();
    return nullptr;
}

void PreloadManager::Run()
{
    // The hooks are read once: the detach must match the attach that was made.
    const LoadingHooks& hooks = GetLoadingHooks();
    void (*const detachThread)(void*) = hooks.detachThread;
    void* attachedThread = nullptr;
    if (hooks.attachThread != nullptr && m_ThreadDomain != nullptr)
        attachedThread = hooks.attachThread(m_ThreadDomain);
    m_ThreadDomain = nullptr;

    do
    {
        m_QueueMutex.Lock();
        if (m_Queue.empty())
        {
            // Forget the signals of operations already taken, so the wait below
            // sleeps until new work (or Stop) signals. Draining under the mutex
            // replaces re-creating the semaphore, which Stop may signal at any time.
            while (m_QueueSemaphore.TryWait())
            {
            }
            m_QueueMutex.Unlock();
            m_QueueSemaphore.WaitForSignal();
            continue;
        }
        const size_t index = FindTopPriorityOperation();
        PreloadManagerOperation* operation = m_Queue[index];
        m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(index));
        m_CurrentOperation = operation;
        m_QueueMutex.Unlock();

        m_PreloadMutex.Lock();
        operation->Perform();
        if (operation->HasIntegrateMainThread())
        {
            m_IntegratingOperation.store(operation, std::memory_order_seq_cst);
            m_PreloadMutex.Unlock();
            m_ProgressSemaphore.Signal();
            m_IntegrationSemaphore.WaitForSignal();
            m_PreloadMutex.Lock();
        }
        m_QueueMutex.Lock();
        m_FinishedOperations.push_back(m_CurrentOperation);
        m_CurrentOperation = nullptr;
        m_QueueMutex.Unlock();
        m_PreloadMutex.Unlock();
        m_ProgressSemaphore.Signal();
    } while (!IsQuitSignaled());

    if (attachedThread != nullptr && detachThread != nullptr)
        detachThread(attachedThread);
    // Stop goes on to the join at once rather than at the end of its poll.
    m_ProgressSemaphore.Signal();
}

size_t PreloadManager::FindTopPriorityOperation() const
{
    size_t best = 0;
    int bestPriority = m_Queue[0]->GetPriority();
    for (size_t i = 1; i < m_Queue.size(); ++i)
    {
        const int priority = m_Queue[i]->GetPriority();
        if (priority > bestPriority)
        {
            best = i;
            bestPriority = priority;
        }
    }
    return best;
}

void PreloadManager::UpdatePreloadingSingleStep(bool stopping)
{
    SingleStep(stopping, stopping);
}

void PreloadManager::SingleStep(bool stopping, bool forceActivation, bool keepFinished)
{
    m_QueueMutex.Lock();
    const bool hasQueuedWork = !m_Queue.empty();
    const bool threadHasWork = hasQueuedWork || m_CurrentOperation != nullptr;
    m_QueueMutex.Unlock();

    // The sleep gives the preload thread processor time while it has work; a
    // frame with no loading at all, the thread idle in its wait for new work,
    // does not pay for it.
    if (threadHasWork)
        Thread::Sleep(kStepSleepSeconds);

    // While stopping, a thread that just returned must not be started again:
    // the new run would clear the quit flag and never end.
    if (!stopping && !IsRunning() && hasQueuedWork)
    {
        // A thread that returned after Stop is joined before it starts again.
        if (HasHandle())
            WaitForExit(false);
        const LoadingHooks& hooks = GetLoadingHooks();
        m_ThreadDomain = hooks.getCurrentDomain != nullptr ? hooks.getCurrentDomain() : nullptr;
        Thread::Run(&PreloadManager::RunEntry, this, kPreloadThreadStackSize);
    }

    if (GetLoadingHooks().uploadPendingTextures != nullptr)
        GetLoadingHooks().uploadPendingTextures();
    if (GetLoadingHooks().proceduralPreloadStep != nullptr)
        GetLoadingHooks().proceduralPreloadStep(stopping);

    if (PersistentManager* persistentManager = GetPersistentManagerPtr())
        persistentManager->IntegrateThreadedObjectsStep(GetIntegrationBudgetMilliseconds(GetPriority()) /
                                                        kMillisecondsPerSecond);

    PreloadManagerOperation* integrating = m_IntegratingOperation.load(std::memory_order_seq_cst);
    PreloadManagerOperation* integratedNow = nullptr;
    if (integrating != nullptr && (integrating->GetAllowSceneActivation() || forceActivation))
    {
        m_IntegratingOperation.store(nullptr, std::memory_order_seq_cst);
        integrating->IntegrateMainThread();
        integratedNow = integrating;
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_IntegrationSemaphore.Signal();
    }

    // Whether the preload thread files the operation just integrated before
    // the list is read below is a race. Its waiter resumes in the next step
    // either way, so a level loaded this frame has run its objects' first
    // Start before the script that waited for it goes on.
    if (!keepFinished)
        ProcessFinishedOperations(integratedNow);
}

void PreloadManager::ProcessFinishedOperations(const PreloadManagerOperation* integratedThisStep)
{
    std::vector<PreloadManagerOperation*> finished;
    m_QueueMutex.Lock();
    auto held = m_FinishedOperations.end();
    if (integratedThisStep != nullptr)
        held = std::find(m_FinishedOperations.begin(), m_FinishedOperations.end(), integratedThisStep);
    finished.assign(m_FinishedOperations.begin(), held);
    m_FinishedOperations.erase(m_FinishedOperations.begin(), held);
    m_QueueMutex.Unlock();
    // Outside the lock, so the preload thread never waits for script code.
    for (PreloadManagerOperation* operation : finished)
    {
        operation->InvokeCoroutine();
        operation->Release();
    }
}

void PreloadManager::UpdatePreloading(bool keepFinished)
{
    bool mustComplete = false;
    m_QueueMutex.Lock();
    for (PreloadManagerOperation* operation : m_Queue)
        mustComplete = mustComplete || operation->MustCompleteNextFrame();
    if (m_CurrentOperation != nullptr)
        mustComplete = mustComplete || m_CurrentOperation->MustCompleteNextFrame();
    m_QueueMutex.Unlock();

    if (mustComplete)
        WaitForAllAsyncOperationsToComplete();
    else
        SingleStep(false, false, keepFinished);
}

void PreloadManager::WaitForAllAsyncOperationsToComplete()
{
    // A blocking wait integrates an operation that holds scene activation back,
    // since nothing else could let it go on while the main thread waits here.
    WaitUntilNothingIsLoading(true);
}

void PreloadManager::WaitUntilNothingIsLoading(bool forceActivation)
{
    if (!IsLoadingOrQueued())
        return;
    ForgetProgressSignals();
    do
    {
        SingleStep(false, forceActivation);
        PersistentManager* persistentManager = GetPersistentManagerPtr();
        if (persistentManager == nullptr || !persistentManager->HasObjectsToIntegrate())
            m_ProgressSemaphore.WaitForSignalFor(kWaitForIntegrationSleepSeconds);
    } while (IsLoadingOrQueued());
}

bool PreloadManager::IsLoadingOrQueued()
{
    if (!m_PreloadMutex.TryLock())
        return true;
    m_PreloadMutex.Unlock();
    m_QueueMutex.Lock();
    const bool busy = m_CurrentOperation != nullptr || !m_Queue.empty();
    m_QueueMutex.Unlock();
    return busy;
}

void PreloadManager::LockPreloading()
{
    while (!m_PreloadMutex.TryLock())
    {
        // Integrating a waiting operation lets the preload thread finish it and give the mutex up.
        SingleStep(false, true);
        Thread::Sleep(kLockPreloadingSleepSeconds);
    }
}

void PreloadManager::UnlockPreloading()
{
    m_PreloadMutex.Unlock();
}

void PreloadManager::ForgetProgressSignals()
{
    // Signals from before a wait tell nothing its first look does not see.
    while (m_ProgressSemaphore.TryWait())
    {
    }
}

void PreloadManager::Stop()
{
    SignalQuit();
    ForgetProgressSignals();
    while (IsRunning())
    {
        UpdatePreloadingSingleStep(true);
        m_QueueSemaphore.Signal();
        m_ProgressSemaphore.WaitForSignalFor(kStopPollSeconds);
    }
    WaitForExit(false);
    ProcessFinishedOperations();

    std::vector<PreloadManagerOperation*> dropped;
    m_QueueMutex.Lock();
    dropped.swap(m_Queue);
    m_FinishedOperations.clear();
    m_QueueMutex.Unlock();
    // The callbacks run outside the lock, as every other callback does.
    for (PreloadManagerOperation* operation : dropped)
    {
        operation->CleanupCoroutine();
        operation->Release();
    }
    m_ThreadDomain = nullptr;
}

PreloadManager& GetPreloadManager()
{
    if (s_PreloadManager == nullptr)
        s_PreloadManager = new PreloadManager();
    return *s_PreloadManager;
}

void StopPreloadManager()
{
    if (s_PreloadManager != nullptr)
        s_PreloadManager->Stop();
}

void ReleasePreloadManager()
{
    delete s_PreloadManager;
    s_PreloadManager = nullptr;
}
