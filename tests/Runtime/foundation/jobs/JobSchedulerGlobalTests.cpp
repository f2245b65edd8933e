#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/jobs/ProcessorCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sched.h>
#include <unistd.h>

namespace
{
std::atomic<int> s_FakeProcessorCount{0};

int FakeProcessorCount()
{
    return s_FakeProcessorCount.load();
}

void* CountAndReturnData(void* data)
{
    static_cast<std::atomic<int>*>(data)->fetch_add(1);
    return data;
}

class JobSchedulerGlobal : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DestroyJobScheduler();
        SetProcessorCountQuery(nullptr);
    }
};

TEST_F(JobSchedulerGlobal, CreateJobScheduler_LeavesOneProcessorAndCapsAt128Workers)
{
    struct Case
    {
        int processors;
        int workerField;   // what the processor count gives
        int workerThreads; // what GetWorkerCount reports
    };
    const Case cases[] = {{0, -1, 0}, {1, 0, 0}, {2, 1, 1}, {5, 4, 4}, {129, 128, 128}, {200, 128, 128}};
    SetProcessorCountQuery(&FakeProcessorCount);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.processors);
        EXPECT_EQ(JobWorkerCountForProcessors(c.processors), c.workerField);

        s_FakeProcessorCount.store(c.processors);
        ASSERT_EQ(GetJobScheduler(), nullptr);
        CreateJobScheduler();
        JobScheduler* scheduler = GetJobScheduler();
        ASSERT_NE(scheduler, nullptr);
        EXPECT_EQ(scheduler->GetWorkerCount(), c.workerThreads);
        EXPECT_EQ(scheduler->GetGroupCount(), kJobGroupCount);

        // A batch completes whatever the worker count.
        const int groupId = scheduler->BeginGroup(1);
        std::atomic<int> runs{0};
        void* result = nullptr;
        ASSERT_TRUE(scheduler->SubmitJob(groupId, &CountAndReturnData, &runs, &result));
        scheduler->WaitForGroup(groupId);
        EXPECT_EQ(runs.load(), 1);
        EXPECT_EQ(result, &runs);

        DestroyJobScheduler();
        EXPECT_EQ(GetJobScheduler(), nullptr);
    }
}

// The default query counts the processors the process may run on, not those
// online: narrowed to one processor (as taskset or a CI runner would leave
// it), the count is 1, and the whole set again gives the set's size.
TEST_F(JobSchedulerGlobal, GetProcessorCount_DefaultQueryReadsTheAffinity)
{
    SetProcessorCountQuery(&FakeProcessorCount);
    s_FakeProcessorCount.store(7);
    EXPECT_EQ(GetProcessorCount(), 7);
    SetProcessorCountQuery(nullptr);

    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    EXPECT_EQ(GetProcessorCount(), CPU_COUNT(&allowed));
    EXPECT_LE(GetProcessorCount(), sysconf(_SC_NPROCESSORS_ONLN));

    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    {
        if (CPU_ISSET(cpu, &allowed))
        {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int narrowed = GetProcessorCount();
    ASSERT_EQ(sched_setaffinity(0, sizeof(allowed), &allowed), 0);
    EXPECT_EQ(narrowed, 1);
}
} // namespace
