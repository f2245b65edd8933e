// The sample terrain as the sample data tool writes it into the first scene,
// read back through the persistent manager and the awake queue of the
// player's engine: the heightmap whole and accepted, its trees and their
// prototype, and the installed terrain manager
// answering heights over it.
#include "tools/sampledata/SampleTerrain.h"

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "Runtime/serialize/PersistentManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/terrain/TerrainAssets.h"
#include "tools/sampledata/PlayerDataAuthoring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
TerrainData* FindLoadedTerrain()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(TerrainData::kClassID, &objects, false);
    for (Object* object : objects)
        if (std::string(object->GetName()) == SampleTerrain::kAssetName)
            return static_cast<TerrainData*>(object);
    return nullptr;
}

class SampleTerrainTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartAuthoringEngine();
        std::string folder = (fs::temp_directory_path() / "nexil-sample-terrain-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        s_Folder = folder;
        const std::string path = (s_Folder / "level0").string();
        {
            std::vector<Object*> authored;
            SampleTerrain::Add(authored);
            ASSERT_TRUE(WritePlayerData("test", authored, path.c_str()));
            ObjectRegistryLock lock;
            for (Object* object : authored)
                Object::DeleteObject(object);
        }
        CreatePathNamePersistentManager();
        LogCapture log;
        ASSERT_EQ(GetPersistentManager().LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, true, nullptr), 0);
        AwakeAfterLoadQueue queue(kMemTempAlloc);
        GetPersistentManager().ExtractThreadedObjects(queue);
        queue.RegisterObjectInstanceIDs();
        queue.AwakeAll();
        s_LoadMessages = log.Messages();
    }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        fs::remove_all(s_Folder, ignored);
    }

    static fs::path s_Folder;
    static std::vector<std::string> s_LoadMessages;
};
fs::path SampleTerrainTest::s_Folder;
std::vector<std::string> SampleTerrainTest::s_LoadMessages;
} // namespace

TEST_F(SampleTerrainTest, TheAssetLoadsWhole_ItsHeightmapAccepted_ItsTreesOnTheirPrototype)
{
    EXPECT_TRUE(s_LoadMessages.empty()) << s_LoadMessages.front();
    TerrainData* terrain = FindLoadedTerrain();
    ASSERT_NE(terrain, nullptr);
    const Heightmap& heightmap = terrain->GetHeightmap();
    EXPECT_TRUE(heightmap.IsValid());
    EXPECT_EQ(heightmap.m_Levels, SampleTerrain::kLevels);
    EXPECT_EQ(heightmap.m_Width, 33);
    EXPECT_EQ(heightmap.GetSize(), Vector3f(32 * SampleTerrain::kSpacing, SampleTerrain::kHeight,
                                            32 * SampleTerrain::kSpacing));
    // The heights are the tool's formula, sample for sample.
    TerrainData* expected = static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    terrain_assets::FillHeightmap(expected->GetHeightmap(), SampleTerrain::kLevels,
                                  Vector3f(SampleTerrain::kSpacing, SampleTerrain::kHeight, SampleTerrain::kSpacing),
                                  &terrain_assets::Waves);
    EXPECT_EQ(heightmap.m_Heights, expected->GetHeightmap().m_Heights);
    EXPECT_EQ(heightmap.m_PrecomputedError, expected->GetHeightmap().m_PrecomputedError);

    TreeStore& trees = terrain->GetTreeDatabase();
    ASSERT_EQ(trees.m_TreeInstances.size(), size_t(SampleTerrain::kTreeCount));
    ASSERT_EQ(trees.m_TreePrototypes.size(), 1u);
    GameObject* prefab = trees.m_TreePrototypes[0].prefab;
    ASSERT_NE(prefab, nullptr);
    EXPECT_STREQ(prefab->GetName(), SampleTerrain::kTreePrefabName);
    EXPECT_EQ(trees.m_TreeInstances[1].color.b, 200);
    ObjectRegistryLock lock;
    Object::DeleteObject(expected);
}

TEST_F(SampleTerrainTest, ThePlayersTerrainManager_AnswersHeightsOverTheLoadedAsset)
{
    TerrainData* terrain = FindLoadedTerrain();
    ASSERT_NE(terrain, nullptr);
    ITerrainManager* manager = GetITerrainManager();
    ASSERT_NE(manager, nullptr) << "the player's class set-up installs the manager";
    const Vector3f origin(-32, 1, -32);
    float height = 0.0f;
    ASSERT_TRUE(manager->SampleHeight(terrain, origin, Vector3f(0, 0, 0), height));
    EXPECT_FLOAT_EQ(height, origin.y + terrain->GetHeightmap().GetInterpolatedHeight(0.5f, 0.5f));
    EXPECT_GT(height, origin.y);
    EXPECT_FALSE(manager->SampleHeight(terrain, origin, Vector3f(33, 0, 0), height));
}
