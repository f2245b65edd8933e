// Reads arbitrary bytes as a web archive: the header, then the payload fed
// piece by piece into the file stream the header asks for (LZMA or plain),
// with tentative directory reads between the pieces as the per-frame update
// makes them, the final directory read and CRC check, and a walk over every
// listed file's bytes. Announced sizes, dictionaries, counts and offsets must
// neither crash the reader nor make it allocate beyond the limits.
#include "Runtime/Download/CompressedFileStream.h"
#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/Download/UncompressedFileStream.h"
#include "Runtime/Download/WebArchiveLimits.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
// Small enough for the fuzzer's memory limit, large enough for many blocks.
constexpr uint32_t kFuzzPayloadLimit = 16u * 1024u * 1024u;
constexpr uint32_t kFuzzDictionaryLimit = 8u * 1024u * 1024u;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WebArchiveLimits limits;
    limits.maxPayloadSize = kFuzzPayloadLimit;
    limits.maxDictionarySize = kFuzzDictionaryLimit;
    SetWebArchiveLimits(limits);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ArchiveHeader header;
    if (NexilWebStream::ParseHeader(header, data, data + size) != IWebStream::kHeaderComplete)
        return 0;
    const uint8_t* payload = data + header.headerSize;
    const uint32_t payloadSize = uint32_t(size - header.headerSize);

    std::unique_ptr<FileStream> stream;
    CompressedFileStreamMemory* compressed = nullptr;
    UncompressedFileStream* plain = nullptr;
    if (header.compressed)
    {
        compressed = new CompressedFileStreamMemory();
        stream.reset(compressed);
    }
    else
    {
        plain = new UncompressedFileStream();
        plain->SetTotalSize(header.GetUncompressedPayloadSize());
        stream.reset(plain);
    }
    // The version string's first byte picks the piece size, so that the
    // corpus reaches both whole and split payloads.
    const uint32_t piece = header.versionString1.empty() ? payloadSize : 1u + uint8_t(header.versionString1[0]) * 37u;
    stream->SetExpectedCRC(header.value5);

    uint32_t offset = 0;
    while (offset < payloadSize && !stream->HasError())
    {
        const uint32_t length = payloadSize - offset < piece ? payloadSize - offset : piece;
        stream->FeedData(payload + offset, length);
        offset += length;
        if (compressed != nullptr)
            compressed->TryReadDirectory(true);
        else
            plain->TryReadDirectory(true);
    }
    stream->Finish();

    uint32_t sum = 0;
    for (const FileEntry& file : stream->GetFiles())
    {
        for (uint32_t o = file.start; o < file.end; o += 997)
            sum += file.blocks[o / PayloadBlocks::kBlockSize][o % PayloadBlocks::kBlockSize];
    }
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
