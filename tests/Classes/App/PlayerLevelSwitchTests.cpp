// The player's level switch: the objects kept across levels and what they
// reference survive it, the level's state follows it and the new scene hears
// "OnLevelWasLoaded", on the loading tests' world over a temporary data folder.

#include "Classes/App/PlayerLevelSwitch.h"

#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/LevelState.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Loading/LoadingWorld.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::pair<int32_t, int>> s_LevelWasLoaded;

void RecordLevelWasLoaded(Object* receiver, int, MessageData& data)
{
    s_LevelWasLoaded.emplace_back(receiver->GetInstanceID(), int(intptr_t(data.data)));
}

// A queued load that does nothing once its turn comes.
class WaitingLoad : public PreloadManagerOperation
{
public:
    void Perform() override { Complete(); }
    void IntegrateMainThread() override {}
    bool HasIntegrateMainThread() override { return false; }
};

class PlayerLevelSwitchTest : public LoadingWorldFixture
{
protected:
    void SetUp() override
    {
        LoadingWorldFixture::SetUp();
        BuildSettings::ClassRegistrationStub();
        Object::RegisterAllClasses();
        // The manager table learns the class of the build settings' slot.
        InitializeManagerTable();
        // The world's time manager and player settings are stand-ins of other
        // layouts; the level switch must not make them into the player's managers.
        GetManagerTable().m_ManagerClassIDs[ManagerContext::kTimeManager] = -1;
        GetManagerTable().m_ManagerClassIDs[ManagerContext::kPlayerSettings] = -1;
        MessageHandler::RegisterMessageCallback(Transform::kClassID, kOnLevelWasLoaded, &RecordLevelWasLoaded,
                                                MessageIdentifier::kIntParameter);
        GetMessageHandler().Initialize();

        m_BuildSettings = NewObject<BuildSettings>();
        m_BuildSettings->levels = {"Assets/Title.scene", "Assets/Town.scene", "Assets/Dungeon.scene"};
        m_BuildSettings->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetManagerInSlot(ManagerContext::kBuildSettings, m_BuildSettings);

        ResetLevelState(-1);
        s_LevelWasLoaded.clear();
    }
    void TearDown() override
    {
        SetManagerInSlot(ManagerContext::kBuildSettings, nullptr);
        ResetLevelState(-1);
        LoadingWorldFixture::TearDown();
    }
    void Touch(const std::string& name) { std::ofstream(PathInFolder(name)) << "x"; }

    BuildSettings* m_BuildSettings = nullptr;
};
} // namespace

TEST_F(PlayerLevelSwitchTest, BuildPlayerFile_LoadsByName_AndTheLevelKeepsThatName)
{
    Touch("BuildPlayer-Arena");
    EXPECT_EQ(GetLoadedLevelName(), "");

    std::string levelPath;
    std::string assetPath;
    int levelIndex = 0;
    ASSERT_TRUE(GetLevelPathNames("Arena", -1, levelPath, assetPath, levelIndex));
    EXPECT_EQ(levelPath, "BuildPlayer-Arena");
    EXPECT_EQ(assetPath, "BuildPlayer-Arena.sharedAssets");
    EXPECT_EQ(levelIndex, -1);

    AwakeAfterLoadQueue loaded(kMemTempAlloc);
    SwitchLevel(levelIndex, levelPath, loaded);
    EXPECT_EQ(GetLoadedLevel(), -1);
    EXPECT_EQ(GetLoadedLevelName(), "Arena");
    EXPECT_EQ(GetLevelState().pendingLevelName, "");
}

TEST_F(PlayerLevelSwitchTest, LevelSwitch_KeepsSurvivorsAndWhatTheyReference_UnmarksThem_AndTellsTheNewLevel)
{
    GameObject* kept = NewGameObject("kept");
    GameObject* child = NewGameObject("child");
    GameObject* doomed = NewGameObject("doomed");
    ASSERT_TRUE(child->GetTransform()->SetParent(kept->GetTransform()));
    const int32_t keptID = kept->GetInstanceID();
    const int32_t childID = child->GetInstanceID();
    const int32_t doomedID = doomed->GetInstanceID();

    DontDestroyOnLoad(kept);
    DontDestroyOnLoad(kept);
    DontDestroyOnLoad(nullptr);
    ASSERT_EQ(GetLevelState().dontDestroyOnLoad.size(), 3u);

    AwakeAfterLoadQueue loaded(kMemTempAlloc);
    SwitchLevel(2, "level1", loaded);

    EXPECT_TRUE(IsAlive(keptID));
    EXPECT_TRUE(IsAlive(childID));
    EXPECT_FALSE(IsAlive(doomedID));
    EXPECT_FALSE(IsMarkedAsKept(*kept));
    EXPECT_FALSE(IsMarkedAsKept(*child));
    // Both entries of the twice-marked object stay; the null one was dead.
    EXPECT_EQ(GetLevelState().dontDestroyOnLoad.size(), 2u);
    EXPECT_EQ(GetLoadedLevel(), 2);
    EXPECT_EQ(GetLoadedLevelName(), "Dungeon");
    EXPECT_FALSE(GetLevelState().loadedFromPath);

    const std::pair<int32_t, int> toKept{kept->GetTransform()->GetInstanceID(), 2};
    EXPECT_NE(std::find(s_LevelWasLoaded.begin(), s_LevelWasLoaded.end(), toKept), s_LevelWasLoaded.end());

    // A second switch without marking again still keeps them: the entries stay until the object dies.
    SwitchLevel(1, "level0", loaded);
    EXPECT_TRUE(IsAlive(keptID));
    EXPECT_EQ(GetLoadedLevelName(), "Town");
}

TEST_F(PlayerLevelSwitchTest, ObjectsKeptForAnotherReason_StayMarkedAfterTheSwitch)
{
    GameObject* kept = NewGameObject("kept");
    GameObject* alreadyKept = NewGameObject("alreadyKept");
    alreadyKept->SetHideFlags(alreadyKept->GetHideFlags() | kKeptObjectHideFlag);
    ASSERT_TRUE(alreadyKept->GetTransform()->SetParent(kept->GetTransform()));
    DontDestroyOnLoad(kept);

    AwakeAfterLoadQueue loaded(kMemTempAlloc);
    SwitchLevel(0, "mainData", loaded);
    EXPECT_TRUE(IsMarkedAsKept(*alreadyKept));
    EXPECT_FALSE(IsMarkedAsKept(*kept));
}

// A kept object's child transform that lost its game object (a damaged file):
// the child's game object is not kept, so the unload destroys it with the
// transform the switch had marked. The marks are undone by instance ID, so
// nothing is written through the destroyed transform.
TEST_F(PlayerLevelSwitchTest, MarkedChildDestroyedByTheUnload_IsLookedUpAgain_NotWrittenThrough)
{
    GameObject* kept = NewGameObject("kept");
    GameObject* child = NewGameObject("child");
    ASSERT_TRUE(child->GetTransform()->SetParent(kept->GetTransform()));
    const int32_t keptID = kept->GetInstanceID();
    const int32_t childID = child->GetInstanceID();
    const int32_t childTransformID = child->GetTransform()->GetInstanceID();
    child->GetTransform()->SetGameObjectInternal(nullptr);
    DontDestroyOnLoad(kept);

    AwakeAfterLoadQueue loaded(kMemTempAlloc);
    SwitchLevel(1, "level0", loaded);
    // The marks are gone before the collection that follows a frame later.
    EXPECT_FALSE(IsMarkedAsKept(*kept));
    CollectAfterLevelSwitch();

    EXPECT_TRUE(IsAlive(keptID));
    EXPECT_FALSE(IsMarkedAsKept(*kept));
    EXPECT_FALSE(IsAlive(childID));
    EXPECT_FALSE(IsAlive(childTransformID));
    EXPECT_EQ(kept->GetTransform()->GetChildCount(), 0);
}

// The old scene's unused assets outlive the switch's own frame, whose load is
// work enough, and go at the collection the next frame starts with, once no
// load is under way or queued; what the new scene holds stays. A second call
// without a switch has nothing to do.
TEST_F(PlayerLevelSwitchTest, UnusedAssets_GoAtTheCollectionAfterTheSwitch_WhatTheSceneHoldsStays)
{
    loadingtest::TestAsset* unused = NewObject<loadingtest::TestAsset>();
    loadingtest::TestAsset* held = NewObject<loadingtest::TestAsset>();
    const int32_t unusedID = unused->GetInstanceID();
    const int32_t heldID = held->GetInstanceID();

    AwakeAfterLoadQueue loaded(kMemTempAlloc);
    SwitchLevel(1, "level0", loaded);
    EXPECT_TRUE(IsAlive(unusedID));
    loadingtest::AssetHolder* holder = NewObject<loadingtest::AssetHolder>();
    holder->m_Asset = held;
    NewGameObject("holder")->AttachComponent(*holder);

    // Not while a load waits in the queue: its objects could need the asset.
    PreloadManager& loader = GetPreloadManager();
    WaitingLoad* load = new WaitingLoad();
    loader.AddToQueue(load);
    EXPECT_FALSE(CollectAfterLevelSwitch());
    EXPECT_TRUE(IsAlive(unusedID));
    loader.WaitForAllAsyncOperationsToComplete();
    load->Release();

    // The player's loop holds the frame's waiting scripts back when it collected.
    EXPECT_TRUE(CollectAfterLevelSwitch());
    EXPECT_FALSE(IsAlive(unusedID));
    EXPECT_TRUE(IsAlive(heldID));

    loadingtest::TestAsset* later = NewObject<loadingtest::TestAsset>();
    const int32_t laterID = later->GetInstanceID();
    EXPECT_FALSE(CollectAfterLevelSwitch());
    EXPECT_TRUE(IsAlive(laterID));
}
