#pragma once

#include "Runtime/Rendering/CullingParameters.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

class BaseRenderer;
class Light;
class Material;
class Shader;
struct SceneNode;
struct ShadowCascadeInfo;
struct ShadowCullData;

// The volume a light's casters must lie in: the frustum planes that face away
// from the light and one plane through each silhouette edge and the light.
// A point p is inside when dot(normal, p) + distance >= 0 for every plane.
struct ShadowCasterPlanes
{
    static constexpr int kMaxPlanes = 10;
    Plane planes[kMaxPlanes];
    int count = 0;
};

// A renderer that throws a shadow into the view, and its parts: the
// materials with a shadow-caster pass. mask bit i: draw into cascade (or
// pass) i; 1 for spot and point lights.
struct ShadowCaster
{
    const SceneNode* node;
    const AABB* worldBounds;
    uint32_t firstPart;
    uint32_t endPart;
    int mask;
};

struct ShadowCasterPart
{
    int subsetIndex;
    int subShaderIndex;
    Shader* shader;
    Material* material;
};

// Frustum planes in order left, right, bottom, top, near, far.
enum ShadowFrustumPlane : int
{
    kShadowPlaneLeft = 0,
    kShadowPlaneRight,
    kShadowPlaneBottom,
    kShadowPlaneTop,
    kShadowPlaneNear,
    kShadowPlaneFar,
};

// The plane through the edge shared by frustum planes a and b (the third,
// c, picks the edge's ends) and the light: directional lights along
// lightVector, other lights at it. The edge ends come from clipToWorld,
// moved out from the camera position by nearRatio on the near face and by
// farRatio on the far face. Oriented with the frustum inside; false for a
// directional light parallel to the edge.
bool AddShadowSilhouettePlane(const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition, float nearRatio,
                              float farRatio, int planeA, int planeB, int planeC, bool directional,
                              const Vector3f& lightVector, Plane& out);

// The caster volume of the six frustum planes (skip[i] keeps plane i out of
// the set but not out of the silhouette tests); lightVector is a directional
// light's travel direction, else the light's position.
void CalculateShadowCasterPlanes(const Plane planes[6], const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition,
                                 float nearRatio, float farRatio, bool directional, const Vector3f& lightVector,
                                 ShadowCasterPlanes& out, const bool skip[6]);
void SetupShadowCasterPlanes(const Plane planes[6], const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition,
                             float nearRatio, float farRatio, const Light& light, ShadowCasterPlanes& out);

// Brings the renderer's transform info (matrix, scale and world bounds) up
// to date where its transform or bounds changed since it was last read.
void RefreshTransformInfo(BaseRenderer& renderer);

// What decides whether a culled node may cast at all.
struct ShadowCasterFilter
{
    const ShadowCullData* data = nullptr;
    bool excludeLightmapped = false;
    // The light's culling mask and the camera's.
    uint32_t layerMask = 0;
};
bool IsPotentialShadowCaster(const ShadowCasterFilter& filter, const SceneNode& node, const AABB& worldBounds);

// The nodes of the camera's node lists that may cast into the view; out's
// lists are prepared here.
void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped, CullingOutput& out);

// Appends a caster per culled node with at least one shadow-casting part.
// For directional lights casterBounds grows by the casters the view sees.
void CollectShadowCasters(const Light& light, const ShadowCullData& data, const CullingOutput& culled,
                          MinMaxAABB& casterBounds, dynamic_array<ShadowCaster>& casters,
                          dynamic_array<ShadowCasterPart>& parts);

// Each caster's mask of the cascades it reaches. lightToWorld gives the
// light's right and up axes.
void CullShadowCastersPerCascade(dynamic_array<ShadowCaster>& casters, const ShadowCascadeInfo* cascades,
                                 int cascadeCount, const Matrix4x4f& lightToWorld, const Vector3f& lightDirection,
                                 const ShadowCullData& data);
