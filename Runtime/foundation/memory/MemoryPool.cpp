/*
 * Hands out fixed-size blocks cut from larger allocations called bubbles, and keeps a registry of
 * pools. Free blocks form a linked list whose links sit inside the blocks themselves, so taking or
 * returning a block only moves the list head, and a new bubble is fetched when the list is empty.
 * Bubbles go back to the memory manager together, not block by block. Registered pools are
 * destroyed by the registry's clean-up.
 */
#include "Runtime/foundation/memory/MemoryPool.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <cstring>
#include <new>

namespace
{
constexpr int kBubbleAlignment = 16;
constexpr int kBubbleAllocationLine = 102;
constexpr int kOutOfMemoryLogLine = 125;
constexpr int kOversizeLogLine = 144;

// Free-list links are read and written bytewise: a block size that is not a
// multiple of the pointer size leaves blocks unaligned for a pointer.
void* ReadLink(const void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof(next));
    return next;
}

void WriteLink(void* block, void* next)
{
    std::memcpy(block, &next, sizeof(next));
}
} // namespace

// The block count divides by the raised m_BlockSize, not by the argument, so m_BlockSize must be
// declared before m_BlocksPerBubble.
MemoryPool::MemoryPool(bool, const char*, int blockSize, int bubbleSize, MemoryLabel label)
    : m_BlockSize(blockSize > kMinBlockSize ? blockSize : kMinBlockSize), m_BubbleSize(bubbleSize),
      m_BlocksPerBubble(uint32_t(bubbleSize) / uint32_t(m_BlockSize)), m_Bubbles(label),
      m_HeadOfFreeList(nullptr), m_Label(label)
{
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
}

void MemoryPool::AllocNewBubble()
{
    // A bubble smaller than one block would hold nothing.
    if (m_BlocksPerBubble == 0)
        return;

    void* bubble = MemAllocEx(size_t(m_BubbleSize), kBubbleAlignment, m_Label, 0, "", kBubbleAllocationLine);
    void** entry = bubble != nullptr ? m_Bubbles.push_back_uninitialized() : nullptr;
    if (entry == nullptr)
    {
        MemFree(bubble, m_Label);
        LogString("out of memory!", 0, "", kOutOfMemoryLogLine, kLogModeError);
        return;
    }
    *entry = bubble;

    char* block = static_cast<char*>(bubble);
    // Stops one short of the last block, which is linked separately. With 24-byte blocks and a
    // 100-byte bubble there are 4 blocks, at offsets 0, 24, 48 and 72; three get links here and
    // the last 4 bytes stay unused.
    for (uint32_t i = 0; i + 1 < m_BlocksPerBubble; ++i, block += m_BlockSize)
        WriteLink(block, block + m_BlockSize);
    WriteLink(block, m_HeadOfFreeList);
    m_HeadOfFreeList = bubble;
}

void* MemoryPool::Allocate(size_t size)
{
    if (size > size_t(m_BlockSize))
    {
        const std::string message = FormatString(
            "requested larger amount than block size! requested: %d, blocksize: %d", int(size), m_BlockSize);
        LogString(message.c_str(), 0, "", kOversizeLogLine, kLogModeError);
        return nullptr;
    }

    if (m_HeadOfFreeList == nullptr)
    {
        AllocNewBubble();
        // AllocNewBubble returns no status; a list that is still empty is the sign that it failed.
        if (m_HeadOfFreeList == nullptr)
            return nullptr;
    }

    void* block = m_HeadOfFreeList;
    m_HeadOfFreeList = ReadLink(block);
    return block;
}

// The block must come from this pool. Its first bytes are overwritten by the link, and it is the
// next one Allocate hands out.
void MemoryPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    WriteLink(block, m_HeadOfFreeList);
    m_HeadOfFreeList = block;
}

// Invalidates every block still in use. The head must be reset because it may point into a freed
// bubble; the next Allocate then starts a new one.
void MemoryPool::DeallocateAll()
{
    for (void* bubble : m_Bubbles)
        MemFree(bubble, m_Label);
    m_Bubbles.clear();
    m_HeadOfFreeList = nullptr;
}

namespace
{
using MemoryPoolList = dynamic_array<MemoryPool*>;

// Main thread only.
MemoryPoolList* g_MemoryPools = nullptr;

MemoryPoolList& GetMemoryPoolList()
{
    // A pool registered before the start-up records ran (from a static
    // initializer) still finds the registry.
    if (g_MemoryPools == nullptr)
        g_MemoryPools = new (MemAlloc(sizeof(MemoryPoolList), kMemPoolAlloc)) MemoryPoolList(kMemPoolAlloc);
    return *g_MemoryPools;
}

void InitializeMemoryPoolRegistry()
{
    GetMemoryPoolList();
}

void CleanupMemoryPoolRegistry()
{
    if (g_MemoryPools == nullptr)
        return;
    for (MemoryPool* pool : *g_MemoryPools)
    {
        // The destructor gives back the bubbles and the bubble array.
        pool->~MemoryPool();
        MemFree(pool, kMemPoolAlloc);
    }
    g_MemoryPools->~MemoryPoolList();
    MemFree(g_MemoryPools, kMemPoolAlloc);
    g_MemoryPools = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_MemoryPoolRegistryRecord(InitializeMemoryPoolRegistry, CleanupMemoryPoolRegistry,
                                                               0);
} // namespace

// The registry takes ownership: its clean-up runs the destructor and passes the pointer to
// MemFree, so the pool must have been built in memory from MemAlloc.
void RegisterMemoryPool(MemoryPool* pool)
{
    GetMemoryPoolList().push_back(pool);
}

int GetRegisteredMemoryPoolCount()
{
    return g_MemoryPools == nullptr ? 0 : int(g_MemoryPools->size());
}

// Needs an existing registry and an index from 0 to the registered count minus 1.
MemoryPool* GetRegisteredMemoryPool(int index)
{
    return (*g_MemoryPools)[size_t(index)];
}
