/*
 * Loads a level in two halves. LoadLevel queues an operation with the preload manager; Perform
 * then reads the objects on the preload thread and collects the level's objects in m_AwakeQueue,
 * and IntegrateMainThread brings that queue into the world in the way the load mode asks for. A
 * level file that cannot be opened is only noted by Perform, and the main thread later publishes
 * its path for TakeUnreadableLevelPath. An operation without a level path just loads its preload
 * assets and completes within Perform.
 */
#include "Runtime/Loading/PreloadLevelOperation.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/SceneLoading.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/serialize/PersistentManager.h"

#include <vector>

PreloadLevelOperation* PreloadLevelOperation::LoadLevel(const std::string& levelPath, const std::string& assetPath,
                                                        int levelIndex, LoadLevelMode loadMode,
                                                        bool mustCompleteNextFrame)
{
    PreloadLevelOperation* operation =
        new PreloadLevelOperation(levelPath, assetPath, levelIndex, loadMode, mustCompleteNextFrame);
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

PreloadLevelOperation::PreloadLevelOperation(const std::string& levelPath, const std::string& assetPath,
                                             int levelIndex, LoadLevelMode loadMode, bool mustCompleteNextFrame)
    : m_PreloadAssets(kMemSerialization), m_LevelIndex(levelIndex), m_LevelPath(levelPath), m_AssetPath(assetPath),
      m_LoadMode(loadMode), m_MustCompleteNextFrame(mustCompleteNextFrame), m_AwakeQueue(kMemSerialization)
{
}

namespace
{
// Main thread only.
std::string s_UnreadableLevelPath;
} // namespace

// The swap empties the stored path, so one failed load is reported once. An empty result means
// there is nothing to report.
std::string TakeUnreadableLevelPath()
{
    std::string path;
    path.swap(s_UnreadableLevelPath);
    return path;
}

void PreloadLevelOperation::Perform()
{
    PersistentManager& persistentManager = GetPersistentManager();
    const LoadingHooks& hooks = GetLoadingHooks();
    if (hooks.proceduralLoadStarted != nullptr)
        hooks.proceduralLoadStarted();

    // A missing or foreign object at the preload list's place leaves the list empty.
    if (!m_AssetPath.empty())
    {
        const int32_t preloadID =
            persistentManager.InstanceIDForPathAndLocalID(m_AssetPath, PreloadData::kLocalIdentifierInAssetFile);
        // A preload list already in memory is used as it is; only otherwise is it read from the
        // asset file.
        Object* object = Object::FindLoadedObjectLocked(preloadID);
        if (object == nullptr)
            object = persistentManager.ReadObjectThreaded(preloadID);
        // The exact class match is what makes the static_cast below valid.
        if (object != nullptr && object->GetClassID() == PreloadData::kClassID)
            for (const PPtr<Object>& asset : static_cast<PreloadData*>(object)->m_Assets)
                m_PreloadAssets.push_back(asset.GetInstanceID());
    }

    // Global managers never come from a level; an additive level keeps the
    // current level managers, and brings along only the level managers whose
    // class has a step for it (IntegrateAdditiveScene runs it).
    std::vector<SInt32> selected;
    if (!m_LevelPath.empty())
    {
        // The lock is held for as long as the file pointer is in use.
        persistentManager.Lock();
        SerializedFile* file = persistentManager.GetSerializedFile(m_LevelPath);
        // A file that cannot be opened does not stop the load: the selection stays empty, the
        // assets are still loaded, and IntegrateMainThread deals with the flag.
        m_LevelUnreadable = file == nullptr;
        if (file != nullptr)
        {
            std::vector<SInt32> localIDs;
            file->GetAllObjectIDs(localIDs);
            for (SInt32 localID : localIDs)
            {
                const int classID = file->GetClassIDOfObject(localID);
                if (Object::IsDerivedFromClassID(classID, GlobalGameManager::kClassID))
                    continue;
                // In an additive load, a level manager class without an additive step is skipped,
                // one with a step is kept, and an ordinary object is kept because it fails the
                // last test. The other modes keep all three.
                if (m_LoadMode == kLoadLevelAdditive && AdditiveLoadStepOfClass(classID) == nullptr &&
                    Object::IsDerivedFromClassID(classID, LevelGameManager::kClassID))
                    continue;
                selected.push_back(localID);
            }
        }
        persistentManager.Unlock();
    }

    LoadProgress progress;
    progress.target = GetProgressStorage();
    progress.scale = kLoadedProgress;
    // With 30 preload assets and 70 selected level objects the total is 100. Nothing is added for
    // the asset file that is loaded further down.
    progress.total = float(m_PreloadAssets.size() + selected.size());
    progress.done = 0.0f;
    persistentManager.LoadObjectsThreaded(m_PreloadAssets.data(), int(m_PreloadAssets.size()), &progress);

    // Without a level there is nothing for the main thread to integrate, so the operation is
    // completed here and m_AwakeQueue stays empty.
    if (m_LevelPath.empty())
    {
        persistentManager.FinishThreadedIntegration();
        if (hooks.waitForProceduralTextures != nullptr)
            hooks.waitForProceduralTextures(&progress);
        Complete(1.0f);
        return;
    }

    if (!m_AssetPath.empty())
        persistentManager.LoadFileCompletelyThreaded(m_AssetPath, nullptr, nullptr, -1, false, &progress);
    persistentManager.FinishThreadedIntegration();

    // One lock spans both the loading and the extraction, so no other holder of it can come in
    // between and change the set of objects that ends up in m_AwakeQueue.
    persistentManager.Lock();
    if (!selected.empty())
    {
        std::vector<SInt32> instanceIDs(selected.size());
        persistentManager.LoadFileCompletelyThreaded(m_LevelPath, selected.data(), instanceIDs.data(),
                                                     int(selected.size()), true, &progress);
    }
    persistentManager.ExtractThreadedObjects(m_AwakeQueue);
    persistentManager.Unlock();
    if (hooks.waitForProceduralTextures != nullptr)
        hooks.waitForProceduralTextures(&progress);
    // The operation is not complete yet: progress rests at this value until IntegrateMainThread
    // calls Complete.
    SetProgress(kLoadedProgress);
}

void PreloadLevelOperation::IntegrateMainThread()
{
    const LoadingHooks& hooks = GetLoadingHooks();
    if (hooks.uploadPendingTextures != nullptr)
        hooks.uploadPendingTextures();

    switch (m_LoadMode)
    {
    case kLoadLevel:
        // Recorded before the switch, so code running during it can already take the path. The
        // switch goes ahead even so, and an additive load does not record its path.
        if (m_LevelUnreadable)
            s_UnreadableLevelPath = m_LevelPath;
        if (hooks.playerLevelSwitch != nullptr)
        {
            hooks.playerLevelSwitch(m_LevelIndex, m_LevelPath, m_AwakeQueue);
        }
        else
        {
            // The old scene is unloaded before the new objects are integrated, and the clean-up
            // follows once they are in place.
            UnloadGameScene();
            IntegrateLoadedScene(m_LevelPath, m_AwakeQueue);
            CleanupAfterSceneLoad();
        }
        break;
    case kLoadLevelAdditive:
        IntegrateAdditiveScene(m_LevelPath, m_AwakeQueue);
        break;
    case kLoadMainData:
        if (hooks.playerMainDataIntegration != nullptr)
            hooks.playerMainDataIntegration(m_AwakeQueue);
        else
            IntegrateMainData(m_AwakeQueue);
        break;
    }

    // Both containers are emptied before Complete, so a finished operation that a script still
    // references does not hold on to load data.
    m_PreloadAssets.free_memory();
    m_AwakeQueue.Clear();
    Complete(1.0f);
}
