// The chat window taking 200 new messages on its shown channel (the chat
// manager's notification: each message a cell from its prefab, placed by
// the list's length and filled, then the scroll to the end) against 200
// bare copies of the same cell prefab with their two labels written. Each
// step clears the list first; "per_item" is one batch of 200.

#include "bench/BenchmarkBaseline.h"
#include "bench/WindowBenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kBatchesPerStep = 2;

void BM_ChatAppend200(benchmark::State& state)
{
    RunWindowSteps(state, "Append", kBatchesPerStep);
}
BENCHMARK(BM_ChatAppend200)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ChatAppend200, BM_ChatAppend200_BareCopies);

// Baseline: 200 copies of the cell prefab under the list, two label writes each.
void BM_ChatAppend200_BareCopies(benchmark::State& state)
{
    RunWindowSteps(state, "BareCopies", kBatchesPerStep);
}
BENCHMARK(BM_ChatAppend200_BareCopies)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY,
                                  {"ChatWindowResources", "GameWindow.ChatBenchmarks", "ChatWindowBenchmarks", 720, 1280});
}
