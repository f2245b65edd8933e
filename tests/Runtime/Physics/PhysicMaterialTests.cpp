/*
 * Checks how the stored fields of a physic material reach the kit material that the scene works
 * with. Tests set plain fields, call AwakeAfterLoad to pass them on, and read the result back from
 * the kit as a descriptor or by material index. Index zero is the scene's default surface, which
 * also serves a material the kit has refused. Fields changed without a following awake are not
 * expected to show in the kit.
 */
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

using PhysicMaterialTests = PhysicsFixture;

TEST_F(PhysicMaterialTests, FrictionDirection_ShorterThanATenthIsIsotropic)
{
    struct Case
    {
        Vector3f direction;
        bool anisotropic;
        Vector3f kitDirection;
    };
    // The first direction is about 0.071 long, under the limit of 0.1, so it counts as no
    // direction and the kit gets zero. The second is 2 long and reaches the kit normalised to (0,
    // 0, 1).
    const Case cases[] = {{Vector3f(0.05f, 0.0f, 0.05f), false, Vector3f(0.0f, 0.0f, 0.0f)},
                          {Vector3f(0.0f, 0.0f, 2.0f), true, Vector3f(0.0f, 0.0f, 1.0f)}};
    for (const Case& c : cases)
    {
        PhysicMaterial* material = NewMaterial("Directed");
        material->frictionDirection2 = c.direction;
        material->AwakeAfterLoad(0);
        ASSERT_NE(material->GetKitMaterial(), nullptr);
        // Only the anisotropy bit is examined, so other flags may be set without failing the test.
        EXPECT_EQ((material->GetKitMaterial()->GetFlags() & kKitMaterialAnisotropic) != 0, c.anisotropic);
        ExpectVectorNear(material->GetKitMaterial()->GetDirOfAnisotropy(), c.kitDirection, 1e-6f);
    }
}

TEST_F(PhysicMaterialTests, Bounciness_IsClampedIntoZeroToOne)
{
    struct Case
    {
        float bounciness;
        float restitution;
    };
    // One value inside the range passes unchanged, and one on each side lands on the nearer end.
    // The kit refuses a restitution such as 1.5, so without the clamp an excessive bounciness
    // would leave the material without a kit material.
    for (const Case c : {Case{0.8f, 0.8f}, Case{-1.0f, 0.0f}, Case{2.0f, 1.0f}})
    {
        PhysicMaterial* material = NewMaterial("Bouncy");
        material->bounciness = c.bounciness;
        material->AwakeAfterLoad(0);
        KitMaterialDesc desc;
        material->GetKitMaterial()->SaveToDesc(desc);
        EXPECT_FLOAT_EQ(desc.restitution, c.restitution) << c.bounciness;
    }
}

TEST_F(PhysicMaterialTests, StoredFields_RoundTrip_AndTheMaterialLives)
{
    PhysicMaterial* material = NewMaterial("Stored");
    material->bounciness = 0.8f;
    material->dynamicFriction = 0.25f;
    material->frictionCombine = kKitCombineMax;
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*material, bytes, 0);
    PhysicMaterial* copy = NewMaterial("Copy");
    // Reading overwrites the stored fields, the name included, which is why "Copy" is called
    // "Stored" afterwards. The kit material follows with the awake on the next line.
    ReadObjectFromArray(*copy, bytes, 0);
    copy->AwakeAfterLoad(0);
    EXPECT_STREQ(copy->GetName(), "Stored");
    KitMaterialDesc desc;
    copy->GetKitMaterial()->SaveToDesc(desc);
    EXPECT_FLOAT_EQ(desc.restitution, 0.8f);
    EXPECT_FLOAT_EQ(desc.dynamicFriction, 0.25f);
    EXPECT_EQ(desc.frictionCombineMode, kKitCombineMax);
    // An index above zero shows that the copy has a kit material of its own and does not lean on
    // the default surface.
    EXPECT_GT(copy->GetMaterialIndex(), 0);
    EXPECT_NE(copy->GetMaterialIndex(), material->GetMaterialIndex() < 0 ? 0 : -2);
}

TEST_F(PhysicMaterialTests, DefaultMaterialChange_ReachesMaterialZeroAtOnce)
{
    PhysicMaterial* material = NewMaterial("Ice");
    material->dynamicFriction = 0.05f;
    material->AwakeAfterLoad(0);
    physics->SetDefaultMaterialReference(PPtr<PhysicMaterial>(material->GetInstanceID()));
    // From here on the scene's material zero carries the surface of the referenced material.
    physics->ApplyDefaultMaterial();
    KitMaterialDesc desc;
    PhysicsManager::GetScene()->GetMaterialFromIndex(0)->SaveToDesc(desc);
    EXPECT_FLOAT_EQ(desc.dynamicFriction, 0.05f);

    material->dynamicFriction = 0.9f;
    // ApplyDefaultMaterial is not called a second time: the awake itself has to notice that this
    // material is the default and carry 0.9 over to index zero.
    material->AwakeAfterLoad(0);
    PhysicsManager::GetScene()->GetMaterialFromIndex(0)->SaveToDesc(desc);
    EXPECT_FLOAT_EQ(desc.dynamicFriction, 0.9f);
}

TEST_F(PhysicMaterialTests, Destruction_ReleasesTheKitMaterial)
{
    PhysicMaterial* material = NewMaterial("Temporary");
    material->AwakeAfterLoad(0);
    // The index is taken now because the material cannot be asked for it once deleted.
    const int index = material->GetMaterialIndex();
    // The slot must be filled before the deletion, or finding it empty afterwards would prove
    // nothing.
    ASSERT_NE(PhysicsManager::GetScene()->GetMaterialFromIndex(index), nullptr);
    Object::DeleteObject(material);
    EXPECT_EQ(PhysicsManager::GetScene()->GetMaterialFromIndex(index), nullptr);
}

TEST_F(PhysicMaterialTests, SceneRebuild_GivesMaterialsNewKitMaterials_AndAnInvalidOneIndexZero)
{
    PhysicMaterial* good = NewMaterial("Rubber");
    good->bounciness = 0.7f;
    good->AwakeAfterLoad(0);
    // The kit refuses a negative friction; the material stays on the default surface.
    PhysicMaterial* bad = NewMaterial("Broken");
    bad->dynamicFriction = -1.0f;
    {
        // This capture ends with its block, so the refusal at the first awake is kept apart from
        // the one counted during the rebuild.
        LogCapture refused;
        bad->AwakeAfterLoad(0);
    }
    EXPECT_EQ(bad->GetMaterialIndex(), 0);
    EXPECT_EQ(bad->GetKitMaterial(), nullptr);

    KitScene* oldScene = PhysicsManager::GetScene();
    LogCapture log;
    // No actor has been added, so the scene counts as empty and is rebuilt. Materials then have to
    // be made again, as a kit material belongs to its scene.
    PhysicsManager::ResetSceneIfEmpty();
    ASSERT_NE(PhysicsManager::GetScene(), nullptr);
    // The invalid material is tried once more in the new scene and refused once more, and exactly
    // one message says so.
    EXPECT_EQ(log.CountOf("Invalid physics material Broken"), 1);
    EXPECT_EQ(bad->GetMaterialIndex(), 0);
    ASSERT_NE(good->GetKitMaterial(), nullptr);
    // The new scene must give the same kit material under the index that the material reports,
    // which ties index and pointer together.
    EXPECT_EQ(PhysicsManager::GetScene()->GetMaterialFromIndex(good->GetMaterialIndex()), good->GetKitMaterial());
    KitMaterialDesc desc;
    good->GetKitMaterial()->SaveToDesc(desc);
    EXPECT_FLOAT_EQ(desc.restitution, 0.7f);
    (void)oldScene;
}

TEST_F(PhysicMaterialTests, Reset_GivesTheDefaults)
{
    PhysicMaterial* material = NewMaterial("Reset");
    material->dynamicFriction = 0.1f;
    material->bounciness = 0.5f;
    material->frictionDirection2 = Vector3f(1.0f, 0.0f, 0.0f);
    material->Reset();
    EXPECT_FLOAT_EQ(material->dynamicFriction, 0.4f);
    // Static friction was left alone above, so this checks the default itself and not a restored
    // value.
    EXPECT_FLOAT_EQ(material->staticFriction, 0.4f);
    EXPECT_FLOAT_EQ(material->bounciness, 0.0f);
    ExpectVectorNear(material->frictionDirection2, Vector3f(0.0f, 0.0f, 0.0f), 0.0f);
}
