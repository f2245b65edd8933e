#pragma once

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The whole environment a player the tests start gets: its home, and of the
// test's own environment only what finds programs and libraries, sets the
// language and zone, or steers the sanitizers and the GL driver. Nothing that
// points the player at other folders (the data and configuration homes),
// another server or a display reaches it; a test adds those it means.
inline std::vector<std::string> PlayerEnvironment(const std::string& home)
{
    static const char* const kPassed[] = {"PATH",         "LANG",         "LC_ALL",       "TZ",
                                          "TMPDIR",       "LD_LIBRARY_PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS",
                                          "LSAN_OPTIONS", "TSAN_OPTIONS"};
    // The GL driver's own settings (a software renderer, a version override).
    static const char* const kPassedPrefixes[] = {"MESA_", "LIBGL_", "GALLIUM_"};
    std::vector<std::string> environment;
    for (const char* name : kPassed)
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    for (char** entry = environ; *entry != nullptr; ++entry)
        for (const char* prefix : kPassedPrefixes)
            if (std::strncmp(*entry, prefix, std::strlen(prefix)) == 0)
                environment.emplace_back(*entry);
    environment.push_back("HOME=" + home);
    return environment;
}

// The same as words of a shell command ("env -i" and each entry quoted).
inline std::string PlayerEnvironmentCommand(const std::string& home)
{
    std::string command = "env -i";
    for (const std::string& entry : PlayerEnvironment(home))
    {
        command += " '";
        for (char c : entry)
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += "'";
    }
    return command;
}
