#pragma once

#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/math/Vector4f.h"

class Camera;
class Shader;
struct CameraCullingParameters;
struct CullResults;

// The most cascades a directional light's map is split into, and the
// borders between them (one more).
constexpr int kMaxShadowCascades = 4;
constexpr int kShadowCascadeBorderCount = kMaxShadowCascades + 1;

// The replacement shader a camera culls with, as shadow casters take it.
struct ShadowReplacementContext
{
    Shader* shader = nullptr;
    int tagID = 0;
    bool useTag = false;
};

// One camera culling pass's view of shadows: the camera's matrices and
// planes cut at the shadow distance, the fade sphere of the stable fit, and
// the cascade borders RenderShadowMaps writes. The camera culling owns it
// (made zero-filled, one per pass); caster culling and the receiver tests
// read it. Main thread only.
struct ShadowCullData
{
    Camera* camera;
    Matrix4x4f cullClipToWorld;
    // The camera's world-to-clip matrix, or a regular one rebuilt from its
    // near and far when the camera's is not a plain frustum.
    Matrix4x4f cullWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f cameraPosition;
    // Where the camera looks; zero for a degenerate camera matrix.
    Vector3f viewDirection;
    float pixelWidth;
    float pixelHeight;
    // The camera's own per-layer distances; 0 sets no limit.
    float layerCullDistances[32];
    bool layerCullSpherical;
    // The far plane's offset for a distance of 0.
    float planeBaseDistance;
    // A copy of the shadow culling planes; layer tests move its far plane.
    Plane layerCullPlanes[6];
    float fullFarPlaneDistance;
    // The frustum (left, right, bottom, top, near, far) with the far plane at
    // the shadow distance.
    Plane shadowCullPlanes[6];
    Vector3f fadeSphereCenter;
    float fadeSphereRadius;
    float fadeSphereRadiusSqr;
    // Only the stable fit has a fade sphere.
    bool fadeSphereValid;
    float shadowDistance;
    float nearClip;
    float farClip;
    float shadowDistanceRatio;
    // Set when the camera culled with occlusion data: its visible lists.
    const CullResults* cullResults;
    const CameraCullingParameters* cullingParameters;
    ShadowReplacementContext replacement;
    int cascadeCount;
    // Camera-space distances of the cascade borders, and the same as fractions
    // of the near-to-shadow-distance range.
    float splitDistances[kShadowCascadeBorderCount];
    float splitFractions[kShadowCascadeBorderCount];
    // Per cascade: centre and radius squared.
    Vector4f splitSpheres[kMaxShadowCascades];
    // 3 minus the light's shadow resolution level.
    int resolutionShift;
};

// Fills data from the camera before anything of the pass is culled.
void SetupShadowCullData(Camera& camera, const Vector3f& position, const ShadowReplacementContext& replacement,
                         const CameraCullingParameters* cullingParameters, ShadowCullData& data);

// The stable fit's sphere of the camera's shadows: moves centre along the
// view and shrinks distance to its radius. False (inputs left) for the close fit.
bool CalculateShadowFadeSphere(const Camera& camera, Vector3f& centre, float& distance);
// How far along the view the sphere sits, as a share of the shadow distance:
// 0.4 for the narrowest views down to 0 at 180 degrees.
float GetShadowSphereOffsetFactor(const Camera& camera);

// Cascade borders for count 1, 2 or 4: splits[0 .. count] from near to far
// and their fractions of the range.
void CalculateCascadeSplits(float nearDistance, float farDistance, int count, float* splits, float* fractions);

// min(quality shadow distance, the camera's far clip).
float GetCameraShadowDistance(const Camera& camera);
