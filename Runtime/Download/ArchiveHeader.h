#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One level block of a web archive: the payload is usable up to a level once
// the bytes up to the block's uncompressed end have been processed.
struct LevelBlock
{
    // Kept, not used.
    uint32_t firstValue = 0;
    uint32_t uncompressedEnd = 0;
};

// The parsed header at the start of a web archive. All integers are unsigned
// 32-bit big-endian: signature (NUL-terminated, "NexilWeb" for an LZMA
// payload, "NexilRaw" for a plain one), format version, two version strings
// (NUL-terminated), a kept value, header size, levels needed, level count,
// the level blocks (two values each), then from version 2 the complete size
// and from version 3 one more value that is skipped.
struct ArchiveHeader
{
    static constexpr const char* kCompressedSignature = "NexilWeb";
    static constexpr const char* kUncompressedSignature = "NexilRaw";

    bool compressed = false;
    uint32_t formatVersion = 0;
    std::string versionString1;
    std::string versionString2;
    uint32_t value5 = 0;
    // Bytes from the start of the archive to the first payload byte.
    uint32_t headerSize = 0;
    // Bytes of the whole archive; 0 below format version 2.
    uint32_t completeSize = 0;
    uint32_t levelsNeeded = 0;
    std::vector<LevelBlock> levelBlocks;
    bool parsed = false;

    // The payload size a plain archive announces: complete size minus header size.
    uint32_t GetUncompressedPayloadSize() const { return completeSize - headerSize; }
};
