#pragma once

#include "Runtime/foundation/files/File.h"
#include "Runtime/serialize/CacheReaderBase.h"

#include <map>
#include <string>

// A file read through a small cache of blocks: at most blockCount unlocked
// blocks stay cached, the least recently used going first. A file that cannot
// be opened reads as empty. Used by one thread at a time (the persistent
// manager's lock covers it).
class FileCacherRead : public CacheReaderBase
{
public:
    FileCacherRead(const std::string& path, UInt32 blockSize, UInt32 blockCount);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    void ReadRange(void* buffer, UInt32 position, UInt32 size) override;
    void AcquireBlock(UInt32 block, UInt8** begin, UInt8** end) override;
    void ReleaseBlock(UInt32 block) override;
    UInt32 GetBlockSize() const override { return m_BlockSize; }
    std::string GetSourceName() const override { return m_Path; }
    UInt32 GetLength() const override { return m_FileSize; }

    bool IsBlockCached(UInt32 block) const { return m_Cache.count(block) != 0; }
    size_t GetCachedBlockCount() const { return m_Cache.size(); }

private:
    struct CachedBlock
    {
        UInt8* data;
        UInt32 block;
        int lockCount;
        UInt64 lastUse;
    };

    void EvictOne();
    // Bytes of the block inside the file: 0 for a block at or past the end.
    UInt32 BytesInBlock(UInt32 block) const;

    std::string m_Path;
    File m_File;
    UInt32 m_FileSize = 0;
    UInt32 m_BlockSize;
    UInt32 m_BlockCount;
    UInt64 m_UseCounter = 0;
    std::map<UInt32, CachedBlock> m_Cache;
};
