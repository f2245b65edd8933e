/*
 * Brings a managed benchmark program up in a fixed order: memory, runtime, then the assembly's
 * image or a scene, and the benchmark library last. Both entries return 1 at the first step that
 * fails, so a benchmark body can count on a running runtime and a set image or a built scene.
 */
#include "bench/ManagedBenchmarkMain.h"

#include "bench/PlayerMemory.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>

#include <cstdio>

int RunManagedBenchmarkMain(int argc, char** argv, const char* assemblyPath, RegisterNativesFunction registerNatives,
                            MonoImage*& image)
{
    UsePlayerMemory();
    if (!StartEngineRuntimeBeside(assemblyPath, registerNatives))
    {
        std::fprintf(stderr, "the managed runtime did not start\n");
        return 1;
    }
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), assemblyPath);
    if (assembly == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", assemblyPath);
        return 1;
    }
    image = mono_assembly_get_image(assembly);

    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv; an argument left over ends the program
    // before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int RunManagedSceneBenchmarkMain(int argc, char** argv, const char* assemblyPath,
                                 RegisterNativesFunction registerNatives, bool (*buildScene)())
{
    UsePlayerMemory();
    if (!StartEngineRuntimeBeside(assemblyPath, registerNatives))
    {
        std::fprintf(stderr, "the managed runtime did not start\n");
        return 1;
    }
    // No image is handed back here, so buildScene itself must keep whatever the benchmark bodies
    // look up later.
    if (!buildScene())
    {
        std::fprintf(stderr, "the benchmark scene could not be built\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
