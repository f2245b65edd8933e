/*
 * Answers height requests by probing two sources, the polygon's detail triangles and the terrain
 * heightmaps, and keeping the surface vertically closest to the probe. Setup stores a pointer to
 * the heightmap array, not a copy; until it is called, only detail meshes can answer.
 */
#include "Runtime/Navigation/HeightMeshQuery.h"

#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainManager.h"

#include <cmath>
#include <limits>

void HeightMeshQuery::Setup(const dynamic_array<HeightmapData>* heightmaps, float verticalOffset)
{
    m_HeightmapView = heightmaps;
    m_VerticalOffset = verticalOffset;
}

dtResult HeightMeshQuery::getHeight(const dtMeshTile* tile, const dtMeshPoly* polygon, const float* position,
                                    float* height) const
{
    const float probe[3] = {position[0], position[1] + m_VerticalOffset, position[2]};
    float detail = 0.0f;
    float terrain = 0.0f;
    const bool hasDetail =
        tile != nullptr && polygon != nullptr && GetDetailMeshHeight(*tile, *polygon, probe, &detail);
    const bool hasTerrain = GetTerrainHeight(probe, &terrain);
    // With an offset of 0.5 and a position at height 10 the probe is at 10.5. A detail height of
    // 10.2 is 0.3 away and a terrain height of 10.9 is 0.4 away, so the detail mesh wins. A tie
    // goes to the terrain.
    if (hasDetail && hasTerrain)
        *height = std::fabs(probe[1] - detail) < std::fabs(probe[1] - terrain) ? detail : terrain;
    else if (hasDetail)
        *height = detail;
    else if (hasTerrain)
        *height = terrain;
    else
    {
        *height = position[1];
        // The caller still gets a usable height on failure: its own, without the offset.
        return dtResultFailed;
    }
    return dtResultDone;
}

bool HeightMeshQuery::GetDetailMeshHeight(const dtMeshTile& tile, const dtMeshPoly& polygon, const float* probe,
                                          float* height)
{
    const dtPolyDetailMesh* detail = tile.header != nullptr ? detailMeshOf(tile, polygon) : nullptr;
    if (detail == nullptr)
        return false;
    bool found = false;
    // Starting at infinity lets the first finite hit win. On overlapping triangles the nearest one
    // stays, and height is left unwritten when nothing is hit.
    float best = std::numeric_limits<float>::infinity();
    for (int t = 0; t < detail->triangleCount; ++t)
    {
        const dtDetailTriangle& triangle = tile.detailTriangles[detail->firstTriangle + uint32_t(t)];
        const float* corners[3];
        for (int k = 0; k < 3; ++k)
            corners[k] = detailTriangleVertex(tile, polygon, *detail, triangle.vertices[k]);
        float h = 0.0f;
        if (heightInTriangle(probe, corners[0], corners[1], corners[2], h) && std::fabs(probe[1] - h) < best)
        {
            best = std::fabs(probe[1] - h);
            *height = h;
            found = true;
        }
    }
    return found;
}

bool HeightMeshQuery::GetTerrainHeight(const float* probe, float* height) const
{
    const ITerrainManager* terrain = GetITerrainManager();
    if (m_HeightmapView == nullptr || terrain == nullptr)
        return false;
    const Vector3f point(probe[0], probe[1], probe[2]);
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    for (const HeightmapData& record : *m_HeightmapView)
    {
        Object* data = InstanceIDToObjectThreadSafe(record.terrainData.GetInstanceID());
        float h = 0.0f;
        // Same rule as for triangles: the comparison is strict, so of two equally near terrains
        // the earlier record is kept.
        if (terrain->SampleHeight(data, record.position, point, h) && std::fabs(h - probe[1]) < best)
        {
            best = std::fabs(h - probe[1]);
            *height = h;
            found = true;
        }
    }
    return found;
}
