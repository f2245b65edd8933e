// Off-mesh connectors: the run-time ones kept in each tile slot's storage,
// and the services built-in and run-time connectors share.
#include "Runtime/Navigation/PathFinding/NavMesh.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"
#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace
{
// Keeps a pool of links and a pool of connectors per tile slot; elements name each other by index,
// because a growing pool may move in memory. A run-time connector acts as an extra polygon
// numbered past its tile's real ones: it lists links to its two end polygons, and those polygons
// hold links back to it. Adding takes elements off the free lists, while removing unlinks both
// directions before returning them. The later methods read or change a connector through its
// reference, and several of them serve both the run-time kind and the kind stored in tile data.
// Changes that can affect a path raise the connector revision.
constexpr int kFirstPoolCapacity = 4;

// Call only with an empty free list: firstFree is overwritten, so elements still on it would be
// lost. Growing from 4 to 8 chains 4, 5, 6, 7, then -1, and makes 4 the first free one. When the
// size would overflow or memory runs out, the pool's fields stay as they were.
template <class T>
void GrowPool(dtSlotPool<T>& pool, int capacity)
{
    if (capacity <= pool.capacity || size_t(capacity) > SIZE_MAX / sizeof(T))
        return;
    T* items = static_cast<T*>(dtReallocate(pool.items, sizeof(T) * size_t(capacity)));
    if (items == nullptr)
        return;
    for (int i = pool.capacity; i < capacity; ++i)
    {
        std::memset(&items[i], 0, sizeof(T));
        items[i].next = i + 1 < capacity ? i + 1 : -1;
    }
    pool.items = items;
    pool.firstFree = pool.capacity;
    pool.capacity = capacity;
}

// An element off the free list (its link field 0), growing the pool when it
// is empty; -1 when it cannot grow.
template <class T>
int TakeElement(dtSlotPool<T>& pool)
{
    if (pool.firstFree == -1)
    {
        // Past this capacity, doubling would overflow int.
        if (pool.capacity > INT_MAX / 2)
            return -1;
        GrowPool(pool, pool.capacity == 0 ? kFirstPoolCapacity : pool.capacity * 2);
    }
    // Still empty here means that GrowPool failed.
    if (pool.firstFree == -1)
        return -1;
    const int index = pool.firstFree;
    pool.firstFree = pool.items[index].next;
    pool.items[index].next = 0;
    return index;
}

// The freed element becomes the next one taken. Its `next` is overwritten, so a caller must first
// read whatever that field still linked to.
template <class T>
void ReturnElement(dtSlotPool<T>& pool, int index)
{
    pool.items[index].next = pool.firstFree;
    pool.firstFree = index;
}

// Marks every element free while keeping the memory: capacity 4 gives 0, 1, 2, 3, then -1. Lists
// that still point into the pool become meaningless, so callers must reset their heads too. An
// empty pool is left alone, since a firstFree of 0 would name an element that does not exist.
template <class T>
void RethreadPool(dtSlotPool<T>& pool)
{
    if (pool.capacity <= 0)
        return;
    for (int i = 0; i < pool.capacity; ++i)
        pool.items[i].next = i + 1 < pool.capacity ? i + 1 : -1;
    pool.firstFree = 0;
}

// Puts a run-time link at the head of a list; false when the pool is spent.
bool AddRuntimeLink(dtSlotPool<dtPolyLink>& pool, int32_t& head, dtPolyRef target, uint8_t edge, uint8_t side)
{
    const int index = TakeElement(pool);
    if (index == -1)
        return false;
    pushLink(pool.items, index, head, target, edge, side);
    return true;
}

// Removes from a list every link that passes `drop`, back into the pool.
template <class Predicate>
void RemoveRuntimeLinks(dtSlotPool<dtPolyLink>& pool, int32_t& head, Predicate drop)
{
    int previous = -1;
    int index = head;
    while (index != -1)
    {
        // Read before the drop, because ReturnElement reuses this field for the free list.
        const int next = pool.items[index].next;
        if (drop(pool.items[index]))
        {
            if (previous == -1)
                head = next;
            else
                pool.items[previous].next = next;
            ReturnElement(pool, index);
        }
        else
        {
            previous = index;
        }
        index = next;
    }
}

// Tests an upright cylinder: horizontal distance against the radius, height against the climb.
// With radius 5, an offset of 3 and 4 passes (25 <= 25), while 4 and 4 fails (32 > 25).
bool LandsWithin(const float* wanted, const float* found, float radius, float climb)
{
    return distanceSquared2D(wanted, found) <= radius * radius && std::fabs(found[1] - wanted[1]) <= climb;
}
} // namespace

// The addition is done unsigned so that it wraps without signed overflow. Zero is skipped: after
// -1 the revision becomes 1, so a bumped revision is never 0.
void dtNavMesh::bumpConnectorRevision()
{
    ++m_ChangeCount;
    m_ConnectorRevision = int32_t(uint32_t(m_ConnectorRevision) + 1u);
    if (m_ConnectorRevision == 0)
        m_ConnectorRevision = 1;
}

// Takes over the pointers in `made`, storage included. Fields are copied one by one so that the
// slot's own pools survive with the capacity they have grown to; they are only rethreaded, which
// forgets the elements of the slot's former tile.
void dtNavMesh::createTileExtras(int slotIndex, const dtTileExtras& made)
{
    dtTileExtras& extras = m_TileExtras[slotIndex];
    extras.storage = made.storage;
    extras.polygonCount = made.polygonCount;
    extras.firstRuntimeLink = made.firstRuntimeLink;
    extras.portalEdges = made.portalEdges;
    std::memcpy(extras.portalStart, made.portalStart, sizeof(extras.portalStart));
    extras.borderEdges = made.borderEdges;
    std::memcpy(extras.borderWild, made.borderWild, sizeof(extras.borderWild));
    std::memcpy(extras.borderEnd, made.borderEnd, sizeof(extras.borderEnd));
    extras.borderMade = made.borderMade;
    RethreadPool(extras.linkPool);
    RethreadPool(extras.connectorPool);
    extras.firstConnector = -1;
}

// Must run while the slot's tile header is still set, since the header's cell is used to find the
// neighbours. The pools are not freed here; createTileExtras rethreads them for the slot's next
// tile.
void dtNavMesh::releaseTileExtras(int slotIndex)
{
    if (m_TileExtras == nullptr)
        return;
    const dtMeshTileHeader& header = *m_Tiles[slotIndex].header;
    const dtMeshTile* neighbours[kMaxTilesInCell];
    for (int side = 0; side < 8; ++side)
    {
        // Links in a neighbour carry the side as seen from that neighbour, so the match needs the
        // opposite one.
        const uint8_t intoReleased = uint8_t(oppositeSide(side));
        const int count = neighbourTilesAtCell(header.cellX, header.cellZ, side, neighbours, kMaxTilesInCell);
        for (int i = 0; i < count; ++i)
        {
            dtTileExtras& other = m_TileExtras[neighbours[i] - m_Tiles];
            for (int p = 0; p < other.polygonCount; ++p)
                RemoveRuntimeLinks(other.linkPool, other.firstRuntimeLink[p],
                                   [intoReleased](const dtPolyLink& link) { return link.side == intoReleased; });
        }
    }
    dtTileExtras& extras = m_TileExtras[slotIndex];
    // Only `storage` is freed; the other pointers are merely cleared. With polygonCount at 0,
    // later loops over this slot's polygons do nothing.
    dtDeallocate(extras.storage);
    extras.storage = nullptr;
    extras.polygonCount = 0;
    extras.firstRuntimeLink = nullptr;
    extras.firstConnector = -1;
    extras.portalEdges = nullptr;
    std::memset(extras.portalStart, 0, sizeof(extras.portalStart));
    extras.borderEdges = nullptr;
    std::memset(extras.borderWild, 0, sizeof(extras.borderWild));
    std::memset(extras.borderEnd, 0, sizeof(extras.borderEnd));
    extras.borderMade = 0;
}

// Returns the new connector's reference, or 0 on failure. The end must lie in the start's tile or
// in a tile of the adjacent cell towards it, and both points must land on the mesh within the
// agent's radius and climb. Just a `twoWay` of exactly 1 opens the way back.
dtPolyRef dtNavMesh::addRuntimeConnector(const float* start, const float* end, uint32_t userValue, uint8_t twoWay,
                                         uint8_t area)
{
    if (m_TileCount == 0 || area >= kAreaCount)
        return 0;
    // Layer 0 is the only one considered, here and for the neighbour below.
    const dtMeshTile* startTile = tileAtCell(cellCoordinate(start[0], m_Origin[0], m_TileSizeX),
                                             cellCoordinate(start[2], m_Origin[2], m_TileSizeZ), 0);
    if (startTile == nullptr)
        return 0;
    const dtMeshTileHeader& header = *startTile->header;
    const uint8_t side = sideOfPoint(end, header.boundsMin, header.boundsMax);
    const dtMeshTile* endTile = startTile;
    if (side != kNoSide)
    {
        endTile = nullptr;
        const dtMeshTile* neighbours[kMaxTilesInCell];
        const int count = neighbourTilesAtCell(header.cellX, header.cellZ, side, neighbours, kMaxTilesInCell);
        for (int i = 0; i < count && endTile == nullptr; ++i)
        {
            if (neighbours[i]->header->layer == 0)
                endTile = neighbours[i];
        }
        if (endTile == nullptr)
            return 0;
    }
    // Ordered x, y, z, so the climb is the vertical reach.
    const float extents[3] = {header.agentRadius, header.agentClimb, header.agentRadius};
    float startOnMesh[3], endOnMesh[3];
    const dtPolyRef startPolygon = findNearestPolyInTile(startTile, start, extents, startOnMesh);
    const dtPolyRef endPolygon = findNearestPolyInTile(endTile, end, extents, endOnMesh);
    if (startPolygon == 0 || endPolygon == 0)
        return 0;
    // The nearest point may sit in a corner of the search extents, farther away than the radius,
    // so the true distance is tested as well.
    if (!LandsWithin(start, startOnMesh, header.agentRadius, header.agentClimb) ||
        !LandsWithin(end, endOnMesh, header.agentRadius, header.agentClimb))
        return 0;

    const int startSlot = int(startTile - m_Tiles);
    const int endSlot = int(endTile - m_Tiles);
    dtTileExtras& startExtras = m_TileExtras[startSlot];
    // The extras must describe this very tile: firstRuntimeLink is indexed by polygon, and the
    // connector's number starts at the polygon count.
    if (startExtras.polygonCount != header.polygonCount)
        return 0;
    const int index = TakeElement(startExtras.connectorPool);
    if (index == -1)
        return 0;
    // The connector's polygon index must still fit the references.
    if (m_PolyBits < 32 && int64_t(header.polygonCount) + index >= (int64_t(1) << m_PolyBits))
    {
        ReturnElement(startExtras.connectorPool, index);
        return 0;
    }
    // With 100 polygons and 7 polygon bits, element 27 gets number 127, the last that fits;
    // element 28 would be 128 and is refused above.
    const dtPolyRef reference = encodePolyRef(startTile->salt, uint32_t(startSlot), uint32_t(header.polygonCount + index));

    dtRuntimeConnector& connector = startExtras.connectorPool.items[index];
    // A reused element still holds the values of its former connector.
    std::memset(&connector, 0, sizeof(connector));
    std::memcpy(connector.start, start, sizeof(connector.start));
    std::memcpy(connector.end, end, sizeof(connector.end));
    connector.radius = header.agentRadius;
    connector.costOverride = kNoCostOverride;
    connector.twoWay = twoWay;
    connector.side = side;
    connector.userValue = userValue;
    connector.firstLink = -1;
    std::memcpy(connector.startOnMesh, startOnMesh, sizeof(startOnMesh));
    std::memcpy(connector.endOnMesh, endOnMesh, sizeof(endOnMesh));
    // One bit for the area, the same form that setConnectorActive writes for built-in connectors.
    connector.flags = 1u << area;
    connector.area = area;
    // `next` serves both the free list and this list of live connectors; an element is on one of
    // them at a time.
    connector.next = startExtras.firstConnector;
    startExtras.firstConnector = index;

    // The link pools may move while links are taken: the connector is reached by its index.
    int32_t connectorLinks = -1;
    // The edge number records which end a link stands for, 0 for the start and 1 for the end.
    // offMeshEndPoints reads the direction of travel from it.
    AddRuntimeLink(startExtras.linkPool, connectorLinks, startPolygon, 0, kNoSide);
    AddRuntimeLink(startExtras.linkPool, connectorLinks, endPolygon, 1, kNoSide);
    startExtras.connectorPool.items[index].firstLink = connectorLinks;
    // The way in: runtimeStepAllowed lets a path enter the connector only from a polygon that
    // holds such a link.
    AddRuntimeLink(startExtras.linkPool, startExtras.firstRuntimeLink[polygonIndexOf(startPolygon)], reference, 0,
                   kNoSide);
    // A one-way connector still lists its end polygon, but that polygon gets no link back, so it
    // cannot be entered from there.
    if (twoWay == 1)
    {
        dtTileExtras& endExtras = m_TileExtras[endSlot];
        const uint32_t endIndex = polygonIndexOf(endPolygon);
        // Across a tile border the link carries the side that leads back to the start tile, which
        // lets releaseTileExtras strip it from the end tile when the start tile goes.
        if (endIndex < uint32_t(endExtras.polygonCount))
            AddRuntimeLink(endExtras.linkPool, endExtras.firstRuntimeLink[endIndex], reference, 1,
                           side == kNoSide ? kNoSide : uint8_t(oppositeSide(side)));
    }
    bumpConnectorRevision();
    return reference;
}

// A reference with an old salt, or one whose connector is no longer live, is ignored. The
// connector's own links lead to the polygons whose lists must be cleared, so those links are
// released last.
void dtNavMesh::removeRuntimeConnector(dtPolyRef reference)
{
    int slot, index;
    if (!decodeRuntimeConnectorRef(reference, slot, index) || m_Tiles[slot].salt != saltOf(reference))
        return;
    dtTileExtras& extras = m_TileExtras[slot];
    // Only a live connector is removed: one already on the free list stays there.
    int previous = -1;
    int live = extras.firstConnector;
    while (live != -1 && live != index)
    {
        previous = live;
        live = extras.connectorPool.items[live].next;
    }
    if (live == -1)
        return;
    for (int link = extras.connectorPool.items[index].firstLink; link != -1; link = extras.linkPool.items[link].next)
    {
        const dtPolyRef target = extras.linkPool.items[link].target;
        // An end polygon's tile may have left its slot since the connector was made; there is then
        // no list to clean.
        const uint32_t targetSlot = tileIndexOf(target);
        if (targetSlot >= uint32_t(m_TileCapacity) || m_Tiles[targetSlot].header == nullptr)
            continue;
        dtTileExtras& targetExtras = m_TileExtras[targetSlot];
        const uint32_t polygon = polygonIndexOf(target);
        if (polygon >= uint32_t(targetExtras.polygonCount))
            continue;
        // Matching the whole reference leaves the polygon's links to other connectors in place. If
        // both ends lie on one polygon, the second pass finds nothing more.
        RemoveRuntimeLinks(targetExtras.linkPool, targetExtras.firstRuntimeLink[polygon],
                           [reference](const dtPolyLink& candidate) { return candidate.target == reference; });
    }
    // Holding a reference is fine from here on: returning elements never moves a pool.
    dtRuntimeConnector& connector = extras.connectorPool.items[index];
    RemoveRuntimeLinks(extras.linkPool, connector.firstLink, [](const dtPolyLink&) { return true; });
    connector.firstLink = -1;
    // Unhooked before ReturnElement, which overwrites connector.next.
    if (previous == -1)
        extras.firstConnector = connector.next;
    else
        extras.connectorPool.items[previous].next = connector.next;
    ReturnElement(extras.connectorPool, index);
    bumpConnectorRevision();
}

// Tells a run-time connector's reference from a polygon's by its number: in a tile with 100
// polygons, 103 is pool element 3, while 99 is a real polygon and gives false. The outputs are
// written only on success. The salt is not compared, and an element within capacity need not be
// live.
bool dtNavMesh::decodeRuntimeConnectorRef(dtPolyRef reference, int& slotIndex, int& connectorIndex) const
{
    const uint32_t slot = tileIndexOf(reference);
    if (m_TileExtras == nullptr || slot >= uint32_t(m_TileCapacity) || m_Tiles[slot].header == nullptr)
        return false;
    const uint32_t polygon = polygonIndexOf(reference);
    const uint32_t polygonCount = uint32_t(m_Tiles[slot].header->polygonCount);
    if (polygon < polygonCount)
        return false;
    const uint32_t index = polygon - polygonCount;
    if (index >= uint32_t(m_TileExtras[slot].connectorPool.capacity))
        return false;
    slotIndex = int(slot);
    connectorIndex = int(index);
    return true;
}

// The pointer leads into the pool, so it may dangle once addRuntimeConnector grows that pool.
const dtRuntimeConnector* dtNavMesh::runtimeConnectorOf(dtPolyRef reference) const
{
    int slot, index;
    if (!decodeRuntimeConnectorRef(reference, slot, index))
        return nullptr;
    return &m_TileExtras[slot].connectorPool.items[index];
}

// Accepts a polygon's or a run-time connector's reference, as both kinds of list live in the
// tile's link pool. Numbers below the polygon count use the per-polygon heads, and the rest select
// a connector. Null means an empty list or a number out of range.
const dtPolyLink* dtNavMesh::firstRuntimeLinkOf(const dtMeshTile* tile, dtPolyRef reference) const
{
    if (m_TileExtras == nullptr || tile == nullptr)
        return nullptr;
    const dtTileExtras& extras = m_TileExtras[tile - m_Tiles];
    const uint32_t polygon = polygonIndexOf(reference);
    int index = -1;
    if (polygon < uint32_t(extras.polygonCount))
        index = extras.firstRuntimeLink[polygon];
    else if (polygon - uint32_t(extras.polygonCount) < uint32_t(extras.connectorPool.capacity))
        index = extras.connectorPool.items[polygon - uint32_t(extras.polygonCount)].firstLink;
    return index == -1 ? nullptr : &extras.linkPool.items[index];
}

// `tile` must be the one the link came from, because `next` is an index into that tile's pool.
const dtPolyLink* dtNavMesh::nextRuntimeLink(const dtMeshTile* tile, const dtPolyLink* link) const
{
    if (m_TileExtras == nullptr || tile == nullptr || link == nullptr || link->next == -1)
        return nullptr;
    return &m_TileExtras[tile - m_Tiles].linkPool.items[link->next];
}

// Restricts a single kind of step, from something other than a run-time connector into one; every
// other step is allowed. For a two-way 0 connector from A to B, entering from A finds the link,
// while entering from B finds none and is refused.
bool dtNavMesh::runtimeStepAllowed(dtPolyRef from, dtPolyRef to) const
{
    int slot, index;
    // Both calls write the same slot and index; neither value is used afterwards.
    if (!decodeRuntimeConnectorRef(to, slot, index) || decodeRuntimeConnectorRef(from, slot, index))
        return true;
    const uint32_t fromSlot = tileIndexOf(from);
    if (fromSlot >= uint32_t(m_TileCapacity))
        return false;
    const dtMeshTile* tile = &m_Tiles[fromSlot];
    for (const dtPolyLink* link = firstRuntimeLinkOf(tile, from); link != nullptr; link = nextRuntimeLink(tile, link))
    {
        if (link->target == to)
            return true;
    }
    return false;
}

// Every link and connector goes at once, so no list is searched: heads are reset and the pools
// rethreaded, keeping their memory for later connectors.
void dtNavMesh::clearRuntimeConnectors()
{
    if (m_TileExtras == nullptr)
        return;
    for (int i = 0; i < m_TileCapacity; ++i)
    {
        dtTileExtras& extras = m_TileExtras[i];
        for (int p = 0; p < extras.polygonCount; ++p)
            extras.firstRuntimeLink[p] = -1;
        RethreadPool(extras.linkPool);
        RethreadPool(extras.connectorPool);
        extras.firstConnector = -1;
    }
    // Paths through the forgotten connectors must be planned again.
    bumpConnectorRevision();
}

// Gives the two points in the order of travel, judged by the polygon the path comes from. A
// run-time connector fails when `previous` is neither of its ends; a built-in one is then taken
// backwards if it has a start link.
dtResult dtNavMesh::offMeshEndPoints(dtPolyRef previous, dtPolyRef connectorRef, float* start, float* end) const
{
    int slot, index;
    if (decodeRuntimeConnectorRef(connectorRef, slot, index))
    {
        const dtTileExtras& extras = m_TileExtras[slot];
        const dtRuntimeConnector& connector = extras.connectorPool.items[index];
        for (int link = connector.firstLink; link != -1; link = extras.linkPool.items[link].next)
        {
            const dtPolyLink& candidate = extras.linkPool.items[link];
            if (candidate.target != previous)
                continue;
            if (candidate.edge > 1)
                return dtResultFailed;
            // These are the points snapped to the mesh, not the ones the caller asked for.
            const float* from = candidate.edge == 0 ? connector.startOnMesh : connector.endOnMesh;
            const float* to = candidate.edge == 0 ? connector.endOnMesh : connector.startOnMesh;
            std::memcpy(start, from, sizeof(float) * 3);
            std::memcpy(end, to, sizeof(float) * 3);
            return dtResultDone;
        }
        return dtResultFailed;
    }
    const dtMeshTile* tile;
    const dtMeshPoly* polygon;
    if (dtFailed(resolvePolyRef(connectorRef, &tile, &polygon)) || !polygon->isConnector())
        return dtResultFailed;
    // Only the link at edge 0, the start, decides: travel is forward if it leads to `previous`,
    // backward otherwise. Without such a link, forward stands.
    bool forward = true;
    for (int link = polygon->firstLink; link != -1; link = tile->links[link].next)
    {
        if (tile->links[link].edge == 0)
        {
            forward = tile->links[link].target == previous;
            break;
        }
    }
    const float* v0 = tileVertex(*tile, *polygon, 0);
    const float* v1 = tileVertex(*tile, *polygon, 1);
    std::memcpy(start, forward ? v0 : v1, sizeof(float) * 3);
    std::memcpy(end, forward ? v1 : v0, sizeof(float) * 3);
    return dtResultDone;
}

// Either output may be null when the caller does not need it, and both stay untouched on failure.
bool dtNavMesh::offMeshConnectorOf(dtPolyRef reference, const dtOffMeshConnector** connector,
                                   const dtMeshPoly** polygon) const
{
    const dtMeshTile* tile;
    const dtMeshPoly* found;
    if (dtFailed(resolvePolyRef(reference, &tile, &found)) || !found->isConnector())
        return false;
    // Connector records follow the order of their polygons: with the first such polygon at 90,
    // polygon 92 has record 2. The signed 64-bit type lets a lower polygon come out negative
    // instead of wrapping.
    const int64_t k = int64_t(polygonIndexOf(reference)) - tile->header->firstOffMeshPolygon;
    if (k < 0 || k >= tile->header->offMeshCount)
        return false;
    if (connector != nullptr)
        *connector = &tile->offMeshConnectors[k];
    if (polygon != nullptr)
        *polygon = found;
    return true;
}

// Handles built-in connectors only. The revision stays as it is, so it does not signal a new user
// value.
dtResult dtNavMesh::setConnectorUserValue(dtPolyRef reference, uint32_t value)
{
    const dtOffMeshConnector* connector;
    if (!offMeshConnectorOf(reference, &connector, nullptr))
        return dtResultFailed;
    const_cast<dtOffMeshConnector*>(connector)->userValue = value;
    return dtResultDone;
}

// Active means the single bit of the polygon's area, so area 3 gives flags 8; inactive means no
// flags at all. Any other flag bits are lost.
dtResult dtNavMesh::setConnectorActive(dtPolyRef reference, bool active)
{
    const dtMeshPoly* polygon;
    if (!offMeshConnectorOf(reference, nullptr, &polygon))
        return dtResultFailed;
    const_cast<dtMeshPoly*>(polygon)->flags = active ? 1u << polygon->area() : 0u;
    bumpConnectorRevision();
    return dtResultDone;
}

dtResult dtNavMesh::setConnectorCost(dtPolyRef reference, float cost)
{
    // Zero is a real cost. A negative value clears the override, and so does NaN, for which the
    // comparison is false.
    const float stored = cost >= 0.0f ? cost : kNoCostOverride;
    if (const dtRuntimeConnector* runtime = runtimeConnectorOf(reference))
        const_cast<dtRuntimeConnector*>(runtime)->costOverride = stored;
    else
    {
        const dtOffMeshConnector* connector;
        if (!offMeshConnectorOf(reference, &connector, nullptr))
            return dtResultFailed;
        const_cast<dtOffMeshConnector*>(connector)->costOverride = stored;
    }
    bumpConnectorRevision();
    return dtResultDone;
}

// Run-time connectors are tried first, then the built-in records; `value` is left alone on
// failure.
dtResult dtNavMesh::connectorUserValue(dtPolyRef reference, uint32_t& value) const
{
    if (const dtRuntimeConnector* runtime = runtimeConnectorOf(reference))
    {
        value = runtime->userValue;
        return dtResultDone;
    }
    const dtOffMeshConnector* connector;
    if (!offMeshConnectorOf(reference, &connector, nullptr))
        return dtResultFailed;
    value = connector->userValue;
    return dtResultDone;
}

// The connector's position among its tile's built-in ones, the number connectorRefInTile takes; -1
// when the reference is not one of them.
int dtNavMesh::connectorIndexOf(dtPolyRef reference) const
{
    const dtMeshTile* tile;
    const dtMeshPoly* polygon;
    if (!offMeshConnectorOf(reference, nullptr, &polygon))
        return -1;
    // The unchecked lookup is enough, since offMeshConnectorOf has just validated the reference.
    resolvePolyRefUnchecked(reference, &tile, &polygon);
    return int(polygonIndexOf(reference)) - tile->header->firstOffMeshPolygon;
}

// Both indices must be in range on entry; only an empty slot is answered with 0. The polygon
// number is merged by OR, which relies on the tile handle having its polygon bits clear.
dtPolyRef dtNavMesh::connectorRefInTile(int slotIndex, int connectorIndex) const
{
    const dtMeshTile& tile = m_Tiles[slotIndex];
    if (tile.header == nullptr)
        return 0;
    return handleOfTile(&tile) | uint32_t(tile.header->firstOffMeshPolygon + connectorIndex);
}
