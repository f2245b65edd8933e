/*
 * Works through queued path searches a slice at a time on one shared query. submit copies a
 * request into a free slot, advance moves the searches on under an iteration budget, and
 * takeResult copies the path out and frees the slot. prepare has to succeed first, because it
 * creates the query and the path buffers that advance writes to. An id ties these calls together,
 * with 0 marking a free slot. On request a finished search also leaves a trace, a flattened copy
 * of the nodes in the query's pool.
 */
#include "Runtime/Navigation/PathFinding/PathRequestQueue.h"

#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"

#include <algorithm>
#include <cstring>

dtQueryFilter DefaultQueryFilter()
{
    dtQueryFilter filter;
    std::fill_n(filter.areaCost, kAreaCount, 1.0f);
    filter.includeMask = 0xFFFFFFFFu;
    return filter;
}

namespace
{
dtPathSearchRecord* NewRecord(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos)
{
    auto* record = static_cast<dtPathSearchRecord*>(dtAllocate(sizeof(dtPathSearchRecord)));
    if (record == nullptr)
        return nullptr;
    record->startRef = startRef;
    record->endRef = endRef;
    std::memcpy(record->startPos, startPos, sizeof(record->startPos));
    std::memcpy(record->endPos, endPos, sizeof(record->endPos));
    record->parents = nullptr;
    record->positions = nullptr;
    record->nodeCount = 0;
    return record;
}

// On false one of the arrays may still be allocated; it stays in the record for FreeRecord to
// release, and nodeCount stays 0.
bool AllocateNodes(dtPathSearchRecord& record, int count)
{
    record.parents = static_cast<int32_t*>(dtAllocate(sizeof(int32_t) * size_t(count)));
    record.positions = static_cast<float*>(dtAllocate(sizeof(float) * 3 * size_t(count)));
    if (record.parents == nullptr || record.positions == nullptr)
        return false;
    record.nodeCount = count;
    return true;
}

void FreeRecord(dtPathSearchRecord* record)
{
    if (record == nullptr)
        return;
    dtDeallocate(record->parents);
    dtDeallocate(record->positions);
    dtDeallocate(record);
}
} // namespace

void dtPathSearchTrace::clear()
{
    FreeRecord(m_Record);
    m_Record = nullptr;
}

// Walks the bucket chains three times: to count, to copy positions and to resolve parents. A null
// or empty pool leaves a record with only the endpoints, while a failed array allocation leaves no
// record.
void dtPathSearchTrace::capture(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                                const dtNavMeshQuery& query)
{
    clear();
    m_Record = NewRecord(startRef, endRef, startPos, endPos);
    const dtSearchNodePool* pool = query.nodePool();
    if (m_Record == nullptr || pool == nullptr)
        return;
    // Nodes in bucket order, each chain to its end.
    int count = 0;
    for (int b = 0; b < pool->bucketCount; ++b)
        for (uint16_t i = pool->bucketHeads[b]; i != kNodeChainEnd; i = pool->nextInBucket[i])
            ++count;
    if (count == 0)
        return;
    auto* poolIndexPlusOne = static_cast<uint32_t*>(dtAllocate(sizeof(uint32_t) * size_t(count)));
    if (poolIndexPlusOne == nullptr || !AllocateNodes(*m_Record, count))
    {
        dtDeallocate(poolIndexPlusOne);
        clear();
        return;
    }
    int k = 0;
    for (int b = 0; b < pool->bucketCount; ++b)
        for (uint16_t i = pool->bucketHeads[b]; i != kNodeChainEnd; i = pool->nextInBucket[i], ++k)
        {
            std::memcpy(&m_Record->positions[k * 3], pool->nodes[i].position, sizeof(float) * 3);
            poolIndexPlusOne[k] = uint32_t(i) + 1;
        }
    // The parent in a node's link is a pool index plus one, 0 for none. This walk must keep the
    // order of the one before, so that k names the same node in both. If pool node 4 was stored at
    // k = 2, poolIndexPlusOne[2] is 5, and a child whose parent value is 5 gets 2.
    k = 0;
    for (int b = 0; b < pool->bucketCount; ++b)
        for (uint16_t i = pool->bucketHeads[b]; i != kNodeChainEnd; i = pool->nextInBucket[i], ++k)
        {
            const uint32_t parent = pool->nodes[i].link & kNodeParentMask;
            const uint32_t* found =
                parent == 0 ? poolIndexPlusOne + count : std::find(poolIndexPlusOne, poolIndexPlusOne + count, parent);
            m_Record->parents[k] = found != poolIndexPlusOne + count ? int32_t(found - poolIndexPlusOne) : -1;
        }
    dtDeallocate(poolIndexPlusOne);
}

void dtPathSearchTrace::copyFrom(const dtPathSearchTrace& other)
{
    clear();
    const dtPathSearchRecord* source = other.m_Record;
    if (source == nullptr)
        return;
    m_Record = NewRecord(source->startRef, source->endRef, source->startPos, source->endPos);
    if (m_Record == nullptr || source->nodeCount == 0)
        return;
    if (!AllocateNodes(*m_Record, source->nodeCount))
    {
        clear();
        return;
    }
    std::memcpy(m_Record->parents, source->parents, sizeof(int32_t) * size_t(source->nodeCount));
    std::memcpy(m_Record->positions, source->positions, sizeof(float) * 3 * size_t(source->nodeCount));
}

dtPathRequestQueue::dtPathRequestQueue()
{
    for (dtPathRequestSlot& slot : m_Slots)
        slot.filter = DefaultQueryFilter();
}

void dtPathRequestQueue::purge()
{
    if (m_Query != nullptr)
    {
        destroyQuery(m_Query);
        m_Query = nullptr;
    }
    for (dtPathRequestSlot& slot : m_Slots)
    {
        dtDeallocate(slot.path);
        slot.path = nullptr;
        slot.trace.clear();
    }
}

bool dtPathRequestQueue::prepare(int maxPathSize, int maxSearchNodes, const dtNavMesh* navMesh)
{
    purge();
    m_Query = createQuery(navMesh, maxSearchNodes);
    if (m_Query == nullptr)
        return false;
    m_MaxPathSize = maxPathSize;
    for (dtPathRequestSlot& slot : m_Slots)
    {
        slot.id = 0;
        // At least one element is requested, so a path size of 0 cannot come back as a null block
        // and look like a failure.
        slot.path = static_cast<dtPolyRef*>(dtAllocate(sizeof(dtPolyRef) * size_t(std::max(maxPathSize, 1))));
        if (slot.path == nullptr)
            return false;
    }
    m_QueueHead = 0;
    return true;
}

uint32_t dtPathRequestQueue::submit(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                                    const dtQueryFilter& filter, bool captureTrace)
{
    dtPathRequestSlot* slot = findSlot(0);
    if (slot == nullptr)
        return 0;
    slot->id = m_NextId;
    // The wrap leaves out 0, which marks a free slot.
    m_NextId = m_NextId == 0xFFFFFFFFu ? 1 : m_NextId + 1;
    std::memcpy(slot->startPos, startPos, sizeof(slot->startPos));
    std::memcpy(slot->endPos, endPos, sizeof(slot->endPos));
    slot->startRef = startRef;
    slot->endRef = endRef;
    slot->status = 0;
    slot->pathCount = 0;
    slot->keepAlive = 0;
    slot->filter = filter;
    slot->captureTrace = captureTrace ? 1 : 0;
    slot->trace.clear();
    return slot->id;
}

// Visits each slot at most once, starting where the last call stopped. With a budget of 100, a
// search that uses 60 iterations leaves 40 for the next. The mask needs a power of two: with eight
// slots, a head of 9 picks slot 1.
void dtPathRequestQueue::advance(int maxIterations)
{
    int budget = maxIterations;
    for (int served = 0; served < kPathRequestSlots; ++served)
    {
        dtPathRequestSlot& slot = m_Slots[m_QueueHead & (kPathRequestSlots - 1)];
        if (slot.id != 0)
        {
            if ((slot.status & (dtResultDone | dtResultFailed)) != 0)
            {
                // Counts visits, not calls: an advance that runs out of budget before it reaches
                // this slot does not age the result.
                if (++slot.keepAlive >= kPathResultKeepAlive)
                {
                    slot.id = 0;
                    slot.status = 0;
                }
            }
            else
            {
                // The tests below are separate, not a chain, so a short search can begin, run and
                // finish in one visit.
                if (slot.status == 0)
                {
                    // The slot's filter outlives every slice of its search.
                    slot.status =
                        m_Query->beginPathSearch(slot.startRef, slot.endRef, slot.startPos, slot.endPos, slot.filter);
                    slot.meshStamp = uint32_t(m_Query->mesh()->connectorRevision());
                }
                if ((slot.status & dtResultRunning) != 0)
                {
                    int iterations = 0;
                    slot.status = m_Query->continuePathSearch(budget, &iterations);
                    budget -= iterations;
                }
                if ((slot.status & dtResultDone) != 0)
                {
                    slot.status = m_Query->finishPathSearch(slot.path, &slot.pathCount, m_MaxPathSize);
                    if (slot.captureTrace != 0)
                        slot.trace.capture(slot.startRef, slot.endRef, slot.startPos, slot.endPos, *m_Query);
                }
                // Leaving before the increment keeps the head on this slot, so the next call
                // resumes the search m_Query is holding instead of beginning another on it.
                if (budget <= 0)
                    return;
            }
        }
        ++m_QueueHead;
    }
}

dtPathRequestSlot* dtPathRequestQueue::findSlot(uint32_t id)
{
    for (dtPathRequestSlot& slot : m_Slots)
        if (slot.id == id)
            return &slot;
    return nullptr;
}

dtResult dtPathRequestQueue::statusOf(uint32_t id) const
{
    // Free slots carry id 0, so without the second test asking for 0 would match one of them.
    for (const dtPathRequestSlot& slot : m_Slots)
        if (slot.id == id && id != 0)
            return slot.status;
    return dtResultFailed;
}

dtResult dtPathRequestQueue::takeResult(uint32_t id, dtPolyRef* path, int* count, uint32_t* stamp,
                                        dtPathSearchTrace* trace, int maxPath)
{
    dtPathRequestSlot* slot = id != 0 ? findSlot(id) : nullptr;
    if (slot == nullptr)
        return dtResultFailed;
    slot->id = 0;
    slot->status = 0;
    // The path is cut to the caller's buffer: 40 polygons with maxPath 32 give the first 32.
    const int n = std::min(slot->pathCount, maxPath);
    std::copy_n(slot->path, std::max(n, 0), path);
    *count = std::max(n, 0);
    *stamp = slot->meshStamp;
    if (trace != nullptr)
    {
        trace->copyFrom(slot->trace);
        slot->trace.clear();
    }
    return dtResultDone;
}

// A request that has not begun is left alone, since advance gives it a fresh stamp when its search
// starts.
void dtPathRequestQueue::invalidate(uint32_t id)
{
    for (dtPathRequestSlot& slot : m_Slots)
        if (slot.id == id && (slot.status & dtResultRunning) != 0)
            slot.meshStamp = 0;
}
