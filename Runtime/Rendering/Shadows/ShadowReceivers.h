#pragma once

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector4f.h"

class Camera;
class GfxDevice;
struct ShadowCullData;

// What receivers read of a shadowed light: the fade of shadows towards the
// shadow distance and the cascade borders.

// lightShadowData = (1 - strength, far / D, 1 / (0.2 D), -(R - 0.2 D) / (0.2 D))
// with D the camera's shadow distance and R the fade sphere's radius (D for
// the close fit), so that distance * z + w runs from 0 to 1 over the last
// fifth of D; without a distance (x, +inf, 0, 1). fadeCenterAndType is the
// sphere's centre and 1 for the stable fit's sphere, else the camera
// position and 0.
void CalculateLightShadowFade(const Camera& camera, float strength, Vector4f& lightShadowData,
                              Vector4f& fadeCenterAndType);

// Whether a receiver's box can be shadowed: within the fade sphere, else (the
// close fit) inside the far plane at the shadow distance.
bool IsShadowReceiverInRange(const ShadowCullData& data, const AABB& worldBounds);

// The second to fourth cascade matrices, the near and far borders of the four
// cascades and their spheres into the device's built-in values; the caller
// sets the first matrix itself.
void SetCascadeShadowParams(GfxDevice& device, const Matrix4x4f matrices[4], const float splitDistances[5],
                            const Vector4f splitSpheres[4]);
