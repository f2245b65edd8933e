// The game's JSON codec against the class library's data-contract JSON
// serializer in the same run: decoding and encoding one answer-shaped
// document of about 1 MB (UTF-8 bytes to a value and back), reported in
// bytes per second of the document.

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameHelpers.Benchmarks", "JsonCodecBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void RunDocument(benchmark::State& state, const char* name)
{
    MonoMethod* sizeMethod = Method("DocumentBytes");
    const float documentBytes = sizeMethod != nullptr ? InvokeManagedSteps(sizeMethod, 0) : -1.0f;
    if (documentBytes <= 0.0f)
    {
        state.SkipWithError("the document was not read back whole");
        return;
    }
    RunManagedSteps(state, Method(name), 1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(documentBytes));
}

void BM_JsonCodecDecodeAnswer(benchmark::State& state)
{
    RunDocument(state, "CodecDecode");
}
BENCHMARK(BM_JsonCodecDecodeAnswer)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_JsonCodecDecodeAnswer, BM_DataContractJsonDecodeAnswer);

// Baseline: the serializer reading the same bytes into typed classes.
void BM_DataContractJsonDecodeAnswer(benchmark::State& state)
{
    RunDocument(state, "DataContractDecode");
}
BENCHMARK(BM_DataContractJsonDecodeAnswer)->Unit(benchmark::kMillisecond);

void BM_JsonCodecEncodeAnswer(benchmark::State& state)
{
    RunDocument(state, "CodecEncode");
}
BENCHMARK(BM_JsonCodecEncodeAnswer)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_JsonCodecEncodeAnswer, BM_DataContractJsonEncodeAnswer);

// Baseline: the serializer writing the same data from typed classes.
void BM_DataContractJsonEncodeAnswer(benchmark::State& state)
{
    RunDocument(state, "DataContractEncode");
}
BENCHMARK(BM_DataContractJsonEncodeAnswer)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The paths measured reach no internal call.
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, nullptr, s_Image);
}
