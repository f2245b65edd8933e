#include "Runtime/Mono/ScriptMessageQueue.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

namespace
{
// Each thread empties the queue this often, as the frame's delivery would.
constexpr int kMessagesPerDrain = 1024;

// The queue's cost per message from plugin threads: copying the three texts
// and appending under the queue's lock.
void BM_SendScriptMessage(benchmark::State& state)
{
    int sent = 0;
    for (auto _ : state)
    {
        SendScriptMessage("MainGame", "PayResultSuccessProductId", "order-000123");
        if (++sent % kMessagesPerDrain == 0)
            benchmark::DoNotOptimize(ScriptMessageQueue::Get().TakeQueuedMessages());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendScriptMessage)->ThreadRange(1, 4);
NEXIL_BENCHMARK_BASELINE(BM_SendScriptMessage, BM_AppendThreeTextsUnderMutex);

// Baseline: the same three texts appended to a vector under a plain mutex.
void BM_AppendThreeTextsUnderMutex(benchmark::State& state)
{
    struct Record
    {
        std::string object;
        std::string method;
        std::string text;
    };
    static std::mutex mutex;
    static std::vector<Record> records;
    int sent = 0;
    for (auto _ : state)
    {
        Record record{"MainGame", "PayResultSuccessProductId", "order-000123"};
        {
            std::lock_guard<std::mutex> lock(mutex);
            records.push_back(std::move(record));
        }
        if (++sent % kMessagesPerDrain == 0)
        {
            std::vector<Record> taken;
            std::lock_guard<std::mutex> lock(mutex);
            taken.swap(records);
            benchmark::DoNotOptimize(taken);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendThreeTextsUnderMutex)->ThreadRange(1, 4);
} // namespace

BENCHMARK_MAIN();
