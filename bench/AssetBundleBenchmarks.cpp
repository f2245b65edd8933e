// Asset-bundle name lookups from scripts, measured against a baseline in the
// same run: AssetBundle.Contains through its internal call (string
// conversion, object conversion, lower-casing and the container's lookup)
// against the engine's own AssetBundle::Contains on the same names.

#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "bench/ManagedSteps.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/enginehost/EngineRuntime.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <string>

namespace
{
constexpr int kLookupSteps = 100000;
constexpr int kBundleEntries = 200;
const char* const kNames[] = {"assets/items/item17.txt", "Assets/Items/Item150.TXT", "assets/none"};

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;
AssetBundle* s_Bundle = nullptr;

MonoMethod* FindManaged(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "NexilEngine.Benchmarks", "AssetBundleBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void BM_ManagedBundleContains(benchmark::State& state)
{
    RunManagedSteps(state, FindManaged("BundleContains"), kLookupSteps);
}
BENCHMARK(BM_ManagedBundleContains)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ManagedBundleContains, BM_NativeBundleContains);

// Baseline: the engine's lookup of the same names, called natively.
void BM_NativeBundleContains(benchmark::State& state)
{
    const std::string names[] = {kNames[0], kNames[1], kNames[2]};
    for (auto _ : state)
    {
        int found = 0;
        for (int i = 0; i < kLookupSteps; ++i)
            found += s_Bundle->Contains(names[i % 3]) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookupSteps);
}
BENCHMARK(BM_NativeBundleContains)->Unit(benchmark::kMillisecond);

// A bundle made in code, its container holding kBundleEntries names; handed
// to the managed side once. Never unloaded: it lives as long as the runtime.
bool BuildBundle()
{
    EngineHostOptions options({GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY)});
    options.registerExtraClasses = []
    {
        RegisterLoadingClassCallbacks();
        RegisterAssetBundleClassCallbacks();
    };
    EngineHost host;
    if (!host.Start(options))
        return false;
    s_Bundle = static_cast<AssetBundle*>(EngineHost::NewLooseObject(AssetBundle::kClassID));
    for (int i = 0; i < kBundleEntries; ++i)
        s_Bundle->m_Container.emplace(FormatString("assets/items/item%d.txt", i), AssetInfo());
    MonoMethod* setBundle = FindManaged("SetBundle");
    if (setBundle == nullptr)
        return false;
    void* arguments[] = {EngineHost::Wrapper(s_Bundle)};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(setBundle, nullptr, arguments, &exception);
    return exception == nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartEngineRuntimeBeside(NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings))
    {
        std::fprintf(stderr, "the managed runtime did not start\n");
        return 1;
    }
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), NEXIL_BENCHMARK_ASSEMBLY);
    if (assembly == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", NEXIL_BENCHMARK_ASSEMBLY);
        return 1;
    }
    s_Image = mono_assembly_get_image(assembly);
    if (!BuildBundle())
    {
        std::fprintf(stderr, "the benchmark bundle could not be built\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
