#pragma once

#include "Runtime/Navigation/PathFinding/NavMeshFormat.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

class dtNavMesh;
struct dtMeshTile;

// Cutting obstacle boxes out of one tile of the runtime mesh. The cut always
// starts from the tile as it is in the mesh (the caller restores the baked
// tile first), works on a copy of its ground polygons snapped to a 0.01 grid
// around the tile centre, and writes the result as a new tile block that
// replaces the tile. All in the x-z plane unless said otherwise.

// An obstacle as the carver sees it: its transform, the half size of its box
// in local space, and the box's world bounds.
struct dtCarveShape
{
    Matrix4x4f transform;
    Vector3f extents;
    Vector3f boundsMin;
    Vector3f boundsMax;
};

// A convex volume as planes n·p + d ≤ 0, relative to a tile centre.
struct dtCarveHull
{
    static constexpr int kMaxPlanes = 12;
    struct Plane
    {
        Vector3f normal;
        float distance;
    };
    Plane planes[kMaxPlanes];
    int planeCount = 0;
};

// The obstacle's box grown by the agent's box (radius r sideways, height h
// downward: an agent standing there would touch it), with bevel planes on the
// world axes no box face covers. False, and no planes, for a box with a
// degenerate axis.
bool dtBuildCarveHull(const dtCarveShape& shape, const Vector3f& tileCentre, float agentHeight, float agentRadius,
                      dtCarveHull& hull);

// The working copy of one tile's ground polygons.
struct dtCarvePolygon
{
    // Polygon index + 1 per edge, 0 for none.
    uint16_t neighbours[kMaxPolygonVertices];
    uint16_t vertices[kMaxPolygonVertices];
    int32_t vertexCount;
    // 0 copied from the tile, 1 a piece the cut made.
    int32_t carved;
};

struct dtCarvePolygonSet
{
    dynamic_array<Vector3f> vertices{kMemDynamicArray};
    dynamic_array<dtCarvePolygon> polygons{kMemDynamicArray};
    // The source tile's polygon each one came from.
    dynamic_array<int32_t> sources{kMemDynamicArray};
};

// A vertex list as the cut works on it.
using dtCarveVertexList = dynamic_array<Vector3f>;

// Triangles covering the convex polygon outside the convex region inside it
// (kept only where valid before and after snapping the region's vertices).
void dtSubtractConvexRegion(const dtCarveVertexList& polygon, const dtCarveVertexList& region,
                            dynamic_array<dtCarveVertexList>& pieces);
// Joins two convex lists over their first shared edge when the result stays
// strictly convex and within six vertices.
bool dtTryMergeConvex(const dtCarveVertexList& a, const dtCarveVertexList& b, dtCarveVertexList& merged);
// Merges pieces pairwise, each into the earliest one it joins.
void dtMergeConvexPieces(dynamic_array<dtCarveVertexList>& pieces);

// The snapping of the carver's grid: floor(100 v + 0.5) × 0.01.
float dtCarveSnap(float value);
// The doubled signed area of a vertex list's fan; positive for the tiles' winding.
float dtCarveFanArea(const Vector3f* vertices, int count);
// At least three vertices, the tiles' winding, and an area that is not lost
// against its size.
bool dtCarveIsValid(const Vector3f* vertices, int count);

// The set of the tile's ground polygons, vertices relative to the centre and snapped.
void dtConvertTileToPolygonSet(const dtMeshTile& tile, const Vector3f& tileCentre, dtCarvePolygonSet& set);
// Cuts every hull in turn out of the set's polygons; true when any was cut.
bool dtCutPolygonsByHulls(dtCarvePolygonSet& set, const dtCarveHull* hulls, int hullCount);
void dtRemoveDegeneratePolygons(dtCarvePolygonSet& set);
void dtBuildPolygonAdjacency(dtCarvePolygonSet& set);
// A new tile block (dtAllocate) from the set and the source tile's header,
// detail meshes and off-mesh connectors; null and size 0 when it cannot be had.
unsigned char* dtBuildCarvedTileData(const dtCarvePolygonSet& set, const dtMeshTile& source, const Vector3f& tileCentre,
                                     int& dataSize);

// Cuts the shapes (in the order given) out of the tile in `slot` and swaps
// the result in. False when no polygon was cut (the tile stays as it is) or
// the new block could not be made or inserted (the slot is then empty).
bool dtCarveTile(dtNavMesh& mesh, int slot, const dtCarveShape* shapes, int shapeCount);
