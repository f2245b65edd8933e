#pragma once

#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/PathFinding/NavMeshQuery.h"

// The ground height under a point of a polygon: the better of the polygon's
// detail mesh and the heightmaps of the asset's terrains, both asked at the
// point raised by the vertical offset. Holds no mutable state while asked.
class HeightMeshQuery : public dtHeightQuery
{
public:
    // The heightmaps are the asset's array, which outlives the query.
    void Setup(const dynamic_array<HeightmapData>* heightmaps, float verticalOffset);

    dtResult getHeight(const dtMeshTile* tile, const dtMeshPoly* polygon, const float* position,
                       float* height) const override;

    float GetVerticalOffset() const { return m_VerticalOffset; }

private:
    static bool GetDetailMeshHeight(const dtMeshTile& tile, const dtMeshPoly& polygon, const float* probe,
                                    float* height);
    bool GetTerrainHeight(const float* probe, float* height) const;

    const dynamic_array<HeightmapData>* m_HeightmapView = nullptr;
    float m_VerticalOffset = 0.0f;
};
