/*
 * Drives the physics kit directly through the manager's scene, without game objects for the
 * actors. Tests create actors and materials from descriptors, run fixed steps and compare
 * positions and velocities with values worked out by hand. Several run more than one case in the
 * same scene, and those release their actors at the end of each case so that nothing is left in
 * the way of the next. The helpers place boxes on a tilted slab and give bodies a known mass.
 */
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
// Fifty of these steps make one second of simulated time.
constexpr float kStep = 0.02f;

KitActor* AddBox(KitScene& scene, const Vector3f& position, float halfExtent, int group = 0, int materialIndex = 0)
{
    KitBodyDesc body;
    // Mass and inertia are starting values here; UpdateMassFromShapes below replaces them once
    // there is a shape to derive them from.
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
    KitActorDesc desc;
    desc.position = position;
    // The descriptor only points at the body, so the body has to live until CreateActor has
    // returned.
    desc.body = &body;
    KitActor* actor = scene.CreateActor(desc);
    KitShapeDesc shape;
    shape.dimensions = Vector3f(halfExtent, halfExtent, halfExtent);
    shape.group = group;
    shape.materialIndex = materialIndex;
    actor->CreateShape(shape);
    // With a density of zero, the second argument is the total mass, here 1.
    actor->UpdateMassFromShapes(0.0f, 1.0f);
    return actor;
}

// A unit quaternion takes the sine and cosine of half the angle. For 30 degrees that gives z =
// 0.259 and w = 0.966.
Quaternionf AboutZ(float radians)
{
    return Quaternionf(0.0f, 0.0f, std::sin(radians * 0.5f), std::cos(radians * 0.5f));
}

constexpr float kSlopeAngle = 30.0f * 3.14159265f / 180.0f;

// A point `height` above the top face of the 30-degree slope made by AddSlope, at depth z.
Vector3f AboveSlope(float height, float z)
{
    // The slab is centred at the origin and is 0.5 thick on either side, so the distance is
    // counted from its centre along the tilted normal (-0.5, 0.866). A height of 0.1 gives 0.6 and
    // the point (-0.3, 0.52, z).
    const float distance = 0.5f + height;
    return Vector3f(-std::sin(kSlopeAngle) * distance, std::cos(kSlopeAngle) * distance, z);
}

// Both frictions get the same value, so resting and sliding contacts follow one number. The
// combine mode decides what counts when two different materials meet.
KitMaterial* AddMaterial(KitScene& scene, float friction, int combineMode)
{
    KitMaterialDesc desc;
    desc.dynamicFriction = friction;
    desc.staticFriction = friction;
    desc.frictionCombineMode = combineMode;
    return scene.CreateMaterial(desc);
}
} // namespace

using PhysicsKitTests = PhysicsFixture;

TEST_F(PhysicsKitTests, FreeFall_OneSecondInFiftySteps_DropsByTheSemiImplicitDistance)
{
    KitScene& scene = *PhysicsManager::GetScene();
    KitActor* box = AddBox(scene, Vector3f(0.0f, 10.0f, 0.0f), 0.5f);
    for (int i = 0; i < 50; ++i)
        scene.Simulate(kStep);
    // Velocity is updated before position, so n steps drop g * dt * dt * n(n + 1) / 2. That is
    // 9.81 * 0.0004 * 1275 = 5.0031, leaving 4.9969, where the continuous formula would leave
    // 5.095.
    EXPECT_NEAR(box->GetGlobalPosition().y, 4.9969f, 1e-3f);
    EXPECT_NEAR(box->GetLinearVelocity().y, -9.81f, 1e-3f);
}

TEST_F(PhysicsKitTests, BoxOnA30DegreeSlope_StaysWithFriction06_AndSlidesWith04)
{
    struct Case
    {
        float friction;
        bool slides;
    };
    // A body holds on a slope while the friction is at least the tangent of the angle, 0.577 at 30
    // degrees. So 0.6 holds and 0.4 slides, at about 9.81 * (0.5 - 0.4 * 0.866) = 1.5 per second
    // squared, or some 3 units in the two seconds run here.
    for (const Case c : {Case{0.6f, false}, Case{0.4f, true}})
    {
        SCOPED_TRACE(c.friction);
        KitScene& scene = *PhysicsManager::GetScene();
        KitMaterialDesc desc;
        desc.dynamicFriction = c.friction;
        desc.staticFriction = c.friction;
        KitMaterial* material = scene.CreateMaterial(desc);
        ASSERT_NE(material, nullptr);
        const Quaternionf tilt = AboutZ(30.0f * 3.14159265f / 180.0f);
        KitActor* slope =
            AddStaticBox(Vector3f(20.0f, 0.5f, 5.0f), Vector3f(0.0f, 0.0f, 0.0f), tilt, material->GetIndex());
        // AddBox takes no rotation, so the box is made at the origin and moved before the first
        // step; its overlap with the slab there is never simulated. The distance of 0.751 is the
        // slab's 0.5, the box's 0.25 and a gap of 0.001.
        KitActor* box = AddBox(scene, Vector3f(0.0f, 0.0f, 0.0f), 0.25f, 0, material->GetIndex());
        // Resting on the slope's top face, turned with it.
        box->SetGlobalPose(Vector3f(-std::sin(0.5236f) * 0.751f, std::cos(0.5236f) * 0.751f, 0.0f), tilt);
        const Vector3f start = box->GetGlobalPosition();
        for (int i = 0; i < 100; ++i)
            scene.Simulate(kStep);
        const float travelled = Magnitude(box->GetGlobalPosition() - start);
        if (c.slides)
            EXPECT_GT(travelled, 0.5f);
        else
            EXPECT_LT(travelled, 0.05f);
        // The actors go before the material their shapes refer to, and the next case starts with a
        // clear slope.
        scene.ReleaseActor(box);
        scene.ReleaseActor(slope);
        scene.ReleaseMaterial(material);
    }
}

// A compound body on the slope: the child that touches the slope decides the
// friction, not its sibling above it. The touching child is made second, so
// that the contact must find the child it came through.
TEST_F(PhysicsKitTests, CompoundOnASlope_TakesTheFrictionOfTheChildThatTouches)
{
    struct Case
    {
        float touchingFriction;
        float otherFriction;
        bool slides;
    };
    // The slope has friction 1, so the minimum is that of the touching plate. With 0.9 the body
    // holds, since that is above 0.577. With 0 it slides freely and covers about 2.5 units in one
    // second. The other plate has the opposite value, so taking it by mistake would reverse both
    // results.
    for (const Case c : {Case{0.9f, 0.0f, false}, Case{0.0f, 0.9f, true}})
    {
        SCOPED_TRACE(c.touchingFriction);
        KitScene& scene = *PhysicsManager::GetScene();
        // The lower friction of each pair counts.
        KitMaterial* slopeMaterial = AddMaterial(scene, 1.0f, kKitCombineMin);
        KitMaterial* touching = AddMaterial(scene, c.touchingFriction, kKitCombineMin);
        KitMaterial* other = AddMaterial(scene, c.otherFriction, kKitCombineMin);
        const Quaternionf tilt = AboutZ(kSlopeAngle);
        KitActor* slope =
            AddStaticBox(Vector3f(20.0f, 0.5f, 5.0f), Vector3f(0.0f, 0.0f, 0.0f), tilt, slopeMaterial->GetIndex());
        KitBodyDesc body;
        body.mass = 1.0f;
        KitActorDesc desc;
        // The lower plate is centred on the actor and has a half height of 0.1, so its underside
        // just meets the slope.
        desc.position = AboveSlope(0.1f, 0.0f);
        desc.rotation = tilt;
        desc.body = &body;
        KitActor* actor = scene.CreateActor(desc);
        // Two flat plates, one above the other, low enough not to tip over.
        for (const auto& [height, material] : {std::pair{0.3f, other}, std::pair{0.0f, touching}})
        {
            KitShapeDesc shape;
            shape.dimensions = Vector3f(0.5f, 0.1f, 0.5f);
            // The upper plate reaches from 0.2 to 0.4 in the actor's space and the lower one ends
            // at 0.1, so the upper one stays clear of the slope.
            shape.localPosition = Vector3f(0.0f, height, 0.0f);
            shape.materialIndex = material->GetIndex();
            actor->CreateShape(shape);
        }
        // Called once both plates exist, so that both count. The centre of mass lies 0.25 above
        // the slope, and its plumb line meets the slope 0.14 downhill, well within the plate's
        // half length of 0.5.
        actor->UpdateMassFromShapes(0.0f, 1.0f);
        const Vector3f start = actor->GetGlobalPosition();
        for (int i = 0; i < 50; ++i)
            scene.Simulate(kStep);
        const float travelled = Magnitude(actor->GetGlobalPosition() - start);
        if (c.slides)
            EXPECT_GT(travelled, 0.5f);
        else
            EXPECT_LT(travelled, 0.05f);
        scene.ReleaseActor(actor);
        scene.ReleaseActor(slope);
        for (KitMaterial* material : {slopeMaterial, touching, other})
            scene.ReleaseMaterial(material);
    }
}

// Boxes of one size share the library's shape, but each keeps its own
// material, follows a change of it, and goes on when the other is released.
TEST_F(PhysicsKitTests, BoxesOfOneSize_KeepTheirOwnMaterials_AndOutliveEachOther)
{
    KitScene& scene = *PhysicsManager::GetScene();
    // With friction 1 on the slope and the minimum counting, each box's own material decides
    // whether it holds.
    KitMaterial* slopeMaterial = AddMaterial(scene, 1.0f, kKitCombineMin);
    KitMaterial* grip = AddMaterial(scene, 0.9f, kKitCombineMin);
    KitMaterial* ice = AddMaterial(scene, 0.0f, kKitCombineMin);
    const Quaternionf tilt = AboutZ(kSlopeAngle);
    AddStaticBox(Vector3f(20.0f, 0.5f, 5.0f), Vector3f(0.0f, 0.0f, 0.0f), tilt, slopeMaterial->GetIndex());
    KitActor* held = AddBox(scene, Vector3f(0.0f, 0.0f, 0.0f), 0.25f, 0, grip->GetIndex());
    KitActor* sliding = AddBox(scene, Vector3f(0.0f, 0.0f, 0.0f), 0.25f, 0, ice->GetIndex());
    // The boxes stand four units apart in depth, so they cannot touch. The height of 0.251 is the
    // half extent plus a gap of 0.001.
    held->SetGlobalPose(AboveSlope(0.251f, -2.0f), tilt);
    sliding->SetGlobalPose(AboveSlope(0.251f, 2.0f), tilt);
    const Vector3f heldStart = held->GetGlobalPosition();
    const Vector3f slidingStart = sliding->GetGlobalPosition();
    for (int i = 0; i < 50; ++i)
        scene.Simulate(kStep);
    EXPECT_LT(Magnitude(held->GetGlobalPosition() - heldStart), 0.05f);
    EXPECT_GT(Magnitude(sliding->GetGlobalPosition() - slidingStart), 0.5f);

    // The box that shares the size goes first, so everything after this also shows that the
    // remaining one still works.
    scene.ReleaseActor(sliding);
    held->GetShape(0)->SetMaterialIndex(ice->GetIndex());
    // The held box has been at rest for a second and may have fallen asleep. It is woken so that
    // the new friction can take effect.
    held->WakeUp(0.4f);
    // The distance is measured afresh from here, because the earlier start belongs to the time
    // with grip.
    const Vector3f before = held->GetGlobalPosition();
    for (int i = 0; i < 50; ++i)
        scene.Simulate(kStep);
    EXPECT_GT(Magnitude(held->GetGlobalPosition() - before), 0.5f);
}

TEST_F(PhysicsKitTests, GroupCollisionFlags_DecideWhetherBoxesCollide)
{
    KitScene& scene = *PhysicsManager::GetScene();
    // Without gravity nothing but a collision can change the course of the boxes.
    scene.SetGravity(Vector3f(0.0f, 0.0f, 0.0f));
    struct Case
    {
        bool collide;
    };
    for (const Case c : {Case{true}, Case{false}})
    {
        SCOPED_TRACE(c.collide);
        // The flag is set before the boxes exist, so their first contact already follows it.
        scene.SetGroupCollisionFlag(3, 5, c.collide);
        KitActor* left = AddBox(scene, Vector3f(-1.0f, 0.0f, 0.0f), 0.5f, 3);
        KitActor* right = AddBox(scene, Vector3f(1.0f, 0.0f, 0.0f), 0.5f, 5);
        // The faces are 1 unit apart and close at 10 units per second, so they meet after 0.1 s.
        // Left alone for the whole 0.5 s, the left box would reach x = 1.5 and the right one x =
        // -1.5.
        left->SetLinearVelocity(Vector3f(5.0f, 0.0f, 0.0f));
        right->SetLinearVelocity(Vector3f(-5.0f, 0.0f, 0.0f));
        for (int i = 0; i < 25; ++i)
            scene.Simulate(kStep);
        // Passing through, the left box ends up on the right.
        EXPECT_EQ(left->GetGlobalPosition().x < right->GetGlobalPosition().x, c.collide);
        scene.ReleaseActor(left);
        scene.ReleaseActor(right);
    }
}

TEST_F(PhysicsKitTests, MassFromShapes_PutsTheCentreBetweenTwoEqualBoxes_AndKeepsTheActorPose)
{
    KitScene& scene = *PhysicsManager::GetScene();
    KitBodyDesc body;
    body.mass = 1.0f;
    KitActorDesc desc;
    desc.position = Vector3f(5.0f, 0.0f, 0.0f);
    desc.body = &body;
    KitActor* actor = scene.CreateActor(desc);
    // The two boxes differ only in their local x, so the centre of mass must lie midway, at 1.
    for (float x : {0.0f, 2.0f})
    {
        KitShapeDesc shape;
        shape.localPosition = Vector3f(x, 0.0f, 0.0f);
        actor->CreateShape(shape);
    }
    ASSERT_TRUE(actor->UpdateMassFromShapes(0.0f, 4.0f));
    EXPECT_FLOAT_EQ(actor->GetMass(), 4.0f);
    ExpectVectorNear(actor->GetCMassLocalPosition(), Vector3f(1.0f, 0.0f, 0.0f), 1e-4f);
    // Working out the mass moves the centre of mass but not the actor's own origin.
    ExpectVectorNear(actor->GetGlobalPosition(), Vector3f(5.0f, 0.0f, 0.0f), 1e-4f);
    Vector3f shapePosition;
    Quaternionf shapeRotation;
    // Shape 1 is the second one made. Its world x is the actor's 5 plus its local 2.
    actor->GetShape(1)->GetGlobalPose(shapePosition, shapeRotation);
    ExpectVectorNear(shapePosition, Vector3f(7.0f, 0.0f, 0.0f), 1e-4f);
}

TEST_F(PhysicsKitTests, ForceModes_ChangeVelocityByTheirOwnRules)
{
    struct Case
    {
        int mode;
        float expectedVelocity;
    };
    // Mass 2, one step of 0.02 s, a push of 10 along x.
    const Case cases[] = {
        {kKitForce, 0.1f}, {kKitImpulse, 5.0f}, {kKitVelocityChange, 10.0f}, {kKitAcceleration, 0.2f}};
    KitScene& scene = *PhysicsManager::GetScene();
    scene.SetGravity(Vector3f(0.0f, 0.0f, 0.0f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        KitActor* box = AddBox(scene, Vector3f(0.0f, 0.0f, 0.0f), 0.5f);
        // AddBox makes a mass of 1. With that, force and acceleration would give the same velocity
        // and the cases could not be told apart.
        box->UpdateMassFromShapes(0.0f, 2.0f);
        box->AddForce(Vector3f(10.0f, 0.0f, 0.0f), c.mode, true);
        scene.Simulate(kStep);
        EXPECT_NEAR(box->GetLinearVelocity().x, c.expectedVelocity, 1e-4f);
        scene.ReleaseActor(box);
    }
}

TEST_F(PhysicsKitTests, KinematicMove_ArrivesAfterOneStep_AndPushesADynamicBox)
{
    KitScene& scene = *PhysicsManager::GetScene();
    scene.SetGravity(Vector3f(0.0f, 0.0f, 0.0f));
    KitActor* pusher = AddBox(scene, Vector3f(0.0f, 0.0f, 0.0f), 0.5f);
    pusher->RaiseBodyFlag(kKitBodyKinematic);
    // The pusher's face is at 0.5 and this box's at 0.55, so contact comes after about one step of
    // 0.05. After ten steps the pusher's face is at 1.0, which puts a pushed box's centre near 1.5
    // or beyond.
    KitActor* box = AddBox(scene, Vector3f(1.05f, 0.0f, 0.0f), 0.5f);
    for (int i = 1; i <= 10; ++i)
    {
        // The move sets a target that the next step reaches, so it has to be given again before
        // every step.
        pusher->MoveGlobalPosition(Vector3f(0.05f * float(i), 0.0f, 0.0f));
        scene.Simulate(kStep);
        EXPECT_NEAR(pusher->GetGlobalPosition().x, 0.05f * float(i), 1e-5f);
    }
    EXPECT_GT(box->GetGlobalPosition().x, 1.3f);
    // Forces on a kinematic actor do nothing.
    pusher->AddForce(Vector3f(100.0f, 0.0f, 0.0f), kKitImpulse, true);
    // No new target is set for this step, so the pusher stands still and any velocity left could
    // only come from the impulse.
    scene.Simulate(kStep);
    EXPECT_NEAR(pusher->GetLinearVelocity().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsKitTests, Materials_RefuseInvalidDescriptors_AndReuseFreedIndices)
{
    KitScene& scene = *PhysicsManager::GetScene();
    KitMaterialDesc invalid;
    // Restitution has to lie between 0 and 1. The kit answers an invalid descriptor with null and
    // makes no material.
    invalid.restitution = 1.5f;
    EXPECT_EQ(scene.CreateMaterial(invalid), nullptr);
    KitMaterial* first = scene.CreateMaterial(KitMaterialDesc());
    ASSERT_NE(first, nullptr);
    const int index = first->GetIndex();
    EXPECT_EQ(scene.GetMaterialFromIndex(index), first);
    scene.ReleaseMaterial(first);
    EXPECT_EQ(scene.GetMaterialFromIndex(index), nullptr);
    KitMaterial* second = scene.CreateMaterial(KitMaterialDesc());
    // A freed index is handed out again, so an index kept past the release of its material can
    // come to mean another one.
    EXPECT_EQ(second->GetIndex(), index);
}

TEST_F(PhysicsKitTests, RestingBody_FallsAsleepAfterItsWakeCounter)
{
    KitScene& scene = *PhysicsManager::GetScene();
    // The floor's top face is at y = 0, and the box with its half extent of 0.5 is made standing
    // exactly on it.
    AddStaticBox(Vector3f(10.0f, 0.5f, 10.0f), Vector3f(0.0f, -0.5f, 0.0f));
    KitActor* box = AddBox(scene, Vector3f(0.0f, 0.5f, 0.0f), 0.5f);
    box->WakeUp(0.4f);
    int steps = 0;
    // The limit of 200 steps ends the loop even if the box never sleeps; the check after it then
    // fails instead of the test hanging.
    while (!box->IsSleeping() && steps < 200)
    {
        scene.Simulate(kStep);
        ++steps;
    }
    EXPECT_TRUE(box->IsSleeping());
    // A counter of 0.4 s is 20 steps of 0.02 s, so 60 leaves room for the box to settle.
    EXPECT_LT(steps, 60) << "a resting body sleeps about 0.4 s after a wake-up";
}

// A step boxes only what may move on its own: a still collider the kit
// moves is found at its new place at once and no longer at its old one,
// also after steps, and a body falls onto it there.
TEST_F(PhysicsKitTests, AStillColliderMovedByTheKit_IsFoundWhereItWent_AndNotWhereItWas)
{
    KitScene& scene = *PhysicsManager::GetScene();
    std::vector<KitActor*> rows;
    // Twenty static rows stand one unit apart. Each is 0.9 high, which leaves gaps of 0.1 between
    // neighbours.
    for (int i = 0; i < 20; ++i)
    {
        KitActorDesc desc;
        desc.position = Vector3f(0.0f, -1.0f * float(i), 0.0f);
        KitActor* row = scene.CreateActor(desc);
        KitShapeDesc shape;
        shape.dimensions = Vector3f(2.0f, 0.45f, 0.5f);
        row->CreateShape(shape);
        rows.push_back(row);
    }
    // A few steps run first, so the later move meets a scene that has already been stepped with
    // the rows in place.
    for (int i = 0; i < 4; ++i)
        scene.Simulate(kStep);

    // The row at y = -10 goes to (10, 0, 0), and the scene is to follow without being told
    // separately.
    rows[10]->SetGlobalPosition(Vector3f(10.0f, 0.0f, 0.0f));
    KitActor* falling = AddBox(scene, Vector3f(10.0f, 2.0f, 0.0f), 0.25f);
    for (int i = 0; i < 4; ++i)
        scene.Simulate(kStep);
    KitRaycastHit hit;
    const Vector3f down(0.0f, -1.0f, 0.0f);
    // At x = 11.9 the ray is still over the moved row, which spans 8 to 12, and passes beside the
    // falling box at 9.75 to 10.25. It meets the row's top at 0.45.
    ASSERT_TRUE(scene.RaycastClosestShape(Vector3f(12.0f - 0.1f, 3.0f, 0.0f), down, 10.0f, ~0u, hit));
    EXPECT_NEAR(hit.point.y, 0.45f, 1e-3f);
    // Straight down through the gap the moved row left: the next row's top.
    ASSERT_TRUE(scene.RaycastClosestShape(Vector3f(1.5f, -9.7f, 0.0f), down, 10.0f, ~0u, hit));
    // The ray starts at y = -9.7, a height the moved row used to fill. With that row gone, the
    // first thing below is the row at -11, whose top is at -11 + 0.45 = -10.55.
    EXPECT_NEAR(hit.point.y, -10.55f, 1e-3f);
    // The box has 1.3 units to fall before it lands, which takes about half a second; the 64 steps
    // in all cover 1.28 s and leave time to settle.
    for (int i = 0; i < 60; ++i)
        scene.Simulate(kStep);
    // Resting on the moved row's top face, not fallen through to where it was.
    EXPECT_NEAR(falling->GetGlobalPosition().y, 0.45f + 0.25f, 0.05f);

    scene.ReleaseActor(falling);
    for (KitActor* row : rows)
        scene.ReleaseActor(row);
}
