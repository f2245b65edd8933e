#pragma once

#include "Runtime/foundation/memory/MemoryLabel.h"

#include <cstddef>
#include <cstdint>

// Allocation options: a caller that sets this bit accepts a null result, and a
// failed allocation then skips the out-of-memory report.
constexpr uint32_t kAllocateOptionReturnNullIfOutOfMemory = 1u;

// Alignments are rounded up to a multiple of this.
constexpr int kDefaultMemoryAlignment = 16;

// The allocation calls. File and line name the call site; they only appear in
// the out-of-memory report, and most call sites pass an empty file name.
void* MemAlloc(size_t size, MemoryLabel label, int alignment = kDefaultMemoryAlignment, const char* file = "", int line = 0);
void* MemAllocEx(size_t size, int alignment, MemoryLabel label, uint32_t options, const char* file = "", int line = 0);
void* MemRealloc(void* p, size_t size, int alignment, MemoryLabel label, uint32_t options = 0, const char* file = "",
                 int line = 0);
void MemFree(void* p, MemoryLabel label);

// Per-thread memory: every engine thread runs the set-up when it starts and the
// clean-up when its entry returns. The first set-up on the main thread creates
// the default allocators; the clean-up on the main thread shuts the manager down.
// A stack size of 0 picks the default for the thread.
void InitializeThreadMemory(int stackSize = 0);
void CleanupThreadMemory();

// The registry of memory the manager's allocators do not hand out (graphics
// buffers and textures). A null owner records the key as its own owner.
void RegisterAllocation(const void* key, size_t size, const void* owner, const char* file, int line);
void UnregisterAllocation(const void* key);
