#pragma once

// Writes navigation mesh tile blocks and tile sets in the stored format, for
// tests, benchmarks and fuzz seeds. Polygons are convex, given as world
// points in either winding (the writer stores the winding the run time reads);
// neighbours, border portals, detail meshes and the bounding-volume tree are
// derived from them.
#include "Runtime/Navigation/PathFinding/NavMeshFormat.h"

#include <array>
#include <cstdint>
#include <vector>

namespace navtest
{
using Point = std::array<float, 3>;

struct TilePolygon
{
    std::vector<Point> vertices;
    uint8_t area = 0;
    uint32_t flags = 1;
    // Extra detail vertices of the polygon; empty for a plain fan. With extra
    // vertices the detail triangles must be given too (numbers as stored).
    std::vector<Point> detailVertices;
    std::vector<std::array<uint16_t, 3>> detailTriangles;
};

struct TileConnector
{
    Point start{};
    Point end{};
    float radius = 0.5f;
    bool twoWay = true;
    uint8_t side = 0xFF;
    uint32_t userValue = 0;
    uint8_t area = 0;
    float costOverride = -1.0f;
};

struct TileDescription
{
    int cellX = 0;
    int cellZ = 0;
    int layer = 0;
    Point boundsMin{};
    Point boundsMax{};
    std::vector<TilePolygon> polygons;
    std::vector<TileConnector> connectors;
    bool boundsTree = true;
    bool heightMesh = false;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentClimb = 0.4f;
    // -1: one slot per edge and four per connector.
    int linkCapacity = -1;
};

std::vector<unsigned char> WriteTile(const TileDescription& tile);

struct TileSetEntry
{
    // 0 writes the handle of slot `index` with salt 1.
    uint32_t handle = 0;
    std::vector<unsigned char> data;
};

struct TileSetDescription
{
    Point origin{};
    float tileSizeX = 1.0f;
    float tileSizeZ = 1.0f;
    int maxTiles = 64;
    int maxPolygons = 1024;
    std::vector<TileSetEntry> tiles;
};

// Handles without one of their own get salt 1 and their entry's index, laid
// out with the reference widths of maxTiles and maxPolygons.
std::vector<unsigned char> WriteTileSet(const TileSetDescription& set);

// A tile of cell (x, z) of `size` world units, cut into n × n square
// polygons at height y.
TileDescription GridTile(int cellX, int cellZ, float size, int n, float y = 0.0f);
// A grid of tilesX × tilesZ such tiles in one tile set, origin at 0.
std::vector<unsigned char> GridTileSet(int tilesX, int tilesZ, float size, int n);

// The tile header at the start of a block (for tests that corrupt fields).
inline dtMeshTileHeader& HeaderOf(std::vector<unsigned char>& block)
{
    return *reinterpret_cast<dtMeshTileHeader*>(block.data());
}
} // namespace navtest
