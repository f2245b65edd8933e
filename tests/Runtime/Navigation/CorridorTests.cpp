/*
 * Tests the corridor an agent follows: a position, a target and the list of polygons between them.
 * The splice functions are checked on bare lists of numbers first. The fixture then loads a small
 * mesh, places a corridor on it and moves either end, lists corners, crosses connections and
 * shortens detours, comparing the path after each step. The last test runs two corridors through
 * the same changes, to prove that corners kept from an earlier listing are never answered once
 * they are out of date.
 */
#include "Runtime/Navigation/PathFinding/Corridor.h"
#include "tests/Runtime/Navigation/NavMeshTestMesh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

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
        // For a moved start, the path is cut at the furthest polygon it shares with the visited
        // ones, and those visited after it go in front in reverse. From {1, 2, 3} with {1, 9}
        // comes {9, 1, 2, 3}; with {1, 2, 3, 4} and {1, 2} polygon 1 is dropped.
        Refs path;
        // When the result is too long, its tail is lost: {2, 7, 8} before {2, 3, 4, 5} would give
        // six polygons, and a capacity of 4 leaves {8, 7, 2, 3}.
        int capacity;
        // For a moved end, the path is kept up to the shared polygon and the later visited ones
        // follow in order. {1, 2, 3, 4} with {4, 3, 2} shrinks to {1, 2}, as the target went back
        // into polygon 2.
        Refs visited;
        // A shortcut puts the visited polygons in place of the path up to the last shared one: {1,
        // 5, 6, 7, 3, 4} with {1, 2, 3} becomes {1, 2, 3, 4}. Lists that share nothing, or only
        // the first polygon, leave the path unchanged.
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
    // Polygons are given by their index in the mesh and turned into references here. The list must
    // not be empty, as its first entry becomes the start polygon.
    void Place(std::initializer_list<int> polygons, const float* from, const float* to)
    {
        Refs path;
        for (int p : polygons)
            path.push_back(Ref(*mesh, p));
        corridor.restart(path.front(), from);
        // The restart sets the position and this call the target and the path, so it has to come
        // second. The last argument tells whether the path is partial.
        corridor.assign(to, *query, path.data(), int(path.size()), false);
    }
    Refs Path() const { return Refs(corridor.path(), corridor.path() + corridor.pathCount()); }
    // Declared before the corridor, so the mesh and the query are destroyed after it.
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

    // Only the height differs from the current position, so neither the position nor the path may
    // change.
    const float up[] = {0.5f, 2.0f, 0.5f};
    corridor.slideStart(up, *query, filter);
    EXPECT_EQ(corridor.position()[1], 0.0f);
    EXPECT_EQ(corridor.pathCount(), 5);

    // The squares are one unit wide along x, so x = 2.5 lies in polygon 2; polygons 0 and 1 are
    // behind the agent and leave the path.
    const float ahead[] = {2.5f, 0, 0.5f};
    corridor.slideStart(ahead, *query, filter);
    EXPECT_EQ(Path(), (Refs{Ref(*mesh, 2), Ref(*mesh, 3), Ref(*mesh, 4)}));
    EXPECT_FLOAT_EQ(corridor.position()[0], 2.5f);

    // Into the wall: the position stops on it.
    const float wall[] = {2.5f, 0, 3.0f};
    corridor.slideStart(wall, *query, filter);
    EXPECT_FLOAT_EQ(corridor.position()[2], 1.0f);
    EXPECT_TRUE(corridor.isValid());

    // x = 4.2 is still inside polygon 4, so only the target point moves. The next target, at 3.5,
    // lies in polygon 3 and takes polygon 4 off the end.
    const float back[] = {4.2f, 0, 0.5f};
    corridor.slideTarget(back, *query, filter);
    EXPECT_EQ(Path(), (Refs{Ref(*mesh, 2), Ref(*mesh, 3), Ref(*mesh, 4)}));
    const float nearer[] = {3.5f, 0, 0.5f};
    corridor.slideTarget(nearer, *query, filter);
    EXPECT_EQ(Path(), (Refs{Ref(*mesh, 2), Ref(*mesh, 3)}));

    // With no include bits the filter passes no polygon, so even a short slide along the same path
    // finds no ground and the corridor becomes invalid.
    dtQueryFilter none = filter;
    none.includeMask = 0;
    const float next[] = {3.0f, 0, 0.5f};
    corridor.slideStart(next, *query, none);
    EXPECT_FALSE(corridor.isValid());
}

TEST_F(CorridorOnMesh, CornersSkipThePositionAndStopAtAConnection)
{
    TileDescription tile = TileOf(Corridor(2));
    // The gap from x = 2 to x = 4 can only be crossed by the connection. The squares are polygons
    // 0 and 1, this one is 2, and the connection comes after them as 3.
    tile.polygons.push_back(Quad(4, 0, 5, 1));
    TileConnector jump;
    jump.start = {1.8f, 0, 0.5f};
    jump.end = {4.2f, 0, 0.5f};
    tile.connectors.push_back(jump);
    Load(tile);
    float verts[4 * 3];
    uint8_t flags[4];
    dtPolyRef polys[4];
    // Starts at a value no listing here gives, so the zero below must have been written by the
    // call.
    int count = 9;

    // The target is 0.005 away on both axes, about 0.007 in all. That is within 0.01 of the
    // position, so the corner is skipped and the list is empty.
    const float from[] = {0.5f, 0, 0.5f}, close[] = {0.505f, 0, 0.505f};
    Place({0}, from, close);
    EXPECT_EQ(corridor.listCorners(verts, flags, polys, &count, 4, *query), dtResultDone);
    EXPECT_EQ(count, 0);

    const float far[] = {4.8f, 0, 0.5f};
    Place({0, 1, 3, 2}, from, far);
    EXPECT_EQ(corridor.listCorners(verts, flags, polys, &count, 4, *query), dtResultDone);
    // The target at x = 4.8 is not listed: the corners end where the connection begins, since the
    // agent has to cross it before the rest matters.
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

    // The slide to x = 1.795 has already moved the start into polygon 1, so polygon 0 is no longer
    // on the path. The two refused calls must leave the path alone, because the third still needs
    // the connection on it.
    float start[3], end[3];
    EXPECT_FALSE(corridor.crossLink(Ref(*mesh, 2), start, end, *mesh)) << "the last polygon is no link";
    EXPECT_FALSE(corridor.crossLink(Ref(*mesh, 0), start, end, *mesh)) << "not on the path";
    ASSERT_TRUE(corridor.crossLink(Ref(*mesh, 3), start, end, *mesh));
    // Everything up to and including the connection is gone, and the position is now at its far
    // end, so the next listing reaches the target.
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
    // The path goes up into the second row, along it and down again, while 0, 1, 2 leads straight
    // along the south.
    Place({0, 3, 4, 5, 2}, from, to);
    ASSERT_TRUE(corridor.reroute(*query, filter));
    EXPECT_EQ(Path(), (Refs{Ref(*mesh, 0), Ref(*mesh, 1), Ref(*mesh, 2)}));

    // This path has two polygons and stops short of the one that holds the target. Reroute answers
    // false and leaves it as it was.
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
    // The corridor searched with this same query, so what it left unfinished can be continued and
    // counted here.
    query->continuePathSearch(1000, &iterations);
    EXPECT_GT(iterations, 0) << "the search was stopped after its eight iterations, not finished";

    // A path that wanders back and forth is cut short by a clear ray.
    const Refs wander = {path[0], path[1], path[2], path[1], path[2], path[3]};
    corridor.assign(to, *query, wander.data(), int(wander.size()), false);
    const float goal[] = {3.5f, 0, 0.5f};
    // The ray from 0.5 to 3.5 crosses polygons 0 to 3 in a line. The last polygon it shares with
    // the path is 3, so the whole wander is replaced by those four.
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
    // Clearing the mark also takes in the mesh's present state, so the corridor counts as up to
    // date until the mesh changes again.
    corridor.setStale(false);
    EXPECT_FALSE(corridor.isStale());
    const float a[] = {0.5f, 0, 0.5f}, b[] = {2.5f, 0, 0.5f};
    const dtPolyRef link = mesh->addRuntimeConnector(a, b, 0, 1, 0);
    ASSERT_NE(link, 0u);
    // Nothing touched the corridor itself: adding a connector to the mesh is enough to make it
    // stale.
    EXPECT_TRUE(corridor.isStale());
    corridor.collapseToTarget();
    EXPECT_EQ(corridor.pathCount(), 1);
    corridor.release();
    EXPECT_EQ(corridor.capacity(), 0);
}
} // namespace

// A listing of four corners keeps the answer of a listing of three; after
// every change of the corridor or of its mesh, that answer must still be the
// one a corridor that never kept anything lists.
TEST_F(CorridorOnMesh, KeptCorners_AreWhatAFreshListingGives_AfterEveryChange)
{
    // A 6 × 6 grid of unit squares, numbered row by row from the south.
    Load(GridTile(0, 0, 6.0f, 6));
    // Gets the same changes as the main corridor, so both hold the same path and their listings
    // can be compared.
    dtCorridor twin;
    ASSERT_TRUE(twin.bind(mesh.get(), 256));
    const auto both = [&](const auto& change) {
        change(corridor);
        change(twin);
    };
    struct Corners
    {
        float verts[4 * 3] = {};
        uint8_t flags[4] = {};
        dtPolyRef polys[4] = {};
        int count = 0;
        dtResult status = 0;
        bool operator==(const Corners& o) const
        {
            // Only the first count entries are compared, as the rest carry no answer. They must
            // match bit for bit, without tolerance: a kept corner has to be the very value a new
            // listing would compute.
            return status == o.status && count == o.count &&
                   std::memcmp(verts, o.verts, sizeof(float) * 3 * size_t(count)) == 0 &&
                   std::memcmp(flags, o.flags, size_t(count)) == 0 &&
                   std::memcmp(polys, o.polys, sizeof(dtPolyRef) * size_t(count)) == 0;
        }
    };
    const auto list = [&](const dtCorridor& c, int max) {
        Corners corners;
        corners.status = c.listCorners(corners.verts, corners.flags, corners.polys, &corners.count, max, *query);
        return corners;
    };
    // A stair of cells from the south-west to the north-east: turns all the way.
    const Refs stair = {Ref(*mesh, 0), Ref(*mesh, 1), Ref(*mesh, 7), Ref(*mesh, 8), Ref(*mesh, 14), Ref(*mesh, 15),
                        Ref(*mesh, 21), Ref(*mesh, 22), Ref(*mesh, 28), Ref(*mesh, 29), Ref(*mesh, 35)};
    const float from[] = {0.2f, 0, 0.7f}, to[] = {5.5f, 0, 5.5f};
    both([&](dtCorridor& c) {
        c.restart(stair.front(), from);
        c.assign(to, *query, stair.data(), int(stair.size()), false);
    });
    // The centre of a polygon's cell, raised by (dx, dz).
    const auto centre = [&](dtPolyRef ref, float dx, float dz, float* point) {
        // The index gives the column and the row: polygon 8 is in column 8 % 6 = 2 and row 8 / 6 =
        // 1, so its centre is (2.5, 1.5).
        const uint32_t index = mesh->polygonIndexOf(ref);
        point[0] = float(index % 6) + 0.5f + dx;
        point[1] = 0.0f;
        point[2] = float(index / 6) + 0.5f + dz;
    };
    // The order matters, since each change starts from the corridor the one before it left. The
    // target slide, for example, works on the shortened path, and the restart rebuilds the stair
    // after the collapse.
    const struct
    {
        const char* name;
        std::function<void(dtCorridor&)> change;
    } changes[] = {
        {"nothing", [](dtCorridor&) {}},
        {"start slid", [&](dtCorridor& c) { const float p[] = {1.6f, 0, 1.3f}; c.slideStart(p, *query, filter); }},
        // (A shortcut splices the path; the corners need not move.)
        {"shortcut", [&](dtCorridor& c) { const float p[] = {2.5f, 0, 2.5f}; c.shortcutTo(p, *query, filter); }},
        {"assigned a shorter path",
         [&](dtCorridor& c) {
             const Refs path(c.path(), c.path() + std::min(c.pathCount(), 4));
             float target[3];
             centre(path.back(), 0.0f, 0.0f, target);
             c.assign(target, *query, path.data(), int(path.size()), false);
         }},
        {"target slid",
         [&](dtCorridor& c) {
             float target[3];
             // The centre plus 0.3 is 0.8 into the cell, so the target moves but stays inside the
             // last polygon.
             centre(c.lastPolygon(), 0.3f, 0.3f, target);
             c.slideTarget(target, *query, filter);
         }},
        {"collapsed", [&](dtCorridor& c) { c.collapseToTarget(); }},
        {"restarted",
         [&](dtCorridor& c) {
             c.restart(stair.front(), from);
             c.assign(to, *query, stair.data(), int(stair.size()), false);
         }},
        {"rerouted", [&](dtCorridor& c) {
             // Goes north, east and back south to reach polygon 1, which lies right beside polygon
             // 0, so there is a detour to remove.
             const Refs detour = {Ref(*mesh, 0), Ref(*mesh, 6), Ref(*mesh, 7), Ref(*mesh, 1), Ref(*mesh, 2)};
             const float there[] = {2.5f, 0, 0.5f};
             c.assign(there, *query, detour.data(), int(detour.size()), false);
             // Listing between the two calls gives the reroute a kept answer that it has to drop;
             // without it, the assignment would already have cleared the way.
             list(c, 4);
             c.reroute(*query, filter);
         }},
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE(c.name);
        // The listing of four must come first, so that the listing of three has a longer answer to
        // draw on.
        list(corridor, 4);
        const Corners kept = list(corridor, 3);
        both(c.change);
        const Corners now = list(corridor, 3);
        EXPECT_TRUE(now == list(twin, 3));
        EXPECT_TRUE(list(corridor, 4) == list(twin, 4));
        // If the corners had not moved, an outdated answer would equal the right one and the
        // comparison with the twin would prove nothing. The two changes named here may leave the
        // corners where they are.
        if (std::strcmp(c.name, "nothing") != 0 && std::strcmp(c.name, "shortcut") != 0)
        {
            EXPECT_FALSE(now == kept) << "the change should move a corner";
        }
    }

    // The mesh changes under an unchanged corridor: its tile goes, and the
    // listing answers for the mesh as it is now.
    list(corridor, 4);
    // Taken while the tile is still loaded, to be held against the listing after its release.
    const Corners kept = list(corridor, 3);
    ASSERT_GT(kept.count, 0);
    const dtMeshTile& tile = TileAt(*mesh, 0, 0);
    ASSERT_FALSE(dtFailed(mesh->releaseTile(mesh->handleOfTile(&tile), nullptr, nullptr)));
    const Corners after = list(corridor, 3);
    // No method of either corridor was called to change it, so the kept corners have to be dropped
    // because of the mesh alone.
    EXPECT_TRUE(after == list(twin, 3));
    EXPECT_FALSE(after == kept);
}
