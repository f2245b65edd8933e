/*
 * Works out what receivers need to read a shadow map: the constants that fade shadows out with
 * distance, a test whether a box can be shadowed at all, and the upload of cascade matrices,
 * borders and spheres. The fade and the range test both follow the same choice, a fade sphere when
 * there is one and otherwise the far end of the shadow distance.
 */
#include "Runtime/Rendering/Shadows/ShadowReceivers.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Shadows/ShadowBuiltinSlots.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/graphics/device/GfxDevice.h"

namespace
{
// Shadows fade out over this share of the shadow distance.
constexpr float kShadowFadeShare = 0.2f;
constexpr int kFarPlane = 5;
} // namespace

void CalculateLightShadowFade(const Camera& camera, float strength, Vector4f& lightShadowData,
                              Vector4f& fadeCenterAndType)
{
    const float distance = GetCameraShadowDistance(camera);
    Vector3f centre = camera.GetPosition();
    float radius = distance;
    const bool sphere = CalculateShadowFadeSphere(camera, centre, radius);
    lightShadowData.x = 1.0f - strength;
    // With D = R = 100 the fade is 20, so z = 0.05 and w = -4: distance 80 gives 0 and distance
    // 100 gives 1. In the other branch z = 0 and w = 1 give 1, fully faded, at every distance.
    if (radius > 0.0f)
    {
        const float fade = kShadowFadeShare * distance;
        lightShadowData.y = camera.GetFar() / distance;
        lightShadowData.z = 1.0f / fade;
        lightShadowData.w = -(radius - fade) / fade;
    }
    else
    {
        lightShadowData.y = kInfinity;
        lightShadowData.z = 0.0f;
        lightShadowData.w = 1.0f;
    }
    fadeCenterAndType = Vector4f(centre.x, centre.y, centre.z, sphere ? 1.0f : 0.0f);
}

bool IsShadowReceiverInRange(const ShadowCullData& data, const AABB& worldBounds)
{
    if (data.fadeSphereValid)
    {
        // A centre inside the sphere already proves an overlap, which spares the full box test.
        if (SqrMagnitude(worldBounds.m_Center - data.fadeSphereCenter) < data.fadeSphereRadiusSqr)
            return true;
        return IntersectAABBSphere(worldBounds, Sphere{data.fadeSphereCenter, data.fadeSphereRadius});
    }
    return IntersectAABBPlaneBounds(worldBounds, &data.shadowCullPlanes[kFarPlane], 1);
}

void SetCascadeShadowParams(GfxDevice& device, const Matrix4x4f matrices[4], const float splitDistances[5],
                            const Vector4f splitSpheres[4])
{
    const ShadowBuiltinSlots& slots = GetShadowBuiltinSlots();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 1; i < 4; ++i)
        values.matrices[slots.world2Shadow[i]] = matrices[i];
    // Cascade i runs from border i to border i + 1, so the two vectors are the same list shifted
    // by one and neighbouring cascades meet without a gap.
    values.vectors[slots.lightSplitsNear] =
        Vector4f(splitDistances[0], splitDistances[1], splitDistances[2], splitDistances[3]);
    values.vectors[slots.lightSplitsFar] =
        Vector4f(splitDistances[1], splitDistances[2], splitDistances[3], splitDistances[4]);
    for (int i = 0; i < 4; ++i)
        values.vectors[slots.splitSpheres[i]] = splitSpheres[i];
    values.vectors[slots.splitSqRadii] =
        Vector4f(splitSpheres[0].w, splitSpheres[1].w, splitSpheres[2].w, splitSpheres[3].w);
}
