#include "Classes/App/NexilAppController.h"
#include "Classes/App/NexilApplication.h"
#include "Classes/App/PlayThrough.h"
#include "Classes/App/PlayerModules.h"
#include "Classes/App/PlayerScreenshots.h"
#include "Classes/Nexil/DeviceSettings.h"
#include "Classes/Nexil/RuntimeStartup.h"
#include "Classes/Nexil/UncaughtExceptionHandler.h"
#include "Classes/Plugins/PluginEntryPoints.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "Runtime/PlatformIOS/OSVersionFlags.h"
#include "Runtime/PlatformInput/GameControllers.h"
#include "Runtime/foundation/commandline/CommandLine.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr const char* kFramesSwitch = "frames";
// "-server <address>": the game server every endpoint of the game points at,
// handed to the game as its server setting (the environment variable
// NEXIL_SERVER, which the option replaces).
constexpr const char* kServerSwitch = "server";
constexpr const char* kServerSetting = "NEXIL_SERVER";
// The debug entries, handed to the game as settings too: "-open-level
// <name>" starts it in that level of the build, "-log-console" shows the
// engine's log in a window that holding two mouse buttons (or three touches)
// toggles.
constexpr const char* kOpenLevelSwitch = "open-level";
constexpr const char* kOpenLevelSetting = "NEXIL_OPEN_LEVEL";
constexpr const char* kLogConsoleSwitch = "log-console";
constexpr const char* kLogConsoleSetting = "NEXIL_LOG_CONSOLE";

std::vector<NativeEntryPoint> PluginEntryPointTable()
{
    size_t count = 0;
    const PluginEntryPoint* entries = GetPluginEntryPoints(&count);
    std::vector<NativeEntryPoint> table;
    table.reserve(count);
    for (size_t i = 0; i < count; ++i)
        table.push_back(NativeEntryPoint{entries[i].name, entries[i].function});
    return table;
}

int FrameLimitFromCommandLine()
{
    const std::string value = GetFirstCommandLineValue(kFramesSwitch);
    if (value.empty())
        return 0;
    char* end = nullptr;
    const long frames = std::strtol(value.c_str(), &end, 10);
    return end != value.c_str() && *end == '\0' && frames > 0 && frames < (1L << 30) ? int(frames) : 0;
}
} // namespace

int main(int argc, char** argv)
{
    InstallUncaughtExceptionHandler();
    SetOSVersionFlags(ComputeOSVersionFlags(ShellSystemVersion()));

    std::fputc('\n', stdout);
    if (std::ftell(stdout) < 0)
        // Not a file: the console goes where the system log would, standard error.
        SetConsoleOutputStream(stderr);

    const std::string documents = GetUserDirectory(kDocumentsDirectory);
    if (!documents.empty())
        setenv("XDG_CONFIG_HOME", documents.c_str(), 1);

    LoadGameControllerFramework();
    InstallPlayerModules();
    InitRuntimeWithArguments(argc, const_cast<const char**>(argv));
    if (const std::string server = GetFirstCommandLineValue(kServerSwitch); !server.empty())
        setenv(kServerSetting, server.c_str(), 1);
    if (const std::string level = GetFirstCommandLineValue(kOpenLevelSwitch); !level.empty())
        setenv(kOpenLevelSetting, level.c_str(), 1);
    if (HasCommandLineSwitch(kLogConsoleSwitch))
        setenv(kLogConsoleSetting, "1", 1);
    SetPlayerFrameLimit(FrameLimitFromCommandLine());
    ConfigurePlayerScreenshots();
    PlayThrough::Configure();

    static const std::vector<NativeEntryPoint> s_EntryPoints = PluginEntryPointTable();
    RegisterAotModulesAndPlugins(s_EntryPoints.data(), s_EntryPoints.size());
    PrintConsole("-> registered mono modules %p\n", static_cast<const void*>(s_EntryPoints.data()));

    NexilAppController controller;
    return RunApplicationLoop(controller);
}
