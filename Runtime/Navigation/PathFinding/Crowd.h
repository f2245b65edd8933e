#pragma once

#include "Runtime/Navigation/PathFinding/Corridor.h"
#include "Runtime/Navigation/PathFinding/NeighbourGrid.h"
#include "Runtime/Navigation/PathFinding/ObstacleAvoidance.h"
#include "Runtime/Navigation/PathFinding/PathRequestQueue.h"
#include "Runtime/Navigation/PathFinding/WallBoundary.h"

#include <cstdint>

// The profiling context the crowd step reports its stages to.
class dtContext
{
public:
    virtual ~dtContext() = default;
    virtual void log(int) {}
    virtual void resetTimers(int) {}
    virtual void resetLog(int) {}
    virtual void beginTimer(int /*label*/) {}
    virtual void endTimer(int /*label*/) {}
    virtual int getTimerTotal(int /*label*/) const { return -1; }

    bool m_TimersEnabled = true;
};

// Timer labels of the crowd step.
constexpr int kCrowdTimerRequests = 6;
constexpr int kCrowdTimerGrid = 4;

// Update flags of a member.
constexpr uint8_t kCrowdAvoidance = 1;
constexpr uint8_t kCrowdTraverseLinks = 2;
constexpr uint8_t kCrowdBraking = 4;

constexpr uint8_t kMemberIdle = 0;
constexpr uint8_t kMemberWalking = 1;
constexpr uint8_t kMemberOnLink = 2;
constexpr uint8_t kMemberWaitingAtLink = 3;

constexpr int kCrowdPathCapacity = 256;
constexpr int kCrowdMaxNeighbours = 8;
constexpr int kCrowdMaxCorners = 4;
constexpr int kAvoidanceTypeCount = 5;
constexpr int kCrowdJobSlices = 16;
constexpr int kCrowdQueueSearchNodes = 4096;
constexpr int kCrowdMainQueryNodes = 512;
// Obstacles are heavier than any member in collision resolution.
constexpr int kObstaclePriority = 255;

struct dtCrowdMemberParams
{
    float radius;
    float height;
    float maxAcceleration;
    float maxSpeed;
    // A member ignores neighbours of a lower value.
    int32_t priority;
    uint8_t updateFlags;
    uint8_t avoidanceType;
    uint32_t includeFlags;
};

struct dtCrowdNeighbour
{
    // In the step's id space: active members first, then active obstacles.
    int32_t index;
    // Time to contact.
    float time;
};

struct dtCrowdMember
{
    dtCorridor corridor;
    dtWallBoundary boundary;
    dtCrowdMemberParams params{};
    dtCrowdNeighbour neighbours[kCrowdMaxNeighbours]{};
    // While the slot is free: the next free slot.
    int32_t neighbourCount = 0;
    dtPolyRef cornerPolys[kCrowdMaxCorners]{};
    float cornerVerts[kCrowdMaxCorners * 3]{};
    uint8_t cornerFlags[kCrowdMaxCorners]{};
    int32_t cornerCount = 0;
    float position[3]{};
    // The collision push of the current iteration.
    float displacement[3]{};
    float desiredVelocity[3]{};
    float velocity[3]{};
    float plannedVelocity[3]{};
    // During a step the position before integration; after it the frame's velocity.
    float frameVelocity[3]{};
    // -1 not computed yet; +inf when the end is out of sight or on a link.
    float remainingDistance = -1.0f;
    float topologyTimer = 0.0f;
    float desiredSpeed = 0.0f;
    uint8_t state = kMemberIdle;
    uint8_t active = 0;
    uint8_t stopped = 0;
    uint8_t braking = 0;
    uint8_t movePending = 0;
};

struct dtLinkTraversal
{
    float initialPosition[3];
    float linkStart[3];
    float linkEnd[3];
    // 0 = not on a link.
    dtPolyRef linkPolygon;
    float elapsed;
    // xz distance from start to end.
    float length;
};

struct dtCrowdObstacle
{
    // The obstacle spans from its y up to y + height.
    float position[3];
    float velocity[3];
    float radius;
    float height;
};

constexpr uint8_t kMoveFinished = 0;
constexpr uint8_t kMoveDone = 1;
constexpr uint8_t kMoveNeedsSearch = 2;
constexpr uint8_t kMoveSearching = 3;
constexpr uint8_t kMoveShiftOnly = 4;
constexpr int kMoveVisited = 32;

struct dtMoveRequest
{
    uint8_t state;
    int32_t member;
    dtPolyRef targetRef;
    float targetPos[3];
    uint32_t queueId;
    // Non-zero: a target shift is pending.
    dtPolyRef shiftRef;
    float shiftPos[3];
    dtPolyRef visited[kMoveVisited];
    int32_t visitedCount;
};

class JobScheduler;
struct dtCrowdStepContext;

// Moves many members over one navigation mesh. Set-up, membership and
// obstacles are main-thread calls outside the step; the step serves path
// requests and fills the neighbour grid on the calling thread, then runs its
// per-member stages as job batches over slices of the active members (see
// CrowdStages.cpp). Members are addressed by slot index, -1 for none.
class dtAgentCrowd
{
public:
    dtAgentCrowd();
    ~dtAgentCrowd();
    dtAgentCrowd(const dtAgentCrowd&) = delete;
    dtAgentCrowd& operator=(const dtAgentCrowd&) = delete;

    bool setup(int initialCapacity, int pathIterations);
    bool bindNavMesh(const dtNavMesh* navMesh, float extentBase);
    void bindHeightQuery(const dtHeightQuery* heightQuery);
    void setAvoidanceType(int index, const dtAvoidanceParams& params);
    const dtAvoidanceParams& getAvoidanceType(int index) const;
    void step(float deltaTime, dtContext* profiler);
    void release();

    bool addMember(const float* position, const dtCrowdMemberParams& params, int* handle);
    void removeMember(int* handle);
    const dtCrowdMember& getMember(int handle) const { return m_Members[handle]; }
    dtCrowdMember& getMember(int handle) { return m_Members[handle]; }
    const dtQueryFilter& getMemberFilter(int handle) const { return m_Filters[handle]; }
    const dtLinkTraversal& getLinkTraversal(int handle) const { return m_Links[handle]; }
    void setLinkPolygon(int handle, dtPolyRef ref) { m_Links[handle].linkPolygon = ref; }
    void setMemberParams(int handle, const dtCrowdMemberParams& params);
    void refreshMemberFilter(int index);
    void setMemberAreaCosts(int handle, const float* costs, int count);
    void setMemberStopped(int handle, bool stopped) { m_Members[handle].stopped = stopped ? 1 : 0; }
    void teleportMember(int handle, const float* position);
    void clearMove(int handle);
    bool resnapMember(int handle);
    bool requestMove(int handle, dtPolyRef targetRef, const float* targetPosition);
    bool shiftMoveTarget(int handle, dtPolyRef targetRef, const float* targetPosition);
    float remainingDistance(int handle);
    void endLinkTraversal(int index);

    bool addObstacle(int* handle);
    void removeObstacle(int* handle);
    void setObstaclePosition(int handle, const float* position);
    void setObstacleVelocity(int handle, const float* velocity);
    void setObstacleSize(int handle, float radius, float height);
    const dtCrowdObstacle& getObstacle(int handle) const { return m_Obstacles[handle]; }

    bool isLinkBusy(dtPolyRef ref) const;
    void markLinkBusy(dtPolyRef ref);
    void releaseLink(dtPolyRef ref);

    const dtNavMeshQuery* getQuery() const { return m_Query; }
    dtNavMeshQuery* getQuery() { return m_Query; }
    const float* getQueryExtents() const { return m_QueryExtents; }
    int getMemberCapacity() const { return m_MemberCapacity; }
    int getObstacleCapacity() const { return m_ObstacleCapacity; }
    int getActiveMemberCount() const { return m_ActiveMemberCount; }
    int getMoveRequestCount() const { return m_MoveRequestCount; }
    const dtMoveRequest& getMoveRequest(int index) const { return m_MoveRequests[index]; }
    const dtNeighbourGrid* getGrid() const { return m_Grid; }
    // The number of job slices the last step ran its stages in.
    int lastSliceCount() const { return m_LastSliceCount; }
    // Stands in for the engine's scheduler (null: every stage on the calling thread).
    void setJobScheduler(JobScheduler* scheduler)
    {
        m_Scheduler = scheduler;
        m_UseEngineScheduler = false;
    }

private:
    friend struct dtCrowdStages;

    bool growMembers(int capacity);
    bool growObstacles(int capacity);
    void reserveGrid();
    dtMoveRequest* findMoveRequest(int member);
    dtMoveRequest* appendMoveRequest(int member);
    void serveMoveRequests();
    void repairTopology(float deltaTime);
    void fillGrid();
    void releaseQueries();

    int32_t m_MemberCapacity = 0;
    int32_t m_FreeSlotHead = 0;
    int32_t m_PathIterations = 0;
    dtCrowdMember* m_Members = nullptr;
    dtLinkTraversal* m_Links = nullptr;
    dtQueryFilter* m_Filters = nullptr;
    dtPathRequestQueue* m_PathQueue = nullptr;
    dtAvoidanceParams m_AvoidanceTypes[kAvoidanceTypeCount];
    dtNeighbourGrid* m_Grid = nullptr;
    dtPolyRef* m_PathBuffer = nullptr;
    dtPolyRef* m_BusyLinks = nullptr;
    int32_t m_BusyLinkCapacity = 0;
    int32_t m_BusyLinkCount = 0;
    int32_t* m_ActiveMembers = nullptr;
    int32_t m_ActiveMemberCount = 0;
    int32_t* m_ActiveObstacles = nullptr;
    int32_t m_ActiveObstacleCount = 0;
    int32_t m_ObstacleCapacity = 0;
    int32_t m_ObstaclesInUse = 0;
    uint8_t* m_ObstacleInUse = nullptr;
    dtCrowdObstacle* m_Obstacles = nullptr;
    // Nothing in this system switches path-search traces on.
    uint8_t m_TraceSwitch = 0;
    float m_QueryExtents[3] = {0, 0, 0};
    dtMoveRequest* m_MoveRequests = nullptr;
    int32_t m_MoveRequestCount = 0;
    dtNavMeshQuery* m_Query = nullptr;
    dtNavMeshQuery* m_JobQueries[kCrowdJobSlices] = {};
    // Positions of the active members before the steering batch: what other
    // members' separation reads, whatever order the slices run in.
    float* m_PositionSnapshot = nullptr;
    int32_t m_LastSliceCount = 0;
    JobScheduler* m_Scheduler = nullptr;
    bool m_UseEngineScheduler = true;
};
