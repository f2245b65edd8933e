// The terrain manager as the terrain data class installs it: its list of
// terrains, and the height and size questions it answers about an asset.
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "tests/Runtime/Terrain/TerrainFixture.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
class TerrainManagerTest : public TerrainFixture
{
protected:
    // Depends on the fixture's set-up having initialised the terrain data class, because that is
    // what installs the manager.
    ITerrainManager& Manager()
    {
        EXPECT_NE(GetITerrainManager(), nullptr);
        return *GetITerrainManager();
    }
};

// Copies the registered range into a vector, so that a test can compare both the entries and their
// order with a literal list of addresses.
std::vector<TerrainEntry*> Listed(const ITerrainManager& manager)
{
    return std::vector<TerrainEntry*>(manager.GetRegisteredTerrains().begin(), manager.GetRegisteredTerrains().end());
}
} // namespace

TEST_F(TerrainManagerTest, TheClassSetUpInstallsTheManager_AndItsCleanupRemovesIt)
{
    ASSERT_NE(GetITerrainManager(), nullptr);
    TerrainData::CleanupClass();
    EXPECT_EQ(GetITerrainManager(), nullptr);
    TerrainData::InitializeClass();
    EXPECT_NE(GetITerrainManager(), nullptr);
}

TEST_F(TerrainManagerTest, Registering_ListsEachEntryOnce_AndTracksTheCurrentTerrain)
{
    ITerrainManager& manager = Manager();
    TerrainEntry a;
    TerrainEntry b;
    manager.RegisterTerrain(a);
    // The second call passes the same address, so the list must stay at one element and the entry
    // must stay current.
    manager.RegisterTerrain(a);
    EXPECT_EQ(Listed(manager), (std::vector<TerrainEntry*>{&a}));
    EXPECT_EQ(manager.GetCurrentTerrain(), &a);
    manager.RegisterTerrain(b);
    EXPECT_EQ(manager.GetCurrentTerrain(), &b);
    // Removing the current terrain leaves no current one: the manager does not fall back to an
    // entry that is still listed.
    manager.UnregisterTerrain(b);
    EXPECT_EQ(Listed(manager), (std::vector<TerrainEntry*>{&a}));
    EXPECT_EQ(manager.GetCurrentTerrain(), nullptr) << "A is listed but not current";

    // With b listed again, the lightmap index must reach both entries, and removing a afterwards
    // tests the removal of a terrain that is not current.
    manager.RegisterTerrain(b);
    manager.SetLightmapIndexForAll(3);
    EXPECT_EQ(a.lightmapIndex, 3);
    EXPECT_EQ(b.lightmapIndex, 3);
    manager.UnregisterTerrain(a);
    // By now a is no longer listed, so this call must change nothing, the current terrain
    // included.
    manager.UnregisterTerrain(a);
    EXPECT_EQ(manager.GetCurrentTerrain(), &b);
    manager.UnregisterTerrain(b);
    EXPECT_TRUE(manager.GetRegisteredTerrains().empty());
}

TEST_F(TerrainManagerTest, SampleHeight_AnswersOnTheTerrainsRectangle_EdgesIncluded)
{
    TerrainData* terrain = NewTerrain();
    // One level gives 32 cells, thus 33 samples, along a side. With cells of 2 by 3 units the
    // rectangle is 64 by 96, and sample 32 lies exactly on the far edge.
    terrain_assets::FillHeightmap(terrain->GetHeightmap(), 1, Vector3f(2, 100, 3), &terrain_assets::Waves);
    const Heightmap& heightmap = terrain->GetHeightmap();
    const Vector3f origin(10, 5, -20);
    const float width = 32 * 2.0f;
    const float length = 32 * 3.0f;
    ITerrainManager& manager = Manager();
    EXPECT_EQ(manager.GetTerrainSize(terrain->GetHeightmap()), Vector3f(width, 100, length));

    float height = -1.0f;
    ASSERT_TRUE(manager.SampleHeight(terrain, origin, origin, height));
    EXPECT_FLOAT_EQ(height, origin.y + heightmap.GetHeight(0, 0));
    ASSERT_TRUE(manager.SampleHeight(terrain, origin, origin + Vector3f(width, 0, length), height));
    EXPECT_FLOAT_EQ(height, origin.y + heightmap.GetHeight(32, 32));
    // The point's own height of 1000 must not matter. Its place is one and a half cells in along
    // both axes (3 / 2 and 4.5 / 3), so the answer has to be interpolated between samples.
    ASSERT_TRUE(manager.SampleHeight(terrain, origin, origin + Vector3f(3, 1000, 4.5f), height));
    EXPECT_FLOAT_EQ(height, origin.y + heightmap.GetInterpolatedHeight(3 / width, 4.5f / length));

    // The first point is one float step beyond the edge. Floats from 64 to 128 share one spacing,
    // so adding the origin's 10 to 64 plus a step does not round the step away.
    const Vector3f outside[] = {origin + Vector3f(std::nextafter(width, 1e9f), 0, 0), origin + Vector3f(-0.01f, 0, 1),
                                origin + Vector3f(1, 0, length + 0.01f), origin + Vector3f(1, 0, -0.01f)};
    for (const Vector3f& point : outside)
        EXPECT_FALSE(manager.SampleHeight(terrain, origin, point, height)) << point.x << ", " << point.z;
    // No asset and an asset of another class must both be refused, since the query accepts either
    // as its argument.
    EXPECT_FALSE(manager.SampleHeight(nullptr, origin, origin, height));
    EXPECT_FALSE(manager.SampleHeight(NewPhysicMaterial(), origin, origin, height));
    // An empty asset spans nothing: no answer rather than a division by zero's.
    EXPECT_FALSE(manager.SampleHeight(NewTerrain(), origin, origin + Vector3f(1, 0, 1), height));
}
