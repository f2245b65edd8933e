// The info text window's column of 200 entries filled by its own coroutine
// (each entry made, given its texts and its touch box sized from them, then
// the column laid out), against 200 bare copies of the same entry added
// under the same column in one go. "per_item" is one whole column.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowPrefabAssets.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kColumnsPerStep = 1;
MonoImage* s_InfoTextImage = nullptr;

void RegisterInfoTextCalls()
{
    AddInternalCall("InfoTextResources::AddPrefab", reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallInfoTextNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterInfoTextCalls);
}

MonoMethod* InfoTextMethod(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_InfoTextImage, "GameWindow.InfoTextBenchmarks", "InfoTextBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

bool BuildInfoTextScene()
{
    if (!WindowPrefabAssets::StartWindowScene(NEXIL_BENCHMARK_ASSEMBLY, 720, 1280, s_InfoTextImage))
        return false;
    MonoMethod* setUp = InfoTextMethod("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}

void RunInfoTextSteps(benchmark::State& state, const char* name)
{
    MonoMethod* method = InfoTextMethod(name);
    if (method == nullptr)
    {
        state.SkipWithError("no benchmark method");
        return;
    }
    for (auto _ : state)
    {
        if (InvokeManagedSteps(method, kColumnsPerStep) != float(kColumnsPerStep))
        {
            state.SkipWithError("a step did not complete");
            break;
        }
    }
    state.counters["per_item"] = benchmark::Counter(double(state.iterations()) * kColumnsPerStep,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_InfoTextFill_200Entries(benchmark::State& state)
{
    RunInfoTextSteps(state, "Fill");
}
BENCHMARK(BM_InfoTextFill_200Entries)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_InfoTextFill_200Entries, BM_InfoTextFill_BareAddChild);

// Baseline: 200 bare copies of the entry under the same column.
void BM_InfoTextFill_BareAddChild(benchmark::State& state)
{
    RunInfoTextSteps(state, "AddBareEntries");
}
BENCHMARK(BM_InfoTextFill_BareAddChild)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallInfoTextNatives,
                                        &BuildInfoTextScene);
}
