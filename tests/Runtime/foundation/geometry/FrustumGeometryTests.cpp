/*
 * Checks frustum helpers against corner sets and spheres whose answers can be worked out by hand.
 * The helpers share one corner order: four near corners, then the four far ones in the same turn,
 * so corners i and i + 4 end the same side edge. Matrices go in first and corners come out, then
 * corner arrays are sliced or enclosed in a sphere. The sphere tests choose their inputs so that
 * each stage of the search, two diameter spheres and then the circumsphere, is the one that must
 * answer.
 */
#include "Runtime/foundation/geometry/FrustumGeometry.h"
#include "tests/Runtime/foundation/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Counter-clockwise in x and y, starting at (-1, -1), first at z = -1 and then at z = 1. Tests
// below index into this order, so reordering it changes what they check.
const Vector3f kCubeCorners[8] = {
    Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
    Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1),
};

TEST(ExtractFrustumCorners, OfTheIdentityAreTheClipCubeCornersInOrder)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    Vector3f corners[8];
    ExtractFrustumCorners(identity, corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], kCubeCorners[i]) << "corner " << i;
}

TEST(ExtractFrustumCorners, GiveTheZeroPointWhereWVanishesOrIsNaN)
{
    // w = 0.5 z + 0.5: 0 on the near face, 1 on the far face.
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(3, 2) = 0.5f;
    m.Get(3, 3) = 0.5f;
    Vector3f corners[8];
    ExtractFrustumCorners(m, corners);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(corners[i], Vector3f::zero) << "near corner " << i;
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(corners[i], kCubeCorners[i]) << "far corner " << i;

    // A NaN in this term makes w NaN for near and far corners alike, since 0.5 * z + NaN is NaN.
    // The far corners that came out right above must therefore turn to zero too.
    m.Get(3, 3) = std::numeric_limits<float>::quiet_NaN();
    ExtractFrustumCorners(m, corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], Vector3f::zero) << "corner " << i;
}

TEST(ExtractFrustumCorners, OfAnInverseProjectionLieOnTheNearAndFarPlanes)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.5f, 100.0f);
    Matrix4x4f clipToView;
    ASSERT_TRUE(Matrix4x4f::Invert_Full(projection, clipToView));
    Vector3f corners[8];
    ExtractFrustumCorners(clipToView, corners);
    // The camera looks along -Z.
    for (int i = 0; i < 4; ++i)
    {
        // The far tolerance is a hundred times wider because rounding error grows with the
        // magnitude of the result, here 100 against 0.5.
        EXPECT_NEAR(corners[i].z, -0.5f, 1e-4f) << "near corner " << i;
        EXPECT_NEAR(corners[i + 4].z, -100.0f, 1e-2f) << "far corner " << i;
    }
    EXPECT_LT(corners[0].x, corners[1].x);
    EXPECT_LT(corners[1].y, corners[2].y);
    // Side edges meet at the eye, so x scales with distance: 100 / 0.5 = 200.
    EXPECT_NEAR(corners[4].x / corners[0].x, 200.0f, 0.05f);
}

TEST(SliceFrustumCorners, InterpolatesAlongTheSideEdges)
{
    Vector3f out[8];
    SliceFrustumCorners(kCubeCorners, 0.0f, 1.0f, out);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], kCubeCorners[i]) << "corner " << i;

    // The side edges run from z = -1 to z = 1, a length of 2. The fraction 0.25 gives -1 + 0.5 =
    // -0.5 and 0.5 gives -1 + 1 = 0, while x and y stay put.
    SliceFrustumCorners(kCubeCorners, 0.25f, 0.5f, out);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(out[i], Vector3f(kCubeCorners[i].x, kCubeCorners[i].y, -0.5f)) << "corner " << i;
        EXPECT_EQ(out[i + 4], Vector3f(kCubeCorners[i].x, kCubeCorners[i].y, 0.0f)) << "corner " << i + 4;
    }
}

TEST(CalculateSpotPyramidPoints, PutsTheApexAtTheTranslationAndTheQuadAtDistance)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    Vector3f out[5];
    CalculateSpotPyramidPoints(2.0f, 4.0f, m, out);
    // With a pure translation the quad lies 2 beyond the apex along z, at 3 + 2 = 5. It reaches
    // 0.5 to each side of the axis, which is 2 / 4, hence x from 0.5 to 1.5 and y from 1.5 to 2.5.
    EXPECT_EQ(out[0], Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(out[1], Vector3f(0.5f, 1.5f, 5.0f));
    EXPECT_EQ(out[2], Vector3f(1.5f, 1.5f, 5.0f));
    EXPECT_EQ(out[3], Vector3f(1.5f, 2.5f, 5.0f));
    EXPECT_EQ(out[4], Vector3f(0.5f, 2.5f, 5.0f));
}

// Only corners 0, 3, 5 and 7 take part in the sphere.
void SetSphereCorners(Vector3f corners[8], const Vector3f& p0, const Vector3f& p1, const Vector3f& p2,
                      const Vector3f& p3)
{
    // Far outside every test shape: if one of these corners were read, the sphere would grow to
    // about that size and the expected radius would not match.
    const Vector3f unused(1e6f, 1e6f, 1e6f);
    for (int i = 0; i < 8; ++i)
        corners[i] = unused;
    corners[0] = p0;
    corners[3] = p1;
    corners[5] = p2;
    corners[7] = p3;
}

TEST(CalculateFrustumBoundingSphere, TakesTheFarDiagonalSphereWhenItHoldsTheNearCorners)
{
    Vector3f corners[8];
    // Corners 5 and 7 have their midpoint at (0, 0, 1) and half their distance is sqrt(32) / 2 =
    // sqrt(8). The near corners are sqrt(3) from that centre, so they fit.
    SetSphereCorners(corners, Vector3f(-1, -1, 0), Vector3f(-1, 1, 0), Vector3f(2, -2, 1), Vector3f(-2, 2, 1));
    Vector3f center;
    float radius;
    CalculateFrustumBoundingSphere(corners, center, radius);
    EXPECT_EQ(center, Vector3f(0, 0, 1));
    EXPECT_FLOAT_EQ(radius, std::sqrt(8.0f));
}

TEST(CalculateFrustumBoundingSphere, TakesTheSecondDiameterWhenOnlyItHoldsTheOthers)
{
    Vector3f corners[8];
    // The sphere over corners 5 and 7 has radius 1 and misses the points at y = -10 and y = 10.
    // The one over corners 0 and 3 has radius 10 and holds the other two.
    SetSphereCorners(corners, Vector3f(0, -10, 0), Vector3f(0, 10, 0), Vector3f(1, 0, 0), Vector3f(-1, 0, 0));
    Vector3f center;
    float radius;
    CalculateFrustumBoundingSphere(corners, center, radius);
    EXPECT_EQ(center, Vector3f(0, 0, 0));
    EXPECT_FLOAT_EQ(radius, 10.0f);
}

TEST(CalculateFrustumBoundingSphere, FallsBackToTheCircumsphere)
{
    // Four corners of the cube [-1, 1]^3: neither diameter sphere holds the
    // other two; the cube's sphere goes through all four.
    Vector3f corners[8];
    // Corners 5 and 7 give centre (0, 0, 1) and radius sqrt(2), but corner 0 is sqrt(6) away.
    // Corners 0 and 3 give centre (-1, 0, -1) and radius 1, but corner 5 is 3 away.
    SetSphereCorners(corners, kCubeCorners[0], kCubeCorners[3], kCubeCorners[5], kCubeCorners[7]);
    Vector3f center;
    float radius;
    CalculateFrustumBoundingSphere(corners, center, radius);
    EXPECT_TRUE(NearVector(center, Vector3f::zero, 1e-6f));
    EXPECT_NEAR(radius, std::sqrt(3.0f), 1e-6f);
}

TEST(CalculateCircumsphere, GoesThroughFourPointsOfASphere)
{
    const Vector3f c(1.0f, 2.0f, 3.0f);
    // Each point is 2 from c, and the third is off the plane of the other three, so exactly one
    // sphere passes through them.
    const Vector3f points[4] = {c + Vector3f(2, 0, 0), c + Vector3f(0, 2, 0), c + Vector3f(0, 0, 2),
                                c + Vector3f(-2, 0, 0)};
    Vector3f center;
    float radius;
    CalculateCircumsphere(points, center, radius);
    EXPECT_TRUE(NearVector(center, c, 1e-5f));
    EXPECT_NEAR(radius, 2.0f, 1e-5f);
}

TEST(CalculateCircumsphere, OfCoplanarPointsIsNotFinite)
{
    const Vector3f points[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)};
    Vector3f center;
    float radius;
    CalculateCircumsphere(points, center, radius);
    // Points in one plane do not fix a single sphere. Callers have to look for a non-finite
    // result, and one bad component of the centre is enough to pass here.
    EXPECT_FALSE(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z));
    EXPECT_FALSE(std::isfinite(radius));
}
} // namespace
