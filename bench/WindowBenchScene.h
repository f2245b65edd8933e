#pragma once

#include <benchmark/benchmark.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

class EngineHost;

// What the game window benchmarks share: the engine host over the game's
// assemblies, the prefab descriptions and the benchmark's own, with the
// resource table, the time and physics managers (the buttons' and rows'
// touch boxes) and coroutines; and the resource table's prefabs, which the
// benchmark's managed side hands over through an internal call of its own.

// The benchmark's prefab under the (lower-case) path. A prefab is an asset:
// persistent, so none of its scripts wake; its root is marked active so that
// its copies come out active. The body of each benchmark's AddPrefab call.
void AddWindowBenchPrefab(MonoString* path, MonoObject* prefab);

// Starts the host (kept until the process ends, as the runtime is) with the
// four assemblies, the benchmark's last, and the managers; its image is the
// benchmark assembly's. False when the host did not start.
bool StartWindowBenchScene(const char* benchmarkAssemblyPath, MonoImage*& image);

// The "per_item" counter: one step's items, over the run.
void CountWindowBenchItems(benchmark::State& state, int perStep);
