/*
 * Exercises the connectors that join two spots of a navigation mesh, both those added at run time
 * and those stored in a tile, on tiny hand-made tiles. The helpers turn a tile cell into a polygon
 * reference and copy a polygon's run-time links into a vector. A typical test adds a connector,
 * looks at the links on both sides, then removes the connector or a tile and looks again. Each
 * test loads its own mesh, so no state passes from one to the next.
 */
#include "tests/Runtime/Navigation/NavMeshTestMesh.h"

#include <gtest/gtest.h>

using namespace navtest;

namespace
{
// Tile (0, 0) spans x and z 0..4, so an end at x = 6 lies in the east tile and one at z = 5 in the
// north tile.
constexpr float kTile = 4.0f;

// Three tiles of one polygon each: (0, 0), east (1, 0) and north (0, 1).
MeshPtr ThreeTiles()
{
    return LoadTiles({GridTile(0, 0, kTile, 1), GridTile(1, 0, kTile, 1), GridTile(0, 1, kTile, 1)}, kTile);
}

// The polygon index sits in the low bits of a reference, so or-ing it into the tile's handle names
// the polygon, and the bare handle names polygon 0.
dtPolyRef PolygonRef(const dtNavMesh& mesh, int x, int z, int polygon = 0)
{
    return mesh.handleOfTile(mesh.tileAtCell(x, z, 0)) | uint32_t(polygon);
}

// Copies the links in chain order, so the result stays usable after the mesh changes the chain.
// The tile is found from the reference itself, which lets this serve ground polygons and
// connectors alike.
std::vector<dtPolyLink> RuntimeLinks(const dtNavMesh& mesh, dtPolyRef reference)
{
    const dtMeshTile* tile = mesh.tileAtIndex(int(mesh.tileIndexOf(reference)));
    std::vector<dtPolyLink> links;
    for (const dtPolyLink* link = mesh.firstRuntimeLinkOf(tile, reference); link != nullptr;
         link = mesh.nextRuntimeLink(tile, link))
        links.push_back(*link);
    return links;
}

// Target, edge and side must match together. For a link to a run-time connector the edge tells
// which end it belongs to: 0 for the start, 1 for the end.
bool HasLink(const std::vector<dtPolyLink>& links, dtPolyRef target, int edge, int side)
{
    for (const dtPolyLink& link : links)
        if (link.target == target && link.edge == edge && link.side == side)
            return true;
    return false;
}

TEST(NavMeshRuntimeConnectors, EndInTheStartTile_LandsWithoutASide_AndOutlivesANeighbour)
{
    MeshPtr mesh = ThreeTiles();
    const float start[] = {1, 0, 1}, end[] = {3, 0, 3};
    const dtPolyRef connector = mesh->addRuntimeConnector(start, end, 77, 1, 2);
    ASSERT_NE(connector, 0u);
    // The reference names a connector and not a polygon of the tile, so the polygon check refuses
    // it while the connector lookup below finds it.
    EXPECT_FALSE(mesh->isPolyRefValid(connector));
    const dtRuntimeConnector* record = mesh->runtimeConnectorOf(connector);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->side, kNoSide);
    // The last argument, 2, comes back as a flag bit: 1 << 2 = 4.
    EXPECT_EQ(record->flags, 4u);
    EXPECT_EQ(record->costOverride, -1.0f);
    const dtPolyRef ground = PolygonRef(*mesh, 0, 0);
    // Both ends land on the same polygon, so it holds two links to the connector that differ only
    // in their edge.
    EXPECT_TRUE(HasLink(RuntimeLinks(*mesh, ground), connector, 0, kNoSide));
    EXPECT_TRUE(HasLink(RuntimeLinks(*mesh, ground), connector, 1, kNoSide));
    // The connector's own links: the end link first.
    const std::vector<dtPolyLink> own = RuntimeLinks(*mesh, connector);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].edge, 1);
    EXPECT_EQ(own[1].edge, 0);
    uint32_t value = 0;
    EXPECT_EQ(mesh->connectorUserValue(connector, value), dtResultDone);
    EXPECT_EQ(value, 77u);

    // The east tile holds neither end, so its release must leave the record and the links alone.
    ASSERT_EQ(mesh->releaseTile(mesh->handleOfTile(mesh->tileAtCell(1, 0, 0)), nullptr, nullptr), dtResultDone);
    EXPECT_TRUE(HasLink(RuntimeLinks(*mesh, ground), connector, 1, kNoSide));
    EXPECT_NE(mesh->runtimeConnectorOf(connector), nullptr);
}

TEST(NavMeshRuntimeConnectors, EndInTheNorthTile_LandsThereFromTheSouth_UntilTheStartTileLeaves)
{
    MeshPtr mesh = ThreeTiles();
    // The tile border is at z = 4, so the start lies in tile (0, 0) and the end in tile (0, 1).
    const float start[] = {1, 0, 3}, end[] = {1, 0, 5};
    const dtPolyRef connector = mesh->addRuntimeConnector(start, end, 0, 1, 0);
    ASSERT_NE(connector, 0u);
    // Side 2 is north as seen from the start tile. The link in the north tile looks back and
    // carries the opposite side, 2 + 4 = 6.
    EXPECT_EQ(mesh->runtimeConnectorOf(connector)->side, 2);
    const dtPolyRef north = PolygonRef(*mesh, 0, 1);
    EXPECT_TRUE(HasLink(RuntimeLinks(*mesh, north), connector, 1, 6));
    EXPECT_TRUE(mesh->runtimeStepAllowed(north, connector));
    EXPECT_FALSE(mesh->runtimeStepAllowed(PolygonRef(*mesh, 1, 0), connector));

    float from[3], to[3];
    // Entered from the polygon at its end, the connector runs backward, from z = 5 to z = 3.
    ASSERT_EQ(mesh->offMeshEndPoints(north, connector, from, to), dtResultDone);
    EXPECT_FLOAT_EQ(from[2], 5.0f);
    EXPECT_FLOAT_EQ(to[2], 3.0f);

    // The connector goes with the tile of its start, so the link in the north tile must go too, or
    // it would lead to a connector that no longer exists.
    ASSERT_EQ(mesh->releaseTile(mesh->handleOfTile(mesh->tileAtCell(0, 0, 0)), nullptr, nullptr), dtResultDone);
    EXPECT_TRUE(RuntimeLinks(*mesh, north).empty());
}

TEST(NavMeshRuntimeConnectors, EndsMustLandWithinRadiusAndClimb)
{
    // One polygon over x and z 0..2 of a 4-unit tile; radius 0.5, climb 0.4.
    TileDescription tile;
    tile.boundsMin = {0, -1, 0};
    tile.boundsMax = {kTile, 1, kTile};
    TilePolygon polygon;
    polygon.vertices = {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}};
    tile.polygons.push_back(polygon);
    MeshPtr mesh = LoadTiles({tile}, kTile);
    // The polygon is flat at y = 0 and ends at x = 2. A height of 0.3 is within the climb and 0.5
    // is not; x = 2.4 is 0.4 past the edge, within the radius, and 2.6 is 0.6 past it.
    struct Case
    {
        float x, y;
        bool added;
    } cases[] = {{1.0f, 0.3f, true}, {1.0f, 0.5f, false}, {2.4f, 0.0f, true}, {2.6f, 0.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // The end lies on the polygon, so the start alone decides the outcome.
        const float start[] = {c.x, c.y, 1}, end[] = {1, 0, 1.5f};
        const int before = mesh->connectorRevision();
        EXPECT_EQ(mesh->addRuntimeConnector(start, end, 0, 0, 0) != 0, c.added);
        // A refused connector must leave the revision as it was.
        EXPECT_EQ(mesh->connectorRevision() != before, c.added);
        // The same tests hold for the end.
        EXPECT_EQ(mesh->addRuntimeConnector(end, start, 0, 0, 0) != 0, c.added);
    }
}

TEST(NavMeshRuntimeConnectors, AddRemove_RaisesTheRevisionTwice_AndLeavesNoLinks)
{
    MeshPtr mesh = ThreeTiles();
    const int before = mesh->connectorRevision();
    const float start[] = {1, 0, 1}, end[] = {6, 0, 1};
    const dtPolyRef connector = mesh->addRuntimeConnector(start, end, 0, 1, 0);
    ASSERT_NE(connector, 0u);
    const dtPolyRef east = PolygonRef(*mesh, 1, 0);
    // The end at x = 6 lies east of the start tile, side 0, so the link there carries the opposite
    // side, 4.
    EXPECT_TRUE(HasLink(RuntimeLinks(*mesh, east), connector, 1, 4));
    mesh->removeRuntimeConnector(connector);
    EXPECT_EQ(mesh->connectorRevision(), before + 2);
    // The record can still be read after the removal, but its link chain is empty.
    EXPECT_EQ(mesh->runtimeConnectorOf(connector)->firstLink, -1);
    EXPECT_TRUE(RuntimeLinks(*mesh, east).empty());
    EXPECT_TRUE(RuntimeLinks(*mesh, PolygonRef(*mesh, 0, 0)).empty());
    float from[3], to[3];
    EXPECT_EQ(mesh->offMeshEndPoints(PolygonRef(*mesh, 0, 0), connector, from, to), 0x80000000u);
    // Removing it again changes nothing.
    mesh->removeRuntimeConnector(connector);
    EXPECT_EQ(mesh->connectorRevision(), before + 2);
}

TEST(NavMeshRuntimeConnectors, PoolsGrowFromFourToEight_AndReferencesFollowThePolygons)
{
    MeshPtr mesh = ThreeTiles();
    // This one pointer is read before and after the growth, so the pool must grow inside the
    // extras without the extras moving.
    const dtTileExtras* extras = mesh->tileExtras(int(mesh->tileIndexOf(PolygonRef(*mesh, 0, 0))));
    std::vector<dtPolyRef> connectors;
    for (int i = 0; i < 5; ++i)
    {
        // The starts run from x = 0.5 to 2.5, all in tile (0, 0), so the five connectors share one
        // pool.
        const float start[] = {0.5f + 0.5f * float(i), 0, 1}, end[] = {2, 0, 3};
        connectors.push_back(mesh->addRuntimeConnector(start, end, uint32_t(i), 0, 0));
        ASSERT_NE(connectors.back(), 0u);
        EXPECT_EQ(extras->connectorPool.capacity, i < 4 ? 4 : 8);
    }
    // The values are read only after the pool has grown, so they show that the first four records
    // and their references survived it.
    for (int i = 0; i < 5; ++i)
    {
        uint32_t value = 99;
        EXPECT_EQ(mesh->connectorUserValue(connectors[size_t(i)], value), dtResultDone);
        EXPECT_EQ(value, uint32_t(i));
        // The tile's single polygon has index 0, so connector i follows it at 1 + i.
        EXPECT_EQ(mesh->polygonIndexOf(connectors[size_t(i)]), uint32_t(1 + i));
    }
    mesh->clearRuntimeConnectors();
    EXPECT_TRUE(RuntimeLinks(*mesh, PolygonRef(*mesh, 0, 0)).empty());
    EXPECT_EQ(extras->firstConnector, -1);
}

TEST(NavMeshRuntimeConnectors, CostOverrides_NegativeMeansNone)
{
    MeshPtr mesh = ThreeTiles();
    const float start[] = {1, 0, 1}, end[] = {3, 0, 3};
    const dtPolyRef connector = mesh->addRuntimeConnector(start, end, 0, 0, 0);
    ASSERT_NE(connector, 0u);
    struct Case
    {
        // A negative cost is stored as -1, the mark for no override. Zero is a real cost and is
        // kept.
        float cost, stored;
    } cases[] = {{-3.0f, -1.0f}, {0.0f, 0.0f}, {2.5f, 2.5f}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(mesh->setConnectorCost(connector, c.cost), dtResultDone);
        EXPECT_EQ(mesh->runtimeConnectorOf(connector)->costOverride, c.stored) << c.cost;
    }
    EXPECT_EQ(mesh->setConnectorCost(PolygonRef(*mesh, 0, 0), 1.0f), 0x80000000u);
}

TEST(NavMeshBuiltInConnectors, ActivationUserValuesCostsAndEndPoints)
{
    // The 2 by 2 polygons take indices 0 to 3, so the tile's first connector becomes polygon 4.
    TileDescription tile = GridTile(0, 0, kTile, 2);
    TileConnector connector;
    connector.start = {1, 0, 1};
    connector.end = {3, 0, 3};
    connector.area = 3;
    connector.userValue = 5;
    tile.connectors.push_back(connector);
    MeshPtr mesh = LoadTiles({tile}, kTile);
    const dtMeshTile& loaded = TileAt(*mesh, 0, 0);
    const dtPolyRef reference = mesh->connectorRefInTile(int(mesh->tileIndexOf(mesh->handleOfTile(&loaded))), 0);
    EXPECT_EQ(mesh->polygonIndexOf(reference), 4u);
    EXPECT_EQ(mesh->connectorIndexOf(reference), 0);
    EXPECT_EQ(mesh->connectorIndexOf(PolygonRef(*mesh, 0, 0)), -1);

    const int revision = mesh->connectorRevision();
    // Switching off clears the flags; switching on sets the bit of the connector's area, 1 << 3 =
    // 8. Each switch raises the revision by one.
    EXPECT_EQ(mesh->setConnectorActive(reference, false), dtResultDone);
    EXPECT_EQ(loaded.polygons[4].flags, 0u);
    EXPECT_EQ(mesh->setConnectorActive(reference, true), dtResultDone);
    EXPECT_EQ(loaded.polygons[4].flags, 8u);
    EXPECT_EQ(mesh->connectorRevision(), revision + 2);
    EXPECT_EQ(mesh->setConnectorActive(PolygonRef(*mesh, 0, 0), true), 0x80000000u);

    uint32_t value = 0;
    EXPECT_EQ(mesh->connectorUserValue(reference, value), dtResultDone);
    EXPECT_EQ(value, 5u);
    EXPECT_EQ(mesh->setConnectorUserValue(reference, 9), dtResultDone);
    EXPECT_EQ(mesh->connectorUserValue(reference, value), dtResultDone);
    EXPECT_EQ(value, 9u);
    EXPECT_EQ(mesh->setConnectorCost(reference, -2.0f), dtResultDone);
    EXPECT_EQ(loaded.offMeshConnectors[0].costOverride, -1.0f);

    // Entered from its start polygon it runs forward, from anywhere else backward.
    const dtPolyRef startPolygon = PolygonRef(*mesh, 0, 0, 0);
    float from[3], to[3];
    ASSERT_EQ(mesh->offMeshEndPoints(startPolygon, reference, from, to), dtResultDone);
    EXPECT_FLOAT_EQ(from[0], 1.0f);
    EXPECT_FLOAT_EQ(to[0], 3.0f);
    // Polygon 3 covers x and z 2..4 and so holds the connector's end.
    ASSERT_EQ(mesh->offMeshEndPoints(PolygonRef(*mesh, 0, 0, 3), reference, from, to), dtResultDone);
    EXPECT_FLOAT_EQ(from[0], 3.0f);
    EXPECT_FLOAT_EQ(to[0], 1.0f);
    EXPECT_EQ(mesh->offMeshEndPoints(startPolygon, startPolygon, from, to), 0x80000000u);
}
} // namespace
