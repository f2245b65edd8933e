/*
 * Gives each path an index through a lower-cased lookup map and a vector of original spellings. A
 * new path takes the vector's current size as its index and opens a base-class slot in the same
 * step, so one index fits every table.
 */
#include "Runtime/serialize/PathNamePersistentManager.h"

#include "Runtime/foundation/strings/StringComparison.h"

namespace
{
constexpr int kProcessCacheBlockCount = 2;
} // namespace

PathNamePersistentManager::PathNamePersistentManager(int cacheBlockCount) : PersistentManager(cacheBlockCount) {}

PathNamePersistentManager::~PathNamePersistentManager() = default;

int PathNamePersistentManager::InsertFileIdentifier(const FileIdentifier& identifier, bool create)
{
    return InsertPathName(identifier.pathName, create);
}

int PathNamePersistentManager::InsertPathName(const std::string& path, bool create)
{
    // Base-class methods call this with the main lock already held, so the lock has to be
    // re-entrant.
    Lock();
    std::string key = path;
    ToLowerInPlace(key);
    int index = -1;
    const auto it = m_PathToIndex.find(key);
    if (it != m_PathToIndex.end())
    {
        index = it->second;
    }
    else if (create)
    {
        index = int(m_PathNames.size());
        m_PathToIndex.emplace(std::move(key), index);
        m_PathNames.push_back(path);
        AddFileSlot();
    }
    Unlock();
    return index;
}

std::string PathNamePersistentManager::PathIndexToPathName(int index)
{
    Lock();
    // An index outside the table gives an empty name, which GetSerializedFileByIndex treats as no
    // file.
    std::string name = index >= 0 && size_t(index) < m_PathNames.size() ? m_PathNames[index] : std::string();
    Unlock();
    return name;
}

FileIdentifier PathNamePersistentManager::PathIndexToFileIdentifier(int index)
{
    FileIdentifier identifier;
    identifier.pathName = PathIndexToPathName(index);
    return identifier;
}

void CreatePathNamePersistentManager()
{
    // The base constructor has already made this the manager that GetPersistentManager returns.
    PersistentManager* manager = new PathNamePersistentManager(kProcessCacheBlockCount);
    SetPersistentStore(manager);
}
