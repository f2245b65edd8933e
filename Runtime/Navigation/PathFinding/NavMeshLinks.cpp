// The links a tile gets when it is inserted: inside itself, across the
// borders to the tiles around it, and through off-mesh connectors. Link slots
// come from the free list inside each block; when none is left the link is
// simply not made.
#include "Runtime/Navigation/PathFinding/NavMesh.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"

#include <cmath>
#include <cstring>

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
} // namespace

void dtNavMesh::linkInternal(dtMeshTile& tile)
{
    const dtPolyRef base = handleOfTile(&tile);
    for (int p = 0; p < tile.header->polygonCount; ++p)
    {
        dtMeshPoly& polygon = tile.polygons[p];
        polygon.firstLink = -1;
        if (polygon.isConnector())
            continue;
        for (int edge = polygon.vertexCount - 1; edge >= 0; --edge)
        {
            const uint16_t code = polygon.neighbours[edge];
            if (code == 0 || (code & kPortalFlag) != 0)
                continue;
            AddLink(tile, polygon, base | uint32_t(code - 1), uint8_t(edge), kNoSide);
        }
    }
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

// The portal edges of a tile on one side, in polygon and edge order, so that
// linking a border scans the other tile once instead of once per edge.
struct dtNavMesh::BorderEdges
{
    static constexpr int kCapacity = 512;
    int side = -1;
    int count = 0;
    // More edges than fit: the polygons are scanned instead.
    bool overflow = false;
    uint16_t polygon[kCapacity];
    uint8_t edge[kCapacity];

    void collect(const dtMeshTile& tile, int forSide)
    {
        side = forSide;
        count = 0;
        overflow = false;
        const uint16_t code = uint16_t(kPortalFlag | forSide);
        for (int p = 0; p < tile.header->polygonCount && !overflow; ++p)
        {
            const dtMeshPoly& poly = tile.polygons[p];
            for (int e = 0; e < poly.vertexCount; ++e)
            {
                if (poly.neighbours[e] != code)
                    continue;
                if (count == kCapacity)
                {
                    overflow = true;
                    break;
                }
                polygon[count] = uint16_t(p);
                edge[count] = uint8_t(e);
                ++count;
            }
        }
    }
};

void dtNavMesh::linkTileToNeighbour(dtMeshTile& tile, const dtMeshTile& target, int side)
{
    BorderEdges edges;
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
            const float* va = tileVertex(tile, polygon, edge);
            const float* vb = tileVertex(tile, polygon, (edge + 1) % polygon.vertexCount);
            dtPolyRef found[4];
            float ranges[8];
            if (edges.side != oppositeSide(direction))
                edges.collect(target, oppositeSide(direction));
            const int count = findBorderPolygons(va, vb, target, oppositeSide(direction), edges, found, ranges, 4);
            for (int k = 0; k < count; ++k)
            {
                if (!AddLink(tile, polygon, found[k], uint8_t(edge), uint8_t(direction)))
                    continue;
                dtPolyLink& link = tile.links[polygon.firstLink];
                const int axis = (direction == 0 || direction == 4) ? 2 : 0;
                float tMin = (ranges[k * 2] - va[axis]) / (vb[axis] - va[axis]);
                float tMax = (ranges[k * 2 + 1] - va[axis]) / (vb[axis] - va[axis]);
                if (tMin > tMax)
                    std::swap(tMin, tMax);
                link.rangeMin = RangeByte(tMin);
                link.rangeMax = RangeByte(tMax);
            }
        }
    }
}

int dtNavMesh::findBorderPolygons(const float* va, const float* vb, const dtMeshTile& tile, int side,
                                  const BorderEdges& edges, dtPolyRef* references, float* ranges, int max) const
{
    float aMin[2], aMax[2];
    BorderSlab(va, vb, side, aMin, aMax);
    const float aPosition = BorderCoordinate(va, side);
    const uint16_t code = uint16_t(kPortalFlag | side);
    const dtPolyRef base = handleOfTile(&tile);
    int count = 0;
    // Each polygon once, trying its portal edges on the side in order.
    const bool listed = !edges.overflow && edges.side == side;
    const int polygonCount = listed ? edges.count : tile.header->polygonCount;
    for (int i = 0; i < polygonCount; ++i)
    {
        const int p = listed ? edges.polygon[i] : i;
        if (listed && i > 0 && edges.polygon[i - 1] == p)
            continue;
        const dtMeshPoly& polygon = tile.polygons[p];
        for (int edge = listed ? edges.edge[i] : 0; edge < polygon.vertexCount; ++edge)
        {
            if (polygon.neighbours[edge] != code)
                continue;
            const float* vc = tileVertex(tile, polygon, edge);
            const float* vd = tileVertex(tile, polygon, (edge + 1) % polygon.vertexCount);
            if (std::fabs(aPosition - BorderCoordinate(vc, side)) > kBorderTolerance)
                continue;
            float bMin[2], bMax[2];
            BorderSlab(vc, vd, side, bMin, bMax);
            if (!SlabsConnect(aMin, aMax, bMin, bMax, tile.header->agentClimb))
                continue;
            if (count < max)
            {
                ranges[count * 2] = std::fmax(aMin[0], bMin[0]);
                ranges[count * 2 + 1] = std::fmin(aMax[0], bMax[0]);
                references[count] = base | uint32_t(p);
                ++count;
            }
            break;
        }
    }
    return count;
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
