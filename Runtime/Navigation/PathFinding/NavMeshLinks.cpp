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
#include <vector>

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
// heights cross, or differ by at most twice the climb at one end of it.
bool SlabsConnect(const float* aMin, const float* aMax, const float* bMin, const float* bMax, float climb)
{
    const float low = std::fmax(aMin[0] + kBorderTolerance, bMin[0] + kBorderTolerance);
    const float high = std::fmin(aMax[0] - kBorderTolerance, bMax[0] - kBorderTolerance);
    if (low > high)
        return false;
    const float aSlope = (aMax[1] - aMin[1]) / (aMax[0] - aMin[0]);
    const float aOffset = aMin[1] - aSlope * aMin[0];
    const float bSlope = (bMax[1] - bMin[1]) / (bMax[0] - bMin[0]);
    const float bOffset = bMin[1] - bSlope * bMin[0];
    const float d1 = (bSlope * low + bOffset) - (aSlope * low + aOffset);
    const float d2 = (bSlope * high + bOffset) - (aSlope * high + aOffset);
    if (d1 * d2 < 0.0f)
        return true;
    const float threshold = (climb * 2.0f) * (climb * 2.0f);
    return d1 * d1 <= threshold || d2 * d2 <= threshold;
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

void dtNavMesh::linkInternal(dtMeshTile& tile)
{
    // The block's link slots are all free here: they are handed out in order,
    // as the free list would, and the rest are chained into it afterwards.
    const dtPolyRef base = handleOfTile(&tile);
    const int32_t capacity = tile.header->linkCapacity;
    dtPolyLink* const links = tile.links;
    int32_t used = 0;
    for (int p = 0; p < tile.header->polygonCount; ++p)
    {
        dtMeshPoly& polygon = tile.polygons[p];
        int32_t head = -1;
        if (!polygon.isConnector())
        {
            for (int edge = polygon.vertexCount - 1; edge >= 0 && used < capacity; --edge)
            {
                const uint16_t code = polygon.neighbours[edge];
                if (code == 0 || (code & kPortalFlag) != 0)
                    continue;
                pushLink(links, used, head, base | uint32_t(code - 1), uint8_t(edge), kNoSide);
                ++used;
            }
        }
        polygon.firstLink = head;
    }
    for (int32_t i = used; i < capacity; ++i)
        links[i].next = i + 1 < capacity ? i + 1 : -1;
    tile.firstFreeLink = used < capacity ? used : -1;
}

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

bool dtNavMesh::indexPortalEdges(const dtMeshTileHeader& header, const dtMeshPoly* polygons, dtTileExtras& extras)
{
    // One pass into buffers on the stack when the sides' edges fit them (a
    // tile's border rarely has more), a counting pass first otherwise.
    constexpr int32_t kBuffered = 128;
    dtPortalEdge buffered[4][kBuffered];
    int32_t counts[4] = {0, 0, 0, 0};
    bool fits = true;
    ForEachPortalEdge(header, polygons, [&](int border, const dtPortalEdge& edge) {
        int32_t& count = counts[border];
        if (count < kBuffered)
            buffered[border][count] = edge;
        else
            fits = false;
        ++count;
    });
    extras.portalStart[0] = 0;
    for (int s = 0; s < 4; ++s)
        extras.portalStart[s + 1] = extras.portalStart[s] + counts[s];
    const int32_t total = extras.portalStart[4];
    extras.portalEdges = nullptr;
    if (total == 0)
        return true;
    extras.portalEdges = static_cast<dtPortalEdge*>(dtAllocate(sizeof(dtPortalEdge) * size_t(total)));
    if (extras.portalEdges == nullptr)
    {
        std::memset(extras.portalStart, 0, sizeof(extras.portalStart));
        return false;
    }
    if (fits)
    {
        for (int s = 0; s < 4; ++s)
            if (counts[s] > 0)
                std::memcpy(&extras.portalEdges[extras.portalStart[s]], buffered[s],
                            sizeof(dtPortalEdge) * size_t(counts[s]));
        return true;
    }
    int32_t next[4];
    std::memcpy(next, extras.portalStart, sizeof(next));
    ForEachPortalEdge(header, polygons,
                      [&](int border, const dtPortalEdge& edge) { extras.portalEdges[next[border]++] = edge; });
    return true;
}

namespace
{
// One portal edge of the tile linked to, projected on the border.
struct BorderSlabEdge
{
    float low[2];
    float high[2];
    float position;
    uint16_t polygon;
    uint8_t edge;
};

// An array that lives inside its owner up to N elements and on the heap past
// that; reserve() sets the capacity push_back may use.
template <class T, size_t N>
class ShortArray
{
public:
    void clear() { m_Size = 0; }
    void reserve(size_t count)
    {
        if (count > N && m_Heap.size() < count)
            m_Heap.resize(count);
        m_Data = count > N ? m_Heap.data() : m_Inline;
    }
    void push_back(const T& value) { m_Data[m_Size++] = value; }
    size_t size() const { return m_Size; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    const T& operator[](size_t i) const { return m_Data[i]; }

private:
    T m_Inline[N];
    std::vector<T> m_Heap;
    T* m_Data = m_Inline;
    size_t m_Size = 0;
};

bool SlabIsFinite(const float* low, const float* high, float position)
{
    return std::isfinite(low[0]) && std::isfinite(low[1]) && std::isfinite(high[0]) && std::isfinite(high[1]) &&
           std::isfinite(position);
}

// The portal edges of the tile linked to on one side, sorted along the border
// by where they start, with the furthest end reached so far, so that an edge
// meets only the few that can overlap it. Edges with a coordinate that is not
// finite cannot be sorted: they are tried against every edge.
class BorderIndex
{
public:
    void build(const dtMeshTile& tile, const dtTileExtras& extras, int side)
    {
        m_Sorted.clear();
        m_Wild.clear();
        m_Reach.clear();
        m_Side = side;
        if (side < 0 || side > 7 || side % 2 != 0 || extras.portalEdges == nullptr)
            return;
        const size_t count = size_t(extras.portalStart[side / 2 + 1] - extras.portalStart[side / 2]);
        m_Sorted.reserve(count);
        m_Wild.reserve(count);
        m_Reach.reserve(count);
        for (int32_t i = extras.portalStart[side / 2]; i < extras.portalStart[side / 2 + 1]; ++i)
        {
            const dtPortalEdge& portal = extras.portalEdges[i];
            if (portal.exact == 0)
                continue;
            const dtMeshPoly& polygon = tile.polygons[portal.polygon];
            BorderSlabEdge slab;
            const float* vc = tileVertex(tile, polygon, portal.edge);
            const float* vd = tileVertex(tile, polygon, (portal.edge + 1) % polygon.vertexCount);
            BorderSlab(vc, vd, side, slab.low, slab.high);
            slab.position = BorderCoordinate(vc, side);
            slab.polygon = portal.polygon;
            slab.edge = portal.edge;
            (SlabIsFinite(slab.low, slab.high, slab.position) ? m_Sorted : m_Wild).push_back(slab);
        }
        std::sort(m_Sorted.begin(), m_Sorted.end(),
                  [](const BorderSlabEdge& a, const BorderSlabEdge& b) { return a.low[0] < b.low[0]; });
        float reach = -std::numeric_limits<float>::infinity();
        for (const BorderSlabEdge& slab : m_Sorted)
        {
            reach = std::max(reach, slab.high[0]);
            m_Reach.push_back(reach);
        }
    }

    int side() const { return m_Side; }

    // Calls visit(slab) for every edge whose overlap with [aMin, aMax] along
    // the border is not empty, and for every edge that could not be sorted.
    template <class Visit> void overlapping(const float* aMin, const float* aMax, Visit&& visit) const
    {
        if (!SlabIsFinite(aMin, aMax, 0.0f))
        {
            for (const BorderSlabEdge& slab : m_Sorted)
                visit(slab);
        }
        else
        {
            // Past `first` every edge ends beyond the start; the scan stops
            // at the first edge that starts beyond the end.
            const float start = aMin[0] + kBorderTolerance;
            const float end = aMax[0] - kBorderTolerance;
            const size_t first = size_t(
                std::partition_point(m_Reach.begin(), m_Reach.end(),
                                     [start](float reach) { return reach - kBorderTolerance < start; }) -
                m_Reach.begin());
            for (size_t i = first; i < m_Sorted.size() && !(m_Sorted[i].low[0] + kBorderTolerance > end); ++i)
                visit(m_Sorted[i]);
        }
        for (const BorderSlabEdge& slab : m_Wild)
            visit(slab);
    }

private:
    static constexpr size_t kInline = 64;
    ShortArray<BorderSlabEdge, kInline> m_Sorted;
    ShortArray<BorderSlabEdge, kInline> m_Wild;
    ShortArray<float, kInline> m_Reach;
    int m_Side = -1;
};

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
} // namespace

void dtNavMesh::linkTileToNeighbour(dtMeshTile& tile, const dtMeshTile& target, int side)
{
    // Only straight sides have a border to link across; a diagonal side's
    // edges project to nothing.
    if (side != -1 && (side < 0 || side > 7 || side % 2 != 0))
        return;
    // Both tiles were indexed when they were inserted (before any linking).
    const dtTileExtras& own = m_TileExtras[&tile - m_Tiles];
    const dtTileExtras& other = m_TileExtras[&target - m_Tiles];
    const dtPolyRef targetBase = handleOfTile(&target);
    const float climb = target.header->agentClimb;
    BorderIndex border;

    auto linkEdge = [&](dtMeshPoly& polygon, int edge, int direction) {
        const int targetSide = oppositeSide(direction);
        if (targetSide % 2 != 0)
            return;
        if (border.side() != targetSide)
            border.build(target, other, targetSide);
        const float* va = tileVertex(tile, polygon, edge);
        const float* vb = tileVertex(tile, polygon, (edge + 1) % polygon.vertexCount);
        float aMin[2], aMax[2];
        BorderSlab(va, vb, targetSide, aMin, aMax);
        const float aPosition = BorderCoordinate(va, targetSide);
        BorderMatches matches;
        border.overlapping(aMin, aMax, [&](const BorderSlabEdge& slab) {
            if (std::fabs(aPosition - slab.position) > kBorderTolerance ||
                !SlabsConnect(aMin, aMax, slab.low, slab.high, climb))
                return;
            matches.offer(slab.polygon, slab.edge, std::fmax(aMin[0], slab.low[0]), std::fmin(aMax[0], slab.high[0]));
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
            if ((code & kPortalFlag) == 0)
                continue;
            const int direction = code & 0xFF;
            if (side != -1 && direction != side)
                continue;
            linkEdge(polygon, edge, direction);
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
