#pragma once

#include <vector>

class Object;

// The terrain of the sample data: the asset "Sample Terrain", a 33 x 33
// grid of waves (one level above the finest) with a tree prototype and two
// trees on the prefab "Sample Tree". Stored with the first scene, which the
// player loads at start-up. (Its users are the terrain components that show
// it, which list themselves at run time; none is stored.)
namespace SampleTerrain
{
constexpr const char* kAssetName = "Sample Terrain";
constexpr const char* kTreePrefabName = "Sample Tree";
constexpr int kLevels = 1;
constexpr float kSpacing = 2.0f;
constexpr float kHeight = 10.0f;
constexpr int kTreeCount = 2;

// Appends the asset and the tree prefab to `objects`. Runs in the authoring engine.
void Add(std::vector<Object*>& objects);
} // namespace SampleTerrain
