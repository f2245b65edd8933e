// The terrain collider over the real physics module and the Bullet kit: the
// height-field shape under a terrain asset, its pose, its tree capsules, its
// answer to the asset's changes, and the terrain component beside it.
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/Terrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameRunningState.h"
#include "Runtime/objects/MessageHandler.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// 32 x 10 x 32 world units over 33 x 33 samples of waves.
const Vector3f kScale(1.0f, 10.0f, 1.0f);

// Builds terrains and colliders by hand in the order a test needs, on top of the physics fixture's
// scene. With one level the heightmap has 33 samples a side, so a terrain is 32 units wide and a
// local coordinate divided by 32 is the fraction that GetInterpolatedHeight takes.
class TerrainColliderTest : public PhysicsFixture
{
protected:
    // Adds the terrain classes to those the physics fixture registers, so that Produce can make
    // them.
    void RegisterExtraClasses() override { RegisterTerrainClasses(); }

    TerrainData* NewTerrain(int levels = 1)
    {
        auto* terrain = static_cast<TerrainData*>(
            Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // The heights go in before the awake, as they would when loaded from an asset.
        terrain_assets::FillHeightmap(terrain->GetHeightmap(), levels, kScale, &terrain_assets::Waves);
        terrain->AwakeAfterLoad(0);
        return terrain;
    }

    TerrainCollider* AddCollider(GameObject& ground, TerrainData* terrain, bool trees = true)
    {
        auto* collider = static_cast<TerrainCollider*>(
            Object::Produce(TerrainCollider::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // The asset and the tree setting must be in place before the collider is attached and
        // awoken, because the shapes are made from them then. Tests find the shapes ready when
        // this returns.
        collider->SetTerrainData(PPtr<TerrainData>(terrain));
        collider->SetCreateTreeColliders(trees);
        ground.AttachComponent(*collider);
        collider->AwakeAfterLoad(0);
        return collider;
    }

    // A tree prefab with a trunk capsule, and one tree of it on the terrain.
    void PlantTree(TerrainData& terrain, float height, float radius, float width, float tall,
                   const Vector3f& position = Vector3f(0.5f, 0.0f, 0.5f))
    {
        // The prefab is made and listed as a prototype only on the first call. A test that plants
        // on a second terrain must set prefab back to null, or that terrain gets a tree without a
        // prototype.
        if (prefab == nullptr)
        {
            prefab = NewGameObject("tree prefab");
            prefab->SetLayer(5);
            trunk = Add<CapsuleCollider>(*prefab);
            terrain.GetTreeDatabase().m_TreePrototypes.push_back(TreePrototype{PPtr<GameObject>(prefab), 1.0f});
        }
        // The trunk is shared by all trees of the prefab, so a later call also changes the size
        // that earlier trees will take when their capsules are made.
        trunk->SetHeight(height);
        trunk->SetRadius(radius);
        TreeInstance tree;
        // Positions are fractions of the terrain's size: 0.5 is 16 units in on a terrain 32 wide.
        // The prototype index keeps its default.
        tree.position = position;
        tree.widthScale = width;
        tree.heightScale = tall;
        terrain.GetTreeDatabase().m_TreeInstances.push_back(tree);
    }

    static float Down(const Vector3f& origin, RaycastHit& hit)
    {
        // A miss returns NAN, which fails any EXPECT_NEAR, so a ray that hits nothing cannot pass
        // for a right height. The mask of -1 has every layer bit set.
        if (!GetPhysicsManager().Raycast(origin, Vector3f(0, -1, 0), 1000.0f, -1, hit))
            return NAN;
        return hit.point.y;
    }

    GameObject* prefab = nullptr;
    CapsuleCollider* trunk = nullptr;
};
} // namespace

TEST_F(TerrainColliderTest, ARayDown_HitsTheInterpolatedHeight_AtTheTerrainsPlace)
{
    TerrainData* terrain = NewTerrain();
    // Moved along all three axes, so that a mistake in any part of the local-to-world step shows
    // up.
    const Vector3f place(100.0f, 5.0f, -20.0f);
    GameObject* ground = NewGameObject("ground", place);
    TerrainCollider* collider = AddCollider(*ground, terrain);
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider->GetShapeIfExists()->GetType(), int(kKitShapeHeightField));
    const Heightmap& heightmap = terrain->GetHeightmap();
    // Cell centres (where the two diagonals disagree most), a sample and points off the grid's middle.
    const float points[][2] = {{0.5f, 0.5f}, {3.5f, 7.5f}, {20.25f, 11.75f}, {16.0f, 16.0f}, {31.5f, 0.5f}};
    for (const auto& p : points)
    {
        RaycastHit hit{};
        const float y = Down(place + Vector3f(p[0], 50.0f, p[1]), hit);
        // Compares the physics surface with the heightmap's own interpolation. Both must split
        // each cell along the same diagonal, or the cell centres would differ by more than the
        // tolerance.
        const float expected = place.y + heightmap.GetInterpolatedHeight(p[0] / 32.0f, p[1] / 32.0f);
        EXPECT_NEAR(y, expected, 1e-3f) << p[0] << ", " << p[1];
        EXPECT_EQ(hit.collider, collider);
        EXPECT_GT(hit.normal.y, 0.0f);
    }
    RaycastHit miss{};
    EXPECT_TRUE(std::isnan(Down(place + Vector3f(-1.0f, 50.0f, 5.0f), miss))) << "off the grid nothing is hit";
    EXPECT_NEAR(collider->GetInverseSize().x, 1.0f / 32.0f, 1e-6f);
    EXPECT_NEAR(collider->GetInverseSize().y, 1.0f / 10.0f, 1e-6f);
}

TEST_F(TerrainColliderTest, ABallDroppedOnTheTerrain_ComesToRestOnItsSurface)
{
    TerrainData* terrain = NewTerrain();
    AddCollider(*NewGameObject("ground"), terrain);
    // Starts at 15, above the terrain's full height of 10, so it cannot begin inside a wave.
    GameObject* ball = NewGameObject("ball", Vector3f(8.0f, 15.0f, 8.0f));
    AddRigidbody(*ball);
    Add<SphereCollider>(*ball)->SetRadius(0.5f);
    Step(200);
    // The ball may roll along the waves, so the surface is sampled where it stopped and not where
    // it was dropped.
    const Vector3f rest = TransformOf(*ball).GetPosition();
    const float surface = terrain->GetHeightmap().GetInterpolatedHeight(rest.x / 32.0f, rest.z / 32.0f);
    EXPECT_GT(rest.y, surface) << "the ball stays above the ground";
    // On level ground the centre would rest one radius, 0.5, above the surface. The limit of 1
    // leaves room for a slope.
    EXPECT_LT(rest.y, surface + 1.0f) << "and lies on it";
}

TEST_F(TerrainColliderTest, MovingTheTerrainMovesTheShape_TurningOrScalingItChangesNothing)
{
    TerrainData* terrain = NewTerrain();
    GameObject* ground = NewGameObject("ground");
    TerrainCollider* collider = AddCollider(*ground, terrain);
    KitShape* shape = collider->GetShapeIfExists();
    ASSERT_NE(shape, nullptr);
    Vector3f position;
    Quaternionf rotation;
    // A height field stays aligned with the axes and keeps its asset's size, so neither the turn
    // nor the scale may reach the pose.
    TransformOf(*ground).SetRotation(EulerToQuaternion(Vector3f(0, 1.0f, 0)));
    TransformOf(*ground).SetLocalScale(Vector3f(3, 3, 3));
    shape->GetGlobalPose(position, rotation);
    ExpectVectorNear(position, Vector3f(0, 0, 0), 1e-5f);
    EXPECT_NEAR(rotation.w, 1.0f, 1e-6f);
    TransformOf(*ground).SetPosition(Vector3f(4, 2, 1));
    // Fetched again because the collider may answer a move with a new shape, which would leave the
    // old pointer stale.
    shape = collider->GetShapeIfExists();
    shape->GetGlobalPose(position, rotation);
    ExpectVectorNear(position, Vector3f(4, 2, 1), 1e-5f);
    EXPECT_NEAR(rotation.w, 1.0f, 1e-6f);
    // World (4.5, 1.5) less the move of (4, 1) is local (0.5, 0.5). The height found is the
    // unscaled one plus 2, so the scale of 3 set earlier had no effect on the surface either.
    RaycastHit hit{};
    EXPECT_NEAR(Down(Vector3f(4.5f, 50.0f, 1.5f), hit), 2.0f + terrain->GetHeightmap().GetInterpolatedHeight(0.5f / 32, 0.5f / 32),
                1e-3f);
}

TEST_F(TerrainColliderTest, AColliderAwokenBeforeItsAsset_IsSolid_AndStaysSoWhenTheAssetAwakes)
{
    // As a loaded scene awakes: components before terrain data.
    auto* terrain = static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    terrain_assets::FillHeightmap(terrain->GetHeightmap(), 1, kScale, &terrain_assets::Waves);
    TerrainCollider* collider = AddCollider(*NewGameObject("ground"), terrain);
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    terrain->AwakeAfterLoad(0);
    EXPECT_NE(collider->GetShapeIfExists(), nullptr);
    // The asset's awake must leave the collider listed once. A second entry would make later
    // refreshes treat it twice.
    EXPECT_EQ(terrain->GetHeightmap().GetColliders().size(), 1u);
    RaycastHit hit{};
    EXPECT_NEAR(Down(Vector3f(0.5f, 50.0f, 0.5f), hit), terrain->GetHeightmap().GetInterpolatedHeight(0.5f / 32, 0.5f / 32),
                1e-3f);
}

TEST_F(TerrainColliderTest, WithoutTerrainData_ThereIsNoShapeAndNoHeightmapListsIt)
{
    TerrainData* terrain = NewTerrain();
    TerrainCollider* collider = AddCollider(*NewGameObject("ground"), nullptr);
    EXPECT_EQ(collider->GetShapeIfExists(), nullptr);
    // The terrain made above has nothing to do with this collider, and its list must stay empty.
    EXPECT_TRUE(terrain->GetHeightmap().GetColliders().empty());
}

TEST_F(TerrainColliderTest, TreeCapsules_TakeTheirSizesFromThePrefabAndTheTreesScales)
{
    SetGameRunning(true);
    // The radius is |width| * radius and the height is height * |tall| less two scaled radii, each
    // at least 0.00001. Case 1: 2 * 0.5 = 1 and 2 * 3 - 2 * 1 = 4. Case 2: 1 * 1 - 2 = -1, raised
    // to the minimum. In case 4 the caps are taken off with the radius still 0, giving 2; using
    // the raised radius would give 1.99998, outside the tolerance.
    struct Case
    {
        float height, radius, width, tall;
        float kitRadius, kitHeight;
    };
    // Heights without the caps; a capsule shorter than its caps keeps the minimum, and negative scales count by size.
    const Case cases[] = {
        {2.0f, 0.5f, 2.0f, 3.0f, 1.0f, 4.0f},
        {1.0f, 0.5f, 2.0f, 1.0f, 1.0f, 0.00001f},
        {2.0f, 0.5f, -2.0f, -3.0f, 1.0f, 4.0f},
        {2.0f, 0.5f, 0.0f, 1.0f, 0.00001f, 2.0f},
    };
    for (const Case& c : cases)
    {
        TerrainData* terrain = NewTerrain();
        // Makes PlantTree create a new prefab and list it with this round's terrain.
        prefab = nullptr;
        PlantTree(*terrain, c.height, c.radius, c.width, c.tall, Vector3f(0.25f, 0.5f, 0.75f));
        GameObject* ground = NewGameObject("ground", Vector3f(10, 1, 20));
        TerrainCollider* collider = AddCollider(*ground, terrain);
        ASSERT_EQ(collider->GetTreeShapes().size(), 1u) << c.width;
        KitShape* tree = collider->GetTreeShapes()[0];
        EXPECT_EQ(tree->GetType(), int(kKitShapeCapsule));
        EXPECT_NEAR(tree->GetDimensions().x, c.kitRadius, 1e-6f) << c.width;
        EXPECT_NEAR(tree->GetDimensions().y, c.kitHeight, 1e-6f) << c.width;
        EXPECT_EQ(tree->GetGroup(), 5) << "the prefab's layer";
        Vector3f position;
        Quaternionf rotation;
        tree->GetGlobalPose(position, rotation);
        // The tree's fractions are scaled by 32, 10 and 32 and added to the ground's place: (18,
        // 6, 44).
        ExpectVectorNear(position, Vector3f(10 + 0.25f * 32, 1 + 0.5f * 10, 20 + 0.75f * 32), 1e-4f);
        EXPECT_EQ(tree->GetUserData(), collider);
    }
}

TEST_F(TerrainColliderTest, TreesWithoutACapsuleOrAPrototype_OrWithTreeCollidersOff_GetNoActor)
{
    SetGameRunning(true);
    TerrainData* terrain = NewTerrain();
    PlantTree(*terrain, 2.0f, 0.5f, 1.0f, 1.0f);
    TreeInstance stray;
    // Index 3 is past the end of the prototype list, which has two entries by the time the
    // collider is made. Such a tree is passed over.
    stray.index = 3;
    terrain->GetTreeDatabase().m_TreeInstances.push_back(stray);
    GameObject* bare = NewGameObject("bare prefab");
    // Listed after the prefab from PlantTree, so it is prototype 1, the index that the plain tree
    // below uses. It has no capsule to copy.
    terrain->GetTreeDatabase().m_TreePrototypes.push_back(TreePrototype{PPtr<GameObject>(bare), 1.0f});
    TreeInstance plain;
    plain.index = 1;
    terrain->GetTreeDatabase().m_TreeInstances.push_back(plain);

    TerrainCollider* with = AddCollider(*NewGameObject("ground"), terrain);
    EXPECT_EQ(with->GetTreeShapes().size(), 1u);
    // The same asset with tree colliders off still gets its height field, so the setting affects
    // the trees alone.
    TerrainCollider* without = AddCollider(*NewGameObject("ground 2"), terrain, false);
    EXPECT_NE(without->GetShapeIfExists(), nullptr);
    EXPECT_TRUE(without->GetTreeShapes().empty());
}

TEST_F(TerrainColliderTest, OnTerrainChanged8_KeepsEverything_256DropsTheShapeAndTheTrees)
{
    SetGameRunning(true);
    TerrainData* terrain = NewTerrain();
    PlantTree(*terrain, 2.0f, 0.5f, 1.0f, 1.0f);
    GameObject* ground = NewGameObject("ground");
    TerrainCollider* collider = AddCollider(*ground, terrain);
    // Notices go to the game objects listed as users and from there to their components. Without
    // this line the collider would not hear either notice, as it does not list its object itself.
    terrain->AddUser(*ground);
    KitScene& scene = *PhysicsManager::GetScene();
    // Counted with the height field and one tree in the scene; dropping both accounts for the
    // difference of 2 below.
    const int actors = scene.GetActorCount();
    terrain->NotifyUsers(TerrainData::kChangedAfterLoad);
    EXPECT_NE(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider->GetTreeShapes().size(), 1u);
    EXPECT_EQ(scene.GetActorCount(), actors);
    // Only the notice is sent. The asset itself stays alive, so its collider list can still be
    // read at the end.
    terrain->NotifyUsers(TerrainData::kWillBeDestroyed);
    EXPECT_EQ(collider->GetShapeIfExists(), nullptr);
    EXPECT_TRUE(collider->GetTreeShapes().empty());
    EXPECT_EQ(scene.GetActorCount(), actors - 2);
    EXPECT_TRUE(terrain->GetHeightmap().GetColliders().empty());
}

TEST_F(TerrainColliderTest, ARefreshOfTheHeights_RecreatesBothLinkedColliders_OverTheNewField)
{
    TerrainData* terrain = NewTerrain();
    TerrainCollider* first = AddCollider(*NewGameObject("a"), terrain);
    // Placed 100 units along z, well clear of the first terrain's 32, so each ray below tests one
    // collider only.
    TerrainCollider* second = AddCollider(*NewGameObject("b", Vector3f(0, 0, 100)), terrain);
    Heightmap& heightmap = terrain->GetHeightmap();
    ASSERT_EQ(heightmap.GetColliders().size(), 2u);
    for (SInt16& h : heightmap.m_Heights)
        h = 16383;
    // Writing to the heights directly tells physics nothing. This call makes the new field and has
    // each listed collider rebuild its shape over it.
    heightmap.RefreshPhysics();
    EXPECT_EQ(heightmap.GetColliders().size(), 2u);
    EXPECT_NE(first->GetShapeIfExists(), nullptr);
    EXPECT_NE(second->GetShapeIfExists(), nullptr);
    // Both shapes share one field, which is counted once and lasts as long as a shape uses it.
    EXPECT_EQ(PhysicsManager::GetSDK()->GetHeightFieldCount(), 1) << "the old field went with its last shape";
    RaycastHit hit{};
    // A height of 16383 is about half of the SInt16 maximum, so it stands at 5 of the terrain's 10
    // units.
    EXPECT_NEAR(Down(Vector3f(3.5f, 50.0f, 3.5f), hit), 5.0f, 1e-3f);
    EXPECT_NEAR(Down(Vector3f(3.5f, 50.0f, 103.5f), hit), 5.0f, 1e-3f);

    {
        // The inner block releases the registry lock before the checks that follow.
        ObjectRegistryLock lock;
        Object::DeleteObject(terrain);
    }
    EXPECT_EQ(first->GetShapeIfExists(), nullptr) << "the asset's end drops the shapes made of its field";
    EXPECT_EQ(PhysicsManager::GetSDK()->GetHeightFieldCount(), 0);
}

TEST_F(TerrainColliderTest, TheTerrainComponent_ListsItsEntryWhileEnabled_AndTheAssetsUsersHearOfChanges)
{
    TerrainData* terrain = NewTerrain();
    GameObject* ground = NewGameObject("ground", Vector3f(1, 2, 3));
    auto* shown = static_cast<Terrain*>(Object::Produce(Terrain::kClassID, 0, kMemBaseObject,
                                                        ObjectCreationMode::CreateDefault));
    shown->SetTerrainData(PPtr<TerrainData>(terrain));
    // With trees and details off, the entry's drawFlags must come out as 1. This and the lightmap
    // index are set before the awake, and the entry is expected to show both.
    shown->m_DrawTreesAndDetails = false;
    shown->m_LightmapIndex = 3;
    ground->AttachComponent(*shown);
    shown->AwakeAfterLoad(0);
    TerrainCollider* collider = AddCollider(*ground, terrain);
    ITerrainManager& manager = *GetITerrainManager();
    ASSERT_TRUE(shown->IsRegistered());
    ASSERT_EQ(manager.GetRegisteredTerrains().size(), 1u);
    const TerrainEntry& entry = *manager.GetRegisteredTerrains().front();
    // The manager lists the component's own entry by address, not a copy, so later changes to the
    // component's entry are seen through the manager.
    EXPECT_EQ(&entry, &shown->GetEntry());
    EXPECT_EQ(manager.GetCurrentTerrain(), &entry);
    EXPECT_EQ(entry.gameObject, ground);
    EXPECT_EQ(entry.drawFlags, 1u);
    EXPECT_EQ(entry.lightmapIndex, 3);
    EXPECT_FLOAT_EQ(entry.heightmapPixelError, 5.0f);
    ExpectVectorNear(entry.GetPosition(), Vector3f(1, 2, 3), 1e-6f);
    // Enabling the terrain component listed the ground as a user, which the earlier test had to do
    // by hand. The collider on the same object adds no second entry.
    ASSERT_EQ(terrain->GetUsers().size(), 1u);

    terrain->NotifyUsers(TerrainEntry::kChangedTreeInstances);
    // Checked for equality, so no flag from the earlier set-up may be left in the entry.
    EXPECT_EQ(shown->GetEntry().changedFlags, uint32_t(TerrainEntry::kChangedTreeInstances));
    EXPECT_NE(collider->GetShapeIfExists(), nullptr);

    shown->SetEnabled(false);
    EXPECT_FALSE(shown->IsRegistered());
    EXPECT_TRUE(manager.GetRegisteredTerrains().empty());
    shown->SetEnabled(true);
    EXPECT_EQ(manager.GetRegisteredTerrains().size(), 1u);
    {
        ObjectRegistryLock lock;
        Object::DeleteObject(terrain);
    }
    EXPECT_EQ(collider->GetShapeIfExists(), nullptr) << "the user's collider heard 256";
}
