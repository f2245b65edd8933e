/*
 * Runs scene loads and a scene unload against small asset and level files that the tests write
 * themselves, then checks which objects are alive, which managers fill their slots and what
 * progress an operation reports. A typical test builds objects in memory, writes them to a file
 * and deletes them, so that an asset found by name afterwards must have come from the load.
 * LoadLevel starts an operation, the main thread drives the preload manager until it is done, and
 * the test then releases the operation. The callback counter and the recorded level switch are
 * globals, because the engine calls back through plain functions.
 */
#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/SceneLoading.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Loading/LoadingWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace loadingtest;

namespace
{
// The order of the result is not relied on: tests compare the whole vector only where they expect
// no object or exactly one.
std::vector<Object*> LiveObjectsOf(int classID)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(classID, &objects, false);
    return objects;
}

// Gives the first live object with exactly this name, or null if there is none, which tests take
// as proof that something was not loaded. Names must therefore differ within a class among the
// objects of one test.
Object* FindLiveByName(int classID, const char* name)
{
    for (Object* object : LiveObjectsOf(classID))
        if (std::string(object->GetName()) == name)
            return object;
    return nullptr;
}

int s_SceneDestroyedCallbacks = 0;
void CountSceneDestroyed()
{
    ++s_SceneDestroyedCallbacks;
}

class LevelLoadingTests : public LoadingWorldFixture
{
protected:
    void SetUp() override
    {
        LoadingWorldFixture::SetUp();
        // The counter outlives a single test, so it restarts here; otherwise the check for exactly
        // one callback would depend on which tests ran before.
        s_SceneDestroyedCallbacks = 0;
        GlobalCallbacks::Get()[kGlobalCallbackDidDestroySceneObjects].Register(&CountSceneDestroyed);
    }
    void TearDown() override
    {
        // Undoes the registration from SetUp, so that registrations do not pile up from test to
        // test.
        GlobalCallbacks::Get()[kGlobalCallbackDidDestroySceneObjects].Unregister(&CountSceneDestroyed);
        LoadingWorldFixture::TearDown();
    }

    // Writes the objects into one file at path IDs 1, 2, ... in the given order,
    // references between them written as references inside the file.
    void WriteObjects(const std::string& name, const std::vector<Object*>& objects)
    {
        SerializedFileWriter writer;
        // Every object gets its path ID before the first one is added, because an object can refer
        // to a later one: the PreloadData at path ID 1 points to the asset at path ID 2. With a
        // single loop that target would still be unknown when its owner is added.
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddObject(SInt64(i + 1), *objects[i]);
        WriteFile(name, writer);
    }

    template <class T> T* Named(const char* name)
    {
        T* object = NewObject<T>();
        object->SetName(name);
        return object;
    }

    // "sharedassets0.assets": its PreloadData (1) lists "preloaded" (2).
    void WriteSharedAssets(const std::string& name, bool withPreloadData = true)
    {
        TestAsset* preloaded = Named<TestAsset>("preloaded");
        std::vector<Object*> objects;
        if (withPreloadData)
        {
            PreloadData* preload = NewObject<PreloadData>();
            preload->m_Assets.push_back(PPtr<Object>(preloaded));
            objects.push_back(preload);
        }
        else
        {
            // Fills path ID 1 with an object of another class, so that "preloaded" stays at path
            // ID 2 in both variants and only the preload list is absent.
            objects.push_back(Named<TestAsset>("not a preload list"));
        }
        objects.push_back(preloaded);
        WriteObjects(name, objects);
        // From here on the objects exist only in the file; a survivor would let a later search by
        // name succeed without any load. This deletes every live object, so a test must write its
        // files before it creates the objects it wants to keep.
        DeleteAllLiveObjects();
    }

    // A level: an asset, two level managers without an additive load step
    // (render and lightmap settings), a global manager, a level manager with
    // a step holding stepValue, and a game object.
    void WriteLevel(const std::string& name, int stepValue = 0)
    {
        TestAsset* asset = Named<TestAsset>("level asset");
        RenderSettings* renderSettings = NewObject<RenderSettings>();
        TimeManager* timeManager = NewObject<TimeManager>();
        LightmapSettings* lightmaps = NewObject<LightmapSettings>();
        StepManager* stepManager = NewObject<StepManager>();
        stepManager->m_Value = stepValue;
        GameObject* root = NewGameObject("level root");
        // The transform is an object of its own and needs its own entry, or the game object's
        // reference to it would have no target in the file. The path IDs follow the list: the
        // asset gets 1, the step manager 5, the root 6 and its transform 7.
        WriteObjects(name, {asset, renderSettings, timeManager, lightmaps, stepManager, root, root->GetTransform()});
        DeleteAllLiveObjects();
    }

    // Passes level index 1 whatever the file is called, so "level4" is also loaded as level 1. The
    // caller receives the operation unreleased and has to call Release on it once it has read what
    // it needs.
    PreloadLevelOperation* LoadAndWait(const std::string& level, const std::string& assets, LoadLevelMode mode)
    {
        PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel(level, assets, 1, mode, false);
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        EXPECT_TRUE(operation->IsDone());
        return operation;
    }
};

TEST_F(LevelLoadingTests, FirstScene_InMainDataMode_LoadsItsSharedAssets_AndNeverItsGlobalManagers)
{
    WriteSharedAssets("sharedassets0.assets");
    WriteLevel("mainData");
    ConsoleCapture console;
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel("mainData", "sharedassets0.assets", 0, kLoadMainData, true);
    EXPECT_TRUE(operation->MustCompleteNextFrame());
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
    operation->Release();

    EXPECT_NE(FindLiveByName(TestAsset::kClassID, "preloaded"), nullptr);
    EXPECT_NE(FindLiveByName(TestAsset::kClassID, "level asset"), nullptr);
    EXPECT_NE(FindLiveByName(GameObject::kClassID, "level root"), nullptr);
    // The installation creates missing managers from code (runtime IDs are
    // negative); the level file's TimeManager would carry a positive file ID.
    for (Object* timeManager : LiveObjectsOf(TimeManager::kClassID))
        EXPECT_LT(timeManager->GetInstanceID(), 0);
    // Stops the test if the count is wrong, since the next check reads element 0.
    ASSERT_EQ(LiveObjectsOf(RenderSettings::kClassID).size(), 1u);
    EXPECT_EQ(GetManagerFromSlotIfExists(ManagerContext::kRenderSettings), LiveObjectsOf(RenderSettings::kClassID)[0]);
    EXPECT_NE(GetManagerFromSlotIfExists(ManagerContext::kLightmapSettings), nullptr);
    // The level file is closed once its objects are awake.
    EXPECT_FALSE(m_PersistentManager->IsFileLoaded("mainData"));
}

TEST_F(LevelLoadingTests, Progress_IsNineTenthsAfterPerform_AndOneAfterIntegration)
{
    WriteSharedAssets("sharedassets1.assets");
    WriteLevel("level1");
    ConsoleCapture console;
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel("level1", "sharedassets1.assets", 1, kLoadLevelAdditive, false);
    // Has to come before the first step on the main thread; a step could otherwise integrate the
    // level and carry the progress past 0.9 before the test looks at it.
    operation->SetAllowSceneActivation(false);
    PreloadManager& manager = GetPreloadManager();
    // The limit of 5000 steps turns a load that never gets to 0.9 into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 5000 && operation->GetProgress() < PreloadLevelOperation::kLoadedProgress; ++i)
        manager.UpdatePreloadingSingleStep(false);
    // Ten more steps give the held-back operation every chance to integrate. The progress that
    // stays at 0.9 and the missing level asset show that it does not.
    for (int i = 0; i < 10; ++i)
        manager.UpdatePreloadingSingleStep(false);
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(FindLiveByName(TestAsset::kClassID, "level asset"), nullptr);

    // Activation is allowed before the wait, because the operation does not finish while it is
    // held back.
    operation->SetAllowSceneActivation(true);
    manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_NE(FindLiveByName(TestAsset::kClassID, "level asset"), nullptr);
    operation->Release();
}

TEST_F(LevelLoadingTests, AdditiveLoad_KeepsOnlyTheLevelManagersWithAStep_AndRunsItOnceTheLevelWoke)
{
    WriteSharedAssets("sharedassets2.assets");
    WriteLevel("level2", 7);
    // Created only after the files are written, as WriteLevel deletes everything alive. The level
    // file holds one manager of each of these two classes as well, so a wrongly kept one would
    // show up as a second live object.
    RenderSettings* currentRender = NewObject<RenderSettings>();
    LightmapSettings* currentLightmaps = NewObject<LightmapSettings>();
    SetManagerInSlot(ManagerContext::kRenderSettings, currentRender);
    SetManagerInSlot(ManagerContext::kLightmapSettings, currentLightmaps);

    ConsoleCapture console;
    LoadAndWait("level2", "sharedassets2.assets", kLoadLevelAdditive)->Release();
    // Managers without a step stay out; the current ones stay installed.
    EXPECT_EQ(LiveObjectsOf(RenderSettings::kClassID), (std::vector<Object*>{currentRender}));
    EXPECT_EQ(LiveObjectsOf(LightmapSettings::kClassID), (std::vector<Object*>{currentLightmaps}));
    EXPECT_EQ(LiveObjectsOf(TimeManager::kClassID), std::vector<Object*>{});
    EXPECT_EQ(GetManagerFromSlotIfExists(ManagerContext::kRenderSettings), currentRender);
    EXPECT_EQ(GetManagerFromSlotIfExists(ManagerContext::kLightmapSettings), currentLightmaps);

    // The manager with a step came along, and its step got it and the level.
    const std::vector<Object*> stepManagers = LiveObjectsOf(StepManager::kClassID);
    ASSERT_EQ(stepManagers.size(), 1u);
    ASSERT_EQ(StepManager::Runs().size(), 1u);
    const StepManager::Run& run = StepManager::Runs()[0];
    EXPECT_EQ(run.managerID, stepManagers[0]->GetInstanceID());
    // The 7 went from WriteLevel through m_Value into the file and back. A StepManager that was
    // created but not read from the file would still hold the default 0.
    EXPECT_EQ(run.value, 7);
    // After the level's objects woke.
    EXPECT_EQ(run.assetsWoken, (std::vector<std::string>{"preloaded", "level asset"}));
    GameObject* root = static_cast<GameObject*>(FindLiveByName(GameObject::kClassID, "level root"));
    ASSERT_NE(root, nullptr);
    EXPECT_NE(
        std::find(run.gameObjectAndComponentIDs.begin(), run.gameObjectAndComponentIDs.end(), root->GetInstanceID()),
        run.gameObjectAndComponentIDs.end());
}

// The level contains a StepManager here too, so an empty run list means that a replacing load
// skips the step, not that there was no manager to run it for.
TEST_F(LevelLoadingTests, SceneReplacingLoads_InstallTheLevelManagers_AndRunNoAdditiveStep)
{
    WriteSharedAssets("sharedassets7.assets");
    WriteLevel("level7", 3);
    ConsoleCapture console;
    LoadAndWait("level7", "sharedassets7.assets", kLoadLevel)->Release();
    EXPECT_TRUE(StepManager::Runs().empty());
    EXPECT_NE(GetManagerFromSlotIfExists(ManagerContext::kLightmapSettings), nullptr);
}

TEST_F(LevelLoadingTests, AdditiveLoadStepOfClass_IsTheRegisteredStep_AndNullForAnyOtherID)
{
    EXPECT_EQ(AdditiveLoadStepOfClass(StepManager::kClassID), &StepManager::RecordAdditiveLoad);
    // Mixes real classes that register no step with IDs that cannot belong to a class, such as -1
    // and 1 << 30. The lookup must answer null for those as well, rather than index a table with
    // them.
    for (int classID : {int(LightmapSettings::kClassID), int(RenderSettings::kClassID), int(GameObject::kClassID), 233,
                        -1, ClassIDCount, 1 << 30})
        EXPECT_EQ(AdditiveLoadStepOfClass(classID), nullptr) << classID;
}

TEST_F(LevelLoadingTests, UnloadGameScene_KeepsKeptAndStoredGameObjects_AndTakesChildrenWithTheirRoots)
{
    GameObject* root = NewGameObject("root");
    GameObject* child = NewGameObject("child");
    child->GetTransform()->SetParent(root->GetTransform());
    GameObject* kept = NewGameObject("kept");
    kept->SetHideFlags(kKeptObjectHideFlag);
    // The level switch marks a kept object's hierarchy, as it marks everything the object references.
    GameObject* keptChild = NewGameObject("kept child");
    keptChild->GetTransform()->SetParent(kept->GetTransform());
    keptChild->SetHideFlags(kKeptObjectHideFlag);
    GameObject* stored = NewGameObject("stored");
    stored->SetIsPersistent(true);
    // The IDs are noted before the unload, because the pointers to destroyed objects must not be
    // followed afterwards. IsAlive then needs only the ID.
    const int32_t rootID = root->GetInstanceID();
    const int32_t childID = child->GetInstanceID();
    const int32_t childTransformID = child->GetTransform()->GetInstanceID();
    RenderSettings* levelManager = NewObject<RenderSettings>();
    const int32_t levelManagerID = levelManager->GetInstanceID();
    SetManagerInSlot(ManagerContext::kRenderSettings, levelManager);
    // This class derives from GlobalGameManager, while RenderSettings derives from
    // LevelGameManager. The unload must destroy the level manager and empty its slot, but leave
    // this one installed.
    PlayerSettings* globalManager = NewObject<PlayerSettings>();
    SetManagerInSlot(ManagerContext::kPlayerSettings, globalManager);

    ConsoleCapture console;
    UnloadGameScene();
    EXPECT_FALSE(IsAlive(rootID));
    EXPECT_FALSE(IsAlive(childID));
    EXPECT_FALSE(IsAlive(childTransformID));
    EXPECT_TRUE(IsAlive(kept->GetInstanceID()));
    EXPECT_TRUE(IsAlive(keptChild->GetInstanceID()));
    EXPECT_EQ(keptChild->GetTransform()->GetParent(), kept->GetTransform());
    EXPECT_TRUE(IsAlive(stored->GetInstanceID()));
    EXPECT_FALSE(IsAlive(levelManagerID));
    EXPECT_EQ(GetManagerFromSlotIfExists(ManagerContext::kRenderSettings), nullptr);
    EXPECT_EQ(GetManagerFromSlotIfExists(ManagerContext::kPlayerSettings), globalManager);
    EXPECT_EQ(s_SceneDestroyedCallbacks, 1);
    // The start value of -1 cannot pass for a measured time: if sscanf reads no number, its result
    // is not 1 and the check for at least 0 fails too.
    double milliseconds = -1.0;
    EXPECT_EQ(std::sscanf(console.Text().c_str(), "UnloadTime: %lf ms\n", &milliseconds), 1) << console.Text();
    EXPECT_GE(milliseconds, 0.0);
}

TEST_F(LevelLoadingTests, SceneReplacingLoad_UnloadsTheOldScene_InstallsTheNewManagers_AndCollectsUnusedAssets)
{
    WriteSharedAssets("sharedassets3.assets");
    WriteLevel("level3");
    GameObject* old = NewGameObject("old scene");
    const int32_t oldID = old->GetInstanceID();
    RenderSettings* oldManager = NewObject<RenderSettings>();
    const int32_t oldManagerID = oldManager->GetInstanceID();
    SetManagerInSlot(ManagerContext::kRenderSettings, oldManager);
    // Nothing refers to this texture and it is in neither file, so only the collection of unused
    // assets can explain that it is gone after the load.
    const int32_t unusedTexture = NewObject<Texture2D>()->GetInstanceID();

    ConsoleCapture console;
    LoadAndWait("level3", "sharedassets3.assets", kLoadLevel)->Release();
    EXPECT_FALSE(IsAlive(oldID));
    EXPECT_FALSE(IsAlive(oldManagerID));
    EXPECT_FALSE(IsAlive(unusedTexture));
    EXPECT_NE(FindLiveByName(GameObject::kClassID, "level root"), nullptr);
    Object* installed = GetManagerFromSlotIfExists(ManagerContext::kRenderSettings);
    ASSERT_NE(installed, nullptr);
    EXPECT_NE(installed->GetInstanceID(), oldManagerID);
    EXPECT_NE(console.Text().find("UnloadTime: "), std::string::npos);
    EXPECT_NE(console.Text().find("unused Assets to reduce memory usage"), std::string::npos);
}

// Starts at a value that the load below does not pass, so the check for 1 fails if the switch is
// never called.
int s_SwitchedLevel = -1;
std::string s_SwitchedPath;
void RecordLevelSwitch(int levelIndex, const std::string& levelPath, AwakeAfterLoadQueue& queue)
{
    s_SwitchedLevel = levelIndex;
    s_SwitchedPath = levelPath;
    // The recording switch takes the place of the regular one, so it passes the queue on itself to
    // bring the level's objects in.
    IntegrateLoadedScene(levelPath, queue);
}

TEST_F(LevelLoadingTests, SceneReplacingLoad_GoesThroughThePlayersLevelSwitchWhenOneIsInstalled)
{
    WriteLevel("level4");
    // Starts from the hooks in force and replaces one, so that the others keep working during the
    // load.
    LoadingHooks hooks = GetLoadingHooks();
    hooks.playerLevelSwitch = &RecordLevelSwitch;
    m_Loading.emplace(hooks);
    ConsoleCapture console;
    LoadAndWait("level4", "", kLoadLevel)->Release();
    EXPECT_EQ(s_SwitchedLevel, 1);
    EXPECT_EQ(s_SwitchedPath, "level4");
}

TEST_F(LevelLoadingTests, WithoutALevelPath_TheAssetsArePreloadedOnThePreloadThreadOnly)
{
    WriteSharedAssets("sharedassets5.assets");
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel("", "sharedassets5.assets", 5, kLoadLevelAdditive, false);
    EXPECT_FALSE(operation->HasIntegrateMainThread());
    // Activation is forbidden, yet the wait below ends: without a level there is no main-thread
    // integration for this setting to hold back.
    operation->SetAllowSceneActivation(false);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_NE(FindLiveByName(TestAsset::kClassID, "preloaded"), nullptr);
    operation->Release();
}

TEST_F(LevelLoadingTests, MissingLevelFileOrPreloadList_TheLoadStillCompletes)
{
    WriteSharedAssets("sharedassets6.assets", false);
    WriteLevel("level6");
    ConsoleCapture console;
    LoadAndWait("level6", "sharedassets6.assets", kLoadLevelAdditive)->Release();
    EXPECT_NE(FindLiveByName(TestAsset::kClassID, "level asset"), nullptr);
    // The whole asset file still loads, the list is just empty.
    EXPECT_NE(FindLiveByName(TestAsset::kClassID, "preloaded"), nullptr);

    LogCapture log;
    // LoadAndWait already expects the operation to be done, so a level that cannot be found must
    // still end its operation, with the progress at 1.
    PreloadLevelOperation* missing = LoadAndWait("no such level", "", kLoadLevelAdditive);
    EXPECT_FLOAT_EQ(missing->GetProgress(), 1.0f);
    missing->Release();
}
} // namespace
