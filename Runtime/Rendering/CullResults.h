#pragma once

#include "Runtime/Rendering/ActiveLights.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/CullingParameters.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/foundation/startup/ServiceLink.h"

#include <cstdint>
#include <vector>

class Camera;
class Shader;

// One renderer a camera sees, as the render loops take it: the renderer's
// placement copied at the end of culling, so loops never chase the renderer
// for its matrices.
struct VisibleNode : TransformInfo
{
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0f;
    // The renderer's layer as culling found it (its scene node keeps it
    // current), so that lighting need not ask each renderer's game object.
    int layer = 0;
};

// What a culling pass asks for.
enum CameraCullingFlags : uint32_t
{
    // Cull even when the camera is disabled or its game object inactive.
    kCullFlagForceEvenIfCameraIsNotActive = 1,
    kCullFlagOcclusionCull = 2,
    // Find the active lights, the per-object lights and the shadow casters.
    kCullFlagNeedsLighting = 4,
};

// The request the culling entries build on the stack.
struct CameraCullingRequest
{
    Camera* camera = nullptr;
    Shader* replacementShader = nullptr;
    int replacementTagID = 0;
    bool hasTag = false;
    uint32_t flags = 0;
    // Carried into the cull results untouched.
    int extraWords[2] = {0, 0};
};

// The scene culling's input as a camera fills it: the shared block plus what
// LOD selection and shadow culling read of the camera.
struct CameraCullingParameters : CullingParameters
{
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    // Height of the camera's zero-origin pixel rectangle.
    float pixelHeight = 0.0f;
    bool orthographic = false;
    Vector3f lodPosition{0.0f, 0.0f, 0.0f};
    // The LOD fades the LOD group manager computed (one per group).
    const float* lodValues = nullptr;
    size_t lodGroupCount = 0;
};

// Shadow culling's per-cull block (Shadows/ShadowCullData.h): made by the
// camera's cull when it needs lighting, freed with the results.
struct ShadowCullData;

// One camera's culling, from the cull to the end of its render: the visible
// index lists over the five node lists, the visible nodes, the active lights
// with each node's light list, the shadow-casting lights, and what the
// render loops need to know of the request.
struct CullResults
{
    CullResults();
    ~CullResults();
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    // Lists 0-4: occlusion-bound static nodes, other scene nodes, the scene's
    // intermediate renderers, the camera's own, the terrain's.
    CullingOutput visibleIndices;
    dynamic_array<VisibleNode> nodes;
    ActiveLights activeLights;
    // Node i's lights are perObjectLightIndices[offsets[i] .. offsets[i+1]).
    std::vector<int> perObjectLightIndices;
    dynamic_array<int> perObjectLightOffsets;
    // Indices into activeLights.lights of the lights whose shadows are drawn.
    dynamic_array<int> shadowedLights;
    CameraCullingParameters parameters;
    // The camera that culled; null for a cull made without one.
    Camera* camera = nullptr;

    bool useOcclusionCulling = false;
    bool forwardPathUsesSingleLightmaps = false;
    bool needsPerObjectLights = false;
    bool cullLightsAndShadows = false;
    int renderPath = 1;
    int extraWords[2] = {0, 0};

    dynamic_array<uint8_t> lodMasks;
    dynamic_array<float> lodValues;
    // The terrain's renderer nodes (list 4), laid out as scene nodes.
    dynamic_array<SceneNode> terrainNodes;
    dynamic_array<AABB> terrainBounds;
    ShadowCullData* shadowCullData = nullptr;

    Shader* replacementShader = nullptr;
    int replacementTagID = 0;
    bool replacementHasTag = false;
    // Set once culling completed; rendering draws nothing otherwise.
    bool isValid = false;

    // The indices into activeLights.lights of the lights that reach a node of
    // nodes, and their count; none when the cull kept no light lists.
    const int* GetNodeLights(const VisibleNode& node, int& count) const
    {
        count = 0;
        if (perObjectLightOffsets.size() != nodes.size() + 1)
            return nullptr;
        const size_t index = size_t(&node - nodes.data());
        const int first = perObjectLightOffsets[index];
        count = perObjectLightOffsets[index + 1] - first;
        return count > 0 ? perObjectLightIndices.data() + first : nullptr;
    }
};

// What culling asks of subsystems above this library: terrain. Null
// entries: no terrain. Main thread.
struct CameraCullingHooks
{
    void (*prepareTerrain)(Camera& camera, uint32_t cullingMask) = nullptr;
    void (*collectTerrainRenderers)(Camera& camera, CullResults& results) = nullptr;
};
// Culling's link to it (ServiceLink.h), made by the player's modules with the
// terrain's table; tests make their own.
using CameraCullingLink = ServiceLink<CameraCullingHooks>;

// The steps after the camera filled the parameters: the scene cull, the
// visible nodes, the lights, "OnWillRenderObject" and the placements.
void FinishCulling(CameraCullingParameters& parameters, CullResults& results);
