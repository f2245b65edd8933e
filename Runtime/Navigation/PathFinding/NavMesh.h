#pragma once

#include "Runtime/Navigation/PathFinding/NavMeshFormat.h"

#include <cstddef>
#include <cstdint>

// One tile slot. A free slot has a null header and sits on the free list; a
// busy one holds one tile block and sits in one hash bucket. Both lists chain
// through nextInChain.
struct dtMeshTile
{
    uint32_t salt;
    // Head of the free list of the block's link array, -1 = none left.
    int32_t firstFreeLink;
    dtMeshTileHeader* header;
    dtMeshPoly* polygons;
    float* vertices;
    dtPolyLink* links;
    dtPolyDetailMesh* detailMeshes;
    float* detailVertices;
    dtDetailTriangle* detailTriangles;
    dtBoundsNode* boundsTree;
    dtOffMeshConnector* offMeshConnectors;
    unsigned char* data;
    int32_t dataSize;
    // Bit 0: the mesh frees the block when the tile leaves.
    int32_t ownership;
    dtMeshTile* nextInChain;
};

constexpr int32_t kTileOwnsData = 1;

// A growable pool whose free elements chain through their `next`.
template <class T>
struct dtSlotPool
{
    int32_t firstFree = -1;
    int32_t capacity = 0;
    T* items = nullptr;
};

// A connector added while the game runs, kept in its start tile's slot.
struct dtRuntimeConnector
{
    float start[3];
    float end[3];
    float radius;
    float costOverride;
    uint16_t reserved0;
    uint8_t twoWay;
    uint8_t side;
    uint32_t userValue;
    // The connector's own links in the start slot's link pool: edge 0 to the
    // start polygon, edge 1 to the end polygon.
    int32_t firstLink;
    float startOnMesh[3];
    float endOnMesh[3];
    uint16_t reserved1;
    uint32_t flags;
    uint8_t area;
    int32_t next;
};

// A polygon edge whose neighbour code is a portal to a side; `exact` when the
// code is the side's portal code and nothing else (only those are found from
// the other tile).
struct dtPortalEdge
{
    uint16_t polygon;
    uint8_t edge;
    uint8_t exact;
};

// An exact portal edge of a straight side as a tile across the border meets
// it: its slab (both end points projected on the border as (along, height),
// the lower along first), where it lies across the border, its height as a
// line over the along coordinate, and the furthest upper end along the border
// of the side's sorted edges up to this one.
struct dtBorderEdge
{
    float low[2];
    float high[2];
    float position;
    float slope;
    float offset;
    float reach;
    uint16_t polygon;
    uint8_t edge;
    uint8_t unused;
};

// What each slot carries beside its block: the tile's portal edges, listed once
// when it is inserted and sorted along each border once, so that linking a
// neighbour neither scans every polygon again nor sorts its border anew, and
// the run-time connector storage.
struct dtTileExtras
{
    // One block holds firstRuntimeLink, portalEdges and borderEdges; it is
    // freed as one.
    void* storage = nullptr;
    int32_t polygonCount = 0;
    // Per polygon of the tile its first run-time link in linkPool, -1 = none.
    int32_t* firstRuntimeLink = nullptr;
    dtSlotPool<dtPolyLink> linkPool;
    dtSlotPool<dtRuntimeConnector> connectorPool;
    int32_t firstConnector = -1;
    // The tile's portal edges on the four straight sides (0, 2, 4, 6), side by
    // side in polygon and edge order: side s holds
    // portalEdges[portalStart[s / 2]] up to portalEdges[portalStart[s / 2 + 1]].
    dtPortalEdge* portalEdges = nullptr;
    int32_t portalStart[5] = {0, 0, 0, 0, 0};
    // The exact ones of side s as borderEdges[portalStart[s / 2]] on: up to
    // borderWild[s / 2] sorted along the border by their lower end, then up to
    // borderEnd[s / 2] those with a coordinate that is not finite (they cannot
    // be sorted, and are tried against every edge). A side is projected and
    // sorted when a tile across it first links to it (bit s / 2 of
    // borderMade), so that a border without a neighbour costs nothing.
    dtBorderEdge* borderEdges = nullptr;
    int32_t borderWild[4] = {0, 0, 0, 0};
    int32_t borderEnd[4] = {0, 0, 0, 0};
    uint8_t borderMade = 0;
};

// The portal edges a tile block's walk meets on each straight side (0, 2, 4
// and 6 as 0 to 3), in polygon and edge order. A side with more than fit here
// is only counted on; its edges are listed by a second walk.
struct dtPortalEdgeList
{
    static constexpr int32_t kBuffered = 128;
    int32_t counts[4];
    dtPortalEdge edges[4][kBuffered];
};

// Receives the polygons found in a box, in batches of up to 32 of one tile.
class dtQueryCallback
{
public:
    virtual void visit(const dtMeshTile* tile, const dtPolyRef* references, const dtMeshPoly* const* polygons,
                       int count) = 0;

protected:
    ~dtQueryCallback() = default;
};

constexpr int kPolygonBatchSize = 32;
constexpr int kMaxTilesInCell = 32;

// The run-time navigation mesh: a fixed table of tile slots, a hash from cell
// to tiles, and the links joining polygons inside tiles, across tile borders
// and through off-mesh connectors. Used by one thread at a time; no locks.
class dtNavMesh
{
public:
    static dtNavMesh* create();
    static void destroy(dtNavMesh* mesh);

    dtResult setup(const dtNavMeshSetup& setup, int tileCapacity);
    // The whole tile set of `size` bytes; every entry must lie inside them.
    dtResult loadTileSet(const void* tileSet, size_t size);
    // Puts entry `tileIndex` of the set back into slot `tileIndex`.
    dtResult restoreTileFromSet(const void* tileSet, size_t size, int tileIndex);
    dtResult insertTile(unsigned char* data, int dataSize, int ownership, dtTileHandle lastHandle,
                        dtTileHandle* handle);
    dtResult releaseTile(dtTileHandle handle, unsigned char** data, int* dataSize);

    dtTileHandle handleOfTile(const dtMeshTile* tile) const;
    dtMeshTile* tileAtIndex(int index) { return &m_Tiles[index]; }
    const dtMeshTile* tileAtIndex(int index) const { return &m_Tiles[index]; }
    const dtMeshTile* tileByHandle(dtTileHandle handle) const;
    const dtMeshTile* tileAtCell(int x, int z, int layer) const;
    int tilesAtCell(int x, int z, const dtMeshTile** tiles, int capacity) const;
    int neighbourTilesAtCell(int x, int z, int side, const dtMeshTile** tiles, int capacity) const;

    dtResult resolvePolyRef(dtPolyRef reference, const dtMeshTile** tile, const dtMeshPoly** polygon) const;
    void resolvePolyRefUnchecked(dtPolyRef reference, const dtMeshTile** tile, const dtMeshPoly** polygon) const;
    bool isPolyRefValid(dtPolyRef reference) const;

    dtPolyRef findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                    float* nearestPoint) const;
    void visitPolygonsInTile(const dtMeshTile* tile, const float* center, const float* extents,
                             dtQueryCallback& callback) const;
    dtResult visitPolygonsInBox(const float* center, const float* extents, dtQueryCallback& callback) const;
    void closestPointOnPolygonSurface(const dtMeshTile* tile, const dtMeshPoly* polygon, const float* position,
                                      float* point) const;

    // References: polygon index, tile slot and salt, from the low bit up.
    dtPolyRef encodePolyRef(uint32_t salt, uint32_t tileIndex, uint32_t polygonIndex) const;
    void decodePolyRef(dtPolyRef reference, uint32_t& salt, uint32_t& tileIndex, uint32_t& polygonIndex) const;
    uint32_t polygonIndexOf(dtPolyRef reference) const;
    uint32_t tileIndexOf(dtPolyRef reference) const;
    uint32_t saltOf(dtPolyRef reference) const;

    // Off-mesh connectors: run-time ones, and what both kinds share.
    dtPolyRef addRuntimeConnector(const float* start, const float* end, uint32_t userValue, uint8_t twoWay,
                                  uint8_t area);
    void removeRuntimeConnector(dtPolyRef reference);
    const dtRuntimeConnector* runtimeConnectorOf(dtPolyRef reference) const;
    bool decodeRuntimeConnectorRef(dtPolyRef reference, int& slotIndex, int& connectorIndex) const;
    const dtPolyLink* firstRuntimeLinkOf(const dtMeshTile* tile, dtPolyRef reference) const;
    const dtPolyLink* nextRuntimeLink(const dtMeshTile* tile, const dtPolyLink* link) const;
    bool runtimeStepAllowed(dtPolyRef from, dtPolyRef to) const;
    void clearRuntimeConnectors();
    dtResult offMeshEndPoints(dtPolyRef previous, dtPolyRef connector, float* start, float* end) const;
    bool offMeshConnectorOf(dtPolyRef reference, const dtOffMeshConnector** connector,
                            const dtMeshPoly** polygon) const;
    dtResult setConnectorUserValue(dtPolyRef reference, uint32_t value);
    dtResult setConnectorActive(dtPolyRef reference, bool active);
    dtResult setConnectorCost(dtPolyRef reference, float cost);
    dtResult connectorUserValue(dtPolyRef reference, uint32_t& value) const;
    int connectorIndexOf(dtPolyRef reference) const;
    dtPolyRef connectorRefInTile(int slotIndex, int connectorIndex) const;

    const float* origin() const { return m_Origin; }
    float tileSizeX() const { return m_TileSizeX; }
    float tileSizeZ() const { return m_TileSizeZ; }
    int tileCapacity() const { return m_TileCapacity; }
    int tileCount() const { return m_TileCount; }
    int lookupSize() const { return m_LookupSize; }
    uint32_t saltBits() const { return m_SaltBits; }
    uint32_t tileBits() const { return m_TileBits; }
    uint32_t polyBits() const { return m_PolyBits; }
    int32_t connectorRevision() const { return m_ConnectorRevision; }
    // Counts every change of the tiles, their links or the connectors: what
    // was worked out from the mesh holds while the count stays.
    uint32_t changeCount() const { return m_ChangeCount; }
    const dtTileExtras* tileExtras(int index) const { return m_TileExtras != nullptr ? &m_TileExtras[index] : nullptr; }

private:
    dtNavMesh() = default;
    ~dtNavMesh() = default;

    // Inserts the copy in `block` of the tile block at `source` (they may be
    // the same memory); the copy is checked and linked inside itself as it is
    // made.
    dtResult addTile(const unsigned char* source, unsigned char* block, int dataSize, int ownership,
                     dtTileHandle lastHandle, dtTileHandle* handle);

    // Links made at insert (the links inside the tile come with its copy).
    void linkOwnConnectors(dtMeshTile& tile);
    void linkTileToNeighbour(dtMeshTile& tile, const dtMeshTile& target, int side);
    void linkConnectorsToNeighbour(dtMeshTile& tile, dtMeshTile& target, int side);
    void unlinkTileFromNeighbour(dtMeshTile& tile, const dtMeshTile& target);
    // Makes the storage of a checked block's slot in `extras`: its portal
    // edges listed, room for their border index, its run-time link table
    // (false when out of memory).
    static bool indexTile(const dtMeshTileHeader& header, const dtMeshPoly* polygons,
                          const dtPortalEdgeList& portals, dtTileExtras& extras);

    // Run-time connector storage per slot: `made` comes from indexTile.
    void createTileExtras(int slotIndex, const dtTileExtras& made);
    void releaseTileExtras(int slotIndex);
    void bumpConnectorRevision();

    dtTileExtras* m_TileExtras = nullptr;
    float m_Origin[3] = {0.0f, 0.0f, 0.0f};
    float m_TileSizeX = 0.0f;
    float m_TileSizeZ = 0.0f;
    int32_t m_TileCapacity = 0;
    int32_t m_LookupSize = 0;
    int32_t m_LookupMask = 0;
    int32_t m_TileCount = 0;
    dtMeshTile** m_Lookup = nullptr;
    dtMeshTile* m_NextFreeTile = nullptr;
    dtMeshTile* m_Tiles = nullptr;
    uint32_t m_SaltBits = 0;
    uint32_t m_TileBits = 0;
    uint32_t m_PolyBits = 0;
    int32_t m_ConnectorRevision = 1;
    uint32_t m_ChangeCount = 0;
};

// The cell of a world position along one axis, clamped to the int range.
int cellCoordinate(float position, float origin, float tileSize);

// Copies tile block `source` of `dataSize` bytes into `block` (nothing to copy
// when they are the same memory) and checks every count, index and escape
// against the block's own size on the way, so that nothing later reads past
// it; once an array is copied only the copy is read. The stored link array is
// working storage and is not copied: the walk gives it the block's links
// inside itself from slot 0 on, for a tile whose handle is `base`, and chains
// the other slots into a free list from `firstFreeLink`. The portal edges of
// the straight sides go into `portals`. 0 when the block is sound.
dtResult copyTileBlock(const unsigned char* source, unsigned char* block, int dataSize, dtPolyRef base,
                       int32_t& firstFreeLink, dtPortalEdgeList& portals);
// The same checks of a block, reading it only.
dtResult checkTileBlock(const unsigned char* block, int dataSize);

// Fills links[index] as a link with no range and puts it at the head of the
// list that starts at `head`.
inline void pushLink(dtPolyLink* links, int index, int32_t& head, dtPolyRef target, uint8_t edge, uint8_t side)
{
    dtPolyLink& link = links[index];
    link.target = target;
    link.edge = edge;
    link.side = side;
    link.rangeMin = 0;
    link.rangeMax = 0;
    link.next = head;
    head = index;
}

// A polygon's vertex k of a tile (unchecked).
inline const float* tileVertex(const dtMeshTile& tile, const dtMeshPoly& polygon, int k)
{
    return &tile.vertices[polygon.vertexIndices[k] * 3];
}

// The position of vertex v of a detail triangle of `polygon`.
const float* detailTriangleVertex(const dtMeshTile& tile, const dtMeshPoly& polygon, const dtPolyDetailMesh& detail,
                                  uint16_t v);

// The detail record of a polygon, or null when the tile has none for it.
const dtPolyDetailMesh* detailMeshOf(const dtMeshTile& tile, const dtMeshPoly& polygon);
