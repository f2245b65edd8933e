#pragma once

#include <string>

// The application's own folders. Everything the application writes lives in
// its home: "Documents" (persistent data, screenshots), "Library" (the
// download cache's root) and "Library/Caches" (temporary caches).
enum UserDirectoryKind : int
{
    kDocumentsDirectory,
    kLibraryDirectory,
    kCachesDirectory,
};

// "$XDG_DATA_HOME/nexil", else "$HOME/.local/share/nexil"; empty when neither
// is an absolute path. SetApplicationHome replaces it (the shell, tests).
std::string GetApplicationHome();
void SetApplicationHome(const std::string& folder);

// The folder of the running executable, looked up once.
std::string GetBundlePath();
// The kind's folder inside the home (not created); empty without a home.
std::string GetUserDirectory(UserDirectoryKind kind);

// True when the path, with every link and ".." resolved, is the home or lies
// inside it. A path that does not exist is judged by its existing folder.
bool IsPathInsideApplicationHome(const std::string& path);

// Marks the file or folder to be left out of device backups (the extended
// attribute "com.apple.MobileBackup", one byte 1, in the user namespace).
// Only paths inside the application's home are accepted; file systems without
// user attributes are not an error. False when the path is refused or the
// attribute could not be set.
bool SetExcludeFromBackup(const std::string& path);

// Answers the foundation's application-folder queries from these folders.
void InstallApplicationShellFolders();
