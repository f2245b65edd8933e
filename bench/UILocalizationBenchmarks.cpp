// The toolkit's language tables in the embedded runtime, each against a
// baseline in the same run: a 1 MB table read from its file through the
// toolkit's byte reader against the class library's ReadAllLines with each
// line split at IndexOf('='), and 1,000 texts looked up through
// UILocalization.Localize against Dictionary.TryGetValue on the same table.

#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/TextAsset.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/UIKitBenchScene.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace
{
constexpr int kReadsPerStep = 1;
constexpr int kLookupRounds = 100;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;
std::filesystem::path s_TablePath;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameUIKit.Benchmarks", "UILocalizationBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void BM_ReadKeyValueTable1MB(benchmark::State& state)
{
    RunManagedSteps(state, Method("ReadKeyValueTable"), kReadsPerStep);
}
BENCHMARK(BM_ReadKeyValueTable1MB)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ReadKeyValueTable1MB, BM_ReadAllLinesAndIndexOf1MB);

void BM_ReadAllLinesAndIndexOf1MB(benchmark::State& state)
{
    RunManagedSteps(state, Method("ReadAllLinesAndSplit"), kReadsPerStep);
}
BENCHMARK(BM_ReadAllLinesAndIndexOf1MB)->Unit(benchmark::kMillisecond);

void BM_Localize1000(benchmark::State& state)
{
    RunManagedSteps(state, Method("Localize"), kLookupRounds);
}
BENCHMARK(BM_Localize1000)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_Localize1000, BM_DictionaryTryGetValue1000);

void BM_DictionaryTryGetValue1000(benchmark::State& state)
{
    RunManagedSteps(state, Method("TryGetValue"), kLookupRounds);
}
BENCHMARK(BM_DictionaryTryGetValue1000)->Unit(benchmark::kMicrosecond);

// The table file written by the managed side, a language asset of its
// bytes, and the language table loaded from it.
bool BuildScene()
{
    s_Image = StartUIKitBenchScene(NEXIL_BENCHMARK_ASSEMBLY);
    MonoMethod* write = s_Image != nullptr ? Method("WriteTable") : nullptr;
    MonoMethod* setUp = s_Image != nullptr ? Method("SetUp") : nullptr;
    if (write == nullptr || setUp == nullptr || InvokeManagedSteps(write, 0) <= 0.0f)
        return false;
    std::ifstream file(s_TablePath, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto* language = static_cast<TextAsset*>(EngineHost::NewLooseObject(TextAsset::kClassID));
    language->SetName("Benchmark");
    language->AssignScriptText(bytes);
    void* args[] = {GetScriptingWrapper(language)};
    MonoObject* exception = nullptr;
    MonoObject* loaded = mono_runtime_invoke(setUp, nullptr, args, &exception);
    return exception == nullptr && loaded != nullptr && *static_cast<float*>(mono_object_unbox(loaded)) == 1.0f;
}
} // namespace

int main(int argc, char** argv)
{
    s_TablePath = std::filesystem::temp_directory_path() /
                  ("nexil-localization-bench-" + std::to_string(getpid()) + ".txt");
    setenv("NEXIL_LOCALIZATION_BENCH_TABLE", s_TablePath.c_str(), 1);
    const int status = RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings,
                                                    &BuildScene);
    std::error_code ignored;
    std::filesystem::remove(s_TablePath, ignored);
    return status;
}
