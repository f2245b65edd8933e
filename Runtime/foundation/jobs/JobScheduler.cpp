#include "Runtime/foundation/jobs/JobScheduler.h"

#include "Runtime/foundation/jobs/ProcessorCount.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cstdint>

namespace
{
const char* const kWorkerThreadName = "NexilWorker";

// Written only by engine initialisation and clean-up on the main thread, while
// nothing else uses the scheduler.
JobScheduler* s_JobScheduler = nullptr;

size_t RoundUpToJobArrayGranularity(size_t jobs)
{
    const size_t granularity = kJobArrayGranularity;
    return (jobs + granularity - 1) / granularity * granularity;
}
} // namespace

int JobWorkerCountForProcessors(int processorCount)
{
    return std::min(processorCount - 1, kMaxJobWorkerCount);
}

JobScheduler::JobScheduler(int workerCount, int groupCount, int firstProcessor)
    : m_Groups(new JobGroup[groupCount]), m_GroupCount(groupCount), m_WorkerCount(workerCount)
{
    if (m_WorkerCount < 1)
        return;
    m_Workers.reset(new Thread[m_WorkerCount]);
    for (int i = 0; i < m_WorkerCount; ++i)
    {
        Thread& worker = m_Workers[i];
        worker.SetName(kWorkerThreadName);
        worker.Run(&JobScheduler::WorkLoop, this, 0, firstProcessor < 0 ? -1 : firstProcessor + i);
    }
}

JobScheduler::~JobScheduler()
{
    if (m_Workers == nullptr)
        return;
    m_Quit.store(true, std::memory_order_seq_cst);
    // One wake-up per worker: each worker waits at most once after the flag is
    // set, since it reads the flag before every wait.
    for (int i = 0; i < m_WorkerCount; ++i)
        m_WorkerSemaphore.Signal();
    for (int i = 0; i < m_WorkerCount; ++i)
        m_Workers[i].WaitForExit(true);
    m_Workers.reset();
}

int JobScheduler::BeginGroup(int maxJobs)
{
    // First prefer a group no worker is attached to, so that the reservation
    // does not have to wait for workers to leave it.
    int groupId = FindFreeGroup(maxJobs, false);
    if (groupId == -1)
        groupId = FindFreeGroup(maxJobs, true);
    if (groupId == -1)
        ErrorString("JobScheduler: too many job groups");
    return groupId;
}

int JobScheduler::FindFreeGroup(int maxJobs, bool waitForWorkers)
{
    m_GroupLock.Lock();
    for (int i = 0; i < m_GroupCount; ++i)
    {
        JobGroup& group = m_Groups[i];
        if (group.activeCount.load(std::memory_order_acquire) != -1)
            continue;
        if (!waitForWorkers && group.attachedWorkers != 0)
            continue;

        group.activeCount.store(1, std::memory_order_release);
        // A worker attached to the group may be inside the lock-free take with
        // counts it read before this reset; resetting under it could hand it
        // an entry of the new batch that was never submitted. It detaches
        // under the lock once it finds no job here.
        while (group.attachedWorkers != 0)
        {
            m_GroupLock.Unlock();
            m_GroupLock.Lock();
        }

        group.jobCount.store(0, std::memory_order_relaxed);
        group.nextJob.store(0, std::memory_order_relaxed);
        // A negative count reserves a group that takes no job.
        const size_t jobs = static_cast<size_t>(std::max(maxJobs, 0));
        group.jobs.reserve(RoundUpToJobArrayGranularity(jobs));
        group.jobs.resize_uninitialized(jobs);
        // After a failed allocation (already reported) the group keeps the
        // storage it has, and SubmitJob refuses the jobs that do not fit.
        if (group.jobs.size() != jobs)
            group.jobs.resize_uninitialized(std::min(jobs, group.jobs.capacity()));
        m_GroupLock.Unlock();
        return i;
    }
    m_GroupLock.Unlock();
    return -1;
}

bool JobScheduler::SubmitJob(int groupId, JobFunc function, void* userData, void** result)
{
    if (m_WorkerCount < 1)
    {
        void* value = function(userData);
        if (result != nullptr)
            *result = value;
        return true;
    }
    if (!IsValidGroup(groupId))
    {
        ErrorString("Invalid job group ID");
        return false;
    }

    JobGroup& group = m_Groups[groupId];
    // Only the owner writes the job count, so this read needs no ordering.
    const int32_t index = group.jobCount.load(std::memory_order_relaxed);
    if (static_cast<size_t>(index) >= group.jobs.size())
    {
        ErrorString("JobScheduler: too many jobs submitted to a job group");
        return false;
    }

    // Counted before it is published, so that the count cannot reach 0 while
    // this job is still to run.
    group.activeCount.fetch_add(1, std::memory_order_acq_rel);
    group.jobs[index] = JobInfo{function, userData, result};
    const int32_t newCount = group.jobCount.fetch_add(1, std::memory_order_acq_rel) + 1;
    AwakeIdleWorkers(newCount - group.nextJob.load(std::memory_order_acquire));
    return true;
}

void JobScheduler::AwakeIdleWorkers(int count)
{
    for (int i = 0; i < count && m_IdleWorkers.load(std::memory_order_acquire) >= 1; ++i)
    {
        // Another submitter may have claimed the last idle worker meanwhile.
        if (m_IdleWorkers.fetch_sub(1, std::memory_order_acq_rel) - 1 < 0)
        {
            m_IdleWorkers.fetch_add(1, std::memory_order_acq_rel);
            return;
        }
        m_WorkerSemaphore.Signal();
    }
}

void* JobScheduler::WorkLoop(void* scheduler)
{
    JobScheduler& self = *static_cast<JobScheduler*>(scheduler);
    int currentGroup = -1;
    while (!self.m_Quit.load(std::memory_order_acquire))
    {
        if (JobInfo* job = self.FetchNextJob(currentGroup))
        {
            ExecuteJob(*job, self.m_Groups[currentGroup]);
            continue;
        }
        self.m_IdleWorkers.fetch_add(1, std::memory_order_acq_rel);
        self.m_WorkerSemaphore.WaitForSignal();
    }
    return nullptr;
}

JobInfo* JobScheduler::FetchNextJob(int& currentGroup)
{
    // The worker is still attached to its current group, so the group's job
    // array cannot be resized under it.
    if (currentGroup != -1 && currentGroup == m_LastGroup.load(std::memory_order_relaxed))
    {
        if (JobInfo* job = TakeJobFromGroup(m_Groups[currentGroup]))
            return job;
    }

    FastMutexLock lock(m_GroupLock);
    if (currentGroup != -1)
        --m_Groups[currentGroup].attachedWorkers;
    const int firstGroup = m_LastGroup.load(std::memory_order_relaxed);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const int groupId = (firstGroup + i) % m_GroupCount;
        JobGroup& group = m_Groups[groupId];
        if (JobInfo* job = TakeJobFromGroup(group))
        {
            ++group.attachedWorkers;
            m_LastGroup.store(groupId, std::memory_order_relaxed);
            currentGroup = groupId;
            return job;
        }
    }
    currentGroup = -1;
    return nullptr;
}

JobInfo* JobScheduler::TakeJobFromGroup(JobGroup& group)
{
    int32_t index = group.nextJob.load(std::memory_order_acquire);
    for (;;)
    {
        // Acquire pairs with the owner's publication, making job `index` visible.
        if (index >= group.jobCount.load(std::memory_order_acquire))
            return nullptr;
        if (group.nextJob.compare_exchange_weak(index, index + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            return &group.jobs[index];
    }
}

void JobScheduler::ExecuteJob(JobInfo& job, JobGroup& group)
{
    void* value = job.function(job.userData);
    // The release half of the decrement below publishes the result to the
    // owner, who acquires the count before WaitForGroup returns.
    if (job.result != nullptr)
        *job.result = value;
    if (group.activeCount.fetch_sub(1, std::memory_order_acq_rel) - 1 == 0)
        group.doneSemaphore.Signal();
}

void JobScheduler::WaitForGroup(int groupId)
{
    if (!IsValidGroup(groupId))
    {
        ErrorString("Invalid job group ID");
        return;
    }

    JobGroup& group = m_Groups[groupId];
    if (group.activeCount.fetch_sub(1, std::memory_order_acq_rel) - 1 != 0)
    {
        m_LastGroup.store(groupId, std::memory_order_relaxed);
        while (JobInfo* job = TakeJobFromGroup(group))
            ExecuteJob(*job, group);
        // Signalled by whichever thread finished the last job, this one included.
        group.doneSemaphore.WaitForSignal();
    }
    group.activeCount.fetch_sub(1, std::memory_order_acq_rel);
}

int JobScheduler::GetGroupActiveCount(int groupId) const
{
    return m_Groups[groupId].activeCount.load(std::memory_order_acquire);
}

size_t JobScheduler::GetGroupJobCapacity(int groupId) const
{
    return m_Groups[groupId].jobs.capacity();
}

size_t JobScheduler::GetGroupJobArraySize(int groupId) const
{
    return m_Groups[groupId].jobs.size();
}

void CreateJobScheduler()
{
    s_JobScheduler = new JobScheduler(JobWorkerCountForProcessors(GetProcessorCount()), kJobGroupCount, -1);
}

void DestroyJobScheduler()
{
    delete s_JobScheduler;
    s_JobScheduler = nullptr;
}

JobScheduler* GetJobScheduler()
{
    return s_JobScheduler;
}
