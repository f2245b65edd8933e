// Reads arbitrary bytes as a navigation mesh tile set, and the same bytes as
// one tile block. Whatever loads is then walked the way the queries walk it:
// every polygon of every tile through a box visit and the nearest-polygon
// search, the queries from the nearest polygon to the tile's first one (path
// search, straight path, rays, sliding, neighbourhood, walls), a run-time
// connector added and removed, and every tile released.
// A set that loads holds no more tiles than its entries, and references of
// released tiles stop resolving.
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
class CountingVisit final : public dtQueryCallback
{
public:
    void visit(const dtMeshTile* tile, const dtPolyRef* references, const dtMeshPoly* const* polygons,
               int count) override
    {
        if (count <= 0 || count > kPolygonBatchSize)
            std::abort();
        for (int i = 0; i < count; ++i)
        {
            // Each reference names the polygon it came with.
            const dtMeshTile* found;
            const dtMeshPoly* polygon;
            if (mesh->resolvePolyRef(references[i], &found, &polygon) != dtResultDone || found != tile ||
                polygon != polygons[i])
                std::abort();
        }
        visited += count;
    }
    const dtNavMesh* mesh = nullptr;
    int visited = 0;
};

void Query(dtNavMeshQuery& query, dtPolyRef from, dtPolyRef to, const float* a, const float* b)
{
    dtQueryFilter filter;
    for (float& cost : filter.areaCost)
        cost = 1.0f;
    filter.includeMask = 0xFFFFFFFFu;
    dtPolyRef path[64];
    int count = 0;
    if (!dtFailed(query.beginPathSearch(from, to, a, b, filter)))
    {
        query.continuePathSearch(512, nullptr);
        query.finishPathSearch(path, &count, 64);
        if (count < 0 || count > 64)
            std::abort();
        float points[16 * 3];
        uint8_t flags[16];
        dtPolyRef references[16];
        int corners = 0;
        query.buildStraightPath(a, b, path, count, points, flags, references, &corners, 16);
        if (corners < 0 || corners > 16)
            std::abort();
    }
    float t, hit[3], normal[3], cost, height, point[3];
    uint32_t polygonFlags;
    query.castRay(from, a, b, filter, &t, hit, normal, path, &count, 64);
    query.castRayWithCost(from, a, b, filter, &t, normal, &polygonFlags, &cost, &height);
    query.slideAlongSurface(from, a, b, filter, point, path, &count, 64);
    dtPolyRef parents[64];
    query.collectLocalNeighbourhood(from, a, 2.0f, filter, path, parents, &count, 64);
    float segments[32 * 6];
    query.collectWallSegments(from, filter, segments, path, &count, 32);
    query.collectWallSegments(from, filter, segments, nullptr, &count, 32);
}

void Walk(dtNavMesh& mesh)
{
    dtNavMeshQuery* query = createQuery(&mesh, 256);
    CountingVisit visit;
    visit.mesh = &mesh;
    std::vector<dtTileHandle> handles;
    for (int i = 0; i < mesh.tileCapacity(); ++i)
    {
        const dtMeshTile* tile = mesh.tileAtIndex(i);
        if (tile->header == nullptr)
            continue;
        handles.push_back(mesh.handleOfTile(tile));
        const float* low = tile->header->boundsMin;
        const float* high = tile->header->boundsMax;
        const float center[] = {(low[0] + high[0]) * 0.5f, (low[1] + high[1]) * 0.5f, (low[2] + high[2]) * 0.5f};
        const float extents[] = {(high[0] - low[0]) * 0.5f + 1.0f, (high[1] - low[1]) * 0.5f + 1.0f,
                                 (high[2] - low[2]) * 0.5f + 1.0f};
        mesh.visitPolygonsInTile(tile, center, extents, visit);
        float point[3];
        const dtPolyRef nearest = mesh.findNearestPolyInTile(tile, center, extents, point);
        if (nearest != 0 && query != nullptr)
            Query(*query, nearest, mesh.handleOfTile(tile), center, low);
        const float end[] = {center[0] + 1.0f, center[1], center[2] + 1.0f};
        const dtPolyRef connector = mesh.addRuntimeConnector(center, end, 1, 1, 0);
        if (connector != 0)
        {
            float from[3], to[3];
            mesh.offMeshEndPoints(connector, connector, from, to);
            mesh.setConnectorCost(connector, 2.0f);
            mesh.removeRuntimeConnector(connector);
        }
    }
    destroyQuery(query);
    for (dtTileHandle handle : handles)
    {
        if (mesh.releaseTile(handle, nullptr, nullptr) != dtResultDone || mesh.tileByHandle(handle) != nullptr)
            std::abort();
    }
    if (mesh.tileCount() != 0)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // The mesh reads blocks in place, so they come in memory of the engine's alignment.
    std::vector<std::uint32_t> aligned((size + 3) / 4 + 1, 0);
    std::memcpy(aligned.data(), data, size);

    dtNavMesh* mesh = dtNavMesh::create();
    if (!dtFailed(mesh->loadTileSet(aligned.data(), size)))
    {
        std::int32_t entries = 0;
        if (size >= 12)
            std::memcpy(&entries, data + 8, 4);
        if (mesh->tileCount() > entries)
            std::abort();
        Walk(*mesh);
    }
    dtNavMesh::destroy(mesh);

    mesh = dtNavMesh::create();
    const dtNavMeshSetup setup{{0.0f, 0.0f, 0.0f}, 4.0f, 4.0f, 16, 4096};
    if (mesh->setup(setup, 4) != dtResultDone)
        std::abort();
    if (size <= size_t(INT32_MAX) &&
        !dtFailed(mesh->insertTile(reinterpret_cast<unsigned char*>(aligned.data()), int(size), 0, 0, nullptr)))
        Walk(*mesh);
    dtNavMesh::destroy(mesh);
    return 0;
}
