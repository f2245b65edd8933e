#include "tools/sampledata/SampleTerrain.h"

#include "Runtime/Terrain/TerrainData.h"
#include "tests/support/terrain/TerrainAssets.h"
#include "tools/sampledata/PlayerDataAuthoring.h"

namespace SampleTerrain
{
void Add(std::vector<Object*>& objects)
{
    auto* terrain = static_cast<TerrainData*>(ProduceByClassName("TerrainData"));
    terrain->SetName(kAssetName);
    terrain_assets::FillHeightmap(terrain->GetHeightmap(), kLevels, Vector3f(kSpacing, kHeight, kSpacing),
                                  &terrain_assets::Waves);
    GameObject* tree = AddGameObject(objects, kTreePrefabName);
    AppendComponents(*tree, objects);
    TreeStore& trees = terrain->GetTreeDatabase();
    trees.m_TreePrototypes.push_back(TreePrototype{PPtr<GameObject>(tree), 0.5f});
    for (int i = 0; i < kTreeCount; ++i)
    {
        TreeInstance instance;
        instance.position = Vector3f(0.25f + 0.5f * float(i), 0.0f, 0.5f);
        instance.widthScale = 1.0f;
        instance.heightScale = 1.0f + 0.25f * float(i);
        instance.color = ColorRGBA32(255, 240, 200, 255);
        instance.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        trees.m_TreeInstances.push_back(instance);
    }
    objects.push_back(terrain);
}
} // namespace SampleTerrain
