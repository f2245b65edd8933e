#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>
#include <string>

class AwakeAfterLoadQueue;
class Object;

// Which level is loaded and which objects outlive a level switch. One per
// process; main thread only.
struct LevelState
{
    // Index in the build settings' scene list; -1 before the first scene and
    // after a level loaded by name that is not in the list.
    int loadedLevel = -1;
    // Instance IDs kept across switches; entries may repeat, dead ones are
    // removed at the next switch.
    dynamic_array<int32_t> dontDestroyOnLoad;
    // The level came from a "BuildPlayer-" file of its own, by name.
    bool loadedFromPath = false;
    std::string loadedLevelName;
    // The name GetLevelPathNames found a file for; taken over at the next switch.
    std::string pendingLevelName;
    // A switch left the old scene's unused assets for the next frame to unload.
    bool collectAfterSwitch = false;
    // Its unload ran; the full collection of the managed heap waits for a frame of its own.
    bool unloadedAfterSwitch = false;
};

LevelState& GetLevelState();

void ResetLevelState(int index);
// A "BuildPlayer-<name>" file exists in the data folder. A name that could
// leave that folder ("/", "\\", "..", NUL) never names one.
bool IsLevelFileAvailable(const std::string& name);
// The files of a level by name (index -1) or by build index. False, with the
// error in the log, when the level is not in the build.
bool GetLevelPathNames(const std::string& name, int index, std::string& levelPath, std::string& assetPath,
                       int& levelIndex);
// Null keeps the entry 0, which the next switch drops as dead.
void DontDestroyOnLoad(Object* object);
// Loads "mainData" as level 0 and waits until it is in.
void PlayerLoadFirstLevel();

int GetLoadedLevel();
std::string GetLoadedLevelName();
int GetLevelCount();
bool IsLoadingLevel();
bool GetRunInBackground();
void SetRunInBackground(bool value);
int GetTargetFrameRate();
// Stores the rate and tells the frame-rate listener.
void SetTargetFrameRate(int rate);
// Hears each rate SetTargetFrameRate stores; the shell re-paces the display
// link to it. Null (the default) tells nobody.
using TargetFrameRateListener = void (*)(int rate);
void SetTargetFrameRateListener(TargetFrameRateListener listener);

// How long the first-level wait sleeps between preload steps.
inline constexpr double kFirstLevelWaitSeconds = 0.02;
