#pragma once

#include <cstdint>

// One pool entry: an id in one cell, chained per bucket.
struct dtNeighbourGridItem
{
    uint16_t id;
    // Pool index of the next item of the bucket, kGridChainEnd at the end.
    uint16_t next;
    int16_t cellX;
    int16_t cellZ;
};
static_assert(sizeof(dtNeighbourGridItem) == 8);

constexpr uint16_t kGridChainEnd = 0xFFFF;
constexpr int kMaxGridItems = 65535;
// Collect walks columns from high x to low x.
constexpr uint8_t kGridWalkXDescending = 1;
// Collect walks rows from high z to low z.
constexpr uint8_t kGridWalkZDescending = 2;

// The crowd's broad phase: a spatial hash of rectangular cells over the xz
// plane with a fixed item pool. It is emptied and refilled on the crowd's
// thread every step; during the step's jobs it is only read, so collect may
// run on several threads at once. Nothing allocates after reserve.
class dtNeighbourGrid
{
public:
    dtNeighbourGrid() = default;
    ~dtNeighbourGrid();
    dtNeighbourGrid(const dtNeighbourGrid&) = delete;
    dtNeighbourGrid& operator=(const dtNeighbourGrid&) = delete;

    // Sizes the pool (at most 65535 items) and the buckets (the next power of
    // two). False when the memory is not to be had; the grid then holds no
    // storage and must not be filled.
    bool reserve(int maxItems);
    void reset(float cellWidth, float cellDepth);
    // Puts the id in every cell the rectangle touches; once the pool is full
    // the remaining cells go unrecorded.
    void insert(uint16_t id, float minX, float minZ, float maxX, float maxZ);
    // Up to maxIds ids whose cells touch the rectangle, each once (a single
    // cell reports each of its items), in walk order.
    int collect(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int maxIds,
                uint8_t directionFlags) const;

    int itemsUsed() const { return m_ItemsUsed; }
    int poolCapacity() const { return m_PoolCapacity; }
    int bucketCount() const { return m_BucketCount; }
    int bucketOf(int x, int z) const;

private:
    void clearCells();

    float m_InvCellWidth = 1.0f;
    float m_InvCellDepth = 1.0f;
    dtNeighbourGridItem* m_Pool = nullptr;
    int32_t m_ItemsUsed = 0;
    int32_t m_PoolCapacity = 0;
    uint16_t* m_BucketHeads = nullptr;
    int32_t m_BucketCount = 0;
    int32_t m_BoundsMinX = 0;
    int32_t m_BoundsMinZ = 0;
    int32_t m_BoundsMaxX = 0;
    int32_t m_BoundsMaxZ = 0;
};
