#pragma once

#include "Runtime/serialize/SerializationTypes.h"

#include <string>

// A source of bytes divided into blocks of one fixed size: block b covers
// positions [b * block size, (b + 1) * block size), the last one possibly shorter.
// Positions and sizes are unsigned 32-bit byte counts.
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;

    // Copies bytes without going through the block cache.
    virtual void ReadRange(void* buffer, UInt32 position, UInt32 size) = 0;
    // Makes the block's bytes addressable as [begin, end); a block at or past
    // the end of the source is empty.
    virtual void AcquireBlock(UInt32 block, UInt8** begin, UInt8** end) = 0;
    virtual void ReleaseBlock(UInt32 block) = 0;
    virtual UInt32 GetBlockSize() const = 0;
    // Used in messages.
    virtual std::string GetSourceName() const = 0;
    virtual UInt32 GetLength() const = 0;
    // The whole data where it is one piece of memory; otherwise logs the error
    // "GetAddressOfMemory called on CacheReaderBase which does not support it" and answers null.
    virtual void* GetAddressOfMemory();
};

// Copies [position, position + size) through the source's blocks.
void ReadFromCacheReader(CacheReaderBase& source, void* destination, UInt32 position, UInt32 size);
