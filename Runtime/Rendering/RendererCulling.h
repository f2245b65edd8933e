#pragma once

#include "Runtime/Rendering/CullingParameters.h"

// Every node of every list whose box lies inside all the planes and that
// passes IsSceneNodeVisible, in node order.
void CullRenderersWithPlanes(const CullingParameters& parameters, CullingOutput& output);

// Keeps, in order, the indices whose nodes are visible; compacts in place.
void FilterVisibleRenderers(CullingIndexList& list, const SceneNode* nodes, const AABB* bounds,
                            const CullingParameters& parameters);

// Layer mask, renderer, pending removal, LOD mask, then per-layer cull
// distance by the parameters' mode.
bool IsSceneNodeVisible(const SceneNode& node, const AABB& bounds, const CullingParameters& parameters);

// The plane test over boxes [0, count), writing the indices that pass to
// out and returning how many. The same arithmetic as IntersectAABBPlaneBounds,
// four planes at a time with no branch per plane.
size_t CullBoxesWithPlanes(const AABB* bounds, size_t count, const Plane* planes, int planeCount, int* out);
