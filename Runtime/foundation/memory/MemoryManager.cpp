// SCAFFOLDING: replaced by the real memory manager.
#include "Runtime/foundation/memory/MemoryManager.h"
#include <cstdlib>
void* MemAlloc(size_t size, MemoryLabel, int, const char*, int) { return std::aligned_alloc(16, (size + 15) & ~size_t(15)); }
void* MemAllocEx(size_t size, int, MemoryLabel l, uint32_t, const char*, int) { return MemAlloc(size, l); }
void* MemRealloc(void* p, size_t size, int, MemoryLabel, uint32_t, const char*, int) { return std::realloc(p, size); }
void MemFree(void* p, MemoryLabel) { std::free(p); }
void InitializeThreadMemory(int) {}
void CleanupThreadMemory() {}
void RegisterAllocation(const void*, size_t, const void*, const char*, int) {}
void UnregisterAllocation(const void*) {}
