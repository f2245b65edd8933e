#pragma once

#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>
#include <string>
#include <vector>

class Camera;
class Material;
class RenderTexture;
class Shader;

// Queues up to and including this one are drawn in the opaque phase.
constexpr int kOpaqueQueueLast = 2500;
constexpr int kTransparentQueueEnd = 5000;

// One (visible node, material slot) pair to draw.
struct RenderObjectData
{
    Material* material = nullptr;
    int16_t queue = 0;
    uint16_t subsetIndex = 0;
    // -1: the loop picks the subshader for its path; else the replacement's.
    int16_t subShaderIndex = -1;
    uint16_t materialIndex = 0;
    uint16_t lightmapIndex = 255;
    uint32_t staticBatchIndex = 0;
    // Larger is nearer the camera.
    float distance = 0.0f;
    // Along the view direction, positive in front of the camera.
    float distanceAlongView = 0.0f;
    VisibleNode* visibleNode = nullptr;
    Shader* shader = nullptr;
    uint32_t sortingKey = 0;
};
typedef dynamic_array<RenderObjectData> RenderObjectDataContainer;

// The sorting layer and the order within it that the sorting key packs.
inline int16_t RenderObjectSortingLayer(const RenderObjectData& o)
{
    return int16_t(o.sortingKey & 0xFFFFu);
}
inline int16_t RenderObjectSortingOrder(const RenderObjectData& o)
{
    return int16_t(o.sortingKey >> 16);
}

// A camera's render loop state, kept from frame to frame so the lists keep
// their storage.
struct RenderLoopContext
{
    static RenderLoopContext* Create(Camera& camera);
    // A null context is ignored.
    static void Destroy(RenderLoopContext* context);

    void PrepareFrame(bool dontRenderRenderables, bool hasReplacementShader);
    // Textures from the temporary pool, given back after the camera rendered.
    void AddTempTexture(RenderTexture* texture);
    void ReleaseTempTextures();
    // Runs the camera's image filters after the opaque queues or at the
    // end of the frame (a camera that wants its picture as a texture gets it
    // copied even without filters).
    void RenderImageFilters(RenderTexture* targetTexture, bool afterOpaque);

    Camera* camera = nullptr;
    CullResults* cullResults = nullptr;
    ShadowCullData* shadowCullData = nullptr;
    Matrix4x4f viewMatrix;
    Rectf targetRect{0, 0, 0, 0};
    Vector3f cameraPosition{0, 0, 0};
    bool sortByViewDepth = false;
    bool dontRenderRenderables = false;
    bool hasReplacementShader = false;
    int queueRangeStart = 0;
    int queueRangeEnd = 0;
    RenderObjectDataContainer opaqueObjects{kMemDynamicArray};
    RenderObjectDataContainer transparentObjects{kMemDynamicArray};
    ImageFilters imageFilters;
    // A growing list: callers register at most a few a render, but nothing
    // bounds them.
    std::vector<RenderTexture*> tempTextures;
};

// The active colour space is linear: colours are converted and sRGB writes on.
bool IsLinearColorSpace();

// One frame of the camera over its culled nodes, by the rendering path
// (0 vertex-lit, 1 forward, 2 light pre-pass).
void DoRenderLoop(RenderLoopContext& context, int renderPath, CullResults& cullResults, bool dontRenderRenderables);

// One object drawn with a replacement shader.
struct ReplacementRenderItem
{
    // Larger is nearer.
    float depthKey = 0.0f;
    int subShaderIndex = 0;
    Material* material = nullptr;
    VisibleNode* node = nullptr;
    Shader* shader = nullptr;
    int materialIndex = 0;
    uint32_t sortingKey = 0;

    // Sorting layer, then sorting order (both signed), then subshader
    // ascending, then nearest first.
    static bool Less(const ReplacementRenderItem& a, const ReplacementRenderItem& b);
};

// Appends the item unless the tag rules drop it: without a tag subshader 0;
// with one, the replacement subshader whose tag value matches the material
// shader's.
void AddReplacementRenderItem(dynamic_array<ReplacementRenderItem>& items, Material* material, Shader* shader,
                              int tagID, bool hasTag, VisibleNode* node, int materialIndex, uint32_t sortingKey,
                              float depthKey);
void RenderReplacementItems(dynamic_array<ReplacementRenderItem>& items, const Matrix4x4f& viewMatrix);
void RenderSceneShaderReplacement(dynamic_array<VisibleNode>& nodes, Shader* shader, const std::string& tag);
void RenderShaderReplacementObjects(RenderObjectDataContainer& objects, Shader* shader, const std::string& tag);

// Draws the objects into the camera's depth textures with the built-in
// depth shaders (depth by the camera's depth texture mode bit 0, unless
// skipped; depth and normals by bit 1), then sets the camera up again with
// set-up flags 2 (setupWithTarget) or 18. Nothing without a depth texture.
void RenderObjectsIntoDepthTextures(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                    RenderObjectDataContainer& objects, bool depthTextureAlone, bool skipDepthTexture,
                                    bool setupWithTarget);
