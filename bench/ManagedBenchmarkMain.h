#pragma once

#include "tests/support/enginehost/EngineRuntime.h"

#include <mono/metadata/image.h>

// The main of a benchmark program over a managed assembly: starts the managed
// runtime beside the assembly with the natives registered, loads it, sets
// image to its image, then runs the benchmarks the command line chooses.
// Returns the program's exit code (1 when the runtime or the assembly failed).
int RunManagedBenchmarkMain(int argc, char** argv, const char* assemblyPath, RegisterNativesFunction registerNatives,
                            MonoImage*& image);

// The main of a benchmark program that builds a scene first: starts the
// managed runtime beside the assembly with the natives registered, builds the
// scene, then runs the benchmarks the command line chooses. Returns the
// program's exit code (1 when the runtime did not start or the scene could
// not be built).
int RunManagedSceneBenchmarkMain(int argc, char** argv, const char* assemblyPath,
                                 RegisterNativesFunction registerNatives, bool (*buildScene)());
