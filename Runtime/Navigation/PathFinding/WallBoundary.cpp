/*
 * Gathers the walls around a point and keeps the nearest ones sorted by squared distance. refresh
 * records the new centre, collects the polygons around the given one and their wall segments, and
 * skips segments that are out of range or lead into a polygon the filter includes. What remains
 * goes through insertSegment one at a time, which holds the order and the size limit.
 */
#include "Runtime/Navigation/PathFinding/WallBoundary.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"

#include <cfloat>
#include <cstring>

void dtWallBoundary::clear()
{
    m_SegmentCount = 0;
    m_Centre[0] = m_Centre[1] = m_Centre[2] = FLT_MAX;
}

void dtWallBoundary::insertSegment(float distanceSquared, const float* segment)
{
    int at;
    if (m_SegmentCount == 0)
        at = 0;
    else if (distanceSquared >= m_Segments[m_SegmentCount - 1].distanceSquared)
    {
        if (m_SegmentCount >= kMaxWallSegments)
            return;
        at = m_SegmentCount;
    }
    else
    {
        // Stops at the first entry that is not nearer than the new one, which keeps the order
        // ascending.
        at = 0;
        while (at < m_SegmentCount && distanceSquared > m_Segments[at].distanceSquared)
            ++at;
        // With a full list the farthest entry drops out: at = 2 moves 7 - 2 = 5 entries, and the
        // shift stays inside the array. With five entries stored it moves 3.
        const int moved = (m_SegmentCount < kMaxWallSegments ? m_SegmentCount : kMaxWallSegments - 1) - at;
        if (moved > 0)
            std::memmove(&m_Segments[at + 1], &m_Segments[at], sizeof(dtWallSegment) * size_t(moved));
    }
    dtWallSegment& stored = m_Segments[at];
    std::memcpy(stored.start, segment, sizeof(float) * 3);
    std::memcpy(stored.end, segment + 3, sizeof(float) * 3);
    stored.distanceSquared = distanceSquared;
    if (m_SegmentCount < kMaxWallSegments)
        ++m_SegmentCount;
}

void dtWallBoundary::refresh(dtPolyRef ref, const float* position, float range, const dtNavMeshQuery& query,
                             const dtQueryFilter& filter)
{
    if (ref == 0)
    {
        clear();
        return;
    }
    std::memcpy(m_Centre, position, sizeof(m_Centre));
    dtPolyRef polygons[kWallNeighbourhoodPolygons];
    int polygonCount = 0;
    query.collectLocalNeighbourhood(ref, position, range, filter, polygons, nullptr, &polygonCount,
                                    kWallNeighbourhoodPolygons);
    // The old distances were measured from the previous centre and cannot be compared with the new
    // ones.
    m_SegmentCount = 0;
    const float rangeSquared = range * range;
    const dtNavMesh& mesh = *query.mesh();
    for (int p = 0; p < polygonCount; ++p)
    {
        float segments[kWallSegmentsPerPolygon * 6];
        dtPolyRef neighbours[kWallSegmentsPerPolygon];
        int segmentCount = 0;
        query.collectWallSegments(polygons[p], filter, segments, neighbours, &segmentCount, kWallSegmentsPerPolygon);
        for (int k = 0; k < segmentCount; ++k)
        {
            // A neighbour makes this a portal, which still counts as a wall when none of the
            // neighbour's flags are in the include mask.
            if (neighbours[k] != 0)
            {
                const dtMeshTile* tile;
                const dtMeshPoly* polygon;
                mesh.resolvePolyRefUnchecked(neighbours[k], &tile, &polygon);
                if ((polygon->flags & filter.includeMask) != 0)
                    continue;
            }
            const float* segment = &segments[k * 6];
            float t;
            const float distance = pointSegmentDistanceSq2D(position, segment, segment + 3, t);
            if (distance <= rangeSquared)
                insertSegment(distance, segment);
        }
    }
}
