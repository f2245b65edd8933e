/*
 * Selects the shadow variant of shaders through the global keyword set and answers whether the
 * device and quality level allow certain shadows. Both setters copy the global set, switch every
 * keyword of the group in the copy and write it back once, so no keyword is left over from an
 * earlier light. The keyword indices are looked up once and shared by all callers.
 */
#include "Runtime/Rendering/Shadows/ShadowKeywords.h"

#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/Shadows/ShadowQuality.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"

namespace
{
constexpr int kMinShadowShaderLevel = 20;
constexpr int kSoftShadowsQuality = 2;

// Indexed by ShadowKeyword, so the names must stay in the order of the enum.
const char* const kShadowKeywordNames[kShadowKeywordCount] = {
    "SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
    "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
};

// The group's indices, registered in the group's order on first use. They are
// built-in keywords, so the map gives them the same indices whenever it is made.
const int* ShadowKeywordIndices()
{
    static const struct Indices
    {
        int values[kShadowKeywordCount];
        Indices()
        {
            for (int i = 0; i < kShadowKeywordCount; ++i)
                values[i] = ShaderKeywords::GetKeywordIndex(kShadowKeywordNames[i]);
        }
    } s_Indices;
    return s_Indices.values;
}

// Changes only the set passed in; nothing takes effect until the caller hands it to
// SetGlobalShaderKeywords.
void Switch(ShaderKeywordSet& set, ShadowKeyword keyword, bool on)
{
    const int index = ShadowKeywordIndices()[keyword];
    if (on)
        EnableShaderKeyword(set, index);
    else
        DisableShaderKeyword(set, index);
}
} // namespace

int GetShadowKeywordIndex(ShadowKeyword keyword)
{
    return ShadowKeywordIndices()[keyword];
}

void SetNoShadowKeywords()
{
    ShaderKeywordSet set = GetGlobalShaderKeywords();
    for (int i = 0; i < kShadowKeywordCount; ++i)
        Switch(set, ShadowKeyword(i), i == kShadowsOff);
    SetGlobalShaderKeywords(set);
}

void SetShadowKeywords(int lightType, int shadowType, bool collect, bool softShadows)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    ShaderKeywordSet set = GetGlobalShaderKeywords();
    Switch(set, kShadowsOff, false);
    // Cleared up front because the point light branch does not touch it. The other two branches
    // turn it on again where the device allows.
    Switch(set, kShadowsNative, false);
    Switch(set, kShadowsSoft, shadowType == ShadowSettings::kSoftShadows && softShadows);
    // Split spheres go with the stable fit of directional lights; a shadowType of 0 keeps them off
    // even then.
    Switch(set, kShadowsSplitSpheres,
           shadowType != 0 && lightType == Light::kDirectional &&
               GetShadowQuality().shadowProjection == kShadowProjectionStableFit);
    // Exactly one of screen, cube and depth is on after these branches. Collecting comes first, so
    // it wins whatever the light type.
    if (collect)
    {
        Switch(set, kShadowsScreen, true);
        Switch(set, kShadowsDepth, false);
        Switch(set, kShadowsCube, false);
        Switch(set, kShadowsNative, caps.hasNativeShadowMap && !caps.isGLES3Context);
    }
    else if (lightType == Light::kPoint)
    {
        Switch(set, kShadowsCube, true);
        Switch(set, kShadowsDepth, false);
        Switch(set, kShadowsScreen, false);
    }
    else
    {
        Switch(set, kShadowsDepth, true);
        Switch(set, kShadowsScreen, false);
        Switch(set, kShadowsCube, false);
        // The same test by which ChooseShadowMapLayout picks kRTFormatShadowMap. The two must
        // change together, or shaders would sample the map in a way that does not match its
        // format.
        Switch(set, kShadowsNative,
               caps.hasNativeShadowMap && !(lightType == Light::kSpot && caps.noNativeShadowMapsForSpotLights));
    }
    SetGlobalShaderKeywords(set);
}

bool AreSoftShadowsEnabled()
{
    const QualitySetting& quality = GetShadowQuality();
    // All three conditions must hold, so a shadow distance of 0 turns soft shadows off at any
    // quality level.
    return !GetGraphicsCaps().noSoftShadows && quality.shadows >= kSoftShadowsQuality && quality.shadowDistance > 0.0f;
}

bool IsScreenShadowCollectSupported()
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    return caps.shaderLevel >= kMinShadowShaderLevel && caps.hasRenderToTexture && caps.hasNativeDepthTexture &&
           caps.hasRenderToCubemap && caps.npotRenderTextureSupport != 0;
}

bool DeviceSupportsShadows()
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    return caps.shaderLevel >= kMinShadowShaderLevel && caps.hasShadows;
}
