/*
 * Stores payload pieces in blocks and lists the files they contain. FeedData appends at the
 * processed count and then publishes the new counts; TryReadDirectory parses the start of the
 * payload, and AddFile accepts a file only when its end lies within the written bytes.
 */
#include "Runtime/Download/UncompressedFileStream.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <algorithm>
#include <limits>

void UncompressedFileStream::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    // Dropped bytes count as processed but never reached the blocks.
    if (end > m_WrittenSize.load(std::memory_order_acquire))
        return;
    m_Files.push_back({name, end, m_Blocks.Get(), start});
}

void UncompressedFileStream::Finish()
{
    TryReadDirectory(false);
    CheckCRC();
}

void UncompressedFileStream::FeedData(const uint8_t* data, uint32_t size)
{
    if (HasError())
        return;
    if (!m_Blocks.IsCreated() && !m_Blocks.Create(m_TotalSize))
    {
        SetError(FormatString("Could not allocate decompress buffer blocks array (size %d)", int(m_TotalSize)));
        return;
    }
    const uint32_t offset = m_ProcessedSize.load(std::memory_order_relaxed);
    // Saturates instead of wrapping, so an oversized payload can't come back under the total.
    const uint32_t processed =
        uint32_t(std::min<uint64_t>(uint64_t(offset) + size, std::numeric_limits<uint32_t>::max()));
    // The whole piece is dropped, not just its excess: with a total of 1,000 and 900 processed,
    // 200 more bytes make 1,100 and none of them is stored.
    if (m_TotalSize < processed)
    {
        ErrorString(FormatString("Processing more than expected, %d < %d", int(processed), int(m_TotalSize)).c_str());
        m_ProcessedSize.store(processed, std::memory_order_release);
        return;
    }
    if (!m_Blocks.Write(offset, data, size))
    {
        SetError(FormatString("Could not allocate small decompress buffer block (size %d)",
                              int(PayloadBlocks::kBlockSize)));
        return;
    }
    m_ProcessedSize.store(processed, std::memory_order_release);
    m_WrittenSize.store(processed, std::memory_order_release);
}

bool UncompressedFileStream::TryReadDirectory(bool tentative)
{
    uint8_t** blocks = m_Blocks.Get();
    if (blocks == nullptr)
        return true;
    // Blocks are not contiguous in memory, so the directory is read from the first one only, at
    // most 102,400 bytes.
    const uint32_t available = std::min(m_WrittenSize.load(std::memory_order_acquire), PayloadBlocks::kBlockSize);
    const uint8_t* directory = available > 0 ? blocks[0] : nullptr;
    return tentative ? ParseDirectory(directory, available) : ReadDirectory(directory, available);
}
