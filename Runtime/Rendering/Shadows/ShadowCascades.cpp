/*
 * Fits an orthographic light view round each cascade's share of the camera frustum.
 * CalculateShadowCascade cuts the slice, measures it along the light's axes, takes the depth range
 * from casters and receivers together, snaps the centre to whole texels and builds the matrices
 * from that. The stable fit works on a camera-space bounding sphere, the other fits on world-space
 * corners. FitShadowCascades runs this for each cascade and writes the spheres back to the cull
 * data, whose split fractions, clip distances and matrices must be set beforehand.
 */
#include "Runtime/Rendering/Shadows/ShadowCascades.h"

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/Rendering/Shadows/ShadowQuality.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/geometry/FrustumBoxClipping.h"
#include "Runtime/foundation/geometry/FrustumGeometry.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinCoveredFraction = 1e-5f;
// The provisional eye stands back this many half diagonals of the casters.
constexpr float kProvisionalEyeDistance = 1.2f;
// The map's depth range is the scene's, with room on both sides.
constexpr float kEyeDepthScale = 1.1f;
constexpr float kFarDepthScale = 2.2f;
constexpr float kProjectionNear = 0.1f;
constexpr float kInvalidProjectionFar = 10.0f;

// Starts inverted, so the first Add sets both ends. While nothing has been added, Size is negative
// infinity and fails a test for being above zero.
struct Range
{
    float min = kInfinity;
    float max = -kInfinity;
    void Add(float v)
    {
        min = std::min(min, v);
        max = std::max(max, v);
    }
    float Size() const { return max - min; }
    float Middle() const { return (min + max) * 0.5f; }
};

Vector3f Column(const Matrix4x4f& m, int column)
{
    return Vector3f(m.Get(0, column), m.Get(1, column), m.Get(2, column));
}

// The distance along the view at which a sphere of the shadow distance round
// the fade sphere's centre still holds the whole frustum cross-section, as a
// share of the shadow distance.
float StableFitCoverage(const Camera& camera, const Matrix4x4f& inverseProjection, float farClip)
{
    Vector3f corners[kFrustumCornerCount];
    ExtractFrustumCorners(inverseProjection, corners);
    const float k = Magnitude(corners[6]) / farClip;
    const float a = GetShadowSphereOffsetFactor(camera);
    // In shares of the shadow distance, the sphere has its centre at depth a and radius 1 - a, and
    // a frustum corner at depth t lies k * t from the eye. Putting that corner on the sphere gives
    // k*k*t*t - 2*a*t - (1 - 2*a) = 0, whose larger root this is. For a = 0 and k = 1.25 it is
    // 1.25 / 1.5625 = 0.8.
    return (a + std::sqrt(a * a + k * k * (1.0f - 2.0f * a))) / (k * k);
}

// Snaps a light-space coordinate to whole texels: the remainder modulo the
// texel size, in double precision.
float TexelRemainder(float coordinate, float texelSize)
{
    // fmod keeps the coordinate's sign, so subtracting the remainder moves towards zero: with
    // texels of 0.0625, 10.3 leaves 0.05 and snaps to 10.25, and -10.3 snaps to -10.25.
    return float(std::fmod(double(coordinate), double(texelSize)));
}
} // namespace

Matrix4x4f GetShadowTextureBiasMatrix()
{
    Matrix4x4f bias;
    bias.SetIdentity();
    for (int axis = 0; axis < 3; ++axis)
    {
        bias.Get(axis, axis) = 0.5f;
        bias.Get(axis, 3) = 0.5f;
    }
    return bias;
}

void CalculateCornersBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius)
{
    // Only the centre from this call is kept, since the radius is measured again at the end. A
    // centre that is not finite gives way to the average of the corners.
    CalculateFrustumBoundingSphere(corners, center, radius);
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
    {
        center = Vector3f(0, 0, 0);
        for (int i = 0; i < 8; ++i)
            center += corners[i] * 0.125f;
    }
    // The four corners the sphere is built on need not bound the other four
    // (an off-centre projection): grow it to the farthest corner.
    float farthest = 0.0f;
    for (int i = 0; i < 8; ++i)
        farthest = std::max(farthest, SqrMagnitude(corners[i] - center));
    radius = std::sqrt(farthest);
}

void CalculateShadowCascade(const ShadowCullData& data, int index, int fitMode, const Light& light,
                            const MinMaxAABB& casterBounds, const MinMaxAABB& receiverBounds, int tileWidth,
                            int tileHeight, ShadowCascadeInfo& out)
{
    // valid stays false until the last line, so every early return leaves a cascade marked as
    // unusable, with identity view matrices.
    out = ShadowCascadeInfo();
    out.lightToWorld.SetIdentity();
    out.view.SetIdentity();
    out.projection.SetIdentity();
    out.viewProjection.SetIdentity();
    out.shadowMatrix.SetIdentity();
    const Camera& camera = *data.camera;
    const float nearClip = data.nearClip;
    const float farClip = data.farClip;
    const bool stableFit = fitMode == kShadowProjectionStableFit;

    Matrix4x4f inverseProjection;
    float coverage = 1.0f;
    if (stableFit)
    {
        Matrix4x4f projection;
        camera.CalculateProjectionMatrix(nearClip, farClip, projection);
        Matrix4x4f::Invert_Full(projection, inverseProjection);
        coverage = StableFitCoverage(camera, inverseProjection, farClip);
    }
    const float covered = (data.shadowDistance * coverage - nearClip) / (farClip - nearClip);
    // The negated test refuses NaN as well. With near 1, far 101, a shadow distance of 51 and
    // coverage 1, covered is 0.5; a split from 0.2 to 0.4 then takes fractions 0.1 to 0.2 of the
    // frustum, which are depths 11 to 21.
    if (!(covered > kMinCoveredFraction))
        return;

    Vector3f corners[kFrustumCornerCount];
    // The inverse projection alone gives corners in camera space, cullClipToWorld gives them in
    // world space. That is why the stable fit's sphere centre still has to go through the camera's
    // matrix below.
    ExtractFrustumCorners(stableFit ? inverseProjection : data.cullClipToWorld, corners);
    const float nearFraction = covered * data.splitFractions[index];
    const float farFraction = covered * data.splitFractions[index + 1];
    Vector3f slice[kFrustumCornerCount];
    SliceFrustumCorners(corners, nearFraction, farFraction, slice);
    out.cascadeNear = nearClip + (farClip - nearClip) * nearFraction;
    out.cascadeFar = nearClip + (farClip - nearClip) * farFraction;

    const Matrix4x4f& lightMatrix = light.GetLightToWorldMatrix();
    const Vector3f right = Column(lightMatrix, 0);
    const Vector3f up = Column(lightMatrix, 1);
    const Vector3f forward = Column(lightMatrix, 2);

    dynamic_array<Vector3f> fitPoints(kMemTempAlloc);
    if (fitMode == kShadowProjectionCloseFit)
    {
        ClipFrustumToBoxAndExtrude(slice, forward, receiverBounds, fitPoints);
        // Nothing of the slice is left within the receivers: the cascade stays invalid but gets a
        // well-formed projection.
        if (fitPoints.empty())
        {
            out.projection.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, kProjectionNear, kInvalidProjectionFar);
            return;
        }
    }
    else if (stableFit)
    {
        Vector3f centre;
        float radius = 0.0f;
        CalculateCornersBoundingSphere(slice, centre, radius);
        // Views look along -z, so the centre's depth is the magnitude of its z. The sphere bulges
        // past the slice, hence the cut at the shadow distance.
        out.cascadeFar = std::min(data.shadowDistance, std::fabs(centre.z) + radius);
        out.sphereCenter = camera.GetCameraToWorldMatrix().MultiplyPoint3(centre);
        out.sphereRadius = radius;
    }

    const Vector3f casterCentre = (casterBounds.m_Min + casterBounds.m_Max) * 0.5f;
    const float casterHalfDiagonal = Magnitude(casterBounds.m_Max - casterBounds.m_Min) * 0.5f;
    // Serves only as the origin for the measurements below; finalEye replaces it once the middle
    // of each range is known.
    const Vector3f eye = casterCentre - forward * (casterHalfDiagonal * kProvisionalEyeDistance);

    MinMaxAABB scene;
    CombineMinMaxAABB(scene, casterBounds, receiverBounds);
    Vector3f sceneCorners[8];
    scene.GetCorners(sceneCorners);
    Range depth;
    for (const Vector3f& corner : sceneCorners)
        depth.Add(Dot(corner - eye, forward));
    const float halfDepth = depth.Size() * 0.5f;

    Range lateralX;
    Range lateralY;
    const auto addLateral = [&](const Vector3f& p)
    {
        lateralX.Add(Dot(p - eye, right));
        lateralY.Add(Dot(p - eye, up));
    };
    // Both extents become twice the radius. The radius depends on the projection and the split,
    // not on where the camera stands or looks, so the texel size does not change as the camera
    // turns.
    if (stableFit)
    {
        addLateral(out.sphereCenter + right * out.sphereRadius + up * out.sphereRadius);
        addLateral(out.sphereCenter - right * out.sphereRadius - up * out.sphereRadius);
    }
    else if (!fitPoints.empty())
    {
        for (const Vector3f& p : fitPoints)
            addLateral(p);
    }
    else
    {
        for (const Vector3f& p : slice)
            addLateral(p);
    }
    const float extentX = lateralX.Size();
    const float extentY = lateralY.Size();
    // Refuses NaN and the negative size of an empty Range, and keeps the divisions by the tile
    // size below from dividing by zero.
    if (!(extentX > 0.0f) || !(extentY > 0.0f) || !(halfDepth > 0.0f) || tileWidth <= 0 || tileHeight <= 0)
        return;

    Vector3f centre = eye + right * lateralX.Middle() + up * lateralY.Middle() + forward * depth.Middle();
    // The remainder is measured from the world origin, which anchors the texel grid in the world:
    // while the extent stays the same, a moving camera shifts the map by whole texels and shadow
    // edges do not crawl.
    centre -= right * TexelRemainder(Dot(centre, right), extentX / float(tileWidth));
    centre -= up * TexelRemainder(Dot(centre, up), extentY / float(tileHeight));

    // With halfDepth 50 the eye stands 55 before the middle, the scene fills depths 5 to 105 and
    // the far plane lies at 110.
    const Vector3f finalEye = centre - forward * (halfDepth * kEyeDepthScale);
    out.projectionNear = kProjectionNear;
    out.projectionFar = halfDepth * kFarDepthScale;
    out.projection.SetOrtho(-extentX * 0.5f, extentX * 0.5f, -extentY * 0.5f, extentY * 0.5f, out.projectionNear,
                            out.projectionFar);
    out.lightToWorld.SetPositionAndOrthoNormalBasis(finalEye, right, up, forward);
    Matrix4x4f::InvertAffine(out.lightToWorld, out.view);
    // The light looks along its +z; views look along -z.
    for (int column = 0; column < 4; ++column)
        out.view.Get(2, column) = -out.view.Get(2, column);
    out.viewProjection = out.projection;
    out.viewProjection *= out.view;
    out.shadowMatrix = GetShadowTextureBiasMatrix();
    out.shadowMatrix *= out.viewProjection;
    out.valid = true;
}

void FitShadowCascades(ShadowCullData& data, int fitMode, const Light& light, const MinMaxAABB& casterBounds,
                       const MinMaxAABB& receiverBounds, int tileWidth, int tileHeight, ShadowCascadeInfo out[])
{
    for (int i = 0; i < data.cascadeCount; ++i)
    {
        CalculateShadowCascade(data, i, fitMode, light, casterBounds, receiverBounds, tileWidth, tileHeight, out[i]);
        const ShadowCascadeInfo& cascade = out[i];
        // Written for invalid cascades too, so no entry below cascadeCount keeps the sphere of an
        // earlier fit.
        data.splitSpheres[i] = Vector4f(cascade.sphereCenter.x, cascade.sphereCenter.y, cascade.sphereCenter.z,
                                        cascade.sphereRadius * cascade.sphereRadius);
    }
}
