#include "Classes/Nexil/URLOpener.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>

extern char** environ;

namespace
{
constexpr const char* kOpenableSchemes[] = {"http", "https", "mailto"};

void SpawnXdgOpen(const std::string& url)
{
    // The child is not waited for here: the opener outlives the call.
    std::string program = "xdg-open";
    char* arguments[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ) == 0)
    {
        int status = 0;
        // xdg-open hands the URL over and returns at once.
        waitpid(child, &status, 0);
    }
}

std::atomic<SystemURLOpener> s_Opener{&SpawnXdgOpen};
} // namespace

bool IsOpenableURL(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string scheme = url.substr(0, colon);
    bool known = false;
    for (const char* openable : kOpenableSchemes)
        known = known || strcasecmp(scheme.c_str(), openable) == 0;
    if (!known)
        return false;
    // No control characters: the opener takes the text as it stands.
    for (const char c : url)
        if (std::iscntrl(static_cast<unsigned char>(c)))
            return false;
    return true;
}

void OpenURL(const std::string& url)
{
    if (!IsOpenableURL(url))
        return;
    if (SystemURLOpener opener = s_Opener.load())
        opener(url);
}

void SetSystemURLOpener(SystemURLOpener opener)
{
    s_Opener.store(opener != nullptr ? opener : &SpawnXdgOpen);
}
