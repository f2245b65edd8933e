/*
 * Exercises measuring, reading and writing whole files against real files in the fixture's
 * directory. WriteRawFile prepares the input and ReadRawFile reads back the output. The tests
 * expect a missing file to be silent when it is measured or read, whereas a failed write must
 * leave exactly one message in m_Errors. Tests that need a huge sparse file or a special device
 * skip themselves where the system does not offer it.
 */
#include "Runtime/foundation/files/WholeFile.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "tests/Runtime/foundation/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using WholeFileTest = FileLayerTest;

// A file of the given length that takes no disk space.
bool MakeSparseFile(const std::string& path, int64_t length)
{
    const int descriptor = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (descriptor < 0)
        return false;
    // Growing a file with ftruncate writes no data; the added range reads as zeros. The outcome is
    // stored first so that the descriptor is closed on success and on failure.
    const bool sized = ftruncate(descriptor, static_cast<off_t>(length)) == 0;
    close(descriptor);
    return sized;
}

TEST_F(WholeFileTest, GetFileLength_GivesTheSizeOrZeroWhenTheFileCannotBeOpened)
{
    WriteRawFile(PathOf("hundred.bin"), std::string(100, 'x'));
    WriteRawFile(PathOf("empty.bin"), "");
    EXPECT_EQ(GetFileLength(PathOf("hundred.bin")), 100);
    EXPECT_EQ(GetFileLength(PathOf("empty.bin")), 0);
    // Zero is ambiguous: a missing file, a directory and an empty file all give it, so callers
    // cannot detect a failure from the length.
    EXPECT_EQ(GetFileLength(PathOf("missing.bin")), 0);
    EXPECT_EQ(GetFileLength(m_Directory.Path()), 0);
    EXPECT_TRUE(m_Errors.Get().empty());
}

TEST_F(WholeFileTest, GetFileLength_OfAFileBeyond4GiB_IsNotTruncated)
{
    // A length cut to 32 bits would come back as 5.
    const int64_t length = (int64_t{1} << 32) + 5;
    if (!MakeSparseFile(PathOf("sparse.bin"), length))
        GTEST_SKIP() << "the file system refuses a sparse file of this size";
    EXPECT_EQ(GetFileLength(PathOf("sparse.bin")), length);
}

TEST_F(WholeFileTest, GetFileLength_ResolvesRelativePathsAgainstTheCurrentDirectory)
{
    WriteRawFile(PathOf("seven.bin"), "1234567");
    // This has to precede the call, because the bare name is looked up in the current directory.
    SetCurrentDirectory(m_Directory.Path());
    EXPECT_EQ(GetFileLength("seven.bin"), 7);
}

TEST_F(WholeFileTest, ReadFileIntoBuffer_NeedsAtLeastSizeBytes)
{
    const std::string path = PathOf("ten.bin");
    WriteRawFile(path, "0123456789");
    // The file holds 10 bytes: asking for fewer succeeds, asking for 11 fails.
    const struct
    {
        size_t size;
        bool expected;
    } cases[] = {{10, true}, {4, true}, {0, true}, {11, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        // The buffer is longer than the file and filled with dashes, so a write past the requested
        // size shows. For size 4 the result must be 0123 followed by eight dashes.
        std::string buffer(12, '-');
        EXPECT_EQ(ReadFileIntoBuffer(path, buffer.data(), 0, c.size), c.expected);
        // After a failed read the buffer contents are left open and not compared.
        if (c.expected)
        {
            EXPECT_EQ(buffer, std::string("0123456789").substr(0, c.size) + std::string(12 - c.size, '-'));
        }
    }
    char buffer[1];
    EXPECT_FALSE(ReadFileIntoBuffer(PathOf("missing.bin"), buffer, 0, 1));
    EXPECT_TRUE(m_Errors.Get().empty());
}

TEST_F(WholeFileTest, ReadStringFromFile_ReadsEveryByte)
{
    // The length of 6 keeps the embedded zero byte. The line ending and the 0xff byte would reveal
    // any text translation.
    const std::string bytes("a\0b\r\n\xff", 6);
    WriteRawFile(PathOf("bytes.bin"), bytes);
    std::string out = "previous contents";
    EXPECT_TRUE(ReadStringFromFile(out, PathOf("bytes.bin")));
    EXPECT_EQ(out, bytes);

    WriteRawFile(PathOf("empty.bin"), "");
    // An empty file is a success that clears the string, unlike a missing file, which leaves it
    // alone.
    EXPECT_TRUE(ReadStringFromFile(out, PathOf("empty.bin")));
    EXPECT_EQ(out, "");
}

TEST_F(WholeFileTest, ReadStringFromFile_OfAMissingFile_FailsSilentlyAndLeavesOut)
{
    std::string out = "kept";
    EXPECT_FALSE(ReadStringFromFile(out, PathOf("missing.bin")));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(m_Errors.Get().empty());
}

TEST_F(WholeFileTest, ReadStringFromFile_OfADirectory_FailsWithoutAHugeAllocation)
{
    std::string out = "kept";
    EXPECT_FALSE(ReadStringFromFile(out, m_Directory.Path()));
    // Some file systems report an enormous length for a directory. The bound of 1 MiB shows that
    // no such length was used to size the string.
    EXPECT_LE(out.capacity(), size_t{1} << 20);
}

TEST_F(WholeFileTest, ReadStringFromFile_RefusesAFileAboveTheWholeFileLimit)
{
    // One byte above the limit is the smallest length that has to be refused.
    if (!MakeSparseFile(PathOf("huge.bin"), kMaxWholeFileReadSize + 1))
        GTEST_SKIP() << "the file system refuses a sparse file of this size";
    std::string out = "kept";
    EXPECT_FALSE(ReadStringFromFile(out, PathOf("huge.bin")));
    EXPECT_EQ(out, "kept");
}

TEST_F(WholeFileTest, WriteBytesToFile_CreatesOrReplacesTheFile)
{
    const std::string path = PathOf("written.bin");
    // The old content is longer on purpose: without truncation the file would read "newuch longer
    // previous content".
    WriteRawFile(path, "a much longer previous content");
    EXPECT_TRUE(WriteBytesToFile("new", 3, path));
    EXPECT_EQ(ReadRawFile(path), "new");
    EXPECT_TRUE(WriteBytesToFile("", 0, PathOf("zero.bin")));
    EXPECT_EQ(GetFileLength(PathOf("zero.bin")), 0);
    EXPECT_TRUE(m_Errors.Get().empty());
}

TEST_F(WholeFileTest, WriteBytesToFile_IntoAMissingFolder_FailsWithTheOpenMessage)
{
    const std::string path = PathOf("no-such-folder/file.bin");
    EXPECT_FALSE(WriteBytesToFile("x", 1, path));
    EXPECT_EQ(m_Errors.Get(), std::vector<std::string>{"Failed to open file at path: " + path});
}

TEST_F(WholeFileTest, WriteBytesToFile_WhenTheBytesCannotBeFlushed_Fails)
{
    // Linux lets /dev/full be opened but fails writes to it with a no-space error.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "/dev/full is not available";
    EXPECT_FALSE(WriteBytesToFile("lost", 4, "/dev/full"));
    // The message comes from closing: four bytes can sit in a buffer until then, so the result of
    // the close must count towards success.
    EXPECT_EQ(m_Errors.Get(), std::vector<std::string>{"Closing file /dev/full"});
}
} // namespace
