#pragma once

#include "Runtime/foundation/math/Rectf.h"

#include <cstdint>

struct GraphicsCapabilities;

// The texture a light's shadow map is drawn into.
struct ShadowMapLayout
{
    int width = 0;
    int height = 0;
    // A RenderTextureFormat: colour for point lights (the casters write their
    // distance), else depth, or the compared shadow-map format where the
    // device samples it natively.
    int colorFormat = 0;
    bool cube = false;
};

// The smallest power of two not below value; 0 stays 0.
int NextPowerOfTwoOrZero(int value);

// The map's size and format for a light (Light::Type) seen by a view of
// pixelWidth x pixelHeight, where the light covers lightRect (width and
// height as fractions of the view) and its resolution shift halves the size
// that many times. The size grows with the view, is capped by the device's
// video memory and render-target (cube-map) limits, and has a floor. False
// for a point light on a device without cube render targets.
bool ChooseShadowMapLayout(int lightType, float pixelWidth, float pixelHeight, const Rectf& lightRect,
                           int resolutionShift, int cascadeCount, const GraphicsCapabilities& caps,
                           ShadowMapLayout& out);

// Halves the map until it takes less than 30% of the free video memory (in
// KB), stopping at the halving that starts below 10 x 10 texels; false when a
// side ends below 5 texels.
bool FitShadowMapToMemoryBudget(ShadowMapLayout& layout, std::int64_t freeKB);

// The device's video memory in KB less what its render textures and screen take.
std::int64_t GetFreeVideoMemoryKB();

// The depth buffer every shadow map has.
int GetShadowMapDepthFormat();
