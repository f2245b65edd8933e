// Cancelling one object's delayed call among n pending calls of n objects (as
// every script with a coroutine does when destroyed) and scheduling it again,
// against a plain time-ordered set of the same calls erasing one it holds the
// position of and inserting it again: the least a cancel of a time-ordered
// set can do. At 100, 1,000 and 10,000 pending calls; the ratio stays flat
// when the cancel finds the object's calls without walking the others.
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameTimeSource.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/PlayerMemory.h"

#include <benchmark/benchmark.h>

#include <set>
#include <vector>

namespace
{
void NoCall(Object*, void*) {}

double Now()
{
    return 0.0;
}
int Frame()
{
    return 0;
}

class DelayedCalls
{
public:
    explicit DelayedCalls(int count)
    {
        UsePlayerMemory();
        SetGameTimeSource({&Now, &Frame});
        InitializeObjectRegistry();
        RegisterStandInClassCallbacks();
        Object::RegisterClassCallbacks(DelayedCallManager::kClassID, &DelayedCallManager::RegisterClass, nullptr,
                                       nullptr, nullptr);
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        manager = static_cast<DelayedCallManager*>(
            Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // Objects' instance ids as the registry hands them out (even, rising);
        // the calls wait a spread of times, as coroutines started over frames.
        for (int i = 0; i < count; ++i)
            manager->CallDelayed(&NoCall, PPtr<Object>(2 * (i + 1) + 1000), Delay(i), nullptr, 0.0f, nullptr,
                                 kRunDynamicFrameRate);
    }
    ~DelayedCalls()
    {
        DeleteAllLiveObjects();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
        SetGameTimeSource(GameTimeSource());
    }
    static float Delay(int i) { return 1.0f + float((i * 7919) % 1000) * 0.01f; }

    DelayedCallManager* manager = nullptr;
};

void BM_CancelCallDelayed(benchmark::State& state)
{
    const int count = int(state.range(0));
    DelayedCalls calls(count);
    int next = 0;
    for (auto _ : state)
    {
        const PPtr<Object> object(2 * (next + 1) + 1000);
        calls.manager->CancelCallDelayed(object, &NoCall, nullptr, nullptr);
        calls.manager->CallDelayed(&NoCall, object, DelayedCalls::Delay(next), nullptr, 0.0f, nullptr,
                                   kRunDynamicFrameRate);
        next = (next + 37) % count;
    }
    if (calls.manager->GetPendingCallCount() != size_t(count))
        state.SkipWithError("the pending calls changed in number");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CancelCallDelayed)->Arg(100)->Arg(1000)->Arg(10000);
NEXIL_BENCHMARK_AIM(BM_CancelCallDelayed, BM_TimeOrderedSetEraseInsert, 3);

// Baseline: the same calls in a plain time-ordered set that keeps each call's
// position; one erased by it and inserted again.
void BM_TimeOrderedSetEraseInsert(benchmark::State& state)
{
    const int count = int(state.range(0));
    struct Earlier
    {
        bool operator()(const DelayedCall& a, const DelayedCall& b) const { return a.time < b.time; }
    };
    std::multiset<DelayedCall, Earlier> set;
    std::vector<std::multiset<DelayedCall, Earlier>::iterator> positions;
    for (int i = 0; i < count; ++i)
    {
        DelayedCall call;
        call.time = DelayedCalls::Delay(i);
        call.callback = &NoCall;
        call.object = PPtr<Object>(2 * (i + 1) + 1000);
        positions.push_back(set.insert(call));
    }
    int next = 0;
    for (auto _ : state)
    {
        DelayedCall call = *positions[size_t(next)];
        set.erase(positions[size_t(next)]);
        call.time = DelayedCalls::Delay(next);
        positions[size_t(next)] = set.insert(call);
        benchmark::DoNotOptimize(positions[size_t(next)]);
        next = (next + 37) % count;
    }
    if (set.size() != size_t(count))
        state.SkipWithError("the set changed in size");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimeOrderedSetEraseInsert)->Arg(100)->Arg(1000)->Arg(10000);
} // namespace

BENCHMARK_MAIN();
