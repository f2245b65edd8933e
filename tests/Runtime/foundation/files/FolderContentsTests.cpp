/*
 * Checks which names a folder listing leaves out and how the paths it returns are formed. The name
 * filter is called directly with a pointer and a length, while the listing tests fill the
 * fixture's directory and compare whole sets of paths. Since std::set sorts its entries, the order
 * in which the file system yields names does not matter.
 */
#include "Runtime/foundation/files/FolderContents.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "tests/Runtime/foundation/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>

namespace
{
using FolderContentsTest = FileLayerTest;

TEST(IsIgnoredFileName, SkipsHiddenVersionControlBackupAndTemporaryNames)
{
    // Case is ignored, but cvs must be the whole name and .tmp its ending, so cvsx, mycvs and a
    // bare tmp are ordinary. A tilde counts only at the end.
    const struct
    {
        const char* name;
        bool ignored;
    } cases[] = {
        {".x", true},       {"CVS", true},        {"cvs", true},      {"CvS", true},      {"a~", true},
        {"b.TMP", true},    {"b.tmp", true},      {".tmp", true},     {"x.TmP", true},    {"..", true},
        {"ordinary", false}, {"cvsx", false},     {"tmp", false},     {"a.tmpx", false},  {"a~b", false},
        {"TMP", false},     {"mycvs", false},     {"x.tm", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsIgnoredFileName(c.name, std::strlen(c.name)), c.ignored);
    }
}

TEST(IsIgnoredFileName, HonoursTheLength)
{
    // A length of zero is an empty name and counts as ignored, whatever the pointer holds.
    EXPECT_TRUE(IsIgnoredFileName("", 0));
    EXPECT_TRUE(IsIgnoredFileName("anything", 0));
    // The filter judges only the first characters up to the length: 4 of abc~def gives abc~, 3 of
    // cvs.txt gives cvs and 5 of a.tmp.bin gives a.tmp, while 2 of ab~ loses the tilde.
    EXPECT_TRUE(IsIgnoredFileName("abc~def", 4));
    EXPECT_TRUE(IsIgnoredFileName("cvs.txt", 3));
    EXPECT_TRUE(IsIgnoredFileName("a.tmp.bin", 5));
    EXPECT_FALSE(IsIgnoredFileName("ab~", 2));
}

TEST_F(FolderContentsTest, Listing_KeepsOnlyOrdinaryNames)
{
    for (const char* name : {".x", "CVS", "a~", "b.TMP", "ordinary"})
        WriteRawFile(PathOf(name), "x");
    // A subfolder is listed like a file, by its own path.
    ASSERT_EQ(mkdir(PathOf("sub").c_str(), 0755), 0);

    std::set<std::string> paths;
    EXPECT_TRUE(GetFolderContentsAtPath(m_Directory.Path(), paths));
    EXPECT_EQ(paths, (std::set<std::string>{PathOf("ordinary"), PathOf("sub")}));
}

TEST_F(FolderContentsTest, Listing_JoinsNamesToThePathAsGivenAndKeepsEarlierEntries)
{
    WriteRawFile(PathOf("b"), "x");
    WriteRawFile(PathOf("a"), "x");

    std::set<std::string> paths{"earlier"};
    // The extra slash must not show up doubled in the entries.
    EXPECT_TRUE(GetFolderContentsAtPath(m_Directory.Path() + "/", paths));
    EXPECT_EQ(paths, (std::set<std::string>{"earlier", PathOf("a"), PathOf("b")}));

    SetCurrentDirectory(m_Directory.Path());
    std::set<std::string> relative;
    // An empty path lists the current directory and yields bare names without a leading slash.
    EXPECT_TRUE(GetFolderContentsAtPath("", relative));
    EXPECT_EQ(relative, (std::set<std::string>{"a", "b"}));
}

TEST_F(FolderContentsTest, Listing_OfAMissingFolderOrAFile_FailsAndAddsNothing)
{
    WriteRawFile(PathOf("file.bin"), "x");
    // The entry put in beforehand shows that a failed listing neither clears the set nor adds to
    // it.
    std::set<std::string> paths{"earlier"};
    EXPECT_FALSE(GetFolderContentsAtPath(PathOf("missing"), paths));
    EXPECT_FALSE(GetFolderContentsAtPath(PathOf("file.bin"), paths));
    EXPECT_EQ(paths, std::set<std::string>{"earlier"});
    EXPECT_TRUE(m_Errors.Get().empty());
}
} // namespace
