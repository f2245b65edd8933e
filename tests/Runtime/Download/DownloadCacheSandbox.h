#pragma once

#include "Runtime/Download/Cache.h"
#include "Runtime/Download/DownloadCacheHooks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The download cache of one test: the cache's hooks answer a Library folder
// inside a fresh temp folder (so "NexilCache" lands there) and record the
// files marked as left out of backups; the cache clock is fixed at kNow and
// movable, and the process's caching manager is ended before and after.
class DownloadCacheSandbox
{
public:
    static constexpr int64_t kNow = 1700000000;

    DownloadCacheSandbox();
    ~DownloadCacheSandbox();
    DownloadCacheSandbox(const DownloadCacheSandbox&) = delete;
    DownloadCacheSandbox& operator=(const DownloadCacheSandbox&) = delete;

    static void SetNow(int64_t now);
    static int64_t Now();
    // The cache's table for a home folder of its own (the writer process links it).
    static DownloadCacheHooks Hooks(const std::string& home);
    // The files marked since the sandbox was made, in order.
    static std::vector<std::string> ExcludedFromBackup();

    const std::string& Home() const { return m_Home; }
    std::string RootFolder() const;
    std::string SharedFolder() const;
    std::string TempParent() const;

    // An entry folder made by hand: the files and an "__info" with the time.
    std::string MakeEntry(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files,
                          int64_t time) const;
    // The caching manager's cache once its scan has finished.
    static Cache& OpenedCache();
    static void WaitForScan(Cache& cache);
    // Names of the items in a folder (not recursive), sorted; empty when it is missing.
    static std::vector<std::string> ListFolder(const std::string& folder);
    static std::string ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const std::string& bytes);

private:
    std::string m_Home;
    // The cache's link to the sandbox's folders, for the sandbox's life.
    std::optional<DownloadCacheLink> m_Link;
};
