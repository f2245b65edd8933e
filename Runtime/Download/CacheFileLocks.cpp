/*
 * Marks files as in use by holding a shared flock on an open descriptor for each. The lock lives
 * as long as its descriptor, so m_Descriptors owns both; a move empties the source, so that no
 * descriptor is closed twice.
 */
#include "Runtime/Download/CacheFileLocks.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CacheFileLocks::~CacheFileLocks()
{
    ReleaseAll();
}

CacheFileLocks::CacheFileLocks(CacheFileLocks&& other) noexcept : m_Descriptors(std::move(other.m_Descriptors))
{
    other.m_Descriptors.clear();
}

CacheFileLocks& CacheFileLocks::operator=(CacheFileLocks&& other) noexcept
{
    if (this != &other)
    {
        ReleaseAll();
        m_Descriptors = std::move(other.m_Descriptors);
        other.m_Descriptors.clear();
    }
    return *this;
}

bool CacheFileLocks::Add(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Waits out the moment in which an in-use probe holds its exclusive lock.
    int result = 0;
    // A signal can interrupt the wait; only that failure is retried.
    do
        result = flock(descriptor, LOCK_SH);
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        // Not yet in the list, so ReleaseAll would never close it.
        close(descriptor);
        return false;
    }
    m_Descriptors.push_back(descriptor);
    return true;
}

void CacheFileLocks::ReleaseAll()
{
    // Closing the descriptor releases its lock.
    for (int descriptor : m_Descriptors)
        close(descriptor);
    m_Descriptors.clear();
}
