/*
 * Answers questions about files and folders and changes them with POSIX calls. The public
 * functions resolve their path and pass it to helpers that take absolute paths, apart from the
 * move, which uses its paths as given, and the in-use test, whose recursion resolves each listed
 * path anew. Deletion and the in-use test both walk trees, but deletion reads raw directory
 * entries while the in-use test uses the filtered folder listing.
 */
#include "Runtime/foundation/files/FileSystem.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/files/FolderContents.h"
#include "Runtime/foundation/files/PathNames.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// The process's umask may remove bits from this.
constexpr mode_t kDirectoryPermissions = 0755;

enum class Follow
{
    kLinks,
    kNoLinks,
};

// info is filled on success only, so callers test the result before looking at it.
bool StatAbsolute(const std::string& absolutePath, struct stat& info, Follow follow)
{
    const int result =
        follow == Follow::kLinks ? stat(absolutePath.c_str(), &info) : lstat(absolutePath.c_str(), &info);
    return result == 0;
}

bool DeleteAbsolute(const std::string& absolutePath)
{
    struct stat info;
    // Examining the link itself sends a link to a directory to unlink below instead of emptying
    // its target.
    if (!StatAbsolute(absolutePath, info, Follow::kNoLinks))
        return false;
    if (!S_ISDIR(info.st_mode))
        return unlink(absolutePath.c_str()) == 0;

    // The names are read before anything is deleted, so that the stream is
    // never walked while it changes and only one directory is open at a time.
    std::vector<std::string> names;
    DIR* directory = opendir(absolutePath.c_str());
    if (directory == nullptr)
        return false;
    while (const dirent* entry = readdir(directory))
    {
        // These two would lead the recursion back to this directory and its parent. Hidden and
        // temporary names are kept, unlike in GetFolderContentsAtPath, because rmdir fails while
        // anything remains.
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(directory);

    for (const std::string& name : names)
    {
        if (!DeleteAbsolute(AppendPathName(absolutePath, name)))
            return false;
    }
    return rmdir(absolutePath.c_str()) == 0;
}

bool IsRegularFileInUse(const std::string& path)
{
    File file;
    if (!file.Open(path, kFileModeRead, 0))
        return true;
    const int descriptor = fileno(file.GetHandle());
    // flock is advisory: this detects other holders of a flock lock, including another open of the
    // file in this process, but not programs that merely have it open.
    const bool locked = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    if (locked)
        flock(descriptor, LOCK_UN);
    file.Close();
    return !locked;
}

bool IsInUse(const std::string& path, bool isDirectoryEntry)
{
    const std::string absolutePath = PathToAbsolutePath(path);
    struct stat info;
    if (!StatAbsolute(absolutePath, info, Follow::kLinks))
        return false;

    if (S_ISDIR(info.st_mode))
    {
        // A link inside a folder may point back up the tree; following it would never end.
        struct stat linkInfo;
        // The path the caller named is followed even when it is a link; the check applies to
        // entries found while descending.
        if (isDirectoryEntry && StatAbsolute(absolutePath, linkInfo, Follow::kNoLinks) && S_ISLNK(linkInfo.st_mode))
            return false;

        std::set<std::string> entries;
        GetFolderContentsAtPath(path, entries);
        for (const std::string& entry : entries)
        {
            if (IsInUse(entry, true))
                return true;
        }
        return false;
    }
    if (S_ISREG(info.st_mode))
        return IsRegularFileInUse(path);
    return false;
}
} // namespace

bool IsFileCreated(const std::string& path)
{
    struct stat info;
    return StatAbsolute(PathToAbsolutePath(path), info, Follow::kLinks) && S_ISREG(info.st_mode);
}

bool IsDirectoryCreated(const std::string& path)
{
    struct stat info;
    return StatAbsolute(PathToAbsolutePath(path), info, Follow::kLinks) && S_ISDIR(info.st_mode);
}

bool CreateDirectory(const std::string& path)
{
    const std::string absolutePath = PathToAbsolutePath(path);
    struct stat info;
    if (StatAbsolute(absolutePath, info, Follow::kLinks))
    {
        if (S_ISREG(info.st_mode))
            return false;
        if (S_ISDIR(info.st_mode))
            return true;
    }
    // Also reached when something other than a file or directory is there, such as a socket or a
    // dangling link; mkdir then fails because the name is taken.
    return mkdir(absolutePath.c_str(), kDirectoryPermissions) == 0;
}

bool CreateDirectoryRecursive(const std::string& path)
{
    // With only "a" present, "a/b/c" finds "a/b" missing, recurses to create it from "a", then
    // runs again for "a/b/c".
    if (IsDirectoryCreated(DeleteLastPathNameComponent(path)))
    {
        if (IsDirectoryCreated(path))
            return true;
        if (IsFileCreated(path))
            return false;
        return CreateDirectory(path);
    }
    // Without a slash there is no shorter parent to try, and recursing would not end.
    if (path.find('/') == std::string::npos)
        return false;
    if (!CreateDirectoryRecursive(DeleteLastPathNameComponent(path)))
        return false;
    // The parent exists now, so this takes the first branch.
    return CreateDirectoryRecursive(path);
}

bool DeleteFileOrDirectory(const std::string& path)
{
    return DeleteAbsolute(PathToAbsolutePath(path));
}

bool MoveFileOrDirectory(const std::string& fromPath, const std::string& toPath)
{
    // rename replaces an existing file at the destination and fails when the two paths lie on
    // different file systems.
    return std::rename(fromPath.c_str(), toPath.c_str()) == 0;
}

bool IsFileOrDirectoryInUse(const std::string& path)
{
    return IsInUse(path, false);
}
