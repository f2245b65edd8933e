/*
 * Spreads ids over the cells their rectangles touch and finds them again through hashed buckets of
 * chained pool entries. reserve supplies the storage, reset empties it and sets the cell size, and
 * inserts must finish before collect reads. Insert and collect turn coordinates into cells with
 * the same inverse sizes, so changing those between the two would make lookups miss. The occupied
 * bounds grow with each insert and let collect cut its walk down to cells that can hold something.
 */
#include "Runtime/Navigation/PathFinding/NeighbourGrid.h"

#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"

#include <algorithm>
#include <cmath>

namespace
{
// Inverted bounds mark an empty grid: the first insert replaces them through min and max. Until
// then a query at cell 3 is clamped to 65535 through -65535, a negative column count, and collect
// returns 0.
constexpr int32_t kEmptyBoundsMin = 65535;
constexpr int32_t kEmptyBoundsMax = -65535;

int CellOf(float coordinate, float inverseSize)
{
    // floor rather than a plain cast, which rounds towards zero: -0.25 must land in cell -1, not
    // share cell 0 with 0.25.
    return int(std::floor(coordinate * inverseSize));
}
} // namespace

dtNeighbourGrid::~dtNeighbourGrid()
{
    dtDeallocate(m_Pool);
    dtDeallocate(m_BucketHeads);
}

bool dtNeighbourGrid::reserve(int maxItems)
{
    // At most 65535 items means the highest pool index is 65534, so no real index equals
    // kGridChainEnd.
    const int capacity = std::clamp(maxItems, 0, kMaxGridItems);
    const int buckets = dtNextPowerOfTwo(capacity);
    dtDeallocate(m_Pool);
    dtDeallocate(m_BucketHeads);
    m_Pool = static_cast<dtNeighbourGridItem*>(dtAllocate(sizeof(dtNeighbourGridItem) * size_t(std::max(capacity, 1))));
    m_BucketHeads = static_cast<uint16_t*>(dtAllocate(sizeof(uint16_t) * size_t(buckets)));
    if (m_Pool == nullptr || m_BucketHeads == nullptr)
    {
        // One of the two allocations may have succeeded, so both are released. The zero bucket
        // count then makes collect return early.
        dtDeallocate(m_Pool);
        dtDeallocate(m_BucketHeads);
        m_Pool = nullptr;
        m_BucketHeads = nullptr;
        m_PoolCapacity = m_BucketCount = m_ItemsUsed = 0;
        return false;
    }
    m_PoolCapacity = capacity;
    m_BucketCount = buckets;
    m_InvCellWidth = m_InvCellDepth = 1.0f;
    clearCells();
    return true;
}

void dtNeighbourGrid::clearCells()
{
    std::fill_n(m_BucketHeads, m_BucketCount, kGridChainEnd);
    m_ItemsUsed = 0;
    m_BoundsMinX = m_BoundsMinZ = kEmptyBoundsMin;
    m_BoundsMaxX = m_BoundsMaxZ = kEmptyBoundsMax;
}

void dtNeighbourGrid::reset(float cellWidth, float cellDepth)
{
    clearCells();
    m_InvCellWidth = 1.0f / cellWidth;
    m_InvCellDepth = 1.0f / cellDepth;
}

int dtNeighbourGrid::bucketOf(int x, int z) const
{
    // Wrapping 32-bit products, as the hash is defined.
    const uint32_t hx = uint32_t(x) * 73856093u;
    const uint32_t hz = uint32_t(z) * 19349663u;
    // Masking replaces a modulo and works because the bucket count is a power of two; with 8
    // buckets the mask is 7.
    return int((hx ^ hz) & uint32_t(m_BucketCount - 1));
}

void dtNeighbourGrid::insert(uint16_t id, float minX, float minZ, float maxX, float maxZ)
{
    const int x0 = CellOf(minX, m_InvCellWidth), z0 = CellOf(minZ, m_InvCellDepth);
    const int x1 = CellOf(maxX, m_InvCellWidth), z1 = CellOf(maxZ, m_InvCellDepth);
    // The bounds grow before the pool is checked, so they may include cells that went unrecorded;
    // collect just finds no matching items there.
    m_BoundsMinX = std::min(m_BoundsMinX, x0);
    m_BoundsMinZ = std::min(m_BoundsMinZ, z0);
    m_BoundsMaxX = std::max(m_BoundsMaxX, x1);
    m_BoundsMaxZ = std::max(m_BoundsMaxZ, z1);
    for (int z = z0; z <= z1; ++z)
    {
        for (int x = x0; x <= x1; ++x)
        {
            if (m_ItemsUsed >= m_PoolCapacity)
                return;
            const int index = m_ItemsUsed++;
            dtNeighbourGridItem& item = m_Pool[index];
            item.id = id;
            item.cellX = int16_t(x);
            item.cellZ = int16_t(z);
            const int bucket = bucketOf(x, z);
            // New items go to the head of the chain, so within a cell collect reports the latest
            // insert first.
            item.next = m_BucketHeads[bucket];
            m_BucketHeads[bucket] = uint16_t(index);
        }
    }
}

int dtNeighbourGrid::collect(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int maxIds,
                             uint8_t directionFlags) const
{
    // The limit is tested after each write below, so a zero maxIds has to be caught here.
    if (maxIds <= 0 || m_BucketCount == 0)
        return 0;
    const int x0 = std::max(CellOf(minX, m_InvCellWidth), m_BoundsMinX);
    const int z0 = std::max(CellOf(minZ, m_InvCellDepth), m_BoundsMinZ);
    const int x1 = std::min(CellOf(maxX, m_InvCellWidth), m_BoundsMaxX);
    const int z1 = std::min(CellOf(maxZ, m_InvCellDepth), m_BoundsMaxZ);
    int n = 0;
    if (x0 == x1 && z0 == z1)
    {
        for (uint16_t i = m_BucketHeads[bucketOf(x0, z0)]; i != kGridChainEnd; i = m_Pool[i].next)
        {
            const dtNeighbourGridItem& item = m_Pool[i];
            // Different cells can hash to the same bucket, so each item's own cell is compared.
            if (item.cellX != x0 || item.cellZ != z0)
                continue;
            ids[n++] = item.id;
            if (n >= maxIds)
                break;
        }
        return n;
    }
    const int rows = z1 - z0 + 1, columns = x1 - x0 + 1;
    if (rows < 1 || columns < 1)
        return 0;
    // The direction matters when maxIds cuts the walk short: cells visited first get their ids in.
    const int stepX = (directionFlags & kGridWalkXDescending) != 0 ? -1 : 1;
    const int stepZ = (directionFlags & kGridWalkZDescending) != 0 ? -1 : 1;
    int z = stepZ < 0 ? z1 : z0;
    for (int row = 0; row < rows; ++row, z += stepZ)
    {
        int x = stepX < 0 ? x1 : x0;
        for (int column = 0; column < columns; ++column, x += stepX)
        {
            // Ids written before this cell; a cell holds an id at most once.
            const int before = n;
            for (uint16_t i = m_BucketHeads[bucketOf(x, z)]; i != kGridChainEnd; i = m_Pool[i].next)
            {
                const dtNeighbourGridItem& item = m_Pool[i];
                if (item.cellX != x || item.cellZ != z)
                    continue;
                // An id spanning several cells turns up in each of them; searching the ids from
                // earlier cells is enough to drop the repeats.
                if (std::find(ids, ids + before, item.id) != ids + before)
                    continue;
                ids[n++] = item.id;
                if (n >= maxIds)
                    return n;
            }
        }
    }
    return n;
}
