// A save object of 1,000 ids kept in an XML object file: written and read
// back enciphered (as the game keeps its save files) and in the clear,
// against the same object carried through its XML text in memory. The gaps
// show what the cipher and the file cost over the serialiser itself.

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"

#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "bindings/CoreBindings.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace
{
// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;

MonoMethod* FindManaged(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameConfig.Benchmarks", "XmlObjectStoreBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void BM_XmlObjectFileEncrypted(benchmark::State& state)
{
    RunManagedSteps(state, FindManaged("RoundTripEncrypted"), 1);
}
BENCHMARK(BM_XmlObjectFileEncrypted)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_XmlObjectFileEncrypted, BM_XmlObjectInMemory);

void BM_XmlObjectFileInClear(benchmark::State& state)
{
    RunManagedSteps(state, FindManaged("RoundTripInClear"), 1);
}
BENCHMARK(BM_XmlObjectFileInClear)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_XmlObjectFileInClear, BM_XmlObjectInMemory);

// Baseline: the serialiser alone.
void BM_XmlObjectInMemory(benchmark::State& state)
{
    RunManagedSteps(state, FindManaged("RoundTripInMemory"), 1);
}
BENCHMARK(BM_XmlObjectInMemory)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The files go to the application's data folder: a home of this run's
    // own, removed at the end.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nexil-xml-store-bench-" + std::to_string(getpid()));
    SetApplicationHome(home.string());
    InstallApplicationShellFolders();
    const int status = RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, s_Image);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return status;
}
