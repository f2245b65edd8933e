/*
 * Starts, prioritises, sleeps and joins engine threads on top of pthreads, with the creation,
 * scheduling and sleep calls going through the replaceable table. Run fills in the record and
 * Create passes it to the new thread, whose wrapper sets up thread memory, calls the entry and
 * then clears the running flag. While the thread runs, it and its owner signal each other through
 * the atomic running and quit flags. WaitForExit ends a run by joining, after which Run may be
 * called again.
 */
#include "Runtime/foundation/threads/Thread.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/ThreadPlatformCalls.h"

#include <cerrno>
#include <cstdio>

namespace
{
constexpr size_t kThreadMessageCapacity = 256;

// Before every ordinary static initialiser, so that code which runs during
// static initialisation (allocations included) already sees the main thread.
__attribute__((constructor(101))) void RecordMainThreadAtLoad()
{
    Thread::RecordMainThread();
}
} // namespace

// Has zero initialisation only, which comes before any code runs, so no later initialiser
// overwrites the id recorded at load.
ThreadId Thread::mainThreadId;

Thread::Thread() = default;

void Thread::RecordMainThread()
{
    mainThreadId = pthread_self();
}

ThreadId Thread::GetCurrentThreadID()
{
    return pthread_self();
}

bool Thread::EqualsCurrentThreadID(ThreadId id)
{
    return pthread_equal(id, pthread_self()) != 0;
}

bool Thread::CurrentThreadIsMainThread()
{
    return EqualsCurrentThreadID(mainThreadId);
}

void Thread::Run(EntryFunction entry, void* userData, size_t stackSize, int processor)
{
    // A quit request left from an earlier run would otherwise stop the new one at its first poll.
    m_QuitSignaled.store(false, std::memory_order_release);
    m_UserData = userData;
    m_EntryPoint = entry;
    // Set before the thread exists, so that the thread's own clearing of the
    // flag can never be overwritten.
    m_Running.store(true, std::memory_order_release);
    if (!m_Thread.Create(this, stackSize, processor))
        m_Running.store(false, std::memory_order_release);
}

int Thread::WaitForExit(bool signalQuit)
{
    // The flag goes up before the join, because an entry that polls it would otherwise never
    // return.
    if (IsRunning() && signalQuit)
        SignalQuit();
    // Joined even when the entry has already returned, since the handle lasts until a join.
    m_Thread.Join(this);
    m_Running.store(false, std::memory_order_release);
    return 0;
}

void Thread::SetPriority(int priority)
{
    if (!IsRunning() || priority == m_Priority)
        return;
    m_Priority = priority;
    m_Thread.UpdatePriority(this);
}

void Thread::Sleep(double seconds)
{
    const ThreadPlatformCalls& calls = GetThreadPlatformCalls();
    // With the platform's nanosleep, -1.5 becomes -2 s plus 500,000,000 ns, is refused with
    // EINVAL, and the loop ends without sleeping.
    timespec request = ThreadSleepInterval(seconds);
    timespec remaining{};
    // The managed runtime's collector interrupts threads with signals; the
    // caller asked for the whole interval, so the rest is slept out.
    while (calls.sleep(&request, &remaining) != 0 && errno == EINTR)
        request = remaining;
}

void* Thread::RunThreadWrapper(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    InitializeThreadMemory(0);
    void* result = thread->m_EntryPoint(thread->m_UserData);
    // From here on the owner may destroy the record: it is not touched again.
    thread->m_Running.store(false, std::memory_order_seq_cst);
    // IsRunning may already be false while this runs; only the join shows that the thread has
    // ended.
    CleanupThreadMemory();
    return result;
}

bool PlatformThread::Create(Thread* thread, size_t stackSize, int processorIndex)
{
    defaultPriority = 0;
    processor = processorIndex;
    const ThreadPlatformCalls& calls = GetThreadPlatformCalls();

    pthread_attr_t attributes;
    const pthread_attr_t* usedAttributes = nullptr;
    // Null attributes select the platform defaults, so the object is set up, and later destroyed,
    // only for an explicit size.
    if (stackSize != 0)
    {
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, stackSize);
        usedAttributes = &attributes;
    }
    pthread_t created{};
    const int result = calls.createThread(&created, usedAttributes, &Thread::RunThreadWrapper, thread);
    if (usedAttributes != nullptr)
        pthread_attr_destroy(&attributes);
    // pthread_create returns its error code instead of setting errno.
    if (result != 0)
    {
        char message[kThreadMessageCapacity];
        std::snprintf(message, sizeof(message), "Error creating thread: %d", result);
        ErrorString(message);
        return false;
    }
    handle = created;
    hasHandle = true;

    int policy = 0;
    sched_param parameters{};
    // Read before any priority change, so it stays the baseline from which UpdatePriority computes
    // each target.
    if (calls.getSchedParam(handle, &policy, &parameters) == 0)
        defaultPriority = parameters.sched_priority;

    // m_Priority outlives a run, so a value set during an earlier one is applied to the new thread
    // here.
    if (thread->m_Priority != kNormalPriority)
        UpdatePriority(thread);
    return true;
}

void PlatformThread::UpdatePriority(Thread* thread)
{
    if (!hasHandle)
        return;
    const ThreadPlatformCalls& calls = GetThreadPlatformCalls();
    int policy = 0;
    sched_param parameters{};
    if (calls.getSchedParam(handle, &policy, &parameters) != 0)
    {
        // Nothing read is usable, so the priority stays as it is.
        ErrorString("pthread_getschedparam(m_Thread, &policy, &param)");
        return;
    }
    const int minPriority = calls.priorityMin(policy);
    const int maxPriority = calls.priorityMax(policy);
    const int target = ThreadPriorityTarget(thread->m_Priority, defaultPriority, minPriority, maxPriority);
    // Under a policy whose range is 0 to 0, each target is 0 and the set call is skipped.
    if (target == parameters.sched_priority)
        return;
    parameters.sched_priority = target;
    if (calls.setSchedParam(handle, policy, &parameters) != 0)
        ErrorString("pthread_setschedparam(m_Thread, policy, &param)");
}

void PlatformThread::Join(Thread* thread)
{
    if (hasHandle && pthread_equal(handle, pthread_self()))
    {
        char message[kThreadMessageCapacity];
        const char* name = thread->m_Name != nullptr ? thread->m_Name : "(null)";
        std::snprintf(message, sizeof(message), "***Thread '%s' tried to join itself!***", name);
        ErrorString(message);
    }
    if (hasHandle)
    {
        const int result = pthread_join(handle, nullptr);
        if (result != 0)
        {
            char message[kThreadMessageCapacity];
            std::snprintf(message, sizeof(message), "Error joining threads: %d", result);
            ErrorString(message);
        }
    }
    // With the handle gone, a second WaitForExit skips pthread_join, which must not be repeated
    // for one thread.
    handle = pthread_t{};
    hasHandle = false;
}
