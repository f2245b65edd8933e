#include "Runtime/foundation/strings/FormatString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string CallVFormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string CallVFormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = VFormatString(format, args);
    va_end(args);
    return result;
}

constexpr size_t kMaxFormattedLength = kFormatStringBufferSize - 1;
} // namespace

TEST(FormatStringTest, FormatsLikePrintf)
{
    EXPECT_EQ(FormatString("requested: %d, blocksize: %d", 17, 16), "requested: 17, blocksize: 16");
    EXPECT_EQ(FormatString("%s-%05.1f-%x", "ab", 3.5, 255u), "ab-003.5-ff");
    EXPECT_EQ(CallVFormatString("%i items of %s", 3, "wood"), "3 items of wood");
    EXPECT_EQ(FormatString("%s", ""), "");
}

TEST(FormatStringTest, OutputIsCutAtBufferSizeMinusOne)
{
    struct Case
    {
        size_t inputLength;
        size_t expectedLength;
    };
    const Case cases[] = {
        {kMaxFormattedLength - 1, kMaxFormattedLength - 1},
        {kMaxFormattedLength, kMaxFormattedLength},
        {kMaxFormattedLength + 1, kMaxFormattedLength},
        {3 * kFormatStringBufferSize, kMaxFormattedLength},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.inputLength);
        std::string input(c.inputLength, 'x');
        input[0] = 'A';
        const std::string plain = FormatString("%s", input.c_str());
        EXPECT_EQ(plain.size(), c.expectedLength);
        EXPECT_EQ(plain, input.substr(0, c.expectedLength));

        EXPECT_EQ(CallVFormatString("%s", input.c_str()).size(), c.expectedLength);

        const TempString temp = FormatTempString("%s", input.c_str());
        EXPECT_EQ(temp.size(), c.expectedLength);
        EXPECT_EQ(std::string(temp.c_str()), plain);
    }
}

TEST(FormatStringTest, FailedConversionGivesAnEmptyString)
{
    // A lone surrogate has no multibyte form in any locale.
    const wchar_t unencodable[] = {wchar_t(0xD800), 0};
    EXPECT_EQ(FormatString("abc%ls", unencodable), "");
    EXPECT_EQ(std::string(FormatTempString("abc%ls", unencodable).c_str()), "");
}

TEST(FormatStringTest, TempStringStorageIsLabelledTempAlloc)
{
    const TempString text = FormatTempString("%d apples", 12);
    EXPECT_STREQ(text.c_str(), "12 apples");
    EXPECT_EQ(text.get_allocator().GetLabel(), kMemTempAlloc);
}
