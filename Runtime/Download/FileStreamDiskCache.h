#pragma once

#include "Runtime/Download/CompressedFileStream.h"
#include "Runtime/Download/UncompressedFileStream.h"
#include "Runtime/foundation/files/File.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes the payload files of one download into a fresh temp folder of the
// download cache and commits the folder as the cache entry of the download's
// URL and version. The temp folder holds a "__lock" file, open and locked
// from construction until the commit, so that the start-up cleaning of the
// temp parent leaves a running download alone. The commit is one rename of
// the finished folder: an entry is either complete, "__info" included, or
// absent; a writer that never commits (failed, cut short, or its process
// killed) leaves only a temp folder, which its destructor or the next start
// deletes.
//
// Files are written in payload order, one open at a time; a directory whose
// files do not follow each other is refused.
//
// Threads: the owning web stream's feeding thread; the destructor runs where
// the web stream is destroyed, after that thread has ended.
class DiskCacheEntryWriter
{
public:
    DiskCacheEntryWriter(const std::string& url, int cacheVersion);
    // Deletes the temp folder with its contents unless it was committed.
    ~DiskCacheEntryWriter();
    DiskCacheEntryWriter(const DiskCacheEntryWriter&) = delete;
    DiskCacheEntryWriter& operator=(const DiskCacheEntryWriter&) = delete;

    static constexpr const char* kNoRoomError = "Not enough space in cache to write file.";
    static constexpr const char* kWriteError = "Couldn't write to cache file!";
    static constexpr const char* kHeaderWriteError = "Couldn't write cache header file.";
    static constexpr const char* kRemoveError = "Couldn't remove existing cached file.";
    static constexpr const char* kMoveError = "Couldn't move cache data into place.";

    // Before the first payload byte: makes room for the payload in the cache,
    // evicting older entries when needed; the error text, or null.
    const char* MakeRoom(uint32_t totalSize);
    // Once the directory is read: the files must follow each other in payload
    // order; the error text, or null.
    const char* AcceptDirectory(const std::vector<FileEntry>& files) const;
    // The payload bytes [offset, offset + size) into every file they overlap;
    // the error text of the first failure, or null.
    const char* WriteStep(const std::vector<FileEntry>& files, uint32_t offset, const uint8_t* data, uint32_t size);
    // Writes the entry's "__info" and moves the folder into place; the error
    // text, or null.
    const char* Commit(const std::vector<FileEntry>& files);
    bool IsCommitted() const { return m_Committed; }
    const std::string& GetTempFolder() const { return m_TempFolder; }

private:
    void CloseDataFile(const char** error);

    File m_DataFile;
    File m_LockFile;
    // Empty when no file is open in m_DataFile.
    std::string m_OpenFileName;
    std::string m_TempFolder;
    std::string m_URL;
    int32_t m_CacheVersion;
    // Payload bytes written into entry files, plus the size of the entry's "__info".
    uint64_t m_BytesWritten = 0;
    bool m_Committed = false;
};

// A "NexilWeb" download written into the download cache as it decompresses.
class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& url, int cacheVersion);

    // Every directory entry is listed, with no blocks.
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    // Commits the entry when the whole payload arrived without error; then
    // releases the decoder.
    void Finish() override;
    int GetStreamKind() const override { return kCompressedDiskCache; }
    // The first step must hold the directory.
    void WriteDecompressed(uint32_t size) override;

    const DiskCacheEntryWriter& GetWriter() const { return m_Writer; }

private:
    DiskCacheEntryWriter m_Writer;
};

// A "NexilRaw" download written into the download cache as it arrives.
class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    // The bytes are handled in pieces of at most this size; the directory
    // must lie within the first one.
    static constexpr uint32_t kPieceSize = 0x40000;

    UncompressedFileStreamDiskCache(const std::string& url, int cacheVersion);

    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    // Bytes past the announced total are counted once, then ignored, so that
    // the web stream's length check fails.
    void FeedData(const uint8_t* data, uint32_t size) override;
    int GetStreamKind() const override { return kUncompressedDiskCache; }

    const DiskCacheEntryWriter& GetWriter() const { return m_Writer; }

private:
    DiskCacheEntryWriter m_Writer;
    bool m_DirectoryRead = false;
};
