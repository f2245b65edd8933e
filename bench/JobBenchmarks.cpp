#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/jobs/ProcessorCount.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <sched.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kJobCount = 10000;
constexpr int kBenchmarkWorkers = 4;
// Steps of arithmetic per job: a tiny job (tens of nanoseconds) and a job of a
// few microseconds, for the point where handing work out starts to pay.
constexpr int kTinyJobSteps = 32;
constexpr int kLargerJobSteps = 4096;

// One job's own data, on its own cache line so that neighbouring jobs on
// different threads do not contend for it.
struct alignas(64) JobWork
{
    uint32_t seed;
    uint32_t steps;
    uint32_t value;
};

void* ArithmeticJob(void* userData)
{
    auto& work = *static_cast<JobWork*>(userData);
    uint32_t x = work.seed;
    for (uint32_t i = 0; i < work.steps; ++i)
        x = x * 1664525u + 1013904223u;
    work.value = x;
    return nullptr;
}

std::vector<JobWork> MakeWork(int steps)
{
    std::vector<JobWork> work(kJobCount);
    for (int i = 0; i < kJobCount; ++i)
        work[i] = JobWork{static_cast<uint32_t>(i), static_cast<uint32_t>(steps), 0};
    return work;
}

// The baseline: the same 10,000 calls, one after the other on this thread.
// Argument: steps per job.
void BM_JobsSerial(benchmark::State& state)
{
    std::vector<JobWork> work = MakeWork(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        for (JobWork& w : work)
            ArithmeticJob(&w);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kJobCount);
}

// One group of 10,000 jobs, the submitting thread helping while it waits.
// Arguments: steps per job (first, as the serial baseline it pairs with has
// it), the worker count (0 runs every job inside SubmitJob).
void BM_JobsGroup(benchmark::State& state)
{
    JobScheduler scheduler(static_cast<int>(state.range(1)), kJobGroupCount, -1);
    std::vector<JobWork> work = MakeWork(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        const int groupId = scheduler.BeginGroup(kJobCount);
        for (JobWork& w : work)
            scheduler.SubmitJob(groupId, &ArithmeticJob, &w, nullptr);
        scheduler.WaitForGroup(groupId);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kJobCount);
}

// The process's allowed cores narrowed to the first `cores` of them for the
// benchmark's span (threads made meanwhile inherit it), as taskset or a CI
// runner of that many cores would leave the engine; restored after.
class AllowedCores
{
public:
    explicit AllowedCores(int cores)
    {
        m_Valid = sched_getaffinity(0, sizeof(m_Saved), &m_Saved) == 0;
        if (!m_Valid)
            return;
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        int chosen = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && chosen < cores; ++cpu)
        {
            if (CPU_ISSET(cpu, &m_Saved))
            {
                CPU_SET(cpu, &narrowed);
                ++chosen;
            }
        }
        m_Valid = chosen == cores && sched_setaffinity(0, sizeof(narrowed), &narrowed) == 0;
    }
    ~AllowedCores()
    {
        sched_setaffinity(0, sizeof(m_Saved), &m_Saved);
    }
    AllowedCores(const AllowedCores&) = delete;
    AllowedCores& operator=(const AllowedCores&) = delete;
    bool Valid() const { return m_Valid; }

private:
    cpu_set_t m_Saved;
    bool m_Valid = false;
};

// The same group on a scheduler sized as the engine sizes its own, from the
// cores the process may use (1, 2 or 4: 0, 1 or 3 workers beside the
// submitting thread). Arguments: steps per job, allowed cores.
void BM_JobsOnAllowedCores(benchmark::State& state)
{
    AllowedCores cores(static_cast<int>(state.range(1)));
    if (!cores.Valid() || GetProcessorCount() != state.range(1))
    {
        state.SkipWithError("the process may not run on that many cores");
        return;
    }
    JobScheduler scheduler(JobWorkerCountForProcessors(GetProcessorCount()), kJobGroupCount, -1);
    std::vector<JobWork> work = MakeWork(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        const int groupId = scheduler.BeginGroup(kJobCount);
        for (JobWork& w : work)
            scheduler.SubmitJob(groupId, &ArithmeticJob, &w, nullptr);
        scheduler.WaitForGroup(groupId);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.counters["workers"] = scheduler.GetWorkerCount();
    state.SetItemsProcessed(state.iterations() * kJobCount);
}

BENCHMARK(BM_JobsSerial)->Arg(kTinyJobSteps)->Arg(kLargerJobSteps)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_JobsGroup)
    ->Args({kTinyJobSteps, kBenchmarkWorkers})
    ->Args({kTinyJobSteps, 0})
    ->Args({kLargerJobSteps, kBenchmarkWorkers})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
// Jobs of 18 ns through four workers: never slower than the same calls in line.
NEXIL_BENCHMARK_AIM(BM_JobsGroup, BM_JobsSerial, 1);
NEXIL_BENCHMARK_AIM(BM_JobsOnAllowedCores, BM_JobsSerial, 1);

// The core counts are registered from main, only those the process may run
// on: a CI runner of two cores has no four-core run, rather than one that
// reports an error.
void RegisterAllowedCoreRuns()
{
    cpu_set_t allowed;
    const int cores = sched_getaffinity(0, sizeof(allowed), &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    benchmark::internal::Benchmark* runs = benchmark::RegisterBenchmark("BM_JobsOnAllowedCores", &BM_JobsOnAllowedCores);
    const int64_t kRuns[][2] = {
        {kTinyJobSteps, 1}, {kTinyJobSteps, 2}, {kTinyJobSteps, 4}, {kLargerJobSteps, 2}, {kLargerJobSteps, 4}};
    for (const auto& run : kRuns)
        if (run[1] <= cores)
            runs->Args({run[0], run[1]});
    runs->Unit(benchmark::kMicrosecond)->UseRealTime();
}
} // namespace

int main(int argc, char** argv)
{
    RegisterAllowedCoreRuns();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
