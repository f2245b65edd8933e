#include "tests/support/enginehost/EngineRuntime.h"

#include "Classes/Nexil/ShellHooks.h"
#include "Classes/UI/KeyboardEntryPoints.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingBridgeHooks.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/PathNames.h"

#include <cstdio>
#include <optional>

namespace
{
// The system's runtime: class libraries under /usr/lib/mono, their config under /etc/mono.
const char* const kSystemLibraryFolder = "/usr/lib";
const char* const kSystemConfigFolder = "/etc";

enum class StartState
{
    kNotStarted,
    kStarted,
    kFailed
};

// Read and written on the main thread only, as the runtime requires.
StartState s_State = StartState::kNotStarted;
std::string s_DataFolder;
// The natives' link to the shell, for the life of the process.
std::optional<ShellBindingLink> s_ShellBindingLink;
} // namespace

bool StartEngineRuntime(const std::string& dataFolder, RegisterNativesFunction registerNatives)
{
    if (s_State != StartState::kNotStarted)
    {
        if (dataFolder != s_DataFolder)
        {
            std::fprintf(stderr, "the managed runtime already runs on %s, not %s\n", s_DataFolder.c_str(),
                         dataFolder.c_str());
            return false;
        }
        return s_State == StartState::kStarted;
    }
    s_DataFolder = dataFolder;
    SetCurrentDirectory(dataFolder);
    // The natives reach the shell as in the player.
    InstallShellHooks();
    s_ShellBindingLink.emplace(ShellBindingTable());
    InstallKeyboardEntryPoints();
    if (registerNatives != nullptr)
        registerNatives();
    // The object model reaches the scripts' twins and behaviours as in the player, for the process.
    static const ScriptingLink s_ScriptingLink(ScriptingBridgeHooks());
    s_State = StartManagedRuntime({kSystemLibraryFolder}, kSystemConfigFolder) ? StartState::kStarted
                                                                                : StartState::kFailed;
    return s_State == StartState::kStarted;
}

bool StartEngineRuntimeBeside(const std::string& assemblyPath, RegisterNativesFunction registerNatives)
{
    const std::string managedFolder = DeleteLastPathNameComponent(assemblyPath);
    return StartEngineRuntime(DeleteLastPathNameComponent(managedFolder), registerNatives);
}

// The managed runtime keeps a few small blocks until the process ends; leak
// checking of sanitizer builds leaves them out (read only by LeakSanitizer).
// This file is linked into every program that starts the runtime.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libmonosgen\nleak:libmono-2.0\n";
}
