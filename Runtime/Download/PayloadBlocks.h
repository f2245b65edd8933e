#pragma once

#include <atomic>
#include <cstdint>

// The payload of an archive kept in memory, in fixed blocks of 102,400 bytes
// so that a large payload needs no single large allocation and is never
// copied again: the persistent manager reads the serialized files straight
// from the blocks. The pointer array is sized once for the announced payload;
// each block is allocated when the first byte lands in it, so an archive that
// announces more than it delivers costs only what it delivered.
//
// Threads: one writer (the feeding thread). Readers on other threads look only
// at bytes below a processed size that the writer published after writing
// them; the array pointer itself is published with release ordering.
class PayloadBlocks
{
public:
    static constexpr uint32_t kBlockSize = 102400;

    PayloadBlocks() = default;
    ~PayloadBlocks();
    PayloadBlocks(const PayloadBlocks&) = delete;
    PayloadBlocks& operator=(const PayloadBlocks&) = delete;

    // Sizes the array for totalSize / kBlockSize + 1 blocks. False, after the
    // console message, when the array cannot be had.
    bool Create(uint32_t totalSize);
    bool IsCreated() const { return Get() != nullptr; }

    // Copies the bytes to the payload offset, splitting at block boundaries.
    // False, after the console message, when a block cannot be had or the
    // bytes reach past the last block; nothing is written from there on.
    bool Write(uint32_t offset, const uint8_t* data, uint32_t size);

    // Null until Create.
    uint8_t** Get() const { return m_Blocks.load(std::memory_order_acquire); }
    uint32_t GetBlockCount() const { return m_BlockCount; }

private:
    std::atomic<uint8_t**> m_Blocks{nullptr};
    // Written once, before m_Blocks is published.
    uint32_t m_BlockCount = 0;
};
