#include "Runtime/serialize/BlockCacheReader.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialize/ResourceImage.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace
{
constexpr int kCorruptedFileLogMode = 17;
constexpr UInt32 kAlignment = 4;
} // namespace

void BlockCacheReader::Init(CacheReaderBase& source, UInt32 position, UInt32 size)
{
    m_Source = &source;
    m_BlockSize = source.GetBlockSize();
    m_RangeStart = position;
    m_RangeEnd = UInt64(position) + size;
    m_OutOfData = false;
    m_Block = -1;

    const UInt32 block = position / m_BlockSize;
    AcquireBlockAt(block);
    // The first block never shows bytes past the range.
    const UInt64 blockStart = UInt64(block) * m_BlockSize;
    if (m_RangeEnd - blockStart < UInt64(m_End - m_Begin))
        m_End = m_Begin + (m_RangeEnd - blockStart);
    SetPosition(position);
}

void BlockCacheReader::SetResourceImages(ResourceImage* gpu, ResourceImage* image, ResourceImage* streaming)
{
    m_ResourceImages[kResourceImageGPU] = gpu;
    m_ResourceImages[kResourceImage] = image;
    m_ResourceImages[kStreamingResourceImage] = streaming;
}

void BlockCacheReader::ActivateResourceImage(ActiveResourceImage which)
{
    m_ActiveResourceImage = which >= 0 && which < kResourceImageCount ? m_ResourceImages[which] : nullptr;
}

void BlockCacheReader::AcquireBlockAt(UInt32 block)
{
    m_Source->AcquireBlock(block, &m_Begin, &m_End);
    m_Block = block;
    m_Cursor = m_Begin;
}

void BlockCacheReader::ReleaseCurrentBlock()
{
    if (m_Block >= 0)
        m_Source->ReleaseBlock(UInt32(m_Block));
    m_Block = -1;
}

UInt32 BlockCacheReader::GetPosition() const
{
    if (m_Block < 0)
        return 0;
    return UInt32(UInt64(m_Cursor - m_Begin) + UInt64(m_Block) * m_BlockSize);
}

UInt64 BlockCacheReader::GetBytesLeft() const
{
    const UInt64 position = GetPosition();
    return !m_OutOfData && position < m_RangeEnd ? m_RangeEnd - position : 0;
}

void BlockCacheReader::LogOutOfBounds(UInt64 end, const char* sign, UInt64 bound)
{
    const std::string name = m_Source->GetSourceName();
    char message[1024];
    std::snprintf(message, sizeof(message),
                  "The file '%s' is corrupted! Remove it and launch nexil again!\n[Position out of bounds! %zu %s %zu]",
                  name.c_str(), size_t(end), sign, size_t(bound));
    LogString(message, 0, __FILE__, __LINE__, kCorruptedFileLogMode);
}

void BlockCacheReader::EnterOutOfData()
{
    m_OutOfData = true;
    // No fast path may find bytes in the current block again.
    m_End = m_Cursor;
}

bool BlockCacheReader::CheckRange(UInt64 position, UInt64 size)
{
    if (m_OutOfData)
        return false;
    const UInt64 end = position + size;
    const UInt64 length = m_Source->GetLength();
    if (length < end)
        LogOutOfBounds(end, ">", length);
    else if (m_RangeEnd < end)
        LogOutOfBounds(end, ">", m_RangeEnd);
    else if (position < m_RangeStart)
        LogOutOfBounds(end, "<", m_RangeStart);
    else
        return true;
    EnterOutOfData();
    return false;
}

void BlockCacheReader::SetPosition(UInt32 position)
{
    if (!CheckRange(position, 0))
        return;
    const UInt32 block = position / m_BlockSize;
    if (SInt64(block) != m_Block)
    {
        ReleaseCurrentBlock();
        AcquireBlockAt(block);
    }
    m_Cursor = m_Begin + (position - UInt64(block) * m_BlockSize);
}

void BlockCacheReader::Read(void* buffer, UInt32 size)
{
    UInt64 position = GetPosition();
    if (!CheckRange(position, size))
    {
        std::memset(buffer, 0, size);
        return;
    }
    // A value spans at most two blocks; the loop also keeps longer reads inside each block.
    UInt8* out = static_cast<UInt8*>(buffer);
    UInt64 left = size;
    while (left > 0)
    {
        SetPosition(UInt32(position));
        const UInt64 inBlock = std::min<UInt64>(left, UInt64(m_End - m_Cursor));
        if (inBlock == 0)
        {
            std::memset(out, 0, size_t(left));
            return;
        }
        std::memcpy(out, m_Cursor, size_t(inBlock));
        m_Cursor += inBlock;
        out += inBlock;
        position += inBlock;
        left -= inBlock;
    }
    // Like the fast path, a read that ends at a block end leaves the cursor there.
}

void BlockCacheReader::ReadBytes(void* buffer, UInt32 size)
{
    if (UInt64(m_End - m_Cursor) >= size)
    {
        std::memcpy(buffer, m_Cursor, size);
        m_Cursor += size;
        return;
    }
    UInt64 position = GetPosition();
    if (!CheckRange(position, size))
    {
        std::memset(buffer, 0, size);
        return;
    }

    UInt8* out = static_cast<UInt8*>(buffer);
    UInt64 left = size;
    if (position % m_BlockSize != 0)
    {
        const UInt64 head = std::min<UInt64>(left, m_BlockSize - position % m_BlockSize);
        Read(out, UInt32(head));
        out += head;
        position += head;
        left -= head;
    }

    const UInt64 limit = std::min<UInt64>(m_Source->GetLength(), position + left);
    const UInt64 whole = limit > position ? (limit - position) / m_BlockSize * m_BlockSize : 0;
    if (whole > 0)
    {
        m_Source->ReadRange(out, UInt32(position), UInt32(whole));
        out += whole;
        position += whole;
        left -= whole;
        SetPosition(UInt32(position));
    }

    while (left > 0)
    {
        const UInt64 piece = std::min<UInt64>(left, m_BlockSize);
        Read(out, UInt32(piece));
        out += piece;
        left -= piece;
    }
}

void BlockCacheReader::Skip(UInt32 size)
{
    if (UInt64(m_End - m_Cursor) >= size)
        m_Cursor += size;
    else
        SetPosition(UInt32(std::min<UInt64>(UInt64(GetPosition()) + size, UINT32_MAX)));
}

void BlockCacheReader::Align()
{
    const UInt64 offset = UInt64(m_Cursor - m_Begin);
    const UInt64 aligned = (offset + kAlignment - 1) / kAlignment * kAlignment;
    if (m_OutOfData)
        return;
    if (aligned <= UInt64(m_End - m_Begin))
        m_Cursor = m_Begin + aligned;
    else
        SetPosition(UInt32(UInt64(m_Block) * m_BlockSize + aligned));
}

UInt32 BlockCacheReader::End()
{
    const UInt32 position = GetPosition();
    CheckRange(position, 0);
    ReleaseCurrentBlock();
    return position;
}

const UInt8* BlockCacheReader::GetResourceImageData(UInt32 offset, UInt64 size)
{
    if (m_ActiveResourceImage == nullptr || m_ActiveResourceImage->GetData() == nullptr)
    {
        const std::string message = "Resource image for '" + GetSourceName() + "' couldn't be loaded!";
        LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
        return nullptr;
    }
    // The offset and size come from the file.
    const UInt64 end = UInt64(offset) + size;
    if (end > m_ActiveResourceImage->GetSize())
    {
        const std::string name = m_ActiveResourceImage->GetPath();
        char message[1024];
        std::snprintf(message, sizeof(message),
                      "The file '%s' is corrupted! Remove it and launch nexil again!\n[Position out of bounds! %zu %s "
                      "%zu]",
                      name.c_str(), size_t(end), ">", size_t(m_ActiveResourceImage->GetSize()));
        LogString(message, 0, __FILE__, __LINE__, kCorruptedFileLogMode);
        return nullptr;
    }
    return m_ActiveResourceImage->GetData() + offset;
}

void BlockCacheReader::GetStreamingInfo(UInt32 offset, UInt32 size, StreamingInfo& out) const
{
    out.offset = offset;
    out.size = size;
    out.path = m_ActiveResourceImage != nullptr ? m_ActiveResourceImage->GetPath() : std::string();
}
