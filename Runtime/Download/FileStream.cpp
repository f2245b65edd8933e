/*
 * Parses the directory at the front of an archive payload into m_Files and computes the CRC-32
 * over the listed files' bytes. ReadDirectory turns a failed parse into the sticky error, while
 * the parse itself hands each checked entry to the derived stream's AddFile. CheckCRC later walks
 * that list through the block arrays, so the bytes must have arrived by then. The parse and the
 * check hold m_FilesMutex while they touch the list.
 */
#include "Runtime/Download/FileStream.h"

#include "Runtime/Download/CRC32.h"
#include "Runtime/Download/PayloadBlocks.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kReservedCacheNames[] = {"__info", "__lock"};

// Moves the cursor only on success. The bytes 00 00 01 2C give 300.
bool ReadBigEndian32(const uint8_t*& cursor, const uint8_t* end, uint32_t& value)
{
    if (end - cursor < 4)
        return false;
    value = (uint32_t(cursor[0]) << 24) | (uint32_t(cursor[1]) << 16) | (uint32_t(cursor[2]) << 8) | cursor[3];
    cursor += 4;
    return true;
}
} // namespace

FileStream::~FileStream() = default;

bool FileStream::IsAcceptedFileName(const std::string& name)
{
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return false;
    for (const char* reserved : kReservedCacheNames)
    {
        if (name == reserved)
            return false;
    }
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and fail the control
    // character test.
    for (unsigned char c : name)
    {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

void FileStream::SetError(const std::string& error)
{
    if (m_Error.empty())
        m_Error = error;
}

bool FileStream::ReadDirectory(const uint8_t* data, uint32_t length)
{
    if (ParseDirectory(data, length))
        return true;
    SetError(kDirectoryError);
    return false;
}

// Layout: a 32-bit entry count, then per entry a NUL-terminated name, a 32-bit offset and a 32-bit
// size, all big-endian. Entries added before a bad one stay in the list.
bool FileStream::ParseDirectory(const uint8_t* data, uint32_t length)
{
    MutexLock lock(m_FilesMutex);
    m_Files.clear();

    const uint8_t* cursor = data;
    const uint8_t* const end = data + length;
    uint32_t count = 0;
    if (!ReadBigEndian32(cursor, end, count))
        return false;
    const uint64_t totalSize = GetTotalSize();
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(cursor, 0, size_t(end - cursor)));
        if (nul == nullptr)
            return false;
        std::string name(reinterpret_cast<const char*>(cursor), size_t(nul - cursor));
        cursor = nul + 1;
        uint32_t offset = 0;
        uint32_t size = 0;
        if (!ReadBigEndian32(cursor, end, offset) || !ReadBigEndian32(cursor, end, size))
            return false;
        // An entry must lie inside the payload: the persistent manager reads
        // the file straight from the blocks.
        const uint64_t fileEnd = uint64_t(offset) + size;
        // The sum is 64-bit: offset 0xFFFFFFF0 with size 0x20 gives 0x100000010 and is refused,
        // where 32 bits would wrap to 0x10. Past this check the end fits uint32_t again.
        if (!IsAcceptedFileName(name) || fileEnd > totalSize)
            return false;
        AddFile(name, offset, uint32_t(fileEnd));
    }
    return true;
}

std::vector<FileEntry> FileStream::GetFiles()
{
    MutexLock lock(m_FilesMutex);
    return m_Files;
}

void FileStream::CheckCRC()
{
    if (m_ExpectedCRC == 0)
        return;
    uint32_t crc = CRC32Begin();
    {
        MutexLock lock(m_FilesMutex);
        for (const FileEntry& file : m_Files)
        {
            if (file.blocks == nullptr)
                continue;
            uint32_t offset = file.start;
            while (offset < file.end)
            {
                // Pieces stop at block borders. With blocks of 102400, a file from 102000 to
                // 205000 is read as 400 bytes of block 0, all of block 1 and 200 bytes of block 2.
                const uint32_t inBlock = offset % PayloadBlocks::kBlockSize;
                const uint32_t piece = std::min(file.end - offset, PayloadBlocks::kBlockSize - inBlock);
                crc = CRC32Update(crc, file.blocks[offset / PayloadBlocks::kBlockSize] + inBlock, piece);
                offset += piece;
            }
        }
    }
    crc = CRC32End(crc);
    if (crc != m_ExpectedCRC)
        SetError(FormatString("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                              m_ExpectedCRC, crc));
}
