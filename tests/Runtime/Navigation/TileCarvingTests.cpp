// Cutting obstacle boxes out of tiles: the hull, the grid and validity rules,
// the subtraction and merging of pieces, and whole tiles cut in a mesh the
// tile writer made.
#include "Runtime/Navigation/PathFinding/TileCarving.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "tests/Runtime/Navigation/NavMeshTestMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using navtest::Point;

dtCarveShape BoxAt(const Vector3f& position, const Vector3f& extents,
                   const Quaternionf& rotation = Quaternionf(0, 0, 0, 1))
{
    dtCarveShape shape{};
    shape.transform.SetTRS(position, rotation, Vector3f(1.0f, 1.0f, 1.0f));
    shape.extents = extents;
    // The world box of the eight corners.
    Vector3f low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
    for (int k = 0; k < 8; ++k)
    {
        const Vector3f corner((k & 1) ? extents.x : -extents.x, (k & 2) ? extents.y : -extents.y,
                              (k & 4) ? extents.z : -extents.z);
        const Vector3f world = shape.transform.MultiplyPoint3(corner);
        low = Vector3f(std::min(low.x, world.x), std::min(low.y, world.y), std::min(low.z, world.z));
        high = Vector3f(std::max(high.x, world.x), std::max(high.y, world.y), std::max(high.z, world.z));
    }
    shape.boundsMin = low;
    shape.boundsMax = high;
    return shape;
}

bool Inside(const dtCarveHull& hull, const Vector3f& p)
{
    for (int i = 0; i < hull.planeCount; ++i)
        if (Dot(hull.planes[i].normal, p) + hull.planes[i].distance > 0.0f)
            return false;
    return true;
}

dtCarveVertexList ListOf(std::initializer_list<Vector3f> points)
{
    dtCarveVertexList list(kMemDynamicArray);
    for (const Vector3f& p : points)
        list.push_back(p);
    return list;
}

// Vertices of the tiles' winding: x-z corners (0,0), (0,1), (1,1), (1,0) scaled.
dtCarveVertexList Square(float x0, float z0, float x1, float z1)
{
    return ListOf({Vector3f(x0, 0, z0), Vector3f(x0, 0, z1), Vector3f(x1, 0, z1), Vector3f(x1, 0, z0)});
}

float AreaOf(const dtCarveVertexList& list)
{
    return 0.5f * dtCarveFanArea(list.data(), int(list.size()));
}

TEST(CarveHull, PlanesCoverTheBoxAndBevelTheWorldAxesNoFaceCovers)
{
    struct Case
    {
        const char* name;
        Quaternionf rotation;
        int planes;
    } cases[] = {
        {"axis aligned", Quaternionf(0, 0, 0, 1), 6},
        {"45 degrees about y", EulerToQuaternion(Vector3f(0, 0.25f * 3.14159265f, 0)), 10},
        {"45 degrees about x", EulerToQuaternion(Vector3f(0.25f * 3.14159265f, 0, 0)), 10},
        {"5 degrees about y", EulerToQuaternion(Vector3f(0, 5.0f * 3.14159265f / 180.0f, 0)), 6},
    };
    for (const Case& c : cases)
    {
        dtCarveHull hull;
        EXPECT_TRUE(dtBuildCarveHull(BoxAt(Vector3f(4, 0, 4), Vector3f(1, 1, 1), c.rotation), Vector3f(4, 0, 4), 2.0f,
                                     0.5f, hull))
            << c.name;
        EXPECT_EQ(hull.planeCount, c.planes) << c.name;
    }
    // A box flattened to nothing on one axis cuts nothing.
    dtCarveShape flat = BoxAt(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    flat.transform.Get(0, 0) = flat.transform.Get(1, 0) = flat.transform.Get(2, 0) = 0.00001f;
    dtCarveHull hull;
    EXPECT_FALSE(dtBuildCarveHull(flat, Vector3f(0, 0, 0), 2.0f, 0.5f, hull));
    EXPECT_EQ(hull.planeCount, 0);
}

TEST(CarveHull, GrowsByTheAgentRadiusSidewaysAndItsHeightDownward_NotAboveTheTop)
{
    // A box 2 wide standing from y 0 to 1; agents 2 high with radius 0.5; tile centre (10, 0, 0).
    const Vector3f c(10, 0, 0);
    dtCarveHull hull;
    ASSERT_TRUE(dtBuildCarveHull(BoxAt(Vector3f(0, 0.5f, 0), Vector3f(1, 0.5f, 1)), c, 2.0f, 0.5f, hull));
    struct Probe
    {
        Vector3f at;
        bool inside;
    } probes[] = {
        {{0, 0.5f, 0}, true},   {{1.45f, 0.5f, 0}, true}, {{1.55f, 0.5f, 0}, false}, {{0, 1.05f, 0}, false},
        {{0, -1.95f, 0}, true}, {{0, -2.05f, 0}, false},  {{0, 0.5f, -1.45f}, true}, {{0, 0.5f, 1.55f}, false},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(Inside(hull, probe.at - c), probe.inside) << probe.at.x << " " << probe.at.y << " " << probe.at.z;
}

TEST(CarveGrid, SnapsToHundredthsRoundingHalvesUp)
{
    struct Case
    {
        float value, snapped;
    } cases[] = {{0.005f, 0.01f},   {1.234f, 1.23f},   {1.235f, 1.24f}, {-0.005f, 0.0f},
                 {-0.006f, -0.01f}, {-1.236f, -1.24f}, {3.0f, 3.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(dtCarveSnap(c.value), c.snapped) << c.value;
}

TEST(CarveGrid, ValidListsHaveTheTilesWindingAndAnAreaNotLostAgainstTheirSize)
{
    const Vector3f triangle[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    const Vector3f reversed[] = {{0, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const Vector3f collinear[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}};
    // Area² against the longest side²: 1e-8 × 100 is the threshold; this sliver's is below it.
    const Vector3f sliver[] = {{0, 0, 0}, {0, 0, 10}, {0.00001f, 0, 10}};
    EXPECT_TRUE(dtCarveIsValid(triangle, 3));
    EXPECT_FALSE(dtCarveIsValid(reversed, 3));
    EXPECT_FALSE(dtCarveIsValid(collinear, 3));
    EXPECT_FALSE(dtCarveIsValid(sliver, 3));
    EXPECT_FALSE(dtCarveIsValid(triangle, 2));
}

TEST(CarvePieces, MergeJoinsConvexNeighboursOnly)
{
    dtCarveVertexList merged(kMemDynamicArray);
    // Two halves of a square over its diagonal.
    const dtCarveVertexList lower = ListOf({Vector3f(0, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 1)});
    const dtCarveVertexList upper = ListOf({Vector3f(0, 0, 0), Vector3f(1, 0, 1), Vector3f(1, 0, 0)});
    ASSERT_TRUE(dtTryMergeConvex(lower, upper, merged));
    EXPECT_EQ(merged.size(), 4u);
    EXPECT_FLOAT_EQ(AreaOf(merged), 1.0f);
    // A reflex corner: the second triangle folds in over the shared edge.
    const dtCarveVertexList notch = ListOf({Vector3f(0, 0, 0), Vector3f(1, 0, 1), Vector3f(0.2f, 0, 0.8f)});
    EXPECT_FALSE(dtTryMergeConvex(lower, notch, merged));
    // Seven vertices are too many even when convex.
    const dtCarveVertexList five =
        ListOf({Vector3f(0, 0, 0), Vector3f(-1, 0, 1), Vector3f(0, 0, 2), Vector3f(1, 0, 2), Vector3f(1, 0, 0)});
    const dtCarveVertexList four =
        ListOf({Vector3f(1, 0, 0), Vector3f(1, 0, 2), Vector3f(2, 0, 1.5f), Vector3f(2, 0, 0.5f)});
    EXPECT_FALSE(dtTryMergeConvex(five, four, merged));
}

TEST(CarvePieces, SubtractingARegionLeavesTheRestInConvexPiecesOfTheTilesWinding)
{
    struct Case
    {
        const char* name;
        dtCarveVertexList region;
    };
    Case cases[] = {
        {"an inner square", Square(1, 1, 2, 2)},
        {"a corner", Square(0, 0, 1.5f, 1.5f)},
        {"a band across", Square(0, 1, 3, 2)},
        {"a point", ListOf({Vector3f(1.5f, 0, 1.5f)})},
    };
    const dtCarveVertexList polygon = Square(0, 0, 3, 3);
    for (Case& c : cases)
    {
        dynamic_array<dtCarveVertexList> pieces(kMemDynamicArray);
        dtSubtractConvexRegion(polygon, c.region, pieces);
        dtMergeConvexPieces(pieces);
        float area = 0.0f;
        for (const dtCarveVertexList& piece : pieces)
        {
            EXPECT_LE(piece.size(), 6u) << c.name;
            EXPECT_TRUE(dtCarveIsValid(piece.data(), int(piece.size()))) << c.name;
            area += AreaOf(piece);
        }
        const float removed = c.region.size() >= 3 ? AreaOf(c.region) : 0.0f;
        EXPECT_NEAR(area, 9.0f - removed, 1e-3f) << c.name;
    }
}

// One tile of 8 × 8 cut into 4 × 4 cells, with references wide enough for what the cuts make.
navtest::MeshPtr GridMesh(int tilesX, int maxPolygons, std::vector<navtest::TileConnector> connectors = {})
{
    navtest::TileSetDescription set;
    set.tileSizeX = set.tileSizeZ = 8.0f;
    set.maxTiles = 4;
    set.maxPolygons = maxPolygons;
    for (int x = 0; x < tilesX; ++x)
    {
        navtest::TileDescription tile = navtest::GridTile(x, 0, 8.0f, 4);
        if (x == 0)
            tile.connectors = connectors;
        set.tiles.push_back({0, navtest::WriteTile(tile)});
    }
    return navtest::LoadSet(navtest::WriteTileSet(set));
}

float GroundArea(const dtMeshTile& tile)
{
    float area = 0.0f;
    for (int p = 0; p < tile.header->polygonCount; ++p)
    {
        const dtMeshPoly& polygon = tile.polygons[p];
        if (polygon.isConnector())
            continue;
        dtCarveVertexList list(kMemDynamicArray);
        for (int v = 0; v < polygon.vertexCount; ++v)
        {
            const float* at = tileVertex(tile, polygon, v);
            list.push_back(Vector3f(at[0], at[1], at[2]));
        }
        EXPECT_TRUE(dtCarveIsValid(list.data(), int(list.size()))) << "polygon " << p;
        EXPECT_LE(polygon.vertexCount, kMaxPolygonVertices);
        area += AreaOf(list);
    }
    return area;
}

TEST(CarveTile, CutsTheGrownBoxOutOfTheGround_AndLinksThePiecesToOneAnother)
{
    navtest::MeshPtr mesh = GridMesh(1, 256);
    const dtCarveShape box = BoxAt(Vector3f(3, 0, 4), Vector3f(1, 1, 1));
    ASSERT_TRUE(dtCarveTile(*mesh, 0, &box, 1));
    const dtMeshTile& tile = *mesh->tileAtIndex(0);
    ASSERT_NE(tile.header, nullptr);
    EXPECT_EQ(tile.header->boundsNodeCount, 0);
    // The box grown by the radius 0.5: 3 × 3 gone out of 64.
    EXPECT_NEAR(GroundArea(tile), 64.0f - 9.0f, 0.05f);

    navtest::QueryPtr query(createQuery(mesh.get(), 256));
    const dtQueryFilter filter = navtest::AllAreas();
    const float extents[3] = {0.1f, 1.0f, 0.1f};
    const float inside[3] = {3.0f, 0.0f, 4.0f};
    dtPolyRef found = 0;
    float point[3];
    query->findNearestPoly(inside, extents, filter, &found, point);
    EXPECT_EQ(found, 0u) << "nothing stands in the box";
    // From one side of the box to the other the path goes round it.
    const float from[3] = {1.0f, 0.0f, 4.0f}, to[3] = {6.0f, 0.0f, 4.0f};
    dtPolyRef start = 0, goal = 0;
    query->findNearestPoly(from, extents, filter, &start, point);
    query->findNearestPoly(to, extents, filter, &goal, point);
    ASSERT_NE(start, 0u);
    ASSERT_NE(goal, 0u);
    ASSERT_FALSE(dtFailed(query->beginPathSearch(start, goal, from, to, filter)));
    int iterations = 0;
    query->continuePathSearch(1000, &iterations);
    dtPolyRef path[64];
    int count = 0;
    const dtResult result = query->finishPathSearch(path, &count, 64);
    EXPECT_TRUE(dtSucceeded(result));
    EXPECT_EQ(result & dtDetailPartialPath, 0u);
    EXPECT_EQ(path[count - 1], goal);
}

TEST(CarveTile, BorderPortalsSurvive_SoTheCutTileLinksToItsNeighbour)
{
    navtest::MeshPtr mesh = GridMesh(2, 256);
    // Near, not on, the border with the tile to the east.
    const dtCarveShape box = BoxAt(Vector3f(6, 0, 2), Vector3f(0.5f, 1, 0.5f));
    ASSERT_TRUE(dtCarveTile(*mesh, 0, &box, 1));
    const dtMeshTile& cut = *mesh->tileAtIndex(0);
    const dtMeshTile& east = *mesh->tileAtIndex(1);
    int portals = 0, linksEast = 0;
    for (int p = 0; p < cut.header->polygonCount; ++p)
    {
        for (int k = 0; k < cut.polygons[p].vertexCount; ++k)
            portals += cut.polygons[p].neighbours[k] == 0x8000 ? 1 : 0;
        for (const dtPolyLink& link : navtest::LinksOf(cut, p))
            linksEast += mesh->tileIndexOf(link.target) == 1 ? 1 : 0;
    }
    EXPECT_GE(portals, 4) << "the four cells along x = 8";
    EXPECT_GE(linksEast, 4);
    int linksBack = 0;
    for (int p = 0; p < east.header->polygonCount; ++p)
        for (const dtPolyLink& link : navtest::LinksOf(east, p))
            linksBack += mesh->tileIndexOf(link.target) == 0 ? 1 : 0;
    EXPECT_EQ(linksBack, linksEast);
}

TEST(CarveTile, ConnectorsKeepTheirEndPoints)
{
    navtest::TileConnector ladder;
    ladder.start = {1.0f, 0.0f, 7.0f};
    ladder.end = {7.0f, 0.0f, 7.0f};
    navtest::TileConnector ramp;
    ramp.start = {1.0f, 0.0f, 1.0f};
    ramp.end = {1.0f, 0.0f, 6.0f};
    navtest::MeshPtr mesh = GridMesh(1, 256, {ladder, ramp});
    const dtCarveShape box = BoxAt(Vector3f(4, 0, 4), Vector3f(1, 1, 1));
    ASSERT_TRUE(dtCarveTile(*mesh, 0, &box, 1));
    const dtMeshTile& tile = *mesh->tileAtIndex(0);
    ASSERT_EQ(tile.header->offMeshCount, 2);
    const navtest::TileConnector* expected[] = {&ladder, &ramp};
    for (int k = 0; k < 2; ++k)
    {
        const dtOffMeshConnector& connector = tile.offMeshConnectors[k];
        EXPECT_EQ(connector.polygon, tile.header->firstOffMeshPolygon + k);
        const dtMeshPoly& polygon = tile.polygons[connector.polygon];
        ASSERT_TRUE(polygon.isConnector());
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_EQ(tileVertex(tile, polygon, 0)[axis], expected[k]->start[axis]);
            EXPECT_EQ(tileVertex(tile, polygon, 1)[axis], expected[k]->end[axis]);
        }
    }
}

TEST(CarveTile, ACutTooBigForTheReferencesLeavesTheSlotEmpty_AndNothingElseMovesWithoutACut)
{
    // References of four polygon bits: the 16 cells fit, the pieces round a box do not.
    navtest::MeshPtr mesh = GridMesh(1, 16);
    const dtCarveShape box = BoxAt(Vector3f(3, 0, 4), Vector3f(1, 1, 1));
    EXPECT_FALSE(dtCarveTile(*mesh, 0, &box, 1));
    EXPECT_EQ(mesh->tileAtIndex(0)->header, nullptr);

    // A box beside the tile cuts nothing: the tile is left as it was.
    navtest::MeshPtr other = GridMesh(1, 256);
    const dtMeshTileHeader* before = other->tileAtIndex(0)->header;
    const dtCarveShape away = BoxAt(Vector3f(30, 0, 4), Vector3f(1, 1, 1));
    EXPECT_FALSE(dtCarveTile(*other, 0, &away, 1));
    EXPECT_EQ(other->tileAtIndex(0)->header, before);
}
} // namespace
