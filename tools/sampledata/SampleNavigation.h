#pragma once

#include <vector>

class Object;

// The town's navigation: a baked mesh asset "Town NavMesh" of 2 × 2 tiles,
// each kTileSize world units square and cut into kCellsPerTile² square
// polygons at height 0 from the origin, and the scene's navigation settings
// pointing at it. Stored with the town level.
namespace SampleNavigation
{
constexpr const char* kMeshName = "Town NavMesh";
constexpr int kTiles = 2;
constexpr float kTileSize = 8.0f;
constexpr int kCellsPerTile = 4;

// Appends the mesh asset and the settings to `objects`. Runs in the authoring engine.
void Add(std::vector<Object*>& objects);
} // namespace SampleNavigation
