/*
 * Resolves the folders an application reads its data from and keeps its own files in. Three
 * replaceable query functions supply the base folders, and the getters call the current one on
 * each request, then append fixed names or create the folder. The default queries work from the
 * running executable's path and from environment variables. For the two created folders, an empty
 * string means that none could be determined or made.
 */
#include "Runtime/foundation/files/ApplicationFolders.h"

#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathNames.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace
{
constexpr char kDataFolderName[] = "Data";
constexpr char kStreamingAssetsFolderName[] = "Raw";
constexpr char kApplicationFolderName[] = "nexil";
constexpr size_t kInitialLinkBufferSize = 256;
constexpr size_t kMaxLinkBufferSize = 1 << 20;

// These pointers are never null: they start at the defaults and the setter replaces null, so the
// getters call them unchecked.
std::atomic<ShellFolderQuery> g_BundlePath{&DefaultBundlePath};
std::atomic<ShellFolderQuery> g_DocumentsFolder{&DefaultDocumentsFolder};
std::atomic<ShellFolderQuery> g_CachesFolder{&DefaultCachesFolder};

std::string ReadExecutablePath()
{
    std::vector<char> buffer(kInitialLinkBufferSize);
    while (buffer.size() <= kMaxLinkBufferSize)
    {
        // readlink adds no terminator and cuts a long target silently, so only a length below the
        // buffer size proves the path complete. Exactly 256 bytes in the first buffer causes
        // another read with 512.
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        // The link may have been cut off; read it again with more room.
        buffer.resize(buffer.size() * 2);
    }
    return std::string();
}

// The environment variable when it holds an absolute path, else "".
std::string AbsoluteEnvironmentPath(const char* name)
{
    const char* value = std::getenv(name);
    // An empty value fails this test too, as its first character is the terminator.
    if (value == nullptr || value[0] != '/')
        return std::string();
    return value;
}

// "$<xdgVariable>/nexil", else "$HOME/<homeRelativeBase>/nexil", else "".
std::string XdgApplicationFolder(const char* xdgVariable, const char* homeRelativeBase)
{
    std::string base = AbsoluteEnvironmentPath(xdgVariable);
    if (base.empty())
    {
        const std::string home = AbsoluteEnvironmentPath("HOME");
        if (home.empty())
            return std::string();
        // With XDG_CACHE_HOME unset and HOME=/home/u, the caches folder becomes
        // /home/u/.cache/nexil.
        base = AppendPathName(home, homeRelativeBase);
    }
    return AppendPathName(base, kApplicationFolderName);
}

std::string CreatedFolderOrEmpty(const std::string& folder)
{
    if (folder.empty())
        return std::string();
    return CreateDirectoryRecursive(folder) ? folder : std::string();
}
} // namespace

std::string DefaultBundlePath()
{
    // Computed on the first call and kept for the life of the process, even if reading the link
    // failed.
    static const std::string bundlePath = DeleteLastPathNameComponent(ReadExecutablePath());
    return bundlePath;
}

std::string DefaultDocumentsFolder()
{
    return XdgApplicationFolder("XDG_CONFIG_HOME", ".config");
}

std::string DefaultCachesFolder()
{
    return XdgApplicationFolder("XDG_CACHE_HOME", ".cache");
}

void SetApplicationShellFolders(const ApplicationShellFolders& folders)
{
    g_BundlePath.store(folders.GetBundlePath != nullptr ? folders.GetBundlePath : &DefaultBundlePath);
    g_DocumentsFolder.store(folders.GetDocumentsFolder != nullptr ? folders.GetDocumentsFolder
                                                                  : &DefaultDocumentsFolder);
    g_CachesFolder.store(folders.GetCachesFolder != nullptr ? folders.GetCachesFolder : &DefaultCachesFolder);
}

std::string GetAppDataPath()
{
    return AppendPathName(g_BundlePath.load()(), kDataFolderName);
}

std::string GetStreamingAssetsPath()
{
    // An executable at /opt/app/game gives /opt/app/Data/Raw by default.
    return AppendPathName(GetAppDataPath(), kStreamingAssetsFolderName);
}

std::string GetPersistentDataPath()
{
    return CreatedFolderOrEmpty(g_DocumentsFolder.load()());
}

std::string GetTemporaryCachePath()
{
    return CreatedFolderOrEmpty(g_CachesFolder.load()());
}
