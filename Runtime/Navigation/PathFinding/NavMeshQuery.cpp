/*
 * Answers point, height, cost, portal and wall questions about a mesh that the query points to but
 * does not free. The methods turn a polygon reference into its tile and polygon first, and
 * connectors take a branch of their own because they have two endpoints instead of a surface.
 * findNearestPoly drives a visitor that calls back into closestPointOnPolygon, which settles xz on
 * the outline and then asks heightOnPolygon for y. collectLocalNeighbourhood walks links breadth
 * first on the small node pool, which slideAlongSurface resets as well, so one query must not
 * serve two such calls at once.
 */
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"
#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"

#include <cmath>
#include <cstring>
#include <new>

namespace
{
// The largest finite float: real distances beat it in the nearest search, and traversalCost
// returns it for a reference that does not resolve.
constexpr float kQueryFarAway = 3.4028235e38f;
constexpr int kMaxNeighbourhoodQueue = 48;
// Has to hold the links of one edge plus the two end markers that collectWallSegments adds after
// them.
constexpr int kMaxWallIntervals = 16;

void Lerp3(float* out, const float* a, const float* b, float t)
{
    for (int k = 0; k < 3; ++k)
        out[k] = a[k] + (b[k] - a[k]) * t;
}

// Packs the corners as consecutive xyz triples for the geometry helpers. The buffer needs room for
// kMaxPolygonVertices * 3 floats.
int CopyPolygonVertices(const dtMeshTile& tile, const dtMeshPoly& polygon, float* vertices)
{
    for (int i = 0; i < polygon.vertexCount; ++i)
        std::memcpy(&vertices[i * 3], tileVertex(tile, polygon, i), sizeof(float) * 3);
    return polygon.vertexCount;
}

// The point of a polygon's outline nearest `position` (xz), or the position
// itself when it lies inside.
void ClosestOnOutline(const dtMeshTile& tile, const dtMeshPoly& polygon, const float* position, float* point)
{
    float vertices[kMaxPolygonVertices * 3];
    float distances[kMaxPolygonVertices], t[kMaxPolygonVertices];
    const int count = CopyPolygonVertices(tile, polygon, vertices);
    // An empty outline has no edge to choose, so it is answered like an inside point.
    if (count == 0 || polygonEdgeDistances2D(position, vertices, count, distances, t))
    {
        std::memcpy(point, position, sizeof(float) * 3);
        return;
    }
    // On equal distances the lower edge index wins. Edge k runs from vertex k to vertex k + 1, and
    // the modulo closes the outline: with 4 vertices, edge 3 runs from vertex 3 back to vertex 0.
    int best = 0;
    for (int i = 1; i < count; ++i)
    {
        if (distances[i] < distances[best])
            best = i;
    }
    Lerp3(point, &vertices[best * 3], &vertices[((best + 1) % count) * 3], t[best]);
}

// Tries the polygon's detail triangles in turn and takes the height from the first one that
// contains the position in xz. A null height is allowed and turns the call into a containment
// test.
dtResult DetailHeight(const dtMeshTile& tile, const dtMeshPoly& polygon, const float* position, float* height)
{
    // Plain failure without the bad-argument detail: heights of such a tile come from an installed
    // dtHeightQuery, or from FanHeight in closestPointOnGround.
    if ((tile.header->tileFlags & kTileFlagHeightMesh) != 0)
        return dtResultFailed;
    const dtPolyDetailMesh* detail = detailMeshOf(tile, polygon);
    if (detail == nullptr || detail->triangleCount == 0)
        return dtResultFailed | dtDetailBadArgument;
    for (uint32_t i = 0; i < detail->triangleCount; ++i)
    {
        const dtDetailTriangle& triangle = tile.detailTriangles[detail->firstTriangle + i];
        float h;
        if (heightInTriangle(position, detailTriangleVertex(tile, polygon, *detail, triangle.vertices[0]),
                             detailTriangleVertex(tile, polygon, *detail, triangle.vertices[1]),
                             detailTriangleVertex(tile, polygon, *detail, triangle.vertices[2]), h))
        {
            if (height != nullptr)
                *height = h;
            return dtResultDone;
        }
    }
    return dtResultFailed | dtDetailBadArgument;
}

// Coarse height from the polygon's own corners, split into a fan around vertex 0: five vertices
// give (0,1,2), (0,2,3) and (0,3,4). This works because the polygon is convex.
dtResult FanHeight(const dtMeshTile& tile, const dtMeshPoly& polygon, const float* position, float* height)
{
    if (height == nullptr)
        return dtResultFailed | dtDetailBadArgument;
    for (int i = 2; i < polygon.vertexCount; ++i)
    {
        if (heightInTriangle(position, tileVertex(tile, polygon, 0), tileVertex(tile, polygon, i - 1),
                             tileVertex(tile, polygon, i), *height))
            return dtResultDone;
    }
    return dtResultFailed;
}

// Keeps the best polygon seen so far across visit calls, so the box walk may deliver its polygons
// in several batches. It holds the query and filter by reference and must not outlive them; the
// center is copied.
class NearestPolygonQuery final : public dtQueryCallback
{
public:
    NearestPolygonQuery(const dtNavMeshQuery& query, const dtQueryFilter& filter, const float* center)
        : m_Query(query), m_Filter(filter)
    {
        std::memcpy(m_Center, center, sizeof(m_Center));
    }
    void visit(const dtMeshTile*, const dtPolyRef* references, const dtMeshPoly* const* polygons, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            // The mask test comes first because it is far cheaper than the closest-point lookup.
            if ((polygons[i]->flags & m_Filter.includeMask) == 0)
                continue;
            float point[3];
            if (dtFailed(m_Query.closestPointOnPolygon(references[i], m_Center, point)))
                continue;
            const float distance = distanceSquared(m_Center, point);
            // Strictly smaller, so of two polygons at the same distance the one visited first
            // stays.
            if (distance < m_BestDistance)
            {
                m_BestDistance = distance;
                m_BestReference = references[i];
                std::memcpy(m_BestPoint, point, sizeof(point));
            }
        }
    }
    // Stays 0 when no polygon passed the filter and resolved; bestPoint is then the origin and
    // means nothing.
    dtPolyRef bestReference() const { return m_BestReference; }
    const float* bestPoint() const { return m_BestPoint; }

private:
    const dtNavMeshQuery& m_Query;
    const dtQueryFilter& m_Filter;
    dtPolyRef m_BestReference = 0;
    float m_BestDistance = kQueryFarAway;
    float m_Center[3];
    float m_BestPoint[3] = {0.0f, 0.0f, 0.0f};
};

// A stretch of one edge in 1/255 steps, with the polygon behind it or 0 for an end marker. The
// fields are signed 16-bit because the markers use -1 and 256, which do not fit a byte.
struct WallInterval
{
    dtPolyRef reference;
    int16_t tmin;
    int16_t tmax;
};

// Keeps the list ordered along the edge by shifting later entries up one place. Once
// kMaxWallIntervals entries are held, a further one is dropped so the array is not overrun.
void InsertInterval(WallInterval* intervals, int& count, int16_t tmin, int16_t tmax, dtPolyRef reference)
{
    if (count + 1 > kMaxWallIntervals)
        return;
    int at = 0;
    // Stops at the first entry that begins at or after the new one's end. With [0,100] and
    // [150,255] held, [100,150] passes the first since 150 > 0, stops at the second since 150 >
    // 150 is false, and lands between them.
    while (at < count && tmax > intervals[at].tmin)
        ++at;
    for (int i = count; i > at; --i)
        intervals[i] = intervals[i - 1];
    intervals[at] = {reference, tmin, tmax};
    ++count;
}
} // namespace

dtNavMeshQuery* createQuery(const dtNavMesh* mesh, int maxNodes)
{
    void* memory = dtAllocate(sizeof(dtNavMeshQuery));
    if (memory == nullptr)
        return nullptr;
    // Placement new runs the member initialisers, which null every pool pointer. The failure path
    // below depends on that when it destroys a half-built query.
    dtNavMeshQuery* query = new (memory) dtNavMeshQuery();
    query->m_Mesh = mesh;
    query->m_SmallNodePool = createNodePool(kSmallNodePoolCapacity, kSmallNodePoolBuckets);
    bool made = query->m_SmallNodePool != nullptr;
    if (made && maxNodes > 0)
    {
        // Node indices are 16-bit.
        const int capacity = maxNodes < kMaxNodePoolCapacity ? maxNodes : kMaxNodePoolCapacity;
        // About four nodes share a hash bucket: a capacity of 1000 gives 250, rounded up to 256
        // buckets. The open list gets the full capacity, so there is a place for each node in the
        // pool.
        query->m_NodePool = createNodePool(capacity, dtNextPowerOfTwo(capacity / 4));
        query->m_OpenList = createOpenList(capacity);
        made = query->m_NodePool != nullptr && query->m_OpenList != nullptr;
    }
    // Any one failed allocation discards the whole query, so a caller never receives one with some
    // of its requested pools absent.
    if (!made)
    {
        destroyQuery(query);
        return nullptr;
    }
    return query;
}

void destroyQuery(dtNavMeshQuery* query)
{
    if (query == nullptr)
        return;
    // The pointers may be null here, after a failed createQuery or when maxNodes was 0, so the
    // destroy functions have to accept null.
    destroyNodePool(query->m_SmallNodePool);
    destroyNodePool(query->m_NodePool);
    destroyOpenList(query->m_OpenList);
    // The memory came from dtAllocate, not from new, so the destructor is called by hand before
    // the block is returned to the matching dtDeallocate.
    query->~dtNavMeshQuery();
    dtDeallocate(query);
}

// The status is that of the box walk alone. An empty box is recognised by a reference of 0, so
// callers must check the reference as well as the status. Either output may be null.
dtResult dtNavMeshQuery::findNearestPoly(const float* center, const float* extents, const dtQueryFilter& filter,
                                         dtPolyRef* nearest, float* nearestPoint) const
{
    NearestPolygonQuery visit(*this, filter, center);
    const dtResult status = m_Mesh->visitPolygonsInBox(center, extents, visit);
    if (nearest != nullptr)
        *nearest = visit.bestReference();
    if (nearestPoint != nullptr)
        std::memcpy(nearestPoint, visit.bestPoint(), sizeof(float) * 3);
    return status;
}

// Moves the point onto the polygon in xz, then replaces its y with the best height available. If
// no source has one, y stays as ClosestOnOutline left it: the input's own y for an inside point,
// the edge's interpolated y otherwise.
void dtNavMeshQuery::closestPointOnGround(const dtMeshTile& tile, const dtMeshPoly& polygon, dtPolyRef reference,
                                          const float* position, float* point) const
{
    ClosestOnOutline(tile, polygon, position, point);
    // The lookup uses the clipped point, not the original position, which may lie outside every
    // triangle of this polygon.
    float height;
    if (!dtFailed(heightOnPolygon(reference, point, &height)))
        point[1] = height;
    else if ((tile.header->tileFlags & kTileFlagHeightMesh) != 0 &&
             !dtFailed(FanHeight(tile, polygon, point, &height)))
        point[1] = height;
}

dtResult dtNavMeshQuery::closestPointOnPolygon(dtPolyRef reference, const float* position, float* point) const
{
    const dtMeshTile* tile;
    const dtMeshPoly* polygon;
    if (dtFailed(m_Mesh->resolvePolyRef(reference, &tile, &polygon)))
        return dtResultFailed | dtDetailBadArgument;
    // A connector has no area to project onto, so the nearer of its two endpoints is the answer;
    // at equal distance it is the second one.
    if (polygon->isConnector())
    {
        const float* v0 = tileVertex(*tile, *polygon, 0);
        const float* v1 = tileVertex(*tile, *polygon, 1);
        std::memcpy(point, distanceSquared(position, v0) < distanceSquared(position, v1) ? v0 : v1,
                    sizeof(float) * 3);
        return dtResultDone;
    }
    closestPointOnGround(*tile, *polygon, reference, position, point);
    return dtResultDone;
}

// Inside the outline this returns the position unchanged, not a point on the border. No height
// lookup is made, so a clipped point has the y interpolated along its edge.
dtResult dtNavMeshQuery::closestPointOnPolygonBorder(dtPolyRef reference, const float* position, float* point) const
{
    const dtMeshTile* tile;
    const dtMeshPoly* polygon;
    if (dtFailed(m_Mesh->resolvePolyRef(reference, &tile, &polygon)))
        return dtResultFailed | dtDetailBadArgument;
    ClosestOnOutline(*tile, *polygon, position, point);
    return dtResultDone;
}

dtResult dtNavMeshQuery::heightOnPolygon(dtPolyRef reference, const float* position, float* height) const
{
    const dtMeshTile* tile;
    const dtMeshPoly* polygon;
    if (dtFailed(m_Mesh->resolvePolyRef(reference, &tile, &polygon)))
        return dtResultFailed | dtDetailBadArgument;
    if (polygon->isConnector())
    {
        const float* v0 = tileVertex(*tile, *polygon, 0);
        const float* v1 = tileVertex(*tile, *polygon, 1);
        const float d0 = std::sqrt(distanceSquared(position, v0));
        const float d1 = std::sqrt(distanceSquared(position, v1));
        // Weights the endpoint heights by distance: with heights 0 and 10 and distances 3 and 1,
        // the result is 10 * 3 / 4 = 7.5. The test on the sum avoids 0 / 0 when both endpoints
        // coincide with the position.
        if (height != nullptr)
            *height = d0 + d1 > 0.0f ? v0[1] + (v1[1] - v0[1]) * d0 / (d0 + d1) : v0[1];
        return dtResultDone;
    }
    if (m_HeightQuery != nullptr)
    {
        // Seeded with the position's own y, so a height query that fails without writing leaves
        // that value. The output is written even on failure; the returned status tells whether it
        // counts.
        float h = position[1];
        const dtResult status = m_HeightQuery->getHeight(tile, polygon, position, &h);
        if (height != nullptr)
            *height = h;
        return status;
    }
    return DetailHeight(*tile, *polygon, position, height);
}

bool dtNavMeshQuery::passesFilter(dtPolyRef reference, const dtQueryFilter& filter) const
{
    // A connector added at run time has no polygon flags, so its area number picks the mask bit:
    // area 3 needs bit 8. It must also have at least one link, since an unattached one leads
    // nowhere.
    if (const dtRuntimeConnector* connector = m_Mesh->runtimeConnectorOf(reference))
        return (filter.includeMask & (1u << connector->area)) != 0 && connector->firstLink != -1;
    const dtMeshTile* tile;
    const dtMeshPoly* polygon;
    return !dtFailed(m_Mesh->resolvePolyRef(reference, &tile, &polygon)) && (filter.includeMask & polygon->flags) != 0;
}

// Looks for the most specific price first: a built-in connector's override, then a run-time
// connector's override or area cost, and last the area cost of an ordinary polygon. A built-in
// connector without an override falls through to the area cost.
float dtNavMeshQuery::traversalCost(dtPolyRef reference, const dtQueryFilter& filter) const
{
    const dtOffMeshConnector* builtIn;
    const dtMeshPoly* polygon;
    if (m_Mesh->offMeshConnectorOf(reference, &builtIn, &polygon) && builtIn->costOverride != kNoCostOverride)
        return builtIn->costOverride;
    if (const dtRuntimeConnector* runtime = m_Mesh->runtimeConnectorOf(reference))
        return runtime->costOverride != kNoCostOverride ? runtime->costOverride : filter.areaCost[runtime->area];
    const dtMeshTile* tile;
    if (dtFailed(m_Mesh->resolvePolyRef(reference, &tile, &polygon)))
        return kQueryFarAway;
    return filter.areaCost[polygon->area()];
}

// Writes every field on each path, so one record can be reused for reference after reference
// without stale values from the last.
void dtNavMeshQuery::resolveForPortal(dtPolyRef reference, ResolvedRef& resolved) const
{
    resolved.ref = reference;
    resolved.runtime = false;
    if (dtSucceeded(m_Mesh->resolvePolyRef(reference, &resolved.tile, &resolved.polygon)))
    {
        resolved.valid = true;
        return;
    }
    int slot, index;
    // The failed lookup's outputs are cleared, because a run-time connector is recognised by its
    // null polygon and portalOfResolved must not read one.
    resolved.tile = nullptr;
    resolved.polygon = nullptr;
    resolved.valid = false;
    if (m_Mesh->decodeRuntimeConnectorRef(reference, slot, index))
    {
        resolved.runtime = true;
        resolved.valid = true;
        resolved.tile = m_Mesh->tileAtIndex(slot);
    }
}

// Resolves `from` first and stops there if it is bad, which spares the second lookup.
dtResult dtNavMeshQuery::portalBetween(dtPolyRef from, dtPolyRef to, float* a, float* b, uint8_t* fromKind,
                                       uint8_t* toKind) const
{
    const ResolvedRef fromRef = resolveForPortal(from);
    if (!fromRef.valid)
        return dtResultFailed | dtDetailBadArgument;
    return portalOfResolved(fromRef, resolveForPortal(to), a, b, fromKind, toKind);
}

// Finds the passage from one reference to the next as a segment a-b. Passing through a connector
// gives a single point, written to both ends, so callers can treat both cases alike.
dtResult dtNavMeshQuery::portalOfResolved(const ResolvedRef& fromRef, const ResolvedRef& toRef, float* a, float* b,
                                          uint8_t* fromKind, uint8_t* toKind) const
{
    if (!fromRef.valid || !toRef.valid)
        return dtResultFailed | dtDetailBadArgument;
    const dtPolyRef from = fromRef.ref, to = toRef.ref;
    const dtMeshTile* fromTile = fromRef.tile;
    const dtMeshTile* toTile = toRef.tile;
    const dtMeshPoly* fromPolygon = fromRef.polygon;
    const dtMeshPoly* toPolygon = toRef.polygon;
    const bool fromRuntime = fromRef.runtime;
    const bool toRuntime = toRef.runtime;
    // The kinds are written before any link is looked for, so they are set even when the call then
    // fails for want of a link.
    if (fromKind != nullptr)
        *fromKind = fromRuntime ? kPolygonKindConnector : fromPolygon->kind();
    if (toKind != nullptr)
        *toKind = toRuntime ? kPolygonKindConnector : toPolygon->kind();

    // This branch must come before the code below, which dereferences both polygons; a run-time
    // connector has none.
    if (fromRuntime || toRuntime)
    {
        const dtPolyLink* link = m_Mesh->firstRuntimeLinkOf(fromTile, from);
        while (link != nullptr && link->target != to)
            link = m_Mesh->nextRuntimeLink(fromTile, link);
        if (link == nullptr)
            return dtResultFailed;
        const dtRuntimeConnector* connector = m_Mesh->runtimeConnectorOf(fromRuntime ? from : to);
        if (connector == nullptr)
            return dtResultFailed;
        // The link's edge number tells which end of the connector touches the other polygon: 0 for
        // the start, anything else for the end.
        const float* point = link->edge == 0 ? connector->start : connector->end;
        std::memcpy(a, point, sizeof(float) * 3);
        std::memcpy(b, point, sizeof(float) * 3);
        return dtResultDone;
    }

    auto linkTo = [](const dtMeshTile& tile, const dtMeshPoly& polygon, dtPolyRef target) -> const dtPolyLink* {
        for (int i = polygon.firstLink; i != -1; i = tile.links[i].next)
            if (tile.links[i].target == target)
                return &tile.links[i];
        return nullptr;
    };
    const dtPolyLink* link = linkTo(*fromTile, *fromPolygon, to);
    if (link == nullptr)
        return dtResultFailed | dtDetailBadArgument;
    const dtMeshTile* vertexTile = fromTile;
    const dtMeshPoly* vertexPolygon = fromPolygon;
    // Going from ground to a connector, the ground link names a ground edge, not the connector's
    // endpoint. The connector's link back holds the endpoint index, so vertices are taken from
    // that side.
    if (!fromPolygon->isConnector() && toPolygon->isConnector())
    {
        link = linkTo(*toTile, *toPolygon, from);
        if (link == nullptr)
            return dtResultFailed | dtDetailBadArgument;
        vertexTile = toTile;
        vertexPolygon = toPolygon;
    }
    // The edge number indexes the vertices next, so one beyond the polygon's corners is refused.
    if (link->edge >= vertexPolygon->vertexCount)
        return dtResultFailed | dtDetailBadArgument;
    const float* va = tileVertex(*vertexTile, *vertexPolygon, link->edge);
    if (vertexPolygon->isConnector())
    {
        std::memcpy(a, va, sizeof(float) * 3);
        std::memcpy(b, va, sizeof(float) * 3);
        return dtResultDone;
    }
    const int nextVertex = link->edge + 1 < vertexPolygon->vertexCount ? link->edge + 1 : 0;
    const float* vb = tileVertex(*vertexTile, *vertexPolygon, nextVertex);
    // A border link may cover part of the edge, in steps of 1/255. A range of 51 to 204 cuts the
    // portal to the part from 0.2 to 0.8 of the way from va to vb; a full range skips the
    // arithmetic and returns the exact corners.
    if (link->side != kNoSide && !(link->rangeMin == 0 && link->rangeMax == 255))
    {
        Lerp3(a, va, vb, std::fmax(float(link->rangeMin) / 255.0f, 0.0f));
        Lerp3(b, va, vb, std::fmin(float(link->rangeMax) / 255.0f, 1.0f));
        return dtResultDone;
    }
    std::memcpy(a, va, sizeof(float) * 3);
    std::memcpy(b, vb, sizeof(float) * 3);
    return dtResultDone;
}

// Spreads outward from the start through portals that touch the circle in xz, and reports polygons
// that do not lie over one another. parents, if given, receives for each entry the polygon it was
// reached from, 0 for the start.
dtResult dtNavMeshQuery::collectLocalNeighbourhood(dtPolyRef start, const float* center, float radius,
                                                   const dtQueryFilter& filter, dtPolyRef* references,
                                                   dtPolyRef* parents, int* count, int capacity) const
{
    *count = 0;
    if (start == 0 || !m_Mesh->isPolyRefValid(start))
        return dtResultFailed | dtDetailBadArgument;
    // The pool is mutable scratch space, so this const method still wipes whatever the previous
    // neighbourhood or slide left there.
    dtSearchNodePool& pool = *m_SmallNodePool;
    resetNodePool(pool);
    dtSearchNode* queue[kMaxNeighbourhoodQueue];
    int queued = 0;
    dtSearchNode* startNode = acquireNode(pool, start);
    // Closed here means already queued or judged, which keeps links leading back from adding the
    // start a second time.
    startNode->link = kNodeClosed;
    queue[queued++] = startNode;

    dtResult status = dtResultDone;
    int found = 0;
    if (capacity >= 1)
    {
        references[found] = start;
        if (parents != nullptr)
            parents[found] = 0;
        ++found;
    }
    else
        status |= dtDetailOutputFull;

    const float radiusSquared = radius * radius;
    while (queued > 0)
    {
        // Taking the oldest entry makes the walk breadth first, so polygons fewer steps from the
        // start are reported earlier.
        dtSearchNode* current = popOldest(queue, queued);
        const dtMeshTile* tile;
        const dtMeshPoly* polygon;
        m_Mesh->resolvePolyRefUnchecked(current->ref, &tile, &polygon);
        for (int l = polygon->firstLink; l != -1; l = tile->links[l].next)
        {
            const dtPolyRef target = tile->links[l].target;
            if (target == 0)
                continue;
            // Null means the pool has no node left; the walk then goes on with the polygons it
            // already knows. A node taken here but rejected by a test before it is closed can be
            // tried again through another link.
            dtSearchNode* neighbour = acquireNode(pool, target);
            if (neighbour == nullptr || (neighbour->link & kNodeClosed) != 0)
                continue;
            const dtMeshTile* targetTile;
            const dtMeshPoly* targetPolygon;
            if (dtFailed(m_Mesh->resolvePolyRef(target, &targetTile, &targetPolygon)) ||
                targetPolygon->isConnector() || (targetPolygon->flags & filter.includeMask) == 0)
                continue;
            float va[3], vb[3];
            if (dtFailed(portalBetween(current->ref, target, va, vb, nullptr, nullptr)))
                continue;
            float t;
            // Compares squared distances to save a root: with radius 2 the limit is 4, so a portal
            // 1.5 away (2.25) passes and one 2.5 away (6.25) does not.
            if (pointSegmentDistanceSq2D(center, va, vb, t) > radiusSquared)
                continue;
            // Closed before the overlap test, so a polygon rejected for overlapping is not tested
            // again from another side.
            neighbour->link = kNodeClosed;
            setParent(pool, *neighbour, current);

            float candidate[kMaxPolygonVertices * 3];
            const int candidateCount = CopyPolygonVertices(*targetTile, *targetPolygon, candidate);
            bool overlaps = false;
            // Checks the candidate against each polygon reported so far, which keeps stacked
            // floors out of a result that is used as a flat area.
            for (int k = 0; k < found && !overlaps; ++k)
            {
                bool linked = false;
                for (int m = polygon->firstLink; m != -1 && !linked; m = tile->links[m].next)
                    linked = tile->links[m].target == references[k];
                // Polygons linked to the current one are its direct neighbours and are taken not
                // to overlap the candidate, so the costlier test is skipped.
                if (linked)
                    continue;
                const dtMeshTile* pastTile;
                const dtMeshPoly* pastPolygon;
                m_Mesh->resolvePolyRefUnchecked(references[k], &pastTile, &pastPolygon);
                float past[kMaxPolygonVertices * 3];
                const int pastCount = CopyPolygonVertices(*pastTile, *pastPolygon, past);
                overlaps = convexPolygonsOverlap2D(candidate, candidateCount, past, pastCount);
            }
            if (overlaps)
                continue;
            // A full output raises the flag but does not stop the walk. The polygon is still
            // queued below, though nothing more is stored.
            if (found < capacity)
            {
                references[found] = target;
                if (parents != nullptr)
                    parents[found] = current->ref;
                ++found;
            }
            else
                status |= dtDetailOutputFull;
            // With the queue full, the polygon stays in the result but its own neighbours are not
            // explored from it.
            if (queued < kMaxNeighbourhoodQueue)
                queue[queued++] = neighbour;
        }
    }
    *count = found;
    return status;
}

// Walks the edges and writes the blocked stretches as six floats each, two xyz ends. When
// references is given, the open stretches are written too, with the polygon behind them; walls
// carry 0.
dtResult dtNavMeshQuery::collectWallSegments(dtPolyRef reference, const dtQueryFilter& filter, float* segments,
                                             dtPolyRef* references, int* count, int capacity) const
{
    *count = 0;
    const dtMeshTile* tile;
    const dtMeshPoly* polygon;
    if (dtFailed(m_Mesh->resolvePolyRef(reference, &tile, &polygon)))
        return dtResultFailed | dtDetailBadArgument;
    dtResult status = dtResultDone;
    int n = 0;
    // tmin and tmax are fractions from vj to vi. Segments beyond the capacity are dropped and
    // flagged, while n never exceeds the capacity.
    auto output = [&](const float* vj, const float* vi, float tmin, float tmax, dtPolyRef neighbour) {
        if (n >= capacity)
        {
            status |= dtDetailOutputFull;
            return;
        }
        Lerp3(&segments[n * 6], vj, vi, tmin);
        Lerp3(&segments[n * 6 + 3], vj, vi, tmax);
        if (references != nullptr)
            references[n] = neighbour;
        ++n;
    };
    const dtPolyRef base = m_Mesh->handleOfTile(tile);
    for (int i = 0, j = polygon->vertexCount - 1; i < polygon->vertexCount; j = i++)
    {
        const float* vj = tileVertex(*tile, *polygon, j);
        const float* vi = tileVertex(*tile, *polygon, i);
        const uint16_t code = polygon->neighbours[j];
        if ((code & kPortalFlag) != 0)
        {
            // A border edge can have several neighbours, each covering a part. The passable parts
            // are gathered in order, and whatever lies between them is wall.
            WallInterval intervals[kMaxWallIntervals];
            int intervalCount = 0;
            for (int l = polygon->firstLink; l != -1; l = tile->links[l].next)
            {
                const dtPolyLink& link = tile->links[l];
                if (link.edge != j || link.target == 0)
                    continue;
                const dtMeshTile* neighbourTile;
                const dtMeshPoly* neighbourPolygon;
                if (dtFailed(m_Mesh->resolvePolyRef(link.target, &neighbourTile, &neighbourPolygon)) ||
                    (neighbourPolygon->flags & filter.includeMask) == 0)
                    continue;
                InsertInterval(intervals, intervalCount, link.rangeMin, link.rangeMax, link.target);
            }
            // Markers just outside both ends let the loop below find gaps at the ends like any
            // other. With no passable link they alone remain, and the gap from 0 to 255 makes the
            // whole edge a wall.
            InsertInterval(intervals, intervalCount, -1, 0, 0);
            InsertInterval(intervals, intervalCount, 255, 256, 0);
            for (int k = 1; k < intervalCount; ++k)
            {
                if (references != nullptr && intervals[k].reference != 0)
                    output(vj, vi, float(intervals[k].tmin) / 255.0f, float(intervals[k].tmax) / 255.0f,
                           intervals[k].reference);
                // The gap between neighbouring entries is wall. For links [0,100] and [150,255]
                // the one gap is 100 to 150, written as 0.392 to 0.588 of the edge; parts that
                // meet exactly leave none.
                const int16_t wallMin = intervals[k - 1].tmax;
                const int16_t wallMax = intervals[k].tmin;
                if (wallMin != wallMax)
                    output(vj, vi, float(wallMin) / 255.0f, float(wallMax) / 255.0f, 0);
            }
            continue;
        }
        // Inside a tile the edge stores the neighbour's polygon index plus one, so code 5 names
        // polygon 4 of this tile and 0 names no neighbour.
        const dtPolyRef neighbour = code != 0 ? base | uint32_t(code - 1) : 0;
        if (references != nullptr)
        {
            output(vj, vi, 0.0f, 1.0f, neighbour);
            continue;
        }
        const dtMeshTile* neighbourTile;
        const dtMeshPoly* neighbourPolygon;
        // Without a references buffer the caller wants walls alone, so an edge is left out when
        // the polygon behind it exists and passes the filter.
        if (neighbour != 0 && !dtFailed(m_Mesh->resolvePolyRef(neighbour, &neighbourTile, &neighbourPolygon)) &&
            (neighbourPolygon->flags & filter.includeMask) != 0)
            continue;
        output(vj, vi, 0.0f, 1.0f, 0);
    }
    *count = n;
    return status;
}
