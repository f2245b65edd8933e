#include "Runtime/foundation/geometry/FrustumBoxClipping.h"
#include "tests/Runtime/foundation/geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const Vector3f kCubeCorners[8] = {
    Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
    Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1),
};
const Vector3f kLightAlongZ(0.0f, 0.0f, 1.0f);

TEST(ClipFrustumToBoxAndExtrude, ExtrudesEveryFaceVertexOfAFrustumInsideTheBox)
{
    const MinMaxAABB box(Vector3f(-2, -2, -2), Vector3f(2, 2, 2));
    dynamic_array<Vector3f> out;
    ClipFrustumToBoxAndExtrude(kCubeCorners, kLightAlongZ, box, out);

    // Six quads, each vertex followed by where the line against the light
    // leaves the box (z = -2).
    ASSERT_EQ(out.size(), 48u);
    for (size_t i = 0; i < out.size(); i += 2)
    {
        SCOPED_TRACE(i);
        const Vector3f& v = out[i];
        EXPECT_TRUE(std::find(kCubeCorners, kCubeCorners + 8, v) != kCubeCorners + 8);
        EXPECT_EQ(out[i + 1], Vector3f(v.x, v.y, -2.0f));
    }
    // The first face is the near face; each of the six clipping passes turns
    // a face it keeps by one vertex, so it now starts at its third corner.
    const int nearFace[4] = {2, 3, 0, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[2 * i], kCubeCorners[nearFace[i]]) << "vertex " << i;
}

TEST(ClipFrustumToBoxAndExtrude, AppendsNothingForAFrustumOutsideTheBoxAndKeepsWhatWasThere)
{
    const MinMaxAABB box(Vector3f(5, 5, 5), Vector3f(6, 6, 6));
    dynamic_array<Vector3f> out;
    out.push_back(Vector3f(9, 9, 9));
    ClipFrustumToBoxAndExtrude(kCubeCorners, kLightAlongZ, box, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], Vector3f(9, 9, 9));
}

TEST(ClipFrustumToBoxAndExtrude, KeepsOnlyThePartInsideTheBoxClosedByCutFaces)
{
    const MinMaxAABB box(Vector3f(0, 0, 0), Vector3f(2, 2, 2));
    dynamic_array<Vector3f> out;
    ClipFrustumToBoxAndExtrude(kCubeCorners, kLightAlongZ, box, out);
    ASSERT_FALSE(out.empty());
    ASSERT_EQ(out.size() % 2, 0u);

    // What remains is the cube [0, 1]^3; every one of its corners is a vertex
    // of some face, and every vertex is extruded down to z = 0.
    const Vector3f remaining[8] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0),
                                   Vector3f(0, 0, 1), Vector3f(1, 0, 1), Vector3f(1, 1, 1), Vector3f(0, 1, 1)};
    bool seen[8] = {};
    for (size_t i = 0; i < out.size(); i += 2)
    {
        SCOPED_TRACE(i);
        const Vector3f& v = out[i];
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GE(v[axis], 0.0f);
            EXPECT_LE(v[axis], 1.0f);
        }
        EXPECT_TRUE(NearVector(out[i + 1], Vector3f(v.x, v.y, 0.0f), 1e-6f));
        for (int k = 0; k < 8; ++k)
            seen[k] = seen[k] || v == remaining[k];
    }
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(seen[k]) << "corner " << remaining[k];
}

TEST(ClipFrustumToBoxAndExtrude, ExtrudesTowardsTheFaceTheLightLineLeavesBy)
{
    // The frustum is the box itself: every vertex lies on it and is kept, and
    // a light along +x carries each one back to the face x = -1 (vertices
    // already on that face stay where they are).
    const MinMaxAABB box(Vector3f(-1, -1, -1), Vector3f(1, 1, 1));
    dynamic_array<Vector3f> out;
    ClipFrustumToBoxAndExtrude(kCubeCorners, Vector3f(1, 0, 0), box, out);
    ASSERT_EQ(out.size(), 48u);
    for (size_t i = 0; i < out.size(); i += 2)
        EXPECT_EQ(out[i + 1], Vector3f(-1.0f, out[i].y, out[i].z)) << i;
}
} // namespace
