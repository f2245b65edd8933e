#include "Runtime/Terrain/TerrainManager.h"

#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>

void* TerrainManager::GetPhysicsHeightField(Heightmap& heightmap)
{
    return heightmap.GetHeightField();
}

int TerrainManager::GetPhysicsMaterialIndex(const Heightmap& heightmap)
{
    return heightmap.GetMaterialIndex();
}

Vector3f TerrainManager::GetTerrainSize(const Heightmap& heightmap)
{
    return heightmap.GetSize();
}

bool TerrainManager::SampleHeight(const Object* object, const Vector3f& terrainPosition, const Vector3f& worldPosition,
                                  float& height) const
{
    if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), TerrainData::kClassID))
        return false;
    const Heightmap& heightmap = static_cast<const TerrainData*>(object)->GetHeightmap();
    const float u = (worldPosition.x - terrainPosition.x) / (heightmap.m_Scale.x * (float(heightmap.m_Width) - 1.0f));
    if (!(u >= 0.0f && u <= 1.0f))
        return false;
    const float v = (worldPosition.z - terrainPosition.z) / (heightmap.m_Scale.z * (float(heightmap.m_Height) - 1.0f));
    if (!(v >= 0.0f && v <= 1.0f))
        return false;
    height = terrainPosition.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

void TerrainManager::SetLightmapIndexForAll(int index)
{
    for (TerrainEntry* entry : m_ActiveTerrains)
        entry->SetLightmapIndex(index);
}

void TerrainManager::RegisterTerrain(TerrainEntry& entry)
{
    if (std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), &entry) == m_ActiveTerrains.end())
        m_ActiveTerrains.push_back(&entry);
    m_ActiveTerrain = &entry;
}

void TerrainManager::UnregisterTerrain(TerrainEntry& entry)
{
    m_ActiveTerrains.remove(&entry);
    if (m_ActiveTerrain == &entry)
        m_ActiveTerrain = nullptr;
}
