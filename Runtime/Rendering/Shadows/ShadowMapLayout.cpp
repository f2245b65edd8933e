/*
 * Decides the size and format of a light's shadow map and shrinks it to fit into video memory.
 * ChooseShadowMapLayout derives the side from the pixels the view or light covers, rounds it up to
 * a power of two and limits it by light type, memory and device. FitShadowMapToMemoryBudget then
 * halves that layout against a share of the free memory, which GetFreeVideoMemoryKB can supply.
 * Both return false when no usable map results, even though the layout has been written by then.
 */
#include "Runtime/Rendering/Shadows/ShadowMapLayout.h"

#include "Runtime/Rendering/Light.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/textures/RenderTexture.h"

#include <algorithm>

namespace
{
// A view this many times wider (in pixels) than its larger side gives the
// directional map's size.
constexpr float kDirectionalSizePerPixel = 3.8f;
constexpr float kSpotSizePerPixel = 2.0f;
// From this much video memory on the maps may be twice as large.
constexpr float kLargeMapsVideoMemoryMB = 480.0f;
constexpr int kOtherLightMapSize = 128;
constexpr double kMemoryBudgetShare = 0.3;
constexpr int kMinMapSide = 5;

struct SizeRule
{
    int smallLimit;
    int largeLimit;
    int floor;
};
constexpr SizeRule kDirectionalRule{2048, 4096, 32};
constexpr SizeRule kSpotRule{1024, 2048, 16};
constexpr SizeRule kPointRule{512, 1024, 16};

int ApplyRule(int size, const SizeRule& rule, float videoMemoryMB, int deviceLimit)
{
    const int limit =
        std::min(videoMemoryMB >= kLargeMapsVideoMemoryMB ? rule.largeLimit : rule.smallLimit, deviceLimit);
    // The floor is tested first, so a size of 0 from an empty light rectangle still yields a map.
    return size < rule.floor ? rule.floor : std::min(size, limit);
}

int64_t MapBytes(const ShadowMapLayout& layout)
{
    return CalculateRenderTextureMemorySize(
        layout.width, layout.height, 1, layout.colorFormat, GetShadowMapDepthFormat(),
        layout.cube ? kRenderTextureDimensionCube : kRenderTextureDimension2D, false);
}
} // namespace

int NextPowerOfTwoOrZero(int value)
{
    if (value <= 0)
        return 0;
    int power = 1;
    // Stops at 2^30, since another shift would overflow int. 1000 gives 1024, and 1024 stays as it
    // is.
    while (power < value && power < (1 << 30))
        power <<= 1;
    return power;
}

int GetShadowMapDepthFormat()
{
    return kDepthFormat16;
}

bool ChooseShadowMapLayout(int lightType, float pixelWidth, float pixelHeight, const Rectf& lightRect,
                           int resolutionShift, int cascadeCount, const GraphicsCapabilities& caps,
                           ShadowMapLayout& out)
{
    // Each step halves the side; the clamp also keeps the shift counts below valid.
    const int shift = std::clamp(resolutionShift, 0, 3);
    const float memory = caps.videoMemoryMB;
    int size = kOtherLightMapSize;
    switch (lightType)
    {
    case Light::kDirectional:
    {
        // A view 1920 wide gives about 7296, rounded up to 8192. Shift 2 makes that 2048, while at
        // shift 0 the rule cuts it to 4096 or 2048 depending on video memory.
        const int side = int(std::max(pixelWidth, pixelHeight));
        size = ApplyRule(NextPowerOfTwoOrZero(int(float(side) * kDirectionalSizePerPixel)) >> shift, kDirectionalRule,
                         memory, caps.maxRenderTextureSize);
        break;
    }
    case Light::kSpot:
    {
        // lightRect scales the view to the part the light covers. At 1920 by 1080, a rectangle of
        // 0.25 by 0.5 covers max(480, 540) pixels; doubled to 1080, that rounds up to 2048.
        const float covered = std::max(pixelWidth * lightRect.width, pixelHeight * lightRect.height);
        size = ApplyRule(NextPowerOfTwoOrZero(int(kSpotSizePerPixel * covered)) >> shift, kSpotRule, memory,
                         caps.maxRenderTextureSize);
        break;
    }
    case Light::kPoint:
    {
        const float covered = std::max(pixelWidth * lightRect.width, pixelHeight * lightRect.height);
        size = ApplyRule(NextPowerOfTwoOrZero(int(covered)) >> shift, kPointRule, memory, caps.maxCubeMapSize);
        break;
    }
    default:
        break;
    }

    out = ShadowMapLayout();
    out.width = size;
    out.height = size;
    if (lightType == Light::kPoint)
    {
        if (!caps.hasRenderToCubemap)
            return false;
        out.colorFormat = kRTFormatARGB32;
        out.cube = true;
        return true;
    }
    // Half the height leaves room for two square tiles of size / 2 side by side.
    if (cascadeCount == 2)
        out.height = size / 2;
    const bool compared =
        caps.hasNativeShadowMap && !(lightType == Light::kSpot && caps.noNativeShadowMapsForSpotLights);
    out.colorFormat = compared ? kRTFormatShadowMap : kRTFormatDepth;
    return true;
}

bool FitShadowMapToMemoryBudget(ShadowMapLayout& layout, std::int64_t freeKB)
{
    const int64_t budget = int64_t(double(freeKB) * kMemoryBudgetShare);
    while (MapBytes(layout) / 1024 >= budget)
    {
        // Taken before halving: a side of 9 or less drops below kMinMapSide, so this round ends
        // the loop even if the budget is zero or negative. A side of 16 may shrink to 8, but 8
        // becomes 4 and the function returns false.
        const bool last = layout.width < 10 || layout.height <= 9;
        layout.width /= 2;
        layout.height /= 2;
        if (last)
            break;
    }
    return layout.width >= kMinMapSide && layout.height >= kMinMapSide;
}

std::int64_t GetFreeVideoMemoryKB()
{
    const int64_t total = int64_t(double(GetGraphicsCaps().videoMemoryMB) * 1024.0);
    if (!IsGfxDevice())
        return total;
    const GfxDeviceStats& stats = GetGfxDevice().GetFrameStats();
    // Can turn negative when the textures and screen take more than the reported total; the budget
    // then becomes negative too and no map fits.
    return total - (stats.renderTextureBytes + int64_t(stats.screenBytes)) / 1024;
}
