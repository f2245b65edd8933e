#pragma once

#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"

#include <cstdint>

// The nodes one path search visited, kept for debugging views.
struct dtPathSearchRecord
{
    dtPolyRef startRef;
    dtPolyRef endRef;
    float startPos[3];
    float endPos[3];
    // Per node: the record index of its parent, -1 for none.
    int32_t* parents;
    float* positions;
    int32_t nodeCount;
};

// Holds one record or none; the member index survives captures.
class dtPathSearchTrace
{
public:
    dtPathSearchTrace() = default;
    ~dtPathSearchTrace() { clear(); }
    dtPathSearchTrace(const dtPathSearchTrace&) = delete;
    dtPathSearchTrace& operator=(const dtPathSearchTrace&) = delete;

    // Replaces the record by the nodes of the query's search-node pool.
    void capture(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                 const dtNavMeshQuery& query);
    // A deep copy of other's record (none when it has none); the member index stays.
    void copyFrom(const dtPathSearchTrace& other);
    void clear();

    void setMemberIndex(int index) { m_MemberIndex = index; }
    int memberIndex() const { return m_MemberIndex; }
    const dtPathSearchRecord* record() const { return m_Record; }

private:
    int32_t m_MemberIndex = 0;
    dtPathSearchRecord* m_Record = nullptr;
};

struct dtPathRequestSlot
{
    // 0 = free.
    uint32_t id = 0;
    float startPos[3] = {0, 0, 0};
    float endPos[3] = {0, 0, 0};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    dtPolyRef* path = nullptr;
    int32_t pathCount = 0;
    // 0 = not started.
    dtResult status = 0;
    // Advances the finished result has waited to be taken.
    int32_t keepAlive = 0;
    // The mesh's connector revision when the search began; 0 = known to be stale.
    uint32_t meshStamp = 0;
    dtQueryFilter filter{};
    uint8_t captureTrace = 0;
    dtPathSearchTrace trace;
};

constexpr int kPathRequestSlots = 8;
// A finished result nobody took is dropped on this advance.
constexpr int kPathResultKeepAlive = 3;

// Serves up to eight path searches over several crowd steps on a query of
// its own, so that one step never spends more than its iteration budget.
// Used on the crowd's calling thread only.
class dtPathRequestQueue
{
public:
    dtPathRequestQueue();
    ~dtPathRequestQueue() { purge(); }
    dtPathRequestQueue(const dtPathRequestQueue&) = delete;
    dtPathRequestQueue& operator=(const dtPathRequestQueue&) = delete;

    bool prepare(int maxPathSize, int maxSearchNodes, const dtNavMesh* navMesh);
    void purge();
    // The request's id, or 0 when all eight slots are busy.
    uint32_t submit(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                    const dtQueryFilter& filter, bool captureTrace);
    void advance(int maxIterations);
    // dtResultFailed alone when no slot has the id.
    dtResult statusOf(uint32_t id) const;
    // Frees the slot and hands over its path, stamp and (when asked) trace.
    dtResult takeResult(uint32_t id, dtPolyRef* path, int* count, uint32_t* stamp, dtPathSearchTrace* trace,
                        int maxPath);
    // A running request with this id will count as stale.
    void invalidate(uint32_t id);

    const dtNavMeshQuery* query() const { return m_Query; }
    const dtPathRequestSlot& slot(int index) const { return m_Slots[index]; }
    uint32_t nextId() const { return m_NextId; }
    void setNextId(uint32_t id) { m_NextId = id; }

private:
    dtPathRequestSlot* findSlot(uint32_t id);

    dtPathRequestSlot m_Slots[kPathRequestSlots];
    uint32_t m_NextId = 1;
    int32_t m_MaxPathSize = 0;
    int32_t m_QueueHead = 0;
    dtNavMeshQuery* m_Query = nullptr;
};

// All 32 area costs 1 and every flag included.
dtQueryFilter DefaultQueryFilter();
