#pragma once

#include "Runtime/Rendering/RenderLoop.h"

#include <cstdint>

class LightManager;
class RenderTexture;

// What the light pre-pass loop hands back besides the objects it did not
// draw: the camera depth textures it made (either may be null), the main
// directional light's screen-space shadows, and whether the depth texture
// is a separate depth-format texture (then bound alone).
struct PrePassOutput
{
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    RenderTexture* mainShadowMap = nullptr;
    bool depthTextureAlone = false;
};

// The stencil bits the base pass writes and the lighting reads.
enum PrePassStencilBits : uint32_t
{
    // The pixel shows an object of the base pass.
    kPrePassStencilObject = 0x80,
    // The object takes realtime lighting in full (not lightmapped or probe lit).
    kPrePassStencilRealtimeLit = 0x40,
    // The object lies beyond the shadow distance.
    kPrePassStencilBeyondShadows = 0x20,
    // Marks the inside of a light volume while the light is drawn.
    kPrePassStencilVolume = 0x10,
    // Bits 0-3: the layer bit of the object's layer.
    kPrePassStencilLayerBits = 0x0F,
};

// The layers some light leaves unlit, each of the first four given a stencil
// bit (3, 2, 1 and 0 as the layers go up); the other excluded layers get none
// and are lit by every light.
struct LightLayerStencilMap
{
    static constexpr int kStencilLayerBitCount = 4;

    uint32_t excludedLayers = 0;
    int32_t stencilBit[32];
    uint32_t excludedLayerCount = 0;

    LightLayerStencilMap();
    // -1 for a layer without a bit (or out of range).
    int GetStencilBit(int layer) const;
    // The stencil bits of the layers the culling mask excludes.
    uint32_t GetExcludedLayerBits(uint32_t cullingMask) const;
};
void BuildLightLayerStencilMap(LightLayerStencilMap& map, uint32_t excludedLayers);
// The layers at least one light's non-zero culling mask leaves out.
uint32_t GetLightExcludedLayers(const LightManager& lights);

// The order the loop draws in, three times: sorting layer, sorting order,
// queue, lightmap, static batches (the higher first), material, nearest first.
bool PrePassObjectLess(const RenderObjectData& a, const RenderObjectData& b);

// The stencil value the base pass writes for an object.
uint32_t PrePassBaseStencilValue(bool lightmapped, bool lightProbeLit, bool withinShadows, int layerStencilBit);

// Draws the opaque objects that have a deferred-lighting subshader: their
// normals and depth, the lights into a light buffer through light volumes
// and the stencil buffer, then the objects again with their lighting.
// The objects without one are appended to forwardObjects, in drawing order,
// for the forward loop. Sorts the list in place.
void DoPrePassRenderLoop(RenderLoopContext& context, RenderObjectDataContainer& objects,
                         const ActiveLights& activeLights, bool linearLighting, RenderObjectDataContainer& forwardObjects,
                         PrePassOutput& output);
