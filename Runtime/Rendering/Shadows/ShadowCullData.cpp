/*
 * Gathers what shadow culling needs to know about a camera into one ShadowCullData, and computes
 * the shadow distance, fade sphere and cascade borders. SetupShadowCullData runs first in a
 * culling pass: it picks a usable cull matrix, derives the planes cut at the shadow distance from
 * it, then adds the fade sphere and the layer limits. The cascade fields are not filled there. The
 * fade sphere and the planes both rest on GetCameraShadowDistance, so they agree on how far
 * shadows reach.
 */
#include "Runtime/Rendering/Shadows/ShadowCullData.h"

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/Shadows/ShadowQuality.h"
#include "Runtime/foundation/geometry/FrustumGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A camera matrix whose side edges do not meet at the camera position (an
// oblique or otherwise custom projection) is culled through a regular one:
// the squared miss of a predicted far corner may be this share of its
// squared distance.
constexpr float kIrregularFrustumTolerance = 0.01f;
// Large enough to contain any ordinary scene, yet its square, 1e30, still fits in a float.
constexpr float kNoFadeSphereRadius = 1e15f;
constexpr float kMaxSphereOffsetFactor = 0.4f;

Vector3f CameraForward(const Camera& camera)
{
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f axis(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    // The camera looks down its negative z axis, hence the minus sign below. Dividing by the
    // length also removes any scale in the matrix, and an axis too short to normalise gives zero.
    const float length = Magnitude(axis);
    return length > 1e-5f ? axis * (-1.0f / length) : Vector3f(0, 0, 0);
}

bool IsRegularFrustum(const Matrix4x4f& clipToWorld, const Vector3f& position, float nearClip, float farClip)
{
    Vector3f corners[kFrustumCornerCount];
    ExtractFrustumCorners(clipToWorld, corners);
    for (int i = 0; i < 4; ++i)
    {
        // When the side edges meet at the camera, scaling a near corner's offset by far / near
        // lands on the matching far corner, four places on in the array. The squared tolerance of
        // 0.01 allows a miss of a tenth of the far corner's distance.
        const Vector3f predicted = position + (corners[i] - position) * (farClip / nearClip);
        const Vector3f& actual = corners[i + 4];
        if (SqrMagnitude(predicted - actual) > kIrregularFrustumTolerance * SqrMagnitude(actual - position))
            return false;
    }
    return true;
}
} // namespace

float GetCameraShadowDistance(const Camera& camera)
{
    return std::min(GetShadowQuality().shadowDistance, camera.GetFar());
}

void SetupShadowCullData(Camera& camera, const Vector3f& position, const ShadowReplacementContext& replacement,
                         const CameraCullingParameters* cullingParameters, ShadowCullData& data)
{
    data.camera = &camera;
    const Rectf pixels = camera.GetPixelRect(false);
    data.pixelWidth = pixels.width;
    data.pixelHeight = pixels.height;
    data.shadowDistance = GetCameraShadowDistance(camera);
    data.viewDirection = CameraForward(camera);
    data.cameraPosition = position;
    data.nearClip = camera.GetNear();
    data.farClip = camera.GetFar();
    data.shadowDistanceRatio = data.shadowDistance / data.farClip;

    data.cameraWorldToClip = camera.GetWorldToClipMatrix();
    data.cullWorldToClip = data.cameraWorldToClip;
    Matrix4x4f::Invert_Full(data.cullWorldToClip, data.cullClipToWorld);
    if (!IsRegularFrustum(data.cullClipToWorld, position, data.nearClip, data.farClip))
    {
        // Only the cull matrices are replaced; cameraWorldToClip keeps the camera's own. The
        // inverse has to be computed again, as the planes and corners must come from a matching
        // pair.
        camera.CalculateProjectionMatrix(data.nearClip, data.farClip, data.cullWorldToClip);
        data.cullWorldToClip *= camera.GetWorldToCameraMatrix();
        Matrix4x4f::Invert_Full(data.cullWorldToClip, data.cullClipToWorld);
    }

    camera.CalculateFarPlaneDistance(data.cullWorldToClip, data.shadowDistance, data.shadowCullPlanes,
                                     data.planeBaseDistance, false);
    std::memcpy(data.layerCullPlanes, data.shadowCullPlanes, sizeof(data.layerCullPlanes));
    // The far plane's offset is a distance plus planeBaseDistance, so this is the offset at the
    // full far clip, whereas shadowCullPlanes stops at the shadow distance.
    data.fullFarPlaneDistance = data.farClip + data.planeBaseDistance;

    // Defaults for the close fit, where CalculateShadowFadeSphere returns false and leaves both
    // values as they are.
    data.fadeSphereCenter = Vector3f(0, 0, 0);
    data.fadeSphereRadius = kNoFadeSphereRadius;
    data.fadeSphereValid = CalculateShadowFadeSphere(camera, data.fadeSphereCenter, data.fadeSphereRadius);
    data.fadeSphereRadiusSqr = data.fadeSphereRadius * data.fadeSphereRadius;

    std::memcpy(data.layerCullDistances, camera.GetLayerCullDistances(), sizeof(data.layerCullDistances));
    data.layerCullSpherical = camera.GetLayerCullSpherical();
    data.replacement = replacement;
    data.cullingParameters = cullingParameters;
}

float GetShadowSphereOffsetFactor(const Camera& camera)
{
    // A 60 degree view gives t = 2/3 and a factor of about 0.267.
    const float t = 1.0f - camera.GetFieldOfView() / 180.0f;
    if (t < 0.0f)
        return 0.0f;
    if (t > 1.0f)
        return kMaxSphereOffsetFactor;
    return kMaxSphereOffsetFactor * t;
}

bool CalculateShadowFadeSphere(const Camera& camera, Vector3f& centre, float& distance)
{
    if (GetShadowQuality().shadowProjection == kShadowProjectionCloseFit)
        return false;
    centre = camera.GetPosition();
    const float d = GetCameraShadowDistance(camera);
    const float a = GetShadowSphereOffsetFactor(camera);
    // Shift and radius add up to d, so the sphere's farthest point along the view lies at the
    // shadow distance. With d = 100 and a factor of 0.267 the centre moves 26.7 ahead and the
    // radius is 73.3.
    centre += CameraForward(camera) * (a * d);
    distance = (1.0f - a) * d;
    return true;
}

void CalculateCascadeSplits(float nearDistance, float farDistance, int count, float* splits, float* fractions)
{
    fractions[0] = 0.0f;
    fractions[count] = 1.0f;
    // Each cascade is twice as deep as the one before: 1, 2, 4 and 8 fifteenths, or 1 and 2
    // thirds. From 0 to 150, four cascades have borders at 0, 10, 30, 70 and 150.
    if (count == 4)
    {
        fractions[1] = 1.0f / 15.0f;
        fractions[2] = 0.2f;
        fractions[3] = 7.0f / 15.0f;
    }
    else if (count == 2)
        fractions[1] = 1.0f / 3.0f;
    splits[0] = nearDistance;
    splits[count] = farDistance;
    for (int i = 1; i < count; ++i)
        splits[i] = nearDistance + (farDistance - nearDistance) * fractions[i];
}
