#pragma once

#include <string>

class FileStream;

// What the download cache provides to web streams: the file streams that
// write a download straight into a cache entry (compressed: the payload is
// LZMA). Null, the default: a download meant for the cache is kept in memory
// like any other and is not cached, as when a cache stream fails on its
// first data. Set at start-up on the main thread.
using DiskCacheFileStreamFactory = FileStream* (*)(bool compressed, const std::string& url, int cacheVersion);
void SetDiskCacheFileStreamFactory(DiskCacheFileStreamFactory factory);
DiskCacheFileStreamFactory GetDiskCacheFileStreamFactory();
