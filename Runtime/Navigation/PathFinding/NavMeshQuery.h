#pragma once

#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshNodes.h"

#include <cstdint>

// Which polygons a query may walk and what each area costs per unit of length.
struct dtQueryFilter
{
    float areaCost[kAreaCount];
    // A polygon passes when this shares a bit with its flags.
    uint32_t includeMask;
};

// The ground height under a point of a polygon, finer than the polygon itself.
class dtHeightQuery
{
public:
    virtual ~dtHeightQuery() = default;
    virtual dtResult getHeight(const dtMeshTile* tile, const dtMeshPoly* polygon, const float* position,
                               float* height) const = 0;
};

// Straight-path point flags.
constexpr uint8_t straightPathStart = 1;
constexpr uint8_t straightPathEnd = 2;
constexpr uint8_t straightPathOffMesh = 4;

constexpr int kSmallNodePoolCapacity = 64;
constexpr int kSmallNodePoolBuckets = 32;

constexpr int kStraightPathPrefixCapacity = 4;

// A shorter straight path answered by the walk of a longer one (see buildStraightPath).
struct dtStraightPathPrefix
{
    int capacity = 0;
    bool ready = false;
    int count = 0;
    dtResult status = 0;
    float points[kStraightPathPrefixCapacity * 3] = {};
    uint8_t flags[kStraightPathPrefixCapacity] = {};
    dtPolyRef references[kStraightPathPrefixCapacity] = {};
};

// Questions about one mesh, for one caller at a time: nearest polygons,
// closest points and heights, neighbourhoods and walls, the sliced path
// search and straight paths, ray casts and sliding along the surface.
class dtNavMeshQuery
{
public:
    const dtNavMesh* mesh() const { return m_Mesh; }
    void setHeightQuery(const dtHeightQuery* heightQuery) { m_HeightQuery = heightQuery; }
    const dtHeightQuery* heightQuery() const { return m_HeightQuery; }

    dtResult findNearestPoly(const float* center, const float* extents, const dtQueryFilter& filter,
                             dtPolyRef* nearest, float* nearestPoint) const;
    dtResult closestPointOnPolygon(dtPolyRef reference, const float* position, float* point) const;
    dtResult closestPointOnPolygonBorder(dtPolyRef reference, const float* position, float* point) const;
    dtResult heightOnPolygon(dtPolyRef reference, const float* position, float* height) const;
    dtResult collectLocalNeighbourhood(dtPolyRef start, const float* center, float radius,
                                       const dtQueryFilter& filter, dtPolyRef* references, dtPolyRef* parents,
                                       int* count, int capacity) const;
    dtResult collectWallSegments(dtPolyRef reference, const dtQueryFilter& filter, float* segments,
                                 dtPolyRef* references, int* count, int capacity) const;

    dtResult beginPathSearch(dtPolyRef start, dtPolyRef goal, const float* startPoint, const float* goalPoint,
                             const dtQueryFilter& filter);
    dtResult continuePathSearch(int maxIterations, int* iterations);
    dtResult finishPathSearch(dtPolyRef* path, int* count, int capacity);
    dtResult finishPartialPathSearch(const dtPolyRef* existing, int existingCount, dtPolyRef* path, int* count,
                                     int capacity);
    // With `shorter` (whose capacity is below `capacity`), the same walk also
    // fills it with exactly what a call of that smaller capacity would answer
    // (points, flags, references, count and status); its `ready` is false when
    // it could not be told apart in one walk (the smaller call's step budget ran
    // out first), and the caller then asks again.
    dtResult buildStraightPath(const float* startPoint, const float* endPoint, const dtPolyRef* path, int pathCount,
                               float* points, uint8_t* flags, dtPolyRef* references, int* count, int capacity,
                               dtStraightPathPrefix* shorter = nullptr) const;

    dtResult slideAlongSurface(dtPolyRef start, const float* startPoint, const float* endPoint,
                               const dtQueryFilter& filter, float* point, dtPolyRef* visited, int* count,
                               int capacity) const;
    dtResult castRay(dtPolyRef start, const float* startPoint, const float* endPoint, const dtQueryFilter& filter,
                     float* t, float* hitPoint, float* hitNormal, dtPolyRef* visited, int* count, int capacity) const;
    dtResult castRayWithCost(dtPolyRef start, const float* startPoint, const float* endPoint,
                             const dtQueryFilter& filter, float* t, float* hitNormal, uint32_t* polygonFlags,
                             float* cost, float* height) const;

    bool passesFilter(dtPolyRef reference, const dtQueryFilter& filter) const;
    float traversalCost(dtPolyRef reference, const dtQueryFilter& filter) const;
    dtResult portalBetween(dtPolyRef from, dtPolyRef to, float* a, float* b, uint8_t* fromKind,
                           uint8_t* toKind) const;

    const dtSearchNodePool* nodePool() const { return m_NodePool; }
    dtResult searchStatus() const { return m_SearchStatus; }

private:
    friend dtNavMeshQuery* createQuery(const dtNavMesh* mesh, int maxNodes);
    friend void destroyQuery(dtNavMeshQuery* query);

    // A reference looked up once for several portals: a polygon of a tile, or
    // a connector added at run time (polygon null then); valid false when it
    // names neither.
    struct ResolvedRef
    {
        dtPolyRef ref = 0;
        const dtMeshTile* tile = nullptr;
        const dtMeshPoly* polygon = nullptr;
        bool runtime = false;
        bool valid = false;
    };
    ResolvedRef resolveForPortal(dtPolyRef reference) const
    {
        ResolvedRef resolved;
        resolveForPortal(reference, resolved);
        return resolved;
    }
    // The same into a record in place (the straight-path walk resolves one a
    // portal; a returned record copied over a just-written one stalls the copy).
    void resolveForPortal(dtPolyRef reference, ResolvedRef& resolved) const;
    // portalBetween of two references already resolved.
    dtResult portalOfResolved(const ResolvedRef& from, const ResolvedRef& to, float* a, float* b, uint8_t* fromKind,
                              uint8_t* toKind) const;


    // The closest point of a ground polygon, with its height.
    void closestPointOnGround(const dtMeshTile& tile, const dtMeshPoly& polygon, dtPolyRef reference,
                              const float* position, float* point) const;
    void clearSearch();
    void expandLink(dtSearchNode& current, dtPolyRef currentRef, dtPolyRef parentRef, dtPolyRef target);

    const dtNavMesh* m_Mesh = nullptr;
    const dtHeightQuery* m_HeightQuery = nullptr;
    dtResult m_SearchStatus = 0;
    dtSearchNode* m_BestNode = nullptr;
    float m_BestNodeCost = 0.0f;
    dtPolyRef m_SearchStart = 0;
    dtPolyRef m_SearchGoal = 0;
    float m_SearchStartPos[3] = {0.0f, 0.0f, 0.0f};
    float m_SearchGoalPos[3] = {0.0f, 0.0f, 0.0f};
    const dtQueryFilter* m_SearchFilter = nullptr;
    // Neighbourhoods and sliding; the sliced search uses the big pool only.
    mutable dtSearchNodePool* m_SmallNodePool = nullptr;
    dtSearchNodePool* m_NodePool = nullptr;
    dtOpenList* m_OpenList = nullptr;
};

// A query over `mesh` with a path-search pool of maxNodes (at most 65535; 0
// makes none, and the path operations must then not be used). Null when the
// memory is not to be had.
dtNavMeshQuery* createQuery(const dtNavMesh* mesh, int maxNodes);
void destroyQuery(dtNavMeshQuery* query);
