#pragma once

#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Thread.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// One indexed entry folder of the cache.
struct CacheEntry
{
    std::string path;
    uint64_t size = 0;
    // Seconds since 1970; 0 when the entry's "__info" gave no time.
    int64_t time = 0;
};

// One cache folder of the download cache: an in-memory index of its entry
// folders ordered by last access, filled by a background scan when the cache
// opens; expiry of entries unused for too long (decided at that scan) and
// least-recently-used eviction when a writer needs room.
//
// Threads: the scan thread, the web streams' feeding threads (FreeSpace,
// AddEntry), the preload thread (UpdateEntryTime) and the main thread share
// one cache. m_Mutex (recursive) guards m_UsedBytes and m_Entries; the
// writing of the cache-wide "__info" at the end of the scan runs under it.
// File-system work on an entry folder is done outside it, except the
// deletions of eviction. m_ScanFinished is written by the scan thread and
// read by the others.
class Cache
{
public:
    static constexpr int64_t kDefaultExpirationDelay = 12960000; // 150 days
    static constexpr int64_t kUnlimitedBytes = INT64_MAX;

    Cache();
    // Ends the scan (it stops at the next folder) and waits for it.
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Takes the expiration time from the folder's "__info" when it reads (else
    // now plus the expiration delay); with scan, empties the index and starts
    // the scan thread, otherwise counts as scanned.
    void Open(const std::string& folderName, bool scan);

    // The cache folder joined with the sub path (the cache folder itself for
    // an empty one). With create the folder is created with its parents; empty
    // when that fails or there is no cache root.
    std::string GetFolder(const std::string& subPath, bool create) const;

    // Makes room for the bytes, evicting the least recently used entries whose
    // files are not in use; an entry whose folder is gone only leaves the
    // index. True when the bytes fit afterwards.
    bool FreeSpace(int64_t bytes);
    // Indexes the folder with its last-access time from its "__info" (0 when
    // unreadable), replacing an earlier record of the same folder. An entry
    // unused for longer than the expiration delay is deleted instead.
    void AddEntry(const std::string& folder, uint64_t size);
    // The first record of the folder moves to the new time.
    void UpdateEntryTime(const std::string& folder, int64_t time);

    bool IsScanFinished() const { return m_ScanFinished.load(std::memory_order_acquire); }
    const std::string& GetFolderName() const { return m_FolderName; }
    // Before Open, which sets it as well.
    void SetFolderName(const std::string& name) { m_FolderName = name; }
    int64_t GetMaximumBytes() const { return m_MaximumBytes.load(std::memory_order_relaxed); }
    void SetMaximumBytes(int64_t bytes) { m_MaximumBytes.store(bytes, std::memory_order_relaxed); }
    int64_t GetUsedBytes();
    // Room left under the maximum (negative when over it).
    int64_t GetFreeBytes();
    int64_t GetExpirationDelay() const { return m_ExpirationDelay; }
    int64_t GetExpirationTime() const { return m_ExpirationTime.load(std::memory_order_relaxed); }
    void SetExpirationTime(int64_t time) { m_ExpirationTime.store(time, std::memory_order_relaxed); }
    // The index, least recently used first.
    std::vector<CacheEntry> GetEntries();
    // The last-access time of the least recently used entry, 0 when empty.
    int64_t GetOldestEntryTime();
    // See the class comment; exposed so that callers can order their own work
    // against the scan and the writers.
    Mutex& GetMutex() { return m_Mutex; }

private:
    struct OlderFirst
    {
        bool operator()(const CacheEntry& a, const CacheEntry& b) const { return a.time < b.time; }
    };
    // Equal times keep their insertion order (a multiset inserts after its equals).
    using EntrySet = std::multiset<CacheEntry, OlderFirst>;

    static void* ScanThreadEntry(void* self);
    void ScanFolder();
    // m_Mutex is held.
    void EraseRecordsOf(const std::string& folder);

    std::string m_FolderName;
    std::atomic<int64_t> m_ExpirationTime{INT_MAX};
    // Guarded by m_Mutex.
    int64_t m_UsedBytes = 0;
    std::atomic<int64_t> m_MaximumBytes{kUnlimitedBytes};
    const int64_t m_ExpirationDelay = kDefaultExpirationDelay;
    Thread m_ScanThread;
    Mutex m_Mutex;
    std::atomic<bool> m_ScanFinished{false};
    // Guarded by m_Mutex.
    EntrySet m_Entries;
};

// Writes the cache-wide "__info" of the cache, when its folder exists; with
// refresh the expiration time is renewed first (now plus the delay).
void WriteCacheInfo(Cache& cache, bool refresh);
