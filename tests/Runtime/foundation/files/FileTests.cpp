/*
 * Checks the File class from opening to closing, including what it logs. Most tests write a file
 * with one side, either File or the raw helpers, and look at the bytes with the other, closing the
 * File first so that buffered bytes have reached the disk. The tracked position is compared after
 * most transfers, because later reads and writes depend on it. Failures are observed through the
 * captured error log, and retries through a recorder that replaces the real sleep.
 */
#include "Runtime/foundation/files/File.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "tests/Runtime/foundation/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using FileTest = FileLayerTest;

// Makes one Read call for up to size bytes and cuts the string to the count returned, so a result
// shorter than size means that the end of the file was reached or the read failed.
std::string ReadAll(File& file, size_t size)
{
    std::string bytes(size, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

TEST_F(FileTest, NewFile_IsClosedAtPositionZeroWithEmptyPath)
{
    File file;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPosition(), 0);
    EXPECT_EQ(file.GetPath(), "");
}

TEST_F(FileTest, WriteThenRead_RoundTripsBytesAndAdvancesThePosition)
{
    const std::string path = PathOf("round-trip.bin");
    // The length is given explicitly because the literal holds a zero byte; without it the string
    // would end after "ab".
    const std::string bytes("ab\0cd", 5);

    File writer;
    ASSERT_TRUE(writer.Open(path, kFileModeWrite, 0));
    EXPECT_TRUE(writer.Write(bytes.data(), bytes.size()));
    EXPECT_EQ(writer.GetPosition(), 5);
    EXPECT_TRUE(writer.Close());

    File reader;
    ASSERT_TRUE(reader.Open(path, kFileModeRead, 0));
    EXPECT_EQ(ReadAll(reader, 5), bytes);
    EXPECT_EQ(reader.GetPosition(), 5);
    reader.Close();
    EXPECT_TRUE(m_Errors.Get().empty());
}

// What one open mode should do. The position and the final contents apply to a file that already
// holds the ten bytes "0123456789".
struct OpenModeCase
{
    int mode;
    bool opensMissingFile;
    int64_t positionAfterOpen;
    bool writeSucceeds;
    const char* contentsAfterWritingAb;
};

class FileOpenModeTest : public FileLayerTest, public ::testing::WithParamInterface<OpenModeCase>
{
};

TEST_P(FileOpenModeTest, ExistingFile_PositionAndContentsFollowTheMode)
{
    const OpenModeCase& c = GetParam();
    const std::string path = PathOf("existing.bin");
    WriteRawFile(path, "0123456789");

    File file;
    ASSERT_TRUE(file.Open(path, c.mode, 0));
    EXPECT_EQ(file.GetPosition(), c.positionAfterOpen);
    EXPECT_EQ(file.Write("ab", 2), c.writeSucceeds);
    // A refused write must leave the position alone; a successful one moves it by the two bytes
    // written.
    EXPECT_EQ(file.GetPosition(), c.positionAfterOpen + (c.writeSucceeds ? 2 : 0));
    file.Close();
    EXPECT_EQ(ReadRawFile(path), c.contentsAfterWritingAb);
}

TEST_P(FileOpenModeTest, MissingFile_OpensOnlyInTheCreatingModes)
{
    const OpenModeCase& c = GetParam();
    const std::string path = PathOf("missing.bin");

    File file;
    // The silent flag keeps the expected failures out of the log. The same flag is used for the
    // modes that create the file.
    EXPECT_EQ(file.Open(path, c.mode, kFileFlagSilent), c.opensMissingFile);
    EXPECT_EQ(file.IsOpen(), c.opensMissingFile);
    file.Close();
    EXPECT_EQ(access(path.c_str(), F_OK) == 0, c.opensMissingFile);
}

// Write empties the file, so only "ab" is left. Read-write keeps the contents and replaces the
// first two bytes, and append starts at 10 and adds to the end.
INSTANTIATE_TEST_SUITE_P(Modes, FileOpenModeTest,
                         ::testing::Values(OpenModeCase{kFileModeRead, false, 0, false, "0123456789"},
                                           OpenModeCase{kFileModeWrite, true, 0, true, "ab"},
                                           OpenModeCase{kFileModeReadWrite, false, 0, true, "ab23456789"},
                                           OpenModeCase{kFileModeAppend, true, 10, true, "0123456789ab"}));

TEST_F(FileTest, AppendMode_OnA100ByteFile_LeavesThePositionAt100)
{
    const std::string path = PathOf("hundred.bin");
    WriteRawFile(path, std::string(100, 'x'));

    File file;
    ASSERT_TRUE(file.Open(path, kFileModeAppend, 0));
    // The position counts from the start of the file, so an append begins at the file's length and
    // not at 0.
    EXPECT_EQ(file.GetPosition(), 100);
    file.Close();
}

TEST_F(FileTest, InvalidMode_FailsWithTheOpenMessage)
{
    const std::string path = PathOf("any.bin");
    // The file exists, so the mode is the only reason for the open to fail.
    WriteRawFile(path, "x");
    for (int mode : {-1, 4})
    {
        SCOPED_TRACE(mode);
        // Recorders share one message list, which a new one clears. Making it inside the loop
        // means each mode is checked against its own message only, and the previous log function
        // returns at the end of the pass.
        ErrorLogCapture errors;
        File file;
        EXPECT_FALSE(file.Open(path, mode, 0));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(errors.Get(), std::vector<std::string>{"Failed to open file at path: " + path});
    }
}

// The expected number of sleeps and whether a message is logged, for one combination of open flags
// on a missing file.
struct OpenFlagsCase
{
    int flags;
    size_t expectedSleeps;
    bool logsFailure;
};

class FileOpenFlagsTest : public FileLayerTest, public ::testing::WithParamInterface<OpenFlagsCase>
{
};

TEST_P(FileOpenFlagsTest, MissingFile_RetriesAndLogsAsTheFlagsSay)
{
    const OpenFlagsCase& c = GetParam();
    const std::string path = PathOf("never-there.bin");
    // Takes the place of the real sleep, so the retry cases do not spend 4 * 0.2 = 0.8 seconds
    // waiting.
    RetrySleepRecorder sleeps;

    File file;
    EXPECT_FALSE(file.Open(path, kFileModeRead, c.flags));
    EXPECT_FALSE(file.IsOpen());
    // The path is kept after a failed open; only closing empties it.
    EXPECT_EQ(file.GetPath(), path);
    EXPECT_EQ(sleeps.Get(), std::vector<double>(c.expectedSleeps, 0.2));
    std::vector<std::string> expected;
    if (c.logsFailure)
        expected.push_back("Failed to open file at path: " + path);
    EXPECT_EQ(m_Errors.Get(), expected);
}

// The two flags are independent: retry alone decides the sleeps, and silent alone decides the
// logging.
INSTANTIATE_TEST_SUITE_P(Flags, FileOpenFlagsTest,
                         ::testing::Values(OpenFlagsCase{0, 0, true}, OpenFlagsCase{kFileFlagSilent, 0, false},
                                           OpenFlagsCase{kFileFlagRetry, 4, true},
                                           OpenFlagsCase{kFileFlagRetry | kFileFlagSilent, 4, false}));

// The recorder takes a plain function pointer that cannot carry the path, so the test hands it
// over through this global.
std::string g_AppearingFilePath;

void CreateAppearingFileOnSecondSleep(int sleepIndex)
{
    // The index starts at 1, because the recorder stores the interval before it calls the action.
    // The file therefore appears during the second sleep, the next attempt opens it, and the count
    // stays at 2.
    if (sleepIndex == 2)
        WriteRawFile(g_AppearingFilePath, "late");
}

TEST_F(FileTest, Retry_OpensTheFileOnceItAppears)
{
    g_AppearingFilePath = PathOf("late.bin");
    RetrySleepRecorder sleeps(&CreateAppearingFileOnSecondSleep);

    File file;
    EXPECT_TRUE(file.Open(g_AppearingFilePath, kFileModeRead, kFileFlagRetry));
    EXPECT_EQ(sleeps.Get().size(), 2u);
    EXPECT_EQ(ReadAll(file, 4), "late");
    EXPECT_TRUE(m_Errors.Get().empty());
    file.Close();
}

TEST_F(FileTest, Retry_DoesNotSleepWhenTheFirstAttemptSucceeds)
{
    const std::string path = PathOf("present.bin");
    WriteRawFile(path, "x");
    RetrySleepRecorder sleeps;

    File file;
    EXPECT_TRUE(file.Open(path, kFileModeRead, kFileFlagRetry));
    EXPECT_TRUE(sleeps.Get().empty());
    file.Close();
}

TEST_F(FileTest, TransfersWithoutAHandle_FailAndLog)
{
    File file;
    char buffer[4] = {};
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);
    // With a position in front, the call must fail with the same message as the plain form, and
    // only once.
    EXPECT_EQ(file.Read(2, buffer, sizeof(buffer)), 0u);
    EXPECT_FALSE(file.Write("ab", 2));
    EXPECT_FALSE(file.Write(2, "ab", 2));
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ(m_Errors.Get(), (std::vector<std::string>{"Reading failed because the file was not opened",
                                                        "Reading failed because the file was not opened",
                                                        "Writing failed because the file was not opened",
                                                        "Writing failed because the file was not opened"}));
}

TEST_F(FileTest, Read_AtEndOfFile_ReturnsZeroWithoutMessageAndKeepsThePosition)
{
    const std::string path = PathOf("short.bin");
    WriteRawFile(path, "abc");

    File file;
    ASSERT_TRUE(file.Open(path, kFileModeRead, 0));
    EXPECT_EQ(ReadAll(file, 10), "abc");
    EXPECT_EQ(file.GetPosition(), 3);
    // Reading again at the end is not an error: it returns nothing, logs nothing and leaves the
    // position at 3.
    EXPECT_EQ(ReadAll(file, 10), "");
    EXPECT_EQ(file.GetPosition(), 3);
    EXPECT_TRUE(m_Errors.Get().empty());
    file.Close();
}

TEST_F(FileTest, PositionedTransfers_SeekOnlyWhereNeededAndContinueFromThere)
{
    const std::string path = PathOf("digits.bin");
    WriteRawFile(path, "0123456789");

    File file;
    ASSERT_TRUE(file.Open(path, kFileModeReadWrite, 0));
    char buffer[3] = {};
    // Reading three bytes at 5 leaves the position at 8, so the next read, which asks for three,
    // finds only "89".
    ASSERT_EQ(file.Read(5, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "567");
    EXPECT_EQ(file.GetPosition(), 8);
    EXPECT_EQ(ReadAll(file, 3), "89");

    // Writing "xy" at 1 ends at 3, where the plain write then puts "z". The file becomes
    // "0xyz456789".
    EXPECT_TRUE(file.Write(1, "xy", 2));
    EXPECT_EQ(file.GetPosition(), 3);
    EXPECT_TRUE(file.Write("z", 1));
    ASSERT_EQ(file.Read(0, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "0xy");
    file.Close();
    EXPECT_EQ(ReadRawFile(path), "0xyz456789");
}

TEST_F(FileTest, PositionedTransfers_AtANegativePosition_FailWithoutMessage)
{
    const std::string path = PathOf("digits.bin");
    WriteRawFile(path, "0123456789");

    File file;
    ASSERT_TRUE(file.Open(path, kFileModeReadWrite, 0));
    char buffer[2] = {};
    // A negative position is refused before anything moves, so the read below still starts at 0.
    EXPECT_EQ(file.Read(-1, buffer, 2), 0u);
    EXPECT_FALSE(file.Write(-5, "ab", 2));
    EXPECT_EQ(file.GetPosition(), 0);
    EXPECT_EQ(ReadAll(file, 2), "01");
    EXPECT_TRUE(m_Errors.Get().empty());
    file.Close();
}

// C streams opened for both reading and writing need a seek or flush when the direction changes.
// Here the caller does none, so File has to see to it. The trace is: read 0 to 2, write "ab" at 3,
// read "56" at 5, write "c" at 7.
TEST_F(FileTest, ReadWriteMode_AlternatingReadsAndWrites_EachHappenAtThePosition)
{
    const std::string path = PathOf("alternate.bin");
    WriteRawFile(path, "0123456789");

    File file;
    ASSERT_TRUE(file.Open(path, kFileModeReadWrite, 0));
    EXPECT_EQ(ReadAll(file, 3), "012");
    EXPECT_TRUE(file.Write("ab", 2));
    EXPECT_EQ(file.GetPosition(), 5);
    EXPECT_EQ(ReadAll(file, 2), "56");
    EXPECT_TRUE(file.Write("c", 1));
    file.Close();
    EXPECT_EQ(ReadRawFile(path), "012ab56c89");
}

TEST_F(FileTest, Read_OnAWriteOnlyStream_ReturnsZeroAndLaterWritesStayInPlace)
{
    const std::string path = PathOf("write-only.bin");

    File file;
    ASSERT_TRUE(file.Open(path, kFileModeWrite, 0));
    ASSERT_TRUE(file.Write("abc", 3));
    char buffer[4] = {};
    // The stream is open for writing only, so the read fails. Neither the position nor the place
    // of the next write may move, or "de" would not follow "abc".
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(file.GetPosition(), 3);
    EXPECT_TRUE(file.Write("de", 2));
    file.Close();
    EXPECT_EQ(ReadRawFile(path), "abcde");
    EXPECT_TRUE(m_Errors.Get().empty());
}

TEST_F(FileTest, Close_EmptiesThePathDropsTheHandleAndAnswersTrue)
{
    const std::string path = PathOf("close.bin");
    File file;
    ASSERT_TRUE(file.Open(path, kFileModeWrite, 0));
    EXPECT_EQ(file.GetPath(), path);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPath(), "");
    // Closing a file that is already closed does nothing and still answers true.
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(m_Errors.Get().empty());
}

TEST_F(FileTest, Close_WhenBufferedBytesCannotBeWritten_LogsAndAnswersFalse)
{
    // On Linux, writes to /dev/full fail as if the disk had no space left.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "/dev/full is not available";

    File file;
    ASSERT_TRUE(file.Open("/dev/full", kFileModeWrite, 0));
    // Eight bytes fit in the stream's buffer, so the write itself succeeds and the error shows
    // only when Close flushes them.
    EXPECT_TRUE(file.Write("buffered", 8));
    EXPECT_FALSE(file.Close());
    // The handle and the path are dropped even though closing failed, so the object can be used
    // again.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPath(), "");
    EXPECT_EQ(m_Errors.Get(), std::vector<std::string>{"Closing file /dev/full"});
}

TEST_F(FileTest, Open_WhileOpen_ClosesThePreviousFileFirst)
{
    const std::string first = PathOf("first.bin");
    const std::string second = PathOf("second.bin");
    WriteRawFile(second, "2");

    File file;
    ASSERT_TRUE(file.Open(first, kFileModeWrite, 0));
    ASSERT_TRUE(file.Write("1", 1));
    ASSERT_TRUE(file.Open(second, kFileModeRead, 0));
    // The byte was still buffered before the second Open, so finding it on disk proves that the
    // first file was closed properly.
    EXPECT_EQ(ReadRawFile(first), "1");
    EXPECT_EQ(file.GetPath(), second);
    EXPECT_EQ(file.GetPosition(), 0);
    EXPECT_EQ(ReadAll(file, 1), "2");
    file.Close();
}

TEST_F(FileTest, Destructor_ClosesAHandleLeftOpen_SoWrittenBytesReachTheFile)
{
    const std::string path = PathOf("left-open.bin");
    {
        // The inner block destroys the File without a call to Close, before the contents are read
        // back.
        File file;
        ASSERT_TRUE(file.Open(path, kFileModeWrite, 0));
        ASSERT_TRUE(file.Write("kept", 4));
    }
    EXPECT_EQ(ReadRawFile(path), "kept");
}

TEST_F(FileTest, RelativePath_IsOpenedInTheCurrentDirectoryAndReportedAsGiven)
{
    SetCurrentDirectory(m_Directory.Path());
    File file;
    ASSERT_TRUE(file.Open("relative.bin", kFileModeWrite, 0));
    EXPECT_EQ(file.GetPath(), "relative.bin");
    file.Close();
    EXPECT_EQ(access(PathOf("relative.bin").c_str(), F_OK), 0);

    // The message names the path as the caller gave it, not the absolute path that was tried.
    EXPECT_FALSE(file.Open("missing/relative.bin", kFileModeRead, 0));
    EXPECT_EQ(m_Errors.Get(), std::vector<std::string>{"Failed to open file at path: missing/relative.bin"});
}

TEST_F(FileTest, OpenFileHandle_OpensWithTheModeAndLogsNothing)
{
    const std::string path = PathOf("handle.bin");
    EXPECT_EQ(OpenFileHandle(path, kFileModeRead), nullptr);
    // An unknown mode gives null, just as a missing file does.
    EXPECT_EQ(OpenFileHandle(path, 7), nullptr);
    FILE* handle = OpenFileHandle(path, kFileModeWrite);
    ASSERT_NE(handle, nullptr);
    // The function returns a bare FILE, so the caller has to close it.
    std::fclose(handle);
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
    EXPECT_TRUE(m_Errors.Get().empty());
}

// Without a capture installed, the file layer's errors go through LogString,
// which prints them on the console.
TEST(FileErrorLog, Default_ReachesTheConsoleThroughLogString)
{
    // Uses the directory on its own instead of the fixture, because the fixture would install an
    // error capture and hide the default log.
    TemporaryDirectory directory;
    const std::string path = directory / "missing.bin";
    File file;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(file.Open(path, kFileModeRead, 0));
    const std::string console = ::testing::internal::GetCapturedStdout();
    // Searches for the message instead of comparing the whole output, so other text around it on
    // the console does no harm.
    EXPECT_NE(console.find("Failed to open file at path: " + path), std::string::npos) << console;
}
} // namespace
