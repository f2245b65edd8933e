#pragma once

#include "Runtime/serialize/PersistentManager.h"

#include <map>
#include <string>
#include <vector>

// The process's persistent manager: files are named by path, compared without
// regard to ASCII case, and keep the spelling of their first registration.
// Its tables are guarded by the main lock.
class PathNamePersistentManager : public PersistentManager
{
public:
    explicit PathNamePersistentManager(int cacheBlockCount);
    ~PathNamePersistentManager() override;

    int InsertFileIdentifier(const FileIdentifier& identifier, bool create) override;
    int InsertPathName(const std::string& path, bool create) override;
    std::string PathIndexToPathName(int index) override;
    FileIdentifier PathIndexToFileIdentifier(int index) override;

private:
    // Lower-cased path -> file index.
    std::map<std::string, int> m_PathToIndex;
    std::vector<std::string> m_PathNames;
};
