#include "Runtime/Navigation/PathFinding/NavMesh.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>

int64_t tileDataSizeOf(const dtMeshTileHeader& header)
{
    const int32_t counts[] = {header.vertexCount,       header.polygonCount,        header.linkCapacity,
                              header.detailMeshCount,   header.detailVertexCount,   header.detailTriangleCount,
                              header.boundsNodeCount,   header.offMeshCount};
    const int64_t sizes[] = {12, sizeof(dtMeshPoly), sizeof(dtPolyLink), sizeof(dtPolyDetailMesh), 12,
                             sizeof(dtDetailTriangle), sizeof(dtBoundsNode), sizeof(dtOffMeshConnector)};
    int64_t total = sizeof(dtMeshTileHeader);
    for (size_t i = 0; i < sizeof(counts) / sizeof(counts[0]); ++i)
    {
        if (counts[i] < 0)
            return -1;
        total += int64_t(counts[i]) * sizes[i];
    }
    return total;
}

bool cellAtSide(int side, int& x, int& z)
{
    static const int kStep[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    if (side < 0 || side > 7)
        return true;
    const int64_t nextX = int64_t(x) + kStep[side][0];
    const int64_t nextZ = int64_t(z) + kStep[side][1];
    if (nextX < INT32_MIN || nextX > INT32_MAX || nextZ < INT32_MIN || nextZ > INT32_MAX)
        return false;
    x = int(nextX);
    z = int(nextZ);
    return true;
}

namespace
{
constexpr dtResult kBadTile = dtResultFailed | dtDetailBadArgument;

// A polygon's six vertex indices, or its six neighbour codes, as 16-bit lanes
// (the two lanes past them hold whatever follows in the polygon).
inline __m128i PolygonLanes(const dtMeshPoly& polygon, size_t offset)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(reinterpret_cast<const unsigned char*>(&polygon) + offset));
}

// What every polygon of a block is held to, lane by lane. The lanes compare
// signed: a vertex index is moved by 0x8000 to compare in unsigned order, and
// an internal neighbour code (below 0x8000) is positive while a portal code is
// negative.
struct PolygonLimits
{
    PolygonLimits(int32_t vertexCount, int32_t polygonCount)
        : highestVertex(_mm_set1_epi16(int16_t((vertexCount > 65535 ? 65535 : vertexCount - 1) ^ 0x8000))),
          noVertices(_mm_set1_epi16(int16_t(vertexCount == 0 ? -1 : 0))),
          highestNeighbour(_mm_set1_epi16(int16_t(polygonCount > 0x7FFF ? 0x7FFF : polygonCount)))
    {
        alignas(16) int16_t lanes[kMaxPolygonVertices + 1][8] = {};
        for (int count = 0; count <= kMaxPolygonVertices; ++count)
            for (int k = 0; k < count; ++k)
                lanes[count][k] = -1;
        for (int count = 0; count <= kMaxPolygonVertices; ++count)
            used[count] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes[count]));
    }
    __m128i highestVertex;
    __m128i noVertices;
    __m128i highestNeighbour;
    // Per vertex count, its lanes set.
    __m128i used[kMaxPolygonVertices + 1];
};

// Bit k for each lane k that is set, of the eight.
inline int LaneBits(__m128i lanes)
{
    return _mm_movemask_epi8(_mm_packs_epi16(lanes, _mm_setzero_si128())) & 0xFF;
}

// The detail record of a polygon with `vertexCount` vertices; true when its
// triangles or their vertices lie outside the block's arrays.
inline bool DetailIsBad(const dtPolyDetailMesh& detail, int vertexCount, const dtDetailTriangle* triangles,
                        int64_t triangleCount, int64_t detailVertexCount)
{
    if (int64_t(detail.firstTriangle) + detail.triangleCount > triangleCount)
        return true;
    if (detail.triangleCount == 0)
        return false;
    // A number v at or above the vertex count is detail vertex
    // firstVertex + (v − vertexCount), which must exist.
    const int64_t limit = detailVertexCount - int64_t(detail.firstVertex) + vertexCount;
    uint32_t highest = 0;
    const dtDetailTriangle* triangle = triangles + detail.firstTriangle;
    for (uint32_t t = 0; t < detail.triangleCount; ++t, ++triangle)
        highest = std::max({highest, uint32_t(triangle->vertices[0]), uint32_t(triangle->vertices[1]),
                            uint32_t(triangle->vertices[2])});
    return highest >= uint32_t(vertexCount) && int64_t(highest) >= limit;
}

// A link with no range and no side, as two stores.
inline void StoreLink(dtPolyLink& link, dtPolyRef target, int32_t next, int edge)
{
    static_assert(offsetof(dtPolyLink, next) == 4 && offsetof(dtPolyLink, edge) == 8 && sizeof(dtPolyLink) == 12);
    const uint64_t head = uint64_t(target) | uint64_t(uint32_t(next)) << 32;
    const uint32_t tail = uint32_t(edge) | uint32_t(kNoSide) << 8;
    std::memcpy(&link, &head, sizeof(head));
    std::memcpy(reinterpret_cast<unsigned char*>(&link) + 8, &tail, sizeof(tail));
}

// Links a polygon to its neighbours inside the tile, from slot `used` on as
// long as slots are left: from the last edge to the first, each link at the
// head of the list, so that the list ascends.
inline void LinkInside(dtMeshPoly& polygon, dtPolyLink* links, int32_t capacity, int32_t& used, dtPolyRef base)
{
    const int count = polygon.vertexCount;
    int32_t head = -1;
    if (capacity - used >= kMaxPolygonVertices)
    {
        // Room for every edge: each is written in the next slot, which only an
        // internal neighbour (code 1 to 0x7FFF) keeps; the next edge or the
        // free chain overwrites the others.
        for (int edge = count - 1; edge >= 0; --edge)
        {
            const uint16_t code = polygon.neighbours[edge];
            StoreLink(links[used], base | uint32_t(uint16_t(code - 1u)), head, edge);
            const bool inside = int16_t(code) > 0;
            head = inside ? used : head;
            used += inside ? 1 : 0;
        }
    }
    else
    {
        for (int edge = count - 1; edge >= 0 && used < capacity; --edge)
        {
            const uint16_t code = polygon.neighbours[edge];
            if (int16_t(code) <= 0)
                continue;
            StoreLink(links[used], base | uint32_t(code - 1u), head, edge);
            head = used++;
        }
    }
    polygon.firstLink = head;
}

// Lists the portal edges (those of `portalBits`) that lead to a straight side.
inline void ListPortalEdges(const dtMeshPoly& polygon, int index, int portalBits, dtPortalEdgeList& portals)
{
    for (unsigned bits = unsigned(portalBits); bits != 0; bits &= bits - 1)
    {
        const int edge = std::countr_zero(bits);
        const uint16_t code = polygon.neighbours[edge];
        const int side = code & 0xFF;
        if (side >= 8 || side % 2 != 0)
            continue;
        int32_t& count = portals.counts[side / 2];
        if (count < dtPortalEdgeList::kBuffered)
            portals.edges[side / 2][count] = dtPortalEdge{uint16_t(index), uint8_t(edge),
                                                          uint8_t(code == uint16_t(kPortalFlag | side) ? 1 : 0)};
        ++count;
    }
}

bool TreeIsBad(const dtBoundsNode* nodes, int32_t nodeCount, int32_t polygonCount)
{
    bool bad = false;
    for (int32_t i = 0; i < nodeCount; ++i)
    {
        // A leaf names a polygon; an escape must not skip past the last node.
        const int64_t index = nodes[i].index;
        bad |= index >= polygonCount || (index < 0 && int64_t(i) - index > nodeCount);
    }
    return bad;
}

bool ConnectorsAreBad(const dtMeshTileHeader& header, const dtMeshPoly* polygons, const dtOffMeshConnector* connectors)
{
    if (header.offMeshCount == 0)
        return false;
    if (header.firstOffMeshPolygon < 0 ||
        int64_t(header.firstOffMeshPolygon) + header.offMeshCount > header.polygonCount)
        return true;
    for (int i = 0; i < header.offMeshCount; ++i)
    {
        const uint16_t polygon = connectors[i].polygon;
        if (polygon >= header.polygonCount || !polygons[polygon].isConnector())
            return true;
    }
    return false;
}
// The walk of copyTileBlock; without kLink it only checks, and writes nothing.
template <bool kLink>
dtResult WalkTileBlock(const unsigned char* source, unsigned char* block, int dataSize, dtPolyRef base,
                       int32_t& firstFreeLink, dtPortalEdgeList& portals)
{
    // The arrays are read in place as 4-byte values.
    if (source == nullptr || block == nullptr || dataSize < int(sizeof(dtMeshTileHeader)) ||
        reinterpret_cast<uintptr_t>(block) % 4 != 0)
        return kBadTile;
    dtMeshTileHeader header;
    std::memcpy(&header, source, sizeof(header));
    const int64_t size = tileDataSizeOf(header);
    if (size < 0 || size > dataSize)
        return kBadTile;
    const dtTileBlockLayout at(header);
    if (source != block)
    {
        std::memcpy(block, source, size_t(at.links));
        std::memcpy(block + at.details, source + at.details, size_t(dataSize - at.details));
    }

    dtMeshPoly* polygons = reinterpret_cast<dtMeshPoly*>(block + at.polygons);
    dtPolyLink* links = reinterpret_cast<dtPolyLink*>(block + at.links);
    const dtPolyDetailMesh* details = reinterpret_cast<const dtPolyDetailMesh*>(block + at.details);
    const dtDetailTriangle* triangles = reinterpret_cast<const dtDetailTriangle*>(block + at.triangles);
    const int32_t polygonCount = header.polygonCount;
    const int32_t detailed = header.detailMeshCount < polygonCount ? header.detailMeshCount : polygonCount;
    const int32_t capacity = header.linkCapacity;
    int32_t used = 0;
    std::memset(portals.counts, 0, sizeof(portals.counts));
    const PolygonLimits limits(header.vertexCount, polygonCount);
    const __m128i flip = _mm_set1_epi16(int16_t(0x8000));
    for (int32_t p = 0; p < polygonCount; ++p)
    {
        dtMeshPoly& polygon = polygons[p];
        const int count = polygon.vertexCount;
        if (count > kMaxPolygonVertices || polygon.area() >= kAreaCount || (polygon.isConnector() && count < 2))
            return kBadTile;
        const __m128i indices = PolygonLanes(polygon, offsetof(dtMeshPoly, vertexIndices));
        const __m128i codes = PolygonLanes(polygon, offsetof(dtMeshPoly, neighbours));
        const __m128i usedLanes = limits.used[count];
        // A vertex index past the vertices, or an internal neighbour past the polygons.
        const __m128i outside =
            _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(_mm_xor_si128(indices, flip), limits.highestVertex),
                                      limits.noVertices),
                         _mm_cmpgt_epi16(codes, limits.highestNeighbour));
        if (_mm_movemask_epi8(_mm_and_si128(outside, usedLanes)) != 0 ||
            (p < detailed && DetailIsBad(details[p], count, triangles, header.detailTriangleCount,
                                         header.detailVertexCount)))
            return kBadTile;
        if constexpr (!kLink)
            continue;
        const __m128i zero = _mm_setzero_si128();
        if (polygon.isConnector())
            polygon.firstLink = -1;
        else
            LinkInside(polygon, links, capacity, used, base);
        if (const int portalBits = LaneBits(_mm_and_si128(_mm_cmplt_epi16(codes, zero), usedLanes)))
            ListPortalEdges(polygon, p, portalBits, portals);
    }
    if (TreeIsBad(reinterpret_cast<const dtBoundsNode*>(block + at.nodes), header.boundsNodeCount, polygonCount) ||
        ConnectorsAreBad(header, polygons, reinterpret_cast<const dtOffMeshConnector*>(block + at.connectors)))
        return kBadTile;
    if constexpr (!kLink)
        return 0;
    // Every slot left is written whole: none keeps the stored bytes.
    for (int32_t i = used; i < capacity; ++i)
        links[i] = dtPolyLink{0, i + 1 < capacity ? i + 1 : -1, 0, 0, 0, 0};
    firstFreeLink = used < capacity ? used : -1;
    return 0;
}
} // namespace

dtResult copyTileBlock(const unsigned char* source, unsigned char* block, int dataSize, dtPolyRef base,
                       int32_t& firstFreeLink, dtPortalEdgeList& portals)
{
    return WalkTileBlock<true>(source, block, dataSize, base, firstFreeLink, portals);
}

dtResult checkTileBlock(const unsigned char* block, int dataSize)
{
    int32_t firstFreeLink = -1;
    dtPortalEdgeList portals;
    // Read as its own source, and never written.
    return WalkTileBlock<false>(block, const_cast<unsigned char*>(block), dataSize, 0, firstFreeLink, portals);
}
