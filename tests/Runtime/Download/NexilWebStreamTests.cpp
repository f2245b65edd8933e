// The web stream: chunks, the feeding thread, level blocks, completion and failures.
#include "Runtime/Download/CRC32.h"
#include "Runtime/Download/FileStream.h"
#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/foundation/threads/Thread.h"
#include "tests/Runtime/Download/DownloadTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

using namespace downloadtest;

namespace
{
// Holds the first reference; releases it at the end unless released before.
class StreamHolder
{
public:
    explicit StreamHolder(uint32_t crc = 0) : m_Stream(NexilWebStream::Create(nullptr, 0, crc)) { m_Stream->Retain(); }
    ~StreamHolder() { Release(); }
    NexilWebStream* operator->() const { return m_Stream; }
    NexilWebStream* Get() const { return m_Stream; }
    void Release()
    {
        if (m_Stream != nullptr)
            m_Stream->Release();
        m_Stream = nullptr;
    }

private:
    NexilWebStream* m_Stream;
};

// Runs the per-frame update until the condition holds; false after 10 s.
bool UpdateUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline)
    {
        NexilWebStream::UpdateAllStreamedLevels();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

uint32_t CRCOfFiles(const std::vector<WebArchiveFile>& files)
{
    uint32_t crc = CRC32Begin();
    for (const WebArchiveFile& file : files)
        crc = CRC32Update(crc, file.bytes.data(), file.bytes.size());
    return CRC32End(crc);
}

// A plain archive of about 400 KB in three level blocks: the first two lie
// inside the first chunk, the third ends with the payload.
WebArchiveWriter StreamedArchive(uint32_t levelsNeeded)
{
    WebArchiveWriter writer;
    writer.compressed = false;
    writer.files = {{"BuildPlayer-Level0", PatternBytes(20000, 3)},
                    {"BuildPlayer-Level1", PatternBytes(60000, 4)},
                    {"CAB-rest", PatternBytes(320000, 5)}};
    const uint32_t directory = ArchiveFileOffsets(writer.files)[0];
    writer.levelEnds = {directory + 20000, directory + 80000, directory + 400000};
    writer.levelsNeeded = levelsNeeded;
    return writer;
}

// Every file listed, each with its own bytes.
void ExpectFiles(NexilWebStream& stream, const std::vector<WebArchiveFile>& files)
{
    const std::vector<FileEntry> listed = stream.GetFileStream()->GetFiles();
    ASSERT_EQ(listed.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(listed[i].name, files[i].name);
        EXPECT_TRUE(BytesOf(listed[i]) == files[i].bytes) << files[i].name;
    }
}
} // namespace

TEST(NexilWebStream, UnpacksArchivesDeliveredInPiecesFromAnotherThread)
{
    struct Case
    {
        const char* what;
        bool compressed;
        bool endMarker;
        size_t piece;
    };
    const Case cases[] = {
        {"LZMA with end marker, 1 KB pieces", true, true, 1024},
        {"LZMA without end marker, one piece", true, false, 1u << 30},
        {"plain, 100 KB pieces", false, false, 100000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WebArchiveWriter writer = StreamedArchive(1);
        writer.compressed = c.compressed;
        writer.endMarker = c.endMarker;
        const std::vector<uint8_t> archive = writer.Build();

        StreamHolder stream(CRCOfFiles(writer.files));
        std::thread delivery([&] {
            for (size_t offset = 0; offset < archive.size(); offset += c.piece)
            {
                const size_t size = std::min(c.piece, archive.size() - offset);
                stream->AppendData(archive.data() + offset, uint32_t(size), offset + size == archive.size());
            }
        });
        delivery.join();
        stream->WaitForThread();

        EXPECT_FALSE(stream->HasFailed()) << stream->GetError();
        EXPECT_TRUE(stream->IsFinished());
        EXPECT_TRUE(stream->IsDone());
        EXPECT_EQ(stream->GetLoadedLevels(), 3);
        EXPECT_EQ(stream->GetFileStream()->GetStreamKind(),
                  c.compressed ? FileStream::kCompressedMemory : FileStream::kUncompressedMemory);
        EXPECT_EQ(stream->GetCompleteArchiveSize(), archive.size());
        EXPECT_EQ(stream->GetOutstandingChunks(), 0);
        ExpectFiles(*stream.Get(), writer.files);
    }
    EXPECT_LE(GetDownloadChunkPool().GetPooledCount(), DownloadChunkPool::kMaxPooled);
}

TEST(NexilWebStream, LevelsBecomeReadyWhileTheDownloadGoesOn)
{
    // The first chunk completes the first two of the three blocks.
    for (uint32_t levelsNeeded : {0u, 2u, 3u})
    {
        SCOPED_TRACE(levelsNeeded);
        const WebArchiveWriter writer = StreamedArchive(levelsNeeded);
        const std::vector<uint8_t> archive = writer.Build();
        StreamHolder stream;
        const uint32_t firstPart = DownloadChunk::kSize + 10;
        stream->AppendData(archive.data(), firstPart, false);

        if (levelsNeeded < 3)
        {
            ASSERT_TRUE(UpdateUntil([&] { return stream->GetLoadedLevels() == 2; }));
            EXPECT_TRUE(stream->IsDone());
            EXPECT_FALSE(stream->IsFinished());
            // Only the complete files are listed meanwhile.
            EXPECT_EQ(stream->GetFileStream()->GetFiles().size(), 2u);
        }
        else
        {
            ASSERT_TRUE(UpdateUntil([&] { return stream->GetLoadedLevels() == 2; }));
            EXPECT_FALSE(stream->IsDone());
        }
        stream->AppendData(archive.data() + firstPart, uint32_t(archive.size() - firstPart), true);
        stream->WaitForThread();
        EXPECT_EQ(stream->GetLoadedLevels(), 3);
        EXPECT_TRUE(stream->IsDone());
    }
}

TEST(NexilWebStream, ExpectedCRCHoldsDoneBackUntilTheEnd)
{
    const WebArchiveWriter writer = StreamedArchive(1);
    const std::vector<uint8_t> archive = writer.Build();
    StreamHolder stream(CRCOfFiles(writer.files));
    const uint32_t firstPart = DownloadChunk::kSize + 10;
    stream->AppendData(archive.data(), firstPart, false);
    ASSERT_TRUE(UpdateUntil([&] { return stream->AreLevelsReady(); }));
    EXPECT_FALSE(stream->IsDone());

    stream->AppendData(archive.data() + firstPart, uint32_t(archive.size() - firstPart), true);
    stream->WaitForThread();
    EXPECT_TRUE(stream->IsDone());
    EXPECT_FALSE(stream->HasFailed());
}

TEST(NexilWebStream, StreamWithEveryLevelCompleteLeavesTheUpdateList)
{
    WebArchiveWriter writer = StreamedArchive(1);
    // The last block ends before the payload does: trailing bytes add no level.
    writer.levelEnds.pop_back();
    const std::vector<uint8_t> archive = writer.Build();
    const size_t before = NexilWebStream::GetUpdatedStreamCount();
    StreamHolder stream;
    EXPECT_EQ(NexilWebStream::GetUpdatedStreamCount(), before + 1);
    stream->AppendData(archive.data(), DownloadChunk::kSize + 10, false);
    ASSERT_TRUE(UpdateUntil([&] { return stream->GetLoadedLevels() == 2; }));
    EXPECT_EQ(NexilWebStream::GetUpdatedStreamCount(), before);

    stream->AppendData(archive.data() + DownloadChunk::kSize + 10,
                       uint32_t(archive.size() - DownloadChunk::kSize - 10), true);
    stream->WaitForThread();
    EXPECT_EQ(stream->GetLoadedLevels(), 2);
    EXPECT_TRUE(stream->IsDone());
}

TEST(NexilWebStream, FailuresEndTheStreamWithTheirText)
{
    const WebArchiveWriter good = StreamedArchive(1);
    const std::vector<WebArchiveFile>& files = good.files;

    WebArchiveWriter hugeHeader = good;
    std::vector<uint8_t> hugeHeaderArchive;
    {
        // The header claims more than the first chunk holds.
        hugeHeader.headerSize = DownloadChunk::kSize + 1;
        hugeHeaderArchive = hugeHeader.Build();
    }
    std::vector<uint8_t> truncatedPlain = good.Build();
    truncatedPlain.resize(truncatedPlain.size() - 1000);
    WebArchiveWriter lzma = good;
    lzma.compressed = true;
    std::vector<uint8_t> truncatedLzma = lzma.Build();
    truncatedLzma.resize(truncatedLzma.size() / 2);
    std::vector<uint8_t> corruptLzma = lzma.Build();
    corruptLzma[lzma.BuildHeader(0, 0).size() + 13] = 0x80;
    WebArchiveWriter badDirectory = good;
    badDirectory.directory = BuildArchiveDirectory({{"../escape", files[0].bytes}, files[1], files[2]});

    char crcText[160];
    const uint32_t wrongCRC = CRCOfFiles(files) ^ 0x10u;
    std::snprintf(crcText, sizeof(crcText),
                  "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle", wrongCRC,
                  CRCOfFiles(files));

    struct Case
    {
        const char* what;
        std::vector<uint8_t> archive;
        uint32_t crc;
        std::string error;
    };
    const Case cases[] = {
        {"header past the first chunk", hugeHeaderArchive, 0, "Invalid Nexil Web File (Can't parse header)."},
        {"not an archive", std::vector<uint8_t>(200000, 'x'), 0, "Invalid Nexil Web File (Can't parse header)."},
        {"empty download", {}, 0, "Invalid Nexil Web File (Can't parse header)."},
        {"plain archive cut short", truncatedPlain, 0, "Bad file length."},
        {"LZMA archive cut short", truncatedLzma, 0, "Bad file length."},
        {"corrupt LZMA data", corruptLzma, 0, "Invalid Nexil Web File (Decompression Failure)."},
        {"entry name leaving the folder", badDirectory.Build(), 0, "Invalid Nexil Web File (Can't read Directory)."},
        {"CRC mismatch", good.Build(), wrongCRC, crcText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StreamHolder stream(c.crc);
        stream->AppendData(c.archive.data(), uint32_t(c.archive.size()), true);
        stream->WaitForThread();
        EXPECT_TRUE(stream->HasFailed());
        EXPECT_TRUE(stream->IsDone());
        EXPECT_EQ(std::string(stream->GetError()), c.error);
    }
}

TEST(NexilWebStream, FailedStreamDropsFurtherData)
{
    StreamHolder stream;
    const std::vector<uint8_t> junk(DownloadChunk::kSize, 'x');
    stream->AppendData(junk.data(), uint32_t(junk.size()), false);
    ASSERT_TRUE(UpdateUntil([&] { return stream->HasFailed(); }));
    // Far more than nine chunks: nothing waits for a feeding thread that stopped.
    const std::vector<uint8_t> more(20 * DownloadChunk::kSize, 'y');
    stream->AppendData(more.data(), uint32_t(more.size()), true);
    EXPECT_LE(stream->GetOutstandingChunks(), NexilWebStream::kMaxOutstandingChunks);
}

TEST(NexilWebStream, ArchiveWithoutLevelBlocksIsDoneOnceFinished)
{
    WebArchiveWriter writer = StreamedArchive(0);
    writer.levelEnds.clear();
    writer.noLevelBlocks = true;
    const std::vector<uint8_t> archive = writer.Build();
    StreamHolder stream;
    stream->AppendData(archive.data(), uint32_t(archive.size()), true);
    stream->WaitForThread();
    EXPECT_FALSE(stream->HasFailed()) << stream->GetError();
    EXPECT_TRUE(stream->IsDone());
    EXPECT_EQ(stream->GetFileStream()->GetFiles().size(), 3u);
}

TEST(NexilWebStream, LastReleaseStopsAFeedingThreadThatWaitsForData)
{
    const std::vector<uint8_t> archive = StreamedArchive(1).Build();
    const size_t before = NexilWebStream::GetUpdatedStreamCount();
    StreamHolder stream;
    stream->AppendData(archive.data(), 5000, false);
    Thread::Sleep(0.1);
    stream.Release();
    EXPECT_EQ(NexilWebStream::GetUpdatedStreamCount(), before);
    EXPECT_LE(GetDownloadChunkPool().GetPooledCount(), DownloadChunkPool::kMaxPooled);
}

TEST(NexilWebStream, FactoryRecognisesArchivesForWebRequests)
{
    NexilWebStreamFactory factory;
    const std::vector<uint8_t> archive = StreamedArchive(1).Build();
    EXPECT_EQ(factory.ParseHeader(archive.data(), archive.data() + 20), IWebStream::kHeaderNeedsMoreData);
    EXPECT_EQ(factory.ParseHeader(archive.data(), archive.data() + archive.size()), IWebStream::kHeaderComplete);
    const std::string page = "<html></html>";
    EXPECT_EQ(factory.ParseHeader(reinterpret_cast<const uint8_t*>(page.c_str()),
                                  reinterpret_cast<const uint8_t*>(page.c_str()) + page.size() + 1),
              IWebStream::kNotWebArchive);

    IWebStream* stream = factory.Create("http://host/bundle.nexil3d", 2, 0);
    stream->Retain();
    // No download cache yet: a cached download is kept in memory, uncached.
    stream->AppendData(archive.data(), uint32_t(archive.size()), true);
    stream->Stop();
    EXPECT_TRUE(stream->IsDone());
    EXPECT_TRUE(stream->IsHeaderParsed());
    EXPECT_STREQ(stream->GetCacheUrl(), "");
    stream->Release();
}

TEST(NexilWebStream, RuntimeCleanupStopsEveryFeedingThreadAndLeavesTheStreamsToTheirOwners)
{
    const std::vector<uint8_t> archive = StreamedArchive(1).Build();
    StreamHolder waiting;
    // A whole first chunk: its feeding thread creates its file stream under the global lock meanwhile.
    waiting->AppendData(archive.data(), DownloadChunk::kSize + 100, false);
    StreamHolder idle;
    NexilWebStream::StopAllStreams();
    EXPECT_EQ(NexilWebStream::GetUpdatedStreamCount(), 0u);
    EXPECT_EQ(waiting->GetReferenceCount(), 1);
    EXPECT_EQ(idle->GetReferenceCount(), 1);
    // Stopped streams are not done; they are only freed by their holders.
    EXPECT_FALSE(waiting->IsFinished());
}
