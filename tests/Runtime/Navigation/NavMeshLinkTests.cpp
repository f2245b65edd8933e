/*
 * Tests how the navigation mesh links polygons and how it finds them in a box. Tiles are made from
 * small descriptions and loaded, and the tests then read link chains, free slots and references
 * straight from the loaded tiles. Links inside a tile follow the stored neighbour indices; links
 * across a border are made where edges of two tiles overlap, and vanish when one of the tiles is
 * released. Later tests gather what the box visits deliver through a callback, and check how
 * stored connectors are dropped onto the ground and linked.
 */
#include "tests/Runtime/Navigation/NavMeshTestMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

using namespace navtest;

namespace
{
// Sides are seen from the polygon's own tile: 0 is east, 2 north, 4 west and 6 south. The links
// keep their chain order, which the test of the four-link limit relies on.
std::vector<dtPolyLink> LinksOnSide(const dtMeshTile& tile, int polygon, int side)
{
    std::vector<dtPolyLink> found;
    for (const dtPolyLink& link : LinksOf(tile, polygon))
        if (link.side == side)
            found.push_back(link);
    return found;
}

TEST(NavMeshLinks, TilesSideBySide_LinkBothWaysWithTheSharedRanges)
{
    // One polygon in the west tile faces two in the east tile.
    MeshPtr mesh = LoadTiles({GridTile(0, 0, 2.0f, 1), GridTile(1, 0, 2.0f, 2)}, 2.0f);
    const dtMeshTile& west = TileAt(*mesh, 0, 0);
    const dtMeshTile& east = TileAt(*mesh, 1, 0);
    std::vector<dtPolyLink> out = LinksOnSide(west, 0, 0);
    ASSERT_EQ(out.size(), 2u);
    // Chain order says nothing about place along the edge, so the links are sorted by range before
    // they are compared.
    std::sort(out.begin(), out.end(), [](const dtPolyLink& a, const dtPolyLink& b) { return a.rangeMin < b.rangeMin; });
    // The west edge runs from z = 2 down to 0: the lower east polygon covers its second half.
    EXPECT_EQ(out[0].rangeMin, 0);
    // Ranges are stored as bytes over the length of the edge. The middle, 0.5 × 255 = 127.5, is
    // cut to 127, and both links meet there.
    EXPECT_EQ(out[0].rangeMax, 127);
    EXPECT_EQ(out[1].rangeMin, 127);
    EXPECT_EQ(out[1].rangeMax, 255);
    // Grid polygons are numbered along x first, so (0, 1) in a 2 × 2 tile is 0 + 1 × 2 = 2. A bare
    // tile handle names polygon 0.
    const dtPolyRef eastBase = mesh->handleOfTile(&east);
    EXPECT_EQ(out[0].target, eastBase | 2u); // polygon (0, 1) of the east tile: z 1..2
    EXPECT_EQ(out[1].target, eastBase | 0u);
    // East polygons 0 and 2 touch the border. Each is shorter than the west edge, so its link back
    // covers its own edge in full, 0 to 255. Polygon 1 is one column further in and must have no
    // link.
    for (int p : {0, 2})
    {
        std::vector<dtPolyLink> back = LinksOnSide(east, p, 4);
        ASSERT_EQ(back.size(), 1u) << p;
        EXPECT_EQ(back[0].target, mesh->handleOfTile(&west));
        EXPECT_EQ(int(back[0].rangeMax) - back[0].rangeMin, 255);
    }
    EXPECT_TRUE(LinksOnSide(east, 1, 4).empty());
}

TEST(NavMeshLinks, HeightStepsLinkUpToTwiceTheClimb)
{
    // With a climb of 0.4 the limit is 0.8, so 0.7 passes and 0.9 fails, whether the east tile
    // lies higher or lower.
    struct Case
    {
        float eastHeight;
        bool linked;
    } cases[] = {{0.0f, true}, {0.7f, true}, {0.9f, false}, {-0.9f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.eastHeight);
        TileDescription east = GridTile(1, 0, 2.0f, 1, c.eastHeight);
        MeshPtr mesh = LoadTiles({GridTile(0, 0, 2.0f, 1), east}, 2.0f);
        // Each tile keeps its own link for the shared border, so a step has to be allowed or
        // refused on both sides.
        EXPECT_EQ(LinksOnSide(TileAt(*mesh, 0, 0), 0, 0).size(), c.linked ? 1u : 0u);
        EXPECT_EQ(LinksOnSide(TileAt(*mesh, 1, 0), 0, 4).size(), c.linked ? 1u : 0u);
    }
}

TEST(NavMeshLinks, GridLinks_InternalListsAscend_DiagonalsNeverLink)
{
    const std::vector<unsigned char> set = GridTileSet(2, 2, 3.0f, 3);
    MeshPtr mesh = LoadSet(set);
    ASSERT_EQ(mesh->tileCount(), 4);
    const dtMeshTile& tile = TileAt(*mesh, 0, 0);
    // The middle polygon of a 3 × 3 tile has four internal neighbours, listed by edge.
    std::vector<dtPolyLink> links = LinksOf(tile, 4);
    ASSERT_EQ(links.size(), 4u);
    // The place of a link in the chain equals its edge number, so the chain must be in rising edge
    // order with no edge missing.
    for (size_t i = 0; i < links.size(); ++i)
    {
        EXPECT_EQ(links[i].edge, i);
        EXPECT_EQ(links[i].side, kNoSide);
    }
    // Even sides are the four straight neighbours and odd ones the diagonals. Tiles (0, 0) and (1,
    // 1) meet only in a corner, so no link between them may appear.
    for (int x = 0; x < 2; ++x)
        for (int z = 0; z < 2; ++z)
        {
            const dtMeshTile& t = TileAt(*mesh, x, z);
            for (int p = 0; p < t.header->polygonCount; ++p)
                for (const dtPolyLink& link : LinksOf(t, p))
                    EXPECT_TRUE(link.side == kNoSide || link.side % 2 == 0) << int(link.side);
        }
    // The corner polygon of the (0, 0) tile links east and north, once each.
    EXPECT_EQ(LinksOnSide(tile, 8, 0).size(), 1u);
    EXPECT_EQ(LinksOnSide(tile, 8, 2).size(), 1u);
}

TEST(NavMeshLinks, AnEdgeFacingMoreThanFour_LinksTheFourFirstByIndex_NotByPlace)
{
    // The east tile's strips along the shared border, stored out of their
    // order along it: strip i covers z from place[i] to place[i] + 1.
    const int place[] = {3, 0, 5, 1, 4, 2};
    TileDescription west = GridTile(0, 0, 6.0f, 1);
    TileDescription east;
    east.cellX = 1;
    east.boundsMin = {6.0f, -1.0f, 0.0f};
    east.boundsMax = {12.0f, 1.0f, 6.0f};
    for (const int z : place)
        east.polygons.push_back(Quad(6.0f, float(z), 12.0f, float(z + 1)));
    MeshPtr mesh = LoadTiles({west, east}, 6.0f);
    ASSERT_EQ(mesh->tileCount(), 2);
    const dtMeshTile& westTile = TileAt(*mesh, 0, 0);
    const dtMeshTile& eastTile = TileAt(*mesh, 1, 0);
    const dtPolyRef eastBase = mesh->handleOfTile(&eastTile);

    std::vector<dtPolyLink> out = LinksOnSide(westTile, 0, 0);
    // Six strips face the single west edge, but it takes only four links. They go to indices 0 to
    // 3, which lie at z = 3, 0, 5 and 1, so the choice follows storage order and leaves gaps along
    // the edge.
    ASSERT_EQ(out.size(), 4u);
    std::set<uint32_t> targets;
    for (const dtPolyLink& link : out)
    {
        targets.insert(link.target - eastBase);
        // Each covers a sixth of the west edge, where its strip lies along it.
        const int strip = place[link.target - eastBase];
        // Turns the byte ranges back into units. One byte step is 6 / 255, about 0.024 units, so
        // cutting to a byte stays within the 0.05 allowed below.
        const float a = float(link.rangeMin) / 255.0f * 6.0f, b = float(link.rangeMax) / 255.0f * 6.0f;
        // The west edge may run either way along z, so both readings are accepted: strip 3 covers
        // 3..4 counted from z = 0, or 2..3 counted from z = 6.
        const bool forward = std::fabs(a - float(strip)) < 0.05f && std::fabs(b - float(strip + 1)) < 0.05f;
        const bool backward = std::fabs(a - float(5 - strip)) < 0.05f && std::fabs(b - float(6 - strip)) < 0.05f;
        EXPECT_TRUE(forward || backward) << strip << ": " << int(link.rangeMin) << ".." << int(link.rangeMax);
    }
    EXPECT_EQ(targets, (std::set<uint32_t>{0, 1, 2, 3}));
    // The links were made in index order, each pushed in front.
    for (size_t k = 0; k + 1 < out.size(); ++k)
        EXPECT_GT(out[k].target, out[k + 1].target);
    // Every strip links back over its whole edge.
    for (int p = 0; p < 6; ++p)
    {
        // The limit holds for the links of one edge. A strip faces only the one west polygon, so
        // even strips 4 and 5, which the west edge left out, link back to it.
        std::vector<dtPolyLink> back = LinksOnSide(eastTile, p, 4);
        ASSERT_EQ(back.size(), 1u) << p;
        EXPECT_EQ(back[0].target, mesh->handleOfTile(&westTile));
        EXPECT_EQ(back[0].rangeMin, 0);
        EXPECT_EQ(back[0].rangeMax, 255);
    }
}

TEST(NavMeshLinks, TooFewLinkSlots_StillInserts)
{
    TileDescription tile = GridTile(0, 0, 2.0f, 2);
    // A 2 × 2 tile has four inner edges, each linked from both sides, so it wants eight slots and
    // gets three.
    tile.linkCapacity = 3;
    MeshPtr mesh = LoadTiles({tile}, 2.0f);
    ASSERT_EQ(mesh->tileCount(), 1);
    const dtMeshTile& loaded = TileAt(*mesh, 0, 0);
    size_t links = 0;
    for (int p = 0; p < 4; ++p)
        links += LinksOf(loaded, p).size();
    // The tile still loads: the three slots are used, the other links are left out, and the free
    // chain ends up empty.
    EXPECT_EQ(links, 3u);
    EXPECT_EQ(loaded.firstFreeLink, -1);
}

// The slots on a tile's free chain, in chain order (stops at a loop).
std::vector<int32_t> FreeLinkSlots(const dtMeshTile& tile)
{
    std::vector<int32_t> slots;
    // The walk stops after linkCapacity + 1 slots. A chain with a loop therefore returns more
    // slots than the tile has, and the caller's size check fails instead of the test hanging.
    for (int32_t i = tile.firstFreeLink; i != -1 && slots.size() <= size_t(tile.header->linkCapacity);
         i = tile.links[i].next)
        slots.push_back(i);
    return slots;
}

TEST(NavMeshLinks, StoredLinkBytesAreIgnored_SlotsGoToTheInternalLinksThenTheFreeChain)
{
    // A 3 × 3 tile has 24 internal links: room for all of them and more, a
    // capacity that runs out part way, and none.
    for (const int capacity : {30, 20, 0})
    {
        SCOPED_TRACE(capacity);
        TileDescription description = GridTile(0, 0, 3.0f, 3);
        description.linkCapacity = capacity;
        std::vector<unsigned char> block = WriteTile(description);
        const dtMeshTileHeader& header = HeaderOf(block);
        // The links follow the header, the vertices at 12 bytes each and the polygons, so this sum
        // is the offset of the first link.
        const size_t links = sizeof(dtMeshTileHeader) + 12 * size_t(header.vertexCount) +
                             sizeof(dtMeshPoly) * size_t(header.polygonCount);
        // Fills every stored link with junk. If loading kept any of it, the targets, ranges or
        // chains below wouldn't match.
        std::fill_n(block.begin() + long(links), sizeof(dtPolyLink) * size_t(capacity), 0xA5);
        // Copied out of a set, and read in place.
        TileSetDescription set;
        set.tileSizeX = set.tileSizeZ = 3.0f;
        // The set takes its own copy of the block here, before insertTile gets the block itself
        // and may write to it.
        set.tiles.push_back({0, block});
        MeshPtr copied = LoadSet(WriteTileSet(set));
        // Declared after the block it reads in place, so it is destroyed first. The block must
        // outlive this mesh.
        MeshPtr inPlace(dtNavMesh::create());
        const dtNavMeshSetup setup{{0, 0, 0}, 3.0f, 3.0f, 4, 1024};
        ASSERT_EQ(inPlace->setup(setup, 1), dtResultDone);
        ASSERT_EQ(inPlace->insertTile(block.data(), int(block.size()), 0, 0, nullptr), dtResultDone);
        for (const dtNavMesh* mesh : {copied.get(), inPlace.get()})
        {
            const dtMeshTile& tile = TileAt(*mesh, 0, 0);
            const dtPolyRef base = mesh->handleOfTile(&tile);
            int made = 0;
            for (int p = 0; p < tile.header->polygonCount; ++p)
            {
                int previousEdge = -1;
                for (const dtPolyLink& link : LinksOf(tile, p))
                {
                    // Edges have to rise strictly, so an edge that was linked twice would fail
                    // here as well.
                    EXPECT_GT(int(link.edge), previousEdge);
                    previousEdge = link.edge;
                    // Neighbours are stored as polygon index plus one: a stored 1 means polygon 0.
                    EXPECT_EQ(link.target, base | uint32_t(tile.polygons[p].neighbours[link.edge] - 1));
                    EXPECT_EQ(link.side, kNoSide);
                    // A link inside a tile covers no stretch of a border, so both ends of its
                    // range stay 0.
                    EXPECT_EQ(link.rangeMin, 0);
                    EXPECT_EQ(link.rangeMax, 0);
                    ++made;
                }
            }
            // A capacity of 30 makes all 24 links and leaves 6 slots free. With 20 there are 20
            // links and with 0 none, and nothing is left over in either case.
            EXPECT_EQ(made, std::min(capacity, 24));
            // Every other slot is on the free chain, once.
            const std::vector<int32_t> free = FreeLinkSlots(tile);
            EXPECT_EQ(int(free.size()), capacity - made);
            // The set drops repeats, so equal sizes mean that no slot is on the chain twice.
            EXPECT_EQ(std::set<int32_t>(free.begin(), free.end()).size(), free.size());
            for (const int32_t slot : free)
                EXPECT_TRUE(slot >= 0 && slot < capacity) << slot;
        }
    }
}

TEST(NavMeshLinks, ABorderEdgeWithoutFiniteCoordinates_LinksNothing_AndTheRestOfTheBorderStillLinks)
{
    std::vector<unsigned char> east = WriteTile(GridTile(1, 0, 2.0f, 2));
    // The east tile's corner (2, 0, 0) on the shared border has no height.
    float* vertices = reinterpret_cast<float*>(east.data() + sizeof(dtMeshTileHeader));
    // The corner is looked up by its x and z, so the test doesn't depend on how the tile's
    // vertices are ordered or shared.
    for (int v = 0; v < HeaderOf(east).vertexCount; ++v)
        if (vertices[v * 3] == 2.0f && vertices[v * 3 + 2] == 0.0f)
            vertices[v * 3 + 1] = std::nanf("");
    TileSetDescription set;
    set.tileSizeX = set.tileSizeZ = 2.0f;
    set.tiles.push_back({0, WriteTile(GridTile(0, 0, 2.0f, 2))});
    set.tiles.push_back({0, east});
    MeshPtr mesh = LoadSet(WriteTileSet(set));
    ASSERT_EQ(mesh->tileCount(), 2);
    const dtMeshTile& westTile = TileAt(*mesh, 0, 0);
    const dtMeshTile& eastTile = TileAt(*mesh, 1, 0);
    // West polygons 1 (z 0 to 1) and 3 (z 1 to 2) face east polygons 0 and 2.
    EXPECT_TRUE(LinksOnSide(westTile, 1, 0).empty());
    EXPECT_TRUE(LinksOnSide(eastTile, 0, 4).empty());
    // Only east polygon 0 uses the broken corner. Polygon 2 begins at z = 1 with finite corners,
    // so it must still link with west polygon 3 both ways.
    const std::vector<dtPolyLink> out = LinksOnSide(westTile, 3, 0);
    const std::vector<dtPolyLink> back = LinksOnSide(eastTile, 2, 4);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(out[0].target, mesh->handleOfTile(&eastTile) | 2u);
    EXPECT_EQ(back[0].target, mesh->handleOfTile(&westTile) | 3u);
    // The border index leaves the run-time tables kept beside it as they were made.
    for (const dtMeshTile* tile : {&westTile, &eastTile})
    {
        const dtTileExtras* extras = mesh->tileExtras(int(mesh->tileIndexOf(mesh->handleOfTile(tile))));
        ASSERT_EQ(extras->polygonCount, tile->header->polygonCount);
        // No connector has been added at run time, so the run-time chain of every polygon must
        // still be empty, marked by -1.
        for (int p = 0; p < extras->polygonCount; ++p)
            EXPECT_EQ(extras->firstRuntimeLink[p], -1) << p;
    }
}

TEST(NavMeshLinks, ReleasingATile_UnlinksItsNeighbours)
{
    MeshPtr mesh = LoadSet(GridTileSet(2, 1, 2.0f, 1));
    const dtMeshTile& west = TileAt(*mesh, 0, 0);
    // The link has to exist before the release, or the empty list afterwards would show nothing.
    ASSERT_EQ(LinksOnSide(west, 0, 0).size(), 1u);
    ASSERT_EQ(mesh->releaseTile(mesh->handleOfTile(&TileAt(*mesh, 1, 0)), nullptr, nullptr), dtResultDone);
    // The west tile stays loaded, so its link to the released tile has to be taken out of its own
    // chain.
    EXPECT_TRUE(LinksOnSide(west, 0, 0).empty());
}

// Records every batch the box visits deliver.
class Collector final : public dtQueryCallback
{
public:
    // Batch sizes are kept in order and references in a set, so a polygon delivered twice shows up
    // as a set smaller than the sum of the batches.
    void visit(const dtMeshTile*, const dtPolyRef* references, const dtMeshPoly* const*, int count) override
    {
        batches.push_back(count);
        found.insert(references, references + count);
    }
    std::vector<int> batches;
    std::set<dtPolyRef> found;
};

// Lays count unit squares in a row along x at y = 0, polygon i covering x from i to i + 1. The
// flag decides whether the tile gets a bounds tree, so that the same shape can be searched with
// and without one.
TileDescription StripTile(int count, bool tree)
{
    TileDescription tile;
    tile.boundsMin = {0, -1, 0};
    tile.boundsMax = {float(count), 1, 1};
    tile.boundsTree = tree;
    for (int i = 0; i < count; ++i)
    {
        TilePolygon polygon;
        const float x = float(i);
        polygon.vertices = {{x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}};
        tile.polygons.push_back(polygon);
    }
    return tile;
}

TEST(NavMeshVisits, FortyPolygons_ComeInBatchesOf32And8)
{
    for (bool tree : {true, false})
    {
        SCOPED_TRACE(tree ? "tree" : "no tree");
        // A tile size of 64 keeps the 40-unit strip within one cell.
        MeshPtr mesh = LoadTiles({StripTile(40, tree)}, 64.0f);
        Collector collector;
        const float center[] = {20, 0, 0.5f}, extents[] = {30, 1, 1};
        EXPECT_EQ(mesh->visitPolygonsInBox(center, extents, collector), dtResultDone);
        // Polygons are handed over 32 at a time and the rest in a last batch, 40 = 32 + 8. The
        // search with a tree and the one without must batch alike.
        EXPECT_EQ(collector.batches, (std::vector<int>{32, 8}));
        EXPECT_EQ(collector.found.size(), 40u);
    }
}

TEST(NavMeshVisits, WithoutATree_BoxesTouchInclusivelyAndConnectorsAreLeftOut)
{
    TileDescription tile = StripTile(4, false);
    TileConnector connector;
    connector.start = {0.5f, 0, 0.5f};
    connector.end = {3.5f, 0, 0.5f};
    tile.connectors.push_back(connector);
    MeshPtr mesh = LoadTiles({tile}, 64.0f);
    const dtMeshTile& loaded = TileAt(*mesh, 0, 0);
    const dtPolyRef base = mesh->handleOfTile(&loaded);
    Collector collector;
    // The box covers x 1.0 to 1.5. It lies in polygon 1 and only touches polygon 0 at x = 1, and
    // touching is enough. Its height is zero, so the flat polygons are met by touch in y too.
    const float center[] = {1.25f, 0, 0.5f}, extents[] = {0.25f, 0, 0.1f};
    mesh->visitPolygonsInTile(&loaded, center, extents, collector);
    EXPECT_EQ(collector.found, (std::set<dtPolyRef>{base | 0u, base | 1u}));
    Collector everything;
    const float all[] = {2, 0, 0.5f}, big[] = {10, 10, 10};
    mesh->visitPolygonsInTile(&loaded, all, big, everything);
    // The connector follows the four squares as polygon 4. The box is large enough to cover it,
    // yet it must not be delivered.
    EXPECT_EQ(everything.found.count(base | 4u), 0u);
    EXPECT_EQ(everything.found.size(), 4u);
}

TEST(NavMeshVisits, TheTreeFindsAtLeastWhatTheBoxesOverlap)
{
    MeshPtr withTree = LoadSet(GridTileSet(2, 2, 8.0f, 6));
    std::vector<unsigned char> flatSet;
    {
        TileSetDescription set;
        set.tileSizeX = set.tileSizeZ = 8.0f;
        // The same reference widths as the grid set, so that both name polygons alike.
        set.maxTiles = 4;
        set.maxPolygons = 36;
        for (int z = 0; z < 2; ++z)
            for (int x = 0; x < 2; ++x)
            {
                TileDescription tile = GridTile(x, z, 8.0f, 6);
                tile.boundsTree = false;
                set.tiles.push_back({0, WriteTile(tile)});
            }
        flatSet = WriteTileSet(set);
    }
    MeshPtr withoutTree = LoadSet(flatSet);
    std::mt19937 random(7);
    // The meshes cover 0 to 16 in x and z, so centres from -2 to 18 also give boxes that hang over
    // the outer border or miss the mesh. The fixed seed above gives the same boxes on each run.
    std::uniform_real_distribution<float> position(-2.0f, 18.0f), size(0.0f, 3.0f);
    for (int i = 0; i < 100; ++i)
    {
        const float center[] = {position(random), 0.0f, position(random)};
        const float extents[] = {size(random), 0.5f, size(random)};
        Collector tree, plain;
        withTree->visitPolygonsInBox(center, extents, tree);
        withoutTree->visitPolygonsInBox(center, extents, plain);
        // The comparison goes one way only: the tree may deliver more polygons than the plain
        // search, but it must not miss one that the plain search finds.
        for (dtPolyRef reference : plain.found)
            EXPECT_EQ(tree.found.count(reference), 1u) << i;
    }
}

TEST(NavMeshVisits, NearestPolygon_FirstOfEqualDistances_NoneGivesZero)
{
    TileDescription tile = StripTile(2, false);
    MeshPtr mesh = LoadTiles({tile}, 64.0f);
    const dtMeshTile& loaded = TileAt(*mesh, 0, 0);
    const dtPolyRef base = mesh->handleOfTile(&loaded);
    // Preset to 9, so that the zeros expected after the failed search show that the call cleared
    // the point.
    float point[3] = {9, 9, 9};
    // On the shared edge both polygons are at distance 0.5 below.
    const float onEdge[] = {1.0f, 0.5f, 0.5f}, extents[] = {1, 1, 1};
    // Polygon 1 is just as near as polygon 0 here, so a later polygon must not replace an earlier
    // one at an equal distance.
    EXPECT_EQ(mesh->findNearestPolyInTile(&loaded, onEdge, extents, point), base | 0u);
    EXPECT_FLOAT_EQ(point[0], 1.0f);
    EXPECT_FLOAT_EQ(point[1], 0.0f);
    const float faraway[] = {40, 0, 40};
    // With nothing in reach the reference is 0, which names no polygon.
    EXPECT_EQ(mesh->findNearestPolyInTile(&loaded, faraway, extents, point), 0u);
    EXPECT_EQ(point[0], 0.0f);
    EXPECT_EQ(point[1], 0.0f);
    EXPECT_EQ(point[2], 0.0f);
}

TEST(NavMeshVisits, HeightMeshTiles_TakeTheClosestPointFromThePolygonFan)
{
    TileDescription tile = StripTile(1, false);
    tile.heightMesh = true;
    MeshPtr mesh = LoadTiles({tile}, 64.0f);
    const dtMeshTile& loaded = TileAt(*mesh, 0, 0);
    float point[3];
    const float above[] = {0.25f, 2.0f, 0.75f};
    // The query hangs 2 units above the inside of the square, so the answer keeps its x and z and
    // takes y = 0 from the surface.
    mesh->closestPointOnPolygonSurface(&loaded, &loaded.polygons[0], above, point);
    EXPECT_FLOAT_EQ(point[0], 0.25f);
    EXPECT_FLOAT_EQ(point[1], 0.0f);
    EXPECT_FLOAT_EQ(point[2], 0.75f);
}

TEST(NavMeshConnectorsBuiltIn, LandingWithinTheRadius_MovesTheEndsAndLinksThem)
{
    TileDescription tile = StripTile(4, true);
    TileConnector reaching;
    // Both ends lie over the strip, 0.3 and 0.2 above it, near enough to be dropped onto polygons
    // 0 and 3.
    reaching.start = {0.5f, 0.3f, 0.5f};
    reaching.end = {3.5f, 0.2f, 0.5f};
    reaching.twoWay = false;
    TileConnector stranded;
    stranded.start = {0.5f, 0.0f, 3.0f}; // 2 units from the strip, radius 0.5
    stranded.end = {2.5f, 0.0f, 0.5f};
    tile.connectors = {reaching, stranded};
    MeshPtr mesh = LoadTiles({tile}, 64.0f);
    const dtMeshTile& loaded = TileAt(*mesh, 0, 0);
    const dtPolyRef base = mesh->handleOfTile(&loaded);

    // Connectors come after the four squares in the order listed, so this one is polygon 4 and the
    // stranded one polygon 5. Vertex 0 is a connector's start and vertex 1 its end.
    const dtMeshPoly& first = loaded.polygons[4];
    EXPECT_FLOAT_EQ(tileVertex(loaded, first, 0)[1], 0.0f); // dropped onto polygon 0
    EXPECT_FLOAT_EQ(tileVertex(loaded, first, 1)[1], 0.0f);
    std::vector<dtPolyLink> links = LinksOf(loaded, 4);
    // One-way travel doesn't shorten the connector's own chain: it still links to both polygons,
    // with the end (edge 1) ahead of the start (edge 0).
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].target, base | 3u);
    EXPECT_EQ(links[0].edge, 1);
    EXPECT_EQ(links[1].target, base | 0u);
    EXPECT_EQ(links[1].edge, 0);
    // One-way: only the start polygon leads into it.
    auto leadsInto = [&](int polygon, dtPolyRef connector) {
        // A link from the ground into a stored connector carries kConnectorEdge in place of a real
        // edge number. The run-time connectors differ here, as their links carry the number of the
        // end.
        for (const dtPolyLink& link : LinksOf(loaded, polygon))
            if (link.target == connector && link.edge == kConnectorEdge)
                return true;
        return false;
    };
    EXPECT_TRUE(leadsInto(0, base | 4u));
    // Polygon 3 is where the connector lands, so it has no way back in.
    EXPECT_FALSE(leadsInto(3, base | 4u));

    const dtMeshPoly& second = loaded.polygons[5];
    EXPECT_FLOAT_EQ(tileVertex(loaded, second, 0)[2], 3.0f); // not moved
    // A start that finds no ground stays where it was and gets no link, so edge 0 must not appear.
    // The connector itself is still loaded with the tile.
    for (const dtPolyLink& link : LinksOf(loaded, 5))
        EXPECT_NE(link.edge, 0);
}
} // namespace
