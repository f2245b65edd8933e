#include "Runtime/PlatformIOS/ApplicationPaths.h"

#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/xattr.h>

namespace
{
constexpr const char* kBackupAttributeName = "user.com.apple.MobileBackup";
constexpr unsigned char kBackupAttributeValue = 1;
constexpr const char* kApplicationFolderName = "nexil";

// Main thread only: set once at start-up before other threads ask.
std::string s_Home;
bool s_HomeSet = false;

std::string DefaultApplicationHome()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/')
        return std::string(data) + "/" + kApplicationFolderName;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/share/" + kApplicationFolderName;
    return std::string();
}

// The path with links and ".." resolved; for a path that does not exist, its
// nearest existing folder resolved and the rest appended (without "..").
bool ResolvePath(const std::string& path, std::string& resolved)
{
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) != nullptr)
    {
        resolved = buffer;
        return true;
    }
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return false;
    const std::string last = path.substr(slash + 1);
    if (last.empty() || last == "." || last == "..")
        return false;
    std::string parent;
    if (!ResolvePath(path.substr(0, slash), parent))
        return false;
    resolved = parent + "/" + last;
    return true;
}

std::string DocumentsFolder()
{
    return GetUserDirectory(kDocumentsDirectory);
}

std::string CachesFolder()
{
    return GetUserDirectory(kCachesDirectory);
}
} // namespace

std::string GetApplicationHome()
{
    if (!s_HomeSet)
    {
        s_Home = DefaultApplicationHome();
        s_HomeSet = true;
    }
    return s_Home;
}

void SetApplicationHome(const std::string& folder)
{
    s_Home = folder;
    s_HomeSet = true;
}

std::string GetBundlePath()
{
    static const std::string s_BundlePath = DefaultBundlePath();
    return s_BundlePath;
}

std::string GetUserDirectory(UserDirectoryKind kind)
{
    const std::string home = GetApplicationHome();
    if (home.empty())
        return std::string();
    switch (kind)
    {
    case kDocumentsDirectory:
        return home + "/Documents";
    case kLibraryDirectory:
        return home + "/Library";
    case kCachesDirectory:
        return home + "/Library/Caches";
    }
    return std::string();
}

bool IsPathInsideApplicationHome(const std::string& path)
{
    const std::string home = GetApplicationHome();
    if (home.empty() || path.empty() || path[0] != '/')
        return false;
    std::string resolvedHome;
    std::string resolvedPath;
    if (!ResolvePath(home, resolvedHome) || !ResolvePath(path, resolvedPath))
        return false;
    if (resolvedPath == resolvedHome)
        return true;
    return resolvedPath.size() > resolvedHome.size() &&
           resolvedPath.compare(0, resolvedHome.size(), resolvedHome) == 0 && resolvedPath[resolvedHome.size()] == '/';
}

bool SetExcludeFromBackup(const std::string& path)
{
    if (!IsPathInsideApplicationHome(path))
    {
        ErrorString("SetNoBackupFlag: only files inside the application's folders can be left out of backups.");
        return false;
    }
    if (setxattr(path.c_str(), kBackupAttributeName, &kBackupAttributeValue, sizeof(kBackupAttributeValue), 0) == 0)
        return true;
    // File systems without user attributes keep every file out of backups anyway.
    return errno == ENOTSUP || errno == EOPNOTSUPP;
}

void InstallApplicationShellFolders()
{
    ApplicationShellFolders folders;
    folders.GetBundlePath = &GetBundlePath;
    folders.GetDocumentsFolder = &DocumentsFolder;
    folders.GetCachesFolder = &CachesFolder;
    SetApplicationShellFolders(folders);
}
