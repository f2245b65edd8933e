#include "Runtime/foundation/strings/StringConcatenation.h"

#include <gtest/gtest.h>

TEST(ConcatCStringsTest, JoinsBothForms)
{
    EXPECT_EQ(ConcatCStrings("Default-Material", " (Instance)"), "Default-Material (Instance)");
    EXPECT_EQ(ConcatCStrings("", ""), "");
    EXPECT_EQ(ConcatCStrings(std::string("Cube"), "(Clone)"), "Cube(Clone)");
    EXPECT_EQ(ConcatCStrings(std::string(), "x"), "x");
}

TEST(ConcatCStringsTest, KeepsEmbeddedBytesOfTheStringForm)
{
    const std::string withNul("a\0b", 3);
    const std::string joined = ConcatCStrings(withNul, "c");
    EXPECT_EQ(joined, std::string("a\0bc", 4));
}
