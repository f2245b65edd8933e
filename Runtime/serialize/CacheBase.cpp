#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialize/CacheReaderBase.h"
#include "Runtime/serialize/CacheWriterBase.h"

#include <algorithm>
#include <cstring>

void* CacheReaderBase::GetAddressOfMemory()
{
    LogString("GetAddressOfMemory called on CacheReaderBase which does not support it", 0, __FILE__, __LINE__,
              kLogModeError);
    return nullptr;
}

void* CacheWriterBase::GetAddressOfMemory()
{
    LogString("GetAddressOfMemory called on CacheWriterBase which does not support it", 0, __FILE__, __LINE__,
              kLogModeError);
    return nullptr;
}

void ReadFromCacheReader(CacheReaderBase& source, void* destination, UInt32 position, UInt32 size)
{
    if (size == 0)
        return;
    const UInt64 blockSize = source.GetBlockSize();
    const UInt64 begin = position;
    const UInt64 end = begin + size;
    UInt8* out = static_cast<UInt8*>(destination);
    // Whatever the source does not hold reads as zero.
    std::memset(out, 0, size);
    for (UInt64 block = begin / blockSize; block <= (end - 1) / blockSize; ++block)
    {
        UInt8* blockBegin = nullptr;
        UInt8* blockEnd = nullptr;
        source.AcquireBlock(UInt32(block), &blockBegin, &blockEnd);
        const UInt64 blockStart = block * blockSize;
        const UInt64 available = UInt64(blockEnd - blockBegin);
        const UInt64 from = std::max(begin, blockStart);
        const UInt64 to = std::min(end, blockStart + available);
        if (to > from)
            std::memcpy(out + (from - begin), blockBegin + (from - blockStart), size_t(to - from));
        source.ReleaseBlock(UInt32(block));
    }
}
