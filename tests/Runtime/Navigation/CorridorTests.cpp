#include "Runtime/Navigation/PathFinding/Corridor.h"
#include "tests/Runtime/Navigation/NavMeshTestMesh.h"

#include <gtest/gtest.h>

using namespace navtest;

namespace
{
using Refs = std::vector<dtPolyRef>;

TEST(CorridorSplice, Table)
{
    using Splice = int (*)(dtPolyRef*, int, int, const dtPolyRef*, int);
    const struct
    {
        const char* name;
        Splice splice;
        Refs path;
        int capacity;
        Refs visited;
        Refs expected;
    } cases[] = {
        {"start moved, nothing shared", spliceStartMoved, {1, 2, 3}, 8, {7, 8}, {1, 2, 3}},
        {"start moved one ahead", spliceStartMoved, {1, 2, 3, 4}, 8, {1, 2}, {2, 3, 4}},
        {"start moved off the path", spliceStartMoved, {1, 2, 3}, 8, {1, 9}, {9, 1, 2, 3}},
        {"start moved, capacity cuts", spliceStartMoved, {1, 2, 3, 4, 5}, 4, {2, 7, 8}, {8, 7, 2, 3}},
        {"end moved, nothing shared", spliceEndMoved, {1, 2, 3}, 8, {7, 8}, {1, 2, 3}},
        {"end moved on", spliceEndMoved, {1, 2, 3}, 8, {3, 4, 5}, {1, 2, 3, 4, 5}},
        {"end moved back", spliceEndMoved, {1, 2, 3, 4}, 8, {4, 3, 2}, {1, 2}},
        {"end moved, capacity cuts", spliceEndMoved, {1, 2, 3}, 4, {3, 4, 5, 6}, {1, 2, 3, 4}},
        {"shortcut, nothing shared", spliceStartShortcut, {1, 2, 3}, 8, {7, 8}, {1, 2, 3}},
        {"shortcut to the first polygon only", spliceStartShortcut, {1, 2, 3}, 8, {1}, {1, 2, 3}},
        {"shortcut over a detour", spliceStartShortcut, {1, 5, 6, 7, 3, 4}, 8, {1, 2, 3}, {1, 2, 3, 4}},
        {"shortcut, capacity cuts", spliceStartShortcut, {1, 5, 6, 3, 4}, 3, {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Refs path = c.path;
        path.resize(size_t(c.capacity));
        const int n = c.splice(path.data(), int(c.path.size()), c.capacity, c.visited.data(), int(c.visited.size()));
        path.resize(size_t(n));
        EXPECT_EQ(path, c.expected);
    }
}

class CorridorOnMesh : public testing::Test
{
protected:
    void Load(const TileDescription& tile)
    {
        mesh = LoadTiles({tile}, 16.0f);
        query.reset(createQuery(mesh.get(), 256));
        ASSERT_TRUE(corridor.bind(mesh.get(), 256));
    }
    void Place(std::initializer_list<int> polygons, const float* from, const float* to)
    {
        Refs path;
        for (int p : polygons)
            path.push_back(Ref(*mesh, p));
        corridor.restart(path.front(), from);
        corridor.assign(to, *query, path.data(), int(path.size()), false);
    }
    Refs Path() const { return Refs(corridor.path(), corridor.path() + corridor.pathCount()); }
    MeshPtr mesh;
    QueryPtr query;
    dtCorridor corridor;
    dtQueryFilter filter = AllAreas();
};

TEST_F(CorridorOnMesh, SlidingTheStartDropsPassedPolygons_AHeightOnlyMoveDoesNothing)
{
    Load(TileOf(Corridor(5)));
    const float from[] = {0.5f, 0, 0.5f}, to[] = {4.5f, 3.0f, 0.5f};
    Place({0, 1, 2, 3, 4}, from, to);
    EXPECT_TRUE(corridor.isValid());
    EXPECT_FALSE(corridor.isPartial());
    EXPECT_EQ(corridor.target()[1], 0.0f) << "the target takes the last polygon's height";

    const float up[] = {0.5f, 2.0f, 0.5f};
    corridor.slideStart(up, *query, filter);
    EXPECT_EQ(corridor.position()[1], 0.0f);
    EXPECT_EQ(corridor.pathCount(), 5);

    const float ahead[] = {2.5f, 0, 0.5f};
    corridor.slideStart(ahead, *query, filter);
    EXPECT_EQ(Path(), (Refs{Ref(*mesh, 2), Ref(*mesh, 3), Ref(*mesh, 4)}));
    EXPECT_FLOAT_EQ(corridor.position()[0], 2.5f);

    // Into the wall: the position stops on it.
    const float wall[] = {2.5f, 0, 3.0f};
    corridor.slideStart(wall, *query, filter);
    EXPECT_FLOAT_EQ(corridor.position()[2], 1.0f);
    EXPECT_TRUE(corridor.isValid());

    const float back[] = {4.2f, 0, 0.5f};
    corridor.slideTarget(back, *query, filter);
    EXPECT_EQ(Path(), (Refs{Ref(*mesh, 2), Ref(*mesh, 3), Ref(*mesh, 4)}));
    const float nearer[] = {3.5f, 0, 0.5f};
    corridor.slideTarget(nearer, *query, filter);
    EXPECT_EQ(Path(), (Refs{Ref(*mesh, 2), Ref(*mesh, 3)}));

    dtQueryFilter none = filter;
    none.includeMask = 0;
    const float next[] = {3.0f, 0, 0.5f};
    corridor.slideStart(next, *query, none);
    EXPECT_FALSE(corridor.isValid());
}

TEST_F(CorridorOnMesh, CornersSkipThePositionAndStopAtAConnection)
{
    TileDescription tile = TileOf(Corridor(2));
    tile.polygons.push_back(Quad(4, 0, 5, 1));
    TileConnector jump;
    jump.start = {1.8f, 0, 0.5f};
    jump.end = {4.2f, 0, 0.5f};
    tile.connectors.push_back(jump);
    Load(tile);
    float verts[4 * 3];
    uint8_t flags[4];
    dtPolyRef polys[4];
    int count = 9;

    const float from[] = {0.5f, 0, 0.5f}, close[] = {0.505f, 0, 0.505f};
    Place({0}, from, close);
    EXPECT_EQ(corridor.listCorners(verts, flags, polys, &count, 4, *query), dtResultDone);
    EXPECT_EQ(count, 0);

    const float far[] = {4.8f, 0, 0.5f};
    Place({0, 1, 3, 2}, from, far);
    EXPECT_EQ(corridor.listCorners(verts, flags, polys, &count, 4, *query), dtResultDone);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(flags[0], straightPathOffMesh);
    EXPECT_FLOAT_EQ(verts[0], 1.8f);
    EXPECT_EQ(polys[0], Ref(*mesh, 3));

    // Within 0.01 of the connection's start, it is still listed.
    const float onStart[] = {1.795f, 0, 0.5f};
    corridor.slideStart(onStart, *query, filter);
    EXPECT_EQ(corridor.listCorners(verts, flags, polys, &count, 4, *query), dtResultDone);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(flags[0], straightPathOffMesh);

    float start[3], end[3];
    EXPECT_FALSE(corridor.crossLink(Ref(*mesh, 2), start, end, *mesh)) << "the last polygon is no link";
    EXPECT_FALSE(corridor.crossLink(Ref(*mesh, 0), start, end, *mesh)) << "not on the path";
    ASSERT_TRUE(corridor.crossLink(Ref(*mesh, 3), start, end, *mesh));
    EXPECT_EQ(Path(), Refs{Ref(*mesh, 2)});
    EXPECT_FLOAT_EQ(corridor.position()[0], 4.2f);
    EXPECT_FLOAT_EQ(start[0], 1.8f);
    EXPECT_EQ(corridor.listCorners(verts, flags, polys, &count, 4, *query), dtResultDone);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(flags[0], straightPathEnd);
}

TEST_F(CorridorOnMesh, RerouteShortensADetour_WithinEightIterations)
{
    // A 3 × 3 grid of unit squares, numbered row by row from the south.
    Load(GridTile(0, 0, 3.0f, 3));
    const float from[] = {0.5f, 0, 0.5f}, to[] = {2.5f, 0, 0.5f};
    Place({0, 3, 4, 5, 2}, from, to);
    ASSERT_TRUE(corridor.reroute(*query, filter));
    EXPECT_EQ(Path(), (Refs{Ref(*mesh, 0), Ref(*mesh, 1), Ref(*mesh, 2)}));

    Place({0, 1}, from, to);
    EXPECT_FALSE(corridor.reroute(*query, filter));
    EXPECT_EQ(corridor.pathCount(), 2);
}

TEST_F(CorridorOnMesh, RerouteGivesUpOnLongPaths_ShortcutsFollowTheRay)
{
    Load(TileOf(Corridor(16)));
    const float from[] = {0.5f, 0, 0.5f}, to[] = {15.5f, 0, 0.5f};
    Refs path;
    for (int i = 0; i < 16; ++i)
        path.push_back(Ref(*mesh, i));
    corridor.restart(path[0], from);
    corridor.assign(to, *query, path.data(), 16, true);
    EXPECT_TRUE(corridor.isPartial());
    EXPECT_FALSE(corridor.reroute(*query, filter));
    EXPECT_EQ(corridor.pathCount(), 16);
    int iterations = 0;
    query->continuePathSearch(1000, &iterations);
    EXPECT_GT(iterations, 0) << "the search was stopped after its eight iterations, not finished";

    // A path that wanders back and forth is cut short by a clear ray.
    const Refs wander = {path[0], path[1], path[2], path[1], path[2], path[3]};
    corridor.assign(to, *query, wander.data(), int(wander.size()), false);
    const float goal[] = {3.5f, 0, 0.5f};
    corridor.shortcutTo(goal, *query, filter);
    EXPECT_EQ(Path(), (Refs{path[0], path[1], path[2], path[3]}));
}

TEST_F(CorridorOnMesh, StaleStampsFollowTheConnectorRevision)
{
    Load(TileOf(Corridor(3)));
    const float from[] = {0.5f, 0, 0.5f};
    corridor.restart(Ref(*mesh, 0), from);
    EXPECT_FALSE(corridor.isStale());
    corridor.setStale(true);
    EXPECT_TRUE(corridor.isStale());
    corridor.setStale(false);
    EXPECT_FALSE(corridor.isStale());
    const float a[] = {0.5f, 0, 0.5f}, b[] = {2.5f, 0, 0.5f};
    const dtPolyRef link = mesh->addRuntimeConnector(a, b, 0, 1, 0);
    ASSERT_NE(link, 0u);
    EXPECT_TRUE(corridor.isStale());
    corridor.collapseToTarget();
    EXPECT_EQ(corridor.pathCount(), 1);
    corridor.release();
    EXPECT_EQ(corridor.capacity(), 0);
}
} // namespace
