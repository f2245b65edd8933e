#pragma once

#include "Runtime/Download/FileStream.h"
#include "Runtime/Download/PayloadBlocks.h"

#include <lzma.h>

#include <atomic>
#include <cstdint>

// A payload that is one raw LZMA stream behind the 13-byte header of the LZMA
// "alone" format: five property bytes (lc/lp/pb and the dictionary size),
// then the uncompressed size as 8 bytes little-endian, of which the low 32
// bits count. The stream may end with or without an end marker. The header
// must come whole in the first piece; each piece is decompressed as it comes
// and handed to WriteDecompressed.
class CompressedFileStream : public FileStream
{
public:
    static constexpr uint32_t kLzmaHeaderSize = 13;
    static constexpr uint32_t kOutputBufferSize = 0x40000;

    ~CompressedFileStream() override;

    void FeedData(const uint8_t* data, uint32_t size) override;
    uint32_t GetTotalSize() const override { return m_TotalSize; }
    uint32_t GetProcessedSize() const override { return m_ProcessedSize.load(std::memory_order_acquire); }
    // The first size bytes of m_OutputBuffer, which belong at payload offset
    // m_ProcessedSize.
    virtual void WriteDecompressed(uint32_t size) = 0;

protected:
    CompressedFileStream() = default;

    // Ends the decoder and frees the output buffer; the stream ignores any
    // further data.
    void ReleaseDecoder();

    bool m_DecoderReady = false;
    lzma_stream m_Decoder = LZMA_STREAM_INIT;
    // Written once, by the header read, before any payload byte is published.
    uint32_t m_TotalSize = 0;
    // Published (release) after the bytes below it were written.
    std::atomic<uint32_t> m_ProcessedSize{0};
    uint8_t* m_OutputBuffer = nullptr;

private:
    bool ReadLzmaHeader(const uint8_t* data, uint32_t size);
    void DecompressStep(const uint8_t* data, uint32_t size);

    // The decoder reported the end of the stream.
    bool m_StreamEnded = false;
};

// The decompressed payload kept in memory blocks.
class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    CompressedFileStreamMemory() = default;

    // Lists the file only once its data is complete (end <= processed size).
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    // Final directory read, CRC check; the decoder is released, the blocks stay.
    void Finish() override;
    int GetStreamKind() const override { return kCompressedMemory; }
    void WriteDecompressed(uint32_t size) override;

    // True while the blocks do not exist yet. Otherwise reads the directory
    // from the first block (so it must lie within the first 102,400 payload
    // bytes); a tentative read leaves no error behind, since the directory may
    // simply be incomplete.
    bool TryReadDirectory(bool tentative);
    const PayloadBlocks& GetBlocks() const { return m_Blocks; }

private:
    PayloadBlocks m_Blocks;
};
