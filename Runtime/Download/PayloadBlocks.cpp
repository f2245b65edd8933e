/*
 * Spreads one linear payload over separately allocated blocks. Create reserves only the pointer
 * array and publishes it, Write allocates blocks as bytes reach them, and the destructor frees
 * both. Write refuses everything until Create has succeeded.
 */
#include "Runtime/Download/PayloadBlocks.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kBlockAlignment = 16;
} // namespace

PayloadBlocks::~PayloadBlocks()
{
    uint8_t** blocks = m_Blocks.load(std::memory_order_acquire);
    if (blocks == nullptr)
        return;
    for (uint32_t i = 0; i < m_BlockCount; ++i)
    {
        if (blocks[i] != nullptr)
            MemFree(blocks[i], kMemFile);
    }
    MemFree(blocks, kMemFile);
}

bool PayloadBlocks::Create(uint32_t totalSize)
{
    // The extra block holds the remainder: 250,000 bytes give 2 + 1 = 3 blocks. An exact multiple
    // gets a spare pointer, and a total of 0 still gets one block.
    const uint32_t count = totalSize / kBlockSize + 1;
    void* array = MemAllocEx(sizeof(uint8_t*) * size_t(count), kBlockAlignment, kMemFile,
                             kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (array == nullptr)
    {
        PrintConsole("Could not allocate decompress buffer blocks array (size %d)\n", int(totalSize));
        return false;
    }
    // Null marks a block not yet allocated; Write and the destructor both test for it.
    std::memset(array, 0, sizeof(uint8_t*) * size_t(count));
    m_BlockCount = count;
    m_Blocks.store(static_cast<uint8_t**>(array), std::memory_order_release);
    return true;
}

bool PayloadBlocks::Write(uint32_t offset, const uint8_t* data, uint32_t size)
{
    uint8_t** blocks = m_Blocks.load(std::memory_order_relaxed);
    // The sum is taken in 64 bits, since offset + size could wrap in 32 and pass the check.
    if (blocks == nullptr || uint64_t(offset) + size > uint64_t(m_BlockCount) * kBlockSize)
        return false;
    while (size > 0)
    {
        const uint32_t index = offset / kBlockSize;
        const uint32_t inBlock = offset % kBlockSize;
        if (blocks[index] == nullptr)
        {
            blocks[index] = static_cast<uint8_t*>(MemAllocEx(kBlockSize, kBlockAlignment, kMemFile,
                                                             kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                                                             __LINE__));
            if (blocks[index] == nullptr)
            {
                PrintConsole("Could not allocate small decompress buffer block (size %d)\n", int(kBlockSize));
                return false;
            }
        }
        // With offset 102,000 and 1,000 bytes, 400 fill block 0 and 600 start block 1.
        const uint32_t piece = std::min(size, kBlockSize - inBlock);
        std::memcpy(blocks[index] + inBlock, data, piece);
        data += piece;
        offset += piece;
        size -= piece;
    }
    return true;
}
