#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

#include <string>

// What the download cache needs of the platform layer, which sits above the
// web archives. The player links the cache with it at start-up, before any
// download; read from every thread that uses the cache.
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

// The cache's link to the platform (ServiceLink.h); it ends only after the
// caching manager's threads stopped.
using DownloadCacheLink = ServiceLink<DownloadCacheHooks>;

inline const DownloadCacheHooks& GetDownloadCacheHooks()
{
    return DownloadCacheLink::Current();
}
