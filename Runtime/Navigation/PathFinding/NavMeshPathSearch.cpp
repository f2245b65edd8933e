// The sliced A* search over polygons and the funnel that turns its corridor
// into corner points.
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"

#include <cmath>
#include <cstring>

namespace
{
// Estimates count slightly less than the distance they measure: 10 units left count as 9.99.
constexpr float kHeuristicScale = 0.999f;
// Points nearer than 1/16384 are one point.
constexpr float kSamePointDistanceSquared = 3.7252903e-9f;
// A squared distance, so about 0.001 units.
constexpr float kPortalSkipDistanceSquared = 1.0000001e-6f;

inline float Distance(const float* a, const float* b)
{
    return std::sqrt(distanceSquared(a, b));
}

inline bool SamePoint(const float* a, const float* b)
{
    return distanceSquared(a, b) < kSamePointDistanceSquared;
}

// Twice the signed area in the x-z plane; y is ignored. With a at (0, 0) and b at (1, 1), c at (0,
// 1) gives -1 and c at (1, 0) gives 1. The funnel tests below depend on this sign.
inline float TriangleArea2D(const float* a, const float* b, const float* c)
{
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}

// Reverses the parent chain that ends at `node` so that it runs from the
// start, then writes its references from the start onward until the capacity
// is reached; the count written.
int WriteChainFromStart(const dtSearchNodePool& pool, dtSearchNode* node, dtPolyRef* path, int capacity,
                        dtResult& details)
{
    // For A <- B <- C with node C, the loop leaves C without a parent, B pointing to C and A to B,
    // so the second loop reads A, B, C. With capacity 2 it writes A, B, the start's end of the
    // path. The old chain is gone afterwards, so the search can't be continued from these nodes.
    dtSearchNode* previous = nullptr;
    do
    {
        dtSearchNode* next = parentOf(pool, *node);
        setParent(pool, *node, previous);
        previous = node;
        node = next;
    } while (node != nullptr);
    int n = 0;
    for (node = previous; node != nullptr && n < capacity; node = parentOf(pool, *node))
        path[n++] = node->ref;
    // Also when the path has exactly that many polygons.
    if (n >= capacity)
        details |= dtDetailOutputFull;
    return n;
}
} // namespace

void dtNavMeshQuery::clearSearch()
{
    // Status 0 means no search: continuePathSearch hands it back unchanged and the finish methods
    // fail on it. The pool and the open list keep their contents until beginPathSearch resets
    // them.
    m_SearchStatus = 0;
    m_BestNode = nullptr;
    m_BestNodeCost = 0.0f;
    m_SearchStart = 0;
    m_SearchGoal = 0;
    std::memset(m_SearchStartPos, 0, sizeof(m_SearchStartPos));
    std::memset(m_SearchGoalPos, 0, sizeof(m_SearchGoalPos));
    m_SearchFilter = nullptr;
}

// Stores the request and seeds the open list with the start polygon; continuePathSearch does the
// expanding. Only the filter's address is kept, so the filter must outlive the search.
dtResult dtNavMeshQuery::beginPathSearch(dtPolyRef start, dtPolyRef goal, const float* startPoint,
                                         const float* goalPoint, const dtQueryFilter& filter)
{
    m_SearchStart = start;
    m_SearchGoal = goal;
    std::memcpy(m_SearchStartPos, startPoint, sizeof(m_SearchStartPos));
    std::memcpy(m_SearchGoalPos, goalPoint, sizeof(m_SearchGoalPos));
    m_SearchFilter = &filter;
    // Set before the checks, so that after an early return the later calls see a failed search and
    // not the state of an earlier one.
    m_SearchStatus = dtResultFailed;
    if (start == 0 || goal == 0 || !m_Mesh->isPolyRefValid(start) || !m_Mesh->isPolyRefValid(goal) ||
        m_NodePool == nullptr)
        return dtResultFailed | dtDetailBadArgument;
    // Only the start is tested here. A goal that the filter rejects is turned away in expandLink,
    // and the search then ends with a partial path.
    if (!passesFilter(start, filter))
        return dtResultFailed;
    // No node is made in this case; the finish methods test for equal ends before they touch
    // m_BestNode.
    if (start == goal)
    {
        m_SearchStatus = dtResultDone;
        return m_SearchStatus;
    }
    resetNodePool(*m_NodePool);
    clearOpen(*m_OpenList);
    float closest[3];
    // The estimate runs from the point of the start polygon nearest the goal, not from the start
    // point itself.
    closestPointOnPolygon(start, goalPoint, closest);
    dtSearchNode* node = acquireNode(*m_NodePool, start);
    std::memcpy(node->position, startPoint, sizeof(node->position));
    node->cost = 0.0f;
    node->total = kHeuristicScale * Distance(goalPoint, closest);
    node->link = kNodeOpen;
    addOpen(*m_OpenList, node);
    m_BestNode = node;
    m_BestNodeCost = node->total;
    m_SearchStatus = dtResultRunning;
    return m_SearchStatus;
}

// Tries to reach target through current. A new polygon gets a node and an entry position; a known
// one is only updated when this way is cheaper.
void dtNavMeshQuery::expandLink(dtSearchNode& current, dtPolyRef currentRef, dtPolyRef parentRef, dtPolyRef target)
{
    // Going straight back to the parent can't shorten a path, so that link is dropped before it
    // costs a node.
    if (target == 0 || target == parentRef || !passesFilter(target, *m_SearchFilter))
        return;
    dtSearchNode* node = acquireNode(*m_NodePool, target);
    if (node == nullptr)
    {
        // The search goes on with the nodes it has. The detail bit stays in the status and reaches
        // the caller through kDetailMask.
        m_SearchStatus |= dtDetailNodesExhausted;
        return;
    }
    // Neither open nor closed means first visit. The entry position is chosen once, from the
    // polygon that found it first; later visits compare costs at that same position.
    if ((node->link & (kNodeOpen | kNodeClosed)) == 0)
    {
        float a[3], b[3];
        if (dtFailed(portalBetween(currentRef, target, a, b, nullptr, nullptr)))
            return;
        const float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float lengthSquared = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
        if (lengthSquared > 0.0001f)
        {
            float t = ((current.position[0] - a[0]) * ab[0] + (current.position[1] - a[1]) * ab[1] +
                       (current.position[2] - a[2]) * ab[2]) /
                      lengthSquared;
            // The entry is the point of the portal nearest the current position, held off the
            // corners: on a portal 10 long it stays between 0.5 and 9.5. Portals of 0.01 or
            // shorter skip this division and use their first end.
            t = t < 0.05f ? 0.05f : (t > 0.95f ? 0.95f : t);
            for (int k = 0; k < 3; ++k)
                node->position[k] = a[k] + ab[k] * t;
        }
        else
            std::memcpy(node->position, a, sizeof(a));
    }
    // The leg is charged at the rate of the polygon being left. With a cost of 10 so far, a leg of
    // 4 and a rate of 2, the new cost is 18.
    float cost = current.cost + Distance(node->position, current.position) * traversalCost(currentRef, *m_SearchFilter);
    float heuristic = 0.0f;
    // The goal also pays for the last leg inside it, at its own rate, and has nothing left to
    // estimate, so its total is its full cost.
    if (target == m_SearchGoal)
        cost += Distance(m_SearchGoalPos, node->position) * traversalCost(target, *m_SearchFilter);
    else
    {
        float closest[3];
        if (!dtFailed(closestPointOnPolygon(target, m_SearchGoalPos, closest)))
            heuristic = kHeuristicScale * Distance(m_SearchGoalPos, closest);
        else if (const dtRuntimeConnector* connector = m_Mesh->runtimeConnectorOf(target))
            heuristic = std::fmin(Distance(m_SearchGoalPos, connector->start), Distance(m_SearchGoalPos, connector->end));
    }
    // Remembers the node that came nearest the goal by estimate, whatever its cost. This is where
    // the path ends if the goal is never reached.
    if (heuristic < m_BestNodeCost)
    {
        m_BestNodeCost = heuristic;
        m_BestNode = node;
    }
    const float total = cost + heuristic;
    // Equal totals are rejected too, so a known node is taken up again only when its total
    // strictly falls. raiseOpen relies on that, as it moves entries towards the root only.
    if ((node->link & (kNodeOpen | kNodeClosed)) != 0 && total >= node->total)
        return;
    setParent(*m_NodePool, *node, &current);
    // A closed node that got cheaper is opened again. It is no longer in the heap, so the open
    // bit, still untouched here, decides between raising the entry and adding one.
    node->link &= ~kNodeClosed;
    node->ref = target;
    node->cost = cost;
    node->total = total;
    if ((node->link & kNodeOpen) != 0)
        raiseOpen(*m_OpenList, node);
    else
    {
        node->link |= kNodeOpen;
        addOpen(*m_OpenList, node);
    }
}

// Runs up to maxIterations expansions and can be called again while the status is running. Each
// node taken off the open list counts as one, the goal included.
dtResult dtNavMeshQuery::continuePathSearch(int maxIterations, int* iterations)
{
    int done = 0;
    auto finish = [&](dtResult status) {
        if (iterations != nullptr)
            *iterations = done;
        return status;
    };
    if ((m_SearchStatus & dtResultRunning) == 0)
        return finish(m_SearchStatus);
    // The mesh may have changed since the last slice, so both ends are tested again before the
    // search goes on.
    if (!m_Mesh->isPolyRefValid(m_SearchStart) || !m_Mesh->isPolyRefValid(m_SearchGoal))
    {
        m_SearchStatus = dtResultFailed;
        return finish(m_SearchStatus);
    }
    while (done < maxIterations && !isOpenEmpty(*m_OpenList))
    {
        dtSearchNode* current = removeBest(*m_OpenList);
        current->link = (current->link & ~kNodeOpen) | kNodeClosed;
        ++done;
        const dtPolyRef currentRef = current->ref;
        // Testing the goal when it is removed, not when it is found, lets a cheaper way into it
        // still replace the first one.
        if (currentRef == m_SearchGoal)
        {
            m_BestNode = current;
            m_SearchStatus = dtResultDone | (m_SearchStatus & kDetailMask);
            return finish(m_SearchStatus);
        }
        const dtMeshTile* tile = nullptr;
        const dtMeshPoly* polygon = nullptr;
        if (dtFailed(m_Mesh->resolvePolyRef(currentRef, &tile, &polygon)))
        {
            // A reference that doesn't resolve to a polygon may still have runtime links. Only its
            // tile is looked up then, and the null polygon skips the tile's own links below.
            polygon = nullptr;
            tile = m_Mesh->tileByHandle(m_Mesh->encodePolyRef(m_Mesh->saltOf(currentRef), m_Mesh->tileIndexOf(currentRef), 0));
            if (tile == nullptr || tile->header == nullptr)
            {
                m_SearchStatus = dtResultFailed;
                return finish(m_SearchStatus);
            }
        }
        const dtSearchNode* parent = parentOf(*m_NodePool, *current);
        const dtPolyRef parentRef = parent != nullptr ? parent->ref : 0;
        if (parentRef != 0)
        {
            const uint32_t parentSlot = m_Mesh->tileIndexOf(parentRef);
            int slot, index;
            // The slot's range is tested before the tile is fetched. A parent may be a runtime
            // connector, which is accepted by decoding its reference; otherwise it must still be a
            // valid polygon.
            if (parentSlot >= uint32_t(m_Mesh->tileCapacity()) || m_Mesh->tileAtIndex(int(parentSlot))->header == nullptr ||
                (!m_Mesh->decodeRuntimeConnectorRef(parentRef, slot, index) && !m_Mesh->isPolyRefValid(parentRef)))
            {
                m_SearchStatus = dtResultFailed;
                return finish(m_SearchStatus);
            }
        }
        for (const dtPolyLink* link = m_Mesh->firstRuntimeLinkOf(tile, currentRef); link != nullptr;
             link = m_Mesh->nextRuntimeLink(tile, link))
            expandLink(*current, currentRef, parentRef, link->target);
        if (polygon != nullptr)
        {
            for (int l = polygon->firstLink; l != -1; l = tile->links[l].next)
                expandLink(*current, currentRef, parentRef, tile->links[l].target);
        }
    }
    // With nothing left to expand the goal can't be reached. The search still counts as done, and
    // finishPathSearch marks the path as partial.
    if (isOpenEmpty(*m_OpenList))
        m_SearchStatus = dtResultDone | (m_SearchStatus & kDetailMask);
    return finish(m_SearchStatus);
}

// Writes the corridor and clears the search, so a result can be fetched once. A search that is
// still running is accepted and gives the way to the best node so far.
dtResult dtNavMeshQuery::finishPathSearch(dtPolyRef* path, int* count, int capacity)
{
    *count = 0;
    if (dtFailed(m_SearchStatus) || m_SearchStatus == 0)
    {
        clearSearch();
        return dtResultFailed;
    }
    int n = 0;
    dtResult details = m_SearchStatus & kDetailMask;
    if (m_SearchStart == m_SearchGoal)
    {
        path[n++] = m_SearchStart;
    }
    else
    {
        if (m_BestNode->ref != m_SearchGoal)
            details |= dtDetailPartialPath;
        n = WriteChainFromStart(*m_NodePool, m_BestNode, path, capacity, details);
    }
    clearSearch();
    *count = n;
    return dtResultDone | details;
}

// Works like finishPathSearch, but ends the corridor at a polygon of an existing path instead of
// at the best node.
dtResult dtNavMeshQuery::finishPartialPathSearch(const dtPolyRef* existing, int existingCount, dtPolyRef* path,
                                                 int* count, int capacity)
{
    *count = 0;
    if (existingCount <= 0)
        return dtResultFailed;
    if (dtFailed(m_SearchStatus) || m_SearchStatus == 0)
    {
        clearSearch();
        return dtResultFailed;
    }
    int n = 0;
    dtResult details = m_SearchStatus & kDetailMask;
    if (m_SearchStart == m_SearchGoal)
    {
        path[n++] = m_SearchStart;
    }
    else
    {
        dtSearchNode* node = nullptr;
        // Goes from the far end backwards. For A, B, C, D where the search made nodes for A and B
        // only, D and C find nothing and the result leads to B.
        for (int i = existingCount - 1; i >= 0 && node == nullptr; --i)
            node = lookupNode(*m_NodePool, existing[i]);
        if (node == nullptr)
            return dtResultFailed;
        n = WriteChainFromStart(*m_NodePool, node, path, capacity, details);
    }
    clearSearch();
    *count = n;
    return dtResultDone | details;
}

// Pulls a string through the corridor: left and right bound the view from the apex, each portal
// narrows them, and a side that is crossed becomes the next corner. One walk can also record, in
// shorter, what a call with a smaller capacity would answer.
dtResult dtNavMeshQuery::buildStraightPath(const float* startPoint, const float* endPoint, const dtPolyRef* path,
                                           int pathCount, float* points, uint8_t* flags, dtPolyRef* references,
                                           int* count, int capacity, dtStraightPathPrefix* shorter) const
{
    *count = 0;
    // The shorter call stops where this walk first holds as many points as
    // it may, or where its own step budget ends; until then both walks are one.
    const int shorterCapacity = shorter != nullptr ? shorter->capacity : 0;
    // The start point is written without append, so a shorter capacity of 1 would never meet the
    // test on n there. One not below capacity can't be reached before this walk itself ends.
    const bool tracksShorter = shorter != nullptr && shorterCapacity >= 2 && shorterCapacity < capacity &&
                               shorterCapacity <= kStraightPathPrefixCapacity;
    if (shorter != nullptr)
        shorter->ready = false;
    bool shorterDone = !tracksShorter;
    int n = 0;
    // The shorter call's answer is what this walk holds now, with the status
    // a return here would give it.
    auto finishShorter = [&](dtResult status) {
        if (shorterDone)
            return;
        shorterDone = true;
        shorter->ready = true;
        shorter->count = n;
        // A failure is passed on as it is. Otherwise the full bit is worked out anew: 3 points
        // fill a shorter capacity of 3 though this walk may have room for more.
        shorter->status = dtFailed(status) ? status
                                           : (status & ~dtDetailOutputFull) |
                                                 (n >= shorterCapacity ? dtDetailOutputFull : 0u);
        std::memcpy(shorter->points, points, sizeof(float) * 3 * size_t(n));
        if (flags != nullptr)
            std::memcpy(shorter->flags, flags, size_t(n));
        if (references != nullptr)
            std::memcpy(shorter->references, references, sizeof(dtPolyRef) * size_t(n));
    };
    if (pathCount < 1 || path[0] == 0)
    {
        finishShorter(dtResultFailed | dtDetailBadArgument);
        return dtResultFailed | dtDetailBadArgument;
    }
    // Appends a point, or replaces the last one when it is the same point;
    // true when the path must stop there.
    auto append = [&](const float* point, uint8_t flag, dtPolyRef reference) {
        // The count stays as it is, and false is returned even for straightPathEnd. The code after
        // the loop then writes that point again as the end.
        if (n > 0 && SamePoint(&points[(n - 1) * 3], point))
        {
            if (flags != nullptr)
                flags[n - 1] = flag;
            if (references != nullptr)
                references[n - 1] = reference;
            return false;
        }
        std::memcpy(&points[n * 3], point, sizeof(float) * 3);
        if (flags != nullptr)
            flags[n] = flag;
        if (references != nullptr)
            references[n] = reference;
        ++n;
        if (n == shorterCapacity)
            finishShorter(dtResultDone);
        return flag == straightPathEnd || n >= capacity;
    };
    std::memcpy(points, startPoint, sizeof(float) * 3);
    if (flags != nullptr)
        flags[0] = straightPathStart;
    if (references != nullptr)
        references[0] = path[0];
    n = 1;

    if (pathCount > 1)
    {
        float apex[3], left[3], right[3];
        std::memcpy(apex, startPoint, sizeof(apex));
        std::memcpy(left, startPoint, sizeof(left));
        std::memcpy(right, startPoint, sizeof(right));
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        dtPolyRef leftRef = path[0], rightRef = path[0];
        uint8_t leftKind = 0, rightKind = 0;
        // The side's point becomes the apex and a corner of the path, and the
        // funnel starts again after it; true when the path ends there.
        auto turn = [&](const float* point, dtPolyRef reference, uint8_t kind, int index, int& i) {
            std::memcpy(apex, point, sizeof(apex));
            apexIndex = index;
            // Reference 0 is what the end point carries, as no polygon follows the last one.
            const uint8_t flag =
                reference == 0 ? straightPathEnd : (kind == kPolygonKindConnector ? straightPathOffMesh : 0);
            if (append(apex, flag, reference))
                return true;
            std::memcpy(left, apex, sizeof(left));
            std::memcpy(right, apex, sizeof(right));
            leftIndex = rightIndex = apexIndex;
            // The loop's own increment follows, so the walk resumes one portal after the corner's.
            // If the corner came from portal 2 and the crossing showed at portal 6, portal 3 is
            // next.
            i = apexIndex;
            return false;
        };
        // Between two appended corners the funnel walks the path once at most;
        // a corner that only replaces the last one in wild data could restart
        // it for ever.
        const int64_t maxSteps = int64_t(pathCount) * (int64_t(capacity) + 2);
        const int64_t shorterMaxSteps = int64_t(pathCount) * (int64_t(shorterCapacity) + 2);
        int64_t steps = 0;
        // Each portal's far polygon is the next portal's near one: it is
        // looked up once while the funnel walks on.
        ResolvedRef resolved[2];
        int nearSlot = 0;
        int farIndex = -1;
        for (int i = 0; i < pathCount && steps < maxSteps; ++i, ++steps)
        {
            // The shorter call would leave the walk here for the end point:
            // too rare (wild data) to answer in this walk.
            if (!shorterDone && steps == shorterMaxSteps)
                shorterDone = true;
            float a[3], b[3];
            uint8_t kind = 0;
            if (i + 1 < pathCount)
            {
                // The far slot of the last portal becomes the near one.
                if (farIndex == i)
                    nearSlot ^= 1;
                else
                    resolveForPortal(path[i], resolved[nearSlot]);
                ResolvedRef& near = resolved[nearSlot];
                ResolvedRef& far = resolved[nearSlot ^ 1];
                // Forgotten until the far slot is filled again, so a jump back to an earlier
                // portal can't take a stale polygon for its near one.
                farIndex = -1;
                if (near.valid)
                {
                    resolveForPortal(path[i + 1], far);
                    farIndex = i + 1;
                }
                if (dtFailed(portalOfResolved(near, far, a, b, nullptr, &kind)))
                {
                    // The corridor is broken here. The path is closed with the point of the last
                    // usable polygon's border nearest the end point, and reported as partial.
                    float closest[3];
                    if (dtFailed(closestPointOnPolygonBorder(path[i], endPoint, closest)))
                    {
                        const int kept = n;
                        // A failed call answers no points, so the shorter result must be recorded
                        // with a count of 0.
                        n = 0;
                        finishShorter(dtResultFailed | dtDetailBadArgument);
                        n = kept;
                        return dtResultFailed | dtDetailBadArgument;
                    }
                    // append may itself have completed the shorter answer, with a plain done
                    // status. The shorter call would have met the same broken portal, so the
                    // partial bit is added afterwards.
                    const bool shorterBefore = shorterDone;
                    append(closest, 0, path[i]);
                    if (!shorterBefore && shorterDone)
                        shorter->status |= dtDetailPartialPath;
                    finishShorter(dtResultDone | dtDetailPartialPath);
                    *count = n;
                    return dtResultDone | dtDetailPartialPath | (n >= capacity ? dtDetailOutputFull : 0u);
                }
                float t;
                // A start point practically on the first portal has already passed it; seen from
                // so near, its ends would give the funnel a meaningless direction.
                if (i == 0 && pointSegmentDistanceSq2D(apex, a, b, t) < kPortalSkipDistanceSquared)
                    continue;
            }
            else
            {
                // The end point acts as a last portal of no width, which makes the funnel settle
                // its remaining corners.
                std::memcpy(a, endPoint, sizeof(a));
                std::memcpy(b, endPoint, sizeof(b));
                kind = 0;
            }
            const dtPolyRef nextRef = i + 1 < pathCount ? path[i + 1] : 0;

            // Take the apex at (0, 0), left at (-1, 1) and right at (1, 1) in x and z. A new b at
            // (0, 1) gives -1 against right and 1 against left, so it lies between them and right
            // moves in to it. At (-2, 1) it gives -3 and -1: it has crossed left, and left becomes
            // the corner.
            if (TriangleArea2D(apex, right, b) <= 0.0f)
            {
                // While a side still lies on the apex there is no angle to compare, so the new
                // point is taken as it is.
                if (SamePoint(apex, right) || TriangleArea2D(apex, left, b) > 0.0f)
                {
                    std::memcpy(right, b, sizeof(right));
                    rightRef = nextRef;
                    rightKind = kind;
                    rightIndex = i;
                }
                else
                {
                    if (turn(left, leftRef, leftKind, leftIndex, i))
                    {
                        finishShorter(dtResultDone);
                        *count = n;
                        return dtResultDone | (n >= capacity ? dtDetailOutputFull : 0u);
                    }
                    continue;
                }
            }
            // The mirror of the test above: with the same funnel, a at (2, 1) gives 3 against left
            // and 1 against right, so right becomes the corner. At the last portal right may
            // already be the end point; its area with a is then 0, and the turn on it appends the
            // end with reference 0.
            if (TriangleArea2D(apex, left, a) >= 0.0f)
            {
                if (SamePoint(apex, left) || TriangleArea2D(apex, right, a) < 0.0f)
                {
                    std::memcpy(left, a, sizeof(left));
                    leftRef = nextRef;
                    leftKind = kind;
                    leftIndex = i;
                }
                else
                {
                    if (turn(right, rightRef, rightKind, rightIndex, i))
                    {
                        finishShorter(dtResultDone);
                        *count = n;
                        return dtResultDone | (n >= capacity ? dtDetailOutputFull : 0u);
                    }
                    continue;
                }
            }
        }
    }
    // Drops a last corner that coincides with the end, so the end is written once with its own
    // flag and reference 0. If start and end coincide in a corridor of one polygon, a single point
    // flagged as the end remains.
    if (SamePoint(&points[(n - 1) * 3], endPoint))
        --n;
    if (n < capacity)
    {
        std::memcpy(&points[n * 3], endPoint, sizeof(float) * 3);
        if (flags != nullptr)
            flags[n] = straightPathEnd;
        if (references != nullptr)
            references[n] = 0;
        ++n;
    }
    // Does nothing if the shorter answer was recorded or given up earlier; otherwise both calls
    // end with the same points.
    finishShorter(dtResultDone);
    *count = n;
    return dtResultDone | (n >= capacity ? dtDetailOutputFull : 0u);
}
