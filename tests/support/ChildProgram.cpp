/*
 * Runs a program through posix_spawn with its output and errors sent to files in a folder made for
 * it, and reads whole files back for the test. Start records the pid, WaitForEnd polls until it
 * has collected the wait status, and the status queries answer false until then. Output and Errors
 * read the files afresh on each call, so they also show what a running child has written so far.
 */
#include "tests/support/ChildProgram.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteWholeFile(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// The test's own pid in the folder name keeps test processes running at once apart. Within one
// process, two objects of the same name would share a folder, and the second would empty it.
ChildProgram::ChildProgram(const std::string& name)
    : m_Folder(fs::path(::testing::TempDir()) / ("child-" + name + "-" + std::to_string(getpid())))
{
    std::error_code ignored;
    fs::remove_all(m_Folder, ignored);
    fs::create_directories(m_Folder);
}

ChildProgram::~ChildProgram()
{
    // Once the child has been reaped, the system may give its pid to another process, so m_Ended
    // bars the kill. The waitpid after SIGKILL keeps a zombie from staying behind.
    if (m_Pid > 0 && !m_Ended)
    {
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(m_Folder, ignored);
}

bool ChildProgram::Start(std::vector<std::string> words, const std::map<std::string, std::string>& environment)
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // Inherited entries that the caller overrides are left out, so each given name appears
        // once, with the given value.
        if (environment.count(name) == 0 && name != "LD_PRELOAD")
            entries.push_back(text);
    }
    for (const auto& [name, value] : environment)
        entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    // Pointers are taken only when entries is complete: a growing vector moves its strings, and a
    // short string's characters move with it.
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (m_Folder / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (m_Folder / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0;
}

bool ChildProgram::WaitForEnd(std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    // The status can be collected only once, so a later call returns true straight away. waitpid
    // with WNOHANG gives 0 while the child runs, and a timeout of zero still checks once.
    while (!m_Ended)
    {
        int status = 0;
        if (waitpid(m_Pid, &status, WNOHANG) == m_Pid)
        {
            m_Ended = true;
            m_Status = status;
            break;
        }
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void ChildProgram::Signal(int number)
{
    if (m_Pid > 0 && !m_Ended)
        kill(m_Pid, number);
}

bool ChildProgram::Exited(int code) const
{
    return m_Ended && WIFEXITED(m_Status) && WEXITSTATUS(m_Status) == code;
}

bool ChildProgram::KilledBy(int signal) const
{
    return m_Ended && WIFSIGNALED(m_Status) && WTERMSIG(m_Status) == signal;
}

std::string ChildProgram::Output() const
{
    return ReadWholeFile(m_Folder / "output");
}

std::string ChildProgram::Errors() const
{
    return ReadWholeFile(m_Folder / "errors");
}

std::string ChildProgram::Described() const
{
    // The status is the raw wait value, not the exit code: on Linux, exit code 3 shows as 768.
    return "output: " + Output() + "\nerrors: " + Errors() +
           (m_Ended ? "\nstatus " + std::to_string(m_Status) : std::string("\nstill running"));
}
