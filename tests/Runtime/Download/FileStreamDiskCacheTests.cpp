// The disk-cache file streams: payload files written into a temp folder of
// the cache and committed as the entry of the download's URL and version.
#include "Runtime/Download/Cache.h"
#include "Runtime/Download/CacheFileLocks.h"
#include "Runtime/Download/CacheFolders.h"
#include "Runtime/Download/CachingManager.h"
#include "Runtime/Download/DownloadCacheHooks.h"
#include "Runtime/Download/FileStreamDiskCache.h"
#include "Runtime/Download/NexilWebStream.h"
#include "tests/Runtime/Download/ConsoleCapture.h"
#include "tests/Runtime/Download/DownloadCacheSandbox.h"
#include "tests/Runtime/Download/DownloadTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
using downloadtest::FeedInPieces;
using downloadtest::PatternBytes;

constexpr const char* kURL = "http://user:secret@host/bundles/hero.nexil3d?v=3";
constexpr const char* kShownURL = "http://host/bundles/hero.nexil3d?v=3";
constexpr int kVersion = 4;

std::vector<WebArchiveFile> ThreeFiles(uint32_t seed)
{
    // The first file spans several 256 KiB steps, the others share one.
    return {{"CAB-hero", PatternBytes(600000, seed)},
            {"CAB-hero.resS", PatternBytes(70000, seed + 1)},
            {"CAB-tail", PatternBytes(33, seed + 2)}};
}

std::string AsText(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A web stream of the cached URL that received the whole archive and unpacked it.
NexilWebStream* UnpackedCachedStream(const std::vector<uint8_t>& archive)
{
    NexilWebStream* stream = NexilWebStream::Create(kURL, kVersion, 0);
    stream->Retain();
    stream->AppendData(archive.data(), uint32_t(archive.size()), true);
    stream->WaitForThread();
    return stream;
}

std::unique_ptr<FileStream> MakeDiskStream(bool compressed, uint32_t payloadSize)
{
    if (compressed)
        return std::make_unique<CompressedFileStreamDiskCache>(kURL, kVersion);
    auto plain = std::make_unique<UncompressedFileStreamDiskCache>(kURL, kVersion);
    plain->SetTotalSize(payloadSize);
    return plain;
}

class FileStreamDiskCacheTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { m_Cache = &DownloadCacheSandbox::OpenedCache(); }
    bool Compressed() const { return GetParam(); }
    std::string EntryFolder() const { return m_Sandbox.SharedFolder() + "/" + GetCachePathForURL(kURL, kVersion); }
    WebArchiveWriter Writer(const std::vector<WebArchiveFile>& files) const
    {
        WebArchiveWriter writer;
        writer.compressed = Compressed();
        writer.files = files;
        return writer;
    }
    // The stream fed with the whole stored payload in pieces, then finished.
    std::unique_ptr<FileStream> Download(const WebArchiveWriter& writer, uint32_t piece = 100000)
    {
        std::unique_ptr<FileStream> stream = MakeDiskStream(Compressed(), uint32_t(writer.BuildPayload().size()));
        FeedInPieces(*stream, writer.BuildStoredPayload(), {piece});
        stream->Finish();
        return stream;
    }

    LogCapture m_Log;
    DownloadCacheSandbox m_Sandbox;
    Cache* m_Cache = nullptr;
};
} // namespace

INSTANTIATE_TEST_SUITE_P(BothKinds, FileStreamDiskCacheTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& kind)
                         { return kind.param ? "Compressed" : "Plain"; });

TEST_P(FileStreamDiskCacheTest, CommittedEntryHoldsExactlyTheDirectoryFilesAndTheirInfo)
{
    const std::vector<WebArchiveFile> files = ThreeFiles(1);
    ConsoleCapture console;
    std::unique_ptr<FileStream> stream = Download(Writer(files), 70001);
    ASSERT_EQ(stream->GetError(), "");
    EXPECT_EQ(stream->GetStreamKind(),
              Compressed() ? FileStream::kCompressedDiskCache : FileStream::kUncompressedDiskCache);
    // The files are listed without blocks: nothing of the payload stays in memory.
    for (const FileEntry& file : stream->GetFiles())
        EXPECT_EQ(file.blocks, nullptr);

    const std::string entry = EntryFolder();
    EXPECT_EQ(DownloadCacheSandbox::ListFolder(entry),
              (std::vector<std::string>{"CAB-hero", "CAB-hero.resS", "CAB-tail", "__info"}));
    for (const WebArchiveFile& file : files)
        EXPECT_EQ(DownloadCacheSandbox::ReadFile(entry + "/" + file.name), AsText(file.bytes)) << file.name;
    const std::string info = DownloadCacheSandbox::ReadFile(entry + "/__info");
    EXPECT_EQ(info, "-1\n1700000000\n3\nCAB-hero\nCAB-hero.resS\nCAB-tail\n");
    EXPECT_EQ(console.Text(), std::string(kShownURL) + " cached to " + entry + "\n");
    EXPECT_EQ(DownloadCacheSandbox::ExcludedFromBackup(),
              (std::vector<std::string>{entry + "/CAB-hero", entry + "/CAB-hero.resS", entry + "/CAB-tail"}));

    const std::vector<CacheEntry> entries = m_Cache->GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, entry);
    EXPECT_EQ(entries[0].size, 600000u + 70000u + 33u + info.size());
    EXPECT_EQ(entries[0].time, DownloadCacheSandbox::kNow);
    EXPECT_TRUE(DownloadCacheSandbox::ListFolder(m_Sandbox.TempParent()).empty());
    EXPECT_TRUE(m_Log.Messages().empty());
}

TEST_P(FileStreamDiskCacheTest, DownloadingTheSameURLAgainReplacesTheEntry)
{
    Download(Writer(ThreeFiles(1)));
    DownloadCacheSandbox::SetNow(DownloadCacheSandbox::kNow + 60);
    const std::vector<WebArchiveFile> second = {{"CAB-other", PatternBytes(5000, 9)}};
    std::unique_ptr<FileStream> stream = Download(Writer(second));
    ASSERT_EQ(stream->GetError(), "");

    EXPECT_EQ(DownloadCacheSandbox::ListFolder(EntryFolder()), (std::vector<std::string>{"CAB-other", "__info"}));
    EXPECT_EQ(DownloadCacheSandbox::ReadFile(EntryFolder() + "/CAB-other"), AsText(second[0].bytes));
    const std::vector<CacheEntry> entries = m_Cache->GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].time, DownloadCacheSandbox::kNow + 60);
    EXPECT_EQ(m_Cache->GetUsedBytes(), int64_t(entries[0].size));
}

TEST_P(FileStreamDiskCacheTest, DownloadStoppedHalfwayLeavesNoEntryAndNoTempFolder)
{
    const WebArchiveWriter writer = Writer(ThreeFiles(1));
    const std::vector<uint8_t> stored = writer.BuildStoredPayload();
    {
        std::unique_ptr<FileStream> stream = MakeDiskStream(Compressed(), uint32_t(writer.BuildPayload().size()));
        stream->FeedData(stored.data(), uint32_t(stored.size() / 2));
        EXPECT_EQ(DownloadCacheSandbox::ListFolder(m_Sandbox.TempParent()).size(), 1u);
        stream->Finish();
        EXPECT_EQ(stream->GetError(), "");
        EXPECT_FALSE(std::filesystem::exists(EntryFolder()));
    }
    EXPECT_TRUE(DownloadCacheSandbox::ListFolder(m_Sandbox.TempParent()).empty());
    EXPECT_TRUE(m_Cache->GetEntries().empty());
}

TEST_P(FileStreamDiskCacheTest, EntryInUseIsNotReplaced)
{
    const std::vector<WebArchiveFile> first = ThreeFiles(1);
    Download(Writer(first));
    CacheFileLocks reader;
    ASSERT_TRUE(reader.Add(EntryFolder() + "/CAB-hero"));

    std::unique_ptr<FileStream> stream = Download(Writer(ThreeFiles(5)));
    EXPECT_EQ(stream->GetError(), DiskCacheEntryWriter::kRemoveError);
    stream.reset();
    EXPECT_EQ(DownloadCacheSandbox::ReadFile(EntryFolder() + "/CAB-hero"), AsText(first[0].bytes));
    EXPECT_TRUE(DownloadCacheSandbox::ListFolder(m_Sandbox.TempParent()).empty());
}

TEST_P(FileStreamDiskCacheTest, FirstDataFailsWithoutRoomOrWithFilesOutOfPayloadOrder)
{
    const std::vector<WebArchiveFile> files = ThreeFiles(1);
    // The directory lists the second file first, at its true offset: the
    // files no longer follow each other in directory order.
    const std::vector<uint32_t> offsets = ArchiveFileOffsets(files);
    std::vector<uint8_t> directory;
    auto append32 = [&directory](uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            directory.push_back(uint8_t(value >> shift));
    };
    append32(3);
    for (size_t i : {size_t(1), size_t(0), size_t(2)})
    {
        directory.insert(directory.end(), files[i].name.begin(), files[i].name.end());
        directory.push_back(0);
        append32(offsets[i]);
        append32(uint32_t(files[i].bytes.size()));
    }
    ASSERT_EQ(directory.size(), BuildArchiveDirectory(files).size());
    WebArchiveWriter unordered = Writer(files);
    unordered.directory = directory;
    std::unique_ptr<FileStream> stream = Download(unordered);
    EXPECT_EQ(stream->GetError(), DiskCacheEntryWriter::kWriteError);

    m_Cache->SetMaximumBytes(1000);
    stream = Download(Writer(files));
    EXPECT_EQ(stream->GetError(), DiskCacheEntryWriter::kNoRoomError);
    stream.reset();
    EXPECT_FALSE(std::filesystem::exists(EntryFolder()));
    EXPECT_TRUE(DownloadCacheSandbox::ListFolder(m_Sandbox.TempParent()).empty());
}

TEST_P(FileStreamDiskCacheTest, WebStreamKeepsADownloadInMemoryWhenTheCacheRefusesItsFirstData)
{
    m_Cache->SetMaximumBytes(1000);
    WebArchiveWriter writer = Writer(ThreeFiles(1));
    NexilWebStream* stream = UnpackedCachedStream(writer.Build());
    EXPECT_FALSE(stream->HasFailed());
    EXPECT_TRUE(stream->IsDone());
    EXPECT_STREQ(stream->GetCacheUrl(), "");
    ASSERT_NE(stream->GetFileStream(), nullptr);
    EXPECT_EQ(stream->GetFileStream()->GetStreamKind(),
              Compressed() ? FileStream::kCompressedMemory : FileStream::kUncompressedMemory);
    const std::vector<FileEntry> listed = stream->GetFileStream()->GetFiles();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(downloadtest::BytesOf(listed[0]), writer.files[0].bytes);
    stream->Release();
    EXPECT_FALSE(std::filesystem::exists(EntryFolder()));
    EXPECT_TRUE(DownloadCacheSandbox::ListFolder(m_Sandbox.TempParent()).empty());
    EXPECT_TRUE(m_Log.Messages().empty());
}

TEST(UncompressedFileStreamDiskCache, DataPastTheAnnouncedSizeIsNeverCommitted)
{
    LogCapture log;
    DownloadCacheSandbox sandbox;
    DownloadCacheSandbox::OpenedCache();
    WebArchiveWriter writer;
    writer.compressed = false;
    writer.files = ThreeFiles(1);
    std::vector<uint8_t> payload = writer.BuildPayload();
    const uint32_t total = uint32_t(payload.size());
    payload.resize(payload.size() + 300000, 'x');

    UncompressedFileStreamDiskCache stream(kURL, kVersion);
    stream.SetTotalSize(total);
    FeedInPieces(stream, payload, {300000});
    EXPECT_GT(stream.GetProcessedSize(), total);
    // One piece past the end is counted, the rest ignored.
    EXPECT_LT(stream.GetProcessedSize(), payload.size());
    stream.Finish();
    EXPECT_FALSE(std::filesystem::exists(sandbox.SharedFolder() + "/" + GetCachePathForURL(kURL, kVersion)));
}

TEST(DiskCacheWithoutLibraryFolder, DownloadStaysInMemoryAndNothingIsWrittenAnywhere)
{
    LogCapture log;
    DownloadCacheSandbox sandbox;
    const DownloadCacheLink noLibrary{DownloadCacheHooks()};
    const std::filesystem::path before = std::filesystem::current_path();
    WebArchiveWriter writer;
    writer.files = ThreeFiles(1);
    NexilWebStream* stream = UnpackedCachedStream(writer.Build());
    EXPECT_FALSE(stream->HasFailed());
    EXPECT_STREQ(stream->GetCacheUrl(), "");
    EXPECT_EQ(stream->GetFileStream()->GetStreamKind(), FileStream::kCompressedMemory);
    stream->Release();
    EXPECT_EQ(GetCachingManager().GetCurrentCache()->GetFolder("", false), "");
    EXPECT_FALSE(std::filesystem::exists(before / kCacheRootFolderName));
    EXPECT_FALSE(std::filesystem::exists(before / "Shared"));
    EXPECT_FALSE(std::filesystem::exists(sandbox.RootFolder()));
}
