#include "Runtime/Player/BuildSettings.h"

#include "Runtime/foundation/strings/VersionString.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/Runtime/Player/SettingsFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
struct StoredBuild
{
    std::vector<std::string> levels;
    std::string version = "4.6.1f1";
    std::string authToken = "token";
    std::vector<std::pair<SInt32, UInt32>> hashes;
};

StoredBytes StoredBuildSettings(const StoredBuild& build)
{
    StoredBytes b;
    b.Int(SInt32(build.levels.size()));
    for (const std::string& level : build.levels)
        b.Text(level);
    b.Bool(false);                         // hasRenderTexture
    b.Bools({true, true, true, true});     // ignored
    b.Bool(true);                          // isEmbedded
    b.Bool(true);                          // ignored
    b.Bools({false, true, false});         // shadows, soft, local
    b.Bool(true);                          // ignored
    b.Bools({false, true, false}).Align(); // batching, debug, mouse events
    b.Text(build.version).Align();
    b.Text(build.authToken).Align();
    b.Int(SInt32(build.hashes.size()));
    for (const auto& [classID, hash] : build.hashes)
        b.Int(classID).UInt(hash);
    return b;
}
} // namespace

class BuildSettingsTest : public SettingsFixture
{
protected:
    BuildSettings* Load(const StoredBuild& build)
    {
        return LoadManager<BuildSettings>(StoredBuildSettings(build), ManagerContext::kBuildSettings);
    }
};

TEST_F(BuildSettingsTest, StoredData_IsReadInFieldOrderSkippingTheUnusedFlags)
{
    StoredBuild build;
    build.levels = {"Assets/a.scene"};
    BuildSettings* settings = Load(build);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->hasRenderTexture);
    EXPECT_TRUE(settings->isEmbedded);
    EXPECT_FALSE(settings->hasShadows);
    EXPECT_TRUE(settings->hasSoftShadows);
    EXPECT_FALSE(settings->hasLocalLightShadows);
    EXPECT_FALSE(settings->enableDynamicBatching);
    EXPECT_TRUE(settings->isDebugBuild);
    EXPECT_FALSE(settings->usesOnMouseEvents);
    EXPECT_EQ(settings->m_Version, "4.6.1f1");
    EXPECT_EQ(settings->m_AuthToken, "token");
    EXPECT_EQ(settings->GetNumericVersion(), VersionStringToNumber("4.6.1f1"));

    dynamic_array<UInt8> written(kMemTempAlloc);
    WriteObjectToArray(*settings, written, 0);
    const std::vector<UInt8> expected = [&]
    {
        StoredBytes b;
        b.Int(1).Text("Assets/a.scene").Bool(false).Bools({false, false, false, false}).Bool(true).Bool(false);
        b.Bools({false, true, false}).Bool(false).Bools({false, true, false}).Align();
        b.Text("4.6.1f1").Text("token").Int(0);
        return b.Bytes();
    }();
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.begin()));
}

TEST_F(BuildSettingsTest, SceneFileNames_AreMainDataThenLevelFilesCountedFromZero)
{
    StoredBuild build;
    build.levels = {"Assets/Menu.scene", "Assets/World.scene", "Assets/End.scene"};
    BuildSettings* settings = Load(build);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->GetLevelCount(), 3);
    EXPECT_EQ(settings->GetSceneFileName(0), "mainData");
    EXPECT_EQ(settings->GetSceneFileName(1), "level0");
    EXPECT_EQ(settings->GetSceneFileName(2), "level1");
    EXPECT_EQ(settings->GetSceneFileName(3), "");
}

TEST_F(BuildSettingsTest, NoScenes_GiveOneEmptyPathInMainData)
{
    BuildSettings* settings = Load(StoredBuild());
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->levels.size(), 1u);
    EXPECT_EQ(settings->levels[0], "");
    EXPECT_EQ(settings->GetSceneFileName(0), "mainData");
}

TEST_F(BuildSettingsTest, ScenePathAndName_BadIndicesGiveEmptyTexts)
{
    StoredBuild build;
    build.levels = {"Assets/Levels/menu.scene", "Assets/plain", "Assets/dir.v2/level", "top.scene"};
    BuildSettings* settings = Load(build);
    ASSERT_NE(settings, nullptr);
    const struct
    {
        int index;
        const char* path;
        const char* name;
    } cases[] = {{0, "Assets/Levels/menu.scene", "menu"},
                 {1, "Assets/plain", "plain"},
                 {2, "Assets/dir.v2/level", "level"},
                 {3, "top.scene", "top"},
                 {-1, "", ""},
                 {4, "", ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(settings->GetScenePath(c.index), c.path);
        EXPECT_EQ(settings->GetSceneName(c.index), c.name);
    }
}

TEST_F(BuildSettingsTest, SceneIndex_IgnoresCaseAndTheFirstMatchWins)
{
    StoredBuild build;
    build.levels = {"Assets/intro.scene", "Assets/menu.scene", "Other/Menu.scene"};
    BuildSettings* settings = Load(build);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetSceneIndex("MENU"), 1);
    EXPECT_EQ(settings->GetSceneIndex("menu"), 1);
    EXPECT_EQ(settings->GetSceneIndex("Intro"), 0);
    EXPECT_EQ(settings->GetSceneIndex("menu.scene"), -1);
    EXPECT_EQ(settings->GetSceneIndex("missing"), -1);
}

TEST_F(BuildSettingsTest, RuntimeClassHash_FindsListedClassesAndZeroOtherwise)
{
    StoredBuild build;
    build.hashes = {{1, 0xAABBCCDDu}, {4, 17u}, {129, 0xFFFFFFFFu}};
    BuildSettings* settings = Load(build);
    ASSERT_NE(settings, nullptr);
    const struct
    {
        int classID;
        UInt32 hash;
    } cases[] = {{1, 0xAABBCCDDu}, {4, 17u}, {129, 0xFFFFFFFFu}, {2, 0u}, {0, 0u}, {130, 0u}, {-1, 0u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.classID);
        EXPECT_EQ(settings->GetRuntimeClassHash(c.classID), c.hash);
    }
}

TEST_F(BuildSettingsTest, NumericVersion_DefaultsToThatOfTheDefaultVersion)
{
    BuildSettings* settings = NewObject<BuildSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->m_Version, "1.6.0");
    EXPECT_EQ(settings->GetNumericVersion(), VersionStringToNumber("1.6.0"));
    EXPECT_NE(settings->GetNumericVersion(), 0u);
}

TEST_F(BuildSettingsTest, CountLargerThanTheData_LeavesNoScenesBehind)
{
    StoredBytes b;
    b.Int(1000000);
    BuildSettings* settings = LoadManager<BuildSettings>(b, ManagerContext::kBuildSettings);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->levels.size(), 1u);
    EXPECT_EQ(settings->GetSceneFileName(0), "mainData");
}
