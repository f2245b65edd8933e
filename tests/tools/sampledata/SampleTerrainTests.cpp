// The sample terrain as the sample data tool writes it into the first scene,
// read back through the persistent manager and the awake queue of the
// player's engine: the heightmap whole and accepted, its trees and their
// prototype, and the installed terrain manager answering heights over it.
#include "tools/sampledata/SampleTerrain.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "tests/support/terrain/TerrainAssets.h"
#include "tests/tools/sampledata/AuthoredLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        std::string error;
        ASSERT_TRUE(WriteAndLoadLevel("sample-terrain", &SampleTerrain::Add, s_Level, error)) << error;
    }
    static void TearDownTestSuite() { RemoveAuthoredLevel(s_Level); }

    static AuthoredLevel s_Level;
};
AuthoredLevel SampleTerrainTest::s_Level;
} // namespace

TEST_F(SampleTerrainTest, TheAssetLoadsWhole_ItsHeightmapAccepted_ItsTreesOnTheirPrototype)
{
    EXPECT_TRUE(s_Level.loadMessages.empty()) << s_Level.loadMessages.front();
    TerrainData* terrain = FindLoadedTerrain();
    ASSERT_NE(terrain, nullptr);
    const Heightmap& heightmap = terrain->GetHeightmap();
    EXPECT_TRUE(heightmap.IsValid());
    EXPECT_EQ(heightmap.m_Levels, SampleTerrain::kLevels);
    EXPECT_EQ(heightmap.m_Width, 33);
    EXPECT_EQ(heightmap.GetSize(),
              Vector3f(32 * SampleTerrain::kSpacing, SampleTerrain::kHeight, 32 * SampleTerrain::kSpacing));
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
