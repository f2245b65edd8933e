/*
 * Creates the process's one caching manager on first use and tears it down at runtime clean-up.
 * The first caller builds it under a mutex, and Init opens the shared cache and clears the temp
 * folder before the manager is marked ready. The reference handed out is used without the lock, so
 * release must wait until nobody uses it.
 */
#include "Runtime/Download/CachingManager.h"

#include "Runtime/Download/CacheFolders.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"
#include "Runtime/foundation/threads/Mutex.h"

namespace
{
Mutex& ManagerMutex()
{
    // A local static is built on first use, so the lock works whatever the order in which other
    // static objects are initialised.
    static Mutex s_Mutex;
    return s_Mutex;
}

// Guarded by ManagerMutex.
CachingManager* s_Manager = nullptr;

// After the web streams' clean-up (order 0), whose feeding threads may still
// write entries until they are stopped.
constexpr int kCachingManagerCleanupOrder = -1;
RegisterRuntimeInitializeAndCleanup s_CachingManagerCleanup(nullptr, &ReleaseCachingManager,
                                                            kCachingManagerCleanupOrder);
} // namespace

void CachingManager::Init()
{
    m_Cache.reset();
    CreateCache(kSharedCacheName, Cache::kUnlimitedBytes);
    CleanCacheTempFolder();
    // The release store pairs with the acquire load in IsReady: a thread that sees true also sees
    // the cache set above.
    m_Ready.store(true, std::memory_order_release);
}

void CachingManager::CreateCache(const std::string& name, int64_t maximumBytes)
{
    // The old cache is destroyed before the new one opens, so two are never open at once. The new
    // one is installed only after it has its name, limit and open state.
    m_Cache.reset();
    auto cache = std::make_unique<Cache>();
    cache->SetFolderName(name);
    const std::string folder = cache->GetFolder("", false);
    if (!folder.empty() && IsDirectoryCreated(folder))
        WriteCacheInfo(*cache, true);
    cache->SetMaximumBytes(maximumBytes);
    cache->Open(name, true);
    m_Cache = std::move(cache);
}

CachingManager& GetCachingManager()
{
    MutexLock lock(ManagerMutex());
    if (s_Manager == nullptr)
    {
        s_Manager = new CachingManager();
        s_Manager->Init();
    }
    return *s_Manager;
}

void ReleaseCachingManager()
{
    MutexLock lock(ManagerMutex());
    delete s_Manager;
    s_Manager = nullptr;
}
