#pragma once

#include <cstdint>

// The bytes of a navigation mesh: a tile set ("MSET" version 1) holding tile
// blocks ("DNAV" version 13). Every value is little-endian; the structs below
// are the stored layouts, read in place from each tile's own copy of its block
// (the copy is 16-byte aligned and every element size is a multiple of 4).

using dtPolyRef = uint32_t;
using dtTileHandle = uint32_t;
using dtResult = uint32_t;

// The status word: one of the three state bits, and detail bits in the low 24.
constexpr dtResult dtResultFailed = 0x80000000u;
constexpr dtResult dtResultDone = 0x40000000u;
constexpr dtResult dtResultRunning = 0x20000000u;
constexpr dtResult dtDetailBadMagic = 0x1u;
constexpr dtResult dtDetailBadVersion = 0x2u;
constexpr dtResult dtDetailNoMemory = 0x4u;
constexpr dtResult dtDetailBadArgument = 0x8u;
constexpr dtResult dtDetailOutputFull = 0x10u;
constexpr dtResult dtDetailNodesExhausted = 0x20u;
constexpr dtResult dtDetailPartialPath = 0x40u;
constexpr dtResult kDetailMask = 0x00FFFFFFu;

inline bool dtFailed(dtResult result)
{
    return static_cast<int32_t>(result) < 0;
}

inline bool dtSucceeded(dtResult result)
{
    return (result & dtResultDone) != 0;
}

constexpr uint32_t kTileSetMagic = 0x4D534554u; // "TESM" in the file
constexpr int32_t kTileSetVersion = 1;
constexpr uint32_t kTileMagic = 0x444E4156u; // "VAND" in the file
constexpr int32_t kTileVersion = 13;

constexpr int kMaxPolygonVertices = 6;
constexpr int kAreaCount = 32;
constexpr uint16_t kPortalFlag = 0x8000;
constexpr uint8_t kNoSide = 0xFF;
constexpr uint8_t kConnectorEdge = 0xFF;
constexpr uint8_t kPolygonKindConnector = 1;
constexpr uint32_t kTileFlagHeightMesh = 1u;
constexpr uint8_t kConnectorTwoWay = 1u;
constexpr float kNoCostOverride = -1.0f;

struct dtNavMeshSetup
{
    float origin[3];
    float tileSizeX;
    float tileSizeZ;
    int32_t maxTiles;
    int32_t maxPolygons;
};
static_assert(sizeof(dtNavMeshSetup) == 28);

struct dtTileSetHeader
{
    uint32_t magic;
    int32_t version;
    int32_t tileCount;
    dtNavMeshSetup setup;
};
static_assert(sizeof(dtTileSetHeader) == 40);

// Each entry: tileHandle (uint32, 0 = empty slot), dataSize (uint32), then the
// block; entries follow one another without padding.
constexpr int kTileSetEntryHeaderSize = 8;

struct dtMeshTileHeader
{
    uint32_t magic;
    int32_t version;
    int32_t cellX;
    int32_t cellZ;
    int32_t layer;
    uint32_t unused;
    int32_t polygonCount;
    int32_t vertexCount;
    int32_t linkCapacity;
    int32_t detailMeshCount;
    int32_t detailVertexCount;
    int32_t detailTriangleCount;
    int32_t boundsNodeCount;
    int32_t offMeshCount;
    int32_t firstOffMeshPolygon;
    uint32_t tileFlags;
    float agentHeight;
    float agentRadius;
    float agentClimb;
    float boundsMin[3];
    float boundsMax[3];
    float boundsQuantScale;
};
static_assert(sizeof(dtMeshTileHeader) == 104);

struct dtMeshPoly
{
    // Rewritten at load: the stored value is ignored.
    int32_t firstLink;
    uint16_t vertexIndices[kMaxPolygonVertices];
    // Per edge i (vertex i to i+1): 0 border, 1..0x7FFF internal neighbour + 1,
    // 0x8000 | side a portal to the neighbouring tile.
    uint16_t neighbours[kMaxPolygonVertices];
    uint32_t flags;
    uint8_t vertexCount;
    // Low 6 bits the area, high 2 bits the kind (1 = off-mesh connector).
    uint8_t areaAndKind;
    uint8_t padding[2];

    uint8_t area() const { return areaAndKind & 0x3F; }
    uint8_t kind() const { return areaAndKind >> 6; }
    bool isConnector() const { return kind() == kPolygonKindConnector; }
};
static_assert(sizeof(dtMeshPoly) == 36);

struct dtPolyLink
{
    dtPolyRef target;
    int32_t next;
    uint8_t edge;
    uint8_t side;
    uint8_t rangeMin;
    uint8_t rangeMax;
};
static_assert(sizeof(dtPolyLink) == 12);

struct dtPolyDetailMesh
{
    uint32_t firstVertex;
    uint32_t firstTriangle;
    uint16_t unused;
    uint16_t triangleCount;
};
static_assert(sizeof(dtPolyDetailMesh) == 12);

// Vertex v below the polygon's vertex count is the polygon's own vertex v;
// otherwise detail vertex firstVertex + v − vertexCount.
struct dtDetailTriangle
{
    uint16_t vertices[3];
    uint16_t unused;
};
static_assert(sizeof(dtDetailTriangle) == 8);

// index ≥ 0: a leaf holding that polygon; negative: an escape node whose
// subtree spans −index nodes. Boxes in tree units, (world − boundsMin) × scale.
struct dtBoundsNode
{
    uint16_t quantMin[3];
    uint16_t quantMax[3];
    int32_t index;
};
static_assert(sizeof(dtBoundsNode) == 16);

struct dtOffMeshConnector
{
    float start[3];
    float end[3];
    float radius;
    float costOverride;
    uint16_t polygon;
    uint8_t connectorFlags;
    uint8_t side;
    uint32_t userValue;
};
static_assert(sizeof(dtOffMeshConnector) == 40);

// The byte size a header's counts imply, in 64 bits; -1 for a negative count.
int64_t tileDataSizeOf(const dtMeshTileHeader& header);

// Where each array of a block starts, in bytes from the header, in 64 bits
// (the header's counts not checked: see tileDataSizeOf).
struct dtTileBlockLayout
{
    explicit dtTileBlockLayout(const dtMeshTileHeader& h)
        : polygons(vertices + 12 * int64_t(h.vertexCount)),
          links(polygons + int64_t(sizeof(dtMeshPoly)) * h.polygonCount),
          details(links + int64_t(sizeof(dtPolyLink)) * h.linkCapacity),
          detailVertices(details + int64_t(sizeof(dtPolyDetailMesh)) * h.detailMeshCount),
          triangles(detailVertices + 12 * int64_t(h.detailVertexCount)),
          nodes(triangles + int64_t(sizeof(dtDetailTriangle)) * h.detailTriangleCount),
          connectors(nodes + int64_t(sizeof(dtBoundsNode)) * h.boundsNodeCount)
    {
    }
    static constexpr int64_t vertices = int64_t(sizeof(dtMeshTileHeader));
    int64_t polygons, links, details, detailVertices, triangles, nodes, connectors;
};

// The neighbouring cell at a side (0 = +x, counter-clockwise seen from above);
// any other side leaves the cell as it is. False, with the cell unchanged, for
// a neighbour beyond the range of cell numbers.
bool cellAtSide(int side, int& x, int& z);

inline int oppositeSide(int side)
{
    return (side + 4) & 7;
}
