// Movement queries that walk polygons without a path search: sliding a point
// along the surface, and the two ray casts.
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"

#include <cmath>
#include <cstring>

namespace
{
// Start value of the slide's nearest search, castRay's mark for a ray that met no wall, and
// castRayWithCost's price for running into a filtered polygon.
constexpr float kRayFarAway = 3.4028235e38f;
constexpr int kMaxSlideQueue = 48;
// At most this many passable links are gathered for one border edge; the link loop stops once the
// array is full.
constexpr int kMaxSlideNeighbours = 8;
// A ray walks each polygon once; links that lead back and forth in wild data
// cannot keep it walking longer than this.
constexpr int kMaxRayPolygons = 65536;

int PolygonVertices(const dtMeshTile& tile, const dtMeshPoly& polygon, float* vertices)
{
    for (int i = 0; i < polygon.vertexCount; ++i)
        std::memcpy(&vertices[i * 3], tileVertex(tile, polygon, i), sizeof(float) * 3);
    return polygon.vertexCount;
}

// Scales by the xz length and leaves y alone. A zero vector stays zero, which spares callers a
// division by zero on an edge of no length.
void Normalize2D(float* v)
{
    const float length = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    if (length > 0.0f)
    {
        v[0] /= length;
        v[2] /= length;
    }
}
} // namespace

// Searches breadth first from the start for the polygon holding the end point. If none is found,
// the result is the nearest point on the edges of the polygons walked, which gives the slide along
// a wall. visited receives the chain of polygons from the start to the result.
dtResult dtNavMeshQuery::slideAlongSurface(dtPolyRef start, const float* startPoint, const float* endPoint,
                                           const dtQueryFilter& filter, float* point, dtPolyRef* visited,
                                           int* count, int capacity) const
{
    *count = 0;
    const dtMeshTile* startTile;
    const dtMeshPoly* startPolygon;
    if (start == 0 || dtFailed(m_Mesh->resolvePolyRef(start, &startTile, &startPolygon)))
        return dtResultFailed | dtDetailBadArgument;
    // A start polygon the filter excludes is a plain failure; the bad-argument detail is kept for
    // references that do not resolve.
    if ((startPolygon->flags & filter.includeMask) == 0)
        return dtResultFailed;
    // The same small pool collectLocalNeighbourhood uses, so nodes from an earlier call are gone
    // after this reset.
    dtSearchNodePool& pool = *m_SmallNodePool;
    resetNodePool(pool);
    dtSearchNode* queue[kMaxSlideQueue];
    int queued = 0;
    dtSearchNode* startNode = acquireNode(pool, start);
    startNode->link = kNodeClosed;
    queue[queued++] = startNode;

    float best[3];
    std::memcpy(best, startPoint, sizeof(best));
    float bestDistance = kRayFarAway;
    dtSearchNode* bestNode = nullptr;
    const float center[3] = {(startPoint[0] + endPoint[0]) * 0.5f, (startPoint[1] + endPoint[1]) * 0.5f,
                             (startPoint[2] + endPoint[2]) * 0.5f};
    // Limits the walk to a circle around the midpoint of the move. For a move of 4 units the
    // radius is 2.001; the small extra keeps portals that just touch the start or end from being
    // lost to rounding.
    const float reach = std::sqrt(distanceSquared(startPoint, endPoint)) * 0.5f + 0.001f;
    const float reachSquared = reach * reach;

    while (queued > 0)
    {
        dtSearchNode* current = popOldest(queue, queued);
        const dtMeshTile* tile;
        const dtMeshPoly* polygon;
        m_Mesh->resolvePolyRefUnchecked(current->ref, &tile, &polygon);
        float vertices[kMaxPolygonVertices * 3];
        const int vertexCount = PolygonVertices(*tile, *polygon, vertices);
        // The end point is taken as it is, including its y, so the height is not fitted to the
        // surface here.
        if (pointInConvexPolygon2D(endPoint, vertices, vertexCount))
        {
            bestNode = current;
            std::memcpy(best, endPoint, sizeof(best));
            break;
        }
        for (int i = 0, j = vertexCount - 1; i < vertexCount; j = i++)
        {
            dtPolyRef neighbours[kMaxSlideNeighbours];
            int neighbourCount = 0;
            const uint16_t code = polygon->neighbours[j];
            if ((code & kPortalFlag) != 0)
            {
                // A border edge can lead to several polygons, so the links of the whole polygon
                // are scanned for those on edge j that the filter lets through.
                for (int l = polygon->firstLink; l != -1 && neighbourCount < kMaxSlideNeighbours;
                     l = tile->links[l].next)
                {
                    const dtPolyLink& link = tile->links[l];
                    if (link.edge != j || link.target == 0)
                        continue;
                    const dtMeshTile* neighbourTile;
                    const dtMeshPoly* neighbourPolygon;
                    if (!dtFailed(m_Mesh->resolvePolyRef(link.target, &neighbourTile, &neighbourPolygon)) &&
                        (neighbourPolygon->flags & filter.includeMask) != 0)
                        neighbours[neighbourCount++] = link.target;
                }
            }
            else if (code != 0)
            {
                // An inner edge stores the neighbour's index plus one, hence the subtraction
                // before it is joined to the tile's handle.
                const dtPolyRef neighbour = m_Mesh->handleOfTile(tile) | uint32_t(code - 1);
                const dtMeshTile* neighbourTile;
                const dtMeshPoly* neighbourPolygon;
                if (!dtFailed(m_Mesh->resolvePolyRef(neighbour, &neighbourTile, &neighbourPolygon)) &&
                    (neighbourPolygon->flags & filter.includeMask) != 0)
                    neighbours[neighbourCount++] = neighbour;
            }
            const float* vj = &vertices[j * 3];
            const float* vi = &vertices[i * 3];
            float t;
            const float distance = pointSegmentDistanceSq2D(endPoint, vj, vi, t);
            // Every edge competes, open or not. Strictly smaller keeps the earlier find on a tie,
            // and so the polygon nearer the start in walking order.
            if (distance < bestDistance)
            {
                // Must happen before the loop below, whose distance test overwrites t.
                for (int k = 0; k < 3; ++k)
                    best[k] = vj[k] + (vi[k] - vj[k]) * t;
                bestDistance = distance;
                bestNode = current;
            }
            for (int k = 0; k < neighbourCount; ++k)
            {
                dtSearchNode* neighbour = acquireNode(pool, neighbours[k]);
                if (neighbour == nullptr || (neighbour->link & kNodeClosed) != 0)
                    continue;
                // Checked before the node is closed, so a polygon refused over this edge can still
                // be entered over another. Here t is scratch and its value is not used.
                if (pointSegmentDistanceSq2D(center, vj, vi, t) > reachSquared || queued >= kMaxSlideQueue)
                    continue;
                neighbour->link = kNodeClosed;
                // The parent link is what the chain at the end is rebuilt from, so it has to be
                // set before the neighbour can become the best node.
                setParent(pool, *neighbour, current);
                queue[queued++] = neighbour;
            }
        }
    }
    std::memcpy(point, best, sizeof(best));

    dtResult status = dtResultDone;
    int n = 0;
    if (bestNode != nullptr)
    {
        // The chain from the start to the best node, without touching the nodes.
        const dtSearchNode* chain[kSmallNodePoolCapacity];
        // Parents lead from the best node back to the start, so the chain is gathered in reverse.
        // It cannot outgrow the array, because the pool has no more nodes than that.
        int length = 0;
        for (const dtSearchNode* node = bestNode; node != nullptr && length < kSmallNodePoolCapacity;
             node = parentOf(pool, *node))
            chain[length++] = node;
        // Written back to front so visited begins with the start polygon. If the buffer is too
        // small, the far end of the chain is lost and flagged, while point still holds the true
        // result.
        for (int i = length - 1; i >= 0; --i)
        {
            if (n >= capacity)
            {
                status |= dtDetailOutputFull;
                break;
            }
            visited[n++] = chain[i]->ref;
        }
    }
    *count = n;
    return status;
}

// Follows the segment from polygon to polygon over the edge it leaves by, until it ends inside one
// or finds no way on. t is the fraction reached at a wall, or the largest float when nothing was
// hit.
dtResult dtNavMeshQuery::castRay(dtPolyRef start, const float* startPoint, const float* endPoint,
                                 const dtQueryFilter& filter, float* t, float* hitPoint, float* hitNormal,
                                 dtPolyRef* visited, int* count, int capacity) const
{
    *t = 0.0f;
    if (count != nullptr)
        *count = 0;
    hitNormal[0] = hitNormal[1] = hitNormal[2] = 0.0f;
    // Checks that the start exists but not its flags; the filter applies to the polygons the ray
    // enters after it.
    if (start == 0 || !m_Mesh->isPolyRefValid(start))
        return dtResultFailed | dtDetailBadArgument;
    dtResult status = dtResultDone;
    int n = 0;
    dtPolyRef current = start;
    for (int step = 0; current != 0 && step < kMaxRayPolygons; ++step)
    {
        const dtMeshTile* tile;
        const dtMeshPoly* polygon;
        m_Mesh->resolvePolyRefUnchecked(current, &tile, &polygon);
        float vertices[kMaxPolygonVertices * 3];
        const int vertexCount = PolygonVertices(*tile, *polygon, vertices);
        float tEnter, tLeave;
        int enterEdge, leaveEdge;
        if (!clipSegmentByPolygon2D(startPoint, endPoint, vertices, vertexCount, tEnter, tLeave, enterEdge,
                                    leaveEdge) &&
            leaveEdge != -1)
            break;
        // t never moves backwards, even if a later polygon reports a smaller leaving fraction
        // through rounding.
        if (tLeave > *t)
            *t = tLeave;
        if (n < capacity)
            visited[n++] = current;
        else
            status |= dtDetailOutputFull;
        // No leaving edge means the segment ends in this polygon. hitPoint is not written in this
        // case, so callers must look at t before they use it.
        if (leaveEdge == -1)
        {
            *t = kRayFarAway;
            if (count != nullptr)
                *count = n;
            return status;
        }
        dtPolyRef next = 0;
        for (int l = polygon->firstLink; l != -1 && next == 0; l = tile->links[l].next)
        {
            const dtPolyLink& link = tile->links[l];
            if (link.edge != leaveEdge)
                continue;
            const dtMeshTile* nextTile;
            const dtMeshPoly* nextPolygon;
            if (dtFailed(m_Mesh->resolvePolyRef(link.target, &nextTile, &nextPolygon)) || nextPolygon->isConnector() ||
                (nextPolygon->flags & filter.includeMask) == 0)
                continue;
            // A link without a side, or one covering the full edge, is taken at once. A partial
            // one needs the check below that the ray crosses within its range.
            bool taken = link.side == kNoSide || (link.rangeMin == 0 && link.rangeMax == 255);
            if (!taken && (link.side == 0 || link.side == 4 || link.side == 2 || link.side == 6))
            {
                // Sides 0 and 4 are measured along z, 2 and 6 along x. On an edge from z = 0 to z
                // = 10 a range of 51 to 102 spans 2 to 4, so a ray crossing at z = 3 is let
                // through and one at z = 5 is not.
                const int axis = (link.side == 0 || link.side == 4) ? 2 : 0;
                const float* va = &vertices[leaveEdge * 3];
                const float* vb = &vertices[((leaveEdge + 1) % vertexCount) * 3];
                float low = va[axis] + (vb[axis] - va[axis]) * (float(link.rangeMin) / 255.0f);
                float high = va[axis] + (vb[axis] - va[axis]) * (float(link.rangeMax) / 255.0f);
                // The edge may run towards smaller coordinates, which turns the range around; the
                // comparison below needs low first.
                if (low > high)
                    std::swap(low, high);
                const float at = startPoint[axis] + (endPoint[axis] - startPoint[axis]) * tLeave;
                taken = at >= low && at <= high;
            }
            if (taken)
                next = link.target;
        }
        if (next == 0)
        {
            const float* va = &vertices[leaveEdge * 3];
            const float* vb = &vertices[((leaveEdge + 1) % vertexCount) * 3];
            // The edge direction turned by a quarter in xz: an edge running along +z gives the
            // normal (1, 0, 0).
            hitNormal[0] = vb[2] - va[2];
            hitNormal[1] = 0.0f;
            hitNormal[2] = -(vb[0] - va[0]);
            Normalize2D(hitNormal);
            for (int k = 0; k < 3; ++k)
                hitPoint[k] = startPoint[k] + (endPoint[k] - startPoint[k]) * *t;
            const float ex = vb[0] - va[0], ez = vb[2] - va[2];
            const float edgeLengthSquared = ex * ex + ez * ez;
            // Projects the hit onto the wall edge in xz so that its y comes from the edge instead
            // of the ray. With edge heights 0 and 2 and s = 0.25 the hit lies at 0.5; an edge of
            // no length uses va's height.
            const float s = edgeLengthSquared > 0.0f
                                ? ((hitPoint[0] - va[0]) * ex + (hitPoint[2] - va[2]) * ez) / edgeLengthSquared
                                : 0.0f;
            hitPoint[1] = va[1] + (vb[1] - va[1]) * s;
            break;
        }
        current = next;
    }
    if (count != nullptr)
        *count = n;
    return status;
}

// Walks the ray like castRay but adds up the cost of the ground crossed. polygonFlags tells how it
// ended: the last polygon's flags at the end point, 0 at a wall, or the flags of the polygon the
// filter refused.
dtResult dtNavMeshQuery::castRayWithCost(dtPolyRef start, const float* startPoint, const float* endPoint,
                                         const dtQueryFilter& filter, float* t, float* hitNormal,
                                         uint32_t* polygonFlags, float* cost, float* height) const
{
    // Returns before any output is written, unlike castRay, which clears t, the count and the
    // normal first.
    if (start == 0 || !m_Mesh->isPolyRefValid(start))
        return dtResultFailed | dtDetailBadArgument;
    // y is left out, so the cost is charged by horizontal distance.
    const float dir[3] = {endPoint[0] - startPoint[0], 0.0f, endPoint[2] - startPoint[2]};
    const float lengthSquared = dir[0] * dir[0] + dir[2] * dir[2];
    const float length = std::sqrt(lengthSquared);
    float total = 0.0f;
    float reached = 0.0f;
    float lastEdge[3] = {0.0f, 0.0f, 0.0f};
    dtPolyRef current = start;
    dtPolyRef heightPolygon = 0;
    uint32_t flags = 0;
    for (int step = 0; step < kMaxRayPolygons; ++step)
    {
        const dtMeshTile* tile;
        const dtMeshPoly* polygon;
        m_Mesh->resolvePolyRefUnchecked(current, &tile, &polygon);
        // Tested on entering each polygon, the start included. t and the normal then describe the
        // edge crossed to get here, and heightPolygon still names the polygon before it, or 0 if
        // the start itself was refused.
        if ((polygon->flags & filter.includeMask) == 0)
        {
            total = kRayFarAway;
            flags = polygon->flags;
            break;
        }
        // Assumes the ray ends in this polygon and charges the rest of its length; an edge
        // crossing found below shortens this.
        float inside = (1.0f - reached) * length;
        float crossing = 1.0f;
        dtPolyRef next = 0;
        bool found = false;
        for (int i = 0, j = polygon->vertexCount - 1; i < polygon->vertexCount; j = i++)
        {
            const float* wj = tileVertex(*tile, *polygon, j);
            const float* wi = tileVertex(*tile, *polygon, i);
            const float vj[3] = {wj[0] - startPoint[0], 0.0f, wj[2] - startPoint[2]};
            const float vi[3] = {wi[0] - startPoint[0], 0.0f, wi[2] - startPoint[2]};
            const float sj = dir[0] * vj[2] - dir[2] * vj[0];
            const float si = dir[0] * vi[2] - dir[2] * vi[0];
            // Accepts edges whose ends go from the positive to the negative side of the ray, which
            // picks the leaving edge and passes over the entering one. A ray of zero length gives
            // 0 for both values and matches no edge, so the divisions below are not reached.
            if (!((sj > 0.0001f && si <= 0.0f) || (sj >= 0.0f && si < -0.0001f)))
                continue;
            const float dirVi = dir[0] * vi[0] + dir[2] * vi[2];
            const float dirVj = dir[0] * vj[0] + dir[2] * vj[2];
            // The crossing as a fraction of the ray. With dir (10, 0), vj (4, 2) and vi (4, -2) in
            // xz, sj = 20, si = -20 and both dot products are 40, so the result is 1600 / 40 / 100
            // = 0.4.
            const float parameter = (sj * dirVi - si * dirVj) / (sj - si) / lengthSquared;
            // The nearest crossing wins. When the ray passes through a corner two edges tie, and
            // the second replaces the first if that one led nowhere, so a wall does not hide an
            // opening.
            if (parameter < crossing || (parameter == crossing && !found))
            {
                crossing = parameter;
                next = 0;
                for (int l = polygon->firstLink; l != -1; l = tile->links[l].next)
                {
                    if (tile->links[l].edge == j)
                    {
                        next = tile->links[l].target;
                        break;
                    }
                }
                // A link into nothing the mesh still holds is a wall.
                if (next != 0 && !m_Mesh->isPolyRefValid(next))
                    next = 0;
                found = next != 0;
                // Length walked in this polygon alone: on a ray of 10 units entered at 0.4 and
                // left at 0.7 it is 3, which an area cost of 2 turns into 6.
                inside = (crossing - reached) * length;
                lastEdge[0] = wi[0] - wj[0];
                lastEdge[2] = wi[2] - wj[2];
            }
        }
        total += inside * filter.areaCost[polygon->area()];
        // A crossing this close to the end counts as arrival. reached is set to exactly 1, which
        // the equality test for the normal relies on.
        if (crossing > 0.9999f)
        {
            reached = 1.0f;
            flags = polygon->flags;
            heightPolygon = current;
            break;
        }
        // A start slightly outside its polygon can give a negative crossing; the reported fraction
        // is held at 0.
        reached = crossing > 0.0f ? crossing : 0.0f;
        if (next == 0)
        {
            flags = 0;
            heightPolygon = current;
            break;
        }
        // Recorded before moving on, so if the next polygon is refused the height is still sampled
        // on the last one walked.
        heightPolygon = current;
        current = next;
    }
    *t = reached;
    *polygonFlags = flags;
    if (hitNormal != nullptr)
    {
        // Arriving at the end point means no wall was hit, so the normal is zero. Otherwise it is
        // the last crossed edge turned by a quarter, as in castRay.
        if (reached == 1.0f)
            hitNormal[0] = hitNormal[1] = hitNormal[2] = 0.0f;
        else
        {
            hitNormal[0] = lastEdge[2];
            hitNormal[1] = 0.0f;
            hitNormal[2] = -lastEdge[0];
            Normalize2D(hitNormal);
        }
    }
    if (cost != nullptr)
        *cost = total;
    // Samples the ground under the point reached on the ray. height is left untouched when no
    // polygon was walked or the lookup fails, so callers should set it beforehand.
    if (height != nullptr && heightPolygon != 0)
    {
        const float at[3] = {startPoint[0] + (endPoint[0] - startPoint[0]) * reached,
                             startPoint[1] + (endPoint[1] - startPoint[1]) * reached,
                             startPoint[2] + (endPoint[2] - startPoint[2]) * reached};
        float h;
        if (!dtFailed(heightOnPolygon(heightPolygon, at, &h)))
            *height = h;
    }
    return dtResultDone;
}
