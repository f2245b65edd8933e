#pragma once

#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"

#include <atomic>
#include <string>

enum LoadLevelMode : int
{
    kLoadLevel = 0,         // replaces the current scene
    kLoadLevelAdditive = 1, // adds to it
    kLoadMainData = 2,      // the start-up file
};

// Loads a level in the background: on the preload thread the level's preload
// list and shared assets, then the level file's objects; on the main thread
// (while scene activation is allowed) swaps them in by the load mode. Progress
// runs to 0.9 on the preload thread and becomes 1.0 once integrated.
class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    static constexpr float kLoadedProgress = 0.9f;

    // Queued, and returned holding the creator's reference.
    static PreloadLevelOperation* LoadLevel(const std::string& levelPath, const std::string& assetPath, int levelIndex,
                                            LoadLevelMode loadMode, bool mustCompleteNextFrame);

    PreloadLevelOperation(const std::string& levelPath, const std::string& assetPath, int levelIndex,
                          LoadLevelMode loadMode, bool mustCompleteNextFrame);

    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return !m_LevelPath.empty(); }
    bool MustCompleteNextFrame() override { return m_MustCompleteNextFrame; }
    bool GetAllowSceneActivation() override { return m_AllowSceneActivation.load(std::memory_order_acquire); }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation.store(allow, std::memory_order_release); }

    int GetLevelIndex() const { return m_LevelIndex; }
    const std::string& GetLevelPath() const { return m_LevelPath; }
    LoadLevelMode GetLoadMode() const { return m_LoadMode; }

private:
    // Read by the main thread while the preload thread may wait on it.
    std::atomic<bool> m_AllowSceneActivation{true};
    // Written by Perform, read by IntegrateMainThread after the hand-over.
    dynamic_array<int32_t> m_PreloadAssets;
    int m_LevelIndex = -1;
    std::string m_LevelPath;
    std::string m_AssetPath;
    LoadLevelMode m_LoadMode = kLoadLevel;
    bool m_MustCompleteNextFrame = false;
    // Set by the loading thread, read by the main thread after the operation ran.
    bool m_LevelUnreadable = false;
    AwakeAfterLoadQueue m_AwakeQueue;
};

// The level file that was to replace the scene but could not be read (the
// reader has named it and what is wrong), since the last call; empty when
// none. The scene it leaves is empty: the player cannot run its game on it.
// Main thread only.
std::string TakeUnreadableLevelPath();
