/*
 * Runs an executable as a child with fork and execve, its output going to a file in a fresh
 * temporary folder, and lets a test poll, wait for, kill and read it. m_Pid carries the state
 * between the methods: positive while a started child has not been reaped, -1 otherwise. HasExited
 * and Kill both reap the child and reset it, so waitpid is not called again for a pid the system
 * may have reused.
 */
#include "tests/Classes/App/PlayerProcess.h"

#include "tests/Classes/App/PlayerEnvironment.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
constexpr const char* kSanitizerVariable = "ASAN_OPTIONS";
// In sanitizer builds the player's exit is not checked for leaks here: the
// managed runtime, SDL's D-Bus connection and the GL driver that SDL unloads
// keep blocks until the process ends, and a leak report would change the exit
// code these tests read.
constexpr const char* kNoLeakCheck = "detect_leaks=0";
} // namespace

PlayerProcess::~PlayerProcess()
{
    // Kill also waits for the child, so it no longer writes into the folder when that is removed.
    Kill();
    if (!m_Folder.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
}

bool PlayerProcess::Start(const std::string& executable, const std::vector<std::string>& arguments,
                          const std::string& displayName)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "nexil-window-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        return false;
    m_Folder = pattern;
    m_OutputPath = m_Folder + "/output.txt";
    const std::string home = m_Folder + "/home";
    std::filesystem::create_directory(home);

    std::vector<std::string> environment;
    // The inherited entry is left out because a merged one is appended below; the "=" keeps longer
    // names with the same start from matching.
    const std::string sanitizerEntry = std::string(kSanitizerVariable) + "=";
    for (std::string& entry : PlayerEnvironment(home))
        if (entry.compare(0, sanitizerEntry.size(), sanitizerEntry) != 0)
            environment.push_back(std::move(entry));
    const char* sanitizer = std::getenv(kSanitizerVariable);
    // An inherited verbosity=1 becomes ASAN_OPTIONS=verbosity=1:detect_leaks=0; the leak option
    // stands last so that it overrides an inherited one.
    environment.push_back(std::string(kSanitizerVariable) + "=" +
                          (sanitizer != nullptr && sanitizer[0] != '\0' ? std::string(sanitizer) + ":" : "") +
                          kNoLeakCheck);
    environment.push_back("DISPLAY=" + displayName);

    std::vector<std::string> argvStrings = {executable};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());

    // The close-on-exec flag is not copied by dup2, so the player keeps only its standard output
    // and error, which share one file offset and do not overwrite each other.
    const int output = open(m_OutputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0)
    {
        // This setting survives execve: the player is killed if the thread that started it ends
        // first.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0)
            dup2(null, STDIN_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : argvStrings)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        execve(executable.c_str(), argv.data(), envp.data());
        // Reached only when execve fails. Start still returns true then, and the failure shows as
        // exit code 127; _exit skips the exit handlers and stream buffers copied from the test
        // process.
        _exit(127);
    }
    close(output);
    if (pid < 0)
        return false;
    m_Pid = pid;
    return true;
}

bool PlayerProcess::HasExited()
{
    if (m_Pid <= 0)
        return true;
    int status = 0;
    // With WNOHANG, 0 means still running; a negative result other than an interruption counts as
    // ended, with code -1.
    pid_t ended = 0;
    do
        ended = waitpid(m_Pid, &status, WNOHANG);
    while (ended < 0 && errno == EINTR);
    if (ended == 0)
        return false;
    m_ExitCode = ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_Pid = -1;
    return true;
}

bool PlayerProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!HasExited())
    {
        // The deadline is checked after HasExited, so a zero timeout still polls once.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        usleep(10000);
    }
    return true;
}

void PlayerProcess::Kill()
{
    if (m_Pid <= 0)
        return;
    kill(m_Pid, SIGKILL);
    int status = 0;
    while (waitpid(m_Pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    m_Pid = -1;
    m_ExitCode = -1;
}

std::string PlayerProcess::Output() const
{
    std::ifstream file(m_OutputPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
