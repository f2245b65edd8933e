/*
 * Checks how a Thread's priority number becomes a scheduler priority and when that value is
 * written. A table tests the mapping alone; the fixture then runs a real thread whose scheduler
 * calls go to a fake that records them and can be made to fail. The fake's state is static,
 * because the platform calls are plain function pointers, and is reset before each test. The last
 * test uses the platform's own scheduler.
 */
#include "Runtime/foundation/threads/Thread.h"

#include "Runtime/foundation/threads/Semaphore.h"
#include "tests/support/LogCapture.h"
#include "tests/Runtime/foundation/threads/ReplacedPlatformCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <vector>

namespace
{
struct TargetCase
{
    int priority;
    int defaultPriority;
    int minPriority;
    int maxPriority;
    int target;
};

// GoogleTest finds this overload by argument type and uses it to describe a failing case.
void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << "priority " << c.priority << " default " << c.defaultPriority << " range " << c.minPriority << ".."
        << c.maxPriority;
}

class ThreadPriorityTargetTest : public ::testing::TestWithParam<TargetCase>
{
};

TEST_P(ThreadPriorityTargetTest, Priority_MapsIntoPolicyRange)
{
    const TargetCase c = GetParam();
    EXPECT_EQ(ThreadPriorityTarget(c.priority, c.defaultPriority, c.minPriority, c.maxPriority), c.target);
}

// Priority 2 gives the default, 4 the maximum, and 1 the point halfway from the minimum to the
// default: 15 + (31 - 15) / 2 = 23. The halved part is the distance, not the sum: with default 10
// it is 15 + (-5) / 2 = 15 - 2 = 13, where (10 + 15) / 2 would give 12. The other numbers,
// including those outside 0 to 4, give the minimum.
INSTANTIATE_TEST_SUITE_P(Mapping, ThreadPriorityTargetTest,
                         ::testing::Values(TargetCase{1, 31, 15, 47, 23}, TargetCase{1, 32, 15, 47, 23},
                                           // Truncated toward zero when the default lies below the minimum.
                                           TargetCase{1, 10, 15, 47, 13}, TargetCase{2, 31, 15, 47, 31},
                                           TargetCase{3, 31, 15, 47, 15}, TargetCase{4, 31, 15, 47, 47},
                                           TargetCase{0, 31, 15, 47, 15}, TargetCase{5, 31, 15, 47, 15},
                                           TargetCase{-1, 31, 15, 47, 15},
                                           // Linux's default policy: one priority, so nothing moves.
                                           TargetCase{4, 0, 0, 0, 0}, TargetCase{1, 0, 0, 0, 0}));

// A scheduler with the range 15..47 under a policy of its own, where new
// threads get priority 31. Only the owning test thread calls it.
struct FakeScheduler
{
    static constexpr int kPolicy = 77;
    static inline int current = 31;
    static inline int minPriority = 15;
    static inline int maxPriority = 47;
    static inline bool failRead = false;
    static inline bool failWrite = false;
    // Holds refused writes too, since SetSchedParam records before it fails.
    static inline std::vector<int> written;
    // Gathers the policy from range queries and writes alike, so one loop can check that the
    // policy read was passed on everywhere.
    static inline std::vector<int> policiesAsked;

    static void Reset()
    {
        current = 31;
        minPriority = 15;
        maxPriority = 47;
        failRead = false;
        failWrite = false;
        written.clear();
        policiesAsked.clear();
    }
    static int GetSchedParam(pthread_t, int* policy, sched_param* parameters)
    {
        // Returns the error code, as the pthread calls do, and leaves both outputs untouched, so a
        // caller that went on would use unset values.
        if (failRead)
            return ESRCH;
        *policy = kPolicy;
        parameters->sched_priority = current;
        return 0;
    }
    static int SetSchedParam(pthread_t, int policy, const sched_param* parameters)
    {
        policiesAsked.push_back(policy);
        written.push_back(parameters->sched_priority);
        if (failWrite)
            return EPERM;
        // Reached only on success: after a refused write the next read still gives the old
        // priority.
        current = parameters->sched_priority;
        return 0;
    }
    static int PriorityMin(int policy)
    {
        policiesAsked.push_back(policy);
        return minPriority;
    }
    static int PriorityMax(int policy)
    {
        policiesAsked.push_back(policy);
        return maxPriority;
    }
};

// Body of the test threads: one signal lets it return, so the thread counts as running until then.
void* WaitForRelease(void* userData)
{
    static_cast<Semaphore*>(userData)->WaitForSignal();
    return nullptr;
}

// A thread that stays running until the test ends, on the fake scheduler.
class ThreadPriorityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeScheduler::Reset();
        m_Platform.calls.getSchedParam = &FakeScheduler::GetSchedParam;
        m_Platform.calls.setSchedParam = &FakeScheduler::SetSchedParam;
        m_Platform.calls.priorityMin = &FakeScheduler::PriorityMin;
        m_Platform.calls.priorityMax = &FakeScheduler::PriorityMax;
        // Installed before any test calls Start, so that the thread's start already goes to the
        // fake.
        m_Platform.Install();
    }
    void TearDown() override { Stop(); }

    void Start() { m_Thread.Run(&WaitForRelease, &m_Release); }
    void Stop()
    {
        // The semaphore counts its signals. One sent while no thread runs would stay behind and
        // let the next run end at once.
        if (m_Thread.IsRunning())
            m_Release.Signal();
        m_Thread.WaitForExit();
    }

    // Members are destroyed in reverse order: the thread goes before the semaphore it waits on,
    // and the platform calls are restored after both.
    LogCapture m_Log;
    ReplacedPlatformCalls m_Platform;
    Semaphore m_Release;
    Thread m_Thread;
};

TEST_F(ThreadPriorityTest, NewThreadAtNormalPriority_KeepsTheSchedulersPriority)
{
    Start();

    m_Thread.SetPriority(kNormalPriority);

    EXPECT_TRUE(FakeScheduler::written.empty());
    EXPECT_EQ(m_Thread.GetPriority(), kNormalPriority);
}

TEST_F(ThreadPriorityTest, SetPriorityOnRunningThread_WritesTheMappedPriority)
{
    struct Step
    {
        int priority;
        int written;
    };
    Start();
    // Each step maps to a value other than the current one, as an equal value would not be
    // written. Priority 2 returns to 31 while the scheduler stands at 47, so the default must have
    // been remembered, not taken from the current priority.
    for (const Step step : {Step{1, 23}, Step{3, 15}, Step{4, 47}, Step{2, 31}, Step{0, 15}})
    {
        SCOPED_TRACE(step.priority);
        FakeScheduler::written.clear();
        m_Thread.SetPriority(step.priority);
        EXPECT_EQ(m_Thread.GetPriority(), step.priority);
        EXPECT_EQ(FakeScheduler::written, std::vector<int>{step.written});
    }
    for (const int policy : FakeScheduler::policiesAsked)
        EXPECT_EQ(policy, FakeScheduler::kPolicy);
    EXPECT_TRUE(m_Log.Messages().empty());
}

TEST_F(ThreadPriorityTest, SamePriorityAgain_DoesNothing)
{
    Start();
    m_Thread.SetPriority(kHighestPriority);
    FakeScheduler::written.clear();
    // Had the scheduler been read, 40 would differ from the target 47 and a write would follow.
    FakeScheduler::current = 40; // changed behind the thread's back: not looked at

    m_Thread.SetPriority(kHighestPriority);

    EXPECT_TRUE(FakeScheduler::written.empty());
}

TEST_F(ThreadPriorityTest, TargetEqualToCurrentPriority_WritesNothing)
{
    // The lowest priority maps to the minimum, which now equals the current 31. The thread still
    // takes on the new number, though nothing is written.
    FakeScheduler::minPriority = 31;
    Start();

    m_Thread.SetPriority(kLowestPriority);

    EXPECT_EQ(m_Thread.GetPriority(), kLowestPriority);
    EXPECT_TRUE(FakeScheduler::written.empty());
}

TEST_F(ThreadPriorityTest, SetPriorityOnIdleThread_IsIgnored)
{
    m_Thread.SetPriority(kHighestPriority);
    EXPECT_EQ(m_Thread.GetPriority(), kNormalPriority);

    Start();
    EXPECT_TRUE(FakeScheduler::written.empty());
}

TEST_F(ThreadPriorityTest, PriorityKeptFromEarlierRun_IsAppliedWhenTheThreadStarts)
{
    Start();
    m_Thread.SetPriority(kBelowNormalPriority);
    Stop();
    // Puts back what a fresh thread would have; the fake still holds 23 from the first run.
    FakeScheduler::current = 31;
    FakeScheduler::written.clear();

    Start();

    EXPECT_EQ(FakeScheduler::written, std::vector<int>{23});
}

TEST_F(ThreadPriorityTest, FailedRead_LogsAndChangesNothing)
{
    Start();
    // Switched on after Start, so that only the call under test meets the failure.
    FakeScheduler::failRead = true;

    m_Thread.SetPriority(kHighestPriority);

    EXPECT_TRUE(FakeScheduler::written.empty());
    EXPECT_TRUE(FakeScheduler::policiesAsked.empty()) << "the unread policy must not be used";
    EXPECT_EQ(m_Log.Messages(), std::vector<std::string>{"pthread_getschedparam(m_Thread, &policy, &param)"});
}

TEST_F(ThreadPriorityTest, FailedWrite_Logs)
{
    Start();
    FakeScheduler::failWrite = true;

    m_Thread.SetPriority(kHighestPriority);

    EXPECT_EQ(FakeScheduler::written, std::vector<int>{47});
    // Exactly one message is expected, and it is the text of the failed call.
    EXPECT_EQ(m_Log.Messages(), std::vector<std::string>{"pthread_setschedparam(m_Thread, policy, &param)"});
}

TEST(ThreadPriorityPlatformTest, DefaultPolicyWithOnePriority_AcceptsEveryPriorityWithoutMessages)
{
    LogCapture log;
    Semaphore release;
    Thread thread;
    thread.Run(&WaitForRelease, &release);

    // Ends with 2, the normal priority, which is what GetPriority must then answer.
    for (const int priority : {4, 1, 0, 3, 2})
        thread.SetPriority(priority);

    EXPECT_EQ(thread.GetPriority(), kNormalPriority);
    // Must come before WaitForExit, since the thread does not end without it.
    release.Signal();
    thread.WaitForExit();
    EXPECT_TRUE(log.Messages().empty());
}
} // namespace
