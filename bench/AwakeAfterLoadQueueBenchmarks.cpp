// Waking 10,000 loaded objects through the awake-after-load queue (each found
// again by its instance ID, the bucket sorted first) against calling each
// object's awake directly through the pointers.
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/EditorExtension.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/PlayerMemory.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Every benchmark here wakes the same set of objects, which Objects() builds on its first call and
// keeps until the process ends. The direct loop only calls through the pointers. The two queue
// benchmarks construct, reserve, fill and run a fresh queue in each iteration, so their times
// include filling it as well as waking.
constexpr int kObjectCount = 10000;

class AwakeCounter : public EditorExtension
{
    NEXIL_DECLARE_OBJECT_CLASS(AwakeCounter, EditorExtension, 7, false)

public:
    AwakeCounter(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    // Adding to a member gives each call a store to memory, so with the ClobberMemory after each
    // pass the compiler cannot drop the calls as having no effect.
    void AwakeAfterLoad(int awakeMode) override { awakeSum += awakeMode; }

    int awakeSum = 0;
};

struct LoadedObjects
{
    LoadedObjects()
    {
        UsePlayerMemory();
        InitializeObjectRegistry();
        // The class is registered before the loop below, which produces its objects by class ID.
        Object::RegisterClassCallbacks(AwakeCounter::kClassID, &AwakeCounter::RegisterClass, nullptr, nullptr,
                                       nullptr);
        Object::RegisterAllClasses();
        // Added in the reverse of ID order, as objects of a file often are.
        for (int i = kObjectCount; i > 0; --i)
            objects.push_back(Object::Produce(AwakeCounter::kClassID, 2 * i, kMemBaseObject,
                                              ObjectCreationMode::CreateDefault));
    }

    // Filled with instance IDs 20000, 19998 and so on down to 2, so a pass over the vector feeds
    // the queue in descending ID order. The pointers are plain, and nothing here deletes the
    // objects.
    std::vector<Object*> objects;
};

LoadedObjects& Objects()
{
    // Built in whichever benchmark runs first, before its timed loop, so a filtered run works too.
    static LoadedObjects s_Objects;
    return s_Objects;
}

void BM_DirectAwake(benchmark::State& state)
{
    const std::vector<Object*>& objects = Objects().objects;
    for (auto _ : state)
    {
        for (Object* object : objects)
            object->AwakeAfterLoad(kAwakeFromLoadQueue);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_DirectAwake);

void BM_QueueAwakeAll(benchmark::State& state)
{
    const std::vector<Object*>& objects = Objects().objects;
    for (auto _ : state)
    {
        AwakeAfterLoadQueue queue(kMemTempAlloc);
        queue.Reserve(objects.size());
        for (Object* object : objects)
            queue.Add(object);
        queue.AwakeAll();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_QueueAwakeAll);
NEXIL_BENCHMARK_AIM(BM_QueueAwakeAll, BM_DirectAwake, 3);

void BM_QueueAwakeInExecutionOrder(benchmark::State& state)
{
    const std::vector<Object*>& objects = Objects().objects;
    for (auto _ : state)
    {
        AwakeAfterLoadQueue queue(kMemTempAlloc);
        queue.Reserve(objects.size());
        for (Object* object : objects)
            queue.Add(object);
        queue.AwakeInExecutionOrder(kInstantiateOrCreateFromCodeAwakeFromLoad);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_QueueAwakeInExecutionOrder);
NEXIL_BENCHMARK_AIM(BM_QueueAwakeInExecutionOrder, BM_DirectAwake, 3);
} // namespace

BENCHMARK_MAIN();
