#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The two "__info" text files of the download cache. Both are lines ended by
// "\n"; readers split at "\n" and ignore empty lines. Numbers are plain
// decimal text; a line that is not exactly a number makes the file unreadable,
// so that a damaged file is rebuilt rather than trusted. Both files are
// replaced atomically (written beside, then renamed over the old one), so a
// process that dies while writing leaves the previous file whole.
//
// Cache-wide, in the cache folder ("%llu\n%d\n%llu\n"):
//   expiration time of the cache, the format (always 1), the last-access time
//   of the least recently used entry (0 for an empty index).
// Per entry, in the entry folder:
//   -1 (marks the format), the last-access time, the number of files, then
//   the file names in directory order.

constexpr int kCacheInfoFormat = 1;
constexpr int kCacheEntryInfoMarker = -1;

// True when line 1 reads and, when a line 2 exists, it is above 0 and a line 3
// follows; expiration and oldest receive lines 1 and 3 (0 when absent).
bool ReadCacheInfo(const std::string& cacheFolder, int64_t* expiration, int64_t* oldest);
// The cache-wide file; the file is opened without logging a failure.
bool WriteCacheInfoFile(const std::string& cacheFolder, int64_t expiration, int64_t oldest);

// True when the file reads, its first line is a negative number and a time
// and a count follow; with names also when every listed name is present (lines
// after them are ignored; a count of 0 needs one such line). A count larger than the lines that follow, a name
// that is not a plain file name of an archive, or a name listed twice makes
// the file unreadable. time and names may be null.
bool ReadCacheEntryInfo(const std::string& entryFolder, int64_t* time, std::vector<std::string>* names);
// The bytes written, 0 on failure.
size_t WriteCacheEntryInfo(const std::string& entryFolder, const std::vector<std::string>& names, int64_t time);
size_t WriteCacheEntryInfoNow(const std::string& entryFolder, const std::vector<std::string>& names);
