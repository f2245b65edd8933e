#pragma once

#include <cstddef>
#include <set>
#include <string>

// Lists the folder (one level): each entry's path, the folder path as given
// joined with the entry's name, is added to paths; what paths held before stays.
// "." and "..", and every name IsIgnoredFileName rejects, are skipped.
// False, with nothing added, when the folder cannot be opened.
bool GetFolderContentsAtPath(const std::string& path, std::set<std::string>& paths);

// True for names a folder listing skips: the empty name, names beginning with
// '.', "cvs" in any case, names ending in '~', and names ending in ".tmp" in any case.
bool IsIgnoredFileName(const char* name, size_t length);
