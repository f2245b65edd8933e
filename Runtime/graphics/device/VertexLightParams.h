#pragma once

#include "Runtime/foundation/math/Vector4f.h"

class GfxDevice;

enum GfxLightType : int
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
};

// One fixed-function light as the render loops hand it to the device.
struct GfxVertexLight
{
    // World-space position, or the direction a directional light shines from.
    Vector4f position;
    Vector4f spotDirection;
    Vector4f color;
    float range;
    // Passed through as the third component of the attenuation vector.
    float quadAtten;
    // Full cone angle in degrees; 0 or less for a light that is not a spot.
    float spotAngle;
    int type;
};

// Writes light i's colour, view-space position, spot direction and
// attenuation into the device's built-in vectors, against the view matrix
// the device holds now.
void SetupVertexLightParams(GfxDevice& device, int lightIndex, const GfxVertexLight& light);
