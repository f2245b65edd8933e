#pragma once

#include <benchmark/benchmark.h>
#include <mono/metadata/image.h>

// The script Updates a benchmark assembly counted (its static
// NexilEngine.Benchmarks.UpdateCount class), read outside the timed loop so
// that a benchmark whose scripts stopped running fails instead of printing a
// figure for work that never happened.

// The Updates counted since the last take, and the count reset; -1 when the
// class is missing or threw.
long long TakeUpdateCount(MonoImage* image);

// Fails the benchmark (SkipWithError) unless exactly expected Updates ran
// since the last take.
void ExpectUpdateCount(benchmark::State& state, MonoImage* image, long long expected);
