/*
 * Times a lock and unlock pair on two mutex types with 1, 2 and 4 threads, and a semaphore's
 * signal and wait on one thread.
 */
#include "Runtime/foundation/threads/FastMutex.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

namespace
{
// The uncontended cost of each lock, the case FastMutex exists for.
void BM_MutexLockUnlock(benchmark::State& state)
{
    // Static, so all threads of a run share one lock; the runs with 2 and 4 threads can therefore
    // contend.
    static Mutex mutex;
    for (auto _ : state)
    {
        mutex.Lock();
        mutex.Unlock();
    }
}
BENCHMARK(BM_MutexLockUnlock)->ThreadRange(1, 4);

void BM_FastMutexLockUnlock(benchmark::State& state)
{
    static FastMutex mutex;
    for (auto _ : state)
    {
        mutex.Lock();
        mutex.Unlock();
    }
}
BENCHMARK(BM_FastMutexLockUnlock)->ThreadRange(1, 4);
NEXIL_BENCHMARK_BASELINE(BM_FastMutexLockUnlock, BM_MutexLockUnlock);

void BM_SemaphoreSignalThenWait(benchmark::State& state)
{
    Semaphore semaphore;
    for (auto _ : state)
    {
        // Signalling first gives the wait something to take, as no other thread could wake it.
        semaphore.Signal();
        semaphore.WaitForSignal();
    }
}
BENCHMARK(BM_SemaphoreSignalThenWait);
} // namespace

BENCHMARK_MAIN();
