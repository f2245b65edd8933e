#pragma once

#include <cstdint>
#include <string>

// Where the download cache lives and how its folders are named:
//   <Library>/NexilCache/                  the root
//     Shared/                              the cache folder (one per cache)
//       __info                             the cache-wide information
//       <40 hex digits>/                   one entry: its payload files and "__info"
//     Temp/<32 hex digits>/                one download being written, with "__lock"
// Paths are joined with exactly one "/".

constexpr const char* kCacheRootFolderName = "NexilCache";
constexpr const char* kCacheTempFolderName = "Temp";
constexpr const char* kCacheInfoFileName = "__info";
constexpr const char* kCacheLockFileName = "__lock";

// The root inside the application's Library folder (DownloadCacheHooks);
// empty when the platform has no Library folder, and then there is no cache.
std::string GetCacheRootFolder();
// The root joined with the sub path (the root itself for an empty one). With
// create the folder is created with its parents; empty when that fails or
// there is no root.
std::string GetCachingFolder(const std::string& subPath, bool create);

// The SHA-1 digest of the bytes as 40 lower-case hexadecimal digits.
std::string ComputeSHA1Hex(const std::string& bytes);
// The entry name of a download: the SHA-1 of the URL's part after its last
// "/", cut at the first "?", followed by "@<version>" unless the version is
// 0. URLs that end in the same file name share an entry.
std::string GetCachePathForURL(const std::string& url, int version);

// A new, empty folder in the temp parent, named after a new UUID; empty when
// it cannot be created.
std::string CreateCacheTempFolder();
// Deletes every item of the temp parent that holds no "__lock" file or in
// which no file is locked: what writers that no longer run left behind.
void CleanCacheTempFolder();
// The bytes of the regular files below the folder, recursively; links are not
// followed.
uint64_t GetFolderSize(const std::string& folder);
