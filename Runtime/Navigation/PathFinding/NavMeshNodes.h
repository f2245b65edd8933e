#pragma once

#include "Runtime/Navigation/PathFinding/NavMeshFormat.h"

#include <cstdint>

// One visited polygon of a graph search.
struct dtSearchNode
{
    // Where the search enters the polygon.
    float position[3];
    float cost;
    // cost plus the estimate of what remains.
    float total;
    // Bits 0-29 the parent's index + 1 (0 = none), bit 30 open, bit 31 closed.
    uint32_t link;
    dtPolyRef ref;
};

constexpr uint32_t kNodeParentMask = 0x3FFFFFFFu;
constexpr uint32_t kNodeOpen = 1u << 30;
constexpr uint32_t kNodeClosed = 1u << 31;
constexpr int kMaxNodePoolCapacity = 65535;
constexpr uint16_t kNodeChainEnd = 0xFFFF;

// A fixed pool of nodes that is also a hash from polygon to node, so a search
// visits a polygon through one node at most.
struct dtSearchNodePool
{
    dtSearchNode* nodes;
    uint16_t* bucketHeads;
    uint16_t* nextInBucket;
    int32_t nodeCapacity;
    // A power of two.
    int32_t bucketCount;
    // Nodes handed out since the last reset.
    int32_t nodeCount;
};

// Null when the memory is not to be had; the capacity is at most 65535.
dtSearchNodePool* createNodePool(int nodeCapacity, int bucketCount);
void destroyNodePool(dtSearchNodePool* pool);
void resetNodePool(dtSearchNodePool& pool);
dtSearchNode* lookupNode(const dtSearchNodePool& pool, dtPolyRef reference);
// The node of the polygon, made when new (cost, total and link 0); null when full.
dtSearchNode* acquireNode(dtSearchNodePool& pool, dtPolyRef reference);
inline uint32_t nodeIndex(const dtSearchNodePool& pool, const dtSearchNode* node)
{
    return uint32_t(node - pool.nodes);
}
inline dtSearchNode* parentOf(const dtSearchNodePool& pool, const dtSearchNode& node)
{
    const uint32_t parent = node.link & kNodeParentMask;
    return parent != 0 ? &pool.nodes[parent - 1] : nullptr;
}
inline void setParent(const dtSearchNodePool& pool, dtSearchNode& node, const dtSearchNode* parent)
{
    node.link = (node.link & ~kNodeParentMask) | (parent != nullptr ? nodeIndex(pool, parent) + 1 : 0u);
}

// A binary min-heap of open nodes on `total`.
struct dtOpenList
{
    dtSearchNode** heap;
    int32_t capacity;
    int32_t size;
};

dtOpenList* createOpenList(int capacity);
void destroyOpenList(dtOpenList* list);
inline void clearOpen(dtOpenList& list)
{
    list.size = 0;
}
void addOpen(dtOpenList& list, dtSearchNode* node);
dtSearchNode* removeBest(dtOpenList& list);
// After the node's total decreased.
void raiseOpen(dtOpenList& list, dtSearchNode* node);
inline bool isOpenEmpty(const dtOpenList& list)
{
    return list.size == 0;
}

// Takes the oldest node off a small first-in first-out queue.
inline dtSearchNode* popOldest(dtSearchNode** queue, int& queued)
{
    dtSearchNode* oldest = queue[0];
    for (int i = 1; i < queued; ++i)
        queue[i - 1] = queue[i];
    --queued;
    return oldest;
}
