#include "Runtime/foundation/jobs/JobScheduler.h"

#include "Runtime/foundation/jobs/ProcessorCount.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace
{
const char* const kWorkerThreadName = "NexilWorker";

// A thread's run of jobs doubles while a run takes less than this, up to
// kLongestRun jobs, and halves when one takes four times as long: a claim of
// a contended counter costs about a tenth of a microsecond, so a run of a few
// microseconds pays for it, and runs of long jobs stay short enough to share.
constexpr std::chrono::nanoseconds kRunGrain{4000};
constexpr int32_t kLongestRun = 1024;

// How long an idle worker looks for newly published jobs before it sleeps.
constexpr std::chrono::microseconds kSpinBeforeSleep{20};

void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Once a run has taken far too long, the next one is at most as many jobs as
// fit in a grain at the pace just seen, so a thread that learnt a long run on
// tiny jobs shares long ones again at once.
int32_t NextRunLength(int32_t run, int32_t taken, std::chrono::steady_clock::duration elapsed)
{
    if (elapsed > 4 * kRunGrain)
    {
        const auto fit = taken * std::chrono::duration_cast<std::chrono::nanoseconds>(kRunGrain).count() /
                         std::max<int64_t>(1, std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
        return std::max<int32_t>(1, std::min<int32_t>(run / 2, static_cast<int32_t>(fit)));
    }
    if (taken == run && elapsed < kRunGrain)
        return std::min(run * 2, kLongestRun);
    return run;
}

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

        group.activeCount.store(kUnfinishedBias, std::memory_order_release);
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
        group.waiting.store(false, std::memory_order_relaxed);
        group.announced.store(0, std::memory_order_relaxed);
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
    group.jobs[index] = JobInfo{function, userData, result};
    if (index == 0)
    {
        group.announceStep = LearntRunLength(function);
        group.runStep.store(group.announceStep, std::memory_order_relaxed);
    }
    // The job is counted by the wait (see kUnfinishedBias), not here, so a
    // submission is two stores and no update of a line the workers write.
    group.jobCount.store(index + 1, std::memory_order_release);
    // Announced once a run's worth has come since the last time (every job
    // when jobs are long): what is held back is less than a grain of work.
    const int32_t run = group.announceStep;
    if (index + 1 - group.announced.load(std::memory_order_relaxed) >= run)
        group.announced.store(index + 1, std::memory_order_release);
    // A sleeping worker is woken for a run's worth of jobs, since a wake-up
    // costs the owner more than many tiny jobs do; when every worker sleeps,
    // one is woken at once, so that jobs still run before the wait.
    if (const int32_t idle = m_IdleWorkers.load(std::memory_order_acquire); idle >= 1)
    {
        const int32_t pending = index + 1 - group.nextJob.load(std::memory_order_acquire);
        if (pending >= run)
            AwakeIdleWorkers(pending / run);
        else if (idle >= m_WorkerCount)
            AwakeIdleWorkers(1);
    }
    return true;
}

void JobScheduler::AwakeForPending(JobGroup& group, int32_t published, int32_t run)
{
    if (m_IdleWorkers.load(std::memory_order_acquire) < 1)
        return;
    // The owner takes one run's worth itself.
    const int32_t pending = published - group.nextJob.load(std::memory_order_acquire);
    if (pending >= 2 * run)
        AwakeIdleWorkers(pending / run - 1);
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
    int32_t run = 1;
    // Since when fewer jobs than a run have been announced to the worker's group.
    bool waitingForRun = false;
    std::chrono::steady_clock::time_point waitingSince;
    // Set once a spin has found nothing announced: the worker looks at every
    // job published before it sleeps.
    bool lastLook = false;
    while (!self.m_Quit.load(std::memory_order_acquire))
    {
        // While the owner still submits, a worker takes a whole run at once:
        // taking jobs one by one as they are published would make the owner
        // and every worker trade the group's counters for each job, which
        // costs more than a tiny job. After a grain of waiting it takes what
        // there is, so a slow submitter's jobs still start before the wait.
        int32_t minimum = run;
        if (lastLook || (waitingForRun && std::chrono::steady_clock::now() - waitingSince >= kRunGrain))
            minimum = 1;
        int32_t taken = 0;
        bool tooFew = false;
        if (JobInfo* jobs = self.FetchNextJobs(currentGroup, run, minimum, taken, tooFew))
        {
            waitingForRun = false;
            lastLook = false;
            const auto start = std::chrono::steady_clock::now();
            ExecuteJobs(jobs, taken, self.m_Groups[currentGroup]);
            run = NextRunLength(run, taken, std::chrono::steady_clock::now() - start);
            self.LearnRunLength(jobs[0].function, run);
            continue;
        }
        if (tooFew)
        {
            if (!waitingForRun)
            {
                waitingForRun = true;
                waitingSince = std::chrono::steady_clock::now();
            }
            // Yielding rather than spinning: with more threads than cores the
            // owner this worker waits for may be the one it keeps off a core.
            std::this_thread::yield();
            continue;
        }
        waitingForRun = false;
        if (lastLook)
        {
            lastLook = false;
            self.m_IdleWorkers.fetch_add(1, std::memory_order_seq_cst);
            // Jobs published between the last look and the count above found
            // no idle worker to wake: the worker wakes one itself (most often
            // itself), or it would sleep beside untaken jobs.
            if (self.HasUntakenJobs())
                self.AwakeIdleWorkers(1);
            self.m_WorkerSemaphore.WaitForSignal();
            continue;
        }
        // A batch announced in runs leaves gaps of a few microseconds between
        // them; going to sleep in each (and the owner's wake-up call) would
        // cost more than the jobs. A worker looks again for a short while
        // before it sleeps.
        if (!self.SpinForPublishedJobs())
            lastLook = true;
    }
    return nullptr;
}

bool JobScheduler::HasUntakenJobs() const
{
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const JobGroup& group = m_Groups[i];
        if (group.nextJob.load(std::memory_order_seq_cst) < group.jobCount.load(std::memory_order_seq_cst))
            return true;
    }
    return false;
}

bool JobScheduler::SpinForPublishedJobs() const
{
    const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    for (int round = 0;; ++round)
    {
        for (int i = 0; i < m_GroupCount; ++i)
        {
            const JobGroup& group = m_Groups[i];
            if (group.nextJob.load(std::memory_order_relaxed) < group.announced.load(std::memory_order_relaxed))
                return true;
        }
        if (m_Quit.load(std::memory_order_relaxed))
            return false;
        CpuRelax();
        if ((round & 15) == 15 && std::chrono::steady_clock::now() >= until)
            return false;
    }
}

JobInfo* JobScheduler::FetchNextJobs(int& currentGroup, int32_t wanted, int32_t minimum, int32_t& taken,
                                     bool& tooFew)
{
    // The worker is still attached to its current group, so the group's job
    // array cannot be resized under it.
    if (currentGroup != -1 && currentGroup == m_LastGroup.load(std::memory_order_relaxed))
    {
        if (JobInfo* jobs = TakeJobsFromGroup(m_Groups[currentGroup], wanted, minimum, taken, tooFew))
            return jobs;
        // More are coming: the worker stays with the group, off the lock.
        if (tooFew)
            return nullptr;
    }

    FastMutexLock lock(m_GroupLock);
    if (currentGroup != -1)
        --m_Groups[currentGroup].attachedWorkers;
    const int firstGroup = m_LastGroup.load(std::memory_order_relaxed);
    int filling = -1;
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const int groupId = (firstGroup + i) % m_GroupCount;
        JobGroup& group = m_Groups[groupId];
        bool groupTooFew = false;
        if (JobInfo* jobs = TakeJobsFromGroup(group, wanted, minimum, taken, groupTooFew))
        {
            ++group.attachedWorkers;
            m_LastGroup.store(groupId, std::memory_order_relaxed);
            currentGroup = groupId;
            return jobs;
        }
        if (groupTooFew && filling == -1)
            filling = groupId;
    }
    // A group still being filled: the worker attaches to it and waits there
    // for a run.
    currentGroup = filling;
    if (filling != -1)
    {
        ++m_Groups[filling].attachedWorkers;
        m_LastGroup.store(filling, std::memory_order_relaxed);
        tooFew = true;
    }
    return nullptr;
}

JobInfo* JobScheduler::TakeJobsFromGroup(JobGroup& group, int32_t wanted, int32_t minimum, int32_t& taken,
                                         bool& tooFew) const
{
    int32_t index = group.nextJob.load(std::memory_order_acquire);
    for (;;)
    {
        const bool ownerWaits = group.waiting.load(std::memory_order_acquire);
        // Acquire pairs with the owner's publication, making the jobs below it visible.
        // Every job published is looked at once the owner waits, and by a
        // worker that takes any number (after its wait for a run, or before
        // it sleeps); one waiting for a run watches the announced count.
        const int32_t published = ownerWaits || minimum <= 1 ? group.jobCount.load(std::memory_order_acquire)
                                                             : group.announced.load(std::memory_order_acquire);
        if (index >= published)
            return nullptr;
        const int32_t left = published - index;
        if (!ownerWaits && left < std::min(minimum, group.runStep.load(std::memory_order_relaxed)))
        {
            tooFew = true;
            return nullptr;
        }
        // A thread's run was learnt on the jobs it ran last, which may be of
        // another function: no longer than the run learnt for these (a run of
        // tiny jobs' length put long ones one after another on one thread).
        const int32_t want = std::min(wanted, LearntRunLength(group.jobs[index].function));
        // Short of a whole run, no more than a fair share of what is there,
        // so that the jobs still spread over the threads.
        int32_t count = want;
        if (left < want)
            count = std::max<int32_t>(1, left / (m_WorkerCount + 1));
        if (group.nextJob.compare_exchange_weak(index, index + count, std::memory_order_acq_rel,
                                                std::memory_order_acquire))
        {
            taken = count;
            return &group.jobs[index];
        }
    }
}

void JobScheduler::ExecuteJobs(JobInfo* jobs, int32_t count, JobGroup& group)
{
    for (int32_t i = 0; i < count; ++i)
    {
        void* value = jobs[i].function(jobs[i].userData);
        if (jobs[i].result != nullptr)
            jobs[i].result[0] = value;
    }
    // The release half of the decrement below publishes the results to the
    // owner, who acquires the count before WaitForGroup returns.
    if (group.activeCount.fetch_sub(count, std::memory_order_acq_rel) - count == 0)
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
    // The bias comes off and the jobs submitted go on: what is left is the
    // number of jobs still unfinished.
    const int32_t submitted = group.jobCount.load(std::memory_order_relaxed);
    const int32_t adjustment = submitted - kUnfinishedBias;
    // No more jobs come: the workers may take the last ones however few.
    group.waiting.store(true, std::memory_order_release);
    group.announced.store(submitted, std::memory_order_release);
    // Ordered before the idle count's read below: a worker that counted
    // itself idle after its last look then sees these jobs (and wakes), or
    // the owner sees it idle and wakes it.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (group.activeCount.fetch_add(adjustment, std::memory_order_acq_rel) + adjustment != 0)
    {
        m_LastGroup.store(groupId, std::memory_order_relaxed);
        int32_t run = group.announceStep, taken = 0;
        bool tooFew = false;
        AwakeForPending(group, submitted, run);
        while (JobInfo* jobs = TakeJobsFromGroup(group, run, 1, taken, tooFew))
        {
            const auto start = std::chrono::steady_clock::now();
            ExecuteJobs(jobs, taken, group);
            const int32_t next = NextRunLength(run, taken, std::chrono::steady_clock::now() - start);
            // The owner's run shows the jobs longer than the hint said: the
            // workers are woken for the rest.
            if (next < run)
            {
                LearnRunLength(jobs[0].function, next);
                AwakeForPending(group, submitted, next);
            }
            run = next;
        }
        // The last runs are in the workers' hands; they end within a few
        // microseconds far more often than a sleep and a wake-up would.
        const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
        for (int round = 0; group.activeCount.load(std::memory_order_acquire) != 0; ++round)
        {
            CpuRelax();
            if ((round & 15) == 15 && std::chrono::steady_clock::now() >= until)
                break;
        }
        // Signalled by whichever thread finished the last job, this one included.
        group.doneSemaphore.WaitForSignal();
    }
    group.activeCount.store(-1, std::memory_order_release);
}

int32_t JobScheduler::LearntRunLength(JobFunc function) const
{
    const RunLengthSlot& slot = m_RunLengths[(reinterpret_cast<uintptr_t>(function) >> 4) % kRunLengthSlots];
    if (slot.function.load(std::memory_order_relaxed) != function)
        return 1;
    return std::max<int32_t>(1, slot.run.load(std::memory_order_relaxed));
}

void JobScheduler::LearnRunLength(JobFunc function, int32_t run)
{
    RunLengthSlot& slot = m_RunLengths[(reinterpret_cast<uintptr_t>(function) >> 4) % kRunLengthSlots];
    // Written only when it changes, so that the owners' reads stay cheap.
    if (slot.function.load(std::memory_order_relaxed) != function)
        slot.function.store(function, std::memory_order_relaxed);
    if (slot.run.load(std::memory_order_relaxed) != run)
        slot.run.store(run, std::memory_order_relaxed);
}

int JobScheduler::GetGroupActiveCount(int groupId) const
{
    const JobGroup& group = m_Groups[groupId];
    const int32_t raw = group.activeCount.load(std::memory_order_acquire);
    // Before the wait: the bias less the jobs finished; as a count, the
    // reservation and the submitted jobs not finished.
    if (raw > kUnfinishedBias / 2)
        return 1 + group.jobCount.load(std::memory_order_acquire) - (kUnfinishedBias - raw);
    return raw;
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
