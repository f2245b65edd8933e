/*
 * Provides the two stores a graph search runs on: a fixed pool that hands out one node per polygon
 * through a hash, and a binary heap that yields the open node with the least total. The heap holds
 * pointers into the pool, so its entries go stale when the pool is reset or destroyed; clear the
 * list along with it. Apart from zeroing link on a new node, the code here leaves the open and
 * closed bits alone, so the caller keeps them in step with addOpen and removeBest.
 */
#include "Runtime/Navigation/PathFinding/NavMeshNodes.h"

#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"

namespace
{
uint32_t HashReference(uint32_t a)
{
    a += ~(a << 15);
    a ^= (a >> 10);
    a += (a << 3);
    a ^= (a >> 6);
    a += ~(a << 11);
    a ^= (a >> 16);
    return a;
}

// Moves larger parents down into the hole at slot i and writes node once at the end. What slot i
// held is overwritten, so the caller must have it elsewhere.
void SiftUp(dtOpenList& list, int i, dtSearchNode* node)
{
    while (i > 0)
    {
        const int parent = (i - 1) / 2;
        if (!(node->total < list.heap[parent]->total))
            break;
        list.heap[i] = list.heap[parent];
        i = parent;
    }
    list.heap[i] = node;
}

// Sinks the hole to a leaf along the smaller children without looking at node, then lets SiftUp
// lift node to its place. Taking 1 from totals 1, 4, 2, 9 leaves 9 to place: 2 moves to the root,
// the hole stops at slot 2 and the result is 2, 4, 9.
void SiftDown(dtOpenList& list, int i, dtSearchNode* node)
{
    int child = 2 * i + 1;
    while (child < list.size)
    {
        if (child + 1 < list.size && list.heap[child + 1]->total < list.heap[child]->total)
            ++child;
        list.heap[i] = list.heap[child];
        i = child;
        child = 2 * i + 1;
    }
    SiftUp(list, i, node);
}
} // namespace

dtSearchNodePool* createNodePool(int nodeCapacity, int bucketCount)
{
    // The lookups mask the hash with bucketCount - 1, which needs a power of two. At 65535 nodes
    // the last index is 65534, so kNodeChainEnd is never a node's index.
    if (nodeCapacity < 0 || nodeCapacity > kMaxNodePoolCapacity || bucketCount <= 0 ||
        (bucketCount & (bucketCount - 1)) != 0)
        return nullptr;
    dtSearchNodePool* pool = static_cast<dtSearchNodePool*>(dtAllocate(sizeof(dtSearchNodePool)));
    if (pool == nullptr)
        return nullptr;
    pool->nodes = static_cast<dtSearchNode*>(dtAllocate(sizeof(dtSearchNode) * size_t(nodeCapacity > 0 ? nodeCapacity : 1)));
    pool->bucketHeads = static_cast<uint16_t*>(dtAllocate(sizeof(uint16_t) * size_t(bucketCount)));
    pool->nextInBucket = static_cast<uint16_t*>(dtAllocate(sizeof(uint16_t) * size_t(nodeCapacity > 0 ? nodeCapacity : 1)));
    pool->nodeCapacity = nodeCapacity;
    pool->bucketCount = bucketCount;
    pool->nodeCount = 0;
    // The three pointers are stored before this test, so destroyNodePool can release those that
    // were obtained.
    if (pool->nodes == nullptr || pool->bucketHeads == nullptr || pool->nextInBucket == nullptr)
    {
        destroyNodePool(pool);
        return nullptr;
    }
    for (int i = 0; i < bucketCount; ++i)
        pool->bucketHeads[i] = kNodeChainEnd;
    for (int i = 0; i < nodeCapacity; ++i)
        pool->nextInBucket[i] = kNodeChainEnd;
    return pool;
}

void destroyNodePool(dtSearchNodePool* pool)
{
    if (pool == nullptr)
        return;
    dtDeallocate(pool->nodes);
    dtDeallocate(pool->bucketHeads);
    dtDeallocate(pool->nextInBucket);
    dtDeallocate(pool);
}

void resetNodePool(dtSearchNodePool& pool)
{
    // Emptying the heads is enough: acquireNode overwrites a node's nextInBucket entry before a
    // chain can reach it.
    for (int i = 0; i < pool.bucketCount; ++i)
        pool.bucketHeads[i] = kNodeChainEnd;
    pool.nodeCount = 0;
}

dtSearchNode* lookupNode(const dtSearchNodePool& pool, dtPolyRef reference)
{
    const uint32_t bucket = HashReference(reference) & uint32_t(pool.bucketCount - 1);
    for (uint16_t i = pool.bucketHeads[bucket]; i != kNodeChainEnd; i = pool.nextInBucket[i])
    {
        if (pool.nodes[i].ref == reference)
            return &pool.nodes[i];
    }
    return nullptr;
}

dtSearchNode* acquireNode(dtSearchNodePool& pool, dtPolyRef reference)
{
    const uint32_t bucket = HashReference(reference) & uint32_t(pool.bucketCount - 1);
    for (uint16_t i = pool.bucketHeads[bucket]; i != kNodeChainEnd; i = pool.nextInBucket[i])
    {
        if (pool.nodes[i].ref == reference)
            return &pool.nodes[i];
    }
    if (pool.nodeCount >= pool.nodeCapacity)
        return nullptr;
    const uint16_t index = uint16_t(pool.nodeCount++);
    // The position is left unset for the caller to fill.
    dtSearchNode& node = pool.nodes[index];
    node.cost = 0.0f;
    node.total = 0.0f;
    node.link = 0;
    node.ref = reference;
    pool.nextInBucket[index] = pool.bucketHeads[bucket];
    pool.bucketHeads[bucket] = index;
    return &node;
}

dtOpenList* createOpenList(int capacity)
{
    if (capacity < 0)
        return nullptr;
    dtOpenList* list = static_cast<dtOpenList*>(dtAllocate(sizeof(dtOpenList)));
    if (list == nullptr)
        return nullptr;
    list->heap = static_cast<dtSearchNode**>(dtAllocate(sizeof(dtSearchNode*) * size_t(capacity + 1)));
    if (list->heap == nullptr)
    {
        dtDeallocate(list);
        return nullptr;
    }
    list->capacity = capacity;
    list->size = 0;
    return list;
}

void destroyOpenList(dtOpenList* list)
{
    if (list == nullptr)
        return;
    dtDeallocate(list->heap);
    dtDeallocate(list);
}

void addOpen(dtOpenList& list, dtSearchNode* node)
{
    // Each node of the pool is open once at most, so the heap never fills.
    if (list.size > list.capacity)
        return;
    SiftUp(list, list.size, node);
    ++list.size;
}

dtSearchNode* removeBest(dtOpenList& list)
{
    dtSearchNode* best = list.heap[0];
    --list.size;
    // The former last entry now lies just past the end and is placed again from the root. The list
    // must not be empty on entry.
    if (list.size > 0)
        SiftDown(list, 0, list.heap[list.size]);
    return best;
}

void raiseOpen(dtOpenList& list, dtSearchNode* node)
{
    // Nodes don't record their heap slot, hence the linear search. A node that is not in the list
    // changes nothing.
    for (int i = 0; i < list.size; ++i)
    {
        if (list.heap[i] == node)
        {
            SiftUp(list, i, node);
            return;
        }
    }
}
