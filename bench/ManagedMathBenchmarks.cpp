// Managed math in the embedded runtime against the same loops in C++. Each
// benchmark runs kSteps steps per iteration; compare the items per second of
// a managed benchmark with its native twin for the managed/native ratio.

#include "bindings/MathBindings.h"
#include "bindings/Quaternion.h"
#include "bench/ManagedSteps.h"

#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Shared by each managed loop and its native twin, since their items per second compare only at
// equal counts. A million steps also make the one managed call per iteration negligible.
constexpr int kSteps = 1000000;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

// Looks the method up by name and by its single parameter, the step count. A missing class or
// method gives null, which RunManagedSteps turns into a skipped benchmark rather than a crash.
MonoMethod* FindManaged(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "NexilEngine.Benchmarks", "ManagedMathBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void RunManaged(benchmark::State& state, const char* name)
{
    RunManagedSteps(state, FindManaged(name), kSteps);
}

// Each step needs the previous acc, and the result uses every component, so the work cannot be
// dropped. The 0.999 factor keeps acc bounded: it settles where acc = (acc + step) * 0.999, at 999
// times step, about (9.99, -19.98, 29.97).
float NativeVector3Operations(int count)
{
    Vector3f acc(0.1f, 0.2f, 0.3f);
    const Vector3f step(0.01f, -0.02f, 0.03f);
    float sum = 0.0f;
    for (int i = 0; i < count; i++)
    {
        acc = (acc + step) * 0.999f;
        sum += Dot(acc, step);
    }
    return sum + acc.x + acc.y + acc.z;
}

// r is a turn of half a degree about x, as sin(0.25 degrees) is 0.0043633, so 720 steps make a
// full turn. Its length is almost exactly 1, which keeps the product near unit size although it is
// never normalised.
float NativeQuaternionMultiplies(int count)
{
    Quaternionf q = Quaternionf::identity();
    const Quaternionf r(0.0043633f, 0.0f, 0.0f, 0.99999046f);
    for (int i = 0; i < count; i++)
        q = q * r;
    return q.x + q.y + q.z + q.w;
}

// The angle changes on every call, so no result can be reused; floats hold whole numbers exactly
// up to 16,777,216, well past kSteps. Reading q.w back makes each call's output count.
float NativeAngleAxisCalls(int count)
{
    const Vector3f axis(0.0f, 1.0f, 0.0f);
    float sum = 0.0f;
    for (int i = 0; i < count; i++)
    {
        Quaternionf q;
        Quaternion_INTERNAL_CALL_AngleAxis(static_cast<float>(i), &axis, &q);
        sum += q.w;
    }
    return sum;
}

void BM_ManagedVector3Operations(benchmark::State& state)
{
    RunManaged(state, "Vector3Operations");
}
BENCHMARK(BM_ManagedVector3Operations)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ManagedVector3Operations, BM_NativeVector3Operations);

void BM_NativeVector3Operations(benchmark::State& state)
{
    // DoNotOptimize makes the returned float count as used; without it the compiler could remove
    // the whole loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(NativeVector3Operations(kSteps));
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_NativeVector3Operations)->Unit(benchmark::kMillisecond);

void BM_ManagedQuaternionMultiplies(benchmark::State& state)
{
    RunManaged(state, "QuaternionMultiplies");
}
BENCHMARK(BM_ManagedQuaternionMultiplies)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ManagedQuaternionMultiplies, BM_NativeQuaternionMultiplies);

void BM_NativeQuaternionMultiplies(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NativeQuaternionMultiplies(kSteps));
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_NativeQuaternionMultiplies)->Unit(benchmark::kMillisecond);

// Managed calls through the internal call against the native called directly.
void BM_ManagedAngleAxisCalls(benchmark::State& state)
{
    RunManaged(state, "AngleAxisCalls");
}
BENCHMARK(BM_ManagedAngleAxisCalls)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_ManagedAngleAxisCalls, BM_NativeAngleAxisCalls);

void BM_NativeAngleAxisCalls(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NativeAngleAxisCalls(kSteps));
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_NativeAngleAxisCalls)->Unit(benchmark::kMillisecond);

// Keeps the trailing slash: "/a/b.dll" gives "/a/", and a bare "b.dll" gives ".".
std::string DirectoryOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}
} // namespace

int main(int argc, char** argv)
{
    // Mono reads this variable while it starts, so it has to be set before mono_jit_init_version;
    // the final 1 replaces a value already in the environment.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
    mono_config_parse(nullptr);
    MonoDomain* domain = mono_jit_init_version("nexil-managed-benchmarks", "v4.0.30319");
    // The benchmark assembly finds NexilEngine.dll beside it.
    const std::string assemblyPath = NEXIL_BENCHMARK_ASSEMBLY;
    // The base directory has to be known before the assembly is opened and its references are
    // resolved.
    mono_domain_set_config(domain, DirectoryOf(assemblyPath).c_str(), "benchmarks.config");
    RegisterMathBindings();

    MonoAssembly* assembly = mono_domain_assembly_open(domain, assemblyPath.c_str());
    if (assembly == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", assemblyPath.c_str());
        return 1;
    }
    s_Image = mono_assembly_get_image(assembly);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes last because Mono cannot be started again in the same process once it is cleaned up.
    mono_jit_cleanup(domain);
    return 0;
}
