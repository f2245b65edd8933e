/*
 * Maintains a polygon path with a position at its front and a target at its back, and repairs it
 * piecewise as the ends move. Sliding an end walks it over the surface, and the splice functions
 * merge the polygons passed into the path; shortcutTo and reroute replace the front part with a
 * shorter run. bind must supply the buffer before restart or assign fills it. Changes to the path
 * or its ends go through changed(), which drops the corners listCorners kept, while m_MeshStamp
 * separately tracks whether the path predates a connector change.
 */
#include "Runtime/Navigation/PathFinding/Corridor.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"
#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
// The smallest index of visited holding ref, or -1.
int IndexIn(const dtPolyRef* visited, int visitedCount, dtPolyRef ref)
{
    const dtPolyRef* found = std::find(visited, visited + visitedCount, ref);
    return found != visited + visitedCount ? int(found - visited) : -1;
}

// The last path index whose polygon occurs in visited, with that polygon's visited index.
bool LastShared(const dtPolyRef* path, int count, const dtPolyRef* visited, int visitedCount, int& pathIndex,
                int& visitedIndex)
{
    // Searching from the back cuts the most: the farther along the shared polygon lies, the more
    // of the outdated front is replaced.
    for (int i = count - 1; i >= 0; --i)
    {
        const int v = IndexIn(visited, visitedCount, path[i]);
        if (v >= 0)
        {
            pathIndex = i;
            visitedIndex = v;
            return true;
        }
    }
    return false;
}
} // namespace

// The visited run goes in reversed, since it leads away from the old start while the path must
// lead from the new one. With path A B C D, visited A X gives X A B C D, and visited A B gives B C
// D because the last shared polygon is B. When the result exceeds the capacity, polygons at the
// target end are dropped; with no shared polygon the path stays.
int spliceStartMoved(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited, int visitedCount)
{
    int pathIndex, v;
    if (!LastShared(path, count, visited, visitedCount, pathIndex, v))
        return count;
    // A buffer smaller than the visited run keeps its newest polygons.
    const int req = std::min(visitedCount - v, capacity);
    const int from = std::min(pathIndex + 1, count);
    int keep = count - from;
    keep = std::max(0, std::min(keep, capacity - req));
    std::memmove(path + req, path + from, sizeof(dtPolyRef) * size_t(keep));
    for (int i = 0; i < req; ++i)
        path[i] = visited[visitedCount - 1 - i];
    return req + keep;
}

// Keeps the path up to its first polygon that was visited and appends what was visited after it.
// With path A B C, visited C D gives A B C D, while visited C B steps back and gives A B. Polygons
// beyond the capacity are not copied.
int spliceEndMoved(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited, int visitedCount)
{
    for (int i = 0; i < count; ++i)
    {
        const int v = IndexIn(visited, visitedCount, path[i]);
        if (v < 0)
            continue;
        const int copied = std::max(0, std::min(visitedCount - v - 1, capacity - i - 1));
        std::memcpy(path + i + 1, visited + v + 1, sizeof(dtPolyRef) * size_t(copied));
        return i + 1 + copied;
    }
    return count;
}

// Replaces everything before the last shared polygon with the visited run up to it. With path A B
// C D and visited A D, pathIndex is 3 and v is 1, so the result is A D. A v of 0 means the last
// shared polygon is the run's own start, which offers no shorter way.
int spliceStartShortcut(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited, int visitedCount)
{
    int pathIndex, v;
    if (!LastShared(path, count, visited, visitedCount, pathIndex, v) || v <= 0)
        return count;
    int keep = std::max(0, count - pathIndex);
    keep = std::max(0, std::min(keep, capacity - v));
    std::memmove(path + v, path + pathIndex, sizeof(dtPolyRef) * size_t(keep));
    std::memcpy(path, visited, sizeof(dtPolyRef) * size_t(v));
    return v + keep;
}

dtCorridor::dtCorridor(dtCorridor&& other) noexcept
{
    *this = std::move(other);
}

dtCorridor& dtCorridor::operator=(dtCorridor&& other) noexcept
{
    if (this == &other)
        return *this;
    // Frees this corridor's own buffer before taking the other's; the self-assignment test above
    // keeps that from destroying the path being moved.
    release();
    copyPoint(m_Position, other.m_Position);
    copyPoint(m_Target, other.m_Target);
    m_NavMesh = other.m_NavMesh;
    m_Path = other.m_Path;
    m_PathCount = other.m_PathCount;
    m_Capacity = other.m_Capacity;
    m_Flags = other.m_Flags;
    m_MeshStamp = other.m_MeshStamp;
    m_Revision = other.m_Revision;
    m_Kept = other.m_Kept;
    // Ownership has passed, so the source must forget the buffer or its destructor would free it
    // too.
    other.m_Path = nullptr;
    other.m_PathCount = other.m_Capacity = 0;
    other.changed();
    return *this;
}

bool dtCorridor::bind(const dtNavMesh* navMesh, int capacity)
{
    release();
    changed();
    m_Path = static_cast<dtPolyRef*>(dtAllocate(sizeof(dtPolyRef) * size_t(std::max(capacity, 1))));
    if (m_Path == nullptr)
        return false;
    // The mesh has to be set before currentRevision() reads it for the stamp below.
    m_NavMesh = navMesh;
    m_Capacity = capacity;
    m_PathCount = 0;
    m_Flags = kCorridorValid;
    m_MeshStamp = currentRevision();
    return true;
}

void dtCorridor::release()
{
    changed();
    dtDeallocate(m_Path);
    m_Path = nullptr;
    m_PathCount = 0;
    m_Capacity = 0;
}

uint32_t dtCorridor::currentRevision() const
{
    return m_NavMesh != nullptr ? uint32_t(m_NavMesh->connectorRevision()) : 0u;
}

bool dtCorridor::isStale() const
{
    // Stamp 0 is reserved for stale, so a corridor without a mesh always reads as stale, even
    // after setStale(false).
    return m_MeshStamp == 0 || m_MeshStamp != currentRevision();
}

void dtCorridor::setStale(bool stale)
{
    m_MeshStamp = stale ? 0u : currentRevision();
}

void dtCorridor::restart(dtPolyRef ref, const float* pos)
{
    changed();
    copyPoint(m_Position, pos);
    copyPoint(m_Target, pos);
    m_Path[0] = ref;
    m_PathCount = 1;
    m_Flags = kCorridorValid;
    m_MeshStamp = currentRevision();
}

void dtCorridor::collapseToTarget()
{
    changed();
    copyPoint(m_Position, m_Target);
    if (m_PathCount > 0)
    {
        m_Path[0] = m_Path[m_PathCount - 1];
        m_PathCount = 1;
    }
}

// Leaves m_Position and m_MeshStamp alone: the caller passes a path that starts at the position's
// polygon and sets the stamp itself. A count above the capacity cuts the path at the target end; a
// count of 0 marks the corridor invalid.
void dtCorridor::assign(const float* target, const dtNavMeshQuery& query, const dtPolyRef* path, int count,
                        bool partial)
{
    changed();
    const int n = std::clamp(count, 0, m_Capacity);
    std::memmove(m_Path, path, sizeof(dtPolyRef) * size_t(n));
    m_PathCount = n;
    copyPoint(m_Target, target);
    float height;
    if (n > 0 && !dtFailed(query.heightOnPolygon(m_Path[n - 1], m_Target, &height)))
        m_Target[1] = height;
    setValid(n > 0);
    setPartial(partial);
}

void dtCorridor::slideEnd(bool start, const float* newPos, const dtNavMeshQuery& query, const dtQueryFilter& filter)
{
    float* point = start ? m_Position : m_Target;
    // Only x and z are compared, so a purely vertical move changes nothing, not even the revision.
    if (newPos[0] == point[0] && newPos[2] == point[2])
        return;
    changed();
    if (m_PathCount == 0)
    {
        setValid(false);
        return;
    }
    float result[3];
    dtPolyRef visited[kCorridorSlideVisits];
    int visitedCount = 0;
    const dtPolyRef from = start ? m_Path[0] : m_Path[m_PathCount - 1];
    if (dtFailed(
            query.slideAlongSurface(from, point, newPos, filter, result, visited, &visitedCount, kCorridorSlideVisits)))
    {
        setValid(false);
        return;
    }
    m_PathCount = (start ? spliceStartMoved : spliceEndMoved)(m_Path, m_PathCount, m_Capacity, visited, visitedCount);
    // The height of the polygon the end now lies on; the old height when there is none.
    float height;
    if (dtFailed(query.heightOnPolygon(start ? m_Path[0] : m_Path[m_PathCount - 1], result, &height)))
        height = point[1];
    copyPoint(point, result);
    point[1] = height;
}

dtResult dtCorridor::listCorners(float* verts, uint8_t* flags, dtPolyRef* polys, int* count, int maxCorners,
                                 const dtNavMeshQuery& query) const
{
    *count = 0;
    const dtNavMesh* mesh = query.mesh();
    const uint32_t meshChanges = mesh != nullptr ? mesh->changeCount() : 0u;
    if (maxCorners == kCorridorKeptCorners && m_Kept.ready && m_Kept.revision == m_Revision && m_Kept.mesh == mesh &&
        m_Kept.meshChanges == meshChanges)
    {
        std::memcpy(verts, m_Kept.verts, sizeof(float) * 3 * size_t(m_Kept.count));
        std::memcpy(flags, m_Kept.flags, size_t(m_Kept.count));
        std::memcpy(polys, m_Kept.polys, sizeof(dtPolyRef) * size_t(m_Kept.count));
        *count = m_Kept.count;
        return m_Kept.status;
    }
    dtStraightPathPrefix shorter;
    shorter.capacity = kCorridorKeptCorners;
    int n = 0;
    const dtResult status = query.buildStraightPath(m_Position, m_Target, m_Path, m_PathCount, verts, flags, polys, &n,
                                                    maxCorners, maxCorners > kCorridorKeptCorners ? &shorter : nullptr);
    if (shorter.ready)
    {
        m_Kept.count = trimCorners(shorter.points, shorter.flags, shorter.references, shorter.count);
        std::memcpy(m_Kept.verts, shorter.points, sizeof(float) * 3 * size_t(m_Kept.count));
        std::memcpy(m_Kept.flags, shorter.flags, size_t(m_Kept.count));
        std::memcpy(m_Kept.polys, shorter.references, sizeof(dtPolyRef) * size_t(m_Kept.count));
        m_Kept.status = shorter.count == 0 ? dtResultDone : dtResultDone | (shorter.status & dtDetailPartialPath);
        m_Kept.revision = m_Revision;
        m_Kept.mesh = mesh;
        m_Kept.meshChanges = meshChanges;
        m_Kept.ready = true;
    }
    if (n == 0)
        return dtResultDone;
    *count = trimCorners(verts, flags, polys, n);
    return dtResultDone | (status & dtDetailPartialPath);
}

int dtCorridor::trimCorners(float* verts, uint8_t* flags, dtPolyRef* polys, int n) const
{
    // Corners the member already stands on steer nowhere.
    int first = 0;
    // The squared limit of 0.0001 is a 2D distance of 0.01. An off-mesh corner stays even when the
    // position is on it, since it marks a connection still to be crossed.
    while (first < n && (flags[first] & straightPathOffMesh) == 0 &&
           distanceSquared2D(&verts[first * 3], m_Position) <= 0.0001f)
        ++first;
    if (first > 0)
    {
        n -= first;
        std::memmove(verts, verts + first * 3, sizeof(float) * 3 * size_t(n));
        std::memmove(flags, flags + first, size_t(n));
        std::memmove(polys, polys + first, sizeof(dtPolyRef) * size_t(n));
    }
    for (int i = 0; i < n; ++i)
    {
        if ((flags[i] & straightPathOffMesh) != 0)
            return i + 1;
    }
    return n;
}

void dtCorridor::shortcutTo(const float* point, const dtNavMeshQuery& query, const dtQueryFilter& filter)
{
    if (m_PathCount == 0)
        return;
    changed();
    float t = 0.0f, hitPoint[3], hitNormal[3];
    dtPolyRef visited[kCorridorShortcutVisits];
    int visitedCount = 0;
    // t and visitedCount start at 0, so a cast that writes nothing fails the test below and the
    // path stays.
    query.castRay(m_Path[0], m_Position, point, filter, &t, hitPoint, hitNormal, visited, &visitedCount,
                  kCorridorShortcutVisits);
    if (visitedCount > 1 && t > 0.99f)
        m_PathCount = spliceStartShortcut(m_Path, m_PathCount, m_Capacity, visited, visitedCount);
}

bool dtCorridor::reroute(dtNavMeshQuery& query, const dtQueryFilter& filter)
{
    if (m_PathCount <= 2)
        return false;
    changed();
    dtResult status = query.beginPathSearch(m_Path[0], m_Path[m_PathCount - 1], m_Position, m_Target, filter);
    if (dtFailed(status))
        return false;
    int iterations = 0;
    // The search gets at most kCorridorRerouteIterations iterations; if it has not succeeded by
    // then, the polygons stay as they were.
    if ((status & dtResultRunning) != 0)
        status = query.continuePathSearch(kCorridorRerouteIterations, &iterations);
    if (!dtSucceeded(status))
        return false;
    dtPolyRef result[kCorridorReroutePolygons];
    int resultCount = 0;
    status = query.finishPartialPathSearch(m_Path, m_PathCount, result, &resultCount, kCorridorReroutePolygons);
    if (dtFailed(status) || resultCount < 1)
        return false;
    m_PathCount = spliceStartShortcut(m_Path, m_PathCount, m_Capacity, result, resultCount);
    return true;
}

bool dtCorridor::crossLink(dtPolyRef linkRef, float* startOut, float* endOut, const dtNavMesh& navMesh)
{
    changed();
    int index = -1;
    for (int i = 0; i < m_PathCount; ++i)
        if (m_Path[i] == linkRef)
        {
            index = i;
            break;
        }
    // A link that is last has no polygon after it to land on, so it cannot be crossed.
    if (index < 0 || index == m_PathCount - 1)
        return false;
    dtPolyRef previous = 0;
    if (index > 0)
    {
        previous = m_Path[index - 1];
        // Cuts the link together with everything before it: path A L B C with link L becomes B C,
        // and A is kept as previous for offMeshEndPoints.
        const int removed = index + 1;
        std::memmove(m_Path, m_Path + removed, sizeof(dtPolyRef) * size_t(m_PathCount - removed));
        m_PathCount -= removed;
    }
    if (dtFailed(navMesh.offMeshEndPoints(previous, linkRef, startOut, endOut)))
        return false;
    copyPoint(m_Position, endOut);
    return true;
}
