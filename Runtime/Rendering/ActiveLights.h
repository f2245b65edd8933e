#pragma once

#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/math/Vector4f.h"

#include <cstdint>
#include <vector>

class Light;

// One light that can contribute to a camera's picture, as the camera culled it.
struct ActiveLight
{
    // Provided, so that a fresh record (a list's emplace_back) is built from
    // the member defaults alone, without first clearing all of its bytes.
    ActiveLight() {}

    Light* light = nullptr;
    void* shadowedLight = nullptr;
    bool shadowsVisible = false;
    bool hasScreenRect = false;
    int lightmappingForRender = 0;
    std::uint32_t cullingMask = 0;
    bool intersectsNear = false;
    bool intersectsFar = false;
    AABB bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    Rectf screenRect{0, 0, 0, 0};
    bool hasCookie = false;
    int lightRenderMode = 0;
    int lightType = 0;
    bool isOffscreen = false;
    float visibilityFade = 1.0f;
};

// A camera's culled lights, grouped: the main directional light (when there
// is one) first, the other directional lights, on-screen spot, on-screen
// point, off-screen spot, off-screen point. Reserved to the worst case before
// the first record, so pointers into it stay valid until the next cull.
struct ActiveLights
{
    std::vector<ActiveLight> lights;
    bool hasMainLight = false;
    int numDirLights = 0;
    int numSpotLights = 0;
    int numPointLights = 0;
    int numOffScreenSpotLights = 0;
    int numOffScreenPointLights = 0;
};

// What the occlusion data answers for light culling. Null: no occlusion data.
struct LightOcclusionQuery
{
    bool (*isBoxVisible)(const AABB& box, void* context) = nullptr;
    // Keeps, in order, the indices whose spheres (x, y, z, radius) it finds visible.
    void (*cullSpheres)(std::vector<int>& indices, const std::vector<float>& spheres, void* context) = nullptr;
    void* context = nullptr;
};

// The camera's side of light culling.
struct LightCullInputs
{
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vector3f eyePosition{0, 0, 0};
    Vector3f viewDirection{0, 0, -1};
    Matrix4x4f worldToClip;
    // The near distance the screen rectangles clip at.
    float clipNear = 0.3f;
    float shadowDistance = 0.0f;
    bool useShadowCullSphere = false;
    Vector3f shadowCullCenter{0, 0, 0};
    float shadowCullRadius = 0.0f;
    // Whether a box lies within shadow range; null means always.
    bool (*isObjectWithinShadowRange)(const AABB& box, void* context) = nullptr;
    void* shadowContext = nullptr;
    const Plane* cullingPlanes = nullptr;
    int cullingPlaneCount = 0;
    bool useOcclusionCulling = false;
    LightOcclusionQuery occlusion;
};

// Fills out with the lights of the light manager that can reach the camera.
void CullLights(const LightCullInputs& inputs, ActiveLights& out);

// The rectangle of the viewport the light's volume covers; false when the
// volume lies wholly behind the near clip.
bool ComputeLightScreenRect(const LightCullInputs& inputs, const Light& light, const Matrix4x4f& lightMatrix,
                            Rectf& out);
void AddActiveDirectionalLight(Light& light, ActiveLight& out);
