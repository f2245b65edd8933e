/*
 * Holds the factory for cache-writing streams in an atomic pointer, so feeding threads can read it
 * without a lock.
 */
#include "Runtime/Download/DiskCacheStreamHooks.h"

#include <atomic>

namespace
{
// Read by the feeding threads.
std::atomic<DiskCacheFileStreamFactory> s_DiskCacheFactory{nullptr};
} // namespace

void SetDiskCacheFileStreamFactory(DiskCacheFileStreamFactory factory)
{
    s_DiskCacheFactory.store(factory);
}

DiskCacheFileStreamFactory GetDiskCacheFileStreamFactory()
{
    return s_DiskCacheFactory.load();
}
