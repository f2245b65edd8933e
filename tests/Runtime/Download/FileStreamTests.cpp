// Directory reading, block layout, the plain memory stream and the CRC check.
#include "Runtime/Download/CRC32.h"
#include "Runtime/Download/FileStream.h"
#include "Runtime/Download/UncompressedFileStream.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WebArchiveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
std::vector<WebArchiveFile> TwoFiles()
{
    return {{"CAB-first", std::vector<uint8_t>(300, 0x11)}, {"CAB-second", std::vector<uint8_t>(500, 0x22)}};
}

// A plain stream over the payload, fed in one piece.
struct PlainStream
{
    explicit PlainStream(const std::vector<uint8_t>& payload, uint32_t crc = 0)
    {
        stream.SetTotalSize(uint32_t(payload.size()));
        stream.SetExpectedCRC(crc);
        stream.FeedData(payload.data(), uint32_t(payload.size()));
    }
    UncompressedFileStream stream;
};

std::vector<uint8_t> PayloadOf(const std::vector<WebArchiveFile>& files)
{
    WebArchiveWriter writer;
    writer.files = files;
    return writer.BuildPayload();
}

std::vector<std::string> Names(FileStream& stream)
{
    std::vector<std::string> names;
    for (const FileEntry& file : stream.GetFiles())
        names.push_back(file.name);
    return names;
}

void Append32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

std::vector<uint8_t> DirectoryOf(const std::string& name, uint32_t offset, uint32_t size)
{
    std::vector<uint8_t> out;
    Append32(out, 1);
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    Append32(out, offset);
    Append32(out, size);
    return out;
}
} // namespace

TEST(FileStreamDirectory, ListsEveryCompleteFileInDirectoryOrder)
{
    const std::vector<WebArchiveFile> files = TwoFiles();
    const std::vector<uint8_t> payload = PayloadOf(files);
    PlainStream plain(payload);
    plain.stream.Finish();

    const std::vector<FileEntry> listed = plain.stream.GetFiles();
    ASSERT_EQ(listed.size(), 2u);
    const uint32_t directorySize = uint32_t(payload.size() - 800);
    EXPECT_EQ(listed[0].name, "CAB-first");
    EXPECT_EQ(listed[0].start, directorySize);
    EXPECT_EQ(listed[0].end, directorySize + 300);
    EXPECT_EQ(listed[1].start, directorySize + 300);
    EXPECT_EQ(listed[1].end, directorySize + 800);
    EXPECT_EQ(listed[1].blocks[0][listed[1].start], 0x22);
    EXPECT_TRUE(plain.stream.GetError().empty());
}

TEST(FileStreamDirectory, EmptyDirectoryGivesNoFilesAndNoError)
{
    std::vector<uint8_t> payload;
    Append32(payload, 0);
    PlainStream plain(payload);
    plain.stream.Finish();
    EXPECT_TRUE(plain.stream.GetFiles().empty());
    EXPECT_TRUE(plain.stream.GetError().empty());
}

TEST(FileStreamDirectory, MalformedDirectoriesAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> directory;
        // 0: the directory alone.
        uint32_t payloadSize;
    };
    std::vector<uint8_t> noNul = {0, 0, 0, 1, 'C', 'A', 'B'};
    std::vector<uint8_t> shortCount = {0, 0};
    std::vector<uint8_t> cutSize = DirectoryOf("CAB-a", 30, 4);
    cutSize.resize(cutSize.size() - 2);
    const Case cases[] = {
        {"count cut short", shortCount, 0},
        {"name without NUL", noNul, 0},
        {"size cut short", cutSize, 0},
        {"end past the payload", DirectoryOf("CAB-a", 20, 45), 64},
        {"offset plus size past 4 GiB", DirectoryOf("CAB-a", 0xFFFFFFF0u, 0x20), 64},
        {"parent folder", DirectoryOf("../CAB-a", 20, 4), 64},
        {"absolute path", DirectoryOf("/tmp/CAB-a", 20, 4), 64},
        {"subfolder", DirectoryOf("CAB/a", 20, 4), 64},
        {"backslash", DirectoryOf("..\\CAB-a", 20, 4), 64},
        {"line break", DirectoryOf("CAB\na", 20, 4), 64},
        {"empty name", DirectoryOf("", 20, 4), 64},
        {"cache index name", DirectoryOf("__info", 20, 4), 64},
        {"cache lock name", DirectoryOf("__lock", 20, 4), 64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> payload = c.directory;
        if (c.payloadSize != 0)
            payload.resize(c.payloadSize, 0);
        PlainStream plain(payload);
        EXPECT_FALSE(plain.stream.TryReadDirectory(false));
        EXPECT_EQ(plain.stream.GetError(), "Invalid Nexil Web File (Can't read Directory).");
        EXPECT_TRUE(plain.stream.GetFiles().empty());
    }
}

TEST(FileStreamDirectory, TentativeReadOfAnIncompleteDirectoryLeavesNoError)
{
    const std::vector<uint8_t> payload = PayloadOf(TwoFiles());
    UncompressedFileStream stream;
    stream.SetTotalSize(uint32_t(payload.size()));
    // Cut before the second entry.
    stream.FeedData(payload.data(), 22);

    EXPECT_FALSE(stream.TryReadDirectory(true));
    EXPECT_TRUE(stream.GetError().empty());
    EXPECT_FALSE(stream.TryReadDirectory(false));
    EXPECT_EQ(stream.GetError(), "Invalid Nexil Web File (Can't read Directory).");
}

TEST(FileStreamDirectory, FileJoinsTheListOnceItsLastByteArrived)
{
    const std::vector<WebArchiveFile> files = TwoFiles();
    const std::vector<uint8_t> payload = PayloadOf(files);
    const uint32_t firstEnd = uint32_t(payload.size() - 500);
    UncompressedFileStream stream;
    stream.SetTotalSize(uint32_t(payload.size()));

    stream.FeedData(payload.data(), firstEnd - 1);
    ASSERT_TRUE(stream.TryReadDirectory(true));
    EXPECT_TRUE(Names(stream).empty());

    stream.FeedData(payload.data() + firstEnd - 1, 1);
    ASSERT_TRUE(stream.TryReadDirectory(true));
    EXPECT_EQ(Names(stream), (std::vector<std::string>{"CAB-first"}));

    stream.FeedData(payload.data() + firstEnd, uint32_t(payload.size()) - firstEnd);
    stream.Finish();
    EXPECT_EQ(Names(stream), (std::vector<std::string>{"CAB-first", "CAB-second"}));
}

TEST(PayloadLayout, BlockCountFollowsTheAnnouncedSize)
{
    struct Case
    {
        uint32_t totalSize;
        uint32_t blocks;
    };
    const Case cases[] = {{0, 1}, {102399, 1}, {102400, 2}, {204800, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.totalSize);
        UncompressedFileStream stream;
        stream.SetTotalSize(c.totalSize);
        const uint8_t byte = 0;
        stream.FeedData(&byte, c.totalSize > 0 ? 1 : 0);
        EXPECT_EQ(stream.GetBlocks().GetBlockCount(), c.blocks);
    }
}

TEST(PayloadLayout, BytesLandAcrossBlockBoundaries)
{
    std::vector<uint8_t> payload(250000);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = uint8_t(i * 7);
    UncompressedFileStream stream;
    stream.SetTotalSize(uint32_t(payload.size()));
    // Pieces that straddle the block boundaries.
    for (size_t offset = 0; offset < payload.size(); offset += 70001)
        stream.FeedData(payload.data() + offset, uint32_t(std::min<size_t>(70001, payload.size() - offset)));
    uint8_t** blocks = stream.GetBlocks().Get();
    for (size_t i : {size_t(0), size_t(102399), size_t(102400), size_t(204799), size_t(204800), payload.size() - 1})
        EXPECT_EQ(blocks[i / 102400][i % 102400], payload[i]) << i;
    EXPECT_EQ(stream.GetProcessedSize(), payload.size());
}

TEST(UncompressedFileStream, BytesPastTheAnnouncedSizeAreDropped)
{
    LogCapture log;
    const std::vector<uint8_t> payload(100, 0x5A);
    UncompressedFileStream stream;
    stream.SetTotalSize(60);
    stream.FeedData(payload.data(), 50);
    stream.FeedData(payload.data(), 50);

    EXPECT_EQ(log.CountOf("Processing more than expected, 100 < 60"), 1);
    // The count keeps growing, so the web stream's length check fails.
    EXPECT_EQ(stream.GetProcessedSize(), 100u);
    EXPECT_TRUE(stream.GetError().empty());
}

TEST(UncompressedFileStream, FileWhoseBytesWereDroppedIsNeverListed)
{
    LogCapture log;
    const std::vector<uint8_t> payload = PayloadOf(TwoFiles());
    UncompressedFileStream stream;
    stream.SetTotalSize(uint32_t(payload.size()));
    stream.FeedData(payload.data(), 400);
    // Past the total: dropped whole, though the second file's bytes were in it.
    stream.FeedData(payload.data() + 400, uint32_t(payload.size()));
    stream.Finish();
    EXPECT_GT(stream.GetProcessedSize(), stream.GetTotalSize());
    EXPECT_EQ(Names(stream), (std::vector<std::string>{"CAB-first"}));
}

TEST(FileStreamCRC, CoversTheFilesInDirectoryOrderAndNothingElse)
{
    const std::vector<WebArchiveFile> files = TwoFiles();
    const std::vector<uint8_t> payload = PayloadOf(files);
    uint32_t crc = CRC32Begin();
    for (const WebArchiveFile& file : files)
        crc = CRC32Update(crc, file.bytes.data(), file.bytes.size());
    const uint32_t expected = CRC32End(crc);

    PlainStream matching(payload, expected);
    matching.stream.Finish();
    EXPECT_TRUE(matching.stream.GetError().empty());

    PlainStream mismatching(payload, expected ^ 1u);
    mismatching.stream.Finish();
    char text[160];
    std::snprintf(text, sizeof(text),
                  "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                  expected ^ 1u, expected);
    EXPECT_EQ(mismatching.stream.GetError(), text);
}

TEST(FileStreamCRC, ZeroSkipsTheCheckEvenForCorruptData)
{
    std::vector<uint8_t> payload = PayloadOf(TwoFiles());
    payload.back() ^= 0xFF;
    PlainStream plain(payload, 0);
    plain.stream.Finish();
    EXPECT_TRUE(plain.stream.GetError().empty());
    EXPECT_EQ(plain.stream.GetFiles().size(), 2u);
}
