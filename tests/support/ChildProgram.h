#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// A program the test runs as a child process, in a folder of its own that
// holds its standard output ("output") and error ("errors") and that the
// test may use for its files. The environment is the test's own with the
// given variables set (LD_PRELOAD only when given). Killed, if still running,
// and its folder removed when the object goes.
class ChildProgram
{
public:
    explicit ChildProgram(const std::string& name);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    const std::filesystem::path& Folder() const { return m_Folder; }

    // words[0] is the executable's path.
    bool Start(std::vector<std::string> words, const std::map<std::string, std::string>& environment = {});
    // Waits at most that long for the end: whether it came.
    bool WaitForEnd(std::chrono::milliseconds timeout);
    void Signal(int number);

    bool Exited(int code) const;
    bool KilledBy(int signal) const;
    std::string Output() const;
    std::string Errors() const;
    // Output, errors and how it ended, for a failure's message.
    std::string Described() const;

private:
    std::filesystem::path m_Folder;
    pid_t m_Pid = -1;
    bool m_Ended = false;
    int m_Status = 0;
};

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);
