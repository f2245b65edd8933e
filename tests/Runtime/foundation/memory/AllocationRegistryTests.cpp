/*
 * Exercises the registry that maps an address to its size, owner and call site. The tests use
 * addresses of local or static variables as keys and unregister them again, because the registry
 * is shared by the whole process and would otherwise keep entries for dead variables. For the same
 * reason, counts are compared with a value taken at the start of the test.
 */
#include "Runtime/foundation/memory/AllocationRegistry.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

TEST(AllocationRegistry, Register_RecordsTheEntryAndUnregisterRemovesIt)
{
    int buffer = 0;
    int owner = 0;
    const size_t countBefore = GetRegisteredAllocationCount();
    // The size is recorded as given: the key is a small int, yet the entry reports 4096.
    RegisterAllocation(&buffer, 4096, &owner, "GfxDevice.cpp", 42);
    RegisteredAllocation entry{};
    ASSERT_TRUE(FindRegisteredAllocation(&buffer, entry));
    EXPECT_EQ(entry.size, 4096u);
    EXPECT_EQ(entry.owner, &owner);
    EXPECT_STREQ(entry.file, "GfxDevice.cpp");
    EXPECT_EQ(entry.line, 42);
    EXPECT_EQ(GetRegisteredAllocationCount(), countBefore + 1);

    UnregisterAllocation(&buffer);
    EXPECT_FALSE(FindRegisteredAllocation(&buffer, entry));
    EXPECT_EQ(GetRegisteredAllocationCount(), countBefore);
    // Unknown and null keys are ignored.
    UnregisterAllocation(&buffer);
    UnregisterAllocation(nullptr);
    EXPECT_EQ(GetRegisteredAllocationCount(), countBefore);
}

TEST(AllocationRegistry, Nodes_AreAllocatedUnderTheMemoryProfilerLabel)
{
    SKIP_IF_SYSTEM_MALLOC();
    int first = 0;
    UnregisterAllocation(&first); // makes sure the map itself exists
    BaseAllocator* profiler = GetMemoryManager().GetAllocator(kMemMemoryProfiler);
    const int blocksBefore = profiler->GetLiveBlockCount();
    RegisterAllocation(&first, 1, nullptr, "", 0);
    // One registration costs exactly one live block under this label, and unregistering gives it
    // back.
    EXPECT_EQ(profiler->GetLiveBlockCount(), blocksBefore + 1);
    UnregisterAllocation(&first);
    EXPECT_EQ(profiler->GetLiveBlockCount(), blocksBefore);
}

TEST(AllocationRegistry, NullOwner_RecordsTheKeyAsItsOwnOwner)
{
    int texture = 0;
    RegisterAllocation(&texture, 16, nullptr, "Texture.cpp", 7);
    RegisteredAllocation entry{};
    ASSERT_TRUE(FindRegisteredAllocation(&texture, entry));
    // The stored owner is therefore not null even when the caller has none to name.
    EXPECT_EQ(entry.owner, &texture);
    UnregisterAllocation(&texture);
}

TEST(AllocationRegistry, DuplicateKey_LogsBothCallSitesAndKeepsTheFirst)
{
    int buffer = 0;
    RegisterAllocation(&buffer, 100, nullptr, "First.cpp", 10);
    // A second registration is reported on the console but does not replace the entry, so size 100
    // from the first call must survive.
    const std::string printed = CaptureConsole([&] { RegisterAllocation(&buffer, 200, nullptr, "Second.cpp", 20); });
    char expected[256];
    // The pointer is formatted with the same %p as the expected message text, since its printed
    // form differs between platforms.
    std::snprintf(expected, sizeof(expected),
                  "allocation 0x%p already registered @ First.cpp:l10 size 100; now calling from Second.cpp:l20 size 200?",
                  static_cast<void*>(&buffer));
    EXPECT_NE(printed.find(expected), std::string::npos) << printed;
    EXPECT_NE(printed.find("Line: 1134"), std::string::npos);
    RegisteredAllocation entry{};
    ASSERT_TRUE(FindRegisteredAllocation(&buffer, entry));
    EXPECT_EQ(entry.size, 100u);
    EXPECT_STREQ(entry.file, "First.cpp");
    UnregisterAllocation(&buffer);
}

TEST(AllocationRegistry, ConcurrentRegistrations_AreAllRecorded)
{
    // Gives 4 * 500 = 2000 distinct addresses, one per registration, so no two threads use the
    // same key.
    static char keys[4][500];
    const size_t countBefore = GetRegisteredAllocationCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // The thread number is captured by value because the loop changes t while the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                RegisterAllocation(&keys[t][i], static_cast<size_t>(i), nullptr, "Thread.cpp", t);
        });
    }
    // All threads must have finished before the count is read.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(GetRegisteredAllocationCount(), countBefore + 2000);
    for (auto& row : keys)
    {
        // The reference matters: a copy would pass the address of the loop variable instead of the
        // registered key.
        for (char& key : row)
            UnregisterAllocation(&key);
    }
    EXPECT_EQ(GetRegisteredAllocationCount(), countBefore);
}
