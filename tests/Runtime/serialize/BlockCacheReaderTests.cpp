/*
 * Reads known bytes through BlockCacheReader and checks the values, the position and the
 * out-of-bounds messages. Init ties a reader to a source and a range given as start and size,
 * while positions stay absolute in the source. The reader takes blocks from the source as it
 * moves, and End returns the final position and reports an overrun that went unnoticed until then.
 * CountingSource records what the reader asks for, and the last tests use MemoryCacherReadBlocks
 * and resource images. LogCapture is created before the reads so that it sees their messages.
 */
#include "Runtime/serialize/BlockCacheReader.h"
#include "Runtime/serialize/MemoryCacherReadBlocks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Bytes i % 251 in blocks of a chosen size, counting what the reader asks for.
class CountingSource : public CacheReaderBase
{
public:
    // The period 251 does not divide the block sizes used here, so equal offsets in neighbouring
    // blocks hold different bytes: with blocks of 256, byte 0 is 0 and byte 256 is 5. Reading from
    // the wrong block therefore shows up.
    CountingSource(UInt32 length, UInt32 blockSize) : m_Bytes(length), m_BlockSize(blockSize)
    {
        for (UInt32 i = 0; i < length; ++i)
            m_Bytes[i] = UInt8(i % 251);
    }

    // Copies without a bounds check, so the reader must ask for ranges inside the source.
    void ReadRange(void* buffer, UInt32 position, UInt32 size) override
    {
        ranges.emplace_back(position, size);
        std::memcpy(buffer, m_Bytes.data() + position, size);
    }
    // Hands out pointers into m_Bytes, which keeps its size after construction, so they stay valid
    // as long as the source. The last block may be short: with 258 bytes in blocks of 256, block 1
    // has two bytes.
    void AcquireBlock(UInt32 block, UInt8** begin, UInt8** end) override
    {
        ++acquired;
        // Widened before the multiplication so that a large block number cannot wrap around to a
        // valid start.
        const UInt64 start = UInt64(block) * m_BlockSize;
        if (start >= m_Bytes.size())
        {
            *begin = *end = nullptr;
            return;
        }
        *begin = m_Bytes.data() + start;
        *end = *begin + std::min<UInt64>(m_BlockSize, m_Bytes.size() - start);
    }
    void ReleaseBlock(UInt32) override { ++released; }
    UInt32 GetBlockSize() const override { return m_BlockSize; }
    std::string GetSourceName() const override { return "test.assets"; }
    UInt32 GetLength() const override { return UInt32(m_Bytes.size()); }

    UInt8 ByteAt(UInt32 position) const { return m_Bytes[position]; }

    std::vector<std::pair<UInt32, UInt32>> ranges;
    int acquired = 0;
    int released = 0;

private:
    std::vector<UInt8> m_Bytes;
    UInt32 m_BlockSize;
};

// Builds the complete message so that tests can compare it exactly. The numbers are 64-bit because
// an end position can exceed 32 bits.
std::string OutOfBounds(UInt64 end, const char* sign, UInt64 bound)
{
    return "The file 'test.assets' is corrupted! Remove it and launch nexil again!\n[Position out of bounds! " +
           std::to_string(end) + " " + sign + " " + std::to_string(bound) + "]";
}
} // namespace

// The value takes bytes 7166 and 7167 from block 0 and 7168 and 7169 from block 1. The equal
// counts at the end show that both blocks were given back.
TEST(BlockCacheReaderTests, ValueAcrossABlockEnd_IsReadFromBothBlocks)
{
    CountingSource source(20000, 7168);
    BlockCacheReader reader;
    reader.Init(source, 0, 20000);
    reader.SetPosition(7166);
    UInt32 value = 0;
    reader.Read(value);
    UInt32 expected;
    const UInt8 bytes[4] = {source.ByteAt(7166), source.ByteAt(7167), source.ByteAt(7168), source.ByteAt(7169)};
    std::memcpy(&expected, bytes, 4);
    EXPECT_EQ(value, expected);
    EXPECT_EQ(reader.GetPosition(), 7170u);
    EXPECT_FALSE(reader.IsOutOfData());
    reader.End();
    EXPECT_EQ(source.acquired, source.released);
}

// The middle block bypasses the cache: one ReadRange of 7168 bytes at 7168, while head and tail
// come from acquired blocks. 7068 + 7168 + 5764 = 20000, which ends at position 20100.
TEST(BlockCacheReaderTests, ReadBytes_CopiesHeadWholeBlocksAndTail)
{
    LogCapture log;
    CountingSource source(30000, 7168);
    BlockCacheReader reader;
    reader.Init(source, 0, 30000);
    reader.SetPosition(100);
    std::vector<UInt8> out(20000);
    reader.ReadBytes(out.data(), 20000);
    // 7068 bytes up to the block start, one whole block straight from the source, 5764 through the cache.
    ASSERT_EQ(source.ranges.size(), 1u);
    EXPECT_EQ(source.ranges[0], std::make_pair(UInt32(7168), UInt32(7168)));
    for (UInt32 i = 0; i < 20000; ++i)
        ASSERT_EQ(out[i], source.ByteAt(100 + i)) << i;
    EXPECT_EQ(reader.GetPosition(), 20100u);
    EXPECT_EQ(reader.End(), 20100u);
    EXPECT_TRUE(log.Entries().empty());
}

// The range ends at 100 + 200 = 300, so ten bytes from 298 would reach 308. The whole buffer is
// zeroed, including the two bytes that were still in range. A read with an explicit size reports
// this at once, although 308 lies inside the same block.
TEST(BlockCacheReaderTests, ReadPastTheRangeEnd_LogsOnceAndYieldsZerosFromThenOn)
{
    LogCapture log;
    CountingSource source(1000, 256);
    BlockCacheReader reader;
    reader.Init(source, 100, 200);
    reader.SetPosition(298);
    UInt8 buffer[10];
    std::memset(buffer, 0xAB, sizeof(buffer));
    reader.Read(buffer, 10);
    for (UInt8 byte : buffer)
        EXPECT_EQ(byte, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, OutOfBounds(308, ">", 300));
    EXPECT_EQ(log.Entries()[0].mode, 17);
    EXPECT_TRUE(reader.IsOutOfData());

    // Even bytes that lie in the current block now read as zero, silently.
    reader.SetPosition(150);
    UInt32 value = 0xFFFFFFFF;
    reader.Read(value);
    EXPECT_EQ(value, 0u);
    reader.ReadBytes(buffer, 10);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
    reader.End();
    EXPECT_EQ(log.Entries().size(), 1u);
}

// The source's block holds 256 bytes, but the range ends at 6. The first value ends at 4 and
// passes; the second would end at 8 and is refused.
TEST(BlockCacheReaderTests, TheFirstBlockNeverShowsBytesPastTheRange)
{
    LogCapture log;
    CountingSource source(1000, 256);
    BlockCacheReader reader;
    reader.Init(source, 0, 6);
    UInt32 first = 0;
    UInt32 second = 0;
    reader.Read(first);
    reader.Read(second);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(log.CountContaining(OutOfBounds(8, ">", 6)), 1);
}

// The range runs from 8 to 408 and crosses a block end at 256. Stopping exactly at its end is no
// overrun, and End returns the absolute position rather than the 400 bytes read.
TEST(BlockCacheReaderTests, End_AfterReadingExactlyTheRange_IsSilent)
{
    LogCapture log;
    CountingSource source(1000, 256);
    BlockCacheReader reader;
    reader.Init(source, 8, 400);
    std::vector<UInt8> out(400);
    reader.ReadBytes(out.data(), 400);
    EXPECT_EQ(reader.End(), 408u);
    EXPECT_TRUE(log.Entries().empty());
}

// The range ends at 300, inside block 1, which runs from 256 to 512. The first value ends exactly
// there. The second ends at 304, still inside the block, so the typed read does not notice.
TEST(BlockCacheReaderTests, End_AfterReadingPastTheRangeInALaterBlock_Logs)
{
    LogCapture log;
    CountingSource source(1000, 256);
    BlockCacheReader reader;
    reader.Init(source, 0, 300);
    reader.SetPosition(296);
    UInt32 value;
    reader.Read(value);
    // Later blocks are not limited to the range: the read succeeds and End reports it.
    reader.Read(value);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(reader.End(), 304u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, OutOfBounds(304, ">", 300));
}

// The upper bound is the nearer of the range end and the source end: 990 + 20 = 1010 is measured
// against 1000, not 5000. A position before the range is reported with the range start as its
// bound.
TEST(BlockCacheReaderTests, OutOfBoundsChecks_NameTheBoundThatWasCrossed)
{
    struct Case
    {
        UInt32 rangeStart;
        UInt32 rangeSize;
        UInt32 position;
        UInt32 readSize;
        std::string message;
    };
    const Case cases[] = {
        // Past the source: the source length is the bound even when the range claims more.
        {0, 5000, 990, 20, OutOfBounds(1010, ">", 1000)},
        {0, 500, 495, 8, OutOfBounds(503, ">", 500)},
        {100, 200, 50, 4, OutOfBounds(50, "<", 100)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.message);
        LogCapture log;
        CountingSource source(1000, 256);
        BlockCacheReader reader;
        reader.Init(source, test.rangeStart, test.rangeSize);
        reader.SetPosition(test.position);
        std::vector<UInt8> out(test.readSize, 0xEE);
        // For the case below the range, SetPosition has already logged and set the out-of-data
        // state, so the read is left out.
        if (!reader.IsOutOfData())
            reader.Read(out.data(), test.readSize);
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries()[0].message, test.message);
        EXPECT_TRUE(reader.IsOutOfData());
    }
}

// The end is 0xFFFFFFF0 + 0x20 = 0x100000010. Added in 32 bits it would be 0x10, which lies below
// 1000 and would pass.
TEST(BlockCacheReaderTests, CheckRange_DoesNotWrapIn32Bits)
{
    LogCapture log;
    CountingSource source(1000, 256);
    BlockCacheReader reader;
    reader.Init(source, 0, 1000);
    EXPECT_FALSE(reader.CheckRange(0xFFFFFFF0u, 0x20u));
    EXPECT_EQ(log.CountContaining(OutOfBounds(0x100000010ull, ">", 1000)), 1);
}

// Align moves up to the next multiple of 4 and leaves a multiple alone: 253 becomes 256, which
// stays, and 857 becomes 860. The skip from 256 to 856 passes over whole blocks, and the byte read
// there shows that the right one was loaded.
TEST(BlockCacheReaderTests, SkipAndAlign_MoveThePosition)
{
    CountingSource source(2000, 256);
    BlockCacheReader reader;
    reader.Init(source, 0, 2000);
    reader.Skip(253);
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 256u);
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 256u);
    reader.Skip(600);
    EXPECT_EQ(reader.GetPosition(), 856u);
    UInt8 byte;
    reader.Read(byte);
    EXPECT_EQ(byte, source.ByteAt(856));
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 860u);
}

// Block 1 has two bytes, 256 and 257. Rounding 257 up gives 260, beyond the source, and that move
// has to be reported like an overrunning read.
TEST(BlockCacheReaderTests, Align_AtTheEndOfAShortLastBlock_StaysInRange)
{
    LogCapture log;
    CountingSource source(258, 256);
    BlockCacheReader reader;
    reader.Init(source, 0, 258);
    reader.Skip(257);
    reader.Align();
    // 260 lies past the source.
    EXPECT_TRUE(reader.IsOutOfData());
    EXPECT_EQ(log.CountContaining(OutOfBounds(260, ">", 258)), 1);
}

// The three blocks are separate allocations of 256, 256 and 100 bytes, read as one run of 612. The
// value at 254 takes FE FF from the first and FF FE from the second, which is 0xFEFFFFFE in
// little-endian order. The rest starts at offset 2 of the second block, hence 253, and reaches the
// third at rest[254].
TEST(BlockCacheReaderTests, MemoryBlocks_AreReadAcrossBlockEnds)
{
    std::vector<UInt8> first(256), second(256), third(100);
    for (int i = 0; i < 256; ++i)
    {
        first[i] = UInt8(i);
        second[i] = UInt8(255 - i);
    }
    for (int i = 0; i < 100; ++i)
        third[i] = UInt8(i * 3);
    UInt8* blocks[] = {first.data(), second.data(), third.data()};
    MemoryCacherReadBlocks source(blocks, 612, 256);
    EXPECT_EQ(source.GetSourceName(), "none");
    EXPECT_EQ(source.GetAddressOfMemory(), first.data());

    BlockCacheReader reader;
    reader.Init(source, 254, 358);
    UInt32 value = 0;
    reader.Read(value);
    EXPECT_EQ(value, 0xFEFFFFFEu);
    std::vector<UInt8> rest(354);
    reader.ReadBytes(rest.data(), 354);
    EXPECT_EQ(rest[0], 253);
    EXPECT_EQ(rest[253], 0);
    EXPECT_EQ(rest[254], 0);
    EXPECT_EQ(rest[353], UInt8(99 * 3));
    EXPECT_EQ(reader.End(), 612u);
}

// The table has a single entry, so block 1 must be answered with nulls and not looked up. The
// reader meets this block when it skips to 256, the allowed end position.
TEST(BlockCacheReaderTests, MemoryBlocks_TheBlockAtTheEndIsEmpty)
{
    std::vector<UInt8> block(256, 7);
    UInt8* blocks[] = {block.data()};
    MemoryCacherReadBlocks source(blocks, 256, 256);
    // Starts as non-null so that the nulls checked below must come from AcquireBlock.
    UInt8* begin = reinterpret_cast<UInt8*>(1);
    UInt8* end = reinterpret_cast<UInt8*>(1);
    source.AcquireBlock(1, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    EXPECT_EQ(end, nullptr);

    BlockCacheReader reader;
    reader.Init(source, 0, 256);
    reader.Skip(256);
    EXPECT_FALSE(reader.IsOutOfData());
    EXPECT_EQ(reader.End(), 256u);
}

// The request must fail with a null pointer and a single message naming the source, since no image
// was activated.
TEST(BlockCacheReaderTests, ResourceImageData_WithoutAnActiveImageIsNullWithAnError)
{
    LogCapture log;
    CountingSource source(100, 256);
    BlockCacheReader reader;
    reader.Init(source, 0, 100);
    EXPECT_EQ(reader.GetResourceImageData(0, 4), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Resource image for 'test.assets' couldn't be loaded!");
}
