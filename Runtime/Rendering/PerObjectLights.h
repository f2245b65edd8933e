#pragma once

#include "Runtime/Rendering/ActiveLights.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/foundation/math/ColorRGBAf.h"

#include <cstdint>
#include <vector>

class GfxDevice;

// The forward loop's lights of one object: spherical harmonics (ambient,
// folded lights, probes), the main directional light, then the additive
// and the vertex lights as pointers into the camera's active lights, which
// follow the header in the light data.
struct ForwardLightsBlock
{
    float sh[27];
    const ActiveLight* mainLight;
    int addLightCount;
    int vertexLightCount;
    float lastAddLightBlend;
    float lastVertexLightBlend;

    const ActiveLight* const* GetLights() const { return reinterpret_cast<const ActiveLight* const*>(this + 1); }
};
static_assert(sizeof(ForwardLightsBlock) % alignof(const ActiveLight*) == 0, "light pointers follow the header");

struct LightImportance
{
    int lightIndex;
    float importance;
};

// The renderer's side of per-object light selection.
struct PerObjectLightNode
{
    const TransformInfo* transform = nullptr;
    std::uint32_t layer = 0;
    // An intermediate renderer (type 9) never uses probes.
    int rendererType = 0;
    bool useLightProbes = false;
    // The probe anchor position, or null for the world bounds centre.
    const Vector3f* lightProbeAnchor = nullptr;
    // The renderer's remembered tetrahedron, or null.
    int* lastLightProbeTetIndex = nullptr;
};

// Appends to out the indices of the active lights that reach the node, in
// active-light order.
void CullPerObjectLights(const ActiveLights& activeLights, const AABB& worldBounds, const AABB& localBounds,
                         const Matrix4x4f& worldMatrix, float inverseScale, std::uint32_t layerMask,
                         bool treatAsLightmapped, bool dualLightmaps, std::vector<int>& outIndices);

// Sorts the listed lights by importance for an object at the centre, most important first.
void SortLightsByImportance(std::vector<LightImportance>& out, const int* indices, int count,
                            const ActiveLights& activeLights, const Vector3f& centre);

// The most fixed-function lights a block or list takes: the device's limit, at most 8.
int GetMaxVertexLightCount();

// The lists one block is worked out in; a loop that appends many blocks
// keeps one, so that they are allocated once.
struct ForwardLightsScratch
{
    std::vector<LightImportance> sorted;
    std::vector<const ActiveLight*> additive;
    std::vector<const ActiveLight*> vertex;
};

// Appends one block to the light data; answers its byte offset there.
size_t AppendForwardLightsBlock(std::vector<std::uint8_t>& lightData, const int* indices, int count,
                                const ActiveLights& activeLights, const PerObjectLightNode& node, bool lightmapped,
                                bool dualLightmaps, bool vertexLitMode, int pixelLightCount, bool hasAdditivePass,
                                const ColorRGBAf& ambient);
size_t AppendForwardLightsBlock(std::vector<std::uint8_t>& lightData, const int* indices, int count,
                                const ActiveLights& activeLights, const PerObjectLightNode& node, bool lightmapped,
                                bool dualLightmaps, bool vertexLitMode, int pixelLightCount, bool hasAdditivePass,
                                const ColorRGBAf& ambient, ForwardLightsScratch& scratch);
inline const ForwardLightsBlock& GetForwardLightsBlock(const std::vector<std::uint8_t>& lightData, size_t offset)
{
    return *reinterpret_cast<const ForwardLightsBlock*>(lightData.data() + offset);
}

// Appends a count then that many pointers; answers the byte offset of the count.
size_t AppendVertexLightList(std::vector<std::uint8_t>& lightData, const int* indices, int count,
                             const ActiveLights& activeLights, const Vector3f& centre);

void SetupForwardBaseLights(const ForwardLightsBlock& block, GfxDevice& device);
void SetupVertexLights(int count, const ActiveLight* const* lights, GfxDevice& device);

// Scissors the device to the light's screen rectangle (relative to the
// viewport {x, y, width, height} in pixels), in whole pixels, flipped for the
// screen when the device needs it.
void SetLightScissorRect(const Rectf& screenRect, const int viewport[4], bool renderingToTexture, GfxDevice& device);
// 1 sets the rectangle as the scissor; anything else disables scissoring.
void SetScissorFromState(int enabled, const int rect[4], GfxDevice& device);
