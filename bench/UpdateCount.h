#pragma once

#include <benchmark/benchmark.h>
#include <mono/metadata/image.h>

// The script Updates a benchmark assembly counted, read outside the timed loop
// so that a benchmark whose scripts stopped running fails instead of printing
// a figure for work that never happened.

// What a static, parameterless int method of the image's class answers (a
// counter's take: the count since the last take, then reset); -1 when the
// class or method is missing or threw.
long long TakeCount(MonoImage* image, const char* nameSpace, const char* className, const char* methodName);

// The count of the benchmark assemblies' NexilEngine.Benchmarks.UpdateCount.
long long TakeUpdateCount(MonoImage* image);

// Fails the benchmark (SkipWithError) unless exactly expected Updates were
// counted.
void ExpectUpdates(benchmark::State& state, long long counted, long long expected);

// ExpectUpdates for the Updates NexilEngine.Benchmarks.UpdateCount counted
// since its last take.
void ExpectUpdateCount(benchmark::State& state, MonoImage* image, long long expected);
