/*
 * Writes through BlockCacheWriter into a BlockMemoryCacheWriter and compares the stored bytes with
 * expected ones. The order is Init on a sink, then writes and position changes, then
 * FinishWriting, after which Contents reads the sink's blocks back through the reading side. The
 * sink uses 256-byte blocks, so the sizes are chosen to end on or cross multiples of 256.
 */
#include "Runtime/serialize/BlockCacheReader.h"
#include "Runtime/serialize/BlockCacheWriter.h"
#include "Runtime/serialize/BlockMemoryCacheWriter.h"
#include "Runtime/serialize/MemoryCacherReadBlocks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Joins the separate blocks into one vector. Called after FinishWriting, when the sink's length is
// settled.
std::vector<UInt8> Contents(BlockMemoryCacheWriter& sink)
{
    std::vector<UInt8> bytes(sink.GetLength());
    MemoryCacherReadBlocks source(sink.GetBlocks(), sink.GetLength(), sink.GetBlockSize());
    ReadFromCacheReader(source, bytes.data(), 0, sink.GetLength());
    return bytes;
}
} // namespace

// The expected bytes are little-endian. The position goes from 254 to 258, 259, 260 after the
// padding byte, 262 and 266, and the 700 large bytes then run across further block ends to 966.
// The lock count of zero shows that the last block was released.
TEST(BlockCacheWriterTests, Output_IsByteExactAcrossBlockEnds)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BlockCacheWriter writer;
    writer.Init(sink);
    std::vector<UInt8> expected;
    std::vector<UInt8> filler(254);
    for (size_t i = 0; i < filler.size(); ++i)
        filler[i] = UInt8(i);
    writer.WriteBytes(filler.data(), UInt32(filler.size()));
    expected.insert(expected.end(), filler.begin(), filler.end());
    // Crosses from block 0 into block 1.
    writer.Write(UInt32(0xA1B2C3D4));
    expected.insert(expected.end(), {0xD4, 0xC3, 0xB2, 0xA1});
    writer.Write(UInt8(0x7F));
    expected.push_back(0x7F);
    writer.Align();
    // 259 bytes so far: one byte of padding.
    expected.push_back(0);
    writer.Write(SInt16(-2));
    expected.insert(expected.end(), {0xFE, 0xFF});
    writer.Write(1.0f);
    expected.insert(expected.end(), {0x00, 0x00, 0x80, 0x3F});
    std::vector<UInt8> large(700, 0x55);
    writer.WriteBytes(large.data(), UInt32(large.size()));
    expected.insert(expected.end(), large.begin(), large.end());

    EXPECT_EQ(writer.GetPosition(), UInt32(expected.size()));
    ASSERT_TRUE(writer.FinishWriting());
    EXPECT_EQ(sink.GetLength(), UInt32(expected.size()));
    EXPECT_EQ(Contents(sink), expected);
    EXPECT_EQ(sink.GetLockCount(), 0);
}

// 252 + 4 = 256 fills block 0 exactly. The writer moves on to block 1 at once, yet the finished
// length must stay 256 and not include the empty block.
TEST(BlockCacheWriterTests, AValueThatFillsTheBlock_MovesTheCursorToTheNextBlock)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BlockCacheWriter writer;
    writer.Init(sink);
    std::vector<UInt8> filler(252, 1);
    writer.WriteBytes(filler.data(), 252);
    writer.Write(UInt32(0x01020304));
    EXPECT_EQ(writer.GetPosition(), 256u);
    // The next block is already acquired, and only one is held at a time.
    EXPECT_EQ(sink.GetLockCount(), 1);
    ASSERT_TRUE(writer.FinishWriting());
    // FinishWriting makes sure size / 256 + 1 blocks exist.
    EXPECT_EQ(sink.GetLength(), 256u);
    EXPECT_EQ(Contents(sink)[255], 0x01);
}

// The hundred values take 400 bytes. Overwriting at 4 replaces the value 1 and leaves the value 2
// at byte 8 alone.
TEST(BlockCacheWriterTests, SetPosition_OverwritesEarlierBytes)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BlockCacheWriter writer;
    writer.Init(sink);
    for (UInt32 i = 0; i < 100; ++i)
        writer.Write(i);
    writer.SetPosition(4);
    writer.Write(UInt32(0xEEEEEEEE));
    // Puts the cursor back at the end before finishing; the overwrite left it at 8.
    writer.SetPosition(400);
    ASSERT_TRUE(writer.FinishWriting());
    const std::vector<UInt8> bytes = Contents(sink);
    ASSERT_EQ(bytes.size(), 400u);
    EXPECT_EQ(bytes[4], 0xEE);
    EXPECT_EQ(bytes[8], 2);
    EXPECT_EQ(bytes[396], 99);
}

// The bytes lie in separate blocks, so there is no single address for them. The call gives null
// and logs an error instead of stopping.
TEST(BlockCacheWriterTests, Writers_DoNotHandOutTheirMemory)
{
    LogCapture log;
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    EXPECT_EQ(sink.GetAddressOfMemory(), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "GetAddressOfMemory called on CacheWriterBase which does not support it");
    EXPECT_EQ(sink.GetSourceName(), "MemoryStream");
}
