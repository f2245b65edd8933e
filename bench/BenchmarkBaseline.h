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

// NEXIL_BENCHMARK_AIM(BM_Measured, BM_Baseline, limit) is the baseline above
// with the aim it is held to: BM_Measured's median at most `limit` times the
// baseline's of the same run (a number, such as 3 or 1.2). scripts/bench.sh's
// summary marks each such pair met or missed and counts them at its end. Use
// it only where the baseline does the same useful work; a floor (an empty
// loop, a memcpy) is named with NEXIL_BENCHMARK_FLOOR instead.
#define NEXIL_BENCHMARK_AIM(measured, baseline, limit)                                                        \
    NEXIL_BENCHMARK_BASELINE(measured, baseline);                                                              \
    [[maybe_unused]] const bool measured##_HasAim =                                                            \
        (::benchmark::AddCustomContext("aim:" #measured, #limit), true)

// NEXIL_BENCHMARK_ABSOLUTE_AIM(BM_Measured, nanoseconds) holds a benchmark to
// a time of its own (its median at most that many nanoseconds an iteration),
// for an aim that no same-run baseline expresses, such as a frame's budget.
#define NEXIL_BENCHMARK_ABSOLUTE_AIM(measured, nanoseconds)                                                   \
    [[maybe_unused]] const bool measured##_HasAbsoluteAim =                                                    \
        (::benchmark::AddCustomContext("aim-ns:" #measured, #nanoseconds), true)

// NEXIL_BENCHMARK_FLOOR(BM_Measured, BM_Floor) pairs a benchmark with a floor:
// the least the machine could do (a bare copy, an empty loop), shown beside
// it for scale and never an aim's limit.
#define NEXIL_BENCHMARK_FLOOR(measured, floor)                                                                \
    NEXIL_BENCHMARK_BASELINE(measured, floor);                                                                 \
    [[maybe_unused]] const bool measured##_IsFloor =                                                           \
        (::benchmark::AddCustomContext("floor:" #measured, "1"), true)
