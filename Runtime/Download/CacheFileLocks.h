#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Shared locks on the files of a cache entry, held while a bundle reads them.
// Eviction and the replacement of an entry delete only folders in which no
// file is locked (an exclusive lock attempt must succeed), so an entry in use
// is never deleted under its reader. Released with the object.
class CacheFileLocks
{
public:
    CacheFileLocks() = default;
    ~CacheFileLocks();
    CacheFileLocks(CacheFileLocks&& other) noexcept;
    CacheFileLocks& operator=(CacheFileLocks&& other) noexcept;
    CacheFileLocks(const CacheFileLocks&) = delete;
    CacheFileLocks& operator=(const CacheFileLocks&) = delete;

    // Opens the file for reading and takes a shared lock on it; false when
    // either fails (nothing is held for it then).
    bool Add(const std::string& path);
    void ReleaseAll();
    size_t GetCount() const { return m_Descriptors.size(); }

private:
    std::vector<int> m_Descriptors;
};
