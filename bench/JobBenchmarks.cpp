#include "Runtime/foundation/jobs/JobScheduler.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kTinyJobCount = 10000;
constexpr int kBenchmarkWorkers = 4;

// A tiny job: a few dozen arithmetic steps on its own slot.
struct TinyWork
{
    uint32_t seed;
    uint32_t value;
};

void* TinyJob(void* userData)
{
    auto& work = *static_cast<TinyWork*>(userData);
    uint32_t x = work.seed;
    for (int i = 0; i < 32; ++i)
        x = x * 1664525u + 1013904223u;
    work.value = x;
    return nullptr;
}

std::vector<TinyWork> MakeWork()
{
    std::vector<TinyWork> work(kTinyJobCount);
    for (int i = 0; i < kTinyJobCount; ++i)
        work[i].seed = static_cast<uint32_t>(i);
    return work;
}

// The baseline: the same calls, one after the other on this thread.
void BM_TinyJobsSerial(benchmark::State& state)
{
    std::vector<TinyWork> work = MakeWork();
    for (auto _ : state)
    {
        for (TinyWork& w : work)
            TinyJob(&w);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTinyJobCount);
}

// One group of 10,000 jobs, the submitting thread helping while it waits.
// Argument: the worker count (0 runs every job inside SubmitJob).
void BM_TinyJobsGroup(benchmark::State& state)
{
    JobScheduler scheduler(static_cast<int>(state.range(0)), kJobGroupCount, -1);
    std::vector<TinyWork> work = MakeWork();
    for (auto _ : state)
    {
        const int groupId = scheduler.BeginGroup(kTinyJobCount);
        for (TinyWork& w : work)
            scheduler.SubmitJob(groupId, &TinyJob, &w, nullptr);
        scheduler.WaitForGroup(groupId);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTinyJobCount);
}

BENCHMARK(BM_TinyJobsSerial)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TinyJobsGroup)->Arg(kBenchmarkWorkers)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
