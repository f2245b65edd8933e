#include "bench/ManagedSteps.h"

#include <cstdio>
#include <cstdlib>

float InvokeManagedSteps(MonoMethod* method, int steps)
{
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
