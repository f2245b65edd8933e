#pragma once

#include "Runtime/Download/Cache.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// The owner of the download cache in use: one per process, created by the
// first GetCachingManager, which opens the cache "Shared" (no size limit),
// cleans what dead writers left in the temp folder and starts the scan.
//
// Threads: created under a lock by whichever thread asks first (the main
// thread in practice, before any writer exists). The current cache is replaced
// only by Init and CreateCache, which no writer may overlap.
class CachingManager
{
public:
    static constexpr const char* kSharedCacheName = "Shared";

    CachingManager() = default;
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    void Init();
    // Replaces the current cache by a new one of the name and size limit; a
    // cache folder that exists already gets its expiration time renewed.
    void CreateCache(const std::string& name, int64_t maximumBytes);
    // Null only before Init.
    Cache* GetCurrentCache() const { return m_Cache.get(); }
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }

private:
    std::unique_ptr<Cache> m_Cache;
    std::atomic<bool> m_Ready{false};
};

CachingManager& GetCachingManager();
// Ends the process's caching manager (its scan included); the next
// GetCachingManager makes a new one. Runtime clean-up and tests, once no
// download writes into the cache.
void ReleaseCachingManager();
