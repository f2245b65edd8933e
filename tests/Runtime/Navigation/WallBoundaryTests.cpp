#include "Runtime/Navigation/PathFinding/WallBoundary.h"
#include "tests/Runtime/Navigation/NavMeshTestMesh.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace navtest;

namespace
{
TEST(WallBoundary, KeepsTheEightNearestInAscendingOrder)
{
    dtWallBoundary boundary;
    const float distances[] = {5, 1, 9, 3, 7, 2, 8, 4, 6, 0.5f, 10};
    for (float d : distances)
    {
        const float segment[] = {d, 0, 0, d, 0, 1};
        boundary.insertSegment(d, segment);
    }
    ASSERT_EQ(boundary.segmentCount(), 8);
    const float expected[] = {0.5f, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(boundary.segment(i).distanceSquared, expected[i]);
        EXPECT_EQ(boundary.segment(i).start[0], expected[i]);
    }
}

TEST(WallBoundary, PortalsIntoExcludedPolygonsAreWalls_TheRangeIsInclusive)
{
    // Three squares in a row; the middle one carries flag 2 only.
    std::vector<TilePolygon> polygons = Corridor(3);
    polygons[1].flags = 2;
    MeshPtr mesh = LoadTiles({TileOf(polygons)}, 16.0f);
    QueryPtr query(createQuery(mesh.get(), 0));
    dtQueryFilter filter = AllAreas();
    dtWallBoundary boundary;
    const float position[] = {0.5f, 0, 0.5f};

    // Range 0.5 reaches exactly the three borders of the first square.
    boundary.refresh(Ref(*mesh, 0), position, 0.5f, *query, filter);
    EXPECT_EQ(boundary.centre()[0], 0.5f);
    EXPECT_EQ(boundary.segmentCount(), 3);
    for (int i = 0; i < boundary.segmentCount(); ++i)
        EXPECT_EQ(boundary.segment(i).distanceSquared, 0.25f);

    filter.includeMask = 1;
    boundary.refresh(Ref(*mesh, 0), position, 0.5f, *query, filter);
    ASSERT_EQ(boundary.segmentCount(), 4);
    bool portalWall = false;
    for (int i = 0; i < 4; ++i)
        portalWall |= boundary.segment(i).start[0] == 1.0f && boundary.segment(i).end[0] == 1.0f;
    EXPECT_TRUE(portalWall);

    boundary.refresh(0, position, 0.5f, *query, filter);
    EXPECT_EQ(boundary.segmentCount(), 0);
    EXPECT_EQ(boundary.centre()[0], FLT_MAX);
    EXPECT_EQ(boundary.centre()[2], FLT_MAX);
}
} // namespace
