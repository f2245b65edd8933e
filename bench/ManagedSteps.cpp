/*
 * Calls static managed methods from the benchmark loop and turns their float answers into results.
 * Both runners go through InvokeManagedSteps; the counted one also reads the answer as the number
 * of steps done.
 */
#include "bench/ManagedSteps.h"

#include <cstdio>
#include <cstdlib>

float InvokeManagedSteps(MonoMethod* method, int steps)
{
    // mono_runtime_invoke takes value-type arguments by address and returns the float boxed, hence
    // the pointer here and the unboxing below.
    void* args[] = {&steps};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args, &exception);
    if (exception != nullptr || result == nullptr)
    {
        std::fprintf(stderr, "managed benchmark raised an exception\n");
        std::abort();
    }
    return *static_cast<float*>(mono_object_unbox(result));
}

void RunManagedSteps(benchmark::State& state, MonoMethod* method, int steps)
{
    if (method == nullptr)
    {
        state.SkipWithError("managed benchmark method not found");
        return;
    }
    InvokeManagedSteps(method, steps);
    for (auto _ : state)
        benchmark::DoNotOptimize(InvokeManagedSteps(method, steps));
    state.SetItemsProcessed(state.iterations() * steps);
}

void RunCountedManagedSteps(benchmark::State& state, MonoMethod* method, MonoMethod* check, int steps)
{
    if (method == nullptr)
    {
        state.SkipWithError("managed benchmark method not found");
        return;
    }
    for (auto _ : state)
    {
        if (InvokeManagedSteps(method, steps) != float(steps))
        {
            state.SkipWithError("a step did not complete");
            break;
        }
    }
    if (check != nullptr && InvokeManagedSteps(check, 0) != 1.0f)
        state.SkipWithError("the work did not leave what it should");
    // A rate inverted is time per item: 10 iterations of 1000 steps in 0.02 s are 500,000 items a
    // second, reported as 2 microseconds.
    state.counters["per_item"] = benchmark::Counter(double(state.iterations()) * steps,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
