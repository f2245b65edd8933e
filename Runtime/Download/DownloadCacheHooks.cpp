/*
 * Keeps the platform's callbacks in atomics so that other threads can fetch them without a lock.
 */
#include "Runtime/Download/DownloadCacheHooks.h"

#include <atomic>

namespace
{
using LibraryFolderQuery = std::string (*)();
using BackupExclusion = bool (*)(const std::string&);

// Read by the scan, feeding and preload threads.
std::atomic<LibraryFolderQuery> s_GetLibraryFolder{nullptr};
std::atomic<BackupExclusion> s_ExcludeFromBackup{nullptr};
} // namespace

// Each pointer is atomic by itself but the pair is not: a reader running meanwhile may get one old
// and one new callback, so they belong in place before the cache is used.
void SetDownloadCacheHooks(const DownloadCacheHooks& hooks)
{
    s_GetLibraryFolder.store(hooks.getLibraryFolder, std::memory_order_release);
    s_ExcludeFromBackup.store(hooks.excludeFromBackup, std::memory_order_release);
}

DownloadCacheHooks GetDownloadCacheHooks()
{
    DownloadCacheHooks hooks;
    hooks.getLibraryFolder = s_GetLibraryFolder.load(std::memory_order_acquire);
    hooks.excludeFromBackup = s_ExcludeFromBackup.load(std::memory_order_acquire);
    return hooks;
}
