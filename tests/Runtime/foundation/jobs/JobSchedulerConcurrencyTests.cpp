#include "Runtime/foundation/jobs/JobScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <thread>
#include <vector>

namespace
{
void WaitUntilAllWorkersIdle(const JobScheduler& scheduler)
{
    while (scheduler.GetIdleWorkerCount() != scheduler.GetWorkerCount())
        std::this_thread::yield();
}

// Keeps the thread that runs it until the gate opens.
struct Gate
{
    std::atomic<int> entered{0};
    std::atomic<bool> open{false};
};

void* GateJob(void* userData)
{
    auto& gate = *static_cast<Gate*>(userData);
    gate.entered.fetch_add(1);
    while (!gate.open.load())
        gate.open.wait(false);
    return nullptr;
}

// Puts one gate job on every worker. The workers are all idle first, and each
// gate job is submitted only once the previous one has a worker, so that each
// submission wakes exactly one idle worker and that worker takes it.
void OccupyEveryWorker(JobScheduler& scheduler, int groupId, Gate& gate)
{
    WaitUntilAllWorkersIdle(scheduler);
    for (int i = 0; i < scheduler.GetWorkerCount(); ++i)
    {
        ASSERT_TRUE(scheduler.SubmitJob(groupId, &GateJob, &gate, nullptr));
        while (gate.entered.load() != i + 1)
            std::this_thread::yield();
    }
}

struct ThreadRecord
{
    std::atomic<int> runs{0};
    std::thread::id ranOn;
};

void* RecordThreadJob(void* userData)
{
    auto& record = *static_cast<ThreadRecord*>(userData);
    record.ranOn = std::this_thread::get_id();
    record.runs.fetch_add(1);
    return nullptr;
}

TEST(JobSchedulerConcurrency, GroupCompletesOnWaitingThreadWhileEveryWorkerIsBusy)
{
    constexpr int kWorkers = 2;
    constexpr int kJobs = 50;
    JobScheduler scheduler(kWorkers, kJobGroupCount, -1);
    Gate gate;
    const int busyGroup = scheduler.BeginGroup(kWorkers);
    OccupyEveryWorker(scheduler, busyGroup, gate);

    std::vector<ThreadRecord> records(kJobs);
    const int groupId = scheduler.BeginGroup(kJobs);
    ASSERT_NE(groupId, busyGroup);
    for (int i = 0; i < kJobs; ++i)
        ASSERT_TRUE(scheduler.SubmitJob(groupId, &RecordThreadJob, &records[i], nullptr));
    scheduler.WaitForGroup(groupId);

    for (int i = 0; i < kJobs; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].runs.load(), 1);
        EXPECT_EQ(records[i].ranOn, std::this_thread::get_id());
    }
    EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), -1);

    gate.open.store(true);
    gate.open.notify_all();
    scheduler.WaitForGroup(busyGroup);
    EXPECT_EQ(scheduler.GetGroupActiveCount(busyGroup), -1);
}

TEST(JobSchedulerConcurrency, IdleWorkersRunSubmittedJobsBeforeTheWait)
{
    constexpr int kWorkers = 3;
    JobScheduler scheduler(kWorkers, kJobGroupCount, -1);

    // Every gate job has entered before the owner waits, so the workers took them.
    Gate gate;
    const int groupId = scheduler.BeginGroup(kWorkers);
    OccupyEveryWorker(scheduler, groupId, gate);
    EXPECT_EQ(gate.entered.load(), kWorkers);
    EXPECT_EQ(scheduler.GetIdleWorkerCount(), 0);

    gate.open.store(true);
    gate.open.notify_all();
    scheduler.WaitForGroup(groupId);
    EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), -1);
}

void* TinyJob(void* userData)
{
    ++*static_cast<uint32_t*>(userData);
    return nullptr;
}

// Batches of tiny jobs, after which the scheduler hands TinyJob out in long runs.
void TeachLongRunsOfTinyJobs(JobScheduler& scheduler)
{
    constexpr int kJobs = 20000;
    std::vector<uint32_t> values(kJobs, 0);
    for (int batch = 0; batch < 5; ++batch)
    {
        const int groupId = scheduler.BeginGroup(kJobs);
        for (uint32_t& value : values)
            ASSERT_TRUE(scheduler.SubmitJob(groupId, &TinyJob, &value, nullptr));
        scheduler.WaitForGroup(groupId);
    }
    for (const uint32_t value : values)
        ASSERT_EQ(value, 5u);
}

// Every job of a group of three enters, then waits (a bounded time) until all
// three have: true only when three threads ran them at once.
struct Meeting
{
    std::atomic<int> entered{0};
    std::atomic<int> met{0};
};

void* MeetJob(void* userData)
{
    auto& meeting = *static_cast<Meeting*>(userData);
    meeting.entered.fetch_add(1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (meeting.entered.load() < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    if (meeting.entered.load() >= 3)
        meeting.met.fetch_add(1);
    return nullptr;
}

TEST(JobSchedulerConcurrency, AfterLongRunsOfTinyJobs_AFewOfThemStillRunBeforeTheWait)
{
    JobScheduler scheduler(2, kJobGroupCount, -1);
    TeachLongRunsOfTinyJobs(scheduler);

    // Far fewer than a run: held back from the announced count, yet a worker
    // takes them without the owner's wait.
    std::vector<uint32_t> values(3, 0);
    const int groupId = scheduler.BeginGroup(3);
    for (uint32_t& value : values)
        ASSERT_TRUE(scheduler.SubmitJob(groupId, &TinyJob, &value, nullptr));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scheduler.GetGroupActiveCount(groupId) != 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), 1);
    scheduler.WaitForGroup(groupId);
    EXPECT_EQ(values, std::vector<uint32_t>(3, 1));
}

TEST(JobSchedulerConcurrency, AfterLongRunsOfTinyJobs_OtherJobsStillSpreadOverEveryThread)
{
    JobScheduler scheduler(2, kJobGroupCount, -1);
    TeachLongRunsOfTinyJobs(scheduler);

    // The run learnt for the tiny jobs must not put these three on one thread.
    Meeting meeting;
    const int groupId = scheduler.BeginGroup(3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(scheduler.SubmitJob(groupId, &MeetJob, &meeting, nullptr));
    scheduler.WaitForGroup(groupId);
    EXPECT_EQ(meeting.met.load(), 3);
}

// One slot per job of a batch: how often it ran, and what it returned.
struct StressSlot
{
    std::atomic<int> runs{0};
    void* result = nullptr;
    uintptr_t expected = 0;
};

void* StressJob(void* userData)
{
    auto& slot = *static_cast<StressSlot*>(userData);
    slot.runs.fetch_add(1, std::memory_order_relaxed);
    return reinterpret_cast<void*>(slot.expected);
}

struct StressConfig
{
    const char* name;
    int workers;
    int groups;
    int owners;
    int batchesPerOwner;
};

void PrintTo(const StressConfig& config, std::ostream* out)
{
    *out << config.name;
}

class JobSchedulerStress : public ::testing::TestWithParam<StressConfig>
{
};

// Every job of every batch runs exactly once and its result is in place when
// the wait returns, with groups reused batch after batch (and, with one group,
// reserved again while workers may still be leaving it).
TEST_P(JobSchedulerStress, ManySmallJobs_EachRunsExactlyOnce)
{
    const StressConfig config = GetParam();
    JobScheduler scheduler(config.workers, config.groups, -1);
    std::atomic<int> failures{0};
    std::atomic<int64_t> jobsRun{0};

    auto owner = [&](int ownerIndex)
    {
        std::vector<StressSlot> slots(300);
        for (int batch = 0; batch < config.batchesPerOwner; ++batch)
        {
            // Sizes from 1 to 300, crossing the 256-entry step of the job array.
            const int jobs = 1 + (batch * 37 + ownerIndex * 11) % 300;
            const int groupId = scheduler.BeginGroup(jobs);
            if (groupId == -1)
            {
                failures.fetch_add(1);
                return;
            }
            for (int i = 0; i < jobs; ++i)
            {
                StressSlot& slot = slots[i];
                slot.runs.store(0, std::memory_order_relaxed);
                slot.result = nullptr;
                slot.expected = (static_cast<uintptr_t>(ownerIndex) << 40) | (static_cast<uintptr_t>(batch) << 16) |
                                static_cast<uintptr_t>(i);
                if (!scheduler.SubmitJob(groupId, &StressJob, &slot, &slot.result))
                    failures.fetch_add(1);
            }
            scheduler.WaitForGroup(groupId);
            for (int i = 0; i < jobs; ++i)
            {
                const StressSlot& slot = slots[i];
                if (slot.runs.load(std::memory_order_relaxed) != 1 ||
                    slot.result != reinterpret_cast<void*>(slot.expected))
                    failures.fetch_add(1);
            }
            jobsRun.fetch_add(jobs);
        }
    };

    std::vector<std::thread> owners;
    for (int i = 1; i < config.owners; ++i)
        owners.emplace_back(owner, i);
    owner(0);
    for (std::thread& t : owners)
        t.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_GT(jobsRun.load(), 0);
    for (int groupId = 0; groupId < config.groups; ++groupId)
        EXPECT_EQ(scheduler.GetGroupActiveCount(groupId), -1);
}

INSTANTIATE_TEST_SUITE_P(FourWorkers, JobSchedulerStress,
                         ::testing::Values(StressConfig{"OneOwner", 4, kJobGroupCount, 1, 2000},
                                           StressConfig{"FourOwners", 4, kJobGroupCount, 4, 1000},
                                           StressConfig{"OneGroupReusedAtOnce", 4, 1, 1, 2000}),
                         [](const ::testing::TestParamInfo<StressConfig>& paramInfo) { return paramInfo.param.name; });
} // namespace
