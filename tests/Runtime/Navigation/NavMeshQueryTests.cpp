/*
 * Builds small navigation meshes in memory and checks exact answers of the query layer: node pool
 * and open list, point and height lookups, neighbourhoods, walls, path searches, rays and sliding.
 * A test describes polygons, has them loaded as tiles, creates a query on the mesh and names
 * polygons through Ref by their index in the description. Path tests go through beginPathSearch,
 * continuePathSearch and finishPathSearch in that order, and several hand the resulting corridor
 * to buildStraightPath. Statuses are mostly compared whole, so a detail bit such as
 * dtDetailOutputFull that is missing or extra fails a test. The ground lies in x and z, with y as
 * height.
 */
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "tests/Runtime/Navigation/NavMeshTestMesh.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <utility>
#include <cstring>
#include <algorithm>

using namespace navtest;

namespace
{
TEST(NavMeshNodes, PoolResetForgets_AndAFullPoolRefuses)
{
    dtSearchNodePool* pool = createNodePool(64, 32);
    ASSERT_NE(pool, nullptr);
    // References are multiples of 7, so a node's slot cannot be mistaken for its reference. Slots
    // are handed out in order of acquisition: reference 7 sits in nodes[0], 14 in nodes[1], 448 in
    // nodes[63].
    for (dtPolyRef r = 1; r <= 64; ++r)
        ASSERT_NE(acquireNode(*pool, r * 7), nullptr);
    // The 64 slots are taken, so a new reference gets null, and the lookups below show that the
    // refused call displaced none of the nodes already there.
    EXPECT_EQ(acquireNode(*pool, 65 * 7), nullptr);
    for (dtPolyRef r = 1; r <= 64; ++r)
        EXPECT_EQ(lookupNode(*pool, r * 7), &pool->nodes[r - 1]);
    resetNodePool(*pool);
    EXPECT_EQ(lookupNode(*pool, 7), nullptr);
    // After a reset the pool hands out slots from the front again, so a node pointer kept from
    // before would now name another polygon's node.
    EXPECT_EQ(acquireNode(*pool, 99), &pool->nodes[0]);
    destroyNodePool(pool);
}

TEST(NavMeshNodes, OpenListPopsByTotal_FirstPushedOfEqualsFirst)
{
    dtSearchNode nodes[4] = {};
    const float totals[] = {5, 3, 3, 9};
    for (int i = 0; i < 4; ++i)
        nodes[i].total = totals[i];
    dtOpenList* list = createOpenList(8);
    // Only the first three nodes go in. With totals 5, 3, 3 the order out is nodes[1], nodes[2],
    // nodes[0]: the tie at 3 goes to the one pushed earlier.
    for (int i = 0; i < 3; ++i)
        addOpen(*list, &nodes[i]);
    EXPECT_EQ(removeBest(*list), &nodes[1]);
    EXPECT_EQ(removeBest(*list), &nodes[2]);
    EXPECT_EQ(removeBest(*list), &nodes[0]);
    EXPECT_TRUE(isOpenEmpty(*list));
    addOpen(*list, &nodes[0]);
    addOpen(*list, &nodes[3]);
    // The list holds pointers and orders by the total inside the node, so lowering a total from 9
    // to 1 in place leaves the order stale until raiseOpen moves the node forward. Without that
    // call the node with total 5 could come out first.
    nodes[3].total = 1;
    raiseOpen(*list, &nodes[3]);
    EXPECT_EQ(removeBest(*list), &nodes[3]);
    destroyOpenList(list);
}

TEST(NavMeshQueryPoints, NodeCountsClampAndFindNearestMayFindNothing)
{
    MeshPtr mesh = LoadTiles({TileOf(Corridor(3))}, 16.0f);
    // Asking for 100000 nodes still yields a query; the pool is cut to 65535 instead of the
    // request failing.
    QueryPtr query(createQuery(mesh.get(), 100000));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->nodePool()->nodeCapacity, 65535);
    const dtQueryFilter filter = AllAreas();
    // Both outputs start with values that are no valid answer here, so the checks below prove that
    // a search without a hit writes zeros and does not leave them untouched.
    dtPolyRef found = 123;
    float point[3] = {5, 5, 5};
    // The box spans 9 to 11 in x and z, well clear of a corridor that covers x 0..3 and z 0..1.
    // Finding nothing is still dtResultDone, so callers must test the reference and not the
    // status.
    const float far[] = {10, 0, 10}, extents[] = {1, 1, 1};
    EXPECT_EQ(query->findNearestPoly(far, extents, filter, &found, point), dtResultDone);
    EXPECT_EQ(found, 0u);
    EXPECT_EQ(point[0], 0.0f);
    EXPECT_EQ(point[2], 0.0f);
    // A point 0.3 above the second square finds polygon 1, and the returned point drops to the
    // ground at y 0.
    const float near[] = {1.5f, 0.3f, 0.5f};
    EXPECT_EQ(query->findNearestPoly(near, extents, filter, &found, point), dtResultDone);
    EXPECT_EQ(found, Ref(*mesh, 1));
    EXPECT_FLOAT_EQ(point[1], 0.0f);
    // The same point that just succeeded now finds nothing, because an empty include mask rejects
    // the polygon under it.
    dtQueryFilter none = filter;
    none.includeMask = 0;
    EXPECT_EQ(query->findNearestPoly(near, extents, none, &found, point), dtResultDone);
    EXPECT_EQ(found, 0u);
}

TEST(NavMeshQueryPoints, ClosestPointsTakeTheGroundHeight_ConnectorsTheirNearerEnd)
{
    TilePolygon ramp;
    // The ramp climbs from y 0 at x 0 to y 1 at x 2, so its height is x / 2 anywhere on it.
    ramp.vertices = {{0, 0, 0}, {0, 0, 2}, {2, 1, 2}, {2, 1, 0}};
    TileDescription tile = TileOf({ramp, Quad(4, 0, 6, 2)});
    TileConnector connector;
    connector.start = {4.5f, 0, 1};
    connector.end = {5.5f, 0, 1};
    tile.connectors.push_back(connector);
    MeshPtr mesh = LoadTiles({tile}, 16.0f);
    QueryPtr query(createQuery(mesh.get(), 64));
    float point[3];
    // The height of the query point does not matter while it is over the polygon: from y 5 the
    // answer keeps x and z and takes y 0.5, the ramp's height at x 1.
    const float above[] = {1.0f, 5.0f, 0.5f};
    ASSERT_EQ(query->closestPointOnPolygon(Ref(*mesh, 0), above, point), dtResultDone);
    EXPECT_FLOAT_EQ(point[0], 1.0f);
    EXPECT_NEAR(point[1], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(point[2], 0.5f);
    // One unit past the ramp's upper edge the border point is (2, 1, 1), with its height taken
    // from the edge and not from the query point.
    const float outside[] = {3.0f, 0.0f, 1.0f};
    ASSERT_EQ(query->closestPointOnPolygonBorder(Ref(*mesh, 0), outside, point), dtResultDone);
    EXPECT_FLOAT_EQ(point[0], 2.0f);
    EXPECT_FLOAT_EQ(point[1], 1.0f);

    // Equally far from both ends: the end wins.
    const float between[] = {5.0f, 0.0f, 1.0f};
    // Index 2 is the connector: connectors are numbered after the tile's two ordinary polygons.
    ASSERT_EQ(query->closestPointOnPolygon(Ref(*mesh, 2), between, point), dtResultDone);
    EXPECT_FLOAT_EQ(point[0], 5.5f);
    // At x 4.7 the start is 0.2 away and the end 0.8, so the start is returned. The answer is an
    // end point, not a point along the line.
    const float nearStart[] = {4.7f, 0.0f, 1.0f};
    ASSERT_EQ(query->closestPointOnPolygon(Ref(*mesh, 2), nearStart, point), dtResultDone);
    EXPECT_FLOAT_EQ(point[0], 4.5f);
    float height = 9.0f;
    EXPECT_EQ(query->heightOnPolygon(Ref(*mesh, 2), between, &height), dtResultDone);
    EXPECT_FLOAT_EQ(height, 0.0f);
    EXPECT_EQ(query->closestPointOnPolygon(0, between, point), 0x80000008u);
}

TEST(NavMeshQueryPoints, HeightMeshTilesNeedAHeightQuery)
{
    TileDescription tile = TileOf(Corridor(1));
    tile.heightMesh = true;
    MeshPtr mesh = LoadTiles({tile}, 16.0f);
    // A node count of 0 is enough here, since point and height lookups run no path search.
    QueryPtr query(createQuery(mesh.get(), 0));
    float height = 7.0f;
    const float p[] = {0.5f, 0.0f, 0.5f};
    // On a tile marked as having a height mesh, a height request fails until a height query is
    // installed; the flat polygon is not used in its place.
    EXPECT_EQ(query->heightOnPolygon(Ref(*mesh, 0), p, &height), 0x80000000u);
    // The closest point falls back to the polygon's fan.
    float point[3];
    const float above[] = {0.5f, 3.0f, 0.5f};
    ASSERT_EQ(query->closestPointOnPolygon(Ref(*mesh, 0), above, point), dtResultDone);
    EXPECT_FLOAT_EQ(point[1], 0.0f);

    // Answers a constant that the polygon, flat at y 0, could not produce, so 2.5 below can only
    // have come through this override.
    class Fixed final : public dtHeightQuery
    {
    public:
        dtResult getHeight(const dtMeshTile*, const dtMeshPoly*, const float*, float* h) const override
        {
            *h = 2.5f;
            return dtResultDone;
        }
    } fixed;
    // The query is given the address of a local object, so that object has to stay alive for as
    // long as heights are asked for.
    query->setHeightQuery(&fixed);
    EXPECT_EQ(query->heightOnPolygon(Ref(*mesh, 0), p, &height), dtResultDone);
    EXPECT_EQ(height, 2.5f);
}

TEST(NavMeshQueryNeighbourhood, ReachesThroughPortalsWithinTheRadius_AndStopsWhenFull)
{
    MeshPtr mesh = LoadTiles({GridTile(0, 0, 3.0f, 3)}, 3.0f);
    QueryPtr query(createQuery(mesh.get(), 0));
    const dtQueryFilter filter = AllAreas();
    const float center[] = {1.5f, 0.0f, 1.5f};
    dtPolyRef found[16], parents[16];
    int count = 0;
    // Polygon 4 is the middle unit square of a 3 by 3 grid. From its centre the four sides are 0.5
    // away, within the radius of 0.6, but the corners are about 0.71 away. The four side
    // neighbours are therefore reached and the diagonal ones are not, which makes 5 with the
    // start.
    ASSERT_EQ(query->collectLocalNeighbourhood(Ref(*mesh, 4), center, 0.6f, filter, found, parents, &count, 16),
              dtResultDone);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(found[0], Ref(*mesh, 4));
    // The start comes first and has parent 0; the others were entered directly from it.
    EXPECT_EQ(parents[0], 0u);
    for (int i = 1; i < count; ++i)
        EXPECT_EQ(parents[i], Ref(*mesh, 4));

    // With room for one entry the start is still stored and the overflow is reported as a detail
    // on a successful result. The parents array may be null.
    EXPECT_EQ(query->collectLocalNeighbourhood(Ref(*mesh, 4), center, 0.6f, filter, found, nullptr, &count, 1),
              dtResultDone | dtDetailOutputFull);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(query->collectLocalNeighbourhood(0, center, 0.6f, filter, found, nullptr, &count, 1), 0x80000008u);
}

TEST(NavMeshQueryWalls, PortalsCoveredByLinksLeaveNoWall_OpenBordersAreWalls)
{
    // The west polygon faces two east polygons: its east edge is all portal.
    MeshPtr mesh = LoadTiles({GridTile(0, 0, 2.0f, 1), GridTile(1, 0, 2.0f, 2)}, 2.0f);
    QueryPtr query(createQuery(mesh.get(), 0));
    const dtQueryFilter filter = AllAreas();
    // The west tile consists of a single polygon, so the tile's own handle serves as the reference
    // of that polygon.
    const dtPolyRef west = mesh->handleOfTile(mesh->tileAtCell(0, 0, 0));
    // A segment takes six floats, two end points of x, y, z, which is why the loop below reads x
    // at i * 6 and i * 6 + 3.
    float segments[16 * 6];
    dtPolyRef neighbours[16];
    int count = 0;
    ASSERT_EQ(query->collectWallSegments(west, filter, segments, neighbours, &count, 16), dtResultDone);
    int walls = 0, portals = 0;
    // A neighbour reference of 0 marks a wall; another value is the polygon on the far side of a
    // portal.
    for (int i = 0; i < count; ++i)
        (neighbours[i] == 0 ? walls : portals) += 1;
    // Three open borders, and two portal pieces with a wall piece of no length nowhere.
    EXPECT_EQ(walls, 3);
    EXPECT_EQ(portals, 2);
    // Passing null for the neighbours changes what is collected: portals are left out, so the
    // count drops from 5 to the 3 walls.
    ASSERT_EQ(query->collectWallSegments(west, filter, segments, nullptr, &count, 16), dtResultDone);
    EXPECT_EQ(count, 3);
    for (int i = 0; i < count; ++i)
        EXPECT_FALSE(segments[i * 6] == 2.0f && segments[i * 6 + 3] == 2.0f) << "the east edge is no wall";
    // Three walls into room for two: the first two are kept and the result says that the output
    // was full.
    EXPECT_EQ(query->collectWallSegments(west, filter, segments, nullptr, &count, 2), dtResultDone | dtDetailOutputFull);
    EXPECT_EQ(count, 2);
}

// Fixture for tests that search a mesh. It keeps one mesh, one query on it and a filter that tests
// may change between searches, and runs the three search phases as one call.
class PathSearch : public testing::Test
{
protected:
    // A polygon's position in the vector becomes its index for Ref. Tests that need connectors
    // build a TileDescription themselves and set mesh and query directly.
    void Load(std::vector<TilePolygon> polygons, int nodes = 256)
    {
        mesh = LoadTiles({TileOf(std::move(polygons))}, 16.0f);
        query.reset(createQuery(mesh.get(), nodes));
    }
    // Searches from polygon a to polygon b with the current filter and returns the corridor,
    // trimmed to the number of references written. The status is the one from finishPathSearch, so
    // partial or cut-off results show up there.
    std::vector<dtPolyRef> Search(int a, int b, const float* from, const float* to, dtResult* status = nullptr,
                                  int capacity = 64)
    {
        // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function
        // returning void.
        EXPECT_FALSE(dtFailed(query->beginPathSearch(Ref(*mesh, a), Ref(*mesh, b), from, to, filter)));
        // The budget far exceeds the size of these meshes, so a single slice finishes the search.
        query->continuePathSearch(100000, nullptr);
        std::vector<dtPolyRef> path;
        path.resize(size_t(capacity));
        int count = 0;
        const dtResult result = query->finishPathSearch(path.data(), &count, capacity);
        if (status != nullptr)
            *status = result;
        path.resize(size_t(count));
        return path;
    }
    // Declared before the query, so it is destroyed after it: members go in reverse order, and the
    // query was created from a raw pointer to this mesh.
    MeshPtr mesh;
    QueryPtr query;
    dtQueryFilter filter = AllAreas();
};

TEST_F(PathSearch, StartEqualsGoal_IsOneReference)
{
    Load(Corridor(3));
    const float p[] = {0.5f, 0, 0.5f};
    // The search is finished as soon as it begins, with no slice in between, yet finishPathSearch
    // still has to be called to get the path.
    EXPECT_EQ(query->beginPathSearch(Ref(*mesh, 1), Ref(*mesh, 1), p, p, filter), dtResultDone);
    dtPolyRef path[4];
    int count = 0;
    EXPECT_EQ(query->finishPathSearch(path, &count, 4), dtResultDone);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(path[0], Ref(*mesh, 1));
}

TEST_F(PathSearch, ACorridorIsWalkedInOrder_ACapacityOfItsLengthIsFull)
{
    Load(Corridor(6));
    const float from[] = {0.5f, 0, 0.5f}, to[] = {5.5f, 0, 0.5f};
    dtResult status;
    std::vector<dtPolyRef> path = Search(0, 5, from, to, &status);
    EXPECT_EQ(status, dtResultDone);
    ASSERT_EQ(path.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(path[size_t(i)], Ref(*mesh, i));
    // Six references fit exactly into six places and the output still counts as full. A caller
    // that wants a plain dtResultDone needs one place more than the path is long.
    path = Search(0, 5, from, to, &status, 6);
    EXPECT_EQ(status, dtResultDone | dtDetailOutputFull);
    EXPECT_EQ(path.size(), 6u);
    path = Search(0, 5, from, to, &status, 4);
    EXPECT_EQ(status, dtResultDone | dtDetailOutputFull);
    EXPECT_EQ(path.size(), 4u);
}

TEST_F(PathSearch, AnUnreachableGoal_GivesThePartialPathToTheNearestPolygon)
{
    std::vector<TilePolygon> polygons = Corridor(3);
    polygons.push_back(Quad(6, 0, 7, 1)); // an island
    Load(polygons);
    const float from[] = {0.5f, 0, 0.5f}, to[] = {6.5f, 0, 0.5f};
    dtResult status;
    const std::vector<dtPolyRef> path = Search(0, 3, from, to, &status);
    // An unreachable goal is a success with a detail bit. The path ends at polygon 2, the square
    // at x 2..3, which lies closest to the goal at x 6.5.
    EXPECT_EQ(status, dtResultDone | dtDetailPartialPath);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path.back(), Ref(*mesh, 2));
}

TEST_F(PathSearch, TooFewNodes_AreReported)
{
    // Two nodes cannot cover a corridor of ten polygons, so the search runs out on the way. Both
    // details are set together, which is why the bits are tested one at a time.
    Load(Corridor(10), 2);
    const float from[] = {0.5f, 0, 0.5f}, to[] = {9.5f, 0, 0.5f};
    dtResult status;
    Search(0, 9, from, to, &status);
    EXPECT_NE(status & dtDetailNodesExhausted, 0u);
    EXPECT_NE(status & dtDetailPartialPath, 0u);
}

TEST_F(PathSearch, SlicesStopAtTheirBudget_AndFailWhenTheStartGoesAway)
{
    Load(Corridor(30));
    const float from[] = {0.5f, 0, 0.5f}, to[] = {29.5f, 0, 0.5f};
    // Unlike a search whose start is its goal, this one answers dtResultRunning and must be driven
    // by slices.
    ASSERT_EQ(query->beginPathSearch(Ref(*mesh, 0), Ref(*mesh, 29), from, to, filter), dtResultRunning);
    int iterations = 0, slices = 0;
    dtResult status = dtResultRunning;
    while (status == dtResultRunning)
    {
        status = query->continuePathSearch(10, &iterations);
        EXPECT_LE(iterations, 10);
        ++slices;
    }
    EXPECT_EQ(status, dtResultDone);
    // Thirty polygons at ten iterations a slice take three slices. The slice that reaches the goal
    // reports dtResultDone itself, so there is no fourth, empty one.
    EXPECT_EQ(slices, 3);
    dtPolyRef path[40];
    int count = 0;
    EXPECT_EQ(query->finishPathSearch(path, &count, 40), dtResultDone);
    EXPECT_EQ(count, 30);

    ASSERT_EQ(query->beginPathSearch(Ref(*mesh, 0), Ref(*mesh, 29), from, to, filter), dtResultRunning);
    query->continuePathSearch(5, nullptr);
    // Releases the mesh's only tile in the middle of a search. The references held by the search
    // then no longer resolve, and both the next slice and the finish fail instead of returning
    // what was found so far.
    ASSERT_EQ(mesh->releaseTile(mesh->handleOfTile(mesh->tileAtCell(0, 0, 0)), nullptr, nullptr), dtResultDone);
    EXPECT_EQ(query->continuePathSearch(5, nullptr), 0x80000000u);
    EXPECT_EQ(query->finishPathSearch(path, &count, 40), 0x80000000u);
}

TEST_F(PathSearch, CostlyAreasAreWalkedAround)
{
    // Two ways from the south-west to the south-east square: straight through
    // the middle square, or round by the north row.
    std::vector<TilePolygon> polygons = {Quad(0, 0, 1, 1), Quad(1, 0, 2, 1, 1), Quad(2, 0, 3, 1),
                                         Quad(0, 1, 1, 2), Quad(1, 1, 2, 2),    Quad(2, 1, 3, 2)};
    // Indices 0 to 2 are the south row and 3 to 5 the north row. Only the middle south square has
    // area 1, so raising that area's cost affects it alone.
    Load(polygons);
    const float from[] = {0.5f, 0, 0.5f}, to[] = {2.5f, 0, 0.5f};
    EXPECT_EQ(Search(0, 2, from, to).size(), 3u);
    // At cost 10 the straight way weighs about 0.5 + 10 + 0.5 = 11, while the way round by the
    // corners of the middle square is only about 2.4 units long.
    filter.areaCost[1] = 10.0f;
    EXPECT_EQ(Search(0, 2, from, to), (std::vector<dtPolyRef>{Ref(*mesh, 0), Ref(*mesh, 3), Ref(*mesh, 4),
                                                             Ref(*mesh, 5), Ref(*mesh, 2)}));
}

TEST_F(PathSearch, StraightPaths_TurnAtCornersAndMarkConnectors)
{
    // An L: east along z 0..1, then north along x 3..4.
    std::vector<TilePolygon> polygons = Corridor(4);
    polygons.push_back(Quad(3, 1, 4, 2));
    polygons.push_back(Quad(3, 2, 4, 3));
    Load(polygons);
    const float from[] = {0.5f, 0, 0.5f}, to[] = {3.5f, 0, 2.5f};
    // Polygons 0 to 3 run east, 4 and 5 north. The direct line would be at z 1.83 when it reaches
    // x 3, outside the corridor, so the path must bend at the corner (3, 1).
    const std::vector<dtPolyRef> path = Search(0, 5, from, to);
    ASSERT_EQ(path.size(), 6u);
    float points[8 * 3];
    uint8_t flags[8];
    dtPolyRef refs[8];
    int count = 0;
    EXPECT_EQ(query->buildStraightPath(from, to, path.data(), int(path.size()), points, flags, refs, &count, 8),
              dtResultDone);
    // Start, one corner, end. Points are packed three floats each, so index 3 is the corner's x
    // and index 5 its z; an ordinary corner has no flag, and the end point has reference 0.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(flags[0], straightPathStart);
    EXPECT_EQ(refs[0], path[0]);
    EXPECT_FLOAT_EQ(points[3], 3.0f); // the inner corner of the bend
    EXPECT_FLOAT_EQ(points[5], 1.0f);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], straightPathEnd);
    EXPECT_EQ(refs[2], 0u);
    EXPECT_EQ(query->buildStraightPath(from, to, path.data(), int(path.size()), points, flags, refs, &count, 2),
              dtResultDone | dtDetailOutputFull);
    EXPECT_EQ(count, 2);

    // One polygon: start and end; an end on the start is not doubled.
    EXPECT_EQ(query->buildStraightPath(from, from, path.data(), 1, points, flags, refs, &count, 8), dtResultDone);
    ASSERT_EQ(count, 1);
    // The single point carries the end flag, not the start flag, so code looking for the end of a
    // path finds it here too.
    EXPECT_EQ(flags[0], straightPathEnd);
    const float inside[] = {0.7f, 0, 0.2f};
    EXPECT_EQ(query->buildStraightPath(from, inside, path.data(), 1, points, flags, refs, &count, 8), dtResultDone);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(flags[0], straightPathStart);
    EXPECT_EQ(flags[1], straightPathEnd);
}

// A shorter straight path answered by a longer walk must be exactly what a
// call of the shorter capacity gives, including where the longer walk goes on
// to replace the shorter one's last point (a later corner on the same spot, or
// the end point on it), which a plain prefix of the longer answer gets wrong.
TEST_F(PathSearch, TheShorterPathOfALongerWalk_IsTheShorterCallsAnswer)
{
    // A 7 × 7 grid of unit squares (so corners meet in fans of shared
    // vertices) with walls to walk round, and a connector over one wall.
    const std::vector<std::pair<int, int>> walls = {{2, 1}, {2, 2}, {2, 3}, {4, 3}, {4, 4}, {4, 5}, {1, 5}, {5, 1}};
    std::vector<TilePolygon> polygons;
    // Runs parallel to polygons: entry i is the grid square of polygon i. The random index below
    // is therefore both a Ref index and a position in the grid.
    std::vector<std::pair<int, int>> cells;
    for (int z = 0; z < 7; ++z)
        for (int x = 0; x < 7; ++x)
            if (std::find(walls.begin(), walls.end(), std::make_pair(x, z)) == walls.end())
            {
                polygons.push_back(Quad(float(x), float(z), float(x + 1), float(z + 1)));
                cells.emplace_back(x, z);
            }
    TileDescription tile = TileOf(polygons);
    // Leads from square (3, 3) over the wall at (4, 3) to square (5, 3), so some corridors contain
    // a connector.
    TileConnector jump;
    jump.start = {3.5f, 0, 3.5f};
    jump.end = {5.5f, 0, 3.5f};
    tile.connectors.push_back(jump);
    mesh = LoadTiles({tile}, 16.0f);
    query.reset(createQuery(mesh.get(), 1024));

    struct Walk
    {
        float points[8 * 3];
        uint8_t flags[8];
        dtPolyRef refs[8];
        int count = 0;
        dtResult status = 0;
    };
    // Compares only the entries in use, and bit for bit, so a point that is merely close counts as
    // different.
    const auto same = [](const Walk& a, const dtStraightPathPrefix& b) {
        return a.status == b.status && a.count == b.count &&
               std::memcmp(a.points, b.points, sizeof(float) * 3 * size_t(a.count)) == 0 &&
               std::memcmp(a.flags, b.flags, size_t(a.count)) == 0 &&
               std::memcmp(a.refs, b.references, sizeof(dtPolyRef) * size_t(a.count)) == 0;
    };
    // Points inside cells, on their edges and on their vertices.
    const float offsets[] = {0.0f, 0.25f, 0.5f, 0.8f};
    // A fixed seed makes each run try the same 400 pairs, so a failure can be repeated from its
    // trial number.
    uint32_t seed = 12345u;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after very few steps, so they are shifted out
        // before the remainder is taken.
        return (seed >> 8) % n;
    };
    int walks = 0, plainPrefixWrong = 0;
    for (int trial = 0; trial < 400; ++trial)
    {
        const int a = int(next(uint32_t(cells.size()))), b = int(next(uint32_t(cells.size())));
        // Elements in braces are evaluated from left to right, which keeps the order of the next()
        // calls, and with it the trials, the same everywhere.
        const float from[] = {float(cells[size_t(a)].first) + offsets[next(4)], 0,
                              float(cells[size_t(a)].second) + offsets[next(4)]};
        const float to[] = {float(cells[size_t(b)].first) + offsets[next(4)], 0,
                            float(cells[size_t(b)].second) + offsets[next(4)]};
        std::vector<dtPolyRef> path = Search(a, b, from, to);
        if (path.empty())
            continue;
        // Every tenth path has a gap in it: the walk stops at the break, partially.
        if (trial % 10 == 0 && path.size() > 3)
            path.erase(path.begin() + 2);
        // The first two pairs differ by one place, the last leaves the longer walk much room to go
        // on after the shorter one is full.
        for (const auto& [shorterCapacity, capacity] : {std::pair{2, 3}, std::pair{3, 4}, std::pair{3, 8}})
        {
            SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << shorterCapacity << " of " << capacity);
            // The reference answer: a separate call that has only the shorter capacity.
            Walk alone;
            alone.status = query->buildStraightPath(from, to, path.data(), int(path.size()), alone.points, alone.flags,
                                                    alone.refs, &alone.count, shorterCapacity);
            Walk longer;
            dtStraightPathPrefix shorter;
            // Has to be set before the call, as it tells the walk at which length the shorter
            // answer is to be recorded; ready is checked afterwards.
            shorter.capacity = shorterCapacity;
            longer.status = query->buildStraightPath(from, to, path.data(), int(path.size()), longer.points,
                                                     longer.flags, longer.refs, &longer.count, capacity, &shorter);
            ASSERT_TRUE(shorter.ready);
            EXPECT_TRUE(same(alone, shorter));
            // The longer answer itself is what it was without the shorter one.
            Walk plain;
            plain.status = query->buildStraightPath(from, to, path.data(), int(path.size()), plain.points, plain.flags,
                                                    plain.refs, &plain.count, capacity);
            EXPECT_EQ(plain.status, longer.status);
            // Fatal, because the comparison after it takes its length from this count.
            ASSERT_EQ(plain.count, longer.count);
            EXPECT_EQ(std::memcmp(plain.points, longer.points, sizeof(float) * 3 * size_t(plain.count)), 0);
            ++walks;
            // Counts the cases where cutting the longer answer to the shorter capacity would give
            // a wrong count, flag or reference.
            const int n = std::min(longer.count, shorterCapacity);
            if (alone.count != n || std::memcmp(alone.flags, longer.flags, size_t(n)) != 0 ||
                std::memcmp(alone.refs, longer.refs, sizeof(dtPolyRef) * size_t(n)) != 0)
                ++plainPrefixWrong;
        }
    }
    // Each trial with a path adds three walks, so this asks for more than 200 usable trials out of
    // 400.
    EXPECT_GT(walks, 600);
    // Guards the test itself: if a plain prefix were right in each case, the comparisons above
    // would not show that the recorded answer is needed.
    EXPECT_GT(plainPrefixWrong, 0) << "the fixture never reaches the cases a plain prefix gets wrong";
}

TEST_F(PathSearch, AConnectorIsAStraightPathCorner)
{
    TileDescription tile = TileOf(Corridor(1));
    tile.polygons.push_back(Quad(3, 0, 4, 1));
    TileConnector jump;
    jump.start = {0.8f, 0, 0.5f};
    jump.end = {3.2f, 0, 0.5f};
    tile.connectors.push_back(jump);
    mesh = LoadTiles({tile}, 16.0f);
    query.reset(createQuery(mesh.get(), 64));
    const float from[] = {0.2f, 0, 0.5f}, to[] = {3.8f, 0, 0.5f};
    const std::vector<dtPolyRef> path = Search(0, 1, from, to);
    // The squares at x 0..1 and x 3..4 do not touch, so the corridor has to be polygon 0,
    // connector 2, polygon 1.
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1], Ref(*mesh, 2));
    float points[8 * 3];
    uint8_t flags[8];
    int count = 0;
    ASSERT_EQ(query->buildStraightPath(from, to, path.data(), 3, points, flags, nullptr, &count, 8), dtResultDone);
    // Only a lower bound, so further points after the connector's start are allowed; the end is
    // then looked up through count.
    ASSERT_GE(count, 3);
    EXPECT_EQ(flags[1], straightPathOffMesh);
    EXPECT_FLOAT_EQ(points[3], 0.8f);
    EXPECT_EQ(flags[count - 1], straightPathEnd);
}

TEST_F(PathSearch, RuntimeConnectorsJoinTheSearch)
{
    std::vector<TilePolygon> polygons = Corridor(1);
    polygons.push_back(Quad(3, 0, 4, 1));
    Load(polygons);
    const float from[] = {0.5f, 0, 0.5f}, to[] = {3.5f, 0, 0.5f};
    dtResult status;
    Search(0, 1, from, to, &status);
    EXPECT_EQ(status, dtResultDone | dtDetailPartialPath);
    const float a[] = {0.8f, 0, 0.5f}, b[] = {3.2f, 0, 0.5f};
    // The same query goes on being used: a connector added at run time is found by the next search
    // without rebuilding it.
    const dtPolyRef connector = mesh->addRuntimeConnector(a, b, 0, 0, 0);
    ASSERT_NE(connector, 0u);
    const std::vector<dtPolyRef> path = Search(0, 1, from, to, &status);
    EXPECT_EQ(status, dtResultDone);
    EXPECT_EQ(path, (std::vector<dtPolyRef>{Ref(*mesh, 0), connector, Ref(*mesh, 1)}));
    float points[8 * 3];
    uint8_t flags[8];
    int count = 0;
    ASSERT_EQ(query->buildStraightPath(from, to, path.data(), 3, points, flags, nullptr, &count, 8), dtResultDone);
    EXPECT_EQ(flags[1], straightPathOffMesh);
    // One-way: nothing leads back.
    Search(1, 0, to, from, &status);
    // The second square has no other way out, so the search back ends partially although the way
    // there was complete.
    EXPECT_EQ(status, dtResultDone | dtDetailPartialPath);
}

// A runtime connector passes the filter by its area while it is linked to the
// mesh; once unlinked (removed, its record kept until the slot is reused) it
// passes no filter, so that a corridor through it is seen to be broken and no
// search starts from it.
TEST_F(PathSearch, AnUnlinkedRuntimeConnector_PassesNoFilter)
{
    std::vector<TilePolygon> polygons = Corridor(1);
    polygons.push_back(Quad(3, 0, 4, 1));
    Load(polygons);
    const float a[] = {0.8f, 0, 0.5f}, b[] = {3.2f, 0, 0.5f};
    // The last argument is the connector's area, here 2, which is why clearing bit 2 of the
    // include mask below shuts it out.
    const dtPolyRef connector = mesh->addRuntimeConnector(a, b, 0, 0, 2);
    ASSERT_NE(connector, 0u);
    EXPECT_TRUE(query->passesFilter(connector, filter));
    dtQueryFilter withoutItsArea = filter;
    withoutItsArea.includeMask &= ~(1u << 2);
    EXPECT_FALSE(query->passesFilter(connector, withoutItsArea));

    mesh->removeRuntimeConnector(connector);
    // The reference still resolves after removal, so a non-null record does not show that a
    // connector is usable; firstLink of -1 does show that it is unlinked.
    ASSERT_NE(mesh->runtimeConnectorOf(connector), nullptr);
    EXPECT_EQ(mesh->runtimeConnectorOf(connector)->firstLink, -1);
    EXPECT_FALSE(query->passesFilter(connector, filter));
    const float from[] = {0.8f, 0, 0.5f}, to[] = {3.5f, 0, 0.5f};
    // The goal polygon is still valid, so it is the connector as start that makes the search fail.
    EXPECT_TRUE(dtFailed(query->beginPathSearch(connector, Ref(*mesh, 1), from, to, filter)));
}

TEST_F(PathSearch, RaysStopAtWallsOrInsideTheirPolygon)
{
    Load(Corridor(3));
    dtPolyRef visited[8];
    int count = 0;
    float t, hit[3], normal[3];
    const float from[] = {0.5f, 0, 0.5f}, inside[] = {0.7f, 0, 0.6f};
    ASSERT_EQ(query->castRay(Ref(*mesh, 0), from, inside, filter, &t, hit, normal, visited, &count, 8), dtResultDone);
    // FLT_MAX means that the ray reached its target without meeting a wall, so t must be tested
    // before it is used as a fraction.
    EXPECT_EQ(t, FLT_MAX);
    EXPECT_EQ(count, 1);

    const float out[] = {2.5f, 0, 2.5f};
    // From z 0.5 towards 2.5 the wall at z 1 is met after 0.5 / 2 = 0.25 of the way. That is also
    // x 1, the corner shared with polygon 1, and still only polygon 0 counts as visited.
    ASSERT_EQ(query->castRay(Ref(*mesh, 0), from, out, filter, &t, hit, normal, visited, &count, 8), dtResultDone);
    EXPECT_NEAR(t, 0.25f, 1e-5f); // the wall z = 1
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(hit[2], 1.0f, 1e-5f);
    // The wall's normal faces back into the polygon.
    EXPECT_NEAR(normal[2], -1.0f, 1e-5f);

    const float along[] = {2.5f, 0, 0.9f};
    ASSERT_EQ(query->castRay(Ref(*mesh, 0), from, along, filter, &t, hit, normal, visited, &count, 8), dtResultDone);
    EXPECT_EQ(t, FLT_MAX);
    EXPECT_EQ(count, 3);
}

TEST_F(PathSearch, RayCostsAddUpByArea)
{
    Load({Quad(0, 0, 2, 1, 0), Quad(2, 0, 4, 1, 1)});
    filter.areaCost[1] = 3.0f;
    float t, normal[3], cost, height = -9.0f;
    uint32_t flags = 0;
    const float from[] = {0, 0, 0.5f}, to[] = {4, 0, 0.5f};
    ASSERT_EQ(query->castRayWithCost(Ref(*mesh, 0), from, to, filter, &t, normal, &flags, &cost, &height),
              dtResultDone);
    // Two units in area 0 at cost 1 and two in area 1 at cost 3: 2 + 6 = 8.
    EXPECT_FLOAT_EQ(cost, 8.0f);
    // Here a ray that arrives gives t 1 and flags 1, where castRay gives FLT_MAX; the two
    // conventions must not be mixed up. A ray that hits a wall gives flags 0, as below.
    EXPECT_EQ(t, 1.0f);
    EXPECT_EQ(flags, 1u);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_FLOAT_EQ(height, 0.0f);

    const float short_end[] = {1.5f, 0, 0.5f};
    filter.areaCost[0] = 2.0f;
    // Ends inside the first polygon, so only 1.5 units at cost 2 are charged. Normal and height
    // may be null when they are not wanted.
    ASSERT_EQ(query->castRayWithCost(Ref(*mesh, 0), from, short_end, filter, &t, nullptr, &flags, &cost, nullptr),
              dtResultDone);
    EXPECT_EQ(t, 1.0f);
    EXPECT_FLOAT_EQ(cost, 3.0f);

    const float wall[] = {1, 0, 3};
    ASSERT_EQ(query->castRayWithCost(Ref(*mesh, 0), from, wall, filter, &t, normal, &flags, &cost, nullptr),
              dtResultDone);
    EXPECT_EQ(flags, 0u);
    EXPECT_NEAR(t, 0.2f, 1e-5f); // z from 0.5 to 3 meets the wall z = 1
    EXPECT_NEAR(std::fabs(normal[2]), 1.0f, 1e-5f);
}

TEST_F(PathSearch, SlidingStopsOnTheWallNearestTheTarget)
{
    Load(Corridor(3));
    float point[3];
    dtPolyRef visited[8];
    int count = 0;
    const float from[] = {0.5f, 0, 0.5f}, beyond[] = {2.2f, 0, 3.0f};
    // The target lies two units beyond the wall z 1. The result keeps x 2.2 and stops at z 1, the
    // reachable point closest to the target, and the last visited polygon is the one holding it.
    ASSERT_EQ(query->slideAlongSurface(Ref(*mesh, 0), from, beyond, filter, point, visited, &count, 8),
              dtResultDone);
    EXPECT_NEAR(point[0], 2.2f, 1e-5f);
    EXPECT_NEAR(point[2], 1.0f, 1e-5f);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(visited[2], Ref(*mesh, 2));

    // Room for one visited polygon cuts only that list: the point still gets to x 1.5, in the
    // second square.
    const float within[] = {1.5f, 0, 0.5f};
    ASSERT_EQ(query->slideAlongSurface(Ref(*mesh, 0), from, within, filter, point, visited, &count, 1),
              dtResultDone | dtDetailOutputFull);
    EXPECT_EQ(point[0], 1.5f);
    EXPECT_EQ(count, 1);
    dtQueryFilter none = filter;
    none.includeMask = 0;
    // With an empty include mask even the start polygon is rejected, so the call fails instead of
    // staying where it is.
    EXPECT_EQ(query->slideAlongSurface(Ref(*mesh, 0), from, within, none, point, visited, &count, 8), 0x80000000u);
}
} // namespace
