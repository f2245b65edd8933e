#pragma once

#include <string>

// The application's standard folders.

// The application data folder: the bundle folder's "Data".
std::string GetAppDataPath();
// The raw assets folder: the data folder's "Raw".
std::string GetStreamingAssetsPath();
// The platform's documents folder, created with its parents when missing;
// "" when the platform has none or it cannot be created.
std::string GetPersistentDataPath();
// The platform's caches folder, created with its parents when missing;
// "" when the platform has none or it cannot be created.
std::string GetTemporaryCachePath();

// The three folder queries of the application shell. The shell installs its
// own at start-up; until then, and for every member left null, the Linux
// defaults below answer.
using ShellFolderQuery = std::string (*)();
struct ApplicationShellFolders
{
    ShellFolderQuery GetBundlePath = nullptr;
    ShellFolderQuery GetDocumentsFolder = nullptr;
    ShellFolderQuery GetCachesFolder = nullptr;
};
void SetApplicationShellFolders(const ApplicationShellFolders& folders);

// Linux defaults.
// The folder of the running executable (from /proc/self/exe), read once per process; "" when unknown.
std::string DefaultBundlePath();
// "$XDG_CONFIG_HOME/nexil", else "$HOME/.config/nexil"; "" when neither is an absolute path.
std::string DefaultDocumentsFolder();
// "$XDG_CACHE_HOME/nexil", else "$HOME/.cache/nexil"; "" when neither is an absolute path.
std::string DefaultCachesFolder();
