#pragma once

#include <vector>

class Object;

// The town's navigation: a baked mesh asset "Town NavMesh" of 2 × 2 tiles,
// each kTileSize world units square and cut into kCellsPerTile² square
// polygons at height 0 from the origin, and the scene's navigation settings
// pointing at it, a walker (a game object with a navigation agent standing
// on the mesh), a well (a navigation obstacle in the middle of the town), a
// cart (a carving obstacle that cuts its box out of the mesh) and a ladder
// (an off-mesh link along the far edge that follows its two end objects).
// Stored with the town level.
namespace SampleNavigation
{
constexpr const char* kMeshName = "Town NavMesh";
constexpr int kTiles = 2;
constexpr float kTileSize = 8.0f;
constexpr int kCellsPerTile = 4;
constexpr const char* kWalkerName = "Town Walker";
// Where the walker stands: the middle of the first tile's corner cell.
constexpr float kWalkerStart[3] = {1.0f, 0.0f, 1.0f};
constexpr const char* kWellName = "Town Well";
constexpr float kWellPosition[3] = {8.0f, 0.0f, 6.0f};
constexpr float kWellRadius = 0.6f;
constexpr const char* kCartName = "Town Cart";
constexpr float kCartPosition[3] = {4.0f, 0.0f, 12.0f};
// The cart's half width and depth (its obstacle radius) and its height.
constexpr float kCartHalfSize = 1.0f;
constexpr float kCartHeight = 1.0f;
constexpr float kCartMoveThreshold = 0.25f;
constexpr const char* kLadderName = "Town Ladder";
constexpr float kLadderFoot[3] = {2.0f, 0.0f, 14.5f};
constexpr float kLadderTop[3] = {14.0f, 0.0f, 14.5f};

// Appends the mesh asset, the settings, the walker, the well, the cart and the ladder to `objects`. Runs in the authoring engine.
void Add(std::vector<Object*>& objects);
} // namespace SampleNavigation
