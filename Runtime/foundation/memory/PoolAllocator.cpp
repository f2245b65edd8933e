#include "Runtime/foundation/memory/PoolAllocator.h"

#include <map>

namespace
{
constexpr int kSharedPoolBubbleSize = 32768;
} // namespace

MemoryPool& GetSharedBlockPool(int blockSize)
{
    // The registry owns the pools and frees them at exit; this table only finds them.
    static std::map<int, MemoryPool*> s_Pools;
    MemoryPool*& pool = s_Pools[blockSize];
    if (pool == nullptr)
    {
        void* memory = MemAlloc(sizeof(MemoryPool), kMemPoolAlloc);
        pool = new (memory) MemoryPool(true, "mempoolalloc", blockSize, kSharedPoolBubbleSize, kMemPoolAlloc);
        RegisterMemoryPool(pool);
    }
    return *pool;
}
