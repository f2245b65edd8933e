#include "Runtime/foundation/clipboard/SystemCopyBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
TEST(SystemCopyBuffer, HoldsTheLastTextSetAndHandsOutCopies)
{
    SetSystemCopyBuffer("");
    EXPECT_EQ(GetSystemCopyBuffer(), "");
    SetSystemCopyBuffer("first");
    SetSystemCopyBuffer("second\nline");
    std::string copy = GetSystemCopyBuffer();
    EXPECT_EQ(copy, "second\nline");
    copy += "changed";
    EXPECT_EQ(GetSystemCopyBuffer(), "second\nline");
}

TEST(SystemCopyBuffer, ReadersSeeWholeTextsWhileAnotherThreadWrites)
{
    const std::string a(1000, 'a');
    const std::string b(2000, 'b');
    SetSystemCopyBuffer(a);
    std::thread writer(
        [&]
        {
            for (int i = 0; i < 2000; ++i)
                SetSystemCopyBuffer(i % 2 ? a : b);
        });
    for (int i = 0; i < 2000; ++i)
    {
        const std::string seen = GetSystemCopyBuffer();
        ASSERT_TRUE(seen == a || seen == b);
    }
    writer.join();
}
} // namespace
