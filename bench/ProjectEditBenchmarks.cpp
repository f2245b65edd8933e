// The build-time project-editing library in the embedded runtime: its JSON
// codec on a 200 KB modification-like document against the game's JSON
// codec on the same text; its project file reader and writer on a generated
// project of 5,000 file references against a plain character scan and a
// StringBuilder copy of the same text; and the editor's open, consolidate and
// save of that project against reading and writing the file alone. Reported
// in bytes per second of the document.

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/BenchmarkBaseline.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{
// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "ProjectEditTools.Benchmarks", "ProjectEditBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void RunDocument(benchmark::State& state, const char* sizeName, const char* name)
{
    MonoMethod* sizeMethod = Method(sizeName);
    const float bytes = sizeMethod != nullptr ? InvokeManagedSteps(sizeMethod, 0) : -1.0f;
    if (bytes <= 0.0f)
    {
        state.SkipWithError("the document was not made");
        return;
    }
    RunManagedSteps(state, Method(name), 1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_ProjectJsonDecode(benchmark::State& state)
{
    RunDocument(state, "JsonBytes", "JsonDecode");
}
BENCHMARK(BM_ProjectJsonDecode)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ProjectJsonDecode, BM_GameJsonDecodeSameText);

// Baseline: the game's JSON codec reading the same text.
void BM_GameJsonDecodeSameText(benchmark::State& state)
{
    RunDocument(state, "JsonBytes", "GameJsonDecode");
}
BENCHMARK(BM_GameJsonDecodeSameText)->Unit(benchmark::kMillisecond);

void BM_ProjectJsonEncode(benchmark::State& state)
{
    RunDocument(state, "JsonBytes", "JsonEncode");
}
BENCHMARK(BM_ProjectJsonEncode)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ProjectJsonEncode, BM_GameJsonEncodeSameTree);

// Baseline: the game's JSON codec writing the same document from its tree.
void BM_GameJsonEncodeSameTree(benchmark::State& state)
{
    RunDocument(state, "JsonBytes", "GameJsonEncode");
}
BENCHMARK(BM_GameJsonEncodeSameTree)->Unit(benchmark::kMillisecond);

void BM_ProjectFileDecode(benchmark::State& state)
{
    RunDocument(state, "ProjectBytes", "ProjectDecode");
}
BENCHMARK(BM_ProjectFileDecode)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ProjectFileDecode, BM_ProjectTextCharacterScan);

// Baseline: one pass over the same characters.
void BM_ProjectTextCharacterScan(benchmark::State& state)
{
    RunDocument(state, "ProjectBytes", "ProjectCharacterScan");
}
BENCHMARK(BM_ProjectTextCharacterScan)->Unit(benchmark::kMillisecond);

void BM_ProjectFileEncodeReadable(benchmark::State& state)
{
    RunDocument(state, "ProjectBytes", "ProjectEncode");
}
BENCHMARK(BM_ProjectFileEncodeReadable)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ProjectFileEncodeReadable, BM_ProjectTextBuilderCopy);

// Baseline: the same text appended to a StringBuilder character by character.
void BM_ProjectTextBuilderCopy(benchmark::State& state)
{
    RunDocument(state, "ProjectBytes", "ProjectBuilderCopy");
}
BENCHMARK(BM_ProjectTextBuilderCopy)->Unit(benchmark::kMillisecond);

void BM_ProjectEditorOpenConsolidateSave(benchmark::State& state)
{
    RunDocument(state, "ProjectBytes", "EditorOpenConsolidateSave");
}
BENCHMARK(BM_ProjectEditorOpenConsolidateSave)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ProjectEditorOpenConsolidateSave, BM_ProjectFileReadWrite);

// Baseline: the project file read and written alone.
void BM_ProjectFileReadWrite(benchmark::State& state)
{
    RunDocument(state, "ProjectBytes", "ProjectFileReadWrite");
}
BENCHMARK(BM_ProjectFileReadWrite)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The editor opens and saves its project in a folder of this run's own,
    // removed at the end.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nexil-projectedit-bench-" + std::to_string(getpid()));
    setenv("NEXIL_PROJECTEDIT_BENCH_FOLDER", folder.c_str(), 1);
    // The editor logs through Debug.
    const int status = RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, s_Image);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
