#include "Runtime/serialize/BlockCacheWriter.h"

#include <algorithm>

namespace
{
constexpr UInt32 kAlignment = 4;
} // namespace

void BlockCacheWriter::Init(CacheWriterBase& sink)
{
    m_Sink = &sink;
    m_BlockSize = sink.GetBlockSize();
    m_Failed = false;
    m_Block = -1;
    AcquireBlockAt(0);
}

void BlockCacheWriter::AcquireBlockAt(UInt32 block)
{
    m_Sink->AcquireBlock(block, &m_Begin, &m_End);
    m_Block = block;
    m_Cursor = m_Begin;
    if (m_Begin == nullptr || m_Begin == m_End)
        m_Failed = true;
}

UInt32 BlockCacheWriter::GetPosition() const
{
    if (m_Block < 0)
        return 0;
    return UInt32(UInt64(m_Cursor - m_Begin) + UInt64(m_Block) * m_BlockSize);
}

void BlockCacheWriter::SetPosition(UInt32 position)
{
    const UInt32 block = position / m_BlockSize;
    if (SInt64(block) != m_Block)
    {
        if (m_Block >= 0)
            m_Sink->ReleaseBlock(UInt32(m_Block));
        AcquireBlockAt(block);
    }
    if (!m_Failed)
        m_Cursor = m_Begin + (position - UInt64(block) * m_BlockSize);
}

void BlockCacheWriter::Write(const void* data, UInt32 size)
{
    const UInt8* source = static_cast<const UInt8*>(data);
    UInt64 position = GetPosition();
    UInt64 left = size;
    while (left > 0 && !m_Failed)
    {
        const UInt64 room = UInt64(m_End - m_Cursor);
        const UInt64 piece = std::min(left, room);
        std::memcpy(m_Cursor, source, size_t(piece));
        m_Cursor += piece;
        source += piece;
        position += piece;
        left -= piece;
        if (m_Cursor == m_End)
            SetPosition(UInt32(position));
    }
}

void BlockCacheWriter::WriteBytes(const void* data, UInt32 size)
{
    if (UInt64(m_End - m_Cursor) > size)
    {
        std::memcpy(m_Cursor, data, size);
        m_Cursor += size;
        return;
    }
    const UInt8* source = static_cast<const UInt8*>(data);
    UInt64 left = size;
    while (left > 0 && !m_Failed)
    {
        const UInt32 piece = UInt32(std::min<UInt64>(left, m_BlockSize));
        Write(source, piece);
        source += piece;
        left -= piece;
    }
}

void BlockCacheWriter::Align()
{
    static const UInt8 kZeros[kAlignment] = {};
    const UInt32 misalignment = UInt32(m_Cursor - m_Begin) % kAlignment;
    if (misalignment != 0)
        Write(kZeros, kAlignment - misalignment);
}

bool BlockCacheWriter::FinishWriting()
{
    const UInt32 position = GetPosition();
    if (m_Block >= 0)
        m_Sink->ReleaseBlock(UInt32(m_Block));
    m_Block = -1;
    const bool finished = m_Sink->FinishWriting(position);
    return finished && !m_Failed;
}
