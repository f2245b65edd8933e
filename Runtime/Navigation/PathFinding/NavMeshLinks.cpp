// The links a tile gets when it is inserted: inside itself, across the
// borders to the tiles around it, and through off-mesh connectors. Link slots
// come from the free list inside each block; when none is left the link is
// simply not made.
#include "Runtime/Navigation/PathFinding/NavMesh.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float kBorderTolerance = 0.01f;

int AllocateLink(dtMeshTile& tile)
{
    const int index = tile.firstFreeLink;
    if (index != -1)
        tile.firstFreeLink = tile.links[index].next;
    return index;
}

void FreeLink(dtMeshTile& tile, int index)
{
    tile.links[index].next = tile.firstFreeLink;
    tile.firstFreeLink = index;
}

// Puts a new link at the head of a polygon's list; false when no slot is left.
bool AddLink(dtMeshTile& tile, dtMeshPoly& polygon, dtPolyRef target, uint8_t edge, uint8_t side)
{
    const int index = AllocateLink(tile);
    if (index == -1)
        return false;
    pushLink(tile.links, index, polygon.firstLink, target, edge, side);
    return true;
}

inline uint8_t RangeByte(float t)
{
    if (!(t > 0.0f))
        return 0;
    if (t > 1.0f)
        return 255;
    return uint8_t(t * 255.0f);
}

// An edge's end points projected on a tile border: (z, y) for sides 0 and 4,
// (x, y) for 2 and 6, ordered by the first coordinate; (0, 0) twice otherwise.
void BorderSlab(const float* va, const float* vb, int side, float* slabMin, float* slabMax)
{
    int axis = -1;
    if (side == 0 || side == 4)
        axis = 2;
    else if (side == 2 || side == 6)
        axis = 0;
    if (axis < 0)
    {
        slabMin[0] = slabMin[1] = slabMax[0] = slabMax[1] = 0.0f;
        return;
    }
    slabMin[0] = va[axis];
    slabMin[1] = va[1];
    slabMax[0] = vb[axis];
    slabMax[1] = vb[1];
    if (slabMin[0] > slabMax[0])
    {
        std::swap(slabMin[0], slabMax[0]);
        std::swap(slabMin[1], slabMax[1]);
    }
}

float BorderCoordinate(const float* v, int side)
{
    if (side == 0 || side == 4)
        return v[0];
    if (side == 2 || side == 6)
        return v[2];
    return 0.0f;
}

// Two slabs connect where their overlap along the border is not empty and their
// heights cross, or differ by at most twice the climb at one end of it. Each
// slab's height is the line slope × along + offset through its end points.
bool SlabsConnect(const float* aMin, const float* aMax, float aSlope, float aOffset, const dtBorderEdge& b,
                  float climb)
{
    const float low = maxNumber(aMin[0] + kBorderTolerance, b.low[0] + kBorderTolerance);
    const float high = minNumber(aMax[0] - kBorderTolerance, b.high[0] - kBorderTolerance);
    if (low > high)
        return false;
    const float d1 = (b.slope * low + b.offset) - (aSlope * low + aOffset);
    const float d2 = (b.slope * high + b.offset) - (aSlope * high + aOffset);
    if (d1 * d2 < 0.0f)
        return true;
    const float threshold = (climb * 2.0f) * (climb * 2.0f);
    return d1 * d1 <= threshold || d2 * d2 <= threshold;
}

// The line of a slab's height over the along coordinate.
inline void SlabLine(const float* slabMin, const float* slabMax, float& slope, float& offset)
{
    slope = (slabMax[1] - slabMin[1]) / (slabMax[0] - slabMin[0]);
    offset = slabMin[1] - slope * slabMin[0];
}

// Each portal edge on one of the tile's four borders (the even sides), in
// polygon and edge order: visit(border, edge).
template <class Visit>
void ForEachPortalEdge(const dtMeshTileHeader& header, const dtMeshPoly* polygons, Visit&& visit)
{
    for (int p = 0; p < header.polygonCount; ++p)
    {
        const dtMeshPoly& polygon = polygons[p];
        for (int e = 0; e < polygon.vertexCount; ++e)
        {
            const uint16_t code = polygon.neighbours[e];
            const int side = code & 0xFF;
            if ((code & kPortalFlag) == 0 || side >= 8 || side % 2 != 0)
                continue;
            visit(side / 2,
                  dtPortalEdge{uint16_t(p), uint8_t(e), uint8_t(code == uint16_t(kPortalFlag | side) ? 1 : 0)});
        }
    }
}
} // namespace

void dtNavMesh::linkOwnConnectors(dtMeshTile& tile)
{
    const dtPolyRef base = handleOfTile(&tile);
    for (int k = 0; k < tile.header->offMeshCount; ++k)
    {
        const dtOffMeshConnector& connector = tile.offMeshConnectors[k];
        dtMeshPoly& connectorPolygon = tile.polygons[connector.polygon];
        const float extents[3] = {connector.radius, tile.header->agentClimb, connector.radius};
        for (int end = 0; end < 2; ++end)
        {
            if (end == 1 && connector.side != kNoSide)
                continue;
            const float* point = end == 0 ? connector.start : connector.end;
            float nearest[3];
            const dtPolyRef landing = findNearestPolyInTile(&tile, point, extents, nearest);
            if (landing == 0 || distanceSquared2D(point, nearest) > connector.radius * connector.radius)
                continue;
            std::memcpy(&tile.vertices[connectorPolygon.vertexIndices[end] * 3], nearest, sizeof(nearest));
            AddLink(tile, connectorPolygon, landing, uint8_t(end), kNoSide);
            if (end == 0 || (connector.connectorFlags & kConnectorTwoWay) != 0)
                AddLink(tile, tile.polygons[polygonIndexOf(landing)], base | connector.polygon, kConnectorEdge,
                        kNoSide);
        }
    }
}

namespace
{
// The vertex an edge ends at (without a division).
inline int NextVertex(const dtMeshPoly& polygon, int edge)
{
    return edge + 1 < polygon.vertexCount ? edge + 1 : 0;
}

bool SlabIsFinite(const float* low, const float* high, float position)
{
    return std::isfinite(low[0]) && std::isfinite(low[1]) && std::isfinite(high[0]) && std::isfinite(high[1]) &&
           std::isfinite(position);
}

// The exact edges among a side's portal edges, projected on the side's border:
// the finite ones from `into` on, sorted along the border with the reach so
// far, then the others. Returns where the others start; `into` + exact count
// is where they end.
int32_t IndexBorder(const dtMeshPoly* polygons, const float* vertices, const dtPortalEdge* portals, int32_t count,
                    int side, dtBorderEdge* into, int32_t& end)
{
    auto project = [&](const dtPortalEdge& portal, dtBorderEdge& slab) {
        const dtMeshPoly& polygon = polygons[portal.polygon];
        const float* va = &vertices[polygon.vertexIndices[portal.edge] * 3];
        const float* vb = &vertices[polygon.vertexIndices[NextVertex(polygon, portal.edge)] * 3];
        BorderSlab(va, vb, side, slab.low, slab.high);
        slab.position = BorderCoordinate(va, side);
        SlabLine(slab.low, slab.high, slab.slope, slab.offset);
        slab.polygon = portal.polygon;
        slab.edge = portal.edge;
        slab.unused = 0;
        return SlabIsFinite(slab.low, slab.high, slab.position);
    };
    int32_t sorted = 0;
    int32_t wild = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (portals[i].exact == 0)
            continue;
        if (project(portals[i], into[sorted]))
            ++sorted;
        else
            ++wild;
    }
    std::sort(into, into + sorted,
              [](const dtBorderEdge& a, const dtBorderEdge& b) { return a.low[0] < b.low[0]; });
    float reach = -std::numeric_limits<float>::infinity();
    for (int32_t i = 0; i < sorted; ++i)
    {
        reach = std::max(reach, into[i].high[0]);
        into[i].reach = reach;
    }
    end = sorted + wild;
    if (wild > 0)
    {
        // Rare: projected again, to go after the sorted ones.
        int32_t next = sorted;
        for (int32_t i = 0; i < count; ++i)
        {
            dtBorderEdge slab;
            if (portals[i].exact == 0 || project(portals[i], slab))
                continue;
            slab.reach = std::numeric_limits<float>::infinity();
            into[next++] = slab;
        }
    }
    return sorted;
}
// Projects and sorts one border of a tile (0 to 3 for sides 0, 2, 4 and 6)
// unless that is done.
void MakeBorder(const dtMeshTile& tile, dtTileExtras& extras, int border)
{
    if ((extras.borderMade >> border & 1) != 0)
        return;
    const int32_t start = extras.portalStart[border];
    int32_t end = 0;
    const int32_t wild = IndexBorder(tile.polygons, tile.vertices, &extras.portalEdges[start],
                                     extras.portalStart[border + 1] - start, border * 2, &extras.borderEdges[start], end);
    extras.borderWild[border] = start + wild;
    extras.borderEnd[border] = start + end;
    extras.borderMade = uint8_t(extras.borderMade | 1u << border);
}
} // namespace

bool dtNavMesh::indexTile(const dtMeshTileHeader& header, const dtMeshPoly* polygons,
                          const dtPortalEdgeList& portals, dtTileExtras& extras)
{
    extras.portalStart[0] = 0;
    bool fits = true;
    for (int s = 0; s < 4; ++s)
    {
        extras.portalStart[s + 1] = extras.portalStart[s] + portals.counts[s];
        fits = fits && portals.counts[s] <= dtPortalEdgeList::kBuffered;
    }
    const size_t edges = size_t(extras.portalStart[4]);
    const size_t polygonCount = size_t(header.polygonCount);
    // Border edges first: they need the strictest alignment of the three.
    const size_t size = sizeof(dtBorderEdge) * edges + sizeof(int32_t) * polygonCount + sizeof(dtPortalEdge) * edges;
    if (size == 0)
        return true;
    unsigned char* storage = static_cast<unsigned char*>(dtAllocate(size));
    if (storage == nullptr)
        return false;
    extras.storage = storage;
    extras.borderEdges = edges > 0 ? reinterpret_cast<dtBorderEdge*>(storage) : nullptr;
    extras.firstRuntimeLink =
        polygonCount > 0 ? reinterpret_cast<int32_t*>(storage + sizeof(dtBorderEdge) * edges) : nullptr;
    extras.portalEdges = edges > 0 ? reinterpret_cast<dtPortalEdge*>(storage + sizeof(dtBorderEdge) * edges +
                                                                      sizeof(int32_t) * polygonCount)
                                   : nullptr;
    extras.polygonCount = header.polygonCount;
    for (size_t p = 0; p < polygonCount; ++p)
        extras.firstRuntimeLink[p] = -1;
    if (edges == 0)
        return true;
    if (fits)
    {
        for (int s = 0; s < 4; ++s)
            if (portals.counts[s] > 0)
                std::memcpy(&extras.portalEdges[extras.portalStart[s]], portals.edges[s],
                            sizeof(dtPortalEdge) * size_t(portals.counts[s]));
    }
    else
    {
        int32_t next[4];
        std::memcpy(next, extras.portalStart, sizeof(next));
        ForEachPortalEdge(header, polygons,
                          [&](int border, const dtPortalEdge& edge) { extras.portalEdges[next[border]++] = edge; });
    }
    for (int s = 0; s < 4; ++s)
        extras.borderWild[s] = extras.borderEnd[s] = extras.portalStart[s];
    extras.borderMade = 0;
    return true;
}

namespace
{
// The first `kMax` polygons, by index, that an edge meets across the border,
// each with its first meeting edge: the links an edge gets.
struct BorderMatches
{
    static constexpr int kMax = 4;
    int count = 0;
    uint16_t polygon[kMax];
    uint8_t edge[kMax];
    float range[kMax * 2];

    void offer(uint16_t p, uint8_t e, float low, float high)
    {
        int at = 0;
        while (at < count && polygon[at] < p)
            ++at;
        if (at < count && polygon[at] == p)
        {
            if (e < edge[at])
            {
                edge[at] = e;
                range[at * 2] = low;
                range[at * 2 + 1] = high;
            }
            return;
        }
        if (at == kMax)
            return;
        const int last = count < kMax ? count : kMax - 1;
        for (int k = last; k > at; --k)
        {
            polygon[k] = polygon[k - 1];
            edge[k] = edge[k - 1];
            range[k * 2] = range[(k - 1) * 2];
            range[k * 2 + 1] = range[(k - 1) * 2 + 1];
        }
        polygon[at] = p;
        edge[at] = e;
        range[at * 2] = low;
        range[at * 2 + 1] = high;
        if (count < kMax)
            ++count;
    }
};

// Calls visit(edge) for every sorted edge of a border whose overlap with
// [aMin, aMax] along it is not empty (all of them when that slab is not
// finite), and for every edge that could not be sorted.
template <class Visit>
void ForEachOverlapping(const dtBorderEdge* sorted, const dtBorderEdge* wild, const dtBorderEdge* end,
                        const float* aMin, const float* aMax, Visit&& visit)
{
    if (!SlabIsFinite(aMin, aMax, 0.0f))
    {
        for (const dtBorderEdge* edge = sorted; edge != wild; ++edge)
            visit(*edge);
    }
    else
    {
        // Past `first` every edge ends beyond the start; the scan stops at
        // the first edge that starts beyond the end.
        const float start = aMin[0] + kBorderTolerance;
        const float stop = aMax[0] - kBorderTolerance;
        const dtBorderEdge* first = std::partition_point(
            sorted, wild, [start](const dtBorderEdge& edge) { return edge.reach - kBorderTolerance < start; });
        for (const dtBorderEdge* edge = first; edge != wild && !(edge->low[0] + kBorderTolerance > stop); ++edge)
            visit(*edge);
    }
    for (const dtBorderEdge* edge = wild; edge != end; ++edge)
        visit(*edge);
}
} // namespace

void dtNavMesh::linkTileToNeighbour(dtMeshTile& tile, const dtMeshTile& target, int side)
{
    // Only straight sides have a border to link across; a diagonal side's
    // edges project to nothing.
    if (side != -1 && (side < 0 || side > 7 || side % 2 != 0))
        return;
    // Both tiles' portal edges were listed when they were inserted (before any linking).
    const dtTileExtras& own = m_TileExtras[&tile - m_Tiles];
    dtTileExtras& other = m_TileExtras[&target - m_Tiles];
    const dtPolyRef targetBase = handleOfTile(&target);
    const float climb = target.header->agentClimb;

    auto linkEdge = [&](dtMeshPoly& polygon, int edge, int direction) {
        const int targetSide = oppositeSide(direction);
        if (targetSide % 2 != 0)
            return;
        const int border = targetSide / 2;
        MakeBorder(target, other, border);
        const dtBorderEdge* sorted = other.borderEdges + other.portalStart[border];
        const dtBorderEdge* wild = other.borderEdges + other.borderWild[border];
        const dtBorderEdge* end = other.borderEdges + other.borderEnd[border];
        if (sorted == end)
            return;
        const float* va = tileVertex(tile, polygon, edge);
        const float* vb = tileVertex(tile, polygon, NextVertex(polygon, edge));
        float aMin[2], aMax[2];
        BorderSlab(va, vb, targetSide, aMin, aMax);
        const float aPosition = BorderCoordinate(va, targetSide);
        float aSlope, aOffset;
        SlabLine(aMin, aMax, aSlope, aOffset);
        BorderMatches matches;
        ForEachOverlapping(sorted, wild, end, aMin, aMax, [&](const dtBorderEdge& slab) {
            if (std::fabs(aPosition - slab.position) > kBorderTolerance ||
                !SlabsConnect(aMin, aMax, aSlope, aOffset, slab, climb))
                return;
            matches.offer(slab.polygon, slab.edge, maxNumber(aMin[0], slab.low[0]), minNumber(aMax[0], slab.high[0]));
        });
        for (int k = 0; k < matches.count; ++k)
        {
            if (!AddLink(tile, polygon, targetBase | uint32_t(matches.polygon[k]), uint8_t(edge), uint8_t(direction)))
                continue;
            dtPolyLink& link = tile.links[polygon.firstLink];
            const int axis = (direction == 0 || direction == 4) ? 2 : 0;
            float tMin = (matches.range[k * 2] - va[axis]) / (vb[axis] - va[axis]);
            float tMax = (matches.range[k * 2 + 1] - va[axis]) / (vb[axis] - va[axis]);
            if (tMin > tMax)
                std::swap(tMin, tMax);
            link.rangeMin = RangeByte(tMin);
            link.rangeMax = RangeByte(tMax);
        }
    };

    if (side != -1)
    {
        // The indexed edges of the side, in polygon and edge order.
        for (int32_t i = own.portalStart[side / 2]; i < own.portalStart[side / 2 + 1]; ++i)
        {
            const dtPortalEdge& portal = own.portalEdges[i];
            linkEdge(tile.polygons[portal.polygon], portal.edge, side);
        }
        return;
    }
    // Tiles of one cell: every portal edge, whatever its side.
    for (int p = 0; p < tile.header->polygonCount; ++p)
    {
        dtMeshPoly& polygon = tile.polygons[p];
        for (int edge = 0; edge < polygon.vertexCount; ++edge)
        {
            const uint16_t code = polygon.neighbours[edge];
            if ((code & kPortalFlag) != 0)
                linkEdge(polygon, edge, code & 0xFF);
        }
    }
}

void dtNavMesh::linkConnectorsToNeighbour(dtMeshTile& tile, dtMeshTile& target, int side)
{
    // Tiles of the same cell join the connectors that end in the cell itself.
    const int opposite = side == -1 ? kNoSide : oppositeSide(side);
    const dtPolyRef targetBase = handleOfTile(&target);
    for (int k = 0; k < target.header->offMeshCount; ++k)
    {
        const dtOffMeshConnector& connector = target.offMeshConnectors[k];
        if (connector.side != opposite)
            continue;
        dtMeshPoly& connectorPolygon = target.polygons[connector.polygon];
        const float extents[3] = {connector.radius, target.header->agentClimb, connector.radius};
        float nearest[3];
        const dtPolyRef landing = findNearestPolyInTile(&tile, connector.end, extents, nearest);
        if (landing == 0 || distanceSquared2D(connector.end, nearest) > connector.radius * connector.radius)
            continue;
        std::memcpy(&target.vertices[connectorPolygon.vertexIndices[1] * 3], nearest, sizeof(nearest));
        AddLink(target, connectorPolygon, landing, 1, uint8_t(opposite));
        if ((connector.connectorFlags & kConnectorTwoWay) != 0)
            AddLink(tile, tile.polygons[polygonIndexOf(landing)], targetBase | connector.polygon, kConnectorEdge,
                    uint8_t(side));
    }
}

void dtNavMesh::unlinkTileFromNeighbour(dtMeshTile& tile, const dtMeshTile& target)
{
    // Every link into another tile leads out of this one, so the target's slot
    // alone tells them apart (a same-cell connector's links carry no side).
    const uint32_t targetIndex = uint32_t(&target - m_Tiles);
    for (int p = 0; p < tile.header->polygonCount; ++p)
    {
        dtMeshPoly& polygon = tile.polygons[p];
        int previous = -1;
        int index = polygon.firstLink;
        while (index != -1)
        {
            const int next = tile.links[index].next;
            if (tileIndexOf(tile.links[index].target) == targetIndex)
            {
                if (previous == -1)
                    polygon.firstLink = next;
                else
                    tile.links[previous].next = next;
                FreeLink(tile, index);
            }
            else
            {
                previous = index;
            }
            index = next;
        }
    }
}
