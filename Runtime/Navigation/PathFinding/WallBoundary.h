#pragma once

#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"

#include <cstdint>

struct dtWallSegment
{
    float start[3];
    float end[3];
    // Squared xz distance from the boundary's centre.
    float distanceSquared;
};

constexpr int kMaxWallSegments = 8;
constexpr int kWallNeighbourhoodPolygons = 16;
constexpr int kWallSegmentsPerPolygon = 18;

// The up to eight wall segments nearest a crowd member, gathered around a
// centre: mesh borders and portals into polygons the member may not enter.
// Fixed inline storage; refresh allocates nothing.
class dtWallBoundary
{
public:
    dtWallBoundary() { clear(); }

    // No segments; the centre at FLT_MAX so the next distance test refreshes.
    void clear();
    // Keeps the eight nearest in ascending distance.
    void insertSegment(float distanceSquared, const float* segment);
    void refresh(dtPolyRef ref, const float* position, float range, const dtNavMeshQuery& query,
                 const dtQueryFilter& filter);

    const float* centre() const { return m_Centre; }
    int segmentCount() const { return m_SegmentCount; }
    const dtWallSegment& segment(int index) const { return m_Segments[index]; }

private:
    float m_Centre[3];
    dtWallSegment m_Segments[kMaxWallSegments];
    int32_t m_SegmentCount;
};
