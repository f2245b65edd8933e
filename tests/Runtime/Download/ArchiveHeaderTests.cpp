/*
 * Checks the web archive header parser on archives built in memory, which are then cut short or
 * given false values. The parser has three answers here: the header is complete, more bytes are
 * needed, or this is no archive to go on with. A download asks again as bytes arrive, so the tests
 * mostly guard the line between waiting and giving up.
 */
#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/Download/WebArchiveLimits.h"
#include "tests/support/WebArchiveWriter.h"

#include <gtest/gtest.h>

namespace
{
// The parser takes a begin and an end pointer, the end being one past the last byte. An empty
// vector gives an empty range.
IWebStream::HeaderResult Parse(const std::vector<uint8_t>& bytes, ArchiveHeader& header)
{
    return NexilWebStream::ParseHeader(header, bytes.data(), bytes.data() + bytes.size());
}

IWebStream::HeaderResult Parse(const std::vector<uint8_t>& bytes)
{
    ArchiveHeader header;
    return Parse(bytes, header);
}

// The common starting point: a plain archive with three levels, two of them needed. Each test
// changes a field of its own copy, so what it expects follows from that one change.
WebArchiveWriter ThreeLevelArchive()
{
    WebArchiveWriter writer;
    writer.compressed = false;
    writer.files = {{"CAB-a", std::vector<uint8_t>(100, 1)}};
    writer.levelsNeeded = 2;
    writer.levelEnds = {30, 60, 119};
    writer.value5 = 77;
    return writer;
}
} // namespace

TEST(ArchiveHeader, ReadsEveryFieldOfEachFormatVersion)
{
    for (uint32_t version : {1u, 2u, 3u})
    {
        SCOPED_TRACE(version);
        for (bool compressed : {true, false})
        {
            WebArchiveWriter writer = ThreeLevelArchive();
            writer.compressed = compressed;
            writer.formatVersion = version;
            // A plain archive of version 1 states no size: see the refusal test.
            if (!compressed && version == 1)
                continue;
            const std::vector<uint8_t> bytes = writer.Build();
            ArchiveHeader header;
            ASSERT_EQ(Parse(bytes, header), IWebStream::kHeaderComplete);
            EXPECT_EQ(header.compressed, compressed);
            EXPECT_EQ(header.formatVersion, version);
            EXPECT_EQ(header.versionString1, "3.x.x");
            EXPECT_EQ(header.versionString2, "2.7.4f3");
            EXPECT_EQ(header.value5, 77u);
            EXPECT_EQ(header.levelsNeeded, 2u);
            ASSERT_EQ(header.levelBlocks.size(), 3u);
            EXPECT_EQ(header.levelBlocks[2].uncompressedEnd, 119u);
            // Version 1 has no field for the complete size, so the parser reports 0 for it.
            EXPECT_EQ(header.completeSize, version >= 2 ? bytes.size() : 0u);
            EXPECT_TRUE(header.parsed);
            // Signature, version, two strings with their terminators, four 32-bit values and three
            // level blocks of 8 bytes make 27 + 16 + 24 = 67 bytes. Version 2 adds 4 for 71, and
            // version 3 another 4 for 75.
            const uint32_t fields = 9 + 4 + 6 + 8 + 4 + 4 + 4 + 4 + 3 * 8 + (version >= 2 ? 4 : 0) + (version >= 3 ? 4 : 0);
            EXPECT_EQ(header.headerSize, fields);
        }
    }
}

TEST(ArchiveHeader, EveryCutNeedsMoreBytes)
{
    const std::vector<uint8_t> bytes = ThreeLevelArchive().Build();
    ArchiveHeader full;
    ASSERT_EQ(Parse(bytes, full), IWebStream::kHeaderComplete);
    // The loop begins with no bytes at all and ends one byte short of the header. Answering that
    // this is no archive at one of these cuts would give up on a download that is merely slow.
    for (size_t cut = 0; cut < full.headerSize; ++cut)
    {
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + long(cut));
        // The signature decides early: 9 bytes in, this is an archive.
        EXPECT_EQ(Parse(part), IWebStream::kHeaderNeedsMoreData);
    }
}

TEST(ArchiveHeader, WhatIsNoUsableArchive)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    WebArchiveWriter tooManyNeeded = ThreeLevelArchive();
    // Only three levels exist, so a fourth could never arrive.
    tooManyNeeded.levelsNeeded = 4;
    WebArchiveWriter plainVersion1 = ThreeLevelArchive();
    plainVersion1.formatVersion = 1;
    WebArchiveWriter plainShorterThanHeader = ThreeLevelArchive();
    plainShorterThanHeader.completeSize = 20;
    WebArchiveWriter plainTooLarge = ThreeLevelArchive();
    plainTooLarge.completeSize = 0xFFFFFFFFu;
    // The vector for this case takes in the terminating null, so the signature read as a string
    // has an end within the bytes.
    const std::string html = "<html><body>404</body></html>";
    const Case cases[] = {
        {"levels needed above level count", tooManyNeeded.Build()},
        {"plain archive of version 1", plainVersion1.Build()},
        {"plain complete size below the header size", plainShorterThanHeader.Build()},
        {"plain payload past the limit", plainTooLarge.Build()},
        {"another signature", std::vector<uint8_t>(html.c_str(), html.c_str() + html.size() + 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Parse(c.bytes), IWebStream::kNotWebArchive);
    }
}

TEST(ArchiveHeader, HostileCountsAreCheckedBeforeUse)
{
    struct Case
    {
        const char* what;
        std::optional<uint32_t> headerSize;
        uint32_t levelCount;
    };
    // A level count of 2^29 would size a 4 GiB vector; a header size past the bytes waits.
    const Case cases[] = {{"level count past the bytes", std::nullopt, 0x20000000u},
                          {"header size past the bytes", 0x7FFFFFFFu, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WebArchiveWriter writer = ThreeLevelArchive();
        writer.headerSize = c.headerSize;
        std::vector<uint8_t> bytes = writer.Build();
        // The level count follows the signature, version, strings, value, header size and levels needed.
        const size_t countAt = 9 + 4 + 6 + 8 + 4 + 4 + 4;
        // The count is stored with its highest byte first, so 0x20000000 becomes 20 00 00 00 at
        // offset 39. The second case writes the same 3 again and differs in its header size only.
        for (int i = 0; i < 4; ++i)
            bytes[countAt + size_t(i)] = uint8_t(c.levelCount >> (24 - 8 * i));
        ArchiveHeader header;
        EXPECT_EQ(Parse(bytes, header), IWebStream::kHeaderNeedsMoreData);
        // The answer alone would not show whether the vector had been sized first; its length
        // does.
        EXPECT_LE(header.levelBlocks.size(), 3u);
    }
}
