#include "Runtime/Download/ArchiveHeader.h"

#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/Download/WebArchiveLimits.h"

#include <cstring>

namespace
{
constexpr uint32_t kCompleteSizeVersion = 2;
constexpr uint32_t kTrailingValueVersion = 3;
constexpr uint32_t kLevelBlockBytes = 8;

// Reads the header fields in order; every read fails once the bytes run out.
class HeaderReader
{
public:
    HeaderReader(const uint8_t* data, const uint8_t* end) : m_Start(data), m_Cursor(data), m_End(end) {}

    bool ReadString(std::string& out)
    {
        // An empty range may start at a null cursor, which memchr never takes.
        if (Remaining() == 0)
            return false;
        const void* nul = std::memchr(m_Cursor, 0, Remaining());
        if (nul == nullptr)
            return false;
        const uint8_t* stop = static_cast<const uint8_t*>(nul);
        out.assign(reinterpret_cast<const char*>(m_Cursor), size_t(stop - m_Cursor));
        m_Cursor = stop + 1;
        return true;
    }
    bool Read32(uint32_t& value)
    {
        if (Remaining() < 4)
            return false;
        value = (uint32_t(m_Cursor[0]) << 24) | (uint32_t(m_Cursor[1]) << 16) | (uint32_t(m_Cursor[2]) << 8) |
                m_Cursor[3];
        m_Cursor += 4;
        return true;
    }
    size_t Remaining() const { return size_t(m_End - m_Cursor); }
    size_t Available() const { return size_t(m_End - m_Start); }

private:
    const uint8_t* m_Start;
    const uint8_t* m_Cursor;
    const uint8_t* m_End;
};
} // namespace

IWebStream::HeaderResult NexilWebStream::ParseHeader(ArchiveHeader& header, const uint8_t* data, const uint8_t* end)
{
    HeaderReader reader(data, end);
    std::string signature;
    if (!reader.ReadString(signature))
        return kHeaderNeedsMoreData;
    if (signature != ArchiveHeader::kCompressedSignature && signature != ArchiveHeader::kUncompressedSignature)
        return kNotWebArchive;
    header.compressed = signature == ArchiveHeader::kCompressedSignature;

    uint32_t levelCount = 0;
    if (!reader.Read32(header.formatVersion) || !reader.ReadString(header.versionString1) ||
        !reader.ReadString(header.versionString2) || !reader.Read32(header.value5) ||
        !reader.Read32(header.headerSize))
        return kHeaderNeedsMoreData;
    if (header.headerSize > reader.Available())
        return kHeaderNeedsMoreData;
    if (!reader.Read32(header.levelsNeeded) || !reader.Read32(levelCount))
        return kHeaderNeedsMoreData;
    if (header.levelsNeeded > levelCount)
        return kNotWebArchive;
    // The count is the download's word: the blocks must be there before
    // anything is sized for them.
    if (uint64_t(levelCount) * kLevelBlockBytes > reader.Remaining())
        return kHeaderNeedsMoreData;
    header.levelBlocks.resize(levelCount);
    for (LevelBlock& block : header.levelBlocks)
    {
        if (!reader.Read32(block.firstValue) || !reader.Read32(block.uncompressedEnd))
            return kHeaderNeedsMoreData;
    }

    header.completeSize = 0;
    if (header.formatVersion >= kCompleteSizeVersion)
    {
        if (!reader.Read32(header.completeSize))
            return kHeaderNeedsMoreData;
        uint32_t skipped = 0;
        if (header.formatVersion >= kTrailingValueVersion && !reader.Read32(skipped))
            return kHeaderNeedsMoreData;
    }

    // A plain payload is as long as the complete size says past the header;
    // a size that does not describe one (below the header size, as every
    // version-1 header has, or past the limit) makes no usable archive.
    if (!header.compressed && (header.completeSize < header.headerSize ||
                               header.GetUncompressedPayloadSize() > GetWebArchiveLimits().maxPayloadSize))
        return kNotWebArchive;

    header.parsed = true;
    return kHeaderComplete;
}
