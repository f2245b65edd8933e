/*
 * Cuts byte vectors into fixed-size blocks for cached reads, and carries objects to and from such
 * bytes through the binary transfers. StoredBytesOf writes an object into a block sink and
 * flattens it with ContentsOf; ReadStoredBytes goes the other way through a ByteBlocks.
 */
#include "tests/support/ByteBlocks.h"

#include "Runtime/objects/Object.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>

ByteBlocks::ByteBlocks(const std::vector<UInt8>& bytes, UInt32 blockSize) : m_Length(UInt32(bytes.size()))
{
    // 600 bytes in blocks of 256 give three blocks; the last holds bytes 512 to 599 and keeps 168
    // filler bytes. blockSize must be above zero, because the loop advances by it.
    for (size_t start = 0; start < bytes.size(); start += blockSize)
    {
        const size_t end = std::min(bytes.size(), start + blockSize);
        // Full-size storage even for the last block, as a real block allocation has.
        std::vector<UInt8> block(blockSize, 0xCD);
        std::copy(bytes.begin() + ptrdiff_t(start), bytes.begin() + ptrdiff_t(end), block.begin());
        m_Blocks.push_back(std::move(block));
    }
    // Empty input still gets one block of filler, so the pointer array has an entry while m_Length
    // stays 0.
    if (m_Blocks.empty())
        m_Blocks.emplace_back(blockSize, 0xCD);
    for (std::vector<UInt8>& block : m_Blocks)
        m_Pointers.push_back(block.data());
    m_Source = std::make_unique<MemoryCacherReadBlocks>(m_Pointers.data(), m_Length, blockSize);
}

std::vector<UInt8> ContentsOf(BlockMemoryCacheWriter& sink)
{
    std::vector<UInt8> bytes(sink.GetLength());
    MemoryCacherReadBlocks source(sink.GetBlocks(), sink.GetLength(), sink.GetBlockSize());
    ReadFromCacheReader(source, bytes.data(), 0, sink.GetLength());
    return bytes;
}

std::vector<UInt8> StoredBytesOf(Object& object)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    object.VirtualRedirectTransfer(transfer);
    EXPECT_TRUE(transfer.CompleteWriting());
    return ContentsOf(sink);
}

void ReadStoredBytes(Object& object, const std::vector<UInt8>& bytes)
{
    ByteBlocks blocks(bytes, 256);
    BinaryReadTransfer transfer;
    transfer.SetupRead(blocks.Source(), 0, blocks.GetLength(), 0);
    object.VirtualRedirectTransfer(transfer);
    transfer.EndRead();
}
