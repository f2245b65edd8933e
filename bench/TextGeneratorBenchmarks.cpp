// The script text generator in the engine's own host over a static font
// built in code (see TextGeneratorBenchmarks.cs): a repeated request of 200
// characters, which the generator skips, against one laid out again; 800
// vertices copied into a managed array against Array.Copy; a buffer list's
// indexer against a plain array. Each iteration is one managed loop of 100 calls.
#include "Runtime/Fonts/Font.h"
#include "Runtime/foundation/files/PathNames.h"
#include "bench/BenchStaticFont.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/object.h>

#include <string>

namespace
{
MonoImage* s_Image = nullptr;

void InstallNatives()
{
    InstallCoreBindings();
}

bool BuildScene()
{
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    EngineHostOptions options({assembly});
    options.registerExtraClasses = [] { Font::ClassRegistrationStub(); };
    // Never stopped: the scene lives until the process ends, as the runtime does.
    EngineHost host;
    if (!host.Start(options))
        return false;
    s_Image = host.ScriptImage();
    MonoMethod* prepare = FindStaticMethod(s_Image, "TextGeneratorBenchmarks", "Loops", "Prepare", 1);
    auto* font = static_cast<Font*>(EngineHost::NewLooseObject(Font::kClassID));
    FillBenchStaticFont(*font);
    void* arguments[] = {EngineHost::Wrapper(font)};
    MonoObject* exception = nullptr;
    return prepare != nullptr && (mono_runtime_invoke(prepare, nullptr, arguments, &exception), exception == nullptr);
}

constexpr int kCalls = 100;

void RunLoop(benchmark::State& state, const char* method)
{
    RunCountedManagedSteps(state, FindStaticMethod(s_Image, "TextGeneratorBenchmarks", "Loops", method, 1), nullptr,
                           kCalls);
}

void BM_TextGeneratorPopulate_200CharactersRepeated(benchmark::State& state)
{
    RunLoop(state, "SkippedPopulates");
}
BENCHMARK(BM_TextGeneratorPopulate_200CharactersRepeated)->Unit(benchmark::kMicrosecond);

void BM_TextGeneratorPopulateBaseline_200CharactersLaidOut(benchmark::State& state)
{
    RunLoop(state, "RepeatedPopulates");
}
BENCHMARK(BM_TextGeneratorPopulateBaseline_200CharactersLaidOut)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TextGeneratorPopulate_200CharactersRepeated,
                         BM_TextGeneratorPopulateBaseline_200CharactersLaidOut);

void BM_TextGeneratorGetVerts_800Vertices(benchmark::State& state)
{
    RunLoop(state, "VertexCopies");
}
BENCHMARK(BM_TextGeneratorGetVerts_800Vertices)->Unit(benchmark::kMicrosecond);

void BM_TextGeneratorGetVertsBaseline_ArrayCopyOf800(benchmark::State& state)
{
    RunLoop(state, "ArrayCopies");
}
BENCHMARK(BM_TextGeneratorGetVertsBaseline_ArrayCopyOf800)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_TextGeneratorGetVerts_800Vertices, BM_TextGeneratorGetVertsBaseline_ArrayCopyOf800);

void BM_BufferListIndexer_800Reads(benchmark::State& state)
{
    RunLoop(state, "ListReads");
}
BENCHMARK(BM_BufferListIndexer_800Reads)->Unit(benchmark::kMicrosecond);

void BM_BufferListIndexerBaseline_800ArrayReads(benchmark::State& state)
{
    RunLoop(state, "ArrayReads");
}
BENCHMARK(BM_BufferListIndexerBaseline_800ArrayReads)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_BufferListIndexer_800Reads, BM_BufferListIndexerBaseline_800ArrayReads);
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallNatives, &BuildScene);
}
