/*
 * Supplies liblzma with allocation callbacks that reuse one dictionary buffer between decoders.
 * AllocateForDecoder lends the buffer out and FreeForDecoder recognises it by its address and
 * takes it back, with the in-use flag and the pointer guarded by one mutex. Other requests, and
 * those made while the buffer is lent out, go to the memory manager.
 */
#include "Runtime/Download/LzmaAllocator.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <cstdint>
#include <limits>

namespace
{
constexpr int kDecoderAlignment = 16;

// Guards s_SharedDictionary and s_SharedDictionaryInUse.
Mutex s_SharedDictionaryMutex;
void* s_SharedDictionary = nullptr;
bool s_SharedDictionaryInUse = false;

void* AllocateForDecoder(void*, size_t count, size_t size)
{
    // A product that would overflow must fail here, or the decoder would get a block smaller than
    // it asked for.
    if (size != 0 && count > std::numeric_limits<size_t>::max() / size)
        return nullptr;
    const size_t bytes = count * size;
    if (bytes == kSharedLzmaDictionarySize)
    {
        // Held across the first allocation, so two decoders starting together cannot both create
        // the buffer.
        MutexLock lock(s_SharedDictionaryMutex);
        if (!s_SharedDictionaryInUse)
        {
            if (s_SharedDictionary == nullptr)
                s_SharedDictionary = MemAllocEx(bytes, kDecoderAlignment, kMemFile,
                                                kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
            // If the buffer could not be allocated, the request falls through to an ordinary
            // allocation.
            if (s_SharedDictionary != nullptr)
            {
                s_SharedDictionaryInUse = true;
                return s_SharedDictionary;
            }
        }
    }
    // liblzma reports a null result as LZMA_MEM_ERROR.
    return MemAllocEx(bytes, kDecoderAlignment, kMemFile, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                      __LINE__);
}

void FreeForDecoder(void*, void* pointer)
{
    if (pointer == nullptr)
        return;
    {
        MutexLock lock(s_SharedDictionaryMutex);
        if (pointer == s_SharedDictionary)
        {
            s_SharedDictionaryInUse = false;
            return;
        }
    }
    MemFree(pointer, kMemFile);
}

const lzma_allocator kLzmaAllocator = {&AllocateForDecoder, &FreeForDecoder, nullptr};
} // namespace

const lzma_allocator* GetLzmaAllocator()
{
    return &kLzmaAllocator;
}

bool IsSharedLzmaDictionaryInUse()
{
    MutexLock lock(s_SharedDictionaryMutex);
    return s_SharedDictionaryInUse;
}

void FreeSharedLzmaDictionary()
{
    MutexLock lock(s_SharedDictionaryMutex);
    // A buffer still lent to a decoder is left alone.
    if (s_SharedDictionary != nullptr && !s_SharedDictionaryInUse)
    {
        MemFree(s_SharedDictionary, kMemFile);
        s_SharedDictionary = nullptr;
    }
}
