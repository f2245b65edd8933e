// The 2D colliders' fixtures: the shapes of each kind in their body's frame,
// what Box2D would refuse, the creation defaults, and the layer filter.
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/PolygonDecomposition2D.h"
#include "Runtime/foundation/math/Rotation.h"
#include "tests/Runtime/Physics2D/Physics2DFixture.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

namespace
{
// The tests add colliders to game objects, change them through their setters, and read the
// resulting b2Fixture objects back to compare shapes, counts and flags with expected values.
// AreaOf, CornersOf and HasCorner turn a fixture's polygon into plain corners that can be summed
// or searched in any order. Most tests never step the world, because a setter's effect on the
// fixtures is visible as soon as it returns. Those about resting, filtering or poses step it
// first, since contacts and motion exist only after a step. NaN is the stock bad value that must
// be repaired or kept out of Box2D.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Three teeth on a bar: twelve corners, concave, area 8.
const std::vector<Vector2f> kComb = {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1},
                                     {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// The bar is 5 by 1 and each of the three teeth 1 by 1, so 5 + 3 = 8.
constexpr float kCombArea = 8.0f;

// Shoelace formula. The result is signed, positive for counter-clockwise corners, so a piece wound
// the other way would lower a sum instead of raising it. No corners give 0.
float AreaOf(const std::vector<Vector2f>& corners)
{
    float twice = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const Vector2f& a = corners[i];
        // The modulo joins the last corner back to the first; without it the closing side would be
        // missing from the sum.
        const Vector2f& b = corners[(i + 1) % corners.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

std::vector<Vector2f> CornersOf(const b2Fixture& fixture)
{
    // The cast is unchecked, so only fixtures of box and polygon colliders may be passed; a circle
    // or an edge would be read as the wrong type.
    const auto& polygon = *static_cast<const b2PolygonShape*>(fixture.GetShape());
    std::vector<Vector2f> corners;
    for (int i = 0; i < polygon.m_count; ++i)
        corners.emplace_back(polygon.m_vertices[i].x, polygon.m_vertices[i].y);
    return corners;
}

// Order does not count, because Box2D builds its own hull and may start it at another corner than
// the input did. The tolerance is per axis.
bool HasCorner(const std::vector<Vector2f>& corners, const Vector2f& corner)
{
    for (const Vector2f& c : corners)
        if (std::fabs(c.x - corner.x) < 1e-4f && std::fabs(c.y - corner.y) < 1e-4f)
            return true;
    return false;
}

// A unit box two above its own centre: the creation defaults' bounds.
bool BoundsAboveTheCentre(GameObject&, Vector3f& centre, Vector3f& extents)
{
    centre = Vector3f(1.0f, 2.0f, 0.0f);
    // Extents are half sizes: around the centre (1, 2) the bounds run from -2 to 4 in x and from
    // 1.5 to 2.5 in y.
    extents = Vector3f(3.0f, 0.5f, 0.5f);
    return true;
}

class Collider2DTests : public Physics2DFixture
{
};
} // namespace

TEST_F(Collider2DTests, IsValidPolygon_AcceptsOnlyWhatBox2DTakesAsAConvexPolygon)
{
    // The cosine and sine of 45 degrees, which puts the octagon's slanted corners on the unit
    // circle.
    const float r = std::sqrt(0.5f);
    struct Case
    {
        const char* what;
        std::vector<Vector2f> points;
        bool valid;
    };
    // The ninth point, (0.9, 0), lies inside the octagon, so the hull would still have eight
    // corners: the count itself is what gets refused. The welded corner is about 0.028 from the
    // first, and losing it leaves only two. The last case has the sides that SetSize raises a zero
    // size to, which is why such a box ends up without a fixture.
    const Case cases[] = {
        {"a unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"a square in any order", {{1, 1}, {0, 0}, {0, 1}, {1, 0}}, true},
        {"an octagon", {{1, 0}, {r, r}, {0, 1}, {-r, r}, {-1, 0}, {-r, -r}, {0, -1}, {r, -r}}, true},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"nine points", {{1, 0}, {r, r}, {0, 1}, {-r, r}, {-1, 0}, {-r, -r}, {0, -1}, {r, -r}, {0.9f, 0}}, false},
        {"three on a line", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"a corner welded away", {{0, 0}, {1, 0}, {0.02f, 0.02f}}, false},
        {"a sliver", {{0, 0}, {1, 0}, {0.5f, 1e-7f}}, false},
        {"a NaN", {{0, 0}, {1, 0}, {kNaN, 1}}, false},
        {"a box of the smallest size", {{0, 0}, {0.0001f, 0}, {0.0001f, 0.0001f}, {0, 0.0001f}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidPolygon(c.points.data(), int(c.points.size())), c.valid) << c.what;
}

TEST_F(Collider2DTests, Box_TooSmallOrNonFinite_IsRepaired_AndOneBox2DWouldRefuseMakesNoFixture)
{
    auto* box = Add<BoxCollider2D>(*NewGameObject("flat"));
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    box->SetSize(Vector2f(0, 0));
    // The repair only makes the size positive. The stored value is legal for the component but
    // still too small for Box2D, so the fixture list is empty rather than holding a degenerate
    // shape.
    EXPECT_EQ(box->GetSize(), Vector2f(0.0001f, 0.0001f));
    EXPECT_TRUE(box->GetFixtures().empty());
    box->SetSize(Vector2f(kNaN, 2));
    // Both axes return to 1 although only x was NaN; the valid 2 in y is not kept. The box gets
    // its fixture back without being added again.
    EXPECT_EQ(box->GetSize(), Vector2f(1, 1));
    EXPECT_EQ(box->GetFixtures().size(), 1u);
}

TEST_F(Collider2DTests, BoxTurnedAgainstItsBody_IsADiamondInTheBodysFrame)
{
    GameObject* holder = NewGameObject("holder", Vector3f(3, 1, 0));
    Add<Rigidbody2D>(*holder);
    // The child has the same world position as the holder, so the offset in the body's frame is
    // zero and only the turn shows in the corners.
    GameObject* turned = NewGameObject("turned", Vector3f(3, 1, 0), holder);
    // A quarter of pi, 45 degrees in radians. The unit box's corner (0.5, 0.5) is sqrt(0.5) from
    // the centre and turns to (0, h).
    TransformOf(*turned).SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 0.78539816f)));
    auto* box = Add<BoxCollider2D>(*turned);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    const std::vector<Vector2f> corners = CornersOf(*box->GetFixtures()[0]);
    const float h = std::sqrt(0.5f);
    ASSERT_EQ(corners.size(), 4u);
    for (const Vector2f& corner : {Vector2f(h, 0), Vector2f(0, h), Vector2f(-h, 0), Vector2f(0, -h)})
        EXPECT_TRUE(HasCorner(corners, corner)) << corner.x << ", " << corner.y;
    // The skin is Box2D's usual polygon radius, twice its linear slop of 0.005; the collider must
    // not put another in its place.
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetShape()->m_radius, 0.01f);
}

TEST_F(Collider2DTests, Circle_TakesTheLargerScale_AndItsCentreThroughTheScale)
{
    GameObject* gameObject = NewGameObject("scaled", Vector3f(0, 0, 0));
    // The negative y scale separates the two rules: the radius uses magnitudes, 0.5 * max(2, 3) =
    // 1.5, while the centre keeps the sign, (1 * 2, 1 * -3).
    TransformOf(*gameObject).SetLocalScale(Vector3f(2, -3, 1));
    auto* circle = Add<CircleCollider2D>(*gameObject);
    circle->SetRadius(0.5f);
    circle->SetCenter(Vector2f(1, 1));
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    const auto& shape = *static_cast<const b2CircleShape*>(circle->GetFixtures()[0]->GetShape());
    EXPECT_FLOAT_EQ(shape.m_radius, 1.5f);
    EXPECT_NEAR(shape.m_p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(shape.m_p.y, -3.0f, 1e-5f);
}

TEST_F(Collider2DTests, Edge_DropsPointsWithinBox2DsTolerance_AndHoldsBallsFromEitherSide)
{
    auto* edge = static_cast<EdgeCollider2D*>(NewGround("line", Vector3f(0, 0, 0)));
    // The second point is 0.001 from the first. Dropping it leaves one segment from -5 to 5, hence
    // one fixture.
    const Vector2f points[] = {{-5, 0}, {-5, 0.001f}, {5, 0}};
    ASSERT_TRUE(edge->SetPoints(points, 3));
    ASSERT_EQ(edge->GetFixtures().size(), 1u);
    const auto& shape = *static_cast<const b2EdgeShape*>(edge->GetFixtures()[0]->GetShape());
    EXPECT_EQ(shape.m_vertex1, b2Vec2(-5.0f, 0.0f));
    EXPECT_EQ(shape.m_vertex2, b2Vec2(5.0f, 0.0f));
    // One point cannot form a segment. The call returns false and leaves the earlier points alone,
    // and those are still the three as given: the dropping affects only the fixtures.
    EXPECT_FALSE(edge->SetPoints(points, 1));
    EXPECT_EQ(edge->GetPoints().size(), 3u);

    // One ball falls onto it from above, the other rises onto it from below.
    GameObject* above = NewGameObject("above", Vector3f(0, 1, 0));
    Add<Rigidbody2D>(*above);
    Add<CircleCollider2D>(*above);
    GameObject* below = NewGameObject("below", Vector3f(1, -1, 0));
    // Negative gravity scale makes this ball fall upwards. It is one unit to the side of the
    // other, so the two never meet across the line.
    Add<Rigidbody2D>(*below)->SetGravityScale(-1.0f);
    Add<CircleCollider2D>(*below);
    Step(100);
    // A ball of the default radius 0.5 rests with its centre that far from the line; the tolerance
    // leaves room for the overlap or gap the solver permits.
    EXPECT_NEAR(TransformOf(*above).GetPosition().y, 0.5f, 0.03f);
    EXPECT_NEAR(TransformOf(*below).GetPosition().y, -0.5f, 0.03f);
}

TEST_F(Collider2DTests, Comb_IsCutIntoConvexPiecesOfAtMostEightCorners_OneFixtureEach_CoveringItsArea)
{
    auto* polygon = Add<PolygonCollider2D>(*NewGameObject("comb"));
    polygon->SetPaths({kComb});
    const std::vector<b2Fixture*>& fixtures = polygon->GetFixtures();
    // The comb is concave, so a single convex fixture could not represent it.
    ASSERT_GT(fixtures.size(), 1u);
    float area = 0.0f;
    for (b2Fixture* fixture : fixtures)
    {
        const std::vector<Vector2f> corners = CornersOf(*fixture);
        EXPECT_LE(corners.size(), 8u);
        EXPECT_TRUE(IsValidPolygon(corners.data(), int(corners.size())));
        area += AreaOf(corners);
        // The user data leads from a fixture back to its collider, so each piece must carry it,
        // not just the first.
        EXPECT_EQ(fixture->GetUserData().pointer, reinterpret_cast<uintptr_t>(polygon));
    }
    // Pieces that overlap would push the sum above 8, and a missing piece would leave it below.
    EXPECT_NEAR(area, kCombArea, 1e-3f);
    // Every point of the comb is inside, the gaps between its teeth are not.
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(4.5f, 1.5f)));
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(2.5f, 0.5f)));
    // This point is between two teeth, in the gap from x 3 to 4 above the bar. A convex hull
    // around the comb would wrongly contain it.
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(3.5f, 1.5f)));
}

TEST_F(Collider2DTests, Paths_WithANaNOrAFarPoint_AddNothing_TheOthersStillMakeFixtures_AndOverlapsAreHoles)
{
    auto* polygon = Add<PolygonCollider2D>(*NewGameObject("paths"));
    const std::vector<Vector2f> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vector2f> broken = {{5, 5}, {6, 5}, {kNaN, 6}};
    // Floats near 2e6 are 0.125 apart, so this triangle keeps its shape; it is the distance from
    // the origin that rules it out.
    const std::vector<Vector2f> far = {{2e6f, 0}, {2e6f + 1, 0}, {2e6f, 1}};
    polygon->SetPaths({square, broken, far});
    ASSERT_EQ(polygon->GetFixtures().size(), 1u);
    EXPECT_NEAR(AreaOf(CornersOf(*polygon->GetFixtures()[0])), 1.0f, 1e-5f);
    // With the bad path in front, this shows that it is skipped and does not end the loop over the
    // paths.
    polygon->SetPaths({broken, square});
    EXPECT_EQ(polygon->GetFixtures().size(), 1u);

    // A path inside another cuts a hole into it (the odd rule).
    const std::vector<Vector2f> outer = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // Wound the same way as the outer path, so the hole comes from counting the paths around a
    // point and not from opposite winding.
    const std::vector<Vector2f> inner = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    polygon->SetPaths({outer, inner});
    float area = 0.0f;
    for (const b2Fixture* fixture : polygon->GetFixtures())
        area += AreaOf(CornersOf(*fixture));
    // 4 * 4 less the 2 * 2 hole.
    EXPECT_NEAR(area, 12.0f, 1e-3f);
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(2, 2)));
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(0.5f, 2)));
}

TEST_F(Collider2DTests, PathsOfTooManyPointsInAll_MakeNoFixtures)
{
    auto* polygon = Add<PolygonCollider2D>(*NewGameObject("huge"));
    std::vector<Vector2f> circle;
    // The inclusive bound makes one point more than the maximum, the smallest count that must be
    // refused.
    for (size_t i = 0; i <= kMaxPolygonPathPoints; ++i)
    {
        // Dividing by the number of points, not by the maximum, spaces them evenly and keeps the
        // last from falling on the first.
        const float a = 6.2831855f * float(i) / float(kMaxPolygonPathPoints + 1);
        circle.emplace_back(1000.0f * std::cos(a), 1000.0f * std::sin(a));
    }
    polygon->SetPaths({circle});
    EXPECT_TRUE(polygon->GetFixtures().empty());
    // The same circle's points, every 512th: within the bound, it has fixtures.
    std::vector<Vector2f> fewer;
    for (size_t i = 0; i < circle.size(); i += 512)
        fewer.push_back(circle[i]);
    polygon->SetPaths({fewer});
    EXPECT_FALSE(polygon->GetFixtures().empty());
}

TEST_F(Collider2DTests, NonFiniteTransform_MakesNoFixtures_AndItsBodyStartsAtTheOrigin)
{
    // Box2D stops the process on non-finite geometry or poses: none may reach it.
    GameObject* lost = NewGameObject("lost");
    TransformOf(*lost).SetPosition(Vector3f(kNaN, 1, 0));
    auto* box = Add<BoxCollider2D>(*lost);
    auto* circle = Add<CircleCollider2D>(*lost);
    EXPECT_TRUE(box->GetFixtures().empty());
    EXPECT_TRUE(circle->GetFixtures().empty());
    auto* body = Add<Rigidbody2D>(*lost);
    ASSERT_NE(body->GetBody(), nullptr);
    // The whole position is replaced, even the y of 1 that was finite.
    EXPECT_EQ(body->GetBody()->GetPosition(), b2Vec2(0.0f, 0.0f));
    // A step would spread a NaN through the pose if one had reached the body.
    Step();
    EXPECT_TRUE(std::isfinite(body->GetBody()->GetPosition().y));
}

TEST_F(Collider2DTests, MergedTriangles_GrowIntoConvexPiecesWithinTheCornerLimit)
{
    // A square's two triangles merge into one piece; a hexagon's fan of six into fewer pieces.
    dynamic_array<Vector2f> square;
    // Each run of three corners is a triangle. These two share the diagonal from (0, 0) to (1, 1),
    // and removing it leaves a convex square of four corners.
    for (const Vector2f& corner :
         {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 0), Vector2f(1, 1), Vector2f(0, 1)})
        square.push_back(corner);
    EXPECT_EQ(MergeTrianglesIntoConvexPieces(square, 8).size(), 1u);
    dynamic_array<Vector2f> fan;
    for (int i = 0; i < 6; ++i)
    {
        const float a = 6.2831855f * float(i) / 6.0f;
        // For the last triangle this is a full turn, whose sine in floats is about 1.7e-7 and not
        // 0, so the fan's closing corner can differ slightly from its first.
        const float b = 6.2831855f * float(i + 1) / 6.0f;
        for (const Vector2f& corner :
             {Vector2f(0, 0), Vector2f(std::cos(a), std::sin(a)), Vector2f(std::cos(b), std::sin(b))})
            fan.push_back(corner);
    }
    // The centre is a corner of every triangle: a piece cannot take it where it would be straight.
    const std::vector<ConvexPiece2D> pieces = MergeTrianglesIntoConvexPieces(fan, 8);
    float area = 0.0f;
    for (const ConvexPiece2D& piece : pieces)
    {
        EXPECT_LE(piece.size(), 8u);
        area += AreaOf(piece);
    }
    // Only a range is checked, so the order in which triangles are merged may change without
    // breaking the test.
    EXPECT_GE(pieces.size(), 2u);
    EXPECT_LT(pieces.size(), 6u);
    // Six triangles with two unit sides and 60 degrees between them: 6 * 0.5 * 0.866, about 2.598.
    EXPECT_NEAR(area, 6.0f * 0.5f * std::sin(6.2831855f / 6.0f), 1e-4f);
    // A limit of three corners leaves the triangles as they are.
    EXPECT_EQ(MergeTrianglesIntoConvexPieces(fan, 3).size(), 6u);
}

TEST_F(Collider2DTests, LayerChange_RefiltersOnlyTheFirstFixture)
{
    // Two pieces of one polygon rest on a box; their layer then stops colliding with it.
    GameObject* floor = NewGameObject("floor", Vector3f(0, -0.5f, 0));
    Add<BoxCollider2D>(*floor)->SetSize(Vector2f(20, 1));
    GameObject* comb = NewGameObject("comb", Vector3f(0, 0.0f, 0));
    Add<Rigidbody2D>(*comb);
    auto* polygon = Add<PolygonCollider2D>(*comb);
    // Two separate squares, each convex, so each becomes one fixture. Their undersides lie at y 0,
    // level with the top of the floor.
    polygon->SetPaths({{{-3, 0}, {-1, 0}, {-1, 1}, {-3, 1}}, {{1, 0}, {3, 0}, {3, 1}, {1, 1}}});
    ASSERT_EQ(polygon->GetFixtures().size(), 2u);
    Step(2);
    const auto touching = [&](const b2Fixture* piece)
    {
        // Box2D lists a contact as soon as the bounding boxes overlap, so being in the list is not
        // enough and IsTouching decides.
        for (b2Contact* contact = World().GetContactList(); contact != nullptr; contact = contact->GetNext())
            if ((contact->GetFixtureA() == piece || contact->GetFixtureB() == piece) && contact->IsTouching())
                return true;
        return false;
    };
    ASSERT_TRUE(touching(polygon->GetFixtures()[0]));
    ASSERT_TRUE(touching(polygon->GetFixtures()[1]));
    // Both directions of the pair 0 and 9 are cleared to keep the matrix symmetric, and before
    // SetLayer, so that the refiltering it sets off finds the new bits.
    settings->m_LayerCollisionMatrix[0] &= ~(1u << 9);
    settings->m_LayerCollisionMatrix[9] &= ~1u;
    comb->SetLayer(9);
    Step();
    EXPECT_FALSE(touching(polygon->GetFixtures()[0]));
    // The second piece keeps its old contact through the layer change. The test pins this down, so
    // code that refilters all fixtures would fail here.
    EXPECT_TRUE(touching(polygon->GetFixtures()[1]));
}

TEST_F(Collider2DTests, CreationDefaults_FitEachKindToTheGameObjectsMesh_ElseTheirOwnDefaults)
{
    GameObject* bare = NewGameObject("bare");
    EXPECT_FLOAT_EQ(Add<CircleCollider2D>(*bare)->GetRadius(), 0.5f);
    EXPECT_EQ(Add<BoxCollider2D>(*bare)->GetSize(), Vector2f(1, 1));
    EXPECT_EQ(Add<EdgeCollider2D>(*bare)->GetPoints(), (std::vector<Vector2f>{{-0.5f, 0}, {0.5f, 0}}));
    // The default pentagon has its first corner at the top, one unit above the centre.
    const Polygon2D::Path& pentagon = Add<PolygonCollider2D>(*bare)->GetPaths().GetPath(0);
    ASSERT_EQ(pentagon.size(), 5u);
    ExpectNear2(pentagon[0], Vector2f(0, 1), 1e-6f);

    Collider2DHooks hooks;
    hooks.localBounds = &BoundsAboveTheCentre;
    // Defaults are computed when a component is added, so the link has to be alive during the Add
    // calls below it. The bare object was filled before it existed.
    const Collider2DLink meshes(hooks);
    GameObject* meshed = NewGameObject("meshed");
    auto* circle = Add<CircleCollider2D>(*meshed);
    // The larger of the x and y extents, 3 and 0.5.
    EXPECT_FLOAT_EQ(circle->GetRadius(), 3.0f);
    EXPECT_EQ(circle->GetCenter(), Vector2f(1, 2));
    auto* box = Add<BoxCollider2D>(*meshed);
    EXPECT_EQ(box->GetSize(), Vector2f(6, 1));
    EXPECT_EQ(box->GetCenter(), Vector2f(1, 2));
    // The edge runs across the bounds at the height of their centre: 1 - 3 = -2 to 1 + 3 = 4, at y
    // 2.
    EXPECT_EQ(Add<EdgeCollider2D>(*meshed)->GetPoints(), (std::vector<Vector2f>{{-2, 2}, {4, 2}}));
    const Polygon2D::Path& fitted = Add<PolygonCollider2D>(*meshed)->GetPaths().GetPath(0);
    ASSERT_EQ(fitted.size(), 5u);
    // The top corner is a radius of 3 above the centre (1, 2), although the bounds reach only 0.5
    // up.
    ExpectNear2(fitted[0], Vector2f(1, 5), 1e-5f);
}

TEST_F(Collider2DTests, TriggerAndDisabledColliders_MakeSensorsAndNoFixtures)
{
    GameObject* gameObject = NewGameObject("zone");
    auto* box = Add<BoxCollider2D>(*gameObject);
    box->SetIsTrigger(true);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    // A trigger still has a fixture, because Box2D needs one to detect overlap; the sensor flag
    // removes only the physical response.
    EXPECT_TRUE(box->GetFixtures()[0]->IsSensor());
    box->SetEnabled(false);
    EXPECT_TRUE(box->GetFixtures().empty());
    box->SetEnabled(true);
    EXPECT_EQ(box->GetFixtures().size(), 1u);
    // The component stays enabled, so this shows that an inactive game object is enough to remove
    // the fixtures, and with them any hit by a point query.
    gameObject->SetActive(false);
    EXPECT_TRUE(box->GetFixtures().empty());
    EXPECT_FALSE(box->OverlapPoint(Vector2f(0, 0)));
}
