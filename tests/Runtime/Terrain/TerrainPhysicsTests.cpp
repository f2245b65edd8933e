// The heightmap's height field made by the real physics module over the
// kit: the samples the kit keeps are the heights and the physic material's
// index, and the field lives as long as the asset.
#include "Runtime/Physics/Kit/KitMeshes.h"
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

namespace
{
// Runs on the physics fixture, not on the terrain one, so that the height fields are made by the
// module and can be counted in its kit.
class TerrainPhysicsTest : public PhysicsFixture
{
protected:
    void RegisterExtraClasses() override { RegisterTerrainClasses(); }

    // Level 0 is a single patch of 17 x 17 samples, with cells one unit wide and a height scale of
    // 20.
    TerrainData* NewTerrain()
    {
        auto* terrain = static_cast<TerrainData*>(
            Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        terrain_assets::FillHeightmap(terrain->GetHeightmap(), 0, Vector3f(1, 20, 1), &terrain_assets::Ramp);
        return terrain;
    }
};
} // namespace

TEST_F(TerrainPhysicsTest, TheKitsHeightField_HoldsTheHeightsAndTheMaterialIndex)
{
    TerrainData* terrain = NewTerrain();
    PhysicMaterial* material = NewMaterial("Ground");
    // Awaking the material gives it its index. The check for more than 0 matters because a zero
    // index would not show whether the field had taken up the material at all.
    material->AwakeAfterLoad(0);
    ASSERT_GT(material->GetMaterialIndex(), 0);
    // Set by instance ID before the terrain awakes, so that the reference is in place when the
    // field is made.
    terrain->GetHeightmap().m_DefaultPhysicMaterial.instanceID = material->GetInstanceID();
    terrain->AwakeAfterLoad(0);

    ITerrainManager* manager = GetITerrainManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetPhysicsMaterialIndex(terrain->GetHeightmap()), material->GetMaterialIndex());
    auto* field = static_cast<KitHeightField*>(manager->GetPhysicsHeightField(terrain->GetHeightmap()));
    ASSERT_NE(field, nullptr);
    KitSDK& sdk = *PhysicsManager::GetSDK();
    // Counted after the field was asked for, so it also shows that asking did not make a second
    // one.
    EXPECT_EQ(sdk.GetHeightFieldCount(), 1);
    EXPECT_EQ(field->GetRows(), 17u);
    EXPECT_EQ(field->GetColumns(), 17u);
    // Rows run along x: the ramp rises along the rows.
    for (const uint32_t x : {0u, 8u, 16u})
    {
        const KitHeightFieldSample sample = field->GetSample(x, 5);
        // The heights lie in one flat array with 17 entries to a row: row 8, column 5 is entry 5 +
        // 8 * 17 = 141.
        EXPECT_EQ(sample.height, terrain->GetHeightmap().m_Heights[5 + x * 17]) << x;
        // A sample keeps the low seven bits of the index, so index 1 stays 1 while an index of 130
        // would read back as 2.
        EXPECT_EQ(int(sample.materialIndex0), material->GetMaterialIndex() & 0x7F);
        EXPECT_EQ(int(sample.materialIndex1), material->GetMaterialIndex() & 0x7F);
        EXPECT_EQ(int(sample.tessellationFlag), 1);
    }
    // Row 16 is the top of the ramp, where the stored height reaches 32766.
    EXPECT_EQ(field->GetSample(16, 0).height, 32766);

    {
        // The lock covers the deletion alone and is released at the end of the block, before the
        // kit is asked for its count.
        ObjectRegistryLock lock;
        Object::DeleteObject(terrain);
    }
    EXPECT_EQ(sdk.GetHeightFieldCount(), 0) << "the asset's destruction releases its field";
}
