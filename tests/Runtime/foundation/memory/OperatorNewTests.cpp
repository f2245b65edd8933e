/*
 * Checks that the global new and delete operators run through the memory manager. The routing
 * tests allocate with an operator, a new expression or a library container, then ask the manager
 * which allocator owns the address; they are skipped where every label goes to the system heap.
 * The failure tests run in every build: they request an impossible size and compare both the
 * result and the captured report.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

// Failures below ask the system heap for more than it can give: the sanitizer
// runtimes answer null then, as the system heap does, instead of stopping.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

// The runtime looks this hook up by its unmangled name at startup, hence the C linkage; without
// that sanitizer nothing calls it.
extern "C" const char* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace
{
MemoryManager& Manager()
{
    return GetMemoryManager();
}

BaseAllocator* NewDeleteAllocator()
{
    return Manager().GetAllocator(kMemNewDelete);
}

// More than any heap can give; volatile so that the compiler does not judge the call.
volatile size_t g_ImpossibleSize = SIZE_MAX / 2;

// An alignment above the usual default of 16 makes a new expression choose the operator that takes
// std::align_val_t.
struct alignas(64) Aligned64
{
    char bytes[64];
};

// Where every label goes to the system heap, only the failure tests apply.
class OperatorNewRoutingTest : public testing::Test
{
protected:
    // A skip during SetUp also keeps the test body from running.
    void SetUp() override { SKIP_IF_SYSTEM_MALLOC(); }
};
}

TEST_F(OperatorNewRoutingTest, EmptyRequest_GivesAFourByteBlockAlignedToSixteen)
{
    // The language requires a non-null pointer even for zero bytes; volatile keeps the compiler
    // from seeing the constant.
    const volatile size_t empty = 0;
    void* p = ::operator new(empty);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_EQ(Manager().FindOwningAllocator(p), NewDeleteAllocator());
    EXPECT_GE(NewDeleteAllocator()->GetBlockSize(p), 4u);
    std::memset(p, 0, 4);
    ::operator delete(p);
    EXPECT_FALSE(NewDeleteAllocator()->OwnsPointer(p));
}

TEST_F(OperatorNewRoutingTest, EveryForm_IsServedUnderNewDeleteAndReleasedByItsPair)
{
    std::vector<void*> blocks = {
        ::operator new(24),
        ::operator new[](24),
        ::operator new(24, std::nothrow),
        ::operator new[](24, std::nothrow),
        ::operator new(24, std::align_val_t(64)),
        ::operator new[](24, std::align_val_t(64)),
        ::operator new(24, std::align_val_t(128), std::nothrow),
        ::operator new[](24, std::align_val_t(128), std::nothrow),
    };
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(blocks[i], nullptr);
        // The index follows the order of the list above: 0 to 3 have the default alignment, 4 and
        // 5 ask for 64, 6 and 7 for 128.
        EXPECT_TRUE(IsAligned(blocks[i], i < 4 ? 16 : (i < 6 ? 64 : 128)));
        EXPECT_EQ(Manager().FindOwningAllocator(blocks[i]), NewDeleteAllocator());
    }
#if defined(__cpp_sized_deallocation)
    ::operator delete(blocks[0], size_t(24));
    ::operator delete[](blocks[1], size_t(24));
    ::operator delete(blocks[4], size_t(24), std::align_val_t(64));
#else
    ::operator delete(blocks[0]);
    ::operator delete[](blocks[1]);
    ::operator delete(blocks[4], std::align_val_t(64));
#endif
    ::operator delete(blocks[2], std::nothrow);
    ::operator delete[](blocks[3], std::nothrow);
    ::operator delete[](blocks[5], std::align_val_t(64));
    ::operator delete(blocks[6], std::align_val_t(128), std::nothrow);
    ::operator delete[](blocks[7], std::align_val_t(128), std::nothrow);
    for (void* p : blocks)
        EXPECT_FALSE(NewDeleteAllocator()->OwnsPointer(p));
}

TEST_F(OperatorNewRoutingTest, NewExpressions_OfTheLanguageAndTheLibrary_ComeThroughTheManager)
{
    auto object = std::make_unique<Aligned64>();
    EXPECT_TRUE(IsAligned(object.get(), 64));
    EXPECT_EQ(Manager().FindOwningAllocator(object.get()), NewDeleteAllocator());
    // 1,000 characters do not fit a string's internal buffer, so the text has to come from the
    // heap.
    std::string text(1000, 'x');
    EXPECT_EQ(Manager().FindOwningAllocator(text.data()), NewDeleteAllocator());
    std::vector<int> numbers(100);
    EXPECT_EQ(Manager().FindOwningAllocator(numbers.data()), NewDeleteAllocator());
}

TEST_F(OperatorNewRoutingTest, Delete_ReleasesBlocksOfEveryHeap)
{
    const MemoryLabel labels[] = {kMemDefault, kMemTempAlloc, kMemBaseObject, kMemTexture,
                                  kMemProfiler, kMemStaticString, kMemNewDelete};
    for (MemoryLabel label : labels)
    {
        SCOPED_TRACE(GetMemoryLabelName(label));
        void* p = MemAlloc(96, label);
        // The owner and its byte count have to be read before the delete, since afterwards the
        // address no longer leads to a heap.
        BaseAllocator* owner = Manager().FindOwningAllocator(p);
        ASSERT_NE(owner, nullptr);
        const size_t allocatedBefore = owner->GetAllocatedBytes();
        ::operator delete(p);
        if (owner != NewDeleteAllocator())
        {
            EXPECT_EQ(owner->GetAllocatedBytes(), allocatedBefore - 96);
        }
        else
        {
            // This heap also serves other uses of new in the program, which can change its byte
            // count, so ownership of the address is checked instead.
            EXPECT_FALSE(owner->OwnsPointer(p));
        }
    }
}

TEST(OperatorNew, FailedPlainNew_IsReportedAndThrows)
{
    struct Case
    {
        bool array;
        const char* file;
    };
    for (const Case c : {Case{false, "Overloaded New"}, Case{true, "Overloaded New[]"}})
    {
        SCOPED_TRACE(c.file);
        bool threw = false;
        // The exception is caught inside the captured function; if it escaped, the capture would
        // not be ended and the text would be lost.
        const std::string printed = CaptureConsole([&] {
            try
            {
                void* p = c.array ? ::operator new[](g_ImpossibleSize) : ::operator new(g_ImpossibleSize);
                ::operator delete(p);
            }
            catch (const std::bad_alloc&)
            {
                threw = true;
            }
        });
        EXPECT_TRUE(threw);
        EXPECT_NE(printed.find("Could not allocate memory: System out of memory!\n"), std::string::npos);
        // The report names the operator in place of a source file. The closing line break matters:
        // without it "Overloaded New" would also match "Overloaded New[]".
        EXPECT_NE(printed.find(std::string("MemoryLabel: NewDelete\nAllocation happend at: Line:0 in ") + c.file +
                               "\n"),
                  std::string::npos)
            << printed;
    }
}

TEST(OperatorNew, FailedNothrowNew_IsReportedAndAnswersNull)
{
    // Both pointers start out non-null, so a null afterwards must have come from the operators.
    void* p = &p;
    void* aligned = &aligned;
    const std::string printed = CaptureConsole([&] {
        p = ::operator new(g_ImpossibleSize, std::nothrow);
        aligned = ::operator new[](g_ImpossibleSize, std::align_val_t(32), std::nothrow);
    });
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(aligned, nullptr);
    // The form without an alignment argument reports 16, the other the 32 it was given.
    EXPECT_NE(printed.find("with 16 alignment. MemoryLabel: NewDelete\nAllocation happend at: Line:0 in Overloaded New\n"),
              std::string::npos);
    EXPECT_NE(printed.find("with 32 alignment. MemoryLabel: NewDelete\nAllocation happend at: Line:0 in Overloaded New[]\n"),
              std::string::npos);
}
