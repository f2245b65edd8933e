#pragma once

#include "tests/support/enginehost/EngineRuntime.h"

#include <mono/metadata/image.h>

// The main of a benchmark program over a managed assembly: sets up the main
// thread's memory as a started player has it (bench/PlayerMemory.h, so the
// natives the scripts call allocate from the heaps the game runs on, not the
// start-up heap under its one lock), starts the managed runtime beside the
// assembly with the natives registered, loads it, sets image to its image,
// then runs the benchmarks the command line chooses. Returns the program's
// exit code (1 when the runtime or the assembly failed).
int RunManagedBenchmarkMain(int argc, char** argv, const char* assemblyPath, RegisterNativesFunction registerNatives,
                            MonoImage*& image);

// The main of a benchmark program that builds a scene first: sets up the
// player's memory as above, starts the managed runtime beside the assembly
// with the natives registered, builds the scene, then runs the benchmarks the
// command line chooses. Returns the program's exit code (1 when the runtime
// did not start or the scene could not be built).
int RunManagedSceneBenchmarkMain(int argc, char** argv, const char* assemblyPath,
                                 RegisterNativesFunction registerNatives, bool (*buildScene)());
