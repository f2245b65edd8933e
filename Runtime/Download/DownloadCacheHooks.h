#pragma once

#include <string>

// What the download cache needs of the platform layer, which sits above the
// web archives. Installed at start-up by the player, before any download;
// read from every thread that uses the cache.
struct DownloadCacheHooks
{
    // The application's Library folder, which holds the cache's root. Null
    // (the default), or an empty answer: the platform has none, and nothing
    // is cached (downloads stay in memory, cache loads find no entry).
    std::string (*getLibraryFolder)() = nullptr;
    // Leaves a committed entry's file out of device backups. Null (the
    // default): files are not marked. A refusal is not an error: an entry can
    // always be downloaded again.
    bool (*excludeFromBackup)(const std::string& path) = nullptr;
};

void SetDownloadCacheHooks(const DownloadCacheHooks& hooks);
DownloadCacheHooks GetDownloadCacheHooks();
