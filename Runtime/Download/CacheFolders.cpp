/*
 * Builds the paths of the download cache, names entries by a hash, and creates, clears and
 * measures its folders. The paths start at the root that the platform hook supplies, and an empty
 * string passes up through the helpers as the sign that there is no cache or that a folder could
 * not be made. Callers therefore have to test a returned path before joining anything to it.
 */
#include "Runtime/Download/CacheFolders.h"

#include "Runtime/Download/DownloadCacheHooks.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/FolderContents.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/ids/GUID.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <openssl/evp.h>

#include <filesystem>
#include <set>
#include <system_error>

std::string GetCacheRootFolder()
{
    const DownloadCacheHooks hooks = GetDownloadCacheHooks();
    const std::string library = hooks.getLibraryFolder != nullptr ? hooks.getLibraryFolder() : std::string();
    if (library.empty())
        return std::string();
    return AppendPathName(library, kCacheRootFolderName);
}

// An empty result means either no root or a failed creation. Without create, a returned path says
// nothing about whether the folder exists.
std::string GetCachingFolder(const std::string& subPath, bool create)
{
    // Without a root there is no cache: never a path relative to the current directory.
    const std::string root = GetCacheRootFolder();
    if (root.empty())
        return std::string();
    const std::string folder = AppendPathName(root, subPath);
    if (create && !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}

std::string ComputeSHA1Hex(const std::string& bytes)
{
    static constexpr char kHexDigits[] = "0123456789abcdef";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The one-shot digest returns 1 on success; any other result gives an empty string instead of
    // a partial hash.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1)
        return std::string();
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
    {
        // The high half of the byte goes first, so 0xA3 becomes "a3" and the 20 digest bytes
        // become 40 characters.
        text.push_back(kHexDigits[digest[i] >> 4]);
        text.push_back(kHexDigits[digest[i] & 0xF]);
    }
    return text;
}

// The hash covers only the file name and the version: "files/level1.bundle?x=2" with version 3
// hashes "level1.bundle@3", with version 0 just "level1.bundle".
std::string GetCachePathForURL(const std::string& url, int version)
{
    std::string name = GetLastPathNameComponent(url);
    const size_t query = name.find('?');
    if (query != std::string::npos)
        name.resize(query);
    if (version != 0)
        name += FormatString("@%d", version);
    return ComputeSHA1Hex(name);
}

std::string CreateCacheTempFolder()
{
    // The parent is not created here, since the recursive creation below makes it together with
    // the new folder.
    const std::string parent = GetCachingFolder(kCacheTempFolderName, false);
    if (parent.empty())
        return std::string();
    GUID guid;
    GenerateGUID(guid);
    const std::string folder = AppendPathName(parent, GUIDToString(guid));
    if (!CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}

// A folder without its lock file is deleted even if it was made a moment ago, so this has to run
// before writers start, as it does in CachingManager::Init.
void CleanCacheTempFolder()
{
    const std::string parent = GetCachingFolder(kCacheTempFolderName, false);
    std::set<std::string> items;
    if (parent.empty() || !GetFolderContentsAtPath(parent, items))
        return;
    for (const std::string& item : items)
    {
        if (!IsFileCreated(AppendPathName(item, kCacheLockFileName)) || !IsFileOrDirectoryInUse(item))
            DeleteFileOrDirectory(item);
    }
}

uint64_t GetFolderSize(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    uint64_t total = 0;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    // Errors go into codes instead of exceptions. A failed open or step ends the walk, and the
    // bytes counted so far are returned: 0 for a missing folder.
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error))
    {
        // A file that vanishes meanwhile counts for nothing.
        std::error_code entryError;
        const fs::file_status status = it->symlink_status(entryError);
        if (entryError || !fs::is_regular_file(status))
            continue;
        const uintmax_t size = it->file_size(entryError);
        if (!entryError)
            total += uint64_t(size);
    }
    return total;
}
