/*
 * Puts three sources of raw memory behind one pair of Allocate and Deallocate calls: the labelled
 * engine heap, one caller-owned block and a growing chain of heap blocks. The two bump allocators
 * hold a cursor as an integer address, round it up to the requested alignment and move it past the
 * bytes handed out. In the chain, a request that does not fit appends a block, which becomes the
 * current one, and Reset frees the whole list and returns the allocator to its empty state.
 */
#include "Runtime/Animation/motive/Memory.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>

namespace motive
{
namespace memory
{
void* MotiveAllocator::Allocate(size_t size, size_t alignment)
{
    return MemAllocEx(size, int(alignment), m_Label, 0, __FILE__, __LINE__);
}

void MotiveAllocator::Deallocate(void* pointer)
{
    MemFree(pointer, m_Label);
}

InPlaceAllocator::InPlaceAllocator(void* block, size_t size)
    : m_Cursor(reinterpret_cast<uintptr_t>(block)), m_Start(reinterpret_cast<uintptr_t>(block)), m_Size(size)
{
}

void* InPlaceAllocator::Allocate(size_t size, size_t alignment)
{
    // With a 64-byte block at 0x1000 and the cursor at 0x100A, a 16-aligned request starts at
    // 0x1010, leaving 48 bytes: 48 fits, 49 answers null.
    const uintptr_t start = AlignAddress(m_Cursor, alignment);
    // Compared as sizes so that a huge request cannot wrap the address.
    if (start - m_Start > m_Size || size > m_Size - (start - m_Start))
        return nullptr;
    m_Cursor = start + size;
    return reinterpret_cast<void*>(start);
}

// The header and its data share one heap allocation, so freeing the header address releases both.
// On failure no member has changed, and the chain stays usable.
ChainedAllocator::Block* ChainedAllocator::AppendBlock(size_t dataSize)
{
    // The header, padding up to the 16-aligned data, and the data.
    const size_t headerSpan = AlignAddress(sizeof(Block), kBlockAlignment);
    // Without this test the sum below could wrap to a small number, and the block would claim more
    // data than it has.
    if (dataSize > SIZE_MAX - headerSpan)
        return nullptr;
    void* memory = MemAllocEx(headerSpan + dataSize, int(kBlockAlignment), kMemAnimation,
                              kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->data = static_cast<uint8_t*>(memory) + headerSpan;
    block->dataSize = dataSize;
    if (m_Current != nullptr)
    {
        // Blocks after the current one (left by a Reserve) stay in the chain behind the new one.
        block->next = m_Current->next;
        m_Current->next = block;
    }
    else
    {
        m_First = block;
    }
    m_Current = block;
    m_Cursor = reinterpret_cast<uintptr_t>(block->data);
    return block;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment)
{
    // The first block is taken on first use, so an unused allocator costs no heap memory.
    if (m_Current == nullptr && AppendBlock(m_BlockSize) == nullptr)
        return nullptr;
    // The fit test counts alignment - 1 bytes of padding whatever the cursor.
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_Current->data) + m_Current->dataSize;
    const size_t room = size_t(end - m_Cursor);
    // A 16-aligned request of 64 bytes needs 79 bytes of room here, even when the cursor is
    // already aligned.
    if (alignment - 1 > room || size > room - (alignment - 1))
    {
        // Block data starts 16-aligned, so only a stricter alignment needs padding room.
        const size_t needed = alignment <= kBlockAlignment ? size : size + alignment - 1;
        if (AppendBlock(std::max(m_BlockSize, needed)) == nullptr)
            return nullptr;
    }
    const uintptr_t start = AlignAddress(m_Cursor, alignment);
    m_Cursor = start + size;
    return reinterpret_cast<void*>(start);
}

void ChainedAllocator::Reserve(size_t size)
{
    if (size == 0)
        return;
    // The result can be ignored: after a failed append, the next Allocate works from the state
    // that was there before.
    AppendBlock(m_Current == nullptr ? size : std::max(m_BlockSize, size));
}

void ChainedAllocator::Reset()
{
    Block* block = m_First;
    while (block != nullptr)
    {
        // The link lives inside the block, so it must be read before the block is freed.
        Block* next = block->next;
        MemFree(block, kMemAnimation);
        block = next;
    }
    // A null current block makes the next Allocate start a fresh chain. NewBlobRoot relies on this
    // for its second try.
    m_First = nullptr;
    m_Current = nullptr;
    m_Cursor = 0;
}

const ChainedAllocator::Block* ChainedAllocator::BlockAt(int index) const
{
    // An index past the end walks off the list and gives null, which the callers turn into 0 or
    // false.
    const Block* block = m_First;
    for (int i = 0; block != nullptr && i < index; ++i)
        block = block->next;
    return block;
}

int ChainedAllocator::GetBlockCount() const
{
    int count = 0;
    for (const Block* block = m_First; block != nullptr; block = block->next)
        ++count;
    return count;
}

size_t ChainedAllocator::GetBlockDataSize(int index) const
{
    const Block* block = BlockAt(index);
    return block != nullptr ? block->dataSize : 0;
}

bool ChainedAllocator::BlockContains(int index, const void* pointer) const
{
    const Block* block = BlockAt(index);
    if (block == nullptr)
        return false;
    const auto* p = static_cast<const uint8_t*>(pointer);
    return p >= block->data && p < block->data + block->dataSize;
}
} // namespace memory
} // namespace motive
