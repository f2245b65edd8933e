/*
 * Turns moved, added and removed obstacles into restored and freshly cut mesh tiles. Update first
 * refreshes the snapshots of obstacles that ask for it, queueing the bounds they leave behind,
 * then walks the tiles, restoring those that are covered now or were covered before and cutting
 * the covered ones. Records are kept dense, and each obstacle holds its own record's index, so
 * every move of a record must be reported to its obstacle.
 */
#include "Runtime/Navigation/ObstacleCarving.h"

#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/math/AABB.h"

#include <algorithm>
#include <cmath>

namespace
{
// Strict on every axis: boxes that only touch do not overlap.
template <class Box> bool Overlaps(const Box& a, const Box& b)
{
    const Vector3f centreA = (a.min + a.max) * 0.5f;
    const Vector3f centreB = (b.min + b.max) * 0.5f;
    const Vector3f halfA = (a.max - a.min) * 0.5f;
    const Vector3f halfB = (b.max - b.min) * 0.5f;
    return std::fabs(centreA.x - centreB.x) < halfA.x + halfB.x &&
           std::fabs(centreA.y - centreB.y) < halfA.y + halfB.y && std::fabs(centreA.z - centreB.z) < halfA.z + halfB.z;
}

// West to east, then south to north, then low to high; at one place the
// larger box first.
bool CarvesBefore(const dtCarveShape& a, const dtCarveShape& b)
{
    // Elements 12, 13 and 14 of the matrix are the translation's x, y and z. At equal x, a box at
    // z = 5 precedes one at z = 6 whatever their heights.
    const float* ta = &a.transform.m_Data[12];
    const float* tb = &b.transform.m_Data[12];
    if (ta[0] != tb[0])
        return ta[0] < tb[0];
    if (ta[2] != tb[2])
        return ta[2] < tb[2];
    if (ta[1] != tb[1])
        return ta[1] < tb[1];
    return SqrMagnitude(a.extents) > SqrMagnitude(b.extents);
}
} // namespace

ObstacleCarving::ObstacleCarving() : m_CarveRecords(kMemDynamicArray), m_DirtyBounds(kMemDynamicArray) {}

void ObstacleCarving::AddObstacle(NavMeshObstacle& obstacle, int& index)
{
    index = int(m_CarveRecords.size());
    CarveRecord record{};
    record.obstacle = &obstacle;
    m_CarveRecords.push_back(record);
}

void ObstacleCarving::RemoveObstacle(int& index)
{
    if (index < 0 || size_t(index) >= m_CarveRecords.size())
        return;
    const CarveRecord& removed = m_CarveRecords[size_t(index)];
    // Queued before the slot is overwritten, since the reference points into it. Without this
    // entry the hole would stay in tiles that no other obstacle covers.
    m_DirtyBounds.push_back({removed.shape.boundsMin, removed.shape.boundsMax});
    const size_t last = m_CarveRecords.size() - 1;
    if (size_t(index) != last)
    {
        // With records A, B, C, removing index 0 moves C there and changes its handle from 2 to 0.
        m_CarveRecords[size_t(index)] = m_CarveRecords[last];
        m_CarveRecords[size_t(index)].obstacle->SetCarvingHandle(index);
    }
    m_CarveRecords.resize_uninitialized(last);
    index = -1;
}

bool ObstacleCarving::Update()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    NavMesh* asset = settings != nullptr ? settings->GetNavMesh() : nullptr;
    if (asset == nullptr)
        return false;
    // CheckObstacles stands on the left so that it always runs; behind the emptiness test, a
    // queued removal would skip the snapshots of obstacles that moved in the same frame.
    if (!CheckObstacles() && m_DirtyBounds.empty())
        return false;
    return CarveTiles(*asset);
}

bool ObstacleCarving::CheckObstacles()
{
    bool changed = false;
    for (CarveRecord& record : m_CarveRecords)
    {
        if (!record.obstacle->NeedsRecarve())
            continue;
        // The old bounds must be saved before the snapshot replaces them. The new ones need no
        // entry, because CarveTiles tests the records themselves.
        m_DirtyBounds.push_back({record.shape.boundsMin, record.shape.boundsMax});
        record.obstacle->TakeCarveSnapshot(record.shape.transform, record.shape.extents);
        AABB world;
        // The box is centred on the object's origin. Extents (0.5, 2, 0.5) moved to x = 10 without
        // turn or scale give x bounds of 9.5 to 10.5.
        TransformAABBSlow(AABB(Vector3f(0.0f, 0.0f, 0.0f), record.shape.extents), record.shape.transform, world);
        record.shape.boundsMin = world.m_Center - world.m_Extent;
        record.shape.boundsMax = world.m_Center + world.m_Extent;
        changed = true;
    }
    return changed;
}

void ObstacleCarving::CollectTileObstacles(const WorldBox& testBox, dynamic_array<dtCarveShape>& shapes) const
{
    shapes.clear();
    for (const CarveRecord& record : m_CarveRecords)
    {
        if (Overlaps(WorldBox{record.shape.boundsMin, record.shape.boundsMax}, testBox))
            shapes.push_back(record.shape);
    }
    // Removal reorders the records, so sorting keeps the cutting order tied to placement; complete
    // ties stay in record order.
    std::stable_sort(shapes.begin(), shapes.end(), &CarvesBefore);
}

bool ObstacleCarving::CarveTiles(NavMesh& asset)
{
    dtNavMesh* mesh = asset.GetRuntimeMesh();
    bool changed = false;
    if (mesh != nullptr)
    {
        const dynamic_array<UInt8>& baked = asset.GetMeshData();
        dynamic_array<dtCarveShape> shapes(kMemTempAlloc);
        shapes.reserve(m_CarveRecords.size());
        const int slots = mesh->tileCount();
        for (int slot = 0; slot < slots; ++slot)
        {
            const dtMeshTile* tile = mesh->tileAtIndex(slot);
            if (tile->header == nullptr)
                continue;
            const dtMeshTileHeader& header = *tile->header;
            // The lower side is not lowered: an obstacle under the tile's floor carves nothing of it.
            const float r = header.agentRadius;
            // The margin lets an obstacle just outside still cut the tile: with x from 0 to 10 and
            // a radius of 0.5, a box starting at 10.2 counts.
            const WorldBox testBox{Vector3f(header.boundsMin[0] - r, header.boundsMin[1], header.boundsMin[2] - r),
                                   Vector3f(header.boundsMax[0] + r, header.boundsMax[1] + r, header.boundsMax[2] + r)};
            CollectTileObstacles(testBox, shapes);
            const bool carve = !shapes.empty();
            // A covered tile is redone on every pass, whether or not its own obstacles changed.
            // The queued bounds matter only for tiles that nothing covers any more.
            bool restore = carve;
            for (size_t d = 0; d < m_DirtyBounds.size() && !restore; ++d)
                restore = Overlaps(m_DirtyBounds[d], testBox);
            if (!restore)
                continue;
            // Cutting starts from the baked tile; otherwise new cuts would pile up on the old ones
            // and former holes would never close.
            mesh->restoreTileFromSet(baked.data(), baked.size(), slot);
            changed = true;
            if (carve)
                dtCarveTile(*mesh, slot, shapes.data(), int(shapes.size()));
        }
    }
    m_DirtyBounds.clear();
    return changed;
}
