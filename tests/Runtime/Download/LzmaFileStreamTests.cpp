// The LZMA memory stream: header, decoding in pieces, refusals and the shared dictionary.
#include "Runtime/Download/CompressedFileStream.h"
#include "Runtime/Download/LzmaAllocator.h"
#include "Runtime/Download/WebArchiveLimits.h"
#include "tests/Runtime/Download/DownloadTestSupport.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <cstdio>

using namespace downloadtest;

namespace
{
std::vector<uint8_t> CompressedPayload(const std::vector<WebArchiveFile>& files, bool endMarker,
                                       std::optional<uint64_t> announced = std::nullopt)
{
    WebArchiveWriter writer;
    writer.files = files;
    writer.endMarker = endMarker;
    writer.announcedPayloadSize = announced;
    return writer.BuildStoredPayload();
}

std::string HeaderRefusal(int error, const std::vector<uint8_t>& header)
{
    char text[160];
    std::snprintf(text, sizeof(text),
                  "Invalid Nexil Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)", error,
                  header[0], header[1], header[2], header[3], header[4]);
    return text;
}

void SetLittleEndian(std::vector<uint8_t>& bytes, size_t at, uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}
} // namespace

TEST(CompressedFileStream, DecodesBothBodyFormsInAnyPieces)
{
    struct Case
    {
        const char* what;
        bool endMarker;
        std::vector<uint32_t> pieces;
    };
    const Case cases[] = {
        {"end marker, whole", true, {1u << 30}},
        {"end marker, header alone first, then single bytes", true, {13, 1}},
        {"no end marker, 1000-byte pieces", false, {1000}},
        {"no end marker, odd pieces", false, {20, 7777, 3}},
    };
    const std::vector<WebArchiveFile> files = SampleFiles();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> stored = CompressedPayload(files, c.endMarker);
        CompressedFileStreamMemory stream;
        FeedInPieces(stream, stored, c.pieces);
        stream.Finish();

        ASSERT_TRUE(stream.GetError().empty()) << stream.GetError();
        EXPECT_EQ(stream.GetProcessedSize(), stream.GetTotalSize());
        const std::vector<FileEntry> listed = stream.GetFiles();
        ASSERT_EQ(listed.size(), files.size());
        for (size_t i = 0; i < files.size(); ++i)
        {
            EXPECT_EQ(listed[i].name, files[i].name);
            EXPECT_TRUE(BytesOf(listed[i]) == files[i].bytes);
        }
    }
}

TEST(CompressedFileStream, SizeFieldCountsModulo4GiB)
{
    const std::vector<WebArchiveFile> files = SampleFiles();
    WebArchiveWriter writer;
    writer.files = files;
    const uint64_t payloadSize = writer.BuildPayload().size();
    const std::vector<uint8_t> stored = CompressedPayload(files, false, (uint64_t(1) << 32) + payloadSize);

    CompressedFileStreamMemory stream;
    stream.FeedData(stored.data(), uint32_t(stored.size()));
    stream.Finish();
    EXPECT_TRUE(stream.GetError().empty()) << stream.GetError();
    EXPECT_EQ(stream.GetTotalSize(), payloadSize);
    EXPECT_EQ(stream.GetFiles().size(), 2u);
}

TEST(CompressedFileStream, FirstPieceShorterThanTheHeaderIsRefused)
{
    const std::vector<uint8_t> stored = CompressedPayload(SampleFiles(), true);
    CompressedFileStreamMemory stream;
    stream.FeedData(stored.data(), 12);
    EXPECT_EQ(stream.GetError(), "Invalid Nexil Web File (LZMA header to short, got 12, needed 13).");
    // Errors stick: the rest is ignored.
    stream.FeedData(stored.data() + 12, uint32_t(stored.size() - 12));
    EXPECT_EQ(stream.GetProcessedSize(), 0u);
}

TEST(CompressedFileStream, HeadersAskingTooMuchAreRefusedBeforeAnyAllocation)
{
    struct Case
    {
        const char* what;
        // Replaced little-endian fields of the 13-byte header: {offset, value, width}.
        size_t at;
        uint64_t value;
        int width;
        int error;
    };
    const Case cases[] = {
        {"properties lc/lp/pb out of range", 0, 0xFF, 1, LZMA_OPTIONS_ERROR},
        {"4 GiB dictionary", 1, 0xFFFFFFFFu, 4, LZMA_MEMLIMIT_ERROR},
        {"dictionary one byte past the limit", 1, WebArchiveLimits().maxDictionarySize + 1ull, 4, LZMA_MEMLIMIT_ERROR},
        {"payload of 2 GiB", 5, 0x80000000u, 8, LZMA_MEMLIMIT_ERROR},
        {"unknown payload size", 5, ~uint64_t(0), 8, LZMA_MEMLIMIT_ERROR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> stored = CompressedPayload(SampleFiles(), true);
        SetLittleEndian(stored, c.at, c.value, c.width);
        const size_t before = EngineAllocatedBytes();
        CompressedFileStreamMemory stream;
        stream.FeedData(stored.data(), uint32_t(stored.size()));
        EXPECT_EQ(stream.GetError(), HeaderRefusal(c.error, stored));
        EXPECT_LT(EngineAllocatedBytes(), before + 65536);
        EXPECT_EQ(stream.GetBlocks().Get(), nullptr);
    }
}

TEST(CompressedFileStream, OverAnnouncedPayloadCostsOnlyWhatArrives)
{
    // 400 MiB announced, about 240 KB delivered. (An end marker before the
    // announced size would be refused as a decompression failure.)
    const std::vector<WebArchiveFile> files = SampleFiles();
    const std::vector<uint8_t> stored = CompressedPayload(files, false, 400u * 1024u * 1024u);
    const size_t before = EngineAllocatedBytes();
    {
        CompressedFileStreamMemory stream;
        stream.FeedData(stored.data(), uint32_t(stored.size()));
        EXPECT_TRUE(stream.GetError().empty()) << stream.GetError();
        EXPECT_LT(stream.GetProcessedSize(), 300000u);
        EXPECT_EQ(stream.GetTotalSize(), 400u * 1024u * 1024u);
        // The 8 MiB dictionary, the output buffer and the blocks that got data.
        EXPECT_LT(EngineAllocatedBytes(), before + 12u * 1024u * 1024u);
        stream.Finish();
    }
}

TEST(CompressedFileStream, CorruptStreamFailsWithDecompressionFailure)
{
    std::vector<uint8_t> stored = CompressedPayload(SampleFiles(), true);
    // The range coder's first byte is always 0.
    stored[13] = 0x80;
    CompressedFileStreamMemory stream;
    stream.FeedData(stored.data(), uint32_t(stored.size()));
    EXPECT_EQ(stream.GetError(), "Invalid Nexil Web File (Decompression Failure).");
}

TEST(CompressedFileStream, TruncatedStreamStopsShortWithoutError)
{
    const std::vector<uint8_t> stored = CompressedPayload(SampleFiles(), false);
    CompressedFileStreamMemory stream;
    stream.FeedData(stored.data(), uint32_t(stored.size() / 2));
    stream.Finish();
    // The web stream's length check turns this into "Bad file length.".
    EXPECT_LT(stream.GetProcessedSize(), stream.GetTotalSize());
    EXPECT_TRUE(stream.GetError().empty());
    EXPECT_TRUE(stream.GetFiles().size() < 2u);
}

TEST(LzmaAllocator, DecodersShareOneDictionaryWhileItIsFree)
{
    const std::vector<uint8_t> stored = CompressedPayload(SampleFiles(), true);
    {
        CompressedFileStreamMemory first;
        first.FeedData(stored.data(), 100);
        EXPECT_TRUE(IsSharedLzmaDictionaryInUse());
        {
            // A second decoder meanwhile gets a dictionary of its own.
            CompressedFileStreamMemory second;
            second.FeedData(stored.data(), uint32_t(stored.size()));
            second.Finish();
            EXPECT_TRUE(second.GetError().empty());
            EXPECT_EQ(second.GetFiles().size(), 2u);
        }
        EXPECT_TRUE(IsSharedLzmaDictionaryInUse());
        first.FeedData(stored.data() + 100, uint32_t(stored.size() - 100));
        first.Finish();
        EXPECT_FALSE(IsSharedLzmaDictionaryInUse());
        EXPECT_EQ(first.GetFiles().size(), 2u);
    }
    FreeSharedLzmaDictionary();
    EXPECT_FALSE(IsSharedLzmaDictionaryInUse());
}
