#include "Runtime/Navigation/PathFinding/NavMesh.h"

#include <cstring>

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

template <class T>
const T* ArrayAt(const unsigned char* data, int64_t& offset, int32_t count, int64_t elementSize)
{
    const T* array = reinterpret_cast<const T*>(data + offset);
    offset += int64_t(count) * elementSize;
    return array;
}

bool CheckPolygons(const dtMeshTileHeader& header, const dtMeshPoly* polygons)
{
    for (int i = 0; i < header.polygonCount; ++i)
    {
        const dtMeshPoly& polygon = polygons[i];
        if (polygon.vertexCount > kMaxPolygonVertices || polygon.area() >= kAreaCount)
            return false;
        if (polygon.isConnector() && polygon.vertexCount < 2)
            return false;
        for (int k = 0; k < polygon.vertexCount; ++k)
        {
            if (polygon.vertexIndices[k] >= header.vertexCount)
                return false;
            const uint16_t code = polygon.neighbours[k];
            if ((code & kPortalFlag) == 0 && code > header.polygonCount)
                return false;
        }
    }
    return true;
}

bool CheckConnectors(const dtMeshTileHeader& header, const dtMeshPoly* polygons, const dtOffMeshConnector* connectors)
{
    if (header.offMeshCount == 0)
        return true;
    if (header.firstOffMeshPolygon < 0 ||
        int64_t(header.firstOffMeshPolygon) + header.offMeshCount > header.polygonCount)
        return false;
    for (int i = 0; i < header.offMeshCount; ++i)
    {
        const uint16_t polygon = connectors[i].polygon;
        if (polygon >= header.polygonCount || !polygons[polygon].isConnector())
            return false;
    }
    return true;
}

bool CheckDetails(const dtMeshTileHeader& header, const dtMeshPoly* polygons, const dtPolyDetailMesh* details,
                  const dtDetailTriangle* triangles)
{
    const int count = header.detailMeshCount < header.polygonCount ? header.detailMeshCount : header.polygonCount;
    for (int i = 0; i < count; ++i)
    {
        const dtPolyDetailMesh& detail = details[i];
        if (uint64_t(detail.firstTriangle) + detail.triangleCount > uint64_t(header.detailTriangleCount))
            return false;
        const int vertexCount = polygons[i].vertexCount;
        for (uint32_t t = 0; t < detail.triangleCount; ++t)
        {
            for (uint16_t v : triangles[detail.firstTriangle + t].vertices)
            {
                if (v >= vertexCount &&
                    uint64_t(detail.firstVertex) + (v - vertexCount) >= uint64_t(header.detailVertexCount))
                    return false;
            }
        }
    }
    return true;
}

bool CheckBoundsTree(const dtMeshTileHeader& header, const dtBoundsNode* nodes)
{
    for (int i = 0; i < header.boundsNodeCount; ++i)
    {
        const int64_t index = nodes[i].index;
        if (index >= 0 ? index >= header.polygonCount : int64_t(i) - index > header.boundsNodeCount)
            return false;
    }
    return true;
}
} // namespace

dtResult checkTileData(const unsigned char* data, int dataSize)
{
    // The arrays are read in place as 4-byte values.
    if (data == nullptr || dataSize < int(sizeof(dtMeshTileHeader)) || reinterpret_cast<uintptr_t>(data) % 4 != 0)
        return kBadTile;
    const dtMeshTileHeader& header = *reinterpret_cast<const dtMeshTileHeader*>(data);
    const int64_t size = tileDataSizeOf(header);
    if (size < 0 || size > dataSize)
        return kBadTile;
    int64_t offset = sizeof(dtMeshTileHeader);
    ArrayAt<float>(data, offset, header.vertexCount, 12);
    const dtMeshPoly* polygons = ArrayAt<dtMeshPoly>(data, offset, header.polygonCount, sizeof(dtMeshPoly));
    ArrayAt<dtPolyLink>(data, offset, header.linkCapacity, sizeof(dtPolyLink));
    const dtPolyDetailMesh* details =
        ArrayAt<dtPolyDetailMesh>(data, offset, header.detailMeshCount, sizeof(dtPolyDetailMesh));
    ArrayAt<float>(data, offset, header.detailVertexCount, 12);
    const dtDetailTriangle* triangles =
        ArrayAt<dtDetailTriangle>(data, offset, header.detailTriangleCount, sizeof(dtDetailTriangle));
    const dtBoundsNode* nodes = ArrayAt<dtBoundsNode>(data, offset, header.boundsNodeCount, sizeof(dtBoundsNode));
    const dtOffMeshConnector* connectors =
        ArrayAt<dtOffMeshConnector>(data, offset, header.offMeshCount, sizeof(dtOffMeshConnector));
    if (!CheckPolygons(header, polygons) || !CheckConnectors(header, polygons, connectors) ||
        !CheckDetails(header, polygons, details, triangles) || !CheckBoundsTree(header, nodes))
        return kBadTile;
    return 0;
}
