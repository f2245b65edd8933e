#pragma once

#include <lzma.h>

#include <cstddef>

// The allocator of every LZMA decoder of the archive streams. Everything goes
// through the memory manager, except that a request of exactly the archives'
// dictionary size (8 MiB) is served from one dictionary buffer shared by all
// decoders while it is free: allocated on the first such request and kept, so
// that downloads one after another do not each allocate 8 MiB. A second
// decoder running meanwhile gets an ordinary allocation. Freeing the shared
// buffer only marks it free again.
constexpr size_t kSharedLzmaDictionarySize = 0x800000;

const lzma_allocator* GetLzmaAllocator();
// Whether a decoder holds the shared buffer now.
bool IsSharedLzmaDictionaryInUse();
// Runtime clean-up: frees the shared buffer (no decoder may hold it).
void FreeSharedLzmaDictionary();
