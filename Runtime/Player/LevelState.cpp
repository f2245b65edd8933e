/*
 * Keeps the record of the loaded level and turns a level's name or build index into a scene file
 * and its shared-assets file. GetLevelPathNames tries a file of the level's own first and the
 * build settings' scene list second; for the first kind it leaves the name in the shared state for
 * the next switch. PlayerLoadFirstLevel depends on its order: clear the state, install the level
 * managers, load and wait, then reset the clock. The remaining functions are thin access to the
 * build settings, the player settings and the target frame rate.
 */
#include "Runtime/Player/LevelState.h"

#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/SceneLoading.h"
#include "Runtime/PlatformIOS/OnScreenKeyboard.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameManagerLoading.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/IDCollectorFunctor.h"

#include <cstdio>
#include <set>
#include <vector>

namespace
{
constexpr const char* kBuildPlayerPrefix = "BuildPlayer-";
constexpr const char* kFirstLevelPath = "mainData";
constexpr const char* kFirstLevelAssetPath = "sharedassets0.assets";

// Only the main thread reads or writes it.
int s_TargetFrameRate = -1;
TargetFrameRateListener s_TargetFrameRateListener = nullptr;

// A script's level name becomes part of a file name in the data folder.
bool IsSafeLevelFileName(const std::string& name)
{
    // The ".." test matches anywhere, so "a..b" is refused as well. A std::string can hold a NUL
    // in its middle, where a C string would end, so the name checked and the name opened could
    // differ.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string SharedAssetsFileName(int index)
{
    // The longest result is 12 + 11 + 7 characters and the NUL, 31 bytes, even for the most
    // negative 32-bit index. Index 3 gives "sharedassets3.assets".
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "sharedassets%d.assets", index);
    return buffer;
}
} // namespace

LevelState& GetLevelState()
{
    // Built on the first call, so code that runs during static initialisation can use it too.
    static LevelState s_State;
    return s_State;
}

void ResetLevelState(int index)
{
    // Each field of LevelState is written here; a field added to the struct needs a line here too,
    // or its value survives the reset.
    LevelState& state = GetLevelState();
    state.dontDestroyOnLoad.clear();
    state.loadedLevel = index;
    state.loadedFromPath = false;
    state.loadedLevelName.clear();
    state.pendingLevelName.clear();
    state.collectAfterSwitch = false;
    state.unloadedAfterSwitch = false;
}

bool IsLevelFileAvailable(const std::string& name)
{
    // The test comes before the name is joined to the prefix, so a refused name causes no file
    // lookup.
    if (!IsSafeLevelFileName(name))
        return false;
    return IsFileCreated(kBuildPlayerPrefix + name);
}

bool GetLevelPathNames(const std::string& name, int index, std::string& levelPath, std::string& assetPath,
                       int& levelIndex)
{
    // The outputs are cleared first, so on failure both paths are empty and the index is -1. An
    // index of -1 alone does not mean failure: a level with a file of its own also returns it,
    // together with true.
    levelPath.clear();
    assetPath.clear();
    levelIndex = -1;

    BuildSettings* buildSettings = GetBuildSettingsPtr();
    if (index == -1)
    {
        // A file of the level's own wins over a scene of the same name in the build list. "Arena"
        // gives "BuildPlayer-Arena" and "BuildPlayer-Arena.sharedAssets".
        if (IsLevelFileAvailable(name))
        {
            levelPath = kBuildPlayerPrefix + name;
            assetPath = kBuildPlayerPrefix + name + ".sharedAssets";
            GetLevelState().pendingLevelName = name;
            return true;
        }
        index = buildSettings != nullptr ? buildSettings->GetSceneIndex(name) : -1;
    }

    // Without build settings the path is empty and the call ends in the error below. A listed
    // scene also needs its file to exist; scene 2 is then paired with "sharedassets2.assets".
    const std::string path = buildSettings != nullptr ? buildSettings->GetSceneFileName(index) : std::string();
    if (!path.empty() && IsFileCreated(path))
    {
        levelPath = path;
        levelIndex = index;
        assetPath = SharedAssetsFileName(index);
        return true;
    }

    // The number logged is the index after the lookup by name, which can differ from the one the
    // caller passed.
    char indexText[16];
    std::snprintf(indexText, sizeof(indexText), "%d", index);
    const std::string message = "Level '" + name + "' (" + indexText +
                                ") couldn't be loaded because it has not been added to the build settings.\n"
                                "To add a level to the build settings use the menu File->Build Settings...";
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError, 0, 0);
    return false;
}

void DontDestroyOnLoad(Object* object)
{
    // The ID is kept and not the pointer, so an object destroyed before the switch leaves no
    // dangling pointer behind.
    GetLevelState().dontDestroyOnLoad.push_back(object != nullptr ? object->GetInstanceID() : 0);
}

void PlayerLoadFirstLevel()
{
    ResetLevelState(0);
    {
        // The level managers are installed with nothing in the queue, and the inner scope ends the
        // queue's life before the load starts.
        AwakeAfterLoadQueue empty(kMemTempAlloc);
        InstallLevelGameManagers(empty);
    }
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel(kFirstLevelPath, kFirstLevelAssetPath, 0, kLoadMainData, true);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    // The reference is given back only after the wait, when the operation has finished its work.
    if (operation != nullptr)
        operation->Release();
    // Comes after the blocking wait, so the time the load took lies before the reset.
    if (TimeManager* timeManager = GetTimeManagerPtr())
        timeManager->ResetTime();
}

int GetLoadedLevel()
{
    return GetLevelState().loadedLevel;
}

std::string GetLoadedLevelName()
{
    // An index of 0 or more is named by the build settings. At -1 the stored name counts only if
    // the level came from its own file; before the first scene the result is empty.
    const LevelState& state = GetLevelState();
    if (state.loadedLevel >= 0)
    {
        BuildSettings* buildSettings = GetBuildSettingsPtr();
        return buildSettings != nullptr ? buildSettings->GetSceneName(state.loadedLevel) : std::string();
    }
    if (state.loadedFromPath)
        return state.loadedLevelName;
    return std::string();
}

int GetLevelCount()
{
    BuildSettings* buildSettings = GetBuildSettingsPtr();
    return buildSettings != nullptr ? buildSettings->GetLevelCount() : 0;
}

bool IsLoadingLevel()
{
    return GetPreloadManager().IsLoadingOrQueued();
}

bool GetRunInBackground()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->runInBackground;
}

void SetRunInBackground(bool value)
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    if (settings == nullptr || settings->runInBackground == value)
        return;
    settings->runInBackground = value;
    // Switching the setting on also ends a pause by the system; switching it off leaves the pause
    // state alone.
    if (value)
        SetPlayerPause(kPlayerRunning);
}

int GetTargetFrameRate()
{
    return s_TargetFrameRate;
}

void SetTargetFrameRate(int rate)
{
    // Stored before the listener is called, so a listener that asks GetTargetFrameRate gets the
    // new rate. It is called even when the rate has not changed.
    s_TargetFrameRate = rate;
    if (s_TargetFrameRateListener != nullptr)
        s_TargetFrameRateListener(rate);
}

void SetTargetFrameRateListener(TargetFrameRateListener listener)
{
    // The new listener is not told the current rate; it first hears of the next one set.
    s_TargetFrameRateListener = listener;
}
