/*
 * Checks who owns the units of a UTF-16 string. Text converted from UTF-8 or copied is owned,
 * while borrowed units stay the caller's. A string left with no units owns nothing, whichever way
 * it became empty.
 */
#include "Runtime/Utilities/UTF16String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<UTF16> UnitsOf(const UTF16String& s)
{
    return std::vector<UTF16>(s.text, s.text + s.length);
}

TEST(UTF16StringTest, FromUTF8_OwnsItsUnits)
{
    const struct
    {
        const char* name;
        const char* utf8;
        std::vector<UTF16> units;
        bool owns;
    } cases[] = {
        {"ASCII", "Hi", {0x48, 0x69}, true},
        {"two-byte and three-byte", "\xC3\xA9\xE2\x82\xAC", {0xE9, 0x20AC}, true},
        {"beyond the basic plane", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}, true},
        {"empty", "", {}, false},
        {"ill-formed", "\xC3", {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const UTF16String s(c.utf8);
        EXPECT_EQ(UnitsOf(s), c.units);
        EXPECT_EQ(s.owns, c.owns);
        EXPECT_EQ(s.IsEmpty(), c.units.empty());
    }
}

// Copying a borrowed string, by constructor or assignment, gives an owner with its own buffer, so
// the copy does not depend on the caller's array. A move hands the ownership over and leaves the
// source empty.
TEST(UTF16StringTest, BorrowedUnitsAreNotOwnedAndCopiesOwnTheirs)
{
    const UTF16 managed[] = {0x41, 0x42, 0x43};
    UTF16String borrowed;
    borrowed.Borrow(managed, 3);
    EXPECT_FALSE(borrowed.owns);
    EXPECT_EQ(borrowed.text, managed);

    UTF16String copy(borrowed);
    EXPECT_TRUE(copy.owns);
    EXPECT_NE(copy.text, managed);
    EXPECT_EQ(UnitsOf(copy), UnitsOf(borrowed));

    UTF16String assigned("xyz");
    assigned = borrowed;
    EXPECT_TRUE(assigned.owns);
    EXPECT_EQ(UnitsOf(assigned), (std::vector<UTF16>{0x41, 0x42, 0x43}));

    UTF16String moved(std::move(assigned));
    EXPECT_TRUE(moved.owns);
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_FALSE(assigned.owns);

    // A null pointer gives an empty string whatever the length says.
    borrowed.Borrow(nullptr, 5);
    EXPECT_TRUE(borrowed.IsEmpty());
    EXPECT_EQ(borrowed.text, nullptr);
    // Copying zero units drops the text held before and leaves no owned buffer.
    moved.CopyFrom(managed, 0);
    EXPECT_TRUE(moved.IsEmpty());
    EXPECT_FALSE(moved.owns);
}
} // namespace
