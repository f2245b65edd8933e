#pragma once

#include "Runtime/foundation/jobs/JobGroup.h"
#include "Runtime/foundation/threads/FastMutex.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/Thread.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// Groups of the global scheduler.
constexpr int kJobGroupCount = 16;
// Upper bound on the worker threads of the global scheduler.
constexpr int kMaxJobWorkerCount = 128;
// Job arrays are sized in steps of this many entries.
constexpr int kJobArrayGranularity = 256;

// The worker count for a device with processorCount processors: one processor
// is left to the submitting thread. Below 1 means no workers.
int JobWorkerCountForProcessors(int processorCount);

// Runs short independent jobs on a fixed pool of worker threads. Jobs are
// handed out in runs that grow while a run takes a thread less than a grain
// of time and shrink when one takes far longer, so tiny jobs cost one claim
// per run (a batch of them on four workers is not slower than calling them in
// line) while long ones still spread one by one. While the owner is still
// submitting, a worker waits (up to a grain) for a whole run to be published
// rather than taking jobs one by one behind the owner. One batch is,
// on one thread (the group's owner): id = BeginGroup(n); at most n SubmitJob(id,
// ...); WaitForGroup(id). The owner runs jobs of its group while it waits, so a
// group completes even when every worker is busy or there are no workers.
// A job must not wait for its own group.
class JobScheduler
{
public:
    // workerCount below 1 creates no threads: every job then runs inside
    // SubmitJob. A negative firstProcessor leaves the workers unbound; otherwise
    // worker i asks for processor firstProcessor + i.
    JobScheduler(int workerCount, int groupCount, int firstProcessor);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // Reserves a group for up to maxJobs jobs: its id, or -1 (logged) when
    // every group is in use.
    int BeginGroup(int maxJobs);
    // Queues a job; false (logged) when the group id is invalid or the group
    // already holds the jobs it was reserved for, and the job does not run.
    // Without workers the job runs at once and the group id is not examined.
    bool SubmitJob(int groupId, JobFunc function, void* userData, void** result);
    // Returns when every job of the group has finished and stored its result;
    // the group is free again.
    void WaitForGroup(int groupId);

    // Worker threads: 0 when there are none.
    int GetWorkerCount() const { return m_WorkerCount > 0 ? m_WorkerCount : 0; }
    int GetGroupCount() const { return m_GroupCount; }

    // Inspection of a group, for diagnostics; groupId must be valid. The
    // job-array figures are meaningful on the owner's thread only.
    int GetGroupActiveCount(int groupId) const;
    size_t GetGroupJobCapacity(int groupId) const;
    size_t GetGroupJobArraySize(int groupId) const;
    // Wake-ups idle workers are waiting for.
    int GetIdleWorkerCount() const { return m_IdleWorkers.load(std::memory_order_acquire); }

private:
    bool IsValidGroup(int groupId) const { return groupId >= 0 && groupId < m_GroupCount; }
    int FindFreeGroup(int maxJobs, bool waitForWorkers);
    void AwakeIdleWorkers(int count);
    // Wakes a sleeping worker per run of the group's untaken jobs beyond the
    // owner's own first run.
    void AwakeForPending(JobGroup& group, int32_t published, int32_t run);
    static void* WorkLoop(void* scheduler);
    // Up to `wanted` jobs in a row of a group with jobs left, their count in
    // `taken`; null when no group has one.
    // When a group still being filled holds fewer than `minimum`, the worker
    // is attached to it, tooFew is set and the result is null.
    JobInfo* FetchNextJobs(int& currentGroup, int32_t wanted, int32_t minimum, int32_t& taken, bool& tooFew);
    // Up to `wanted` consecutive untaken jobs of the group (fewer when fewer
    // are published). Once the owner waits, never more than a fair share of
    // those left; before, of the announced ones only, and none while fewer
    // than `minimum` are announced (tooFew set then).
    JobInfo* TakeJobsFromGroup(JobGroup& group, int32_t wanted, int32_t minimum, int32_t& taken,
                               bool& tooFew) const;
    static void ExecuteJobs(JobInfo* jobs, int32_t count, JobGroup& group);
    // True when a group has announced jobs nobody has taken within a short
    // spin; false when the spin ends empty (or the scheduler is quitting).
    bool SpinForPublishedJobs() const;
    // True when a group has published jobs nobody has taken yet.
    bool HasUntakenJobs() const;

    // Lock order: the group lock is a leaf; no other lock is taken under it and
    // no job runs under it. It guards the search for a free group, every
    // attachedWorkers count and the workers' change of group.
    FastMutex m_GroupLock;
    // Idle workers sleep on it; one signal per wake-up counted off m_IdleWorkers.
    Semaphore m_WorkerSemaphore;
    std::unique_ptr<JobGroup[]> m_Groups;
    const int m_GroupCount;
    const int m_WorkerCount;
    // One per worker, named "NexilWorker"; null when there are no workers.
    // Declared after the groups so that the records go before the groups do.
    std::unique_ptr<Thread[]> m_Workers;
    // Read by the owner on every submission; written only as workers sleep
    // and wake.
    alignas(64) std::atomic<bool> m_Quit{false};
    std::atomic<int32_t> m_IdleWorkers{0};
    // The group workers look at first; a hint, so read and written relaxed.
    alignas(64) std::atomic<int32_t> m_LastGroup{0};
    // The run length learnt for a job function (by its address, a few
    // functions sharing a slot): every how many of its jobs the owner
    // announces, how many a sleeping worker is woken for, and where the
    // owner's own runs start. Hints, relaxed; a slot changes only when its
    // jobs' length does. A function not in its slot has runs of 1.
    struct RunLengthSlot
    {
        std::atomic<JobFunc> function{nullptr};
        std::atomic<int32_t> run{1};
    };
    static constexpr int kRunLengthSlots = 64;
    int32_t LearntRunLength(JobFunc function) const;
    void LearnRunLength(JobFunc function, int32_t run);
    alignas(64) RunLengthSlot m_RunLengths[kRunLengthSlots];
};

// The global scheduler: created at the start of engine graphics initialisation
// with JobWorkerCountForProcessors(GetProcessorCount()) workers, destroyed near
// the end of engine clean-up. GetJobScheduler is null outside that span.
void CreateJobScheduler();
void DestroyJobScheduler();
JobScheduler* GetJobScheduler();
