/*
 * Looks up switches and their values in the argument vector that StoreCommandLine keeps. Lookups
 * go through FindSwitch, which takes the first match, so a repeated switch adds nothing. Before
 * the store, no switch is found and the session counts as interactive.
 */
#include "Runtime/foundation/commandline/CommandLine.h"

#include "Runtime/foundation/strings/StringComparison.h"

namespace
{
// Written by StoreCommandLine on the main thread before other threads exist;
// read-only afterwards.
int s_ArgumentCount = 0;
// Borrowed, so the vector and its strings must outlive the lookups.
const char* const* s_Arguments = nullptr;
bool s_BatchMode = false;
bool s_Automated = false;

// The index of the first argument that spells the switch, or -1.
int FindSwitch(const char* name)
{
    if (s_Arguments == nullptr || name == nullptr)
        return -1;
    const std::string spelled = std::string("-") + name;
    for (int i = 0; i < s_ArgumentCount; ++i)
    {
        if (s_Arguments[i] != nullptr && StrICmp(s_Arguments[i], spelled.c_str()) == 0)
            return i;
    }
    return -1;
}
} // namespace

void StoreCommandLine(int argumentCount, const char* const* arguments)
{
    s_ArgumentCount = arguments != nullptr && argumentCount > 0 ? argumentCount : 0;
    s_Arguments = arguments;
    // The lookups read the two fields set above, so these lines must come after them.
    s_BatchMode = HasCommandLineSwitch("batchmode");
    s_Automated = HasCommandLineSwitch("automated");
}

bool HasCommandLineSwitch(const char* name)
{
    return FindSwitch(name) >= 0;
}

std::vector<std::string> GetCommandLineValues(const char* name)
{
    std::vector<std::string> values;
    const int found = FindSwitch(name);
    if (found < 0)
        return values;
    for (int i = found + 1; i < s_ArgumentCount; ++i)
    {
        const char* argument = s_Arguments[i];
        // A value cannot begin with '-': "-size 4 -1" gives only "4".
        if (argument == nullptr || argument[0] == '-')
            break;
        values.emplace_back(argument);
    }
    return values;
}

std::string GetFirstCommandLineValue(const char* name)
{
    const std::vector<std::string> values = GetCommandLineValues(name);
    return values.empty() ? std::string() : values.front();
}

bool IsInteractiveSession()
{
    return !s_BatchMode && !s_Automated;
}
