#pragma once

#include "Runtime/Rendering/RenderLoop.h"

#include <cstdint>

class Material;
class Shader;

// One selected pass of one object in the vertex-lit loop: the object's index
// in the list and the pass word (bits 0-7 pass index, bit 16 first pass of
// the object, bit 17 the object has several passes).
struct VertexLitPassEntry
{
    enum : uint32_t
    {
        kFirstPass = 1u << 16,
        kMultiPass = 1u << 17,
    };
    uint32_t objectIndex;
    uint32_t data;

    int GetPassIndex() const { return int(data & 0xFFu); }
    bool IsFirstPass() const { return (data & kFirstPass) != 0; }
    bool IsMultiPass() const { return (data & kMultiPass) != 0; }
};

// What decides whether a vertex-lit pass needs a new set-up. Lights is the
// object's vertex light list in the loop's light data: a 64-bit count and
// that many active-light pointers.
struct VertexLitRenderState
{
    int rendererType = -1;
    int transformType = -1;
    float invScale = 0.0f;
    float lodFade = 0.0f;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShaderIndex = -1;
    int passIndex = -1;
    const std::uint8_t* lights = nullptr;
    int lightmapIndex = -1;
    float lightmapST[4] = {0, 0, 0, 0};
    uint32_t customPropertiesHash = 0;

    bool operator==(const VertexLitRenderState& other) const;
};

// Whether a pass of that light mode draws for an object: "ALWAYS" always,
// "VERTEX" without a lightmap, "VERTEXLM" (or "VERTEXLMRGBM" on RGBM devices)
// with one; no other mode, and nothing the current options lack.
bool IsVertexLitPassSuitable(uint32_t currentOptions, uint32_t passOptions, int passType, bool lightmapped,
                             bool useRGBM);

// Draws one list of a vertex-lit camera (opaque: queues up to 2500, nearest
// first and grouped by lightmap, static batch and material; transparent:
// farthest first) with per-vertex lights and fixed-function lightmaps,
// running the render manager's queue callbacks of the context's range at
// their positions.
void DoVertexLitRenderLoop(RenderLoopContext& context, RenderObjectDataContainer& objects, bool opaque,
                           const ActiveLights& activeLights, bool linearLighting, bool clearFrameBuffer);
