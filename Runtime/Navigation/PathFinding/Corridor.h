#pragma once

#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"

#include <cstdint>

constexpr uint8_t kCorridorValid = 1;
// The path does not reach the target's polygon.
constexpr uint8_t kCorridorPartial = 2;
constexpr int kCorridorSlideVisits = 16;
constexpr int kCorridorShortcutVisits = 32;
constexpr int kCorridorRerouteIterations = 8;
constexpr int kCorridorReroutePolygons = 8;
// A listing of more corners keeps the answer of a listing of this many for
// the next such call (the crowd lists 4 corners at the end of a step and 3 at
// the start of the next).
constexpr int kCorridorKeptCorners = 3;

// The polygons from where a crowd member stands to the polygon of its
// target, with both positions. The crowd moves either end as the member and
// its target move, splices in shortcuts and asks for the next corners; the
// corridor never replans by itself. One thread at a time uses it.
class dtCorridor
{
public:
    dtCorridor() = default;
    ~dtCorridor() { release(); }
    dtCorridor(const dtCorridor&) = delete;
    dtCorridor& operator=(const dtCorridor&) = delete;
    // The crowd moves members when it grows: the path buffer goes along.
    dtCorridor(dtCorridor&& other) noexcept;
    dtCorridor& operator=(dtCorridor&& other) noexcept;

    bool bind(const dtNavMesh* navMesh, int capacity);
    void release();
    void restart(dtPolyRef ref, const float* pos);
    void collapseToTarget();
    void assign(const float* target, const dtNavMeshQuery& query, const dtPolyRef* path, int count, bool partial);
    void slideStart(const float* newPos, const dtNavMeshQuery& query, const dtQueryFilter& filter)
    {
        slideEnd(true, newPos, query, filter);
    }
    void slideTarget(const float* newPos, const dtNavMeshQuery& query, const dtQueryFilter& filter)
    {
        slideEnd(false, newPos, query, filter);
    }
    // The next corners toward the target, up to and including the first
    // off-mesh connection; leading corners on the position are dropped. A
    // listing of more than kCorridorKeptCorners corners also keeps what a
    // listing of kCorridorKeptCorners would answer, and such a listing answers
    // from it while neither the corridor nor the mesh has changed since.
    dtResult listCorners(float* verts, uint8_t* flags, dtPolyRef* polys, int* count, int maxCorners,
                         const dtNavMeshQuery& query) const;
    void shortcutTo(const float* point, const dtNavMeshQuery& query, const dtQueryFilter& filter);
    bool reroute(dtNavMeshQuery& query, const dtQueryFilter& filter);
    // Moves the position over the connection linkRef of the path.
    bool crossLink(dtPolyRef linkRef, float* startOut, float* endOut, const dtNavMesh& navMesh);

    void setValid(bool valid) { setFlag(kCorridorValid, valid); }
    void setPartial(bool partial) { setFlag(kCorridorPartial, partial); }
    bool isValid() const { return (m_Flags & kCorridorValid) != 0; }
    bool isPartial() const { return (m_Flags & kCorridorPartial) != 0; }
    // Planned before the mesh's connectors last changed (or marked so).
    bool isStale() const;
    void setStale(bool stale);
    void setMeshStamp(uint32_t stamp) { m_MeshStamp = stamp; }

    const float* position() const { return m_Position; }
    const float* target() const { return m_Target; }
    const dtPolyRef* path() const { return m_Path; }
    int pathCount() const { return m_PathCount; }
    int capacity() const { return m_Capacity; }
    dtPolyRef firstPolygon() const { return m_PathCount > 0 ? m_Path[0] : 0; }
    dtPolyRef lastPolygon() const { return m_PathCount > 0 ? m_Path[m_PathCount - 1] : 0; }
    uint32_t meshStamp() const { return m_MeshStamp; }
    // Changes with every move of either end and every change of the path.
    uint32_t revision() const { return m_Revision; }

private:
    // Moves the position (start) or the target along the surface and splices the path.
    void slideEnd(bool start, const float* newPos, const dtNavMeshQuery& query, const dtQueryFilter& filter);
    void setFlag(uint8_t bit, bool on) { m_Flags = on ? uint8_t(m_Flags | bit) : uint8_t(m_Flags & ~bit); }
    uint32_t currentRevision() const;
    void changed()
    {
        ++m_Revision;
        m_Kept.ready = false;
    }
    // Drops leading corners on the position and everything after the first
    // off-mesh connection; answers the count left.
    int trimCorners(float* verts, uint8_t* flags, dtPolyRef* polys, int n) const;

    // The answer of a listing of kCorridorKeptCorners, for the corridor's
    // revision and the mesh (and its change count) it was worked out on.
    struct KeptCorners
    {
        bool ready = false;
        uint32_t revision = 0;
        const dtNavMesh* mesh = nullptr;
        uint32_t meshChanges = 0;
        int count = 0;
        dtResult status = 0;
        float verts[kCorridorKeptCorners * 3] = {};
        uint8_t flags[kCorridorKeptCorners] = {};
        dtPolyRef polys[kCorridorKeptCorners] = {};
    };

    float m_Position[3] = {0, 0, 0};
    float m_Target[3] = {0, 0, 0};
    const dtNavMesh* m_NavMesh = nullptr;
    dtPolyRef* m_Path = nullptr;
    int32_t m_PathCount = 0;
    int32_t m_Capacity = 0;
    uint8_t m_Flags = 0;
    uint32_t m_MeshStamp = 0;
    uint32_t m_Revision = 0;
    mutable KeptCorners m_Kept;
};

// Path splicing on plain polygon arrays; each returns the new count.

// The start moved through `visited` (from the old first polygon on).
int spliceStartMoved(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited, int visitedCount);
// The end moved through `visited` (from the old last polygon on).
int spliceEndMoved(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited, int visitedCount);
// `visited` is a shorter way from the first polygon to one of the path.
int spliceStartShortcut(dtPolyRef* path, int count, int capacity, const dtPolyRef* visited, int visitedCount);
