// Levels: file names, the kept objects' list and the level queries, on a
// registry with a persistent manager over a temporary data folder. The switch
// itself is the application's (tests/Classes/App/PlayerLevelSwitchTests.cpp).

#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/LevelState.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Loading/LoadingWorld.h"

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Filled by RecordError while the pre-log hook is installed. Being file-wide, it outlives a test,
// so SetUp empties it, and the failure test empties it again before each case.
std::vector<std::string> s_Errors;

// The parameters follow the pre-log hook's signature; just the text and the mode are used. The
// mode is a set of flags, so the error bit is masked out rather than compared, and a message
// carrying further flags is still kept.
void RecordError(std::string& message, std::string&, std::string&, int, std::string&, int&, int mode, int)
{
    if ((mode & kLogModeError) != 0)
        s_Errors.push_back(message);
}

// Builds the complete expected text, because the test compares whole messages. The index is
// printed as it stands, even when negative: name "x" with -1 begins "Level 'x' (-1) couldn't be
// loaded".
std::string NotInBuildMessage(const std::string& name, int index)
{
    return "Level '" + name + "' (" + std::to_string(index) +
           ") couldn't be loaded because it has not been added to the build settings.\n"
           "To add a level to the build settings use the menu File->Build Settings...";
}

class LevelStateTest : public LoadingWorldFixture
{
protected:
    void SetUp() override
    {
        LoadingWorldFixture::SetUp();
        // The stub runs before RegisterAllClasses so that BuildSettings is among the classes being
        // registered, which NewObject below depends on.
        BuildSettings::ClassRegistrationStub();
        Object::RegisterAllClasses();
        // The manager table learns the class of the build settings' slot.
        InitializeManagerTable();
        // The world's time manager and player settings are stand-ins of other
        // layouts; the level switch must not make them into the player's managers.
        GetManagerTable().m_ManagerClassIDs[ManagerContext::kTimeManager] = -1;
        GetManagerTable().m_ManagerClassIDs[ManagerContext::kPlayerSettings] = -1;

        m_BuildSettings = NewObject<BuildSettings>();
        // The tests count on these positions: Title is 0, Town is 1, Dungeon is 2.
        m_BuildSettings->levels = {"Assets/Title.scene", "Assets/Town.scene", "Assets/Dungeon.scene"};
        m_BuildSettings->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetManagerInSlot(ManagerContext::kBuildSettings, m_BuildSettings);

        ResetLevelState(-1);
        // Emptied after the set-up work and just before the hook goes in, so a test sees only the
        // errors it causes itself.
        s_Errors.clear();
        SetPreLogHook(&RecordError);
    }
    void TearDown() override
    {
        // Tear-down undoes SetUp: the hook goes first, so later messages are not recorded, and the
        // slot is emptied before the base fixture takes its world down.
        SetPreLogHook(nullptr);
        SetManagerInSlot(ManagerContext::kBuildSettings, nullptr);
        ResetLevelState(-1);
        LoadingWorldFixture::TearDown();
    }
    // The temporary stream creates the file, writes one character and closes it at the end of the
    // statement, so the file is complete when the next line runs.
    void Touch(const std::string& name) { std::ofstream(PathInFolder(name)) << "x"; }

    BuildSettings* m_BuildSettings = nullptr;
};
} // namespace

TEST_F(LevelStateTest, LevelFileNames_FollowTheBuildList)
{
    // The first level has a name of its own and the rest are numbered one behind their index:
    // index 2 gives "level1".
    EXPECT_EQ(m_BuildSettings->GetSceneFileName(0), "mainData");
    EXPECT_EQ(m_BuildSettings->GetSceneFileName(1), "level0");
    EXPECT_EQ(m_BuildSettings->GetSceneFileName(2), "level1");
    EXPECT_EQ(GetLevelCount(), 3);
}

TEST_F(LevelStateTest, GetLevelPathNames_ByIndexOrBuildName_FindsTheLevelFileAndItsSharedAssets)
{
    // Files for the first two levels only; Dungeon's "level1" is left out, and the cases below do
    // not ask for it.
    Touch("mainData");
    Touch("level0");
    struct Case
    {
        std::string name;
        int index;
        std::string levelPath;
        std::string assetPath;
        int levelIndex;
    };
    // A level is asked for by index with an empty name, or by name with index -1. The name is the
    // scene's file name without folder and extension, in either letter case. Town resolves to
    // index 1, which gives "level0" but "sharedassets1.assets", since shared assets are numbered
    // by the index itself.
    const Case cases[] = {
        {"", 0, "mainData", "sharedassets0.assets", 0},
        {"", 1, "level0", "sharedassets1.assets", 1},
        {"Town", -1, "level0", "sharedassets1.assets", 1},
        {"tOWN", -1, "level0", "sharedassets1.assets", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name + " " + std::to_string(c.index));
        // Starting from wrong values shows that a successful call overwrites all three outputs.
        std::string levelPath = "stale";
        std::string assetPath = "stale";
        int levelIndex = 99;
        ASSERT_TRUE(GetLevelPathNames(c.name, c.index, levelPath, assetPath, levelIndex));
        EXPECT_EQ(levelPath, c.levelPath);
        EXPECT_EQ(assetPath, c.assetPath);
        EXPECT_EQ(levelIndex, c.levelIndex);
    }
    EXPECT_TRUE(s_Errors.empty());
}

TEST_F(LevelStateTest, GetLevelPathNames_LevelOutsideTheBuildOrWithoutItsFile_LogsAndLoadsNothing)
{
    Touch("mainData");
    struct Case
    {
        std::string name;
        int index;
        std::string message;
    };
    // Three ways to fail: a name not in the list keeps index -1; Dungeon is found at index 2,
    // which the message reports, but has no file; index 7 lies past the three levels.
    const Case cases[] = {
        {"x", -1, NotInBuildMessage("x", -1)},
        {"Dungeon", -1, NotInBuildMessage("Dungeon", 2)},
        {"", 7, NotInBuildMessage("", 7)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name + " " + std::to_string(c.index));
        s_Errors.clear();
        std::string levelPath;
        std::string assetPath;
        int levelIndex = 0;
        EXPECT_FALSE(GetLevelPathNames(c.name, c.index, levelPath, assetPath, levelIndex));
        EXPECT_EQ(levelPath, "");
        EXPECT_EQ(assetPath, "");
        // The index starts at 0, a valid level, so -1 here proves that the failing call reset it.
        EXPECT_EQ(levelIndex, -1);
        EXPECT_EQ(s_Errors, std::vector<std::string>{c.message});
    }
}

TEST_F(LevelStateTest, LevelNamesThatCouldLeaveTheDataFolder_NeverNameALevelFile)
{
    // This file is what the plain name "x" resolves to, as the last check shows, so the refusals
    // below are not merely due to an empty folder.
    Touch("BuildPlayer-x");
    // The explicit length 3 keeps the embedded null and the "y" after it; built from the literal
    // alone, the string would end at "x".
    const std::string names[] = {"../BuildPlayer-x", "a/b", "a\\b", "..", std::string("x\0y", 3)};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsLevelFileAvailable(name));
        std::string levelPath;
        std::string assetPath;
        int levelIndex = 0;
        EXPECT_FALSE(GetLevelPathNames(name, -1, levelPath, assetPath, levelIndex));
        EXPECT_EQ(levelPath, "");
    }
    EXPECT_TRUE(IsLevelFileAvailable("x"));
}

TEST_F(LevelStateTest, ResetLevelState_EmptiesTheSurvivorsAndNames)
{
    DontDestroyOnLoad(nullptr);
    GetLevelState().loadedFromPath = true;
    GetLevelState().loadedLevelName = "Arena";
    ResetLevelState(0);
    EXPECT_TRUE(GetLevelState().dontDestroyOnLoad.empty());
    EXPECT_EQ(GetLoadedLevel(), 0);
    // The name comes from the build list again, "Assets/Title.scene" giving "Title", and not from
    // the "Arena" stored above.
    EXPECT_EQ(GetLoadedLevelName(), "Title");
}

namespace
{
struct RateListener
{
    std::vector<int> rates;
};
RateListener s_Application;

void RecordRate(int rate)
{
    s_Application.rates.push_back(rate);
}
} // namespace

TEST(TargetFrameRateTest, SetTargetFrameRate_KeepsTheRate_AndTellsOnlyTheListenerInstalled)
{
    RateListener& application = s_Application;

    // No listener yet: the rate is kept and told no one.
    SetTargetFrameRate(45);
    EXPECT_EQ(GetTargetFrameRate(), 45);
    SetTargetFrameRateListener(&RecordRate);
    SetTargetFrameRate(0);
    SetTargetFrameRate(120);
    SetTargetFrameRateListener(nullptr);
    SetTargetFrameRate(-1);
    // 45 was set before the listener and -1 after its removal, so neither is listed, while 0 is
    // passed on like any other rate. The getter still returns -1: storing the rate does not depend
    // on a listener.
    EXPECT_EQ(application.rates, (std::vector<int>{0, 120}));
    EXPECT_EQ(GetTargetFrameRate(), -1);
}
