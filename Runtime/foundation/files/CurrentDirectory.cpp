/*
 * Keeps one process-wide directory string behind a lock and joins relative paths to it. The getter
 * copies the string while the lock is held, so a later change cannot disturb a path being built.
 */
#include "Runtime/foundation/files/CurrentDirectory.h"

#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/threads/Mutex.h"

namespace
{
struct CurrentDirectoryState
{
    Mutex lock;
    std::string directory; // guarded by lock
};

// Never destroyed: threads may still resolve paths while static destructors run.
CurrentDirectoryState& State()
{
    static CurrentDirectoryState* state = new CurrentDirectoryState;
    return *state;
}
} // namespace

std::string GetCurrentDirectory()
{
    CurrentDirectoryState& state = State();
    MutexLock hold(state.lock);
    return state.directory;
}

void SetCurrentDirectory(const std::string& path)
{
    CurrentDirectoryState& state = State();
    MutexLock hold(state.lock);
    state.directory = path;
}

void ResetCurrentDirectory()
{
    CurrentDirectoryState& state = State();
    MutexLock hold(state.lock);
    state.directory.clear();
}

std::string PathToAbsolutePath(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    // With "/data" as the directory, "a/b.txt" gives "/data/a/b.txt" and an empty path gives
    // "/data" itself.
    return AppendPathName(GetCurrentDirectory(), path);
}
