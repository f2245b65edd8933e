#pragma once

#include <benchmark/benchmark.h>
#include <mono/metadata/object.h>

// Benchmarks of managed loops: a static float(int steps) method of a
// benchmark assembly, called once per iteration; the call's own cost is
// nothing against its steps.

// The method's result; a managed exception ends the benchmark program.
float InvokeManagedSteps(MonoMethod* method, int steps);

// Compiles the method with one call before timing starts, then times one call
// per iteration and reports steps items each; a missing method skips the
// benchmark with an error.
void RunManagedSteps(benchmark::State& state, MonoMethod* method, int steps);

// Times one call per iteration with steps items: a call that reports fewer
// done, or a check (when given) that does not answer 1 on what the last call
// left, skips the benchmark with an error. Counts "per_item", the time of
// one item.
void RunCountedManagedSteps(benchmark::State& state, MonoMethod* method, MonoMethod* check, int steps);
