#pragma once

#include "Runtime/Download/FileStream.h"
#include "Runtime/Download/PayloadBlocks.h"

#include <atomic>
#include <cstdint>

// A plain payload ("NexilRaw" archives) kept in memory blocks as it arrives.
class UncompressedFileStream : public FileStream
{
public:
    UncompressedFileStream() = default;

    // Lists the file only once its data is complete (end <= the bytes written).
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    // Final directory read and CRC check.
    void Finish() override;
    // Bytes past the announced total are dropped with the error "Processing
    // more than expected"; the processed count still grows, so that the web
    // stream's length check fails.
    void FeedData(const uint8_t* data, uint32_t size) override;
    int GetStreamKind() const override { return kUncompressedMemory; }
    uint32_t GetTotalSize() const override { return m_TotalSize; }
    uint32_t GetProcessedSize() const override { return m_ProcessedSize.load(std::memory_order_acquire); }

    // The archive's complete size minus its header size; set by the creator
    // before the first FeedData.
    void SetTotalSize(uint32_t size) { m_TotalSize = size; }

    // As CompressedFileStreamMemory::TryReadDirectory.
    bool TryReadDirectory(bool tentative);
    const PayloadBlocks& GetBlocks() const { return m_Blocks; }

private:
    uint32_t m_TotalSize = 0;
    // Bytes received, dropped ones included.
    std::atomic<uint32_t> m_ProcessedSize{0};
    // Bytes in the blocks; published (release) after they were written.
    std::atomic<uint32_t> m_WrittenSize{0};
    PayloadBlocks m_Blocks;
};
