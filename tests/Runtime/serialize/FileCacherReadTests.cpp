/*
 * Checks how a file is served in fixed-size blocks through acquire and release, with a limit on
 * how many blocks stay in memory. The fixture writes a 20000-byte file with a known pattern and
 * keeps the same bytes in m_Bytes to compare against. Block n starts at n times the block size,
 * and an acquired block stays locked until it is released, which is what the eviction tests turn
 * on.
 */
#include "Runtime/serialize/BlockCacheReader.h"
#include "Runtime/serialize/FileCacherRead.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
class FileCacherReadTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test name is part of the path, so different tests running at the same time do not
        // overwrite each other's file.
        m_Path = ::testing::TempDir() + "file_cacher_read_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
        m_Bytes.resize(20000);
        for (size_t i = 0; i < m_Bytes.size(); ++i)
            m_Bytes[i] = UInt8((i * 7) % 256);
        FILE* file = std::fopen(m_Path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(m_Bytes.data(), 1, m_Bytes.size(), file);
        std::fclose(file);
    }
    void TearDown() override { std::remove(m_Path.c_str()); }

    std::string m_Path;
    std::vector<UInt8> m_Bytes;
};
} // namespace

TEST_F(FileCacherReadTests, ReadsTheFileThroughItsBlocks)
{
    LogCapture log;
    FileCacherRead source(m_Path, 7168, 2);
    EXPECT_EQ(source.GetLength(), 20000u);
    EXPECT_EQ(source.GetSourceName(), m_Path);
    BlockCacheReader reader;
    // Offset 7000 lies 168 bytes before the end of block 0, so the read takes 168 bytes there,
    // 7168 from block 1 and the last 5664 from block 2.
    reader.Init(source, 7000, 13000);
    std::vector<UInt8> out(13000);
    reader.ReadBytes(out.data(), 13000);
    EXPECT_EQ(reader.End(), 20000u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), m_Bytes.begin() + 7000));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FileCacherReadTests, TheLastBlockIsShort)
{
    FileCacherRead source(m_Path, 7168, 2);
    UInt8* begin = nullptr;
    UInt8* end = nullptr;
    source.AcquireBlock(2, &begin, &end);
    EXPECT_EQ(end - begin, 20000 - 2 * 7168);
    EXPECT_EQ(begin[0], m_Bytes[2 * 7168]);
    source.ReleaseBlock(2);
    // Block 3 would start at 21504, past the end of the file; it is still handed out, but empty.
    source.AcquireBlock(3, &begin, &end);
    EXPECT_EQ(begin, end);
    source.ReleaseBlock(3);
}

TEST_F(FileCacherReadTests, UnlockedLeastRecentlyUsedBlockIsEvicted)
{
    FileCacherRead source(m_Path, 7168, 2);
    UInt8* begin;
    UInt8* end;
    for (UInt32 block = 0; block < 3; ++block)
    {
        source.AcquireBlock(block, &begin, &end);
        source.ReleaseBlock(block);
    }
    EXPECT_FALSE(source.IsBlockCached(0));
    EXPECT_TRUE(source.IsBlockCached(1));
    EXPECT_TRUE(source.IsBlockCached(2));
    // Using block 1 again makes 2 the older one.
    source.AcquireBlock(1, &begin, &end);
    source.ReleaseBlock(1);
    source.AcquireBlock(0, &begin, &end);
    source.ReleaseBlock(0);
    // Block 0 came back while 1 and 2 were cached, and the limit of 2 pushed out 2.
    EXPECT_TRUE(source.IsBlockCached(1));
    EXPECT_FALSE(source.IsBlockCached(2));
}

TEST_F(FileCacherReadTests, LockedBlocksAreNeverEvicted)
{
    FileCacherRead source(m_Path, 1024, 2);
    UInt8* begin;
    UInt8* end;
    for (UInt32 block = 0; block < 3; ++block)
        source.AcquireBlock(block, &begin, &end);
    // All three are still locked, so the cache goes over its limit of 2 instead of dropping one.
    EXPECT_EQ(source.GetCachedBlockCount(), 3u);
    source.ReleaseBlock(0);
    // Releasing down to zero with more blocks than allowed evicts one.
    EXPECT_EQ(source.GetCachedBlockCount(), 2u);
    EXPECT_FALSE(source.IsBlockCached(0));
    source.ReleaseBlock(1);
    source.ReleaseBlock(2);
}

TEST_F(FileCacherReadTests, MissingFile_ReadsAsEmptyWithAMessage)
{
    LogCapture log;
    const std::string missing = ::testing::TempDir() + "no_such_file_here.assets";
    FileCacherRead source(missing, 7168, 2);
    EXPECT_EQ(source.GetLength(), 0u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Could not open file " + missing + " for read");
    EXPECT_EQ(source.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(log.CountContaining("GetAddressOfMemory called on CacheReaderBase which does not support it"), 1);
}

TEST_F(FileCacherReadTests, ReadRange_PastTheEndAssertsAndZeroFills)
{
    LogCapture log;
    FileCacherRead source(m_Path, 7168, 2);
    // The 0xEE fill shows that the tail is really written: 50 bytes are left at 19950, so out[0]
    // to out[49] come from the file and out[50] to out[99] must turn to zero.
    std::vector<UInt8> out(100, 0xEE);
    source.ReadRange(out.data(), 19950, 100);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "m_FileSize - position < size");
    EXPECT_EQ(log.Entries()[0].mode, 0x8011);
    EXPECT_EQ(out[49], m_Bytes[19999]);
    EXPECT_EQ(out[50], 0);
    EXPECT_EQ(out[99], 0);
}
