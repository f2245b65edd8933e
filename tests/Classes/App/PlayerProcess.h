#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// The player executable as a child process on an X display, its standard
// output and error merged into a file that the test reads afterwards. Ended
// (killed) when the object goes, if it is still running.
class PlayerProcess
{
public:
    PlayerProcess() = default;
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    // The environment is the player's own (PlayerEnvironment) with DISPLAY
    // set to that display and its home in a temporary folder; no SDL video
    // driver or Wayland display is chosen, so the player picks the X window
    // path by itself; sanitizer builds check it for leaks no more.
    bool Start(const std::string& executable, const std::vector<std::string>& arguments,
               const std::string& displayName);

    // True once the process has ended; its exit code (or -1 when a signal ended it) is then exitCode().
    bool HasExited();
    // Waits at most that long for the end; false when it is still running.
    bool WaitForExit(std::chrono::milliseconds timeout);
    void Kill();

    int exitCode() const { return m_ExitCode; }
    std::string Output() const;

private:
    pid_t m_Pid = -1;
    int m_ExitCode = -1;
    std::string m_Folder;
    std::string m_OutputPath;
};
