/*
 * Owns the members, obstacles and move requests of a crowd and advances them one step at a time.
 * Call setup first, then bindNavMesh, since setup destroys the queries, and then bindHeightQuery,
 * which reaches only queries that exist. Members live in slots handed out through a free list, and
 * growth reallocates the slot arrays, so callers keep handles rather than pointers. requestMove
 * and shiftMoveTarget only queue work; step rebuilds the active lists and busy links, serves the
 * requests through m_PathQueue, repairs one corridor, fills the neighbour grid and hands over to
 * dtCrowdStages.
 */
#include "Runtime/Navigation/PathFinding/Crowd.h"

#include "Runtime/Navigation/PathFinding/CrowdStages.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"
#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace
{
// Hands out raw storage: no constructor runs, so slots must be built or filled before use. The
// lower bound of 1 avoids a request for zero bytes, so null can be read as a failed allocation.
template <class T> T* AllocateArray(int count)
{
    return static_cast<T*>(dtAllocate(sizeof(T) * size_t(std::max(count, 1))));
}

// Frees what the field held and takes the new block (null empties it).
template <class T> void ReplaceBlock(T*& field, T* block)
{
    dtDeallocate(field);
    field = block;
}
} // namespace

dtAgentCrowd::dtAgentCrowd()
{
    void* memory = dtAllocate(sizeof(dtPathRequestQueue));
    m_PathQueue = memory != nullptr ? new (memory) dtPathRequestQueue() : nullptr;
}

dtAgentCrowd::~dtAgentCrowd()
{
    // Must run before the queue is destroyed, because release() still purges it.
    release();
    if (m_PathQueue != nullptr)
    {
        m_PathQueue->~dtPathRequestQueue();
        dtDeallocate(m_PathQueue);
    }
}

void dtAgentCrowd::releaseQueries()
{
    if (m_Query != nullptr)
        destroyQuery(m_Query);
    m_Query = nullptr;
    for (dtNavMeshQuery*& query : m_JobQueries)
    {
        if (query != nullptr)
            destroyQuery(query);
        query = nullptr;
    }
}

void dtAgentCrowd::release()
{
    // Each slot up to the capacity holds a constructed member, in use or not, and ReplaceBlock
    // frees storage without running destructors. Destroying them by hand first lets each corridor
    // free its path buffer.
    for (int i = 0; i < m_MemberCapacity; ++i)
        m_Members[i].~dtCrowdMember();
    ReplaceBlock<dtCrowdMember>(m_Members, nullptr);
    ReplaceBlock<dtLinkTraversal>(m_Links, nullptr);
    ReplaceBlock<dtQueryFilter>(m_Filters, nullptr);
    ReplaceBlock<dtMoveRequest>(m_MoveRequests, nullptr);
    ReplaceBlock<int32_t>(m_ActiveMembers, nullptr);
    ReplaceBlock<float>(m_PositionSnapshot, nullptr);
    ReplaceBlock<uint8_t>(m_ObstacleInUse, nullptr);
    ReplaceBlock<dtCrowdObstacle>(m_Obstacles, nullptr);
    ReplaceBlock<int32_t>(m_ActiveObstacles, nullptr);
    ReplaceBlock<dtPolyRef>(m_PathBuffer, nullptr);
    ReplaceBlock<dtPolyRef>(m_BusyLinks, nullptr);
    m_MemberCapacity = m_FreeSlotHead = m_ObstacleCapacity = m_ObstaclesInUse = 0;
    m_ActiveMemberCount = m_ActiveObstacleCount = m_MoveRequestCount = 0;
    m_BusyLinkCapacity = m_BusyLinkCount = 0;
    if (m_Grid != nullptr)
    {
        m_Grid->~dtNeighbourGrid();
        dtDeallocate(m_Grid);
        m_Grid = nullptr;
    }
    releaseQueries();
    if (m_PathQueue != nullptr)
        m_PathQueue->purge();
}

bool dtAgentCrowd::setup(int initialCapacity, int pathIterations)
{
    release();
    m_PathIterations = pathIterations;
    for (dtAvoidanceParams& params : m_AvoidanceTypes)
        params = dtAvoidanceParams();
    void* memory = dtAllocate(sizeof(dtNeighbourGrid));
    if (memory == nullptr || m_PathQueue == nullptr)
        return false;
    m_Grid = new (memory) dtNeighbourGrid();
    m_PathBuffer = AllocateArray<dtPolyRef>(kCrowdPathCapacity);
    if (m_PathBuffer == nullptr)
        return false;
    return growMembers(std::max(initialCapacity, 1)) && growObstacles(std::max(initialCapacity, 1));
}

bool dtAgentCrowd::bindNavMesh(const dtNavMesh* navMesh, float extentBase)
{
    if (m_PathQueue == nullptr || !m_PathQueue->prepare(kCrowdPathCapacity, kCrowdQueueSearchNodes, navMesh))
        return false;
    releaseQueries();
    m_Query = createQuery(navMesh, kCrowdMainQueryNodes);
    if (m_Query == nullptr)
        return false;
    for (dtNavMeshQuery*& query : m_JobQueries)
        query = createQuery(navMesh, 0);
    // Search extents for snapping to the mesh: an extentBase of 0.5 gives 1.0, 0.75 and 1.0 along
    // x, y and z.
    m_QueryExtents[0] = 2.0f * extentBase;
    m_QueryExtents[1] = 1.5f * extentBase;
    m_QueryExtents[2] = 2.0f * extentBase;
    return true;
}

void dtAgentCrowd::bindHeightQuery(const dtHeightQuery* heightQuery)
{
    if (m_Query != nullptr)
        m_Query->setHeightQuery(heightQuery);
    for (dtNavMeshQuery* query : m_JobQueries)
        if (query != nullptr)
            query->setHeightQuery(heightQuery);
    if (m_PathQueue != nullptr && m_PathQueue->query() != nullptr)
        const_cast<dtNavMeshQuery*>(m_PathQueue->query())->setHeightQuery(heightQuery);
}

void dtAgentCrowd::setAvoidanceType(int index, const dtAvoidanceParams& params)
{
    if (index >= 0 && index < kAvoidanceTypeCount)
        m_AvoidanceTypes[index] = params;
}

const dtAvoidanceParams& dtAgentCrowd::getAvoidanceType(int index) const
{
    return m_AvoidanceTypes[std::clamp(index, 0, kAvoidanceTypeCount - 1)];
}

void dtAgentCrowd::reserveGrid()
{
    if (m_Grid == nullptr)
        return;
    // A failed reservation frees the grid's storage, so try on a fresh one first.
    void* memory = dtAllocate(sizeof(dtNeighbourGrid));
    if (memory == nullptr)
        return;
    auto* grid = new (memory) dtNeighbourGrid();
    // The old grid stays in use when this fails, so the crowd is never left without one. With 100
    // members and 20 obstacles the new grid reserves 480.
    if (!grid->reserve(4 * (m_MemberCapacity + m_ObstacleCapacity)))
    {
        grid->~dtNeighbourGrid();
        dtDeallocate(grid);
        return;
    }
    m_Grid->~dtNeighbourGrid();
    dtDeallocate(m_Grid);
    m_Grid = grid;
}

bool dtAgentCrowd::growMembers(int capacity)
{
    if (capacity <= m_MemberCapacity)
        return false;
    auto* members = AllocateArray<dtCrowdMember>(capacity);
    auto* links = AllocateArray<dtLinkTraversal>(capacity);
    auto* filters = AllocateArray<dtQueryFilter>(capacity);
    auto* requests = AllocateArray<dtMoveRequest>(capacity);
    auto* active = AllocateArray<int32_t>(capacity);
    auto* snapshot = AllocateArray<float>(capacity * 3);
    // All blocks are obtained before anything is moved, so a failure leaves the crowd as it was.
    if (members == nullptr || links == nullptr || filters == nullptr || requests == nullptr || active == nullptr ||
        snapshot == nullptr)
    {
        dtDeallocate(members);
        dtDeallocate(links);
        dtDeallocate(filters);
        dtDeallocate(requests);
        dtDeallocate(active);
        dtDeallocate(snapshot);
        return false;
    }
    for (int i = 0; i < m_MemberCapacity; ++i)
    {
        // A member is moved rather than copied because its corridor owns a path buffer; the
        // emptied source still needs its destructor, as ReplaceBlock runs none.
        new (&members[i]) dtCrowdMember(std::move(m_Members[i]));
        m_Members[i].~dtCrowdMember();
    }
    // Assigning into raw storage requires these types to stay plain data. m_PositionSnapshot is
    // not carried over, so its contents are lost here.
    std::copy_n(m_Links, m_MemberCapacity, links);
    std::copy_n(m_Filters, m_MemberCapacity, filters);
    std::copy_n(m_MoveRequests, m_MoveRequestCount, requests);
    std::copy_n(m_ActiveMembers, m_ActiveMemberCount, active);
    for (int i = m_MemberCapacity; i < capacity; ++i)
    {
        new (&members[i]) dtCrowdMember();
        // A free slot keeps the next free slot's index in neighbourCount; the same field serves as
        // the neighbour count once the slot is taken.
        members[i].neighbourCount = i + 1;
        std::memset(&links[i], 0, sizeof(dtLinkTraversal));
        filters[i] = DefaultQueryFilter();
    }
    ReplaceBlock(m_Members, members);
    ReplaceBlock(m_Links, links);
    ReplaceBlock(m_Filters, filters);
    ReplaceBlock(m_MoveRequests, requests);
    ReplaceBlock(m_ActiveMembers, active);
    ReplaceBlock(m_PositionSnapshot, snapshot);
    // The new slots chain on to whatever the free list held (nothing when full).
    members[capacity - 1].neighbourCount = m_FreeSlotHead == m_MemberCapacity ? capacity : m_FreeSlotHead;
    m_FreeSlotHead = m_MemberCapacity;
    m_MemberCapacity = capacity;
    reserveGrid();
    return true;
}

bool dtAgentCrowd::growObstacles(int capacity)
{
    if (capacity <= m_ObstacleCapacity)
        return false;
    auto* flags = AllocateArray<uint8_t>(capacity);
    auto* obstacles = AllocateArray<dtCrowdObstacle>(capacity);
    auto* active = AllocateArray<int32_t>(capacity);
    if (flags == nullptr || obstacles == nullptr || active == nullptr)
    {
        dtDeallocate(flags);
        dtDeallocate(obstacles);
        dtDeallocate(active);
        return false;
    }
    std::copy_n(m_ObstacleInUse, m_ObstacleCapacity, flags);
    std::fill(flags + m_ObstacleCapacity, flags + capacity, uint8_t(0));
    std::copy_n(m_Obstacles, m_ObstacleCapacity, obstacles);
    std::copy_n(m_ActiveObstacles, m_ActiveObstacleCount, active);
    ReplaceBlock(m_ObstacleInUse, flags);
    ReplaceBlock(m_Obstacles, obstacles);
    ReplaceBlock(m_ActiveObstacles, active);
    m_ObstacleCapacity = capacity;
    reserveGrid();
    return true;
}

bool dtAgentCrowd::addMember(const float* position, const dtCrowdMemberParams& params, int* handle)
{
    *handle = -1;
    if (m_Query == nullptr)
        return false;
    // A head at the capacity means no slot is free. Doubling takes the crowd from 4 to 8; from 0
    // the lower bound gives 1.
    if (m_FreeSlotHead >= m_MemberCapacity && !growMembers(std::max(1, 2 * m_MemberCapacity)))
        return false;
    dtQueryFilter filter = DefaultQueryFilter();
    filter.includeMask = params.includeFlags;
    dtPolyRef ref = 0;
    float nearest[3];
    m_Query->findNearestPoly(position, m_QueryExtents, filter, &ref, nearest);
    if (ref == 0)
        return false;
    const int slot = m_FreeSlotHead;
    dtCrowdMember& member = m_Members[slot];
    if (!member.corridor.bind(m_Query->mesh(), kCrowdPathCapacity))
        return false;
    // The head advances only once bind has succeeded, so earlier failures leave the slot on the
    // free list. The link has to be read before neighbourCount is reset below.
    m_FreeSlotHead = member.neighbourCount;
    *handle = slot;
    member.corridor.restart(ref, nearest);
    member.boundary.clear();
    setMemberParams(slot, params);
    member.neighbourCount = 0;
    member.cornerCount = 0;
    for (float* v :
         {member.displacement, member.desiredVelocity, member.velocity, member.plannedVelocity, member.frameVelocity})
        v[0] = v[1] = v[2] = 0.0f;
    copyPoint(member.position, nearest);
    // A negative value means not known; remainingDistance() then works it out from the corridor.
    member.remainingDistance = -1.0f;
    member.topologyTimer = 0.0f;
    member.desiredSpeed = 0.0f;
    member.state = kMemberIdle;
    member.active = 1;
    member.stopped = member.braking = member.movePending = 0;
    return true;
}

void dtAgentCrowd::removeMember(int* handle)
{
    const int slot = *handle;
    // A handle of -1, as this call leaves it, is ignored, so removing twice through the same
    // variable does nothing more.
    if (slot < 0 || slot >= m_MemberCapacity)
        return;
    // Comes first to give back the busy link and clear linkPolygon, so the slot's next holder does
    // not start out on a connection.
    endLinkTraversal(slot);
    dtCrowdMember& member = m_Members[slot];
    member.active = 0;
    // A queued request stays in the list; serveMoveRequests drops it when it finds movePending at
    // 0.
    member.movePending = 0;
    member.corridor.release();
    member.neighbourCount = m_FreeSlotHead;
    m_FreeSlotHead = slot;
    *handle = -1;
}

void dtAgentCrowd::setMemberParams(int handle, const dtCrowdMemberParams& params)
{
    m_Members[handle].params = params;
    if (m_Filters[handle].includeMask != params.includeFlags)
    {
        m_Filters[handle].includeMask = params.includeFlags;
        refreshMemberFilter(handle);
    }
}

void dtAgentCrowd::refreshMemberFilter(int index)
{
    dtCrowdMember& member = m_Members[index];
    if (member.cornerCount > 0 || member.corridor.pathCount() > 1 || member.corridor.isPartial())
        member.corridor.setStale(true);
    if (member.movePending != 0)
        if (const dtMoveRequest* request = findMoveRequest(index))
            m_PathQueue->invalidate(request->queueId);
}

void dtAgentCrowd::setMemberAreaCosts(int handle, const float* costs, int count)
{
    // At most kAreaCount costs are taken, a negative count takes none, and the remaining areas
    // keep their cost. Paths already planned are not marked stale here; refreshMemberFilter does
    // that.
    std::copy_n(costs, std::clamp(count, 0, kAreaCount), m_Filters[handle].areaCost);
}

void dtAgentCrowd::teleportMember(int handle, const float* position)
{
    dtCrowdMember& member = m_Members[handle];
    copyPoint(member.position, position);
    member.remainingDistance = -1.0f;
    if (member.state != kMemberIdle)
        return;
    // The slide goes over the surface, so the member ends where the mesh lets it, which may be
    // short of the requested position. restart then cuts the path to the polygon reached, and the
    // member takes the corridor's position; if the slide fails, that is the old one.
    member.corridor.slideStart(position, *m_Query, m_Filters[handle]);
    member.corridor.restart(member.corridor.firstPolygon(), member.corridor.position());
    copyPoint(member.position, member.corridor.position());
    member.cornerCount = 0;
}

void dtAgentCrowd::clearMove(int handle)
{
    // Must precede the rest: ending a traversal sets kMemberWalking and moves the member to the
    // link's end, and the lines below then settle state and corridor from there.
    endLinkTraversal(handle);
    dtCrowdMember& member = m_Members[handle];
    member.cornerCount = 0;
    member.movePending = 0;
    member.corridor.restart(member.corridor.firstPolygon(), member.position);
    member.state = kMemberIdle;
    member.remainingDistance = -1.0f;
    member.desiredVelocity[0] = member.desiredVelocity[1] = member.desiredVelocity[2] = 0.0f;
}

bool dtAgentCrowd::resnapMember(int handle)
{
    dtCrowdMember& member = m_Members[handle];
    const dtQueryFilter& filter = m_Filters[handle];
    dtPolyRef ref = 0;
    float nearest[3];
    m_Query->findNearestPoly(member.corridor.position(), m_QueryExtents, filter, &ref, nearest);
    if (ref == 0)
    {
        clearMove(handle);
        // clearMove restarts the corridor, which marks it valid, so the flag has to be taken back
        // afterwards.
        member.corridor.setValid(false);
        member.cornerCount = 0;
        return false;
    }
    copyPoint(member.position, nearest);
    member.corridor.restart(ref, nearest);
    // restart has just stamped the corridor as current and cleared the partial flag, so both marks
    // must follow it.
    member.corridor.setStale(true);
    member.corridor.setPartial(true);
    if (member.cornerCount == 0)
        return true;
    member.cornerCount = 1;
    float t = 0.0f, hit[3], normal[3];
    dtPolyRef visited[kCorridorShortcutVisits];
    int visitedCount = 0;
    m_Query->castRay(ref, nearest, member.cornerVerts, filter, &t, hit, normal, visited, &visitedCount,
                     kCorridorShortcutVisits);
    if (visitedCount > 0)
    {
        // Keeps the point from passing the corner. With t 0.25, nearest x 0 and corner x 8, the
        // point gets x 2 and becomes both the corridor's target and the single remaining corner.
        t = std::min(t, 1.0f);
        float point[3];
        for (int k = 0; k < 3; ++k)
            point[k] = nearest[k] + (member.cornerVerts[k] - nearest[k]) * t;
        member.corridor.assign(point, *m_Query, visited, visitedCount, true);
        copyPoint(member.cornerVerts, point);
        member.cornerPolys[0] = visited[visitedCount - 1];
    }
    else
    {
        copyPoint(member.cornerVerts, nearest);
        member.cornerPolys[0] = ref;
    }
    member.cornerFlags[0] = straightPathEnd;
    return true;
}

dtMoveRequest* dtAgentCrowd::findMoveRequest(int member)
{
    for (int i = 0; i < m_MoveRequestCount; ++i)
        if (m_MoveRequests[i].member == member)
            return &m_MoveRequests[i];
    return nullptr;
}

dtMoveRequest* dtAgentCrowd::appendMoveRequest(int member)
{
    if (m_MoveRequestCount >= m_MemberCapacity)
        return nullptr;
    dtMoveRequest* request = &m_MoveRequests[m_MoveRequestCount++];
    std::memset(request, 0, sizeof(dtMoveRequest));
    request->member = member;
    return request;
}

bool dtAgentCrowd::requestMove(int handle, dtPolyRef targetRef, const float* targetPosition)
{
    dtMoveRequest* request = findMoveRequest(handle);
    if (request == nullptr && (request = appendMoveRequest(handle)) == nullptr)
        return false;
    request->targetRef = targetRef;
    copyPoint(request->targetPos, targetPosition);
    // Dropping the id detaches the request from a search begun for an earlier target, whose result
    // is then no longer fetched.
    request->queueId = 0;
    request->state = kMoveNeedsSearch;
    // visited records the polygons the target passes through after this request, starting with its
    // own; serveMoveRequests appends them to the search's result.
    request->visited[0] = targetRef;
    request->visitedCount = 1;
    dtCrowdMember& member = m_Members[handle];
    if (member.state != kMemberOnLink)
        member.state = kMemberWalking;
    member.movePending = 1;
    return true;
}

bool dtAgentCrowd::shiftMoveTarget(int handle, dtPolyRef targetRef, const float* targetPosition)
{
    dtMoveRequest* request = findMoveRequest(handle);
    if (request == nullptr)
    {
        if ((request = appendMoveRequest(handle)) == nullptr)
            return false;
        // Without a request in the list the corridor's end is simply slid to the new place; with
        // one, the shift is folded into that request and its search goes on.
        request->state = kMoveShiftOnly;
    }
    request->shiftRef = targetRef;
    copyPoint(request->shiftPos, targetPosition);
    dtCrowdMember& member = m_Members[handle];
    if (member.state != kMemberOnLink)
        member.state = kMemberWalking;
    member.movePending = 1;
    return true;
}

float dtAgentCrowd::remainingDistance(int handle)
{
    dtCrowdMember& member = m_Members[handle];
    if (member.remainingDistance >= 0.0f)
        return member.remainingDistance;
    if (member.state == kMemberOnLink)
        return kCrowdUnknownDistance;
    float verts[kCrowdMaxCorners * 3];
    uint8_t flags[kCrowdMaxCorners];
    dtPolyRef polys[kCrowdMaxCorners];
    int count = 0;
    member.corridor.listCorners(verts, flags, polys, &count, kCrowdMaxCorners, *m_Query);
    // The length is known only if the listing reached the end of the path; a list that stops at an
    // off-mesh connection or at the corner limit leaves the rest unmeasured.
    if (count > 0)
        return (flags[count - 1] & straightPathEnd) != 0 ? dtCrowdStages::pathLength(member.position, verts, count)
                                                         : kCrowdUnknownDistance;
    // No corners are left when the member stands on them all; within a single polygon the straight
    // line to the target gives the distance.
    return member.corridor.pathCount() == 1 ? std::sqrt(distanceSquared(member.position, member.corridor.target()))
                                            : kCrowdUnknownDistance;
}

void dtAgentCrowd::endLinkTraversal(int index)
{
    dtLinkTraversal& link = m_Links[index];
    if (link.linkPolygon == 0)
        return;
    releaseLink(link.linkPolygon);
    link.linkPolygon = 0;
    dtCrowdMember& member = m_Members[index];
    member.state = kMemberWalking;
    copyPoint(member.position, link.linkEnd);
}

bool dtAgentCrowd::addObstacle(int* handle)
{
    *handle = -1;
    if (m_ObstaclesInUse >= m_ObstacleCapacity && !growObstacles(std::max(1, 2 * m_ObstacleCapacity)))
        return false;
    for (int i = 0; i < m_ObstacleCapacity; ++i)
    {
        if (m_ObstacleInUse[i] != 0)
            continue;
        m_ObstacleInUse[i] = 1;
        std::memset(&m_Obstacles[i], 0, sizeof(dtCrowdObstacle));
        ++m_ObstaclesInUse;
        *handle = i;
        return true;
    }
    return false;
}

void dtAgentCrowd::removeObstacle(int* handle)
{
    if (*handle < 0 || *handle >= m_ObstacleCapacity)
        return;
    // Checked so that a repeated removal cannot lower the count too far; addObstacle would then
    // skip growing, find no free slot and fail.
    if (m_ObstacleInUse[*handle] != 0)
        --m_ObstaclesInUse;
    m_ObstacleInUse[*handle] = 0;
    *handle = -1;
}

void dtAgentCrowd::setObstaclePosition(int handle, const float* position)
{
    copyPoint(m_Obstacles[handle].position, position);
}

void dtAgentCrowd::setObstacleVelocity(int handle, const float* velocity)
{
    copyPoint(m_Obstacles[handle].velocity, velocity);
}

void dtAgentCrowd::setObstacleSize(int handle, float radius, float height)
{
    m_Obstacles[handle].radius = radius;
    m_Obstacles[handle].height = height;
}

bool dtAgentCrowd::isLinkBusy(dtPolyRef ref) const
{
    return std::find(m_BusyLinks, m_BusyLinks + m_BusyLinkCount, ref) != m_BusyLinks + m_BusyLinkCount;
}

void dtAgentCrowd::markLinkBusy(dtPolyRef ref)
{
    if (!isLinkBusy(ref) && m_BusyLinkCount < m_BusyLinkCapacity)
        m_BusyLinks[m_BusyLinkCount++] = ref;
}

void dtAgentCrowd::releaseLink(dtPolyRef ref)
{
    for (int i = 0; i < m_BusyLinkCount; ++i)
        if (m_BusyLinks[i] == ref)
        {
            // The last entry fills the gap, so order is not kept: releasing A from A B C leaves C
            // B.
            m_BusyLinks[i] = m_BusyLinks[--m_BusyLinkCount];
            return;
        }
}

// Works in three passes: apply target shifts and submit new searches, let the queue run, then
// collect results and compact the list. A search that finishes quickly can thus be used in the
// same step.
void dtAgentCrowd::serveMoveRequests()
{
    for (int i = 0; i < m_MoveRequestCount; ++i)
    {
        dtMoveRequest& request = m_MoveRequests[i];
        dtCrowdMember& member = m_Members[request.member];
        const dtQueryFilter& filter = m_Filters[request.member];
        if (member.active == 0 || member.movePending == 0)
        {
            request.state = kMoveFinished;
            continue;
        }
        if (request.shiftRef != 0 && request.state == kMoveShiftOnly)
        {
            member.corridor.slideTarget(request.shiftPos, *m_Query, filter);
            request.state = kMoveDone;
        }
        else if (request.shiftRef != 0)
        {
            float result[3];
            dtPolyRef visited[kCorridorSlideVisits];
            int visitedCount = 0;
            m_Query->slideAlongSurface(request.visited[request.visitedCount - 1], request.targetPos, request.shiftPos,
                                       filter, result, visited, &visitedCount, kCorridorSlideVisits);
            // A shift on a request with a search moves its target and extends its visited run: T
            // becomes T U when the slide passes from T into U. The search still aims at polygon T,
            // and the rest is appended to its result below.
            request.visitedCount =
                spliceEndMoved(request.visited, request.visitedCount, kMoveVisited, visited, visitedCount);
            copyPoint(request.targetPos, result);
            request.shiftRef = 0;
        }
        if (request.state == kMoveNeedsSearch)
        {
            const dtPolyRef start = member.corridor.firstPolygon();
            const uint32_t id = m_PathQueue->submit(start, request.targetRef, member.corridor.position(),
                                                    request.targetPos, filter, m_TraceSwitch != 0);
            // An id of 0 means not accepted; the state stays kMoveNeedsSearch and the next step
            // submits again.
            if (id != 0)
            {
                request.queueId = id;
                // The member waits where it stands until the search is done.
                member.corridor.assign(member.corridor.position(), *m_Query, &start, 1, false);
                request.state = kMoveSearching;
            }
        }
    }

    m_PathQueue->advance(m_PathIterations);

    int kept = 0;
    for (int i = 0; i < m_MoveRequestCount; ++i)
    {
        dtMoveRequest& request = m_MoveRequests[i];
        dtCrowdMember& member = m_Members[request.member];
        if (request.state == kMoveSearching)
        {
            const dtResult status = m_PathQueue->statusOf(request.queueId);
            if (dtFailed(status))
            {
                request.queueId = 0;
                request.state = kMoveFinished;
                member.corridor.setValid(false);
            }
            else if (dtSucceeded(status))
            {
                int count = 0;
                uint32_t stamp = 0;
                m_PathQueue->takeResult(request.queueId, m_PathBuffer, &count, &stamp, nullptr, kCrowdPathCapacity);
                // The stamp comes from the search, so isStale() can report a path whose mesh
                // connectors changed after it was planned.
                member.corridor.setMeshStamp(stamp);
                if (request.visitedCount > 1)
                    count =
                        spliceEndMoved(m_PathBuffer, count, kCrowdPathCapacity, request.visited, request.visitedCount);
                request.state = kMoveFinished;
                // The result must begin where the corridor ends, or the two cannot be joined;
                // otherwise the request finishes and its path is discarded.
                if (count > 0 && m_PathBuffer[0] == member.corridor.lastPolygon())
                {
                    const int m = member.corridor.pathCount();
                    if (m > 1)
                    {
                        // The corridor may have grown at its front while the member waited. With
                        // corridor X S and result S B T, m is 2, so the result shifts by one and X
                        // goes in front, giving X S B T. If the sum exceeds kCrowdPathCapacity,
                        // polygons at the target end are cut.
                        if (count + m - 1 > kCrowdPathCapacity)
                            count = kCrowdPathCapacity + 1 - m;
                        std::memmove(m_PathBuffer + m - 1, m_PathBuffer, sizeof(dtPolyRef) * size_t(count));
                        std::memcpy(m_PathBuffer, member.corridor.path(), sizeof(dtPolyRef) * size_t(m - 1));
                        count += m - 1;
                    }
                    float target[3];
                    copyPoint(target, request.targetPos);
                    bool usable = true;
                    // When the path ends on another polygon than the one requested, the point of
                    // that last polygon closest to the wanted position becomes the target.
                    if (m_PathBuffer[count - 1] != request.targetRef)
                        usable = m_Query->closestPointOnPolygon(m_PathBuffer[count - 1], request.targetPos, target) ==
                                 dtResultDone;
                    if (usable)
                    {
                        member.corridor.assign(target, *m_Query, m_PathBuffer, count,
                                               (status & dtDetailPartialPath) != 0);
                        request.state = kMoveDone;
                    }
                }
            }
        }
        // Compacts in place: kept never runs ahead of i, so an entry is not overwritten before it
        // is read. Finished and done requests vanish and clear movePending.
        if (request.state == kMoveNeedsSearch || request.state == kMoveSearching)
            m_MoveRequests[kept++] = request;
        else
            member.movePending = 0;
    }
    m_MoveRequestCount = kept;
}

void dtAgentCrowd::repairTopology(float deltaTime)
{
    int best = -1;
    // At most one member is repaired per step, the one whose timer is furthest past 0.5. With
    // timers at 0.6 and 0.9 the second is served, and the first keeps accumulating while it walks
    // until its turn comes.
    float bestTime = 0.5f;
    for (int i = 0; i < m_ActiveMemberCount; ++i)
    {
        dtCrowdMember& member = m_Members[m_ActiveMembers[i]];
        if (member.state != kMemberWalking || member.corridor.pathCount() <= 2)
            continue;
        member.topologyTimer += deltaTime;
        if (member.topologyTimer > bestTime)
        {
            bestTime = member.topologyTimer;
            best = m_ActiveMembers[i];
        }
    }
    if (best < 0)
        return;
    m_Members[best].corridor.reroute(*m_Query, m_Filters[best]);
    // Reset whether or not reroute succeeded, so a failing member does not hold back the others.
    m_Members[best].topologyTimer = 0.0f;
}

void dtAgentCrowd::fillGrid()
{
    // Members take grid room first and obstacles share what is left; those beyond kMaxGridItems
    // are not inserted.
    const int m = std::min(m_ActiveMemberCount, kMaxGridItems);
    const int n = std::min(m_ActiveObstacleCount, kMaxGridItems - m);
    float cellWidth = 0.0f, cellDepth = 0.0f;
    auto widen = [&](const float* velocity, float radius)
    {
        // Cells are as large as the largest swept box. Radius 0.5 and velocity 3 along x give a
        // width of 7, so a member at x 10 spans 9.5 to 16.5 and no box is bigger than a cell.
        cellWidth = std::max(cellWidth, 2.0f * radius + 2.0f * std::fabs(velocity[0]));
        cellDepth = std::max(cellDepth, 2.0f * radius + 2.0f * std::fabs(velocity[2]));
    };
    for (int i = 0; i < m; ++i)
    {
        const dtCrowdMember& member = m_Members[m_ActiveMembers[i]];
        widen(member.velocity, member.params.radius);
    }
    for (int j = 0; j < n; ++j)
    {
        const dtCrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[j]];
        widen(obstacle.velocity, obstacle.radius);
    }
    m_Grid->reset(cellWidth, cellDepth);
    auto insert = [&](int id, const float* p, const float* v, float r)
    {
        m_Grid->insert(uint16_t(id), std::min(p[0], p[0] + 2.0f * v[0]) - r, std::min(p[2], p[2] + 2.0f * v[2]) - r,
                       std::max(p[0], p[0] + 2.0f * v[0]) + r, std::max(p[2], p[2] + 2.0f * v[2]) + r);
    };
    for (int i = 0; i < m; ++i)
    {
        const dtCrowdMember& member = m_Members[m_ActiveMembers[i]];
        insert(i, member.position, member.velocity, member.params.radius);
    }
    for (int j = 0; j < n; ++j)
    {
        const dtCrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[j]];
        // Ids below m index m_ActiveMembers; ids from m on index m_ActiveObstacles after
        // subtracting m.
        insert(m + j, obstacle.position, obstacle.velocity, obstacle.radius);
    }
}

void dtAgentCrowd::step(float deltaTime, dtContext* profiler)
{
    m_ActiveMemberCount = 0;
    for (int i = 0; i < m_MemberCapacity; ++i)
        if (m_Members[i].active != 0)
            m_ActiveMembers[m_ActiveMemberCount++] = i;
    if (m_ActiveMemberCount == 0 || m_Query == nullptr)
    {
        m_LastSliceCount = 0;
        return;
    }
    m_ActiveObstacleCount = 0;
    for (int i = 0; i < m_ObstacleCapacity; ++i)
        if (m_ObstacleInUse[i] != 0)
            m_ActiveObstacles[m_ActiveObstacleCount++] = i;

    if (m_BusyLinkCapacity < m_ActiveMemberCount)
    {
        // Old entries need not be copied, since the list is rebuilt right below. A member holds at
        // most one link, so the active count is room enough; if the allocation fails, capacity 0
        // makes markLinkBusy ignore each link.
        ReplaceBlock(m_BusyLinks, AllocateArray<dtPolyRef>(m_ActiveMemberCount));
        m_BusyLinkCapacity = m_BusyLinks != nullptr ? m_ActiveMemberCount : 0;
    }
    m_BusyLinkCount = 0;
    for (int i = 0; i < m_ActiveMemberCount; ++i)
        if (m_Links[m_ActiveMembers[i]].linkPolygon != 0)
            markLinkBusy(m_Links[m_ActiveMembers[i]].linkPolygon);

    const bool timers = profiler != nullptr && profiler->m_TimersEnabled;
    if (timers)
        profiler->beginTimer(kCrowdTimerRequests);
    serveMoveRequests();
    repairTopology(deltaTime);
    if (timers)
    {
        profiler->endTimer(kCrowdTimerRequests);
        profiler->beginTimer(kCrowdTimerGrid);
    }
    fillGrid();
    if (timers)
        profiler->endTimer(kCrowdTimerGrid);
    dtCrowdStages::run(*this, deltaTime);
}
