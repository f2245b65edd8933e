#pragma once

#include "Runtime/serialize/CacheWriterBase.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <cstddef>
#include <cstring>

// The cursor over a sink's blocks through which binary transfers write one
// object. After any write the cursor lies before its block's end.
class BlockCacheWriter
{
public:
    BlockCacheWriter() = default;
    BlockCacheWriter(const BlockCacheWriter&) = delete;
    BlockCacheWriter& operator=(const BlockCacheWriter&) = delete;

    // Acquires block 0 and places the cursor at its start.
    void Init(CacheWriterBase& sink);

    // The fast path of every basic value.
    template <class T> void Write(const T& data)
    {
        if (m_End - m_Cursor > ptrdiff_t(sizeof(T)))
        {
            std::memcpy(m_Cursor, &data, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
        {
            Write(&data, UInt32(sizeof(T)));
        }
    }
    // The slow path: a value that reaches its block's end.
    void Write(const void* data, UInt32 size);
    void WriteBytes(const void* data, UInt32 size);
    // Writes zero bytes up to the next multiple of 4.
    void Align();
    UInt32 GetPosition() const;
    void SetPosition(UInt32 position);
    // Releases the block and tells the sink the final length; false when the
    // sink refused it or a block could not be had.
    bool FinishWriting();

private:
    void AcquireBlockAt(UInt32 block);

    UInt8* m_Cursor = nullptr;
    UInt8* m_Begin = nullptr;
    UInt8* m_End = nullptr;
    SInt64 m_Block = -1;
    CacheWriterBase* m_Sink = nullptr;
    UInt32 m_BlockSize = 0;
    // A block could not be had: later bytes are dropped and writing fails.
    bool m_Failed = false;
};
