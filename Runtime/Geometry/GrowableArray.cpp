/*
 * Stores appended 32-bit values in heap blocks that Add fills from the end of the chain, calling
 * AddBlock until the whole request fits. Collect flattens the chain into a separate buffer, so
 * values added afterwards show up only after another Collect. Release frees blocks and buffer
 * together and leaves the array ready for new values.
 */
#include "Runtime/Geometry/GrowableArray.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <new>

GrowableArray::GrowableArray(MemoryLabel label) : m_Label(label)
{
}

GrowableArray::~GrowableArray()
{
    Release();
}

void GrowableArray::Release()
{
    for (Block* block = m_First; block;)
    {
        // The link lives inside the block being freed, so it is read first.
        Block* next = block->next;
        MemFree(block, m_Label);
        block = next;
    }
    m_First = m_Last = nullptr;
    m_Size = 0;
    if (m_Collected)
        MemFree(m_Collected, m_Label);
    m_Collected = nullptr;
}

bool GrowableArray::AddBlock()
{
    const size_t capacity = m_Last ? 2 * m_Last->capacity : kFirstBlockValues;
    // Keeps the byte count below from wrapping; a capacity that passed this check can also be
    // doubled next time without wrapping.
    if (capacity > (SIZE_MAX - sizeof(Block)) / sizeof(std::uint32_t))
        return false;
    // The block's header and its values in one allocation.
    void* memory = MemAlloc(sizeof(Block) + capacity * sizeof(std::uint32_t), m_Label);
    if (!memory)
        return false;
    Block* block = new (memory) Block{reinterpret_cast<std::uint32_t*>(static_cast<Block*>(memory) + 1), capacity, 0,
                                      nullptr};
    if (m_Last)
        m_Last->next = block;
    else
        m_First = block;
    m_Last = block;
    return true;
}

bool GrowableArray::Add(std::uint32_t value)
{
    return Add(&value, 1);
}

// Adding 3000 values to an empty array makes blocks of 1024 and 2048, then copies 1024 and 1976. A
// count of 0 succeeds and touches nothing.
bool GrowableArray::Add(const std::uint32_t* values, size_t count)
{
    // Room is made first, so that a failure adds nothing.
    size_t room = m_Last ? m_Last->capacity - m_Last->used : 0;
    Block* firstWithRoom = room != 0 ? m_Last : nullptr;
    while (room < count)
    {
        if (!AddBlock())
            return false;
        if (!firstWithRoom)
            firstWithRoom = m_Last;
        room += m_Last->capacity;
    }
    for (Block* block = firstWithRoom; count != 0; block = block->next)
    {
        const size_t taken = std::min(count, block->capacity - block->used);
        std::memcpy(block->values + block->used, values, taken * sizeof(std::uint32_t));
        block->used += taken;
        values += taken;
        count -= taken;
        m_Size += taken;
    }
    return true;
}

const std::uint32_t* GrowableArray::Collect()
{
    // The pointer from an earlier Collect dies here, even if the new allocation then fails.
    if (m_Collected)
        MemFree(m_Collected, m_Label);
    m_Collected = nullptr;
    if (m_Size == 0)
        return nullptr;
    m_Collected = static_cast<std::uint32_t*>(MemAlloc(m_Size * sizeof(std::uint32_t), m_Label));
    if (!m_Collected)
        return nullptr;
    std::uint32_t* out = m_Collected;
    for (const Block* block = m_First; block; block = block->next)
    {
        std::memcpy(out, block->values, block->used * sizeof(std::uint32_t));
        out += block->used;
    }
    return m_Collected;
}
