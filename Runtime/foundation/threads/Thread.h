#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <pthread.h>

// Thread priorities.
enum ThreadPriority : int
{
    kLowestPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighestPriority = 4,
};

using ThreadId = pthread_t;

class Thread;

// The platform half of a Thread: the handle, the priority the system gave the
// thread when it was created, and the processor index (-1: any).
struct PlatformThread
{
    pthread_t handle = 0;
    bool hasHandle = false;
    int defaultPriority = 0;
    int processor = -1;

    void Create(Thread* thread, size_t stackSize, int processor);
    void Join(Thread* thread);
    void UpdatePriority(Thread* thread);
};

// Every engine thread starts through this class, which gives it its own
// temporary allocator for the time its entry runs.
class Thread
{
public:
    using EntryFunction = void* (*)(void* userData);

    Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // stackSize 0 is the platform default; the processor index is recorded only.
    void Run(EntryFunction entry, void* userData, size_t stackSize = 0, int processor = -1);
    // Sets the quit flag (when asked and running), joins, and leaves the thread idle. Returns 0.
    int WaitForExit(bool signalQuit = true);

    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    bool IsQuitSignaled() const { return m_QuitSignaled.load(std::memory_order_acquire); }
    void SignalQuit() { m_QuitSignaled.store(true, std::memory_order_release); }

    void SetPriority(int priority);
    int GetPriority() const { return m_Priority; }
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    // Sleeps the calling thread for the interval.
    static void Sleep(double seconds);
    static ThreadId GetCurrentThreadID();
    static bool EqualsCurrentThreadID(ThreadId id);
    static bool CurrentThreadIsMainThread();

    // The main thread: recorded when the process is loaded and again at the
    // start of engine initialisation, before other engine threads exist.
    static ThreadId mainThreadId;

private:
    friend struct PlatformThread;
    static void* RunThreadWrapper(void* self);

    PlatformThread m_Thread;
    void* m_UserData = nullptr;
    EntryFunction m_EntryPoint = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitSignaled{false};
    int m_Priority = kNormalPriority;
    const char* m_Name = nullptr;
};
