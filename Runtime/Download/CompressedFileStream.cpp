/*
 * Turns the pieces of an LZMA download into payload bytes as they arrive. The first piece carries
 * the header, from which the decoder and one output buffer are set up; its remainder and the later
 * pieces run through a loop that fills the buffer, hands it to WriteDecompressed and then advances
 * m_ProcessedSize. The memory variant copies the bytes into blocks and reads the archive directory
 * from the first block. Finish belongs after the last piece, because releasing the decoder makes
 * the stream ignore further data.
 */
#include "Runtime/Download/CompressedFileStream.h"

#include "Runtime/Download/LzmaAllocator.h"
#include "Runtime/Download/WebArchiveLimits.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <algorithm>

namespace
{
constexpr uint32_t kLzmaPropertiesSize = 5;
constexpr int kOutputBufferAlignment = 16;
constexpr const char* kDecompressionFailure = "Invalid Nexil Web File (Decompression Failure).";

// Assembled byte by byte, so neither the alignment of the data nor the byte order of the device
// matters: 00 00 10 00 reads as 0x100000.
uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

// The LZMA1 options that the five property bytes describe; the library's
// own code for the error when it refuses them.
lzma_ret DecodeProperties(const uint8_t* properties, lzma_options_lzma& options)
{
    lzma_filter filter = {LZMA_FILTER_LZMA1, nullptr};
    const lzma_ret result = lzma_properties_decode(&filter, GetLzmaAllocator(), properties, kLzmaPropertiesSize);
    if (result != LZMA_OK)
        return result;
    // The library allocated the options with the allocator passed in, so after the copy they must
    // be freed through that same allocator.
    options = *static_cast<lzma_options_lzma*>(filter.options);
    GetLzmaAllocator()->free(GetLzmaAllocator()->opaque, filter.options);
    return LZMA_OK;
}
} // namespace

CompressedFileStream::~CompressedFileStream()
{
    ReleaseDecoder();
}

// Frees only what exists and resets it, so it can be called again, as happens when the destructor
// runs after Finish.
void CompressedFileStream::ReleaseDecoder()
{
    if (m_DecoderReady)
        lzma_end(&m_Decoder);
    m_DecoderReady = false;
    m_StreamEnded = true;
    if (m_OutputBuffer != nullptr)
    {
        MemFree(m_OutputBuffer, kMemFile);
        m_OutputBuffer = nullptr;
    }
}

void CompressedFileStream::FeedData(const uint8_t* data, uint32_t size)
{
    if (HasError())
        return;
    if (!m_DecoderReady)
    {
        // Without a ready decoder, m_StreamEnded means that it was already released. Late data is
        // then dropped instead of being read as a new header.
        if (m_StreamEnded || !ReadLzmaHeader(data, size))
            return;
        // A first piece of 1000 bytes leaves 987 for the decoder. One of exactly 13 leaves none,
        // and the step below then simply returns.
        data += kLzmaHeaderSize;
        size -= kLzmaHeaderSize;
    }
    DecompressStep(data, size);
}

bool CompressedFileStream::ReadLzmaHeader(const uint8_t* data, uint32_t size)
{
    if (size < kLzmaHeaderSize)
    {
        SetError(FormatString("Invalid Nexil Web File (LZMA header to short, got %d, needed %d).", int(size),
                              int(kLzmaHeaderSize)));
        return false;
    }

    lzma_options_lzma options{};
    lzma_ret result = DecodeProperties(data, options);
    // The announced sizes are the download's word: refuse what no device
    // should allocate before anything is allocated for it.
    const WebArchiveLimits limits = GetWebArchiveLimits();
    const uint32_t totalSize = ReadLittleEndian32(data + kLzmaPropertiesSize);
    // The options are meaningful only if the properties decoded, hence the test of result first.
    // Exceeding a limit becomes a library error code, so it shares the error report below.
    if (result == LZMA_OK && (options.dict_size > limits.maxDictionarySize || totalSize > limits.maxPayloadSize))
        result = LZMA_MEMLIMIT_ERROR;
    if (result == LZMA_OK)
    {
        // The decoder knows the size, so streams with and without an end
        // marker both end exactly there.
        options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        options.ext_size_low = totalSize;
        options.ext_size_high = 0;
        const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
        m_Decoder = LZMA_STREAM_INIT;
        m_Decoder.allocator = GetLzmaAllocator();
        result = lzma_raw_decoder(&m_Decoder, filters);
    }
    if (result != LZMA_OK)
    {
        SetError(FormatString("Invalid Nexil Web File (Couldn't Decode LZMA Header, Error %d, props: "
                              "%02x%02x%02x%02x%02x)",
                              int(result), data[0], data[1], data[2], data[3], data[4]));
        return false;
    }

    // Has to be set before the first DecompressStep, which derives the room left in the payload
    // from it.
    m_TotalSize = totalSize;
    m_OutputBuffer = static_cast<uint8_t*>(MemAllocEx(kOutputBufferSize, kOutputBufferAlignment, kMemFile,
                                                      kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    // Set before the buffer is checked, because ReleaseDecoder ends the decoder only when this
    // flag is true.
    m_DecoderReady = true;
    if (m_OutputBuffer == nullptr)
    {
        SetError(kDecompressionFailure);
        ReleaseDecoder();
        return false;
    }
    return true;
}

void CompressedFileStream::DecompressStep(const uint8_t* data, uint32_t size)
{
    m_Decoder.next_in = data;
    m_Decoder.avail_in = size;
    while (!m_StreamEnded)
    {
        const uint32_t processed = m_ProcessedSize.load(std::memory_order_relaxed);
        // Output is capped at the bytes still missing, so the payload never grows past the
        // announced size. A total of 600000 is produced in steps of at most 262144, 262144 and
        // 75712 bytes; a total of 0 returns at once.
        const uint32_t room = std::min<uint32_t>(kOutputBufferSize, m_TotalSize - processed);
        if (room == 0)
            return;
        m_Decoder.next_out = m_OutputBuffer;
        m_Decoder.avail_out = room;
        const size_t inputBefore = m_Decoder.avail_in;
        const lzma_ret result = lzma_code(&m_Decoder, LZMA_RUN);
        const uint32_t produced = room - uint32_t(m_Decoder.avail_out);
        // The call that reports the end may also have produced bytes, so they are still written
        // below before the loop stops. LZMA_BUF_ERROR only says that no progress was possible,
        // which is normal between pieces and not a failure.
        if (result == LZMA_STREAM_END)
            m_StreamEnded = true;
        else if (result != LZMA_OK && result != LZMA_BUF_ERROR)
        {
            SetError(kDecompressionFailure);
            return;
        }
        if (produced == 0)
        {
            // Input the decoder only buffered is consumed; without any
            // progress the piece is used up.
            if (m_Decoder.avail_in == 0 || m_Decoder.avail_in == inputBefore)
                return;
            continue;
        }
        // The bytes are stored before the count moves: WriteDecompressed uses the old count as its
        // offset, and a reader that sees the new count must find the bytes in place. After a
        // failed write the count stays where it was.
        WriteDecompressed(produced);
        if (HasError())
            return;
        m_ProcessedSize.store(processed + produced, std::memory_order_release);
    }
}

void CompressedFileStreamMemory::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    // A file that is still incomplete is skipped without an error, so the list holds only files
    // whose bytes can be read in full.
    if (end > GetProcessedSize())
        return;
    m_Files.push_back({name, end, m_Blocks.Get(), start});
}

void CompressedFileStreamMemory::Finish()
{
    // This read is not tentative: a directory that is still incomplete now counts as an error,
    // since no more data will come.
    TryReadDirectory(false);
    CheckCRC();
    ReleaseDecoder();
}

void CompressedFileStreamMemory::WriteDecompressed(uint32_t size)
{
    // The block array is created with the first output, when the header has already fixed the
    // total size.
    if (!m_Blocks.IsCreated() && !m_Blocks.Create(m_TotalSize))
    {
        SetError(FormatString("Could not allocate decompress buffer blocks array (size %d)", int(m_TotalSize)));
        return;
    }
    if (!m_Blocks.Write(m_ProcessedSize.load(std::memory_order_relaxed), m_OutputBuffer, size))
        SetError(FormatString("Could not allocate small decompress buffer block (size %d)",
                              int(PayloadBlocks::kBlockSize)));
}

bool CompressedFileStreamMemory::TryReadDirectory(bool tentative)
{
    uint8_t** blocks = m_Blocks.Get();
    if (blocks == nullptr)
        return true;
    // The first block exists only once bytes were published into it.
    const uint32_t available = std::min(GetProcessedSize(), PayloadBlocks::kBlockSize);
    // With nothing published yet the parser gets null and a length of 0, and the first block is
    // not touched.
    const uint8_t* directory = available > 0 ? blocks[0] : nullptr;
    return tentative ? ParseDirectory(directory, available) : ReadDirectory(directory, available);
}
