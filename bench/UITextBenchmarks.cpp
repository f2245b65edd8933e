// The toolkit's text label over a 2,000-character paragraph: laid out anew
// (wrapped into 400 pixels and measured) and filled with its glyph quads,
// against a plain loop looking every character up in a dictionary of the
// glyphs and appending its quad; and the label's text set to an equal text,
// against one comparison of the two strings. "glyphs" is characters per
// second.

#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/UIKitBenchScene.h"
#include "bindings/CoreBindings.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

namespace
{
constexpr double kCharacters = 2000.0;
constexpr int kSetsPerStep = 100;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameUIKit.Benchmarks", "UITextBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// One fill per iteration; afterwards a fill must have written every quad.
void RunFills(benchmark::State& state, const char* name)
{
    MonoMethod* method = Method(name);
    RunManagedSteps(state, method, 1);
    if (method == nullptr)
        return;
    if (InvokeManagedSteps(method, 1) != 1.0f)
        state.SkipWithError("the fill did not write a quad per glyph");
    state.counters["glyphs"] = benchmark::Counter(double(state.iterations()) * kCharacters,
                                                  benchmark::Counter::kIsRate);
}

void BM_Label2000_LayOutAndFill(benchmark::State& state)
{
    RunFills(state, "LayOutAndFill");
}
BENCHMARK(BM_Label2000_LayOutAndFill)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_Label2000_LayOutAndFill, BM_PlainGlyphLoop2000);

void BM_PlainGlyphLoop2000(benchmark::State& state)
{
    RunFills(state, "PlainGlyphLoop");
}
BENCHMARK(BM_PlainGlyphLoop2000)->Unit(benchmark::kMicrosecond);

void RunSets(benchmark::State& state, const char* name)
{
    MonoMethod* method = Method(name);
    RunManagedSteps(state, method, kSetsPerStep);
    if (method != nullptr && InvokeManagedSteps(method, kSetsPerStep) != 1.0f)
        state.SkipWithError("the equal text was not recognised as unchanged");
}

void BM_Label2000_SetSameText(benchmark::State& state)
{
    RunSets(state, "SetSameText");
}
BENCHMARK(BM_Label2000_SetSameText)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_Label2000_SetSameText, BM_CompareText2000);

void BM_CompareText2000(benchmark::State& state)
{
    RunSets(state, "CompareText");
}
BENCHMARK(BM_CompareText2000)->Unit(benchmark::kMicrosecond);

bool BuildScene()
{
    s_Image = StartUIKitBenchScene(NEXIL_BENCHMARK_ASSEMBLY);
    if (s_Image == nullptr)
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
