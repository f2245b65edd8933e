#pragma once

#include <benchmark/benchmark.h>

// NEXIL_BENCHMARK_BASELINE(BM_Measured, BM_Baseline) names the benchmark of
// the same program that BM_Measured's figure is read against. It goes into
// the program's JSON context ("baseline:BM_Measured"), where scripts/bench.sh
// reads it to print both medians of one run and their ratio. Each run pairs
// with the baseline's run of the same arguments, or of the longest leading
// part of them (so a measured benchmark puts the arguments it shares with its
// baseline first and its own, such as a worker count, after them). At
// namespace scope, once per measured benchmark.
#define NEXIL_BENCHMARK_BASELINE(measured, baseline)                                                          \
    [[maybe_unused]] const bool measured##_HasBaseline =                                                       \
        (::benchmark::AddCustomContext("baseline:" #measured, #baseline), true)
