/*
 * Serves a file's bytes either as cached, locked blocks or as direct range reads. AcquireBlock
 * loads a block on a miss, locks it and stamps it with a rising use counter; ReleaseBlock undoes
 * one lock, and EvictOne uses both values to choose what to free. The pointers handed out stay
 * valid while the block is locked, so each successful acquire needs its own release. ReadRange
 * goes to the file without touching the cache.
 */
#include "Runtime/serialize/FileCacherRead.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/WholeFile.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kAssertionLogMode = 0x8011;
} // namespace

FileCacherRead::FileCacherRead(const std::string& path, UInt32 blockSize, UInt32 blockCount)
    : m_Path(PathToAbsolutePath(path)), m_BlockSize(blockSize), m_BlockCount(blockCount)
{
    const int64_t length = GetFileLength(m_Path);
    // Positions are 32-bit: a longer file is read as far as they reach.
    m_FileSize = UInt32(std::clamp<int64_t>(length, 0, UINT32_MAX));
    if (!m_File.Open(m_Path, kFileModeRead, kFileFlagSilent))
    {
        const std::string message = "Could not open file " + m_Path + " for read";
        LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
        // With a length of zero neither AcquireBlock nor ReadRange gets as far as reading from the
        // unopened file.
        m_FileSize = 0;
    }
}

// Frees locked blocks as well, so no block pointer may be used after this.
FileCacherRead::~FileCacherRead()
{
    for (auto& entry : m_Cache)
        MemFree(entry.second.data, kMemFile);
    m_Cache.clear();
    if (m_File.IsOpen())
        m_File.Close();
}

UInt32 FileCacherRead::BytesInBlock(UInt32 block) const
{
    // Widened to 64 bits because the product can exceed 32. With a 1000-byte file and 256-byte
    // blocks, block 3 starts at 768 and holds 232 bytes; block 4 starts at 1024 and holds 0.
    const UInt64 start = UInt64(block) * m_BlockSize;
    return start < m_FileSize ? UInt32(std::min<UInt64>(m_BlockSize, m_FileSize - start)) : 0;
}

void FileCacherRead::EvictOne()
{
    auto victim = m_Cache.end();
    for (auto it = m_Cache.begin(); it != m_Cache.end(); ++it)
    {
        if (it->second.lockCount == 0 && (victim == m_Cache.end() || it->second.lastUse < victim->second.lastUse))
            victim = it;
    }
    // Every block locked: the cache grows past its count.
    if (victim == m_Cache.end())
        return;
    MemFree(victim->second.data, kMemFile);
    m_Cache.erase(victim);
}

void FileCacherRead::AcquireBlock(UInt32 block, UInt8** begin, UInt8** end)
{
    auto it = m_Cache.find(block);
    if (it == m_Cache.end())
    {
        if (m_Cache.size() >= m_BlockCount)
            EvictOne();
        UInt8* data = static_cast<UInt8*>(MemAlloc(m_BlockSize, kMemFile, kDefaultMemoryAlignment));
        if (data == nullptr)
        {
            *begin = nullptr;
            *end = nullptr;
            // No entry was made and no lock taken, so a later release of this block finds nothing
            // and does nothing.
            return;
        }
        const UInt32 wanted = BytesInBlock(block);
        if (wanted > 0)
        {
            const size_t got = m_File.Read(int64_t(block) * m_BlockSize, data, wanted);
            // A file that shrank under us reads as zeros, never as stale memory.
            if (got < wanted)
                std::memset(data + got, 0, wanted - got);
        }
        // Inserted unlocked; the path shared with cache hits below takes the first lock.
        it = m_Cache.emplace(block, CachedBlock{data, block, 0, 0}).first;
    }
    CachedBlock& cached = it->second;
    cached.lastUse = ++m_UseCounter;
    ++cached.lockCount;
    *begin = cached.data;
    *end = cached.data + BytesInBlock(block);
}

void FileCacherRead::ReleaseBlock(UInt32 block)
{
    const auto it = m_Cache.find(block);
    if (it == m_Cache.end())
        return;
    if (it->second.lockCount > 0)
        --it->second.lockCount;
    // Shrinks a cache that grew while its blocks were all locked, by one block per release.
    if (it->second.lockCount == 0 && m_Cache.size() > m_BlockCount)
        EvictOne();
}

void FileCacherRead::ReadRange(void* buffer, UInt32 position, UInt32 size)
{
    // In a 100-byte file, 20 bytes at position 90 give 10 available: the mismatch is logged, 10
    // bytes are read and the other 10 are zeroed.
    UInt64 available = position < m_FileSize ? m_FileSize - position : 0;
    if (available < size)
        LogString("m_FileSize - position < size", 0, __FILE__, __LINE__, kAssertionLogMode);
    available = std::min<UInt64>(available, size);
    size_t got = 0;
    if (available > 0)
        got = m_File.Read(int64_t(position), buffer, size_t(available));
    // Bytes past the file (or not delivered) read as zero.
    if (got < size)
        std::memset(static_cast<UInt8*>(buffer) + got, 0, size - got);
}
