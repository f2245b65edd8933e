/*
 * Builds small navigation meshes and queries for the navigation tests. Tile descriptions are
 * written to blocks, wrapped in a set and loaded the way a stored set is, so a mesh made here
 * passes the loader's checks too. Unique pointers own the results and end them through the
 * library's own destroy functions.
 */
#pragma once

// Meshes loaded from blocks the tile writer made, for the navigation tests.
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"
#include "tests/support/navigation/NavMeshTileWriter.h"

#include <memory>
#include <vector>

namespace navtest
{
struct MeshDeleter
{
    void operator()(dtNavMesh* mesh) const { dtNavMesh::destroy(mesh); }
};
using MeshPtr = std::unique_ptr<dtNavMesh, MeshDeleter>;

// The mesh comes back even when loading fails, so a test can look at what is in it; without result
// the status is lost.
inline MeshPtr LoadSet(const std::vector<unsigned char>& set, dtResult* result = nullptr)
{
    MeshPtr mesh(dtNavMesh::create());
    const dtResult status = mesh->loadTileSet(set.data(), set.size());
    if (result != nullptr)
        *result = status;
    return mesh;
}

inline MeshPtr LoadTiles(const std::vector<TileDescription>& tiles, float tileSize)
{
    TileSetDescription set;
    set.tileSizeX = set.tileSizeZ = tileSize;
    for (const TileDescription& tile : tiles)
        set.tiles.push_back({0, WriteTile(tile)});
    return LoadSet(WriteTileSet(set));
}

// The links of a polygon in list order.
inline std::vector<dtPolyLink> LinksOf(const dtMeshTile& tile, int polygon)
{
    std::vector<dtPolyLink> links;
    for (int i = tile.polygons[polygon].firstLink; i != -1; i = tile.links[i].next)
        links.push_back(tile.links[i]);
    return links;
}

// The cell must hold a tile on layer 0, since the pointer is dereferenced as it comes.
inline const dtMeshTile& TileAt(const dtNavMesh& mesh, int x, int z)
{
    return *mesh.tileAtCell(x, z, 0);
}

struct QueryDeleter
{
    void operator()(dtNavMeshQuery* query) const { destroyQuery(query); }
};
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;

inline TilePolygon Quad(float x0, float z0, float x1, float z1, uint8_t area = 0)
{
    TilePolygon polygon;
    // Goes up z first, so edge 0 faces -x, edge 1 +z, edge 2 +x and edge 3 -z.
    polygon.vertices = {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
    polygon.area = area;
    return polygon;
}

inline TileDescription TileOf(std::vector<TilePolygon> polygons, float size = 16.0f)
{
    TileDescription tile;
    // The bounds reach 1 above and below the plane y = 0 that Quad lays its polygons in.
    tile.boundsMin = {0, -1, 0};
    tile.boundsMax = {size, 1, size};
    tile.polygons = std::move(polygons);
    return tile;
}

inline dtQueryFilter AllAreas()
{
    dtQueryFilter filter;
    for (float& cost : filter.areaCost)
        cost = 1.0f;
    filter.includeMask = 0xFFFFFFFFu;
    return filter;
}

inline dtPolyRef Ref(const dtNavMesh& mesh, int polygon)
{
    // A tile handle has zeros in its low polygon bits, so the index can simply be or-ed in.
    return mesh.handleOfTile(mesh.tileAtCell(0, 0, 0)) | uint32_t(polygon);
}

// A corridor of n unit squares along x.
inline std::vector<TilePolygon> Corridor(int n)
{
    std::vector<TilePolygon> polygons;
    for (int i = 0; i < n; ++i)
        polygons.push_back(Quad(float(i), 0, float(i + 1), 1));
    return polygons;
}
} // namespace navtest
