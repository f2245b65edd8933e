#include "Runtime/foundation/strings/VersionString.h"

#include <gtest/gtest.h>

namespace
{
struct VersionCase
{
    const char* text;
    uint32_t packed;
};

class VersionStringToNumberTest : public testing::TestWithParam<VersionCase>
{
};

TEST_P(VersionStringToNumberTest, PacksDigitsFromTheTop)
{
    EXPECT_EQ(VersionStringToNumber(GetParam().text), GetParam().packed) << GetParam().text;
}

const VersionCase kVersionCases[] = {
    {"2.7.4f3", 0x02748003},
    {"3.5", 0x03508000},
    {"6", 0x06008000},
    {"3.2.1p2", 0x0321A002},
    {"3.2.1c1", 0x03210001},
    {"10.1.0f2", 0x10108002},
    {"19.4.2f1", 0x19428001},
    {"", 0},
    // Each release letter, either case.
    {"1.0.0d1", 0x01002001},
    {"1.0.0A1", 0x01004001},
    {"1.0.0b1", 0x01006001},
    {"1.0.0R1", 0x01008001},
    {"1.0.0P1", 0x0100A001},
    // At most three build digits.
    {"4.6.9b123456", 0x04696123},
    {"4.6.9f42x", 0x04698042},
    // A '.' as the last character ends the parse.
    {"3.", 0x03008000},
    {"3.2.", 0x03208000},
    // Without a '.', the character after the major is the release letter.
    {"5b2", 0x05006002},
    {"5.1b2", 0x05106002},
    {"12.3", 0x12308000},
};

INSTANTIATE_TEST_SUITE_P(Table, VersionStringToNumberTest, testing::ValuesIn(kVersionCases));
} // namespace

TEST(VersionStringOrderTest, PackedNumbersOrderLikeReleases)
{
    EXPECT_LT(VersionStringToNumber("2.7.4b9"), VersionStringToNumber("2.7.4f1"));
    EXPECT_LT(VersionStringToNumber("2.7.4f3"), VersionStringToNumber("2.7.4p1"));
    EXPECT_LT(VersionStringToNumber("9.9.9p9"), VersionStringToNumber("10.0.0a1"));
}
