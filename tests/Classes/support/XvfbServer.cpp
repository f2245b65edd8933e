/*
 * Runs an Xvfb child process and learns its display number through a pipe. Start forks, the child
 * executes the server with the pipe's write end, and the parent waits for a line of digits, which
 * becomes the display name. Stop ends and reaps the child; Start calls it before a new launch and
 * after a failed one, and the destructor calls it last.
 */
#include "tests/Classes/support/XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <vector>

namespace
{
constexpr const char* kExecutableName = "Xvfb";
// How long the server may take to say which display it took (a loaded machine is slow to start it).
constexpr std::chrono::seconds kStartTimeout{30};
constexpr std::chrono::seconds kStopTimeout{10};

bool IsExecutableFile(const std::string& path)
{
    struct stat info
    {
    };
    // Directories can pass the execute check as well, hence the test for a regular file.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Reads what the server writes on the display pipe up to its newline; false on
// timeout or when the server closed the pipe (it failed to start).
bool ReadDisplayNumber(int fd, std::string* number, std::string* error)
{
    // One fixed deadline for the whole read, so interrupted or partial reads do not extend the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    for (;;)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            *error = "the X server did not name its display in time";
            return false;
        }
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        // When poll times out, the check at the top of the loop sets the error and returns.
        if (ready <= 0)
            continue;
        char buffer[32];
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            *error = "the X server ended before it named its display";
            return false;
        }
        // The number may arrive in pieces and builds up across reads: "1" followed by "2\n" gives
        // "12".
        for (ssize_t i = 0; i < got; ++i)
        {
            if (buffer[i] == '\n')
                return !number->empty();
            // Accepts at most nine digits: a tenth finds nine already stored and is refused.
            if (buffer[i] < '0' || buffer[i] > '9' || number->size() > 8)
            {
                *error = "the X server named its display unreadably";
                return false;
            }
            number->push_back(buffer[i]);
        }
    }
}
} // namespace

std::string XvfbServer::FindExecutable()
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        // An empty PATH entry conventionally means the current directory; it is skipped here.
        if (folder.empty())
            continue;
        const std::string candidate = folder + "/" + kExecutableName;
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

XvfbServer::~XvfbServer()
{
    Stop();
}

bool XvfbServer::Start(const std::string& executable, int width, int height)
{
    Stop();
    m_Error.clear();
    int pipeFds[2];
    // Close-on-exec keeps both ends out of executed programs; the child lifts it for the write end
    // alone.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
    {
        m_Error = "no pipe for the X server";
        return false;
    }
    const std::string fdText = std::to_string(pipeFds[1]);
    // A 640 by 480 screen becomes "640x480x24".
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> arguments = {executable, "-displayfd", fdText, "-screen", "0",
                                          screen,     "-nolisten",  "tcp",  "-wr",     "-noreset"};

    const pid_t pid = fork();
    if (pid == 0)
    {
        // A test that dies leaves no server behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The server writes on the pipe's write end only: keep it open across exec.
        fcntl(pipeFds[1], F_SETFD, 0);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0)
        {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        std::vector<char*> argv;
        // The pointers lead into the strings of arguments, which stay alive until execv replaces
        // the process.
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(executable.c_str(), argv.data());
        // Reached when execv fails. _exit skips the exit handlers and stream buffers inherited
        // from the test, and the closing pipe tells the parent of the failure.
        _exit(127);
    }
    // The parent must drop its copy of the write end, or a server that dies would not produce an
    // end of file on the read end.
    close(pipeFds[1]);
    if (pid < 0)
    {
        close(pipeFds[0]);
        m_Error = "the X server could not be started";
        return false;
    }
    // Stored before the wait, so that Stop can end and reap a server that never names its display.
    m_Pid = pid;
    std::string number;
    const bool named = ReadDisplayNumber(pipeFds[0], &number, &m_Error);
    close(pipeFds[0]);
    if (!named)
    {
        // Stop leaves m_Error alone, so the reason set by ReadDisplayNumber survives.
        Stop();
        return false;
    }
    m_DisplayName = ":" + number;
    return true;
}

void XvfbServer::Stop()
{
    // The guard is essential: kill with pid -1 would signal every process the user may signal.
    if (m_Pid <= 0)
        return;
    kill(m_Pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
    int status = 0;
    // waitpid gives 0 while the child still runs; its pid, or -1 on an error, ends the loop.
    while (waitpid(m_Pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            // SIGKILL cannot be ignored, so the blocking wait that follows can reap the child.
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, &status, 0);
            break;
        }
        usleep(10000);
    }
    // Makes a repeated Stop return at once and keeps a reaped pid from being signalled.
    m_Pid = -1;
    m_DisplayName.clear();
}
