#pragma once

#include "Runtime/Rendering/PrePassRenderLoop.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/Vector4f.h"

#include <cstdint>

struct ActiveLight;
class RenderTexture;

// The shape a light is drawn with into the light buffer.
enum PrePassLightVolume : int
{
    kLightVolumeQuad = 0,
    // A point light covering more than a quarter of the viewport's height.
    kLightVolumeIcosphere = 1,
    kLightVolumeIcosahedron = 2,
    kLightVolumePyramid = 3,
};

// The stencil test of one lighting draw.
struct PrePassLightStencil
{
    int reference = 0;
    uint32_t readMask = 0xFF;
    uint32_t writeMask = 0xFF;
    // Clears the volume mark as it is read (zero on pass, fail and depth fail).
    bool clearsVolumeMark = false;
};

// How one light is drawn: its passes and their stencil tests, its volume,
// whether the inside of the volume is marked first, and how the volume is
// culled and depth tested.
struct PrePassLightPlan
{
    int passCount = 1;
    // The stencil value each pass admits (objects of the base pass carry 0x80 on top).
    uint32_t values[2] = {0, 0};
    // The stencil bits of the layers the light leaves unlit.
    uint32_t layerBits = 0;
    bool asQuad = false;
    PrePassLightVolume volume = kLightVolumeQuad;
    // A spot or point light of realtime lighting whose volume crosses
    // neither clip plane: its inside is marked before it is lit.
    bool marksVolume = false;
    // The volume crosses the near plane only: front faces are drawn with
    // depth test greater, so that the part behind the geometry is lit.
    bool cullsFront = false;
    PrePassLightStencil stencil[2];
};

// The plan for a light of that type and lightmapping for rendering (0
// realtime, 1 auto, 2 baked only) in the lightmaps mode, leaving the stencil
// bits of the layers it does not light out.
PrePassLightPlan PlanPrePassLight(const ActiveLight& light, int lightmapping, int lightmapsMode,
                                  uint32_t excludedLayerBits);

// What the lighting step reads of the loop.
struct PrePassLightingInputs
{
    RenderLoopContext* context = nullptr;
    RenderTexture* cameraTarget = nullptr;
    // The depth texture's device ID and the size it is read at.
    int depthTextureID = 0;
    RenderTexture* normals = nullptr;
    Vector4f fade{0, 0, 0, 0};
    const LightLayerStencilMap* layers = nullptr;
    MinMaxAABB receivers;
    bool hdr = false;
};

// Draws every active light with a screen rectangle (the main light last)
// into the light buffer it makes: cleared to black and added up in HDR,
// cleared to white and multiplied otherwise; a 16 x 16 substitute when no
// light was drawn. The main directional light's screen-space shadows come
// back in mainShadows (registered with the context).
RenderTexture* RenderPrePassLighting(const PrePassLightingInputs& inputs, const ActiveLights& activeLights,
                                     RenderTexture*& mainShadows);
