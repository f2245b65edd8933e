#pragma once

#include "Runtime/Rendering/CullingParameters.h"

struct OcclusionFrustum;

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

// The extra planes (from the seventh on), then the frustum of the view's
// world-to-clip matrix and the camera position.
void SetupOcclusionFrustum(const CullingParameters& parameters, OcclusionFrustum& frustum);

// List 0 from the occlusion data's visible objects, lists 1-4 box by box
// through the occlusion query, each then filtered. When the query fails (or
// there is none) the occlusion flags are cleared, so later passes use
// planes, and this pass culls with planes.
void CullRenderersWithOcclusion(CullingParameters& parameters, CullingOutput& output);

// A directional light's casters: the static objects and the nodes the
// camera saw (parameters.cameraOutput) whose shadow may fall into the view.
// Without a query or a camera output it culls with planes.
void CullShadowCastersWithOcclusion(CullingParameters& parameters, CullingOutput& output);
