// The manager's life: everything on the fallback heap before the main thread's
// set-up, routing after it, and the fallback again after the shut-down. The
// stages that change the process-wide state run in a child process of their
// own (a fresh copy of this program), so every test starts before the set-up.
#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/DynamicHeapAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/TLSAllocator.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
MemoryManager& Manager()
{
    return GetMemoryManager();
}

BaseAllocator* Fallback()
{
    return Manager().GetFallbackAllocator();
}

std::string NameOf(const BaseAllocator* allocator)
{
    return allocator ? allocator->GetName() : "(none)";
}

// Runs a stage in the child and ends the child at once: after a shut-down no
// exit-time code may rely on the destroyed heaps. A child reports nothing
// itself, so its failures are collected and written where the parent reads.
void RunStage(void (*stage)())
{
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        stage();
    }
    int failures = 0;
    for (int i = 0; i < results.size(); ++i)
    {
        const testing::TestPartResult& result = results.GetTestPartResult(i);
        if (!result.failed())
            continue;
        ++failures;
        std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "", result.line_number(),
                     result.message());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(failures == 0 ? 0 : 1);
}

class MemoryLifecycle : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_IF_SYSTEM_MALLOC();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ASSERT_FALSE(Manager().IsInitialized());
    }
};

void ExpectEveryLabelOnTheFallback()
{
    for (int label = 0; label < kMemLabelCount; ++label)
        EXPECT_EQ(Manager().GetAllocator(static_cast<MemoryLabel>(label)), Fallback()) << GetMemoryLabelName(label);
}

void InitialiseAndFreeEarlierBlocks()
{
    char* earlyDefault = static_cast<char*>(MemAlloc(100, kMemDefault));
    char* earlyTexture = static_cast<char*>(MemAlloc(200, kMemTexture));
    char* earlyTemporary = static_cast<char*>(MemAlloc(300, kMemTempAlloc));
    auto earlyObject = std::make_unique<std::string>(500, 'e');
    std::memset(earlyDefault, 1, 100);

    InitializeThreadMemory(0);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_TRUE(Manager().AreDefaultAllocatorsCreated());
    EXPECT_EQ(NameOf(Manager().GetAllocator(kMemDefault)), "ALLOC_DEFAULT");
    EXPECT_EQ(NameOf(Manager().GetAllocator(kMemTexture)), "ALLOC_GFX");
    EXPECT_EQ(Manager().GetAllocator(kMemStaticString), Fallback());
    EXPECT_EQ(Manager().GetTemporaryAllocator()->GetReservedBytes(), MemoryManager::kMainThreadStackSize);

    // Blocks made before the set-up still belong to the fallback, whatever label releases them.
    EXPECT_EQ(Manager().FindOwningAllocator(earlyDefault), Fallback());
    EXPECT_EQ(Manager().FindOwningAllocator(earlyObject->data()), Fallback());
    char* grown = static_cast<char*>(MemRealloc(earlyDefault, 1000, 16, kMemDefault));
    EXPECT_EQ(NameOf(Manager().FindOwningAllocator(grown)), "ALLOC_DEFAULT");
    EXPECT_EQ(grown[99], 1);
    const size_t fallbackWithEarlyBlocks = Fallback()->GetAllocatedBytes();
    MemFree(earlyTexture, kMemTexture);
    MemFree(earlyTemporary, kMemTempAlloc);
    earlyObject.reset();
    const size_t fallbackAfterRelease = Fallback()->GetAllocatedBytes();
    // The string object and its 501-byte buffer.
    EXPECT_EQ(fallbackAfterRelease, fallbackWithEarlyBlocks - 200 - 300 - sizeof(std::string) - 501);

    // New requests follow the label table.
    void* temporary = MemAlloc(64, kMemTempAlloc);
    EXPECT_EQ(Manager().FindOwningAllocator(temporary), Manager().GetTemporaryAllocator());
    auto object = std::make_unique<std::string>(500, 'n');
    EXPECT_EQ(NameOf(Manager().FindOwningAllocator(object->data())), "IOS new_delete");
    MemFree(temporary, kMemTempAlloc);
    MemFree(grown, kMemDefault);
}

void ShutDownAndKeepServing()
{
    InitializeThreadMemory(0);
    void* beforeShutdown = MemAlloc(128, kMemDefault);
    void* textureBeforeShutdown = MemAlloc(128, kMemTexture);
    auto objectBeforeShutdown = std::make_unique<std::string>(500, 'b');

    // A thread that outlives the shut-down cleans up after it.
    std::mutex mutex;
    std::condition_variable changed;
    int stage = 0;
    std::thread worker([&] {
        InitializeThreadMemory(0);
        void* p = MemAlloc(100, kMemTempAlloc);
        // The thread now has a cache of the default heap, which the shut-down destroys.
        void* small = MemAlloc(48, kMemDefault);
        std::unique_lock<std::mutex> lock(mutex);
        stage = 1;
        changed.notify_all();
        changed.wait(lock, [&] { return stage == 2; });
        EXPECT_FALSE(Manager().IsInitialized());
        void* afterShutdown = MemAlloc(100, kMemTempAlloc);
        EXPECT_EQ(Manager().FindOwningAllocator(afterShutdown), Fallback());
        MemFree(afterShutdown, kMemTempAlloc);
        void* smallAfterShutdown = MemAlloc(48, kMemDefault);
        EXPECT_EQ(Manager().FindOwningAllocator(smallAfterShutdown), Fallback());
        MemFree(smallAfterShutdown, kMemDefault);
        MemFree(small, kMemDefault);
        MemFree(p, kMemTempAlloc);
        CleanupThreadMemory();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return stage == 1; });
    }

    Manager().FrameMaintenance(true);
    CleanupThreadMemory();
    EXPECT_FALSE(Manager().IsInitialized());
    EXPECT_TRUE(Manager().AreDefaultAllocatorsCreated());
    EXPECT_EQ(Manager().GetAllocatorCount(), 0);
    EXPECT_EQ(Manager().GetTemporaryAllocator(), nullptr);
    ExpectEveryLabelOnTheFallback();

    {
        std::lock_guard<std::mutex> lock(mutex);
        stage = 2;
    }
    changed.notify_all();
    worker.join();

    // Everything is served by the fallback from now on.
    for (MemoryLabel label : {kMemDefault, kMemTempAlloc, kMemNewDelete, kMemTexture, kMemBaseObject})
    {
        void* p = MemAlloc(256, label);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Manager().FindOwningAllocator(p), Fallback()) << GetMemoryLabelName(label);
        p = MemRealloc(p, 4096, 16, label);
        EXPECT_EQ(Manager().FindOwningAllocator(p), Fallback());
        MemFree(p, label);
    }
    auto objectAfterShutdown = std::make_unique<std::string>(500, 'a');
    EXPECT_EQ(Manager().FindOwningAllocator(objectAfterShutdown->data()), Fallback());
    objectAfterShutdown.reset();

    // Blocks of the destroyed heaps are left alone when released.
    MemFree(beforeShutdown, kMemDefault);
    MemFree(textureBeforeShutdown, kMemDefault);
    objectBeforeShutdown.reset();

    // A second set-up does not rebuild the default allocators.
    InitializeThreadMemory(0);
    EXPECT_FALSE(Manager().IsInitialized());
    EXPECT_EQ(Manager().GetAllocatorCount(), 0);
    void* p = MemAlloc(64, kMemTempAlloc);
    EXPECT_EQ(Manager().FindOwningAllocator(p), Fallback());
    MemFree(p, kMemTempAlloc);
    CleanupThreadMemory();
}
}

TEST_F(MemoryLifecycle, BeforeTheSetUp_EveryRequestIsServedByTheFallback)
{
    EXPECT_FALSE(Manager().AreDefaultAllocatorsCreated());
    EXPECT_EQ(Manager().GetAllocatorCount(), 0);
    EXPECT_EQ(Manager().GetTemporaryAllocator(), nullptr);
    EXPECT_EQ(NameOf(Fallback()), "ALLOC_FALLBACK");
    ExpectEveryLabelOnTheFallback();

    for (MemoryLabel label : {kMemDefault, kMemTempAlloc, kMemNewDelete, kMemTexture, kMemStaticString})
    {
        SCOPED_TRACE(GetMemoryLabelName(label));
        // Nothing else allocates between the readings (the test framework uses the fallback too).
        const size_t before = Fallback()->GetAllocatedBytes();
        char* p = static_cast<char*>(MemAlloc(100, label, 32));
        const BaseAllocator* owner = Manager().FindOwningAllocator(p);
        const bool aligned = IsAligned(p, 32);
        std::memset(p, 2, 100);
        p = static_cast<char*>(MemRealloc(p, 300, 16, label));
        const size_t afterRealloc = Fallback()->GetAllocatedBytes();
        const char kept = p[99];
        MemFree(p, kMemProfiler);
        const size_t afterFree = Fallback()->GetAllocatedBytes();
        EXPECT_EQ(owner, Fallback());
        EXPECT_TRUE(aligned);
        EXPECT_EQ(kept, 2);
        EXPECT_EQ(afterRealloc, before + 300);
        EXPECT_EQ(afterFree, before);
    }
    auto object = std::make_unique<std::string>(500, 'o');
    EXPECT_EQ(Manager().FindOwningAllocator(object->data()), Fallback());

    // Before the set-up a failure answers null without a report.
    void* failed = &failed;
    const std::string printed =
        CaptureConsole([&] { failed = MemAlloc(AllocationHeader::kMaxSize + 1, kMemDefault); });
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(printed, "");

    // Another thread's set-up before the main thread's has no temporary allocator to join.
    std::thread([] {
        InitializeThreadMemory(0);
        EXPECT_FALSE(Manager().AreDefaultAllocatorsCreated());
        void* p = MemAlloc(64, kMemTempAlloc);
        EXPECT_EQ(Manager().FindOwningAllocator(p), Fallback());
        MemFree(p, kMemTempAlloc);
        CleanupThreadMemory();
    }).join();
    EXPECT_FALSE(Manager().IsInitialized());
}

TEST_F(MemoryLifecycle, MainThreadSetUp_RoutesLabelsAndEarlierBlocksStayWithTheFallback)
{
    EXPECT_EXIT(RunStage(InitialiseAndFreeEarlierBlocks), testing::ExitedWithCode(0), "");
}

TEST_F(MemoryLifecycle, ShutDown_SendsEveryLabelBackToTheFallback)
{
    EXPECT_EXIT(RunStage(ShutDownAndKeepServing), testing::ExitedWithCode(0), "");
}
