/*
 * Streams a download's payload into files in a temp folder and turns that folder into a cache
 * entry at the end. Both stream classes drive the same DiskCacheEntryWriter: the first data
 * triggers MakeRoom, the directory parse and AcceptDirectory, then WriteStep runs for each piece
 * and Finish calls Commit. The writer returns error texts, which the streams pass to SetError, and
 * a stream with an error does not commit. The payload position comes from m_ProcessedSize, so the
 * pieces must arrive in order and without gaps.
 */
#include "Runtime/Download/FileStreamDiskCache.h"

#include "Runtime/Download/CacheFolders.h"
#include "Runtime/Download/CacheInfoFiles.h"
#include "Runtime/Download/CachingManager.h"
#include "Runtime/Download/DownloadCacheHooks.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/www/WWW.h"

#include <algorithm>
#include <limits>
#include <sys/file.h>

namespace
{
Cache& CurrentCache()
{
    return *GetCachingManager().GetCurrentCache();
}

std::vector<std::string> NamesOf(const std::vector<FileEntry>& files)
{
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const FileEntry& file : files)
        names.push_back(file.name);
    return names;
}

void KeepFirst(const char*& error, const char* next)
{
    if (error == nullptr)
        error = next;
}
} // namespace

DiskCacheEntryWriter::DiskCacheEntryWriter(const std::string& url, int cacheVersion)
    : m_URL(url), m_CacheVersion(cacheVersion)
{
    m_TempFolder = CreateCacheTempFolder();
    // The constructor cannot report a failure, so the empty folder name stands for it and MakeRoom
    // returns the error.
    if (m_TempFolder.empty())
        return;
    if (m_LockFile.Open(AppendPathName(m_TempFolder, kCacheLockFileName), kFileModeWrite, 0))
    {
        // Held until the commit: the temp cleaning skips folders with a locked file.
        flock(fileno(m_LockFile.GetHandle()), LOCK_EX | LOCK_NB);
    }
}

DiskCacheEntryWriter::~DiskCacheEntryWriter()
{
    // After a commit the folder has been renamed to the entry, so there is nothing left to delete.
    if (m_Committed || m_TempFolder.empty() || !IsDirectoryCreated(m_TempFolder))
        return;
    m_DataFile.Close();
    m_LockFile.Close();
    DeleteFileOrDirectory(m_TempFolder);
}

const char* DiskCacheEntryWriter::MakeRoom(uint32_t totalSize)
{
    if (m_TempFolder.empty())
        return kWriteError;
    Cache& cache = CurrentCache();
    if (cache.GetFreeBytes() < int64_t(totalSize) && !cache.FreeSpace(int64_t(totalSize)))
        return kNoRoomError;
    return nullptr;
}

// Files at [100, 200) and [200, 350) pass; [100, 200) and [150, 300) do not, since 150 lies before
// 200. Gaps are allowed. WriteStep relies on this order: with overlapping files it would switch
// back to a file it had already left and open it for writing again.
const char* DiskCacheEntryWriter::AcceptDirectory(const std::vector<FileEntry>& files) const
{
    uint32_t previousEnd = 0;
    for (const FileEntry& file : files)
    {
        if (file.start < previousEnd)
            return kWriteError;
        previousEnd = file.end;
    }
    return nullptr;
}

// Does nothing when no file is open. The name is cleared even if the close fails, so the next file
// starts from a clean state.
void DiskCacheEntryWriter::CloseDataFile(const char** error)
{
    if (m_OpenFileName.empty())
        return;
    // Buffered bytes that cannot be written leave the file short.
    if (!m_DataFile.Close() && error != nullptr)
        KeepFirst(*error, kWriteError);
    m_OpenFileName.clear();
}

// Example: a step of 150 bytes at offset 200 meets files at [100, 300) and [300, 500). The first
// gets 100 bytes at file offset 100, is then complete and is closed. The second gets the remaining
// 50 bytes, from data offset 100, and stays open for the next step.
const char* DiskCacheEntryWriter::WriteStep(const std::vector<FileEntry>& files, uint32_t offset, const uint8_t* data,
                                            uint32_t size)
{
    const char* error = nullptr;
    // Signed 64-bit values, because the differences below can be negative and the step's end can
    // exceed 32 bits.
    const int64_t stepStart = offset;
    const int64_t stepEnd = stepStart + size;
    for (const FileEntry& file : files)
    {
        const int64_t start = file.start;
        const int64_t end = file.end;
        // A file starting exactly at the step's end is let through for the sake of empty files. An
        // empty file at 500 is created by the step [400, 500); the step [500, 600) skips it, as
        // its end is not past 500.
        if (start > stepEnd || end <= stepStart)
            continue;
        if (file.name != m_OpenFileName)
        {
            CloseDataFile(&error);
            if (!m_DataFile.Open(AppendPathName(m_TempFolder, file.name), kFileModeWrite, 0))
            {
                KeepFirst(error, kWriteError);
                continue;
            }
            m_OpenFileName = file.name;
        }
        const int64_t fileOffset = std::max<int64_t>(stepStart - start, 0);
        const int64_t dataOffset = std::max<int64_t>(start - stepStart, 0);
        const int64_t count = std::min(end - start - fileOffset, int64_t(size) - dataOffset);
        if (count > 0)
        {
            if (!m_DataFile.Write(fileOffset, data + dataOffset, size_t(count)))
                KeepFirst(error, kWriteError);
            m_BytesWritten += uint64_t(count);
        }
        // Closing as soon as the last byte is written reports a failed flush in this step. It also
        // creates and closes empty files, for which both sides are 0.
        if (fileOffset + count == end - start)
            CloseDataFile(&error);
    }
    return error;
}

// The steps run from harmless to irreversible: the last data file and the info file must be
// written before an existing entry is deleted, so a failure up to there leaves the old entry in
// place.
const char* DiskCacheEntryWriter::Commit(const std::vector<FileEntry>& files)
{
    const char* closeError = nullptr;
    CloseDataFile(&closeError);
    if (closeError != nullptr)
        return closeError;
    Cache& cache = CurrentCache();
    cache.GetFolder("", true);

    const std::vector<std::string> names = NamesOf(files);
    const size_t infoSize = WriteCacheEntryInfoNow(m_TempFolder, names);
    if (infoSize == 0)
        return kHeaderWriteError;
    m_BytesWritten += infoSize;

    // An entry in use by a loaded bundle keeps its locked files and is not replaced.
    const std::string entryFolder = cache.GetFolder(GetCachePathForURL(m_URL, m_CacheVersion), false);
    if (IsDirectoryCreated(entryFolder) && (IsFileOrDirectoryInUse(entryFolder) || !DeleteFileOrDirectory(entryFolder)))
        return kRemoveError;

    // The lock file must be gone before the move, or it would become part of the finished entry.
    m_LockFile.Close();
    DeleteFileOrDirectory(AppendPathName(m_TempFolder, kCacheLockFileName));
    if (!MoveFileOrDirectory(m_TempFolder, entryFolder))
        return kMoveError;
    m_Committed = true;

    // Entries can always be downloaded again: they stay out of device backups.
    if (const auto excludeFromBackup = GetDownloadCacheHooks().excludeFromBackup)
    {
        for (const std::string& name : names)
            excludeFromBackup(AppendPathName(entryFolder, name));
    }
    PrintConsole("%s cached to %s\n", RemoveUrlCredentials(m_URL).c_str(), entryFolder.c_str());
    cache.AddEntry(entryFolder, m_BytesWritten);
    return nullptr;
}

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& url, int cacheVersion)
    : m_Writer(url, cacheVersion)
{
}

void CompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    m_Files.push_back({name, end, nullptr, start});
}

// Takes the next size bytes from m_OutputBuffer, which belong at payload offset m_ProcessedSize.
// That counter is not advanced here; while it is 0 the step counts as the first one and prepares
// the entry.
void CompressedFileStreamDiskCache::WriteDecompressed(uint32_t size)
{
    const uint32_t processed = m_ProcessedSize.load(std::memory_order_relaxed);
    MutexLock lock(m_FilesMutex);
    if (processed == 0)
    {
        if (const char* error = m_Writer.MakeRoom(m_TotalSize))
        {
            SetError(error);
            return;
        }
        // ReadDirectory has already set the error when it gives false.
        if (!ReadDirectory(m_OutputBuffer, size))
            return;
        if (const char* error = m_Writer.AcceptDirectory(m_Files))
        {
            SetError(error);
            return;
        }
    }
    if (const char* error = m_Writer.WriteStep(m_Files, processed, m_OutputBuffer, size))
        SetError(error);
}

void CompressedFileStreamDiskCache::Finish()
{
    // The committed test makes a repeated call harmless, and the size test keeps a stopped
    // download from becoming an entry.
    if (!m_Writer.IsCommitted() && !HasError() && GetProcessedSize() == GetTotalSize())
    {
        MutexLock lock(m_FilesMutex);
        if (const char* error = m_Writer.Commit(m_Files))
            SetError(error);
    }
    ReleaseDecoder();
}

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& url, int cacheVersion)
    : m_Writer(url, cacheVersion)
{
}

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    m_Files.push_back({name, end, nullptr, start});
}

void UncompressedFileStreamDiskCache::FeedData(const uint8_t* data, uint32_t size)
{
    MutexLock lock(m_FilesMutex);
    while (size > 0 && !HasError())
    {
        const uint32_t processed = m_ProcessedSize.load(std::memory_order_relaxed);
        if (processed > m_TotalSize)
            return;
        const uint32_t piece = std::min(size, kPieceSize);
        // A flag rather than a zero position marks the first piece, and it is set only after the
        // directory, the space and the file order have all been accepted.
        if (!m_DirectoryRead)
        {
            if (!ReadDirectory(data, piece))
                return;
            const char* error = m_Writer.MakeRoom(m_TotalSize);
            if (error == nullptr)
                error = m_Writer.AcceptDirectory(m_Files);
            if (error != nullptr)
            {
                SetError(error);
                return;
            }
            m_DirectoryRead = true;
        }
        if (const char* error = m_Writer.WriteStep(m_Files, processed, data, piece))
        {
            SetError(error);
            return;
        }
        // Clamped instead of wrapping: 0xFFFFFFF0 plus a piece of 0x40000 becomes 0xFFFFFFFF, not
        // a small number that would look like an early position.
        const uint64_t next = std::min<uint64_t>(uint64_t(processed) + piece, std::numeric_limits<uint32_t>::max());
        // Stored after the write, so a thread reading the progress does not count bytes that have
        // yet to be handed to the file.
        m_ProcessedSize.store(uint32_t(next), std::memory_order_release);
        data += piece;
        size -= piece;
    }
}

void UncompressedFileStreamDiskCache::Finish()
{
    if (m_Writer.IsCommitted() || HasError() || GetProcessedSize() != GetTotalSize())
        return;
    MutexLock lock(m_FilesMutex);
    if (const char* error = m_Writer.Commit(m_Files))
        SetError(error);
}
