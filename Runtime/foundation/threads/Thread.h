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

// The platform half of a Thread: the handle (none before the first run and
// after a join), the scheduling priority the system gave the thread when it was
// created (0 until then), and the processor index (-1: any). Used by the
// thread's owner only.
struct PlatformThread
{
    pthread_t handle = 0;
    bool hasHandle = false;
    int defaultPriority = 0;
    int processor = -1;

    // Starts the thread. On failure it logs, and the thread has no handle.
    bool Create(Thread* thread, size_t stackSize, int processor);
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

    // Whether the thread has a handle: from a successful Run until it is joined.
    bool HasHandle() const { return m_Thread.hasHandle; }
    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    bool IsQuitSignaled() const { return m_QuitSignaled.load(std::memory_order_acquire); }
    void SignalQuit() { m_QuitSignaled.store(true, std::memory_order_release); }

    void SetPriority(int priority);
    int GetPriority() const { return m_Priority; }
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    // Sleeps the calling thread for the interval (microsecond resolution). A
    // signal does not cut the sleep short: the rest of the interval is slept out.
    static void Sleep(double seconds);
    static ThreadId GetCurrentThreadID();
    static bool EqualsCurrentThreadID(ThreadId id);
    static bool CurrentThreadIsMainThread();

    // Records the calling thread as the main thread. Engine initialisation
    // calls it first, before other engine threads exist.
    static void RecordMainThread();

    // The main thread: recorded when the process is loaded and again at the
    // start of engine initialisation. Written only then, so read without a lock.
    static ThreadId mainThreadId;

private:
    friend struct PlatformThread;
    static void* RunThreadWrapper(void* self);

    // Written by the owner before the thread starts; read by the thread.
    PlatformThread m_Thread;
    void* m_UserData = nullptr;
    EntryFunction m_EntryPoint = nullptr;
    // Set by the owner in Run, cleared by the thread when its entry returns.
    std::atomic<bool> m_Running{false};
    // Set by the owner, polled by the thread body.
    std::atomic<bool> m_QuitSignaled{false};
    // Owner only.
    int m_Priority = kNormalPriority;
    // Not owned; only the self-join message uses it.
    const char* m_Name = nullptr;
};
