#pragma once

// What the README's run commands (scripts/run-player.sh, with or without
// -play-through) may still log as an error or a warning on the sample data,
// each with its reason, and the check of a run's output against that list: a
// line that reads as an error or a warning and is not listed is a fault, and
// so is a listed line the run no longer logs, so the list keeps to the run.

#include <cstddef>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

struct ExpectedRunLine
{
    const char* text;
    const char* reason;
};

inline constexpr ExpectedRunLine kExpectedRunLines[] = {
    // Debian's Box2D is built with its own solver limits; the settings'
    // defaults for these two differ from them and cannot reach the library.
    {"The 2D physics library keeps its own maximum translation, maximum rotation",
     "the system's 2D physics library fixes these limits when it is built"},
};

// A line reads as an error or a warning when it holds one of these words, in
// any case (as words: the driver's extension "GL_KHR_no_error" is none).
inline bool ReadsAsErrorOrWarning(const std::string& line)
{
    static const std::regex kWords("\\b(error|warning|exception|assert|assertion|fail|failed|failure|corrupted|"
                                   "missing|unsupported|invalid|not found|could not|couldn't|unable to|"
                                   "has no receiver|no feature manager|no record|no built-in resource|"
                                   "not applied)\\b",
                                   std::regex::icase);
    return std::regex_search(line, kWords);
}

struct RunLogFaults
{
    // The lines that read as errors or warnings and are not listed.
    std::vector<std::string> unexpected;
    // The listed lines the run did not log, each with its reason.
    std::vector<std::string> gone;
};

inline RunLogFaults CheckRunLog(const std::string& output)
{
    RunLogFaults faults;
    std::vector<bool> seen(std::size(kExpectedRunLines), false);
    size_t start = 0;
    while (start < output.size())
    {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        if (!ReadsAsErrorOrWarning(line))
            continue;
        bool expected = false;
        for (size_t i = 0; i < std::size(kExpectedRunLines); ++i)
        {
            if (line.find(kExpectedRunLines[i].text) != std::string::npos)
            {
                seen[i] = true;
                expected = true;
            }
        }
        if (!expected)
            faults.unexpected.push_back(line);
    }
    for (size_t i = 0; i < std::size(kExpectedRunLines); ++i)
        if (!seen[i])
            faults.gone.push_back(std::string(kExpectedRunLines[i].text) + " (" + kExpectedRunLines[i].reason + ")");
    return faults;
}
