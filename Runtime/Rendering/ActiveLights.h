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
    // A fresh record: no light, nothing visible, an empty rectangle, unfaded.
    // Set field by field rather than cleared as a whole, so that a list's
    // emplace_back does not first clear all of its bytes.
    ActiveLight()
        : light(nullptr), shadowedLight(nullptr), shadowsVisible(false), hasScreenRect(false), lightmappingForRender(0),
          cullingMask(0), intersectsNear(false), intersectsFar(false), bounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0)),
          screenRect(0, 0, 0, 0), hasCookie(false), lightRenderMode(0), lightType(0), isOffscreen(false),
          visibilityFade(1.0f)
    {
    }

    // A record whose every field its maker sets: culling's record loops,
    // which would otherwise write each one twice.
    struct EveryFieldSetByMaker
    {
    };
    explicit ActiveLight(EveryFieldSetByMaker) {}

    Light* light;
    void* shadowedLight;
    bool shadowsVisible;
    bool hasScreenRect;
    int lightmappingForRender;
    std::uint32_t cullingMask;
    bool intersectsNear;
    bool intersectsFar;
    AABB bounds;
    Rectf screenRect;
    bool hasCookie;
    int lightRenderMode;
    int lightType;
    bool isOffscreen;
    float visibilityFade;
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
