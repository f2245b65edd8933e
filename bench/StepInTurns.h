#pragma once

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

// This thread's processor time in seconds.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// Steps the engine's world and a bare library world of the same bodies in
// turn, each on this thread's processor time, so that a load that changes
// during the run weighs on both alike. For a benchmark on manual time: the
// iteration's time is the engine's step. The counters give both steps in
// units of 1/unitsPerSecond seconds ("engine_<unit>", "<library>_<unit>")
// and the engine's overhead in percent.
template <class EngineWorld, class PlainWorld>
void StepInTurns(benchmark::State& state, EngineWorld& engine, PlainWorld& plain, double unitsPerSecond,
                 const char* unit, const char* library = "bullet")
{
    double engineSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        engine.Step();
        const double middle = ThreadSeconds();
        plain.Step();
        const double end = ThreadSeconds();
        engineSeconds += middle - start;
        plainSeconds += end - middle;
        state.SetIterationTime(middle - start);
    }
    const double steps = double(state.iterations());
    state.counters[std::string("engine_") + unit] = unitsPerSecond * engineSeconds / steps;
    state.counters[std::string(library) + "_" + unit] = unitsPerSecond * plainSeconds / steps;
    state.counters["overhead_pct"] = plainSeconds > 0.0 ? 100.0 * (engineSeconds / plainSeconds - 1.0) : 0.0;
}
