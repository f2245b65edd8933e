/*
 * Routes the path-finding library's memory requests to the engine's memory manager under one label
 * for allocation and release alike, and screens out null before reallocating or freeing.
 */
#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
constexpr int kNavigationAlignment = 16;
}

void* dtAllocate(size_t size)
{
    return MemAllocEx(size, kNavigationAlignment, kMemNavigation, 0);
}

void* dtReallocate(void* pointer, size_t size)
{
    if (pointer == nullptr)
        return dtAllocate(size);
    return MemRealloc(pointer, size, kNavigationAlignment, kMemNavigation, 0);
}

void dtDeallocate(void* pointer)
{
    if (pointer != nullptr)
        MemFree(pointer, kMemNavigation);
}
