/*
 * Pins down how path strings are joined, split and stripped of extensions. The inputs are plain
 * strings and no file is created for them. Apart from the last test, which checks explicit
 * lengths, the tests loop over a table, and SCOPED_TRACE names the row that failed.
 */
#include "Runtime/foundation/files/PathNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// One row for the two append tests: a is the path so far, b the part added to it.
struct TwoPartCase
{
    const char* a;
    const char* b;
    const char* expected;
};

TEST(PathNames, AppendPathName_KeepsExactlyOneSeparator)
{
    // A slash on either side of the joint is enough, and with one on both sides a single one is
    // dropped, so a/ and /b give a/b. Longer runs are not collapsed: a// and b give a//b. An empty
    // part adds no separator.
    const TwoPartCase cases[] = {
        {"a", "b", "a/b"},       {"a/", "b", "a/b"},     {"a", "/b", "a/b"},   {"a/", "/b", "a/b"},
        {"", "b", "b"},          {"a", "", "a"},         {"", "", ""},         {"/", "/", "/"},
        {"/data/", "x/y", "/data/x/y"}, {"a//", "b", "a//b"}, {"", "/b", "/b"}, {"a/", "", "a/"},
    };
    for (const TwoPartCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        EXPECT_EQ(AppendPathName(c.a, c.b), c.expected);
    }
}

TEST(PathNames, AppendPathNameExtension_AddsADotUnlessTheExtensionIsEmpty)
{
    // The dot is added without a look at how the path ends, so a. with b becomes a..b.
    const TwoPartCase cases[] = {{"a/b", "txt", "a/b.txt"}, {"a/b", "", "a/b"}, {"", "x", ".x"}, {"a.", "b", "a..b"}};
    for (const TwoPartCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        EXPECT_EQ(AppendPathNameExtension(c.a, c.b), c.expected);
    }
}

struct OnePartCase
{
    const char* path;
    const char* expected;
};

TEST(PathNames, GetPathNameExtension_LooksOnlyAtTheLastComponent)
{
    // A dot before the last slash does not count, so folder.d/file has no extension. A leading dot
    // does count: .hidden yields hidden.
    const OnePartCase cases[] = {
        {"folder/file.txt", "txt"}, {"folder.d/file", ""}, {"a/b.c.d", "d"}, {"file.", ""},
        {".hidden", "hidden"},      {"", ""},              {"plain", ""},    {"a.b/", ""},
    };
    for (const OnePartCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetPathNameExtension(c.path), c.expected);
    }
}

TEST(PathNames, DeletePathNameExtension_RemovesOnlyAnExtensionOfTheLastComponent)
{
    // The cut is made at the last dot, so a/b.c.d keeps a/b.c. A trailing dot goes too, although
    // the extension after it is empty.
    const OnePartCase cases[] = {
        {"folder/file.txt", "folder/file"}, {"folder.d/file", "folder.d/file"}, {"a/b.c.d", "a/b.c"},
        {"plain", "plain"},                 {"file.", "file"},                  {"", ""},
    };
    for (const OnePartCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DeletePathNameExtension(c.path), c.expected);
    }
}

TEST(PathNames, LastComponent_SplitsAtTheLastSeparator)
{
    // The separator belongs to neither half. For /c the rest is therefore empty, and joining the
    // halves again gives c, not /c.
    const struct
    {
        const char* path;
        const char* last;
        const char* rest;
    } cases[] = {
        {"a/b/c", "c", "a/b"}, {"c", "c", ""}, {"a/b/", "", "a/b"}, {"/c", "c", ""}, {"", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetLastPathNameComponent(c.path), c.last);
        EXPECT_EQ(DeleteLastPathNameComponent(c.path), c.rest);
    }
}

TEST(PathNames, SplitString_DropsEmptyPiecesAndKeepsTheOrder)
{
    const struct
    {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"/a//b/c/", {"a", "b", "c"}},
        {"abc", {"abc"}},
        {"", {}},
        {"///", {}},
        {"a/b", {"a", "b"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitString(c.text, std::strlen(c.text), '/'), c.expected);
    }
}

TEST(PathNames, SplitString_ReadsOnlyTheGivenLength)
{
    // The first 3 characters are a,b and the text after them must not be read as a further piece.
    const char text[] = "a,b,c,d";
    EXPECT_EQ(SplitString(text, 3, ','), (std::vector<std::string>{"a", "b"}));
    // The explicit length 5 keeps the zero byte in the string. It is an ordinary character to the
    // splitter, so the first piece is the three bytes before the comma.
    const std::string withZero("x\0y,z", 5);
    EXPECT_EQ(SplitString(withZero.data(), withZero.size(), ','), (std::vector<std::string>{withZero.substr(0, 3), "z"}));
}
} // namespace
