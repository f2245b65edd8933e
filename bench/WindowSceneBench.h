#pragma once

#include <benchmark/benchmark.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

// The scene the game windows' benchmarks run in: an engine host over the
// game's assemblies, the window prefab descriptions and the benchmark's own
// assembly, with the resource table, the time and physics managers (the
// cells' touch boxes) and coroutines. The benchmark's managed side puts its
// prefabs under paths through the internal call "<resourcesClass>::AddPrefab"
// (string path, GameObject prefab) and its steps are methods of one class
// taking the step's item count and answering how many were done.

// Registers the prefab call under the class name (the benchmark's managed
// internal class) with the core bindings and the script field transfers.
void InstallWindowSceneNatives(const char* resourcesClass);

// Starts the host (kept until the process ends) on a screen of that size (none
// for 0 x 0) and answers the benchmark assembly's image; null when the host
// did not start.
MonoImage* StartWindowScene(const char* benchmarkAssembly, int screenWidth, int screenHeight);

// The benchmark class's one-argument method, or null.
MonoMethod* WindowSceneMethod(MonoImage* image, const char* nameSpace, const char* className, const char* name);

// Runs the method once per iteration; a step that does not report every item
// done, or a check (when given) that does not answer 1 afterwards, skips the
// benchmark with an error. "per_item" is one item of a step.
void RunWindowSceneSteps(benchmark::State& state, MonoMethod* method, int perStep, MonoMethod* check);
