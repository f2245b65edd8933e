#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"

#include <cstdint>

class BaseRenderer;

// One draw request of a run of draws with the same material pass.
struct BatchInstance
{
    Matrix4x4f worldMatrix;
    BaseRenderer* renderer = nullptr;
    // The submesh (subset) to draw.
    int subsetIndex = 0;
    // Bit 0 uniform scale, bit 1 non-uniform scale, bit 2 odd negative scale.
    int transformType = 0;
};
