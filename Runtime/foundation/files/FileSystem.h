#pragma once

#include <string>

// File-system queries and changes. Every path is made absolute against the
// current directory (PathToAbsolutePath) before it reaches the operating
// system, except in MoveFileOrDirectory.

// True for an existing regular file (symbolic links are followed).
bool IsFileCreated(const std::string& path);
// True for an existing directory (symbolic links are followed).
bool IsDirectoryCreated(const std::string& path);

// False when a regular file is at the path; true when a directory already is;
// otherwise creates the directory (permissions 0755) and answers whether that worked.
bool CreateDirectory(const std::string& path);
// As CreateDirectory, creating missing parents first. False when a regular
// file is in the way.
bool CreateDirectoryRecursive(const std::string& path);

// Deletes a file, or a directory with everything in it, without following
// symbolic links (a link is removed, not what it points to). Stops at the
// first failure; true when everything was deleted.
bool DeleteFileOrDirectory(const std::string& path);

// The platform's rename of the two paths exactly as given: relative paths are
// taken against the process's working directory, not the current directory.
bool MoveFileOrDirectory(const std::string& fromPath, const std::string& toPath);

// A regular file is in use when it cannot be opened for reading (the failure is
// logged) or an exclusive lock on it cannot be taken at once; a directory is in
// use when anything listed below it is. Symbolic links to directories inside
// a directory are not descended into. Anything else is not in use.
bool IsFileOrDirectoryInUse(const std::string& path);
