// The 2D world's queries: segments, points and 3D rays against the colliders.
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "tests/Runtime/Physics2D/Physics2DFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kAllLayers = -1;

class Queries2DTests : public Physics2DFixture
{
protected:
    // A static box of the size centred at (x, y), at depth z.
    BoxCollider2D* NewStaticBox(const char* name, float x, float y, float z, const Vector2f& size = Vector2f(1, 1))
    {
        auto* box = Add<BoxCollider2D>(*NewGameObject(name, Vector3f(x, y, z)));
        box->SetSize(size);
        return box;
    }

    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits)
    {
        std::vector<std::string> names;
        for (const RaycastHit2D& hit : hits)
            names.push_back(hit.collider->GetGameObject()->GetName());
        return names;
    }

    std::vector<RaycastHit2D> Ray(const Vector3f& origin, const Vector3f& direction, float distance = kInfinity,
                                  int mask = kAllLayers)
    {
        std::vector<RaycastHit2D> hits;
        Manager().GetRayIntersection(origin, direction, distance, mask, hits);
        return hits;
    }
};
} // namespace

TEST_F(Queries2DTests, SegmentStartingInsideABox_ReportsItFirstAtFractionZeroFacingBack_ThenTheRestAlongIt)
{
    NewStaticBox("start", 0, 0, 0, Vector2f(2, 2));
    NewStaticBox("far", 8, 0, 0);
    NewStaticBox("near", 4, 0, 0);
    NewStaticBox("aside", 4, 5, 0);
    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(Manager().Raycast(Vector2f(0, 0), Vector2f(10, 0), kAllLayers, -kInfinity, kInfinity, hits), 3);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"start", "near", "far"}));
    EXPECT_EQ(hits[0].fraction, 0.0f);
    ExpectNear2(hits[0].normal, Vector2f(-1, 0), 1e-6f);
    ExpectNear2(hits[0].point, Vector2f(0, 0), 1e-6f);
    // Rays meet a polygon's corners themselves, not its skin: the near box's face at x 3.5.
    EXPECT_NEAR(hits[1].fraction, 0.35f, 1e-5f);
    ExpectNear2(hits[1].normal, Vector2f(-1, 0), 1e-5f);
    ExpectNear2(hits[1].point, hits[1].planePoint, 0.0f);

    // A segment of no length reports only what holds its start.
    ASSERT_EQ(Manager().Raycast(Vector2f(0, 0), Vector2f(0, 0), kAllLayers, -kInfinity, kInfinity, hits), 1);
    ExpectNear2(hits[0].normal, Vector2f(0, 0), 0.0f);
    // Non-finite ends find nothing.
    EXPECT_EQ(Manager().Raycast(Vector2f(0, 0), Vector2f(kInfinity, 0), kAllLayers, -kInfinity, kInfinity, hits), 0);
}

TEST_F(Queries2DTests, PolygonOfSeveralPieces_IsOneHit_AtItsNearestPiece)
{
    auto* polygon = Add<PolygonCollider2D>(*NewGameObject("pieces"));
    polygon->SetPaths(
        {{{2, -1}, {3, -1}, {3, 1}, {2, 1}}, {{4, -1}, {5, -1}, {5, 1}, {4, 1}}, {{6, -1}, {7, -1}, {7, 1}, {6, 1}}});
    ASSERT_EQ(polygon->GetFixtures().size(), 3u);
    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(Manager().Raycast(Vector2f(0, 0), Vector2f(10, 0), kAllLayers, -kInfinity, kInfinity, hits), 1);
    EXPECT_NEAR(hits[0].point.x, 2.0f, 1e-5f);
}

TEST_F(Queries2DTests, Triggers_AreHitOnlyWhileTheSettingsLetRaysHitThem_AndTheLayerMaskFilters)
{
    NewStaticBox("trigger", 3, 0, 0)->SetIsTrigger(true);
    BoxCollider2D* solid = NewStaticBox("solid", 6, 0, 0);
    solid->GetGameObject()->SetLayer(8);
    std::vector<RaycastHit2D> hits;
    Manager().Raycast(Vector2f(0, 0), Vector2f(10, 0), kAllLayers, -kInfinity, kInfinity, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"trigger", "solid"}));
    settings->m_RaycastsHitTriggers = false;
    Manager().Raycast(Vector2f(0, 0), Vector2f(10, 0), kAllLayers, -kInfinity, kInfinity, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"solid"}));
    Manager().Raycast(Vector2f(0, 0), Vector2f(10, 0), ~(1 << 8), -kInfinity, kInfinity, hits);
    EXPECT_TRUE(hits.empty());
    std::vector<Collider2D*> inside;
    EXPECT_EQ(Manager().OverlapPoint(Vector2f(3, 0), kAllLayers, -kInfinity, kInfinity, inside), 0);
}

TEST_F(Queries2DTests, OverlapPoint_ListsEachColliderHoldingThePointOnce_SmallestDepthFirst)
{
    NewStaticBox("back", 0, 0, 5);
    NewStaticBox("front", 0, 0, -1);
    auto* polygon = Add<PolygonCollider2D>(*NewGameObject("pieces", Vector3f(0, 0, 2)));
    polygon->SetPaths({{{-1, -1}, {0, -1}, {0, 1}, {-1, 1}}, {{0, -1}, {1, -1}, {1, 1}, {0, 1}}});
    std::vector<Collider2D*> inside;
    ASSERT_EQ(Manager().OverlapPoint(Vector2f(0, 0), kAllLayers, -kInfinity, kInfinity, inside), 3);
    EXPECT_EQ(std::string(inside[0]->GetGameObject()->GetName()), "front");
    EXPECT_EQ(std::string(inside[1]->GetGameObject()->GetName()), "pieces");
    EXPECT_EQ(std::string(inside[2]->GetGameObject()->GetName()), "back");
    // The depth range, in either order, keeps what lies within it.
    ASSERT_EQ(Manager().OverlapPoint(Vector2f(0, 0), kAllLayers, 6.0f, 1.0f, inside), 2);
    EXPECT_EQ(std::string(inside[0]->GetGameObject()->GetName()), "pieces");
}

// The depth range holds both its ends: a collider exactly at the minimum or the
// maximum depth is found by both queries, one just beyond either end is not.
TEST_F(Queries2DTests, DepthRange_HoldsBothEnds_ForPointsAndSegments)
{
    NewStaticBox("atMin", 0, 0, 1.0f);
    NewStaticBox("atMax", 0, 0, 6.0f);
    NewStaticBox("below", 0, 0, std::nextafter(1.0f, 0.0f));
    NewStaticBox("above", 0, 0, std::nextafter(6.0f, 7.0f));
    struct Case
    {
        float first, second;
    } ranges[] = {{1.0f, 6.0f}, {6.0f, 1.0f}};
    for (const Case& range : ranges)
    {
        SCOPED_TRACE(testing::Message() << range.first << ".." << range.second);
        std::vector<Collider2D*> inside;
        ASSERT_EQ(Manager().OverlapPoint(Vector2f(0, 0), kAllLayers, range.first, range.second, inside), 2);
        EXPECT_EQ(std::string(inside[0]->GetGameObject()->GetName()), "atMin");
        EXPECT_EQ(std::string(inside[1]->GetGameObject()->GetName()), "atMax");
        std::vector<RaycastHit2D> hits;
        Manager().Raycast(Vector2f(-5, 0), Vector2f(5, 0), kAllLayers, range.first, range.second, hits);
        std::vector<std::string> names = Names(hits);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"atMax", "atMin"}));
    }
    // A range of one depth holds what lies exactly there.
    std::vector<Collider2D*> inside;
    ASSERT_EQ(Manager().OverlapPoint(Vector2f(0, 0), kAllLayers, 6.0f, 6.0f, inside), 1);
    EXPECT_EQ(std::string(inside[0]->GetGameObject()->GetName()), "atMax");
}

TEST_F(Queries2DTests, RayIntersection_MeetsEachColliderOnItsPlane_NearestAlongTheRayFirst)
{
    NewStaticBox("z5", 0, 0, 5, Vector2f(2, 2));
    NewStaticBox("z8", 0, 0, 8, Vector2f(2, 2));
    NewStaticBox("missed", 0.9f, 0, 2);
    // Slanting along +x: at z 5 the ray is at x 0.5 and at z 8 at x 0.8; at z
    // 2 it is at x 0.2, short of "missed", whose footprint its segment crosses.
    const Vector3f slant = Normalize(Vector3f(0.1f, 0, 1));
    std::vector<RaycastHit2D> hits = Ray(Vector3f(0, 0, 0), slant);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"z5", "z8"}));
    ASSERT_EQ(hits.size(), 2u);
    ExpectNear2(hits[0].planePoint, Vector2f(0.5f, 0), 1e-5f);
    // With an infinite reach the fraction is the distance along the ray.
    EXPECT_NEAR(hits[0].distance, 5.0f / slant.z, 1e-4f);
    EXPECT_EQ(hits[0].fraction, hits[0].distance);

    // Going the other way the deepest comes first; a finite reach gives fractions of it.
    hits = Ray(Vector3f(0, 0, 20), Vector3f(0, 0, -1), 40.0f);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"z8", "z5"}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].fraction, 12.0f / 40.0f, 1e-5f);
    // From between the planes, going +z: only what lies ahead, the nearest first.
    hits = Ray(Vector3f(0, 0, 6), Vector3f(0, 0, 3));
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"z8"}));
    hits = Ray(Vector3f(0, 0, 2), Vector3f(0, 0, 1));
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"z5", "z8"}));
}

TEST_F(Queries2DTests, RayIntersection_ReachesAHundredThousandAtInfinity_AndARayAlongThePlaneMeetsNothing)
{
    NewStaticBox("deep", 0, 0, 99000);
    NewStaticBox("too deep", 0, 0, 101000);
    EXPECT_EQ(Names(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1))), (std::vector<std::string>{"deep"}));
    EXPECT_TRUE(Ray(Vector3f(-5, 0, 99000), Vector3f(1, 0, 0)).empty());
    EXPECT_TRUE(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 0)).empty());
    EXPECT_TRUE(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1), std::nanf("")).empty());
}

TEST_F(Queries2DTests, RayIntersectionNonAlloc_CopiesNoMoreThanItsCapacity_TheNearestFirst)
{
    NewStaticBox("a", 0, 0, 1);
    NewStaticBox("b", 0, 0, 2);
    NewStaticBox("c", 0, 0, 3);
    RaycastHit2D buffer[3];
    EXPECT_EQ(
        Manager().GetRayIntersectionNonAlloc(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kInfinity, kAllLayers, buffer, 0),
        0);
    ASSERT_EQ(
        Manager().GetRayIntersectionNonAlloc(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kInfinity, kAllLayers, buffer, 1),
        1);
    EXPECT_EQ(std::string(buffer[0].collider->GetGameObject()->GetName()), "a");
    EXPECT_EQ(
        Manager().GetRayIntersectionNonAlloc(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kInfinity, kAllLayers, buffer, 3),
        3);
}
