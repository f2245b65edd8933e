/*
 * Sends rays and a test sphere into small scenes of known shapes and compares the answers with
 * distances worked out by hand. The first tests ask the physics manager, which reports collider
 * pointers; the later ones go through the service from GetIRaycast, which reports instance IDs. A
 * layer mask chooses the shapes a query may see, one bit for each layer. Most positions rely on a
 * default box reaching 0.5 from its centre. The last test compares a batch run on four threads
 * with the same batch run on one.
 */
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysXRaycast.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"

#include <algorithm>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Masks need the bit and not the number: layer 5 is 1 << 5, or 32.
constexpr int kWidgetLayer = 5;
constexpr float kEndlessRay = std::numeric_limits<float>::infinity();
const Vector3f kForward(0, 0, 1);

class PhysicsQueriesTests : public PhysicsFixture
{
protected:
    // A widget's box: (100, 40, 1) on layer 5 at z = 0.
    BoxCollider* AddWidget(const Vector3f& position = Vector3f(0, 0, 0))
    {
        GameObject* widget = NewGameObject("widget", position);
        widget->SetLayer(kWidgetLayer);
        auto* box = Add<BoxCollider>(*widget);
        box->SetSize(Vector3f(100, 40, 1));
        return box;
    }
    // Size and layer keep their defaults: a box at z = 2 has faces at 1.5 and 2.5 and is seen by
    // the mask 1 << 0.
    BoxCollider* AddBox(const char* name, const Vector3f& position)
    {
        return Add<BoxCollider>(*NewGameObject(name, position));
    }
};

// The segment is seven floats in a row: the first stays 0, the next three are the start point and
// the last three the end point.
RaycastSegment Segment(const Vector3f& a, const Vector3f& b)
{
    return RaycastSegment{{0.0f, a.x, a.y, a.z, b.x, b.y, b.z}};
}
} // namespace

TEST_F(PhysicsQueriesTests, TouchRay_HitsTheWidgetBoxOnItsLayerOnly)
{
    BoxCollider* widget = AddWidget();
    RaycastHit hit{};
    // The box is 1 deep around z = 0, so its near face is at -0.5, which is 9.5 from the start at
    // -10. The point (10, 5) lies well within its half size of 50 by 20.
    ASSERT_TRUE(physics->Raycast(Vector3f(10, 5, -10), kForward, kEndlessRay, 1 << kWidgetLayer, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_EQ(hit.collider, widget);
    ExpectVectorNear(hit.point, Vector3f(10, 5, -0.5f), 1e-4f);
    ExpectVectorNear(hit.normal, Vector3f(0, 0, -1), 1e-5f);

    RaycastHit untouched{};
    // No hit can have a negative distance, so -1 would show any write to the record.
    untouched.distance = -1.0f;
    EXPECT_FALSE(physics->Raycast(Vector3f(10, 5, -10), kForward, kEndlessRay, ~(1 << kWidgetLayer), untouched));
    EXPECT_FLOAT_EQ(untouched.distance, -1.0f) << "a miss leaves the hit alone";
    // Nine units from z = -10 end at -1, half a unit before the face. The ray after it starts at
    // the centre of the box and finds nothing, as a ray does not report the shape it starts in.
    EXPECT_FALSE(physics->Raycast(Vector3f(10, 5, -10), kForward, 9.0f, -1, hit)) << "short of the box";
    EXPECT_FALSE(physics->Raycast(Vector3f(10, 5, 0), kForward, kEndlessRay, -1, hit)) << "starting inside";
}

TEST_F(PhysicsQueriesTests, TriggerHitByRays_OnlyWhileRaycastsHitTriggers)
{
    BoxCollider* widget = AddWidget();
    RaycastHit hit{};
    widget->SetIsTrigger(true);
    EXPECT_TRUE(physics->Raycast(Vector3f(10, 5, -10), kForward, kEndlessRay, -1, hit)) << "the default hits triggers";

    // Read by colliders when they configure their trigger shapes.
    physics->SetRaycastsHitTriggers(false);
    // The collider already is a trigger, yet the call is needed: the shape takes in the manager's
    // setting when its flags are configured, not when the setting changes.
    widget->SetIsTrigger(true);
    EXPECT_NE(widget->GetShapeIfExists()->GetFlags() & kKitShapeDisableRaycasting, 0u);
    EXPECT_FALSE(physics->Raycast(Vector3f(10, 5, -10), kForward, kEndlessRay, -1, hit));

    // The manager's setting is still off here. Going back to solid must clear the raycast bit
    // along with the trigger flags, or the solid box would stay hidden from rays.
    widget->SetIsTrigger(false);
    EXPECT_EQ(widget->GetShapeIfExists()->GetFlags() & (kKitShapeTriggerFlags | kKitShapeDisableRaycasting), 0u);
    EXPECT_TRUE(physics->Raycast(Vector3f(10, 5, -10), kForward, kEndlessRay, -1, hit));
}

TEST_F(PhysicsQueriesTests, RaycastAll_ReplacesTheLastResult)
{
    AddBox("near", Vector3f(0, 0, 2));
    AddBox("far", Vector3f(0, 0, 6));
    AddBox("aside", Vector3f(5, 0, 4));
    // The result comes back as a reference and the next call replaces it, so the names are copied
    // out before the second query. The box at x = 5 begins at 4.5 and is missed by this ray.
    const std::vector<RaycastHit>& first = physics->RaycastAll(Vector3f(0, 0, -5), kForward, kEndlessRay, -1);
    ASSERT_EQ(first.size(), 2u);
    std::vector<std::string> names;
    for (const RaycastHit& hit : first)
        names.push_back(hit.collider->GetGameObject()->GetName());
    // The test does not rely on the order of the hits; sorting puts "far" before "near" whichever
    // was found first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"far", "near"}));

    const std::vector<RaycastHit>& second = physics->RaycastAll(Vector3f(5, 0, -5), kForward, kEndlessRay, -1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_STREQ(second[0].collider->GetGameObject()->GetName(), "aside");
    // A query that hits nothing must also clear the hit left by the one before.
    EXPECT_TRUE(physics->RaycastAll(Vector3f(50, 0, -5), kForward, kEndlessRay, -1).empty());
}

TEST_F(PhysicsQueriesTests, CheckSphere_TouchesShapesOfTheMaskOnly)
{
    AddBox("box", Vector3f(0, 0, 0));
    GameObject* ball = NewGameObject("ball", Vector3f(5, 0, 0));
    ball->SetLayer(3);
    Add<SphereCollider>(*ball);
    // The box ends at x = 0.5, so a centre at 1.4 is 0.9 away and a radius of 1 reaches it, while
    // 1.6 is 1.1 away and does not. The ball is tested with its layer bit 3 set and then cleared.
    // The last sphere lies wholly inside the box, which still counts as touching.
    const struct
    {
        Vector3f centre;
        float radius;
        int mask;
        bool touches;
    } cases[] = {
        {Vector3f(1.4f, 0, 0), 1.0f, -1, true},   {Vector3f(1.6f, 0, 0), 1.0f, -1, false},
        {Vector3f(5, 1.2f, 0), 1.0f, -1, true},   {Vector3f(5, 1.2f, 0), 1.0f, ~(1 << 3), false},
        {Vector3f(0, 0, 0), 0.1f, 1 << 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << " mask " << c.mask);
        EXPECT_EQ(physics->CheckSphere(c.centre, c.radius, c.mask), c.touches);
    }
}

TEST_F(PhysicsQueriesTests, RaycastService_IsTheCoresIRaycast_AndNamesColliderAndBody)
{
    ASSERT_NE(GetIRaycast(), nullptr);
    // Body and box share a game object, so one hit has to name two components with different IDs.
    // The hit record holds no pointers to compare.
    GameObject* gameObject = NewGameObject("body", Vector3f(0, 0, 3));
    Rigidbody* body = AddRigidbody(*gameObject);
    body->SetUseGravity(false);
    BoxCollider* box = Add<BoxCollider>(*gameObject);
    RaycastServiceHit hit{};
    ASSERT_TRUE(GetIRaycast()->Raycast(Vector3f(0, 0, -5), kForward, kEndlessRay, 0xFFFFFFFFu, hit));
    EXPECT_EQ(hit.colliderInstanceID, box->GetInstanceID());
    EXPECT_EQ(hit.bodyInstanceID, body->GetInstanceID());
}

TEST_F(PhysicsQueriesTests, BatchedRaycast_SkipsEmptySegmentsTriggersAndOptionallyBodies)
{
    BoxCollider* wall = AddBox("wall", Vector3f(0, 0, 0));
    // The trigger stands between the start of the first segment and the wall. If triggers counted,
    // it would be the first hit.
    BoxCollider* trigger = AddBox("trigger", Vector3f(0, 0, -3));
    trigger->SetIsTrigger(true);
    GameObject* moving = NewGameObject("moving", Vector3f(0, 0, 3));
    AddRigidbody(*moving)->SetUseGravity(false);
    BoxCollider* movingBox = Add<BoxCollider>(*moving);
    IRaycast& service = *GetIRaycast();

    const RaycastSegment segments[] = {
        Segment(Vector3f(0, 0, -10), Vector3f(0, 0, 10)), // through the trigger to the wall
        Segment(Vector3f(0, 0, 0), Vector3f(0, 0, 0)),    // no length, inside the wall
        Segment(Vector3f(0, 0, 10), Vector3f(0, 0, 2)),   // from behind: the moving box first
    };
    BatchedRaycastResult results[3];
    // Results are packed at the front of the array: three segments with two hits fill entries 0
    // and 1. Entry 1 belongs to segment 2, so a caller has to go by segmentIndex and not by the
    // position in the array.
    ASSERT_EQ(service.BatchedRaycast(segments, 3, results, 0xFFFFFFFFu, false), 2u);
    EXPECT_EQ(results[0].segmentIndex, 0);
    EXPECT_EQ(results[0].hit.colliderInstanceID, wall->GetInstanceID());
    ExpectVectorNear(results[0].hit.point, Vector3f(0, 0, -0.5f), 1e-4f);
    EXPECT_EQ(results[1].segmentIndex, 2);
    EXPECT_EQ(results[1].hit.colliderInstanceID, movingBox->GetInstanceID());

    // The last argument leaves out shapes that belong to a body. The segment ends at z = 2 and the
    // wall begins at 0.5, so nothing remains to be hit.
    ASSERT_EQ(service.BatchedRaycast(&segments[2], 1, results, 0xFFFFFFFFu, true), 0u)
        << "static only: the segment ends before the wall";
    // Carried on to z = -1, the same line reaches the wall behind the moving box: a shape that is
    // left out does not block the ray either.
    const RaycastSegment past = Segment(Vector3f(0, 0, 10), Vector3f(0, 0, -1));
    ASSERT_EQ(service.BatchedRaycast(&past, 1, results, 0xFFFFFFFFu, true), 1u);
    EXPECT_EQ(results[0].hit.colliderInstanceID, wall->GetInstanceID());

    const RaycastSegment nowhere = Segment(Vector3f(100, 100, 100), Vector3f(101, 100, 100));
    EXPECT_EQ(service.BatchedRaycast(&nowhere, 1, results, 0xFFFFFFFFu, false), 0u);
}

TEST_F(PhysicsQueriesTests, BatchedRaycast_FromFourThreadsAtOnce_GivesTheSerialResults)
{
    // Boxes stand at x = 0, 2, 4 and so on, with gaps 1 wide. Rays 0.6 apart give both hits and
    // misses: x = 0 hits, 0.6 falls into a gap and 1.8 hits the second box.
    for (int i = 0; i < 20; ++i)
        AddBox("box", Vector3f(float(i) * 2.0f, 0, 0));
    std::vector<RaycastSegment> segments;
    for (int i = 0; i < 64; ++i)
        segments.push_back(Segment(Vector3f(float(i) * 0.6f, 0.1f, -5), Vector3f(float(i) * 0.6f, 0.1f, 5)));
    IRaycast& service = *GetIRaycast();
    std::vector<BatchedRaycastResult> serial(segments.size());
    const size_t serialCount = service.BatchedRaycast(segments.data(), segments.size(), serial.data(), ~0u, false);
    // With no hits at all the comparisons below would pass without checking anything.
    ASSERT_GT(serialCount, 0u);

    // Sized in full before the threads start, so no vector grows while they run. Each thread
    // writes to its own results and its own count, which leaves the service and the segments as
    // the shared parts.
    std::vector<std::vector<BatchedRaycastResult>> parallel(4, std::vector<BatchedRaycastResult>(segments.size()));
    std::vector<size_t> counts(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Repeating the batch makes it likelier that the threads really overlap; the results
            // kept are those of the last round.
            for (int repeat = 0; repeat < 20; ++repeat)
                counts[size_t(t)] =
                    service.BatchedRaycast(segments.data(), segments.size(), parallel[size_t(t)].data(), ~0u, false);
        });
    // The joins come before any read of the counts and results, as the threads may still be
    // writing until then.
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
    {
        ASSERT_EQ(counts[size_t(t)], serialCount);
        // Entries past the hit count are not filled by the batch, so the comparison stops there.
        for (size_t i = 0; i < serialCount; ++i)
        {
            EXPECT_EQ(parallel[size_t(t)][i].segmentIndex, serial[i].segmentIndex);
            EXPECT_EQ(parallel[size_t(t)][i].hit.colliderInstanceID, serial[i].hit.colliderInstanceID);
        }
    }
}
