// The game-server exchange's own work per request, against the gzip framing
// alone in the same run: building a signed, compressed request body (the
// data collected and rendered, the check code, the wrapping document, gzip),
// and reading an answer (gunzip and parse), in requests per second.

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr int kRequests = 1000;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameFramework.Benchmarks", "GameServerRequestBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void BM_RequestBodyBuild(benchmark::State& state)
{
    RunManagedSteps(state, Method("BuildRequestBodies"), kRequests);
}
BENCHMARK(BM_RequestBodyBuild)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_RequestBodyBuild, BM_RequestBodyGzipOnly);

// Baseline: gzip of a body text of the same size.
void BM_RequestBodyGzipOnly(benchmark::State& state)
{
    RunManagedSteps(state, Method("GzipBodies"), kRequests);
}
BENCHMARK(BM_RequestBodyGzipOnly)->Unit(benchmark::kMillisecond);

void BM_AnswerDecode(benchmark::State& state)
{
    RunManagedSteps(state, Method("DecodeAnswers"), kRequests);
}
BENCHMARK(BM_AnswerDecode)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_AnswerDecode, BM_AnswerGunzipOnly);

// Baseline: the gunzip alone.
void BM_AnswerGunzipOnly(benchmark::State& state)
{
    RunManagedSteps(state, Method("GunzipAnswers"), kRequests);
}
BENCHMARK(BM_AnswerGunzipOnly)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The paths measured reach no internal call.
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, nullptr, s_Image);
}
