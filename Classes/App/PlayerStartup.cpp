#include "Classes/App/PlayerStartup.h"

#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/PlatformIOS/HardwareStatsReport.h"
#include "Runtime/PlatformIOS/PlayerPrefs.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/GameManagerLoading.h"
#include "Runtime/serialize/PersistentManager.h"

#include <cstdlib>

namespace
{
constexpr const char* kMainDataFileName = "mainData";
constexpr const char* kDefaultResourcesPath = "library/nexil default resources";
constexpr const char* kDefaultResourcesTarget = "Data/nexil default resources";
constexpr const char* kBuiltinExtraResourcesPath = "Resources/nexil_builtin_extra";
// The main thread's stack, as the memory manager's thread state records it.
constexpr int kMainThreadStackSize = 8 * 1024 * 1024;

// Main thread only.
bool s_RuntimeInitialized = false;
bool s_RuntimeShutDown = false;
std::string s_DataFolder;
WWW* s_HardwareStatsRequest = nullptr;
GPUSupportCheck s_GPUSupportCheck = nullptr;
DefaultFontInitializer s_DefaultFontInitializer = nullptr;

void ShutdownRuntimeAtExit()
{
    PlayerShutdownRuntime();
}

std::string LowerAsciiLetters(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}
} // namespace

void PlayerInitializeRuntime()
{
    if (s_RuntimeInitialized)
        return;
    s_RuntimeInitialized = true;
    Thread::RecordMainThread();
    GetMemoryManager().InitializeThreadMemory(kMainThreadStackSize);
    GetRuntimeInitializeAndCleanupTable().ExecuteInitializations();
    std::atexit(&ShutdownRuntimeAtExit);
}

void PlayerShutdownRuntime()
{
    if (!s_RuntimeInitialized || s_RuntimeShutDown)
        return;
    s_RuntimeShutDown = true;
    GetRuntimeInitializeAndCleanupTable().ExecuteCleanup();
    s_DataFolder.clear();
    ResetCurrentDirectory();
    GetMemoryManager().FrameMaintenance(true);
}

bool IsPlayerRuntimeInitialized()
{
    return s_RuntimeInitialized && !s_RuntimeShutDown;
}

bool PlayerInitEngineNoGraphics(const std::string& dataPath, const std::string& bundlePath)
{
    if (!IsFileCreated(AppendPathName(dataPath, kMainDataFileName)))
    {
        PrintConsole("No mainData file was found, quitting player!\n");
        return false;
    }

    CreatePathNamePersistentManager();
    s_DataFolder = dataPath;
    SetCurrentDirectory(dataPath);

    PersistentManager& persistentManager = GetPersistentManager();
    persistentManager.SetPathRemap(kDefaultResourcesPath, AppendPathName(bundlePath, kDefaultResourcesTarget));
    persistentManager.SetPathRemap(LowerAsciiLetters(kBuiltinExtraResourcesPath), kBuiltinExtraResourcesPath);

    InitializeEngineNoGraphics();

    const std::string error = PreloadGlobalGameManagers(kMainDataFileName);
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool PlayerInitEngineGraphics()
{
    InitializeEngineGraphics();

    const std::string unsupported = s_GPUSupportCheck != nullptr ? s_GPUSupportCheck() : std::string();
    if (!unsupported.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: GPU not supported; %s\n", unsupported.c_str());
        return false;
    }

    SendHardwareStatsReport(&s_HardwareStatsRequest);

    const std::string error = LoadGlobalGameManagers(kMainDataFileName);
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    // The script manager has loaded (and named each failure of) the assemblies
    // the main data lists; without all of them the game's scripts cannot run.
    if (MonoManager* scripts = GetMonoManagerPtr(); scripts != nullptr && scripts->FailedToLoadAnAssembly())
    {
        // The manager names a load that failed; one missing on disk it skips silently.
        const std::vector<std::string>& names = scripts->GetAssemblyNames();
        for (size_t i = MonoManager::kFirstScriptAssemblyIndex; i < names.size(); ++i)
        {
            const std::string path = scripts->GetAssemblyPath(names[i]);
            if (!names[i].empty() && scripts->GetAssemblyImage(int(i)) == nullptr && !IsFileCreated(path))
                ErrorString(("Loading script assembly \"" + (path.empty() ? names[i] : path) + "\" failed!").c_str());
        }
        PrintConsole("PlayerInitEngineGraphics: the game's script assemblies could not be loaded\n");
        return false;
    }

    if (s_DefaultFontInitializer != nullptr)
        s_DefaultFontInitializer();
    return true;
}

bool PlayerCleanup(bool unloadScriptsAndResources, bool forceQuit)
{
    SetPlayerPause(kPlayerPausedByOS);
    if (!NotifyPlayerQuit(forceQuit))
    {
        SetPlayerPause(kPlayerRunning);
        return false;
    }

    StopPreloadManager();
    PlayerPrefs::Sync();
    ShutdownTouches();

    if (unloadScriptsAndResources)
    {
        CleanupEngine();
        if (IsManagedRuntimeStarted())
            StopManagedRuntime();
    }

    if (GetPersistentManagerPtr() != nullptr)
        DestroyPersistentManager();
    ReleaseHardwareStatsReport(&s_HardwareStatsRequest);
    return true;
}

const std::string& GetPlayerDataFolder()
{
    return s_DataFolder;
}

void SetGPUSupportCheck(GPUSupportCheck check)
{
    s_GPUSupportCheck = check;
}

void SetDefaultFontInitializer(DefaultFontInitializer initializer)
{
    s_DefaultFontInitializer = initializer;
}
