/*
 * Checks the file layer's own current directory: setting it, resetting it to empty, and joining
 * relative paths to it. The value is shared by the whole process, so the fixture resets it before
 * and after each test. The last test changes it on one thread while others resolve paths, and
 * accepts only results built from one complete value.
 */
#include "Runtime/foundation/files/CurrentDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
class CurrentDirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetCurrentDirectory(); }
    void TearDown() override { ResetCurrentDirectory(); }
};

TEST_F(CurrentDirectoryTest, SetAndReset_ChangeWhatIsRead)
{
    EXPECT_EQ(GetCurrentDirectory(), "");
    SetCurrentDirectory("/data/folder");
    EXPECT_EQ(GetCurrentDirectory(), "/data/folder");
    ResetCurrentDirectory();
    EXPECT_EQ(GetCurrentDirectory(), "");
}

TEST_F(CurrentDirectoryTest, PathToAbsolutePath_JoinsRelativePathsToTheCurrentDirectory)
{
    // A trailing slash is not doubled, an absolute path ignores the current directory, and an
    // empty path gives the directory itself. Nothing is normalised: "sub/../x" keeps its dots.
    const struct
    {
        const char* current;
        const char* path;
        const char* expected;
    } cases[] = {
        {"/data", "level0", "/data/level0"},
        {"/data/", "level0", "/data/level0"},
        {"/data", "/abs/file", "/abs/file"},
        {"/data", "", "/data"},
        {"", "relative", "relative"},
        {"", "", ""},
        {"/data", "sub/../x", "/data/sub/../x"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.current) + " | " + c.path);
        SetCurrentDirectory(c.current);
        EXPECT_EQ(PathToAbsolutePath(c.path), c.expected);
    }
}

TEST_F(CurrentDirectoryTest, ReadersOnOtherThreads_SeeOnlyWholeValues)
{
    // One value is long enough for heap storage and the other is short, so a read that overlaps a
    // write would mix two very different string states.
    const std::string first = "/first/folder/with/a/long/enough/name/to/live/on/the/heap";
    const std::string second = "/second";
    SetCurrentDirectory(first);

    std::atomic<bool> stop{false};
    std::atomic<int> badReads{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i)
    {
        readers.emplace_back([&] {
            while (!stop.load())
            {
                const std::string path = PathToAbsolutePath("x");
                if (path != first + "/x" && path != second + "/x")
                    badReads.fetch_add(1);
            }
        });
    }
    // Starts with the second value, since the first is already set, and then alternates so that
    // each call changes the string.
    for (int i = 0; i < 2000; ++i)
        SetCurrentDirectory((i % 2) == 0 ? second : first);
    // The readers loop until they see this flag, so it has to be set before the joins or they
    // would never return.
    stop.store(true);
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(badReads.load(), 0);
}
} // namespace
