#pragma once

#include "Runtime/Navigation/PathFinding/TileCarving.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

class NavMesh;
class NavMeshObstacle;

// The navigation manager's carving: one record per carving obstacle, and
// once per frame the tiles a changed obstacle touches, or touched before it
// moved, are put back as baked and cut again by every carving obstacle over
// them. The asset's baked bytes are never changed, so every re-carve starts
// from the baked tile. Main thread only.
class ObstacleCarving
{
public:
    ObstacleCarving();

    // Appends a record with an empty snapshot; index receives its place.
    void AddObstacle(NavMeshObstacle& obstacle, int& index);
    // Queues the record's last bounds for restoring and moves the last record
    // into the gap; index becomes -1.
    void RemoveObstacle(int& index);
    // True when a tile was restored or cut again.
    bool Update();

    int GetRecordCount() const { return int(m_CarveRecords.size()); }
    const dtCarveShape& GetRecordShape(int index) const { return m_CarveRecords[size_t(index)].shape; }
    int GetDirtyBoundsCount() const { return int(m_DirtyBounds.size()); }

private:
    struct CarveRecord
    {
        dtCarveShape shape;
        NavMeshObstacle* obstacle;
    };
    struct WorldBox
    {
        Vector3f min;
        Vector3f max;
    };

    bool CheckObstacles();
    bool CarveTiles(NavMesh& asset);
    void CollectTileObstacles(const WorldBox& testBox, dynamic_array<dtCarveShape>& shapes) const;

    dynamic_array<CarveRecord> m_CarveRecords;
    dynamic_array<WorldBox> m_DirtyBounds;
};
