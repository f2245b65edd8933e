#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One file of an archive payload.
struct WebArchiveFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// Writes web archives in the form the engine reads: the header, then the
// payload (directory and file data), LZMA-compressed ("NexilWeb") with our own
// 13-byte header, or plain ("NexilRaw"). Every announced size can be replaced
// to describe broken or hostile archives. Test and benchmark use only.
class WebArchiveWriter
{
public:
    static constexpr uint32_t kArchiveDictionarySize = 0x800000;

    bool compressed = true;
    uint32_t formatVersion = 3;
    std::string versionString1 = "3.x.x";
    std::string versionString2 = "2.7.4f3";
    uint32_t value5 = 0;
    uint32_t levelsNeeded = 1;
    // The uncompressed end of each level block; empty: one block ending at
    // the payload's end, unless noLevelBlocks.
    std::vector<uint32_t> levelEnds;
    bool noLevelBlocks = false;
    std::vector<WebArchiveFile> files;

    // LZMA body: with an end marker, or ending exactly at the size.
    bool endMarker = true;
    uint32_t dictionarySize = kArchiveDictionarySize;
    // The encoder's preset, 0 (fastest) to 9.
    uint32_t preset = 6;
    // The 8-byte size field of the LZMA header (the payload size when unset).
    std::optional<uint64_t> announcedPayloadSize;
    // Replace the computed header fields.
    std::optional<uint32_t> headerSize;
    std::optional<uint32_t> completeSize;
    // Replace the computed directory, bytes and all.
    std::optional<std::vector<uint8_t>> directory;

    // The directory followed by the file data.
    std::vector<uint8_t> BuildPayload() const;
    // The payload as it is stored: LZMA with its 13-byte header, or plain.
    std::vector<uint8_t> BuildStoredPayload() const;
    std::vector<uint8_t> Build() const;
    // The header alone, for a stored payload of the given size.
    std::vector<uint8_t> BuildHeader(uint32_t storedPayloadSize, uint32_t payloadSize) const;
};

// The files' data follow the directory in order, each at a payload offset
// that is a multiple of 4: the serialized-file reader aligns its fields on
// absolute positions of the blocks it reads from.
constexpr uint32_t kArchiveFileAlignment = 4;
uint32_t AlignArchiveOffset(uint32_t offset);
// The payload offset of each file.
std::vector<uint32_t> ArchiveFileOffsets(const std::vector<WebArchiveFile>& files);
std::vector<uint8_t> BuildArchiveDirectory(const std::vector<WebArchiveFile>& files);
// A raw LZMA1 stream of the bytes behind a 13-byte "alone" header: the five
// property bytes (lc 3, lp 0, pb 2 and the dictionary size) and the 8-byte
// little-endian size field.
std::vector<uint8_t> EncodeLzmaAlone(const std::vector<uint8_t>& bytes, bool endMarker, uint32_t dictionarySize,
                                     uint64_t announcedSize, uint32_t preset = 6);
