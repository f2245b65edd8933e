/*
 * Checks the allocator that forwards temporary requests to a stack allocator belonging to the
 * calling thread. A thread gets its stack from InitializeThreadMemory and gives it up in
 * CleanupThreadMemory, so the worker threads here bracket their requests with those two calls,
 * except in the test about a thread that has no stack. The statistics tests park their workers on
 * a Gate while the main thread reads totals summed over the live threads. They compare with values
 * taken beforehand, because the main thread's own stack is already recorded.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/foundation/memory/TLSAllocator.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Dereferences without a check, which relies on the fixture's SetUp having found the allocator
// first.
MemoryManager::TemporaryAllocator& Temporary()
{
    return *GetMemoryManager().GetTemporaryAllocator();
}

// Holds threads until the test lets them go.
class Gate
{
public:
    // Both kinds of waiter share one condition variable, so a change wakes them all and each tests
    // its own predicate again.
    void Arrive()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Arrived;
        m_Changed.notify_all();
    }
    void WaitForArrivals(int count)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // The predicate is tested before sleeping as well, so arrivals that happened before this
        // call still count.
        m_Changed.wait(lock, [&] { return m_Arrived >= count; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Open = true;
        m_Changed.notify_all();
    }
    // The open flag is not reset, so a thread that gets here after Open passes straight through.
    void WaitUntilOpen()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [&] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Arrived = 0;
    bool m_Open = false;
};

class TLSAllocatorTest : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use Temporary()
    // freely.
    void SetUp() override { ASSERT_NE(GetMemoryManager().GetTemporaryAllocator(), nullptr); }
};
}

TEST_F(TLSAllocatorTest, ThreadWithoutAStackAllocator_IsServedNothing)
{
    // A fresh thread that skips InitializeThreadMemory. Each call must give a null or false
    // answer, and the cleanup must cope with having nothing to clean.
    std::thread([] {
        int onTheStack = 0;
        EXPECT_FALSE(Temporary().IsUsableOnThisThread());
        EXPECT_EQ(Temporary().GetThreadAllocator(), nullptr);
        EXPECT_EQ(Temporary().Allocate(16, 16), nullptr);
        EXPECT_EQ(Temporary().Reallocate(&onTheStack, 16, 16), nullptr);
        EXPECT_FALSE(Temporary().OwnsPointer(&onTheStack));
        EXPECT_FALSE(Temporary().TryDeallocate(&onTheStack));
        Temporary().CleanupThread();
    }).join();
}

TEST_F(TLSAllocatorTest, Requests_GoToTheCallingThreadsStackAllocator)
{
    EXPECT_TRUE(Temporary().IsUsableOnThisThread());
    StackAllocator* mine = Temporary().GetThreadAllocator();
    ASSERT_NE(mine, nullptr);
    void* p = Temporary().Allocate(64, 16);
    EXPECT_EQ(mine->GetTop(), p);
    EXPECT_EQ(Temporary().GetBlockSize(p), 64u);
    // The block is the top of the stack, so it can grow from 64 to 128 bytes without moving.
    void* grown = Temporary().Reallocate(p, 128, 16);
    EXPECT_EQ(grown, p);
    EXPECT_TRUE(Temporary().TryDeallocate(grown));
    // A null top means the stack is empty, so this also needs the main thread to hold no other
    // temporary block when the test starts.
    EXPECT_EQ(mine->GetTop(), nullptr);
    EXPECT_TRUE(Temporary().VerifyHeap());
}

TEST_F(TLSAllocatorTest, PointerOfAnotherThread_IsNotOwnedHere)
{
    void* mine = Temporary().Allocate(32, 16);
    std::thread([mine] {
        // With a stack of its own, the thread's refusals below come from the pointer belonging
        // elsewhere and not from a missing allocator.
        InitializeThreadMemory(0);
        EXPECT_FALSE(Temporary().OwnsPointer(mine));
        EXPECT_FALSE(Temporary().TryDeallocate(mine));
        EXPECT_EQ(Temporary().Reallocate(mine, 64, 16), nullptr);
        CleanupThreadMemory();
    }).join();
    // The failed attempts must have left the block intact, so its own thread can still release it.
    EXPECT_TRUE(Temporary().TryDeallocate(mine));
}

TEST_F(TLSAllocatorTest, SecondInstance_LogsThatOnlyOneIsAllowed)
{
    std::string printed = CaptureConsole([] { MemoryManager::TemporaryAllocator second("second"); });
    EXPECT_NE(printed.find("Only one instance of the TLS allocator is allowed because of TLS implementation"),
              std::string::npos);
    // Pins the source line carried by the log message; moving that statement in the allocator's
    // source changes the expected number.
    EXPECT_NE(printed.find("Line: 18"), std::string::npos);
}

TEST_F(TLSAllocatorTest, Statistics_SumOverTheRecordedThreads)
{
    const size_t allocatedBefore = Temporary().GetAllocatedBytes();
    const size_t usedBefore = Temporary().GetUsedBytesWithOverhead();
    const size_t reservedBefore = Temporary().GetReservedBytes();
    Gate allocated;
    Gate done;
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
    {
        threads.emplace_back([&] {
            InitializeThreadMemory(0);
            // 1000 is not a multiple of 16, so the exact totals below show that requested sizes
            // are summed without rounding: 3 * 1000 = 3000, plus one header per block.
            void* p = Temporary().Allocate(1000, 16);
            allocated.Arrive();
            done.WaitUntilOpen();
            Temporary().Deallocate(p);
            CleanupThreadMemory();
        });
    }
    // The totals are read only while all three blocks are held; opening the gate earlier would let
    // workers release theirs first.
    allocated.WaitForArrivals(3);
    EXPECT_EQ(Temporary().GetAllocatedBytes(), allocatedBefore + 3000);
    EXPECT_EQ(Temporary().GetUsedBytesWithOverhead(), usedBefore + 3 * (1000 + StackAllocator::kHeaderSize));
    EXPECT_EQ(Temporary().GetReservedBytes(), reservedBefore + 3 * MemoryManager::kThreadStackSize);
    done.Open();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(Temporary().GetReservedBytes(), reservedBefore);
}

TEST_F(TLSAllocatorTest, ThreadBeyondTheTable_StillGetsAWorkingStackAllocator)
{
    const int recordedBefore = Temporary().GetRecordedThreadCount();
    const size_t reservedBefore = Temporary().GetReservedBytes();
    // One thread more than the free table entries. With 1 entry taken beforehand, this starts
    // kMaxThreadCount threads, and the last to register finds the table full.
    const int threadCount = MemoryManager::TemporaryAllocator::kMaxThreadCount - recordedBefore + 1;
    Gate ready;
    Gate finish;
    std::atomic<int> working{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
    {
        threads.emplace_back([&] {
            InitializeThreadMemory(0);
            StackAllocator* stack = Temporary().GetThreadAllocator();
            void* p = Temporary().Allocate(512, 16);
            // Counted in an atomic and checked once on the main thread. The arrival follows the
            // increment, so the count is final when the wait below ends.
            if (stack && p && stack->IsInsideBlock(p) && Temporary().OwnsPointer(p))
                working.fetch_add(1);
            ready.Arrive();
            finish.WaitUntilOpen();
            Temporary().Deallocate(p);
            CleanupThreadMemory();
        });
    }
    ready.WaitForArrivals(threadCount);
    EXPECT_EQ(working.load(), threadCount);
    EXPECT_EQ(Temporary().GetRecordedThreadCount(), MemoryManager::TemporaryAllocator::kMaxThreadCount)
        << "one thread is missing from the statistics";
    // The thread without a table entry has a stack too, but its reserved bytes are left out, hence
    // threadCount - 1.
    EXPECT_EQ(Temporary().GetReservedBytes(),
              reservedBefore + static_cast<size_t>(threadCount - 1) * MemoryManager::kThreadStackSize);
    finish.Open();
    for (std::thread& thread : threads)
        thread.join();
    // Exiting threads must hand their table entries back, or later threads would go unrecorded.
    EXPECT_EQ(Temporary().GetRecordedThreadCount(), recordedBefore);
}
