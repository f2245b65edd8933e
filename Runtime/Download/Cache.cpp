/*
 * Keeps an index of entry folders in step with the disk, where each entry's own info file is the
 * source of its time. A scan, or a writer through AddEntry, puts records in; FreeSpace takes them
 * out from the oldest on. m_UsedBytes changes together with m_Entries under the mutex, so it stays
 * the sum of the recorded sizes.
 */
#include "Runtime/Download/Cache.h"

#include "Runtime/Download/CacheClock.h"
#include "Runtime/Download/CacheFolders.h"
#include "Runtime/Download/CacheInfoFiles.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/FolderContents.h"
#include "Runtime/foundation/files/PathNames.h"

Cache::Cache()
{
    m_ScanThread.SetName("NexilCacheScan");
}

Cache::~Cache()
{
    // The flag doubles as the stop request that ScanFolder tests before each folder. The thread
    // uses this object's members, so it must have ended before they go.
    m_ScanFinished.store(true, std::memory_order_release);
    if (m_ScanThread.HasHandle())
        m_ScanThread.WaitForExit(true);
}

void Cache::Open(const std::string& folderName, bool scan)
{
    m_FolderName = folderName;
    int64_t expiration = GetCacheTimeNow() + m_ExpirationDelay;
    const std::string folder = GetFolder("", false);
    if (!folder.empty())
        ReadCacheInfo(folder, &expiration, nullptr);
    SetExpirationTime(expiration);
    if (!scan)
    {
        m_ScanFinished.store(true, std::memory_order_release);
        return;
    }
    {
        MutexLock lock(m_Mutex);
        m_UsedBytes = 0;
        m_Entries.clear();
    }
    // Cleared before the thread starts; a flag still true from an earlier Open would make the scan
    // stop at its first folder.
    m_ScanFinished.store(false, std::memory_order_release);
    m_ScanThread.Run(&ScanThreadEntry, this);
}

std::string Cache::GetFolder(const std::string& subPath, bool create) const
{
    const std::string cacheFolder = GetCachingFolder(m_FolderName, false);
    if (cacheFolder.empty())
        return std::string();
    const std::string folder = AppendPathName(cacheFolder, subPath);
    if (create && !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}

void* Cache::ScanThreadEntry(void* self)
{
    static_cast<Cache*>(self)->ScanFolder();
    return nullptr;
}

void Cache::ScanFolder()
{
    std::set<std::string> items;
    const std::string folder = GetFolder("", false);
    if (!folder.empty())
        GetFolderContentsAtPath(folder, items);
    for (const std::string& item : items)
    {
        if (IsScanFinished() || m_ScanThread.IsQuitSignaled())
            break;
        // Loose files, such as the cache-wide info file, are not entries.
        if (IsDirectoryCreated(item))
            AddEntry(item, GetFolderSize(item));
    }
    // The info file is written before the flag is set, so whoever sees this scan finished also
    // finds it written. GetOldestEntryTime takes the mutex again inside, which needs it to be
    // recursive.
    MutexLock lock(m_Mutex);
    WriteCacheInfo(*this, false);
    m_ScanFinished.store(true, std::memory_order_release);
}

void Cache::AddEntry(const std::string& folder, uint64_t size)
{
    int64_t time = 0;
    if (!ReadCacheEntryInfo(folder, &time, nullptr))
        time = 0;
    // Exactly the delay old is still kept; time 0 never expires.
    if (time > 0 && time < GetCacheTimeNow() - m_ExpirationDelay)
    {
        DeleteFileOrDirectory(folder);
        return;
    }
    MutexLock lock(m_Mutex);
    // A writer and the scan may both add the same folder; without this its size would count twice.
    EraseRecordsOf(folder);
    m_UsedBytes += int64_t(size);
    m_Entries.insert(CacheEntry{folder, size, time});
}

void Cache::EraseRecordsOf(const std::string& folder)
{
    // The set is ordered by time, not path, so finding a folder takes a full walk.
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        if (it->path == folder)
        {
            m_UsedBytes -= int64_t(it->size);
            it = m_Entries.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void Cache::UpdateEntryTime(const std::string& folder, int64_t time)
{
    MutexLock lock(m_Mutex);
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
    {
        if (it->path != folder)
            continue;
        // Elements of a set cannot be changed in place, so the record is copied, erased and
        // inserted again at its new position. The erase invalidates the iterator, hence the
        // return.
        CacheEntry entry = *it;
        m_Entries.erase(it);
        entry.time = time;
        m_Entries.insert(entry);
        return;
    }
}

bool Cache::FreeSpace(int64_t bytes)
{
    MutexLock lock(m_Mutex);
    const int64_t maximum = GetMaximumBytes();
    // With a maximum of 100, 90 used and 30 wanted, evicting entries of 15 and 10 raises the room
    // from 10 to 25 to 35 and stops. Entries in use, or whose deletion fails, are stepped over and
    // still count.
    for (auto it = m_Entries.begin(); it != m_Entries.end() && maximum - m_UsedBytes < bytes;)
    {
        // Files a loaded bundle reads from stay locked and are never evicted.
        const bool gone = !IsDirectoryCreated(it->path);
        if (gone || (!IsFileOrDirectoryInUse(it->path) && DeleteFileOrDirectory(it->path)))
        {
            m_UsedBytes -= int64_t(it->size);
            it = m_Entries.erase(it);
        }
        else
        {
            ++it;
        }
    }
    return maximum - m_UsedBytes >= bytes;
}

int64_t Cache::GetUsedBytes()
{
    MutexLock lock(m_Mutex);
    return m_UsedBytes;
}

int64_t Cache::GetFreeBytes()
{
    MutexLock lock(m_Mutex);
    return GetMaximumBytes() - m_UsedBytes;
}

std::vector<CacheEntry> Cache::GetEntries()
{
    MutexLock lock(m_Mutex);
    return std::vector<CacheEntry>(m_Entries.begin(), m_Entries.end());
}

int64_t Cache::GetOldestEntryTime()
{
    MutexLock lock(m_Mutex);
    // Also 0 when an entry has no recorded time, since such entries sort first.
    return m_Entries.empty() ? 0 : m_Entries.begin()->time;
}

void WriteCacheInfo(Cache& cache, bool refresh)
{
    const std::string folder = cache.GetFolder("", false);
    if (folder.empty() || !IsDirectoryCreated(folder))
        return;
    if (refresh)
        cache.SetExpirationTime(GetCacheTimeNow() + cache.GetExpirationDelay());
    WriteCacheInfoFile(folder, cache.GetExpirationTime(), cache.GetOldestEntryTime());
}
