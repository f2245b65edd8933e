/*
 * Drives JobScheduler through the life of a group: BeginGroup reserves it for a number of jobs,
 * SubmitJob fills it, and WaitForGroup finishes the jobs and frees it. The parameterized suites
 * repeat their checks for several worker counts, since without workers a job runs inside
 * SubmitJob. The active count shows the state: -1 is a free group, and 1 is a reservation with no
 * unfinished jobs. Refusals are checked through the return value and the logged text.
 */
#include "Runtime/foundation/jobs/JobScheduler.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
// These texts are compared whole, so they must change together with the scheduler's messages.
const char* const kTooManyGroups = "JobScheduler: too many job groups";
const char* const kInvalidGroup = "Invalid job group ID";
const char* const kTooManyJobs = "JobScheduler: too many jobs submitted to a job group";

// Counts its runs and returns the count it reached plus 1000, so that a stored
// result shows which run produced it.
void* CountingJob(void* userData)
{
    auto& runs = *static_cast<std::atomic<int>*>(userData);
    // fetch_add gives the value before the addition, so the first run counts as 1 and returns
    // 1001.
    const int run = runs.fetch_add(1) + 1;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(1000 + run));
}

// Plain fields suffice because these tests have no workers: the job writes them on the thread that
// later reads them.
struct ThreadRecord
{
    std::thread::id ranOn;
    int runs = 0;
};

void* RecordThreadJob(void* userData)
{
    auto& record = *static_cast<ThreadRecord*>(userData);
    record.ranOn = std::this_thread::get_id();
    ++record.runs;
    return reinterpret_cast<void*>(uintptr_t{42});
}

// Both "no workers" forms: one processor gives 0, a failed processor query -1.
class JobSchedulerWithoutWorkers : public ::testing::TestWithParam<int>
{
};

TEST_P(JobSchedulerWithoutWorkers, SubmitJob_RunsAtOnceOnCallerAndStoresResult)
{
    JobScheduler scheduler(GetParam(), kJobGroupCount, -1);
    // A count of -1 is reported as 0 as well.
    ASSERT_EQ(scheduler.GetWorkerCount(), 0);

    const int groupId = scheduler.BeginGroup(1);
    ASSERT_EQ(groupId, 0);
    ThreadRecord record;
    void* result = nullptr;
    EXPECT_TRUE(scheduler.SubmitJob(groupId, &RecordThreadJob, &record, &result));
    // Already done before the wait.
    EXPECT_EQ(record.runs, 1);
    EXPECT_EQ(record.ranOn, std::this_thread::get_id());
    EXPECT_EQ(result, reinterpret_cast<void*>(uintptr_t{42}));
    scheduler.WaitForGroup(groupId);
    // The wait must not run the finished job a second time.
    EXPECT_EQ(record.runs, 1);
}

TEST_P(JobSchedulerWithoutWorkers, SubmitJob_IgnoresGroupIdAndCapacity)
{
    LogCapture log;
    JobScheduler scheduler(GetParam(), kJobGroupCount, -1);
    std::atomic<int> runs{0};
    // None of these ids came from BeginGroup, yet the jobs run, as nothing is stored in a group.
    for (int groupId : {-1, 16, 3})
    {
        SCOPED_TRACE(groupId);
        EXPECT_TRUE(scheduler.SubmitJob(groupId, &CountingJob, &runs, nullptr));
    }
    const int groupId = scheduler.BeginGroup(1);
    EXPECT_TRUE(scheduler.SubmitJob(groupId, &CountingJob, &runs, nullptr));
    // One more than the reservation of 1; it still runs, which brings the total to 3 + 2 = 5.
    EXPECT_TRUE(scheduler.SubmitJob(groupId, &CountingJob, &runs, nullptr));
    scheduler.WaitForGroup(groupId);
    EXPECT_EQ(runs.load(), 5);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_P(JobSchedulerWithoutWorkers, BeginAndWait_StillReserveAndFreeGroups)
{
    JobScheduler scheduler(GetParam(), kJobGroupCount, -1);
    const int groupId = scheduler.BeginGroup(4);
    ASSERT_NE(groupId, -1);
    // The reservation itself counts as 1, so a group without jobs is still told apart from a free
    // one.
    EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), 1);
    EXPECT_EQ(scheduler.BeginGroup(4), groupId + 1);
    scheduler.WaitForGroup(groupId);
    EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), -1);
    // The first group is free again while the second is still held, and the lowest free id is the
    // one given.
    EXPECT_EQ(scheduler.BeginGroup(4), groupId);
}

INSTANTIATE_TEST_SUITE_P(ZeroAndNegativeWorkerCounts, JobSchedulerWithoutWorkers, ::testing::Values(0, -1));

// Both with and without workers, a group is a reservation that only the wait ends.
class JobSchedulerGroups : public ::testing::TestWithParam<int>
{
};

TEST_P(JobSchedulerGroups, SeventeenthGroupWithoutWait_IsRefusedAndLogged)
{
    LogCapture log;
    JobScheduler scheduler(GetParam(), kJobGroupCount, -1);
    std::vector<int> ids;
    for (int i = 0; i < kJobGroupCount; ++i)
        ids.push_back(scheduler.BeginGroup(1));
    for (int i = 0; i < kJobGroupCount; ++i)
        EXPECT_EQ(ids[i], i);
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_EQ(scheduler.BeginGroup(1), -1);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{kTooManyGroups});

    // A freed group is handed out again.
    scheduler.WaitForGroup(7);
    // 7 is the only free group here, so it must be the one returned. The loop below then finds
    // every id in the list reserved once more.
    EXPECT_EQ(scheduler.BeginGroup(1), 7);
    for (int id : ids)
        scheduler.WaitForGroup(id);
    for (int id : ids)
        EXPECT_EQ(scheduler.GetGroupActiveCount(id), -1);
}

TEST_P(JobSchedulerGroups, WaitForEmptyGroup_ReturnsAndFreesGroup)
{
    JobScheduler scheduler(GetParam(), kJobGroupCount, -1);
    const int groupId = scheduler.BeginGroup(10);
    ASSERT_NE(groupId, -1);
    scheduler.WaitForGroup(groupId);
    EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), -1);
}

TEST_P(JobSchedulerGroups, JobArray_GrowsInStepsOf256AndKeepsCapacity)
{
    JobScheduler scheduler(GetParam(), kJobGroupCount, -1);
    struct Case
    {
        int maxJobs;
        size_t size;
        size_t capacity;
    };
    // One group used again and again: capacity never shrinks.
    const Case cases[] = {{0, 0, 0}, {1, 1, 256}, {256, 256, 256}, {300, 300, 512}, {10, 10, 512}, {513, 513, 768}};
    // Capacity is rounded up to a multiple of 256: 300 gives 512 and 513 gives 768. The row order
    // matters, since 10 after 300 shows the size falling to 10 while the capacity stays at 512.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxJobs);
        const int groupId = scheduler.BeginGroup(c.maxJobs);
        ASSERT_EQ(groupId, 0);
        EXPECT_EQ(scheduler.GetGroupJobArraySize(groupId), c.size);
        EXPECT_EQ(scheduler.GetGroupJobCapacity(groupId), c.capacity);
        // Frees group 0, so that the next row gets the same group and its grown array.
        scheduler.WaitForGroup(groupId);
    }
}

TEST_P(JobSchedulerGroups, BeginGroupWithNegativeCount_GivesEmptyGroup)
{
    JobScheduler scheduler(GetParam(), kJobGroupCount, -1);
    // A negative count is treated as 0 and still yields a valid group that has to be waited for.
    const int groupId = scheduler.BeginGroup(-5);
    ASSERT_EQ(groupId, 0);
    EXPECT_EQ(scheduler.GetGroupJobArraySize(groupId), 0u);
    scheduler.WaitForGroup(groupId);
    EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), -1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWorkers, JobSchedulerGroups, ::testing::Values(0, 2));

TEST(JobScheduler, InvalidGroupId_IsLoggedAndJobDoesNotRun)
{
    LogCapture log;
    JobScheduler scheduler(2, kJobGroupCount, -1);
    // The nearest ids outside the valid range at either end.
    for (int groupId : {-1, kJobGroupCount})
    {
        SCOPED_TRACE(groupId);
        // Empties the log, so that each id is checked against its own two messages.
        log.Clear();
        std::atomic<int> runs{0};
        EXPECT_FALSE(scheduler.SubmitJob(groupId, &CountingJob, &runs, nullptr));
        scheduler.WaitForGroup(groupId);
        // One message comes from the submission and one from the wait, which returns instead of
        // blocking.
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{kInvalidGroup, kInvalidGroup}));
        EXPECT_EQ(runs.load(), 0);
    }
}

TEST(JobScheduler, SubmitPastReservedCount_IsRefusedAndLogged)
{
    LogCapture log;
    JobScheduler scheduler(2, kJobGroupCount, -1);
    // The array has room for 256, but the reservation was for 2.
    const int groupId = scheduler.BeginGroup(2);
    std::atomic<int> runs{0};
    EXPECT_TRUE(scheduler.SubmitJob(groupId, &CountingJob, &runs, nullptr));
    EXPECT_TRUE(scheduler.SubmitJob(groupId, &CountingJob, &runs, nullptr));
    // The refused job leaves no trace in the group: the wait still ends, and the run count stays
    // at 2.
    EXPECT_FALSE(scheduler.SubmitJob(groupId, &CountingJob, &runs, nullptr));
    scheduler.WaitForGroup(groupId);
    EXPECT_EQ(runs.load(), 2);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{kTooManyJobs});
    EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), -1);
}

TEST(JobScheduler, SubmitIntoEmptyReservation_IsRefused)
{
    LogCapture log;
    JobScheduler scheduler(2, kJobGroupCount, -1);
    const int groupId = scheduler.BeginGroup(0);
    std::atomic<int> runs{0};
    EXPECT_FALSE(scheduler.SubmitJob(groupId, &CountingJob, &runs, nullptr));
    scheduler.WaitForGroup(groupId);
    EXPECT_EQ(runs.load(), 0);
    EXPECT_EQ(log.CountOf(kTooManyJobs), 1);
}

TEST(JobScheduler, WaitForGroup_StoresEveryResultAndSkipsNullSlots)
{
    JobScheduler scheduler(3, kJobGroupCount, -1);
    constexpr int kJobs = 100;
    // Atomics can be neither copied nor moved, so the vector gets its final size at once.
    std::vector<std::atomic<int>> runs(kJobs);
    std::vector<void*> results(kJobs, nullptr);
    const int groupId = scheduler.BeginGroup(kJobs);
    // Even jobs pass a result slot and odd ones pass null, so both kinds are mixed within one
    // group.
    for (int i = 0; i < kJobs; ++i)
        ASSERT_TRUE(scheduler.SubmitJob(groupId, &CountingJob, &runs[i], i % 2 == 0 ? &results[i] : nullptr));
    scheduler.WaitForGroup(groupId);
    for (int i = 0; i < kJobs; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].load(), 1);
        // 1001 shows that the stored result came from the job's first run; the untouched odd slots
        // are still null.
        EXPECT_EQ(results[i], i % 2 == 0 ? reinterpret_cast<void*>(uintptr_t{1001}) : nullptr);
    }
    EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), -1);
}

TEST(JobScheduler, WaitAfterEveryJobFinished_ReturnsWithoutJobsLeft)
{
    // One group only: with more, the next reservation may rightly prefer a
    // group no worker is still attached to, and the reuse below would not be
    // what is tested.
    JobScheduler scheduler(2, 1, -1);
    constexpr int kJobs = 8;
    std::atomic<int> runs{0};
    const int groupId = scheduler.BeginGroup(kJobs);
    for (int i = 0; i < kJobs; ++i)
        ASSERT_TRUE(scheduler.SubmitJob(groupId, &CountingJob, &runs, nullptr));
    // Only the reservation is left once the workers are through.
    while (scheduler.GetGroupActiveCount(groupId) != 1)
        std::this_thread::yield();
    // A count of 1 means that all eight jobs have finished, so the total is final before the wait.
    EXPECT_EQ(runs.load(), kJobs);
    // No job is left to run, so this wait only has to give up the reservation.
    scheduler.WaitForGroup(groupId);
    EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), -1);

    // The group then serves the next batch as usual.
    std::vector<void*> results(kJobs, nullptr);
    // Each job has its own counter this time, so every result must be 1001; a second run of a job
    // would produce 1002.
    std::vector<std::atomic<int>> counters(kJobs);
    // With a single group, this reservation has to reuse the one just freed, even if a worker is
    // still leaving it.
    ASSERT_EQ(scheduler.BeginGroup(kJobs), groupId);
    for (int i = 0; i < kJobs; ++i)
        ASSERT_TRUE(scheduler.SubmitJob(groupId, &CountingJob, &counters[i], &results[i]));
    scheduler.WaitForGroup(groupId);
    for (int i = 0; i < kJobs; ++i)
        EXPECT_EQ(results[i], reinterpret_cast<void*>(uintptr_t{1001}));
}
} // namespace
