#pragma once

// Meshes loaded from blocks the tile writer made, for the navigation tests.
#include "Runtime/Navigation/PathFinding/NavMesh.h"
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

inline const dtMeshTile& TileAt(const dtNavMesh& mesh, int x, int z)
{
    return *mesh.tileAtCell(x, z, 0);
}
} // namespace navtest
