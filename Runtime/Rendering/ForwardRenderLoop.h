#pragma once

#include "Runtime/Rendering/PerObjectLights.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/foundation/startup/ServiceLink.h"

#include <cstdint>

class Camera;
class RenderTexture;

// One selected pass of one object: the object's index in the list and the
// pass word (bits 0-7 pass index, 8-15 light mode, bit 24 first pass of the
// object, bit 25 the object has several passes).
struct RenderPassEntry
{
    enum : uint32_t
    {
        kFirstPass = 1u << 24,
        kMultiPass = 1u << 25,
    };
    uint32_t objectIndex;
    uint32_t data;

    int GetPassIndex() const { return int(data & 0xFFu); }
    int GetPassType() const { return int((data >> 8) & 0xFFu); }
    bool IsFirstPass() const { return (data & kFirstPass) != 0; }
    bool IsMultiPass() const { return (data & kMultiPass) != 0; }
};

struct ForwardObjectData
{
    float invScale = 1.0f;
    float lodFade = 0.0f;
    int lightsOffset = -1;
    int subShaderIndex = -1;
};

// What decides whether a pass needs a new set-up.
struct ForwardRenderState
{
    int rendererType = -1;
    int transformType = -1;
    float invScale = 0.0f;
    float lodFade = 0.0f;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShaderIndex = -1;
    int passType = 10;
    int passIndex = -1;
    const ForwardLightsBlock* lights = nullptr;
    int receiveShadows = -1;
    int lightmapIndex = -1;
    float lightmapST[4] = {0, 0, 0, 0};
    uint32_t customPropertiesHash = 0;

    bool operator==(const ForwardRenderState& other) const;
};

// Whether a pass of that light mode and those required options draws for
// an object: in vertex-lit mode the vertex passes by lightmap, otherwise
// the base pass, the additive pass when the object has additive lights,
// and "ALWAYS".
bool IsForwardPassSuitable(uint32_t currentOptions, uint32_t passOptions, int passType, bool lightmapped, bool useRGBM,
                           bool vertexLitMode, bool hasAdditiveLights);

// What the forward loop asks of subsystems above this library. Null
// entries: the camera's own clear.
struct ForwardRenderLoopHooks
{
    // Clears the camera's target in place of the camera's own clear.
    void (*clearCamera)(Camera& camera) = nullptr;
};
// The loops' link to it (ServiceLink.h); only tests make one. The same table
// serves the vertex-lit and the light pre-pass loops. Main thread only.
using ForwardRenderLoopLink = ServiceLink<ForwardRenderLoopHooks>;

// Draws one list (opaque: queues up to 2500, sorted front to back and by
// state; transparent: back to front) with per-pixel lights, running the
// render manager's queue callbacks of the context's queue range at their
// positions. For an opaque list the shadow maps of the main directional
// light and of the additive lights that shadow its objects are drawn first
// (Shadows/ForwardShadows.h). Consecutive draws of one pass set-up go through
// the batch renderer (never additive passes; with disableDynamicBatching, or
// for objects of several passes, only statically batched ones join).
void DoForwardRenderLoop(RenderLoopContext& context, RenderObjectDataContainer& objects, bool opaque,
                         bool disableDynamicBatching, RenderTexture* existingShadowMap,
                         const ActiveLights& activeLights, bool linearLighting, bool clearFrameBuffer);
