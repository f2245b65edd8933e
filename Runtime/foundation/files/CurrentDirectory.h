#pragma once

#include <string>

// The engine's current directory: the folder against which every relative path
// that reaches the operating system is resolved. It is empty at start, set to
// the data folder during engine start-up and emptied at shut-down. It is
// independent of the process's working directory, which the engine never changes.
//
// Loading threads make paths absolute while the main thread runs, so the
// directory is guarded by a lock and read as a copy.

std::string GetCurrentDirectory();
void SetCurrentDirectory(const std::string& path);
void ResetCurrentDirectory();

// The path unchanged when it begins with '/'; otherwise the path joined to the
// current directory (with an empty current directory a relative path stays
// relative to the process's working directory).
std::string PathToAbsolutePath(const std::string& path);
