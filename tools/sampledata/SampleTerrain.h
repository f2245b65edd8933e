#pragma once

#include <vector>

class Object;

// The terrain of the sample data: the asset "Sample Terrain", a 33 x 33
// grid of waves (one level above the finest) with a tree prototype and two
// trees, and its user, the game object "Sample Terrain Ground". Stored with
// the first scene, which the player loads at start-up.
namespace SampleTerrain
{
constexpr const char* kAssetName = "Sample Terrain";
constexpr const char* kGroundName = "Sample Terrain Ground";
constexpr int kLevels = 1;
constexpr float kSpacing = 2.0f;
constexpr float kHeight = 10.0f;
constexpr int kTreeCount = 2;

// Appends the asset, its ground object and the tree prefab to `objects`. Runs in the authoring engine.
void Add(std::vector<Object*>& objects);
} // namespace SampleTerrain
