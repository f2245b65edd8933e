/*
 * Checks how colliders turn object scale, parenting and their own settings into shapes on kit
 * actors. The tests build objects through the fixture, change a transform, collider or body, and
 * then read the result back from the kit shape or actor. Most changes are made without any call to
 * rebuild the shape, so the checks also cover the path from a setter or transform change to the
 * kit. A collider under a Rigidbody puts its shape on that body's actor, and one with no body
 * above it sits on a static actor.
 */
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"

#include <cmath>

using ColliderTests = PhysicsFixture;

namespace
{
struct DimensionCase
{
    // Shown by SCOPED_TRACE, so a failure inside the shared loop tells which row it came from.
    const char* name;
    int classID;
    // Set as the local scale of an object without a parent, so it is the world scale too.
    Vector3f scale;
    // Box: size. Sphere: radius in x. Capsule: radius, height and direction.
    Vector3f value;
    // Box: half extents. Sphere: the radius three times. Capsule: radius, length of the part
    // between the caps, and 0.
    Vector3f expected;
};

// Box: size times absolute scale, halved, so 4 * |-1| / 2 = 2 and 6 * 0.5 / 2 = 1.5. Sphere: 0.5 *
// 3 = 1.5, with a floor of 0.00001 that the box lacks. Capsule: scaled height less two radii, so 3
// - 1 = 2, and under a y scale of 2, 3 * 2 - 1 = 5 whatever the direction. A height of 1 leaves 0
// between the caps and is floored.
const DimensionCase kDimensionCases[] = {
    {"box under a negative and a half scale", BoxCollider::kClassID, Vector3f(1, -1, 0.5f), Vector3f(2, 4, 6),
     Vector3f(1, 2, 1.5f)},
    {"box of no size has no floor", BoxCollider::kClassID, Vector3f(1, 1, 1), Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
    {"sphere takes the largest axis", SphereCollider::kClassID, Vector3f(1, 3, 2), Vector3f(0.5f, 0, 0),
     Vector3f(1.5f, 1.5f, 1.5f)},
    {"sphere under a zero scale is floored", SphereCollider::kClassID, Vector3f(0, 0, 0), Vector3f(0.5f, 0, 0),
     Vector3f(0.00001f, 0.00001f, 0.00001f)},
    {"capsule whose height is its diameter", CapsuleCollider::kClassID, Vector3f(1, 1, 1), Vector3f(0.5f, 1, 1),
     Vector3f(0.5f, 0.00001f, 0)},
    {"capsule of height 3", CapsuleCollider::kClassID, Vector3f(1, 1, 1), Vector3f(0.5f, 3, 1), Vector3f(0.5f, 2, 0)},
    {"capsule along x still scales its height with y", CapsuleCollider::kClassID, Vector3f(1, 2, 1),
     Vector3f(0.5f, 3, 0), Vector3f(0.5f, 5, 0)},
    {"capsule along z still scales its height with y", CapsuleCollider::kClassID, Vector3f(1, 2, 1),
     Vector3f(0.5f, 3, 2), Vector3f(0.5f, 5, 0)},
};
} // namespace

TEST_F(ColliderTests, KitDimensions_FollowTheLossyScale)
{
    for (const DimensionCase& c : kDimensionCases)
    {
        SCOPED_TRACE(c.name);
        GameObject* gameObject = NewGameObject("shape");
        // The scale is in place before the collider exists; the size setters below then have to
        // apply it again to the new values.
        TransformOf(*gameObject).SetLocalScale(c.scale);
        Collider* collider = static_cast<Collider*>(Add(*gameObject, c.classID));
        if (auto* box = dynamic_cast<BoxCollider*>(collider))
            box->SetSize(c.value);
        else if (auto* sphere = dynamic_cast<SphereCollider*>(collider))
            sphere->SetRadius(c.value.x);
        else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider))
        {
            // The direction travels as a float in z and is an axis number: 0 for x, 1 for y, 2 for
            // z.
            capsule->SetDirection(int(c.value.z));
            capsule->SetRadius(c.value.x);
            capsule->SetHeight(c.value.y);
        }
        ASSERT_NE(collider->GetShapeIfExists(), nullptr);
        // The tolerance has to stay below the 0.00001 floor, or a dimension of 0 would pass for a
        // floored one.
        ExpectVectorNear(collider->GetShapeIfExists()->GetDimensions(), c.expected, 1e-6f);
    }
}

// The body's scale of 2 must not enter the relative pose: the child is 2 units above the body in
// world space, and the shape's local position is (0, 2, 0), not the (0, 1, 0) of the scaled
// transform.
TEST_F(ColliderTests, ChildOfABody_BecomesAShapeOfItsActorWithARelativePoseWithoutScale)
{
    GameObject* parent = NewGameObject("body", Vector3f(1, 2, 3));
    TransformOf(*parent).SetLocalScale(Vector3f(2, 2, 2));
    Rigidbody* body = AddRigidbody(*parent);
    GameObject* child = NewGameObject("child");
    TransformOf(*child).SetParent(&TransformOf(*parent));
    // This is a world position, as the global pose at the end confirms.
    TransformOf(*child).SetPosition(Vector3f(1, 4, 3));
    auto* box = Add<BoxCollider>(*child);

    ASSERT_NE(box->GetShapeIfExists(), nullptr);
    EXPECT_EQ(box->GetRigidbody(), body);
    EXPECT_EQ(&box->GetShapeIfExists()->GetActor(), body->GetActor());
    ExpectVectorNear(box->GetShapeIfExists()->GetLocalPosition(), Vector3f(0, 2, 0), 1e-5f);
    // The child kept its world scale of 1 when it was parented; scale goes into dimensions only.
    ExpectVectorNear(box->GetShapeIfExists()->GetDimensions(), Vector3f(0.5f, 0.5f, 0.5f), 1e-6f);
    Vector3f position;
    Quaternionf rotation;
    box->GetShapeIfExists()->GetGlobalPose(position, rotation);
    ExpectVectorNear(position, Vector3f(1, 4, 3), 1e-5f);
}

// Reparenting keeps the leaf's world position of (0, 1, 0). Under the second body at (5, 0, 0) the
// shape's local position is therefore (0 - 5, 1, 0).
TEST_F(ColliderTests, WithoutABodyAbove_AStaticActor_AndReparentingMovesTheShapeToTheNewBody)
{
    GameObject* plain = NewGameObject("plain");
    GameObject* leaf = NewGameObject("leaf", Vector3f(0, 1, 0));
    TransformOf(*leaf).SetParent(&TransformOf(*plain));
    auto* box = Add<BoxCollider>(*leaf);
    ASSERT_NE(box->GetShapeIfExists(), nullptr);
    EXPECT_EQ(box->GetRigidbody(), nullptr);
    EXPECT_FALSE(box->GetShapeIfExists()->GetActor().IsDynamic());

    GameObject* first = NewGameObject("first body");
    Rigidbody* firstBody = AddRigidbody(*first);
    TransformOf(*leaf).SetParent(&TransformOf(*first));
    EXPECT_EQ(box->GetRigidbody(), firstBody);
    EXPECT_EQ(&box->GetShapeIfExists()->GetActor(), firstBody->GetActor());

    GameObject* second = NewGameObject("second body", Vector3f(5, 0, 0));
    Rigidbody* secondBody = AddRigidbody(*second);
    TransformOf(*leaf).SetParent(&TransformOf(*second));
    EXPECT_EQ(box->GetRigidbody(), secondBody);
    // The shape must leave the old actor as well as join the new one, or the first body would go
    // on colliding with it.
    EXPECT_EQ(firstBody->GetActor()->GetShapeCount(), 0);
    ExpectVectorNear(box->GetShapeIfExists()->GetLocalPosition(), Vector3f(-5, 1, 0), 1e-5f);
}

TEST_F(ColliderTests, TriggerColliders_LeaveTheBodyMassAlone)
{
    GameObject* gameObject = NewGameObject("body");
    Rigidbody* body = AddRigidbody(*gameObject);
    body->SetMass(2.0f);
    auto* solid = Add<BoxCollider>(*gameObject);
    solid->SetCenter(Vector3f(1, 0, 0));
    // Held by value, so that the comparison after the trigger is added is with the earlier centre.
    const Vector3f centreOfMass = body->GetActor()->GetCMassLocalPosition();
    ExpectVectorNear(centreOfMass, Vector3f(1, 0, 0), 1e-5f);

    GameObject* child = NewGameObject("trigger");
    TransformOf(*child).SetParent(&TransformOf(*gameObject));
    // Far off to one side, so that a trigger counted by mistake would pull the centre of mass
    // visibly towards it.
    TransformOf(*child).SetLocalPosition(Vector3f(-5, 0, 0));
    auto* trigger = Add<SphereCollider>(*child);
    trigger->SetIsTrigger(true);
    // Forces a fresh computation with the trigger present; without it an unchanged centre could
    // just be an old result.
    body->UpdateMassDistribution();
    EXPECT_TRUE(trigger->GetShapeIfExists()->IsTrigger());
    ExpectVectorNear(body->GetActor()->GetCMassLocalPosition(), centreOfMass, 1e-5f);
    EXPECT_FLOAT_EQ(body->GetMass(), 2.0f);
}

TEST_F(ColliderTests, StaticActorGroup_FollowsTheHandledCollisionMessages)
{
    GameObject* gameObject = NewGameObject("static");
    auto* box = Add<BoxCollider>(*gameObject);
    // One reference serves all the cases: the group changes on the existing actor.
    const KitActor& actor = box->GetShapeIfExists()->GetActor();
    const struct
    {
        // Bit 1 gives group 2 with or without bit 2; bit 2 alone gives group 1, and no bits give
        // 0.
        uint32_t mask;
        int group;
    } cases[] = {{0, 0}, {2, 1}, {1 | 2, 2}, {1, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mask);
        box->HandledMessagesChanged(c.mask);
        EXPECT_EQ(actor.GetGroup(), c.group);
    }
}

TEST_F(ColliderTests, Bounds_WithoutAShapeAreAZeroBoxAtTheTransform_WithOneTheShapesWorldBox)
{
    GameObject* gameObject = NewGameObject("box", Vector3f(3, 4, 5));
    auto* box = Add<BoxCollider>(*gameObject);
    box->SetSize(Vector3f(2, 4, 6));
    Vector3f centre;
    Vector3f extents;
    box->GetBounds(centre, extents);
    ExpectVectorNear(centre, Vector3f(3, 4, 5), 1e-5f);
    ExpectVectorNear(extents, Vector3f(1, 2, 3), 1e-5f);

    box->SetEnabled(false);
    EXPECT_EQ(box->GetShapeIfExists(), nullptr);
    // Both vectors still hold the first answer, so the zero extents show that GetBounds writes its
    // outputs even without a shape.
    box->GetBounds(centre, extents);
    ExpectVectorNear(centre, Vector3f(3, 4, 5), 0.0f);
    ExpectVectorNear(extents, Vector3f(0, 0, 0), 0.0f);
}

TEST_F(ColliderTests, Enabled_SameValueKeepsTheShape_TogglingMakesANewOne)
{
    GameObject* gameObject = NewGameObject("box");
    auto* box = Add<BoxCollider>(*gameObject);
    // Good only for comparing while the collider stays enabled; disabling it takes the actor out
    // of the scene.
    const KitActor* first = &box->GetShapeIfExists()->GetActor();
    box->SetEnabled(true);
    EXPECT_EQ(&box->GetShapeIfExists()->GetActor(), first);
    // This collider has no body, so its static actor comes and goes with it and the count moves by
    // exactly one.
    const int actors = PhysicsManager::GetScene()->GetActorCount();
    box->SetEnabled(false);
    EXPECT_EQ(PhysicsManager::GetScene()->GetActorCount(), actors - 1);
    box->SetEnabled(true);
    ASSERT_NE(box->GetShapeIfExists(), nullptr);
    EXPECT_EQ(PhysicsManager::GetScene()->GetActorCount(), actors);
}

// No UpdateMassDistribution call here: SetCenter alone must bring the body's centre of mass along
// to (0, 3, 0).
TEST_F(ColliderTests, CentreChange_MovesTheShapeAndUpdatesTheBodyMass)
{
    GameObject* gameObject = NewGameObject("body");
    Rigidbody* body = AddRigidbody(*gameObject);
    auto* box = Add<BoxCollider>(*gameObject);
    box->SetCenter(Vector3f(0, 3, 0));
    ExpectVectorNear(box->GetShapeIfExists()->GetLocalPosition(), Vector3f(0, 3, 0), 1e-5f);
    ExpectVectorNear(body->GetActor()->GetCMassLocalPosition(), Vector3f(0, 3, 0), 1e-5f);
}

TEST_F(ColliderTests, ScaleChange_ResizesTheShape_AndRebuildsTheSkeletonUnderContinuousDetection)
{
    GameObject* gameObject = NewGameObject("body");
    Rigidbody* body = AddRigidbody(*gameObject);
    // Set before the collider is added, so the sphere's shape has a skeleton from the start.
    body->SetCollisionDetectionMode(1);
    auto* sphere = Add<SphereCollider>(*gameObject);
    KitCCDSkeleton* skeleton = sphere->GetShapeIfExists()->GetCCDSkeleton();
    EXPECT_NE(skeleton, nullptr);
    TransformOf(*gameObject).SetLocalScale(Vector3f(4, 4, 4));
    // The default radius of 0.5 times 4.
    EXPECT_FLOAT_EQ(sphere->GetShapeIfExists()->GetDimensions().x, 2.0f);
    EXPECT_NE(sphere->GetShapeIfExists()->GetCCDSkeleton(), nullptr);
}

TEST_F(ColliderTests, CapsuleDirection_TurnsTheKitCapsuleOntoItsAxis)
{
    const struct
    {
        int direction;
        Vector3f axis;
    } cases[] = {{0, Vector3f(1, 0, 0)}, {1, Vector3f(0, 1, 0)}, {2, Vector3f(0, 0, 1)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.direction);
        GameObject* gameObject = NewGameObject("capsule");
        auto* capsule = Add<CapsuleCollider>(*gameObject);
        capsule->SetDirection(c.direction);
        capsule->SetHeight(4.0f);
        // Called after both setters, so the bounds are read from a shape built with the final
        // direction and height.
        capsule->ReCreate();
        Vector3f minimum;
        Vector3f maximum;
        // The object is at the origin, so the maximum corner equals the half extents. Height 4
        // less two radii of 0.5 leaves 3, half of which is the 1.5 below; the cap adds 0.5, making
        // 2 along the axis.
        capsule->GetShapeIfExists()->GetWorldBounds(minimum, maximum);
        // Half the height along the axis, the radius across it.
        ExpectVectorNear(maximum, c.axis * 1.5f + Vector3f(0.5f, 0.5f, 0.5f), 1e-5f);
    }
}

TEST_F(ColliderTests, Material_ReachesTheShapeAsTheMaterialsKitIndex)
{
    GameObject* gameObject = NewGameObject("box");
    auto* box = Add<BoxCollider>(*gameObject);
    EXPECT_EQ(box->GetShapeIfExists()->GetMaterialIndex(), 0);
    PhysicMaterial* material = NewMaterial("ice");
    material->AwakeAfterLoad(0);
    // Without this the last check could pass with both indices at 0, the index of a collider
    // without a material.
    ASSERT_GT(material->GetMaterialIndex(), 0);
    box->SetMaterial(material);
    EXPECT_EQ(box->GetShapeIfExists()->GetMaterialIndex(), material->GetMaterialIndex());
}
