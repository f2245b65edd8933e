#pragma once

#include "Runtime/serialize/SerializationTypes.h"

#include <string>

// A sink of bytes in blocks of one fixed size that grows as blocks are acquired.
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;

    // Writing ended at this length; false when the sink cannot hold it.
    virtual bool FinishWriting(UInt32 size) = 0;
    // Makes a writable block available as [begin, end), growing the sink.
    virtual void AcquireBlock(UInt32 block, UInt8** begin, UInt8** end) = 0;
    virtual void ReleaseBlock(UInt32 block) = 0;
    virtual UInt32 GetBlockSize() const = 0;
    virtual std::string GetSourceName() const = 0;
    // Bytes held.
    virtual UInt32 GetLength() const = 0;
    // No writer hands out its memory: logs the error "GetAddressOfMemory called
    // on CacheWriterBase which does not support it" and answers null.
    virtual void* GetAddressOfMemory();
};
