#pragma once

#include <cstddef>

// What RegisterAllocation (MemoryManager.h) records for one key.
struct RegisteredAllocation
{
    size_t size;
    const void* owner;
    const char* file; // the caller's text; not copied
    int line;
};

// Reads the entry of a key; false when the key is not registered.
bool FindRegisteredAllocation(const void* key, RegisteredAllocation& entry);
size_t GetRegisteredAllocationCount();
