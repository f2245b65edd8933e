/*
 * Turns one light into four built-in shader vectors: colour, position, spot direction and
 * attenuation, each at the slot of light 0 plus i. Positions and directions go through the
 * device's current view matrix, so a light must be set again once that matrix changes.
 */
#include "Runtime/graphics/device/VertexLightParams.h"

#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"
#include "Runtime/graphics/device/GfxDevice.h"

#include <cmath>

namespace
{
// The float that the cone angle's conversion to radians uses.
constexpr float kLightAnglePI = 3.1415927f;

Vector3f XYZ(const Vector4f& v)
{
    return Vector3f(v.x, v.y, v.z);
}
} // namespace

void SetupVertexLightParams(GfxDevice& device, int i, const GfxVertexLight& light)
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const Matrix4x4f& view = values.matrices[kShaderMatView];

    values.vectors[kShaderVecLightColor0 + i] = light.color;

    Vector4f& position = values.vectors[kShaderVecLightPosition0 + i];
    // The fourth component tells the two cases apart: 0 for a direction, 1 for a point.
    if (light.type == kLightDirectional)
    {
        const Vector3f direction = view.MultiplyVector3(XYZ(light.position));
        position = Vector4f(-direction.x, -direction.y, -direction.z, 0.0f);
    }
    else
    {
        const Vector3f point = view.MultiplyPoint3(XYZ(light.position));
        position = Vector4f(point.x, point.y, point.z, 1.0f);
    }

    Vector4f& spotDirection = values.vectors[kShaderVecSpotDirection0 + i];
    Vector4f& atten = values.vectors[kShaderVecLightAtten0 + i];
    const float rangeSquared = light.range * light.range;
    // The cone angle decides this, not the type. A cosine is never below -1, so a limit of -1
    // excludes no direction.
    if (light.spotAngle <= 0.0f)
    {
        spotDirection = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
        atten = Vector4f(-1.0f, 1.0f, light.quadAtten, rangeSquared);
        return;
    }
    const Vector3f direction = view.MultiplyVector3(XYZ(light.spotDirection));
    spotDirection = Vector4f(-direction.x, -direction.y, -direction.z, 0.0f);
    const float angle = light.spotAngle / 360.0f * 2.0f * kLightAnglePI;
    const float cosHalf = std::cos(angle * 0.5f);
    const float cosQuarter = std::cos(angle * 0.25f);
    const float difference = cosQuarter - cosHalf;
    // A 90 degree cone gives cosHalf 0.707 and cosQuarter 0.924, so the second component is about
    // 4.61. For a tiny angle both cosines round to 1, and the test avoids dividing by zero.
    atten = Vector4f(cosHalf, difference != 0.0f ? 1.0f / difference : 1.0f, light.quadAtten, rangeSquared);
}
