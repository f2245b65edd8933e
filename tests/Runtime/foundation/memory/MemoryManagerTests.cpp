/*
 * Checks how the process-wide memory manager routes requests made through MemAlloc, MemRealloc and
 * MemFree: the label picks an allocator for new blocks, while the owner found from the address
 * decides who releases or moves an existing one. The tests share that one manager and its
 * counters, so they compare against figures taken beforehand and give back what they took. Thread
 * tests pair InitializeThreadMemory with CleanupThreadMemory on the worker itself, because the
 * temporary stack belongs to a thread. The routing test at the end is built only when
 * NEXIL_SYSTEM_MALLOC is set, where blocks have no owning allocator.
 */
#include "Runtime/foundation/memory/AllocationHeader.h"
#include "Runtime/foundation/memory/DynamicHeapAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/TLSAllocator.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <string>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
MemoryManager& Manager()
{
    return GetMemoryManager();
}

// A null allocator becomes "(none)", so a block without an owner fails a name comparison with
// readable text instead of a null dereference.
std::string NameOf(const BaseAllocator* allocator)
{
    return allocator ? allocator->GetName() : "(none)";
}

// Searches only the listed allocators. The fallback and temporary allocators have their own
// getters and are not in that list, so asking for their names here gives nullptr, and most callers
// use the result without a check.
BaseAllocator* AllocatorNamed(const char* name)
{
    for (int i = 0; i < Manager().GetAllocatorCount(); ++i)
    {
        if (NameOf(Manager().GetAllocatorAt(i)) == name)
            return Manager().GetAllocatorAt(i);
    }
    return nullptr;
}

// The routing table as the tests expect it, written out apart from the manager's own. A label
// without a case is expected in ALLOC_DEFAULT, so sending a label elsewhere in the manager needs a
// case here too.
const char* ExpectedAllocatorName(int label)
{
    switch (label)
    {
    case kMemTempAlloc:
        return "ALLOC_TEMP_THREAD";
    case kMemNewDelete:
        return "IOS new_delete";
    case kMemBaseObject:
        return "ALLOC_GAMEOBJECT";
    case kMemDynamicGeometry:
    case kMemVertexData:
    case kMemImmediateGeometry:
    case kMemGeometry:
    case kMemBatchedGeometry:
    case kMemTexture:
        return "ALLOC_GFX";
    case kMemProfiler:
    case kMemMemoryProfiler:
    case kMemMemoryProfilerString:
        return "ALLOC_PROFILER";
    case kMemStaticString:
        return "ALLOC_FALLBACK";
    default:
        return "ALLOC_DEFAULT";
    }
}

// One byte past the largest size a header accepts, which the failure report prints as 2147483648B.
// It makes a request fail by its size alone, without using up real memory.
constexpr size_t kTooLargeForTheHeaps = AllocationHeader::kMaxSize + 1;

class MemoryManagerTest : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to use
    // allocators that were not created.
    void SetUp() override { ASSERT_TRUE(Manager().AreDefaultAllocatorsCreated()); }
};
}

TEST_F(MemoryManagerTest, LabelTable_RoutesEveryLabelToItsAllocator)
{
    SKIP_IF_SYSTEM_MALLOC();
    for (int label = 0; label < kMemLabelCount; ++label)
    {
        SCOPED_TRACE(GetMemoryLabelName(label));
        EXPECT_EQ(NameOf(Manager().GetAllocator(static_cast<MemoryLabel>(label))), ExpectedAllocatorName(label));
    }
    // Looking up a label outside the table answers null, at the first value past the end, further
    // out and below zero. This differs from MemAlloc, which serves such labels from the default
    // allocator.
    EXPECT_EQ(Manager().GetAllocator(kMemLabelCount), nullptr);
    EXPECT_EQ(Manager().GetAllocator(static_cast<MemoryLabel>(90)), nullptr);
    EXPECT_EQ(Manager().GetAllocator(static_cast<MemoryLabel>(-1)), nullptr);
}

TEST_F(MemoryManagerTest, AllocatorList_HoldsTheDefaultAllocatorsInCreationOrder)
{
    SKIP_IF_SYSTEM_MALLOC();
    const char* const expected[] = {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX",
                                    "ALLOC_PROFILER"};
    // Fatal on a mismatch, because the loop below indexes exactly five entries.
    ASSERT_EQ(Manager().GetAllocatorCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(NameOf(Manager().GetAllocatorAt(i)), expected[i]);
    // These two are reached through their own getters and do not count towards the five.
    EXPECT_EQ(NameOf(Manager().GetFallbackAllocator()), "ALLOC_FALLBACK");
    EXPECT_EQ(NameOf(Manager().GetTemporaryAllocator()), "ALLOC_TEMP_THREAD");
}

TEST_F(MemoryManagerTest, Allocate_UnderEveryLabel_IsServedByThatLabelsAllocator)
{
    SKIP_IF_SYSTEM_MALLOC();
    for (int label = 0; label < kMemLabelCount; ++label)
    {
        SCOPED_TRACE(GetMemoryLabelName(label));
        const MemoryLabel memoryLabel = static_cast<MemoryLabel>(label);
        char* p = static_cast<char*>(MemAlloc(48, memoryLabel));
        ASSERT_NE(p, nullptr);
        // Filling all 48 bytes shows that the block is usable over its whole requested size,
        // whichever allocator served it.
        std::memset(p, 0x11, 48);
        // The owner is looked up from the address alone, so this has to happen while the block is
        // still live.
        EXPECT_EQ(NameOf(Manager().FindOwningAllocator(p)), ExpectedAllocatorName(label));
        MemFree(p, memoryLabel);
    }
}

TEST_F(MemoryManagerTest, Alignment_IsRoundedUpToSixteen)
{
    SKIP_IF_SYSTEM_MALLOC();
    struct Case
    {
        int requested;
        int served;
    };
    // Anything from 0 to 16 is served as 16, and 17 is the first request to reach 32. Values such
    // as 64 and 4096 stay as they are.
    const Case cases[] = {{0, 16}, {1, 16}, {4, 16}, {8, 16}, {16, 16}, {17, 32}, {32, 32}, {64, 64}, {4096, 4096}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(MemoryManager::RoundAlignment(c.requested), c.served);
        // These five labels lead to five different allocators, so each one has to honour the
        // rounded alignment itself.
        for (MemoryLabel label : {kMemDefault, kMemNewDelete, kMemTempAlloc, kMemStaticString, kMemTexture})
        {
            void* p = MemAlloc(24, label, c.requested);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(IsAligned(p, static_cast<size_t>(c.served))) << GetMemoryLabelName(label);
            MemFree(p, label);
        }
    }
}

TEST_F(MemoryManagerTest, UnknownLabel_IsServedAsDefaultWithOneLoggedError)
{
    SKIP_IF_SYSTEM_MALLOC();
    const MemoryLabel custom = static_cast<MemoryLabel>(90);
    void* first = nullptr;
    // The message appears only for the first unknown label requested, so this request has to be
    // the one inside the capture.
    const std::string printed = CaptureConsole([&] { first = MemAlloc(32, custom); });
    EXPECT_NE(printed.find("Memory label 90 is not a known memory label; it is served as Default"), std::string::npos);
    EXPECT_EQ(NameOf(Manager().FindOwningAllocator(first)), "ALLOC_DEFAULT");

    void* second = nullptr;
    // Another unknown label, a reallocation and two releases follow, all under labels outside the
    // table. Silence here shows that the error is given once in total, not once per label or per
    // call.
    const std::string printedAgain = CaptureConsole([&] {
        second = MemAlloc(32, static_cast<MemoryLabel>(-3));
        second = MemRealloc(second, 64, 16, custom);
        MemFree(first, custom);
        MemFree(second, static_cast<MemoryLabel>(-3));
    });
    EXPECT_EQ(printedAgain, "");
}

TEST_F(MemoryManagerTest, TemporaryRequest_OnAThreadWithoutSetUp_IsServedByDefault)
{
    SKIP_IF_SYSTEM_MALLOC();
    // The new thread never calls InitializeThreadMemory, so it has no temporary stack and
    // kMemTempAlloc has to be served from elsewhere.
    std::thread([] {
        BaseAllocator* defaultAllocator = AllocatorNamed("ALLOC_DEFAULT");
        const size_t before = defaultAllocator->GetAllocatedBytes();
        void* p = MemAlloc(100, kMemTempAlloc);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Manager().FindOwningAllocator(p), defaultAllocator);
        // The count follows the requested size, without header or rounding: 100 is added here, and
        // after growing to 200 and releasing, the figure is back at its start.
        EXPECT_EQ(defaultAllocator->GetAllocatedBytes(), before + 100);
        p = MemRealloc(p, 200, 16, kMemTempAlloc);
        EXPECT_EQ(Manager().FindOwningAllocator(p), defaultAllocator);
        MemFree(p, kMemTempAlloc);
        EXPECT_EQ(defaultAllocator->GetAllocatedBytes(), before);
    }).join();
}

TEST_F(MemoryManagerTest, Free_UnderTheWrongLabel_IsDoneByTheOwner)
{
    SKIP_IF_SYSTEM_MALLOC();
    struct Case
    {
        MemoryLabel allocatedUnder;
        MemoryLabel freedUnder;
    };
    // Each pair names two different allocators, so a release that trusted the label would go to
    // the wrong one. The temporary and fallback allocators appear on both sides.
    const Case cases[] = {
        {kMemTexture, kMemDefault},     {kMemNewDelete, kMemTexture},  {kMemBaseObject, kMemTempAlloc},
        {kMemTempAlloc, kMemNewDelete}, {kMemStaticString, kMemProfiler}, {kMemProfiler, kMemStaticString},
        {kMemDefault, kMemBaseObject},  {kMemGeometry, kMemNewDelete},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << GetMemoryLabelName(c.allocatedUnder) << " freed under "
                                        << GetMemoryLabelName(c.freedUnder));
        void* p = MemAlloc(80, c.allocatedUnder);
        BaseAllocator* owner = Manager().FindOwningAllocator(p);
        ASSERT_NE(owner, nullptr);
        // Taken after the allocation, so a correct release has to lower it by exactly the 80 bytes
        // requested.
        const size_t allocatedBefore = owner->GetAllocatedBytes();
        MemFree(p, c.freedUnder);
        // For this owner no byte figure is checked. For the others the drop proves that the
        // release reached the owner and not the allocator of the label passed in.
        if (owner != AllocatorNamed("IOS new_delete"))
        {
            EXPECT_EQ(owner->GetAllocatedBytes(), allocatedBefore - 80);
        }
        // The fallback and temporary allocators are left out, so nothing here promises that they
        // disown an address as soon as it is released.
        if (owner != Manager().GetFallbackAllocator() && owner != Manager().GetTemporaryAllocator())
        {
            EXPECT_FALSE(owner->OwnsPointer(p));
        }
    }
}

TEST_F(MemoryManagerTest, Reallocate_UnderAnotherAllocatorsLabel_MovesTheBlockAndKeepsItsBytes)
{
    SKIP_IF_SYSTEM_MALLOC();
    // One size below and one above the original 100 bytes: the move to 40 must keep the first 40
    // bytes, the move to 300 all 100.
    for (size_t newSize : {size_t(40), size_t(300)})
    {
        SCOPED_TRACE(newSize);
        char* p = static_cast<char*>(MemAlloc(100, kMemBaseObject));
        // The values run from 1 to 100, so no byte is zero and freshly cleared memory cannot pass
        // for a copy.
        for (int i = 0; i < 100; ++i)
            p[i] = static_cast<char>(i + 1);
        BaseAllocator* gameObjects = Manager().FindOwningAllocator(p);
        EXPECT_EQ(NameOf(gameObjects), "ALLOC_GAMEOBJECT");
        char* moved = static_cast<char*>(MemRealloc(p, newSize, 16, kMemDefault));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(NameOf(Manager().FindOwningAllocator(moved)), "ALLOC_DEFAULT");
        // The move also has to release the old block in its former allocator, or it would leak
        // there.
        EXPECT_FALSE(gameObjects->OwnsPointer(p));
        for (size_t i = 0; i < std::min<size_t>(100, newSize); ++i)
            EXPECT_EQ(moved[i], static_cast<char>(i + 1));
        MemFree(moved, kMemDefault);
    }
}

TEST_F(MemoryManagerTest, Reallocate_CommonCases)
{
    SKIP_IF_SYSTEM_MALLOC();
    // Null is an allocation.
    char* p = static_cast<char*>(MemRealloc(nullptr, 64, 16, kMemTexture));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(NameOf(Manager().FindOwningAllocator(p)), "ALLOC_GFX");
    std::memset(p, 5, 64);
    // Under its own label the owner resizes it.
    p = static_cast<char*>(MemRealloc(p, 5000, 16, kMemTexture));
    EXPECT_EQ(NameOf(Manager().FindOwningAllocator(p)), "ALLOC_GFX");
    // Index 63 is the last byte of the original 64, so a copy that stopped short would show here.
    EXPECT_EQ(p[63], 5);
    // A temporary block grows on the thread's stack.
    char* temporary = static_cast<char*>(MemAlloc(64, kMemTempAlloc));
    std::memset(temporary, 6, 64);
    temporary = static_cast<char*>(MemRealloc(temporary, 128, 16, kMemTempAlloc));
    EXPECT_EQ(Manager().FindOwningAllocator(temporary), Manager().GetTemporaryAllocator());
    EXPECT_EQ(temporary[63], 6);
    // Under another label it moves off the stack.
    char* moved = static_cast<char*>(MemRealloc(temporary, 256, 16, kMemDefault));
    EXPECT_EQ(NameOf(Manager().FindOwningAllocator(moved)), "ALLOC_DEFAULT");
    EXPECT_EQ(moved[63], 6);
    // The moved block was the only one on this thread's stack. An empty top shows that moving it
    // away also popped it.
    EXPECT_EQ(Manager().GetTemporaryAllocator()->GetThreadAllocator()->GetTop(), nullptr);
    MemFree(moved, kMemDefault);
    MemFree(p, kMemTexture);
}

TEST_F(MemoryManagerTest, CallerThatAcceptsNull_GetsNullWithoutAReport)
{
    SKIP_IF_SYSTEM_MALLOC();
    char* kept = static_cast<char*>(MemAlloc(64, kMemDefault));
    std::memset(kept, 8, 64);
    // Both results start as non-null addresses, so finding null afterwards proves that the call
    // returned it and that it was not just left over.
    void* failed = &failed;
    void* failedMove = &failedMove;
    const std::string printed = CaptureConsole([&] {
        failed = MemAllocEx(kTooLargeForTheHeaps, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory);
        // A failed reallocation must leave the old block alone: its bytes, its owner and the
        // caller's duty to free it stay as they were.
        failedMove = MemRealloc(kept, kTooLargeForTheHeaps, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory);
    });
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(failedMove, nullptr);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(kept[63], 8);
    EXPECT_TRUE(AllocatorNamed("ALLOC_DEFAULT")->OwnsPointer(kept));
    MemFree(kept, kMemDefault);
}

TEST_F(MemoryManagerTest, FailedAllocation_IsReportedAndAnswersNull)
{
    SKIP_IF_SYSTEM_MALLOC();
    void* failed = &failed;
    // No option is passed this time, so the failure is printed, and the call still returns null to
    // the caller. The alignment of 4 shows up in the text as the rounded 16.
    const std::string printed =
        CaptureConsole([&] { failed = MemAlloc(kTooLargeForTheHeaps, kMemTexture, 4, "Mesh.cpp", 321); });
    EXPECT_EQ(failed, nullptr);
    EXPECT_NE(printed.find("Could not allocate memory: System out of memory!\n"
                           "Trying to allocate: 2147483648B with 16 alignment. MemoryLabel: Texture\n"
                           "Allocation happend at: Line:321 in Mesh.cpp\n"
                           "Memory overview\n\n"),
              std::string::npos)
        << printed;

    char* kept = static_cast<char*>(MemAlloc(64, kMemTexture));
    void* failedMove = &failedMove;
    // The captured text is dropped, since only the result matters here: a reported failure keeps
    // the old block just as a silent one does.
    CaptureConsole([&] { failedMove = MemRealloc(kept, kTooLargeForTheHeaps, 16, kMemTexture); });
    EXPECT_EQ(failedMove, nullptr);
    EXPECT_TRUE(AllocatorNamed("ALLOC_GFX")->OwnsPointer(kept));
    MemFree(kept, kMemTexture);
}

TEST_F(MemoryManagerTest, OutOfMemoryReport_HasTheFixedTextsAndOneLinePerListedAllocator)
{
    // Some traffic so that the figures differ between allocators.
    void* texture = MemAlloc(1000, kMemTexture);
    void* object = MemAlloc(300, kMemBaseObject);

    std::string expected = "Could not allocate memory: System out of memory!\n"
                           "Trying to allocate: 123B with 16 alignment. MemoryLabel: Custom\n"
                           "Allocation happend at: Line:77 in SomeFile.cpp\n"
                           "Memory overview\n\n";
    // The order must be the allocators' creation order, because the whole report is compared as
    // one string.
    for (const char* name : {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"})
    {
        const BaseAllocator* allocator = AllocatorNamed(name);
        char line[256];
        std::snprintf(line, sizeof(line), "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", name,
                      allocator->GetAllocatedBytes(), allocator->GetPeakAllocatedBytes(),
                      allocator->GetReservedBytes());
        expected += line;
    }

    // Static storage keeps the full-size report buffer off the test's stack.
    static char text[MemoryManager::kOutOfMemoryTextCapacity];
    // Label 90 is outside the table and is written as "Custom", and alignment 4 is written as 16.
    const size_t length = Manager().FormatOutOfMemoryReport(text, sizeof(text), 123, 4,
                                                            static_cast<MemoryLabel>(90), 77, "SomeFile.cpp");
    EXPECT_EQ(std::string(text, length), expected);
    // The returned length leaves out the terminator, and no null character may sit inside the
    // text.
    EXPECT_EQ(std::strlen(text), length);

    std::string overview = "prefix ";
    // Appending keeps what the string already holds and adds only the part from "Memory overview"
    // onwards, without the lines about the failed request.
    Manager().AppendMemoryOverview(overview);
    EXPECT_EQ(overview, "prefix " + expected.substr(expected.find("Memory overview")));
    MemFree(texture, kMemTexture);
    MemFree(object, kMemBaseObject);
}

TEST_F(MemoryManagerTest, OutOfMemoryReport_IsCutToTheBuffer)
{
    static char full[MemoryManager::kOutOfMemoryTextCapacity];
    // The uncut report is the reference. The calls in the loop use the same arguments, so their
    // text has to be a prefix of it.
    Manager().FormatOutOfMemoryReport(full, sizeof(full), 1, 16, kMemDefault, 0, "");
    // Capacity 1 leaves room for the terminator only, so the length is 0. Capacity 64 gives 63
    // characters, and 200 fills the local buffer exactly.
    for (size_t capacity : {size_t(1), size_t(2), size_t(64), size_t(200)})
    {
        SCOPED_TRACE(capacity);
        char text[200];
        // With the buffer full of 'x', a missing terminator would let the string below run on past
        // the cut and fail the comparison.
        std::memset(text, 'x', sizeof(text));
        const size_t length = Manager().FormatOutOfMemoryReport(text, capacity, 1, 16, kMemDefault, 0, "");
        // The result is the length actually written, unlike snprintf, which answers the length the
        // full text would have had.
        EXPECT_EQ(length, capacity - 1);
        EXPECT_EQ(std::string(text), std::string(full, capacity - 1));
    }
}

TEST_F(MemoryManagerTest, OutOfMemoryError_PrintsTheReportAndLogsIt)
{
    static char text[MemoryManager::kOutOfMemoryTextCapacity];
    const std::string printed = CaptureConsole([&] {
        // Formatted right before the error is raised and with the same arguments, so that the
        // allocator figures in both texts agree.
        Manager().FormatOutOfMemoryReport(text, sizeof(text), 55, 32, kMemFont, 12, "Font.cpp");
        // The call returns after reporting and does not end the process, which is what lets the
        // test go on to compare the output.
        Manager().OutOfMemoryError(55, 32, kMemFont, 12, "Font.cpp");
    });
    const std::string report(text);
    EXPECT_EQ(printed.compare(0, report.size(), report), 0) << "the console gets the report first";
    // The search starts behind the first copy, so only a second, separate copy of the report can
    // satisfy it.
    EXPECT_NE(printed.find(report, report.size()), std::string::npos) << "then the log";
    EXPECT_NE(printed.find("Line: 909"), std::string::npos);
}

TEST_F(MemoryManagerTest, FrameMaintenanceAndLivenessHooks_ChangeNothing)
{
    SKIP_IF_SYSTEM_MALLOC();
    // A live temporary block is held across the calls, so a hook that reset the thread's stack
    // would show in the byte count or in the ownership check.
    void* p = MemAlloc(64, kMemTempAlloc);
    const size_t before = Manager().GetTemporaryAllocator()->GetAllocatedBytes();
    Manager().FrameMaintenance(false);
    Manager().EnterLivenessWalk();
    Manager().LeaveLivenessWalk();
    EXPECT_EQ(Manager().GetTemporaryAllocator()->GetAllocatedBytes(), before);
    EXPECT_TRUE(Manager().GetTemporaryAllocator()->OwnsPointer(p));
    MemFree(p, kMemTempAlloc);
}

// Keeps what it is told in fixed storage: it must not allocate itself.
struct RecordingObserver final : AllocationObserver
{
    void OnAllocation(MemoryLabel label, size_t size) override
    {
        // Calls beyond the sixteenth are counted but not stored, so unexpected traffic shows up as
        // a wrong count and does not write past the array.
        if (count < 16)
            seen[count] = {label, size};
        ++count;
    }
    std::pair<MemoryLabel, size_t> seen[16] = {};
    int count = 0;
};

TEST_F(MemoryManagerTest, AllocationObserver_IsToldOfEveryRequestWithItsLabelAndSize_ButNotOfReleases)
{
    // A small default block first, so that this thread's cache serves the next inline.
    MemFree(MemAlloc(48, kMemDefault), kMemDefault);
    RecordingObserver observer;
    RecordingObserver other;
    // No observer may be installed beforehand. From here until it is replaced, any extra
    // allocation on the way would be recorded too, so the results are checked only after both
    // observers are gone.
    ASSERT_EQ(SetAllocationObserver(&observer), nullptr);
    void* cached = MemAlloc(48, kMemDefault);
    void* temporary = MemAlloc(64, kMemTempAlloc);
    void* large = MemAllocEx(100000, 16, kMemTexture, 0);
    // One reallocation counts as one request with the new size of 4000, even if the block has to
    // move.
    void* grown = MemRealloc(cached, 4000, 16, kMemDefault);
    int* object = new int(7);
    delete object;
    MemFree(grown, kMemDefault);
    MemFree(large, kMemTexture);
    MemFree(temporary, kMemTempAlloc);
    EXPECT_EQ(SetAllocationObserver(&other), &observer) << "it answers the one it replaces";
    MemFree(MemAlloc(48, kMemDefault), kMemDefault);
    EXPECT_EQ(SetAllocationObserver(nullptr), &other);
    // With no observer installed, this request must reach neither recorder.
    MemFree(MemAlloc(48, kMemDefault), kMemDefault);

    // The five are 48, 64, 100000, the regrown 4000 and the new int. The delete and the three
    // MemFree calls add nothing.
    ASSERT_EQ(observer.count, 5);
    EXPECT_EQ(observer.seen[0], std::make_pair(kMemDefault, size_t(48)));
    EXPECT_EQ(observer.seen[1], std::make_pair(kMemTempAlloc, size_t(64)));
    EXPECT_EQ(observer.seen[2], std::make_pair(kMemTexture, size_t(100000)));
    EXPECT_EQ(observer.seen[3], std::make_pair(kMemDefault, size_t(4000)));
    EXPECT_EQ(observer.seen[4].first, kMemNewDelete) << "the global operator new";
    EXPECT_GE(observer.seen[4].second, sizeof(int));
    EXPECT_EQ(other.count, 1) << "only while installed";
}

TEST_F(MemoryManagerTest, ReallocateOfNull_IsServedAsAllocateServesTheSameRequest)
{
    SKIP_IF_SYSTEM_MALLOC();
    // Small and large sizes, default and raised alignments: the cached quick
    // way and the whole way. A first request per label also sets up the cache.
    const size_t sizes[] = {24, 48, 5000};
    const int alignments[] = {16, 64};
    for (int label = 0; label < kMemLabelCount; ++label)
        for (size_t size : sizes)
            for (int alignment : alignments)
            {
                SCOPED_TRACE(std::string(GetMemoryLabelName(label)) + " size " + std::to_string(size) +
                             " alignment " + std::to_string(alignment));
                const MemoryLabel memoryLabel = static_cast<MemoryLabel>(label);
                // Three blocks are used: this one warms the cache and identifies the owner, the
                // second measures what a plain allocation adds to the count, and the third must
                // add the same through MemRealloc.
                void* first = MemAlloc(size, memoryLabel, alignment);
                BaseAllocator* owner = Manager().FindOwningAllocator(first);
                const size_t bytesBefore = owner->GetAllocatedBytes();
                void* allocated = MemAlloc(size, memoryLabel, alignment);
                const size_t bytesAllocated = owner->GetAllocatedBytes();
                void* reallocated = MemRealloc(nullptr, size, alignment, memoryLabel);
                ASSERT_NE(reallocated, nullptr);
                EXPECT_EQ(Manager().FindOwningAllocator(reallocated), owner);
                // Compares increases instead of fixed sizes, so the check holds whatever an
                // allocator chooses to count for a block.
                EXPECT_EQ(owner->GetAllocatedBytes() - bytesAllocated, bytesAllocated - bytesBefore);
                EXPECT_TRUE(IsAligned(reallocated, static_cast<size_t>(alignment)));
                std::memset(reallocated, 0x5a, size);
                // Released newest first, which is the order that the temporary label's stack
                // unwinds in.
                MemFree(reallocated, memoryLabel);
                MemFree(allocated, memoryLabel);
                MemFree(first, memoryLabel);
            }
}

TEST_F(MemoryManagerTest, ReallocateOfNull_IsToldToTheObserverOnce)
{
    // A small default block first, so that this thread's cache could serve the next inline.
    MemFree(MemAlloc(48, kMemDefault), kMemDefault);
    RecordingObserver observer;
    ASSERT_EQ(SetAllocationObserver(&observer), nullptr);
    // Reallocating null turns into an allocation. If both steps told the observer, the count below
    // would be 2.
    void* p = MemRealloc(nullptr, 48, 16, kMemDefault);
    EXPECT_EQ(SetAllocationObserver(nullptr), &observer);
    MemFree(p, kMemDefault);
    ASSERT_EQ(observer.count, 1);
    EXPECT_EQ(observer.seen[0], std::make_pair(kMemDefault, size_t(48)));
}

TEST_F(MemoryManagerTest, SystemHeapBlock_ReleasedThroughTheManager_GoesBackToTheSystemHeap)
{
    SKIP_IF_SYSTEM_MALLOC();
    void* p = std::malloc(64);
    // No allocator recognises a block from malloc, and a null owner is what marks it as belonging
    // to the system heap.
    EXPECT_EQ(Manager().FindOwningAllocator(p), nullptr);
    MemFree(p, kMemDefault); // a leak or a double release would show under the sanitizers

    char* q = static_cast<char*>(std::malloc(32));
    // Twelve bytes are the eleven characters and the terminator, so the string comparison after
    // the move can rely on its end.
    std::memcpy(q, "system heap", 12);
    // The caller passes no old size, so the manager has to carry over the contents of a block that
    // it did not create.
    char* moved = static_cast<char*>(MemRealloc(q, 64, 16, kMemString));
    ASSERT_NE(moved, nullptr);
    EXPECT_STREQ(moved, "system heap");
    EXPECT_EQ(NameOf(Manager().FindOwningAllocator(moved)), "ALLOC_DEFAULT");
    MemFree(moved, kMemString);
}

TEST_F(MemoryManagerTest, ThreadMemory_SetUpAndCleanUpOnAnotherThread)
{
    SKIP_IF_SYSTEM_MALLOC();
    BaseAllocator* defaultAllocator = AllocatorNamed("ALLOC_DEFAULT");
    MemoryManager::TemporaryAllocator* temporary = Manager().GetTemporaryAllocator();
    const size_t reservedBefore = temporary->GetReservedBytes();
    const int threadsBefore = temporary->GetRecordedThreadCount();
    std::thread([&] {
        const size_t defaultBefore = defaultAllocator->GetAllocatedBytes();
        // Zero asks for the standard stack size, kThreadStackSize, as the growth in reserved bytes
        // confirms.
        InitializeThreadMemory(0);
        EXPECT_EQ(temporary->GetReservedBytes(), reservedBefore + MemoryManager::kThreadStackSize);
        EXPECT_EQ(temporary->GetRecordedThreadCount(), threadsBefore + 1);
        void* p = MemAlloc(1000, kMemTempAlloc);
        EXPECT_EQ(Manager().FindOwningAllocator(p), temporary);
        EXPECT_TRUE(temporary->GetThreadAllocator()->IsInsideBlock(p));
        MemFree(p, kMemTempAlloc);
        // Has to run on the worker before it ends, since it takes down the stack of the calling
        // thread.
        CleanupThreadMemory();
        EXPECT_EQ(temporary->GetThreadAllocator(), nullptr);
        EXPECT_EQ(defaultAllocator->GetAllocatedBytes(), defaultBefore) << "the stack allocator object is freed";
        EXPECT_TRUE(Manager().IsInitialized()) << "only the main thread's clean-up shuts down";
    }).join();
    // Read after the join, when the worker can no longer change the totals.
    EXPECT_EQ(temporary->GetReservedBytes(), reservedBefore);
    EXPECT_EQ(temporary->GetRecordedThreadCount(), threadsBefore);
}

TEST_F(MemoryManagerTest, DefaultBlocks_FreedOnOtherThreads_LeaveEveryCountAsBefore)
{
    SKIP_IF_SYSTEM_MALLOC();
    BaseAllocator* defaultAllocator = AllocatorNamed("ALLOC_DEFAULT");
    BaseAllocator* gfx = AllocatorNamed("ALLOC_GFX");
    const size_t bytesBefore = defaultAllocator->GetAllocatedBytes();
    const int blocksBefore = defaultAllocator->GetLiveBlockCount();
    const size_t gfxBefore = gfx->GetAllocatedBytes();
    // Small and large blocks under two labels, made on a worker and released
    // here, some under the wrong label; then the other way round.
    std::vector<void*> made;
    std::thread([&] {
        InitializeThreadMemory(0);
        // The sizes add up to 8 + 40 + 1000 + 5000 = 6048 bytes in four blocks for each label, the
        // figures expected after the join.
        for (size_t size : {8u, 40u, 1000u, 5000u})
        {
            // Default blocks land on even indexes and texture blocks on odd ones. The vector's own
            // storage comes from the global operator new, so its growth does not disturb the two
            // counts being checked.
            made.push_back(MemAlloc(size, kMemDefault));
            made.push_back(MemAlloc(size, kMemTexture));
        }
        // The blocks are still live at this point and must survive the clean-up of the thread that
        // made them.
        CleanupThreadMemory();
        // After its clean-up the thread's requests still work, and are counted.
        void* again = MemAlloc(24, kMemDefault);
        EXPECT_EQ(NameOf(Manager().FindOwningAllocator(again)), "ALLOC_DEFAULT");
        MemFree(again, kMemDefault);
    }).join();
    EXPECT_EQ(defaultAllocator->GetAllocatedBytes(), bytesBefore + 6048);
    EXPECT_EQ(defaultAllocator->GetLiveBlockCount(), blocksBefore + 4);
    EXPECT_EQ(gfx->GetAllocatedBytes(), gfxBefore + 6048);
    for (size_t i = 0; i < made.size(); ++i)
    {
        EXPECT_EQ(NameOf(Manager().FindOwningAllocator(made[i])), i % 2 == 0 ? "ALLOC_DEFAULT" : "ALLOC_GFX");
        // Texture blocks at indexes 3 and 7 are released under kMemDefault and those at 1 and 5
        // under their own label, so both right and wrong labels are tried from a foreign thread.
        MemFree(made[i], i % 4 == 3 ? kMemDefault : (i % 2 == 0 ? kMemDefault : kMemTexture));
    }
    EXPECT_EQ(defaultAllocator->GetAllocatedBytes(), bytesBefore);
    EXPECT_EQ(defaultAllocator->GetLiveBlockCount(), blocksBefore);
    EXPECT_EQ(gfx->GetAllocatedBytes(), gfxBefore);

    made.clear();
    // Sizes run from 16 to 996 in steps of 20, so blocks of many sizes are released by a thread
    // that did not allocate them.
    for (int i = 0; i < 50; ++i)
        made.push_back(MemAlloc(static_cast<size_t>(16 + i * 20), kMemDefault));
    std::thread([&] {
        InitializeThreadMemory(0);
        for (void* p : made)
            MemFree(p, kMemDefault);
        CleanupThreadMemory();
    }).join();
    EXPECT_EQ(defaultAllocator->GetAllocatedBytes(), bytesBefore);
    EXPECT_EQ(defaultAllocator->GetLiveBlockCount(), blocksBefore);
}

TEST_F(MemoryManagerTest, ThreadMemory_WithAStackSize_UsesIt)
{
    SKIP_IF_SYSTEM_MALLOC();
    std::thread([] {
        InitializeThreadMemory(4096);
        EXPECT_EQ(Manager().GetTemporaryAllocator()->GetThreadAllocator()->GetReservedBytes(), 4096u);
        // 5000 bytes cannot fit in the 4096-byte stack, so the request is served from outside it
        // instead of failing.
        void* p = MemAlloc(5000, kMemTempAlloc);
        EXPECT_FALSE(Manager().GetTemporaryAllocator()->GetThreadAllocator()->IsInsideBlock(p));
        MemFree(p, kMemTempAlloc);
        CleanupThreadMemory();
    }).join();
}

TEST_F(MemoryManagerTest, TemporaryBlockOfAnotherThread_IsNotReleasedHere)
{
    SKIP_IF_SYSTEM_MALLOC();
    void* p = nullptr;
    bool released = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::thread owner([&] {
        InitializeThreadMemory(0);
        // The lock is held while p is set, and waiting below gives it up. The main thread
        // therefore sees p only once the block is filled and this thread is waiting.
        std::unique_lock<std::mutex> lock(mutex);
        p = MemAlloc(64, kMemTempAlloc);
        std::memset(p, 4, 64);
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        // The attempts from the other thread must have left the block owned and its bytes
        // unchanged, and the owner's release afterwards must still empty the stack.
        EXPECT_TRUE(Manager().GetTemporaryAllocator()->OwnsPointer(p));
        EXPECT_EQ(static_cast<char*>(p)[63], 4);
        MemFree(p, kMemTempAlloc);
        EXPECT_EQ(Manager().GetTemporaryAllocator()->GetThreadAllocator()->GetTop(), nullptr);
        CleanupThreadMemory();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers the case where the worker has notified before this wait begins.
        changed.wait(lock, [&] { return p != nullptr; });
    }
    // The refusal shows as a plain false here, while MemFree below reports the same situation in
    // the log.
    EXPECT_FALSE(Manager().GetTemporaryAllocator()->TryDeallocate(p));
    const std::string printed = CaptureConsole([&] { MemFree(p, kMemTempAlloc); });
    EXPECT_NE(printed.find("Temporary memory can only be released by the thread that allocated it"),
              std::string::npos);
    {
        // The flag is set under the mutex, so the worker cannot check it and then miss the
        // notification before it sleeps.
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
    }
    changed.notify_all();
    owner.join();
}

#if NEXIL_SYSTEM_MALLOC
// Uses no fixture, so the check for created default allocators does not apply here.
TEST(SystemHeapRouting, EveryLabel_IsServedByThePlainSystemHeap)
{
    for (int label = 0; label < kMemLabelCount; ++label)
    {
        SCOPED_TRACE(GetMemoryLabelName(label));
        const MemoryLabel memoryLabel = static_cast<MemoryLabel>(label);
        void* p = MemAlloc(100, memoryLabel, 64);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, 64));
        EXPECT_EQ(Manager().FindOwningAllocator(p), nullptr);
        // The alignment of 64 must hold after growing as well, which a plain realloc would not
        // guarantee.
        p = MemRealloc(p, 1000, 64, memoryLabel);
        EXPECT_TRUE(IsAligned(p, 64));
        MemFree(p, memoryLabel);
    }
}
#endif
