// The pet window's row: ten owned pets built by the window, each model
// fitted to its frame with its collider and node, against the same ten
// models only loaded under the row; and the frames of the row's move to the
// next pet (half a second of tween) against frames with nothing moving.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kFrameSeconds = 1.0 / 60.0;
// A move that has not arrived after this many frames is a fault.
constexpr int kMostFrames = 120;

void BM_PetRow_BuildTenPets(benchmark::State& state)
{
    RunWindowSteps(state, "BuildRow", 1);
}
BENCHMARK(BM_PetRow_BuildTenPets)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_PetRow_BuildTenPets, BM_PetRow_LoadTenModels);

// Baseline: the ten models loaded and placed, nothing fitted or wired.
void BM_PetRow_LoadTenModels(benchmark::State& state)
{
    RunWindowSteps(state, "LoadBare", 1);
}
BENCHMARK(BM_PetRow_LoadTenModels)->Unit(benchmark::kMicrosecond);

// One frame of the row's move; each step is a whole move ("frames" it took).
void BM_PetRow_MoveFrames(benchmark::State& state)
{
    int frames = 0;
    for (auto _ : state)
    {
        WindowStepResult("StepRow");
        int taken = 0;
        do
        {
            RunWindowFrame(kFrameSeconds);
            taken++;
        } while (WindowStepResult("RowArrived") != 1.0f && taken < kMostFrames);
        if (taken == kMostFrames)
        {
            state.SkipWithError("the row did not arrive");
            return;
        }
        frames = taken;
    }
    state.counters["frames"] = frames;
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_PetRow_MoveFrames)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_PetRow_MoveFrames, BM_PetRow_IdleFrames);

// Baseline: as many frames with the row standing still.
void BM_PetRow_IdleFrames(benchmark::State& state)
{
    const int frames = static_cast<int>(0.5 / kFrameSeconds) + 1;
    for (auto _ : state)
        for (int i = 0; i < frames; i++)
            RunWindowFrame(kFrameSeconds);
    state.counters["frames"] = frames;
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_PetRow_IdleFrames)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"PetWindowResources", "GameWindow.PetBenchmarks", "PetWindowBenchmarks", 720, 1280});
}
