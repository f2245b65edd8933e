#include "Runtime/foundation/threads/Thread.h"

#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/ThreadPlatformCalls.h"
#include "tests/support/LogCapture.h"
#include "tests/Runtime/foundation/threads/ReplacedPlatformCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>
#include <unistd.h>

namespace
{
// What a thread body saw, filled in on the thread and read after the join.
struct BodyRecord
{
    Thread* thread = nullptr;
    Semaphore release;
    std::atomic<int> calls{0};
    void* userData = nullptr;
    bool ranOnMainThread = true;
    bool sawQuitAtStart = true;
    bool sawQuitAfterRelease = true;
    size_t stackSize = 0;
};

void* RecordAndWaitForRelease(void* userData)
{
    BodyRecord* record = static_cast<BodyRecord*>(userData);
    record->calls.fetch_add(1, std::memory_order_acq_rel);
    record->userData = userData;
    record->ranOnMainThread = Thread::CurrentThreadIsMainThread();
    record->sawQuitAtStart = record->thread != nullptr && record->thread->IsQuitSignaled();
    record->release.WaitForSignal();
    record->sawQuitAfterRelease = record->thread != nullptr && record->thread->IsQuitSignaled();
    return nullptr;
}

void* ReturnAtOnce(void* userData)
{
    static_cast<BodyRecord*>(userData)->calls.fetch_add(1, std::memory_order_acq_rel);
    return nullptr;
}

void* RunUntilQuitSignaled(void* userData)
{
    BodyRecord* record = static_cast<BodyRecord*>(userData);
    record->release.Signal(); // tells the owner the body is polling
    while (!record->thread->IsQuitSignaled())
        Thread::Sleep(0.0005);
    record->sawQuitAfterRelease = true;
    return nullptr;
}

TEST(ThreadTest, Run_StartsEntryOffTheMainThreadAndWaitForExitLeavesItIdle)
{
    LogCapture log;
    Thread thread;
    BodyRecord record;
    record.thread = &thread;

    thread.Run(&RecordAndWaitForRelease, &record);
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_TRUE(thread.HasHandle());
    record.release.Signal();

    EXPECT_EQ(thread.WaitForExit(false), 0);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.HasHandle());
    EXPECT_EQ(record.calls.load(), 1);
    EXPECT_EQ(record.userData, &record);
    EXPECT_FALSE(record.ranOnMainThread);
    EXPECT_FALSE(record.sawQuitAfterRelease);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(ThreadTest, EntryReturn_ClearsRunningWhileTheHandleWaitsForTheJoin)
{
    Thread thread;
    BodyRecord record;

    thread.Run(&ReturnAtOnce, &record);
    while (thread.IsRunning())
        std::this_thread::yield();
    EXPECT_TRUE(thread.HasHandle());

    thread.WaitForExit(true);
    EXPECT_FALSE(thread.HasHandle());
    EXPECT_FALSE(thread.IsQuitSignaled()) << "quit is only signalled to a running thread";
}

TEST(ThreadTest, WaitForExitWithQuit_SetsTheFlagTheBodyPolls)
{
    Thread thread;
    BodyRecord record;
    record.thread = &thread;
    record.sawQuitAfterRelease = false;

    thread.Run(&RunUntilQuitSignaled, &record);
    record.release.WaitForSignal();
    thread.WaitForExit(true);

    EXPECT_TRUE(record.sawQuitAfterRelease);
    EXPECT_TRUE(thread.IsQuitSignaled());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(ThreadTest, Run_ClearsQuitLeftFromBefore)
{
    Thread thread;
    BodyRecord record;
    record.thread = &thread;
    thread.SignalQuit();

    thread.Run(&RecordAndWaitForRelease, &record);
    record.release.Signal();
    thread.WaitForExit(false);

    EXPECT_FALSE(record.sawQuitAtStart);
}

TEST(ThreadTest, IdleThread_CanRunAgainAfterTheJoin)
{
    Thread thread;
    BodyRecord record;

    thread.Run(&ReturnAtOnce, &record);
    thread.WaitForExit();
    thread.Run(&ReturnAtOnce, &record);
    thread.WaitForExit();

    EXPECT_EQ(record.calls.load(), 2);
    EXPECT_FALSE(thread.HasHandle());
}

TEST(ThreadTest, WaitForExitOnNeverRunThread_JoinsNothingAndLogsNothing)
{
    LogCapture log;
    Thread thread;

    EXPECT_EQ(thread.WaitForExit(true), 0);

    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
    EXPECT_FALSE(thread.HasHandle());
    EXPECT_EQ(thread.GetPriority(), kNormalPriority);
    EXPECT_TRUE(log.Messages().empty());
}

struct SelfJoinRecord
{
    Thread* thread = nullptr;
    Semaphore runReturned;
    Semaphore finished;
    pthread_t self{};
    bool hadHandleAfterJoin = true;
    bool runningAfterJoin = true;
};

void* JoinItself(void* userData)
{
    SelfJoinRecord* record = static_cast<SelfJoinRecord*>(userData);
    record->runReturned.WaitForSignal();
    record->self = pthread_self();
    record->thread->WaitForExit(false);
    record->hadHandleAfterJoin = record->thread->HasHandle();
    record->runningAfterJoin = record->thread->IsRunning();
    record->finished.Signal();
    return nullptr;
}

TEST(ThreadTest, ThreadJoiningItself_LogsBothMessagesClearsHandleAndReturns)
{
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer forgets a thread whose self-join was refused, so the
    // joinable thread can be neither joined nor detached afterwards.
    GTEST_SKIP() << "ThreadSanitizer cannot follow a refused self-join";
#endif
    struct NameCase
    {
        const char* name;
        const char* shown;
    };
    for (const NameCase c : {NameCase{"SelfJoiner", "SelfJoiner"}, NameCase{nullptr, "(null)"}})
    {
        SCOPED_TRACE(c.shown);
        LogCapture log;
        Thread thread;
        thread.SetName(c.name);
        SelfJoinRecord record;
        record.thread = &thread;

        thread.Run(&JoinItself, &record);
        record.runReturned.Signal();
        record.finished.WaitForSignal();
        // The platform refused the join, so the thread is still joinable.
        EXPECT_EQ(pthread_join(record.self, nullptr), 0);

        const std::vector<std::string> expected = {std::string("***Thread '") + c.shown + "' tried to join itself!***",
                                                   "Error joining threads: 35"};
        EXPECT_EQ(log.Messages(), expected);
        EXPECT_EQ(EDEADLK, 35);
        EXPECT_FALSE(record.hadHandleAfterJoin);
        EXPECT_FALSE(record.runningAfterJoin);
    }
}

int FailToCreate(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

TEST(ThreadTest, FailedCreation_LogsAndLeavesThreadIdleWithoutHandle)
{
    LogCapture log;
    ReplacedPlatformCalls platform;
    platform.calls.createThread = &FailToCreate;
    platform.Install();
    Thread thread;
    BodyRecord record;

    thread.Run(&ReturnAtOnce, &record);

    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.HasHandle());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Error creating thread: 11"});

    log.Clear();
    EXPECT_EQ(thread.WaitForExit(true), 0);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(record.calls.load(), 0);
}

void* RecordStackSize(void* userData)
{
    BodyRecord* record = static_cast<BodyRecord*>(userData);
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0)
    {
        pthread_attr_getstacksize(&attributes, &record->stackSize);
        pthread_attr_destroy(&attributes);
    }
    return nullptr;
}

TEST(ThreadTest, StackSize_IsGivenToTheNewThreadAndZeroMeansPlatformDefault)
{
    constexpr size_t kStackSize = 512 * 1024;
    Thread thread;
    BodyRecord sized;
    BodyRecord platformDefault;

    thread.Run(&RecordStackSize, &sized, kStackSize);
    thread.WaitForExit();
    thread.Run(&RecordStackSize, &platformDefault, 0);
    thread.WaitForExit();

    // Sanitizers enlarge every stack by a margin of their own.
    EXPECT_GE(sized.stackSize, kStackSize);
    EXPECT_LT(sized.stackSize, platformDefault.stackSize);
}

TEST(ThreadTest, MainThread_IsRecordedAtLoadAndCanBeRecordedAgain)
{
    ASSERT_EQ(gettid(), getpid()) << "the test body runs on the process's first thread";
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    EXPECT_TRUE(Thread::EqualsCurrentThreadID(Thread::mainThreadId));

    bool workerIsMainAfterRecord = false;
    std::thread worker(
        [&]
        {
            Thread::RecordMainThread();
            workerIsMainAfterRecord = Thread::CurrentThreadIsMainThread();
        });
    worker.join();
    EXPECT_TRUE(workerIsMainAfterRecord);
    EXPECT_FALSE(Thread::CurrentThreadIsMainThread());

    Thread::RecordMainThread();
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
}
} // namespace
