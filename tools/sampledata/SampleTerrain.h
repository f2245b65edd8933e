#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <vector>

class Object;

// The terrain of the sample data: the asset "Sample Terrain", a 33 x 33
// grid of waves (one level above the finest) with a tree prototype and two
// trees standing on the ground on the prefab "Sample Tree" (an inactive game
// object with a trunk mesh, a renderer in the bark material and a trunk
// capsule), shown by the game object "Sample Ground" through its terrain
// component and made solid by its terrain collider. The ground draws its two
// splat layers with the terrain engine's shaders, which this adds to the
// shader-name map among `objects` (the map must be there). Stored with the
// first scene, which the player loads at start-up. (The asset's users are the
// terrain components that show it, which list themselves at run time; none
// is stored.)
namespace SampleTerrain
{
constexpr const char* kAssetName = "Sample Terrain";
constexpr const char* kTreePrefabName = "Sample Tree";
constexpr int kLevels = 1;
constexpr float kSpacing = 2.0f;
constexpr float kHeight = 10.0f;
constexpr int kTreeCount = 2;
constexpr const char* kGameObjectName = "Sample Ground";
constexpr const char* kMaterialName = "Sample Terrain Ground";
// Below the windows' plane, out of the interface's way.
constexpr Vector3f kPosition = Vector3f(-32.0f, -40.0f, 0.0f);
constexpr float kTrunkRadius = 0.5f;
constexpr float kTrunkHeight = 4.0f;
constexpr unsigned char kBarkColor[3] = {110, 70, 40};
// The splat layers: grass over the whole ground, earth over the columns of
// the alphamap below kEarthColumns (the ground's low-x side).
constexpr int kAlphamapResolution = 8;
constexpr int kBaseMapResolution = 16;
constexpr int kEarthColumns = 3;
constexpr unsigned char kGrassTexel[4] = {70, 140, 50, 255};
// The grass tufts: one billboard layer, sixteen tufts in every cell of a
// 2 x 2 grid of 8 x 8-cell patches, drawn by the detail renderer with the
// detail shaders (added to the shader-name map with the terrain engine's).
// The blade's picture is kGrassBladeTexel with clear diagonal gaps; the tufts
// are tinted between white (healthy) and kDryGrassTint (dry).
constexpr const char* kGrassBladeTextureName = "Sample Grass Blade";
constexpr int kDetailPatchCount = 2;
constexpr int kDetailPatchSamples = 8;
constexpr unsigned char kTuftsPerCell = 16;
constexpr unsigned char kGrassBladeTexel[4] = {150, 210, 40, 255};
constexpr float kDryGrassTint[3] = {1.0f, 0.9f, 0.8f};
constexpr unsigned char kEarthTexel[4] = {120, 90, 50, 255};

// Appends the asset and the tree prefab to `objects`. Runs in the authoring engine.
void Add(std::vector<Object*>& objects);
} // namespace SampleTerrain
