#include "Runtime/foundation/jobs/JobScheduler.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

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

BENCHMARK(BM_JobsSerial)->Arg(kTinyJobSteps)->Arg(kLargerJobSteps)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_JobsGroup)
    ->Args({kTinyJobSteps, kBenchmarkWorkers})
    ->Args({kTinyJobSteps, 0})
    ->Args({kLargerJobSteps, kBenchmarkWorkers})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_JobsGroup, BM_JobsSerial);
} // namespace

BENCHMARK_MAIN();
