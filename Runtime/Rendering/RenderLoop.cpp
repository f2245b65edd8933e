// The render loop core: from a camera's visible nodes to the two ordered
// hand-over lists of the path loops, and drawing with a replacement shader.
#include "Runtime/Rendering/RenderLoop.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ForwardRenderLoop.h"
#include "Runtime/Rendering/PrePassRenderLoop.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/VertexLitRenderLoop.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

#include <algorithm>
#include <cstring>

namespace
{
// Tests the exponent bits instead of comparing floats: all eight set means infinity or NaN. For
// 1.0f the bits are 0x3F800000, so the masked value differs from 0x7F800000 and the result is
// true; infinity is exactly 0x7F800000 and gives false.
bool IsFiniteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return (bits & 0x7F800000u) != 0x7F800000u;
}

// Computes just the third row of the matrix times the point, since elements 2, 6, 10 and 14 of the
// column-major array hold that row. Points in front of the camera come out negative, so a greater
// value means nearer.
float ViewZ(const Matrix4x4f& m, const Vector3f& c)
{
    return m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14];
}

// The material shader's value of the tag, over all its subshaders; -1 when
// it has none.
int MaterialShaderTag(const Shader* shader, int tagID)
{
    const Prismal::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetTag(tagID, false) : -1;
}

// Replacement rendering draws from the render manager's current camera.
Matrix4x4f CurrentCameraView()
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    Matrix4x4f view;
    // Identity is the fallback when there is no manager or current camera; depths are then plain
    // world z.
    view.SetIdentity();
    if (camera != nullptr)
        view = camera->GetWorldToCameraMatrix();
    return view;
}

// A subshader index within range yields that subshader's queue. Anything else, such as the -1
// passed for an object's own shader, yields the queue of the shader as a whole, and a shader
// without runtime data counts as geometry.
int ShaderQueue(const Shader* shader, int subShader)
{
    const Prismal::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return Prismal::kGeometryQueue;
    if (subShader >= 0 && subShader < int(runtime->subShaders.size()))
        return runtime->GetSubShaderRenderQueue(subShader);
    return runtime->renderQueue;
}
} // namespace

bool IsLinearColorSpace()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

// The caller owns the result and hands it back to Destroy. The camera is only pointed to, so it
// must outlive the context; PrepareFrame and RenderImageFilters use it without a null check.
RenderLoopContext* RenderLoopContext::Create(Camera& camera)
{
    RenderLoopContext* context = new RenderLoopContext();
    context->camera = &camera;
    return context;
}

void RenderLoopContext::Destroy(RenderLoopContext* context)
{
    delete context;
}

// Takes the camera's state once, so that the whole loop sorts and draws with the same view.
// DoRenderLoop calls it before filling the object lists, because it empties them.
void RenderLoopContext::PrepareFrame(bool dontRender, bool hasReplacement)
{
    viewMatrix = camera->GetWorldToCameraMatrix();
    cameraPosition = camera->GetPosition();
    targetRect = camera->GetPixelRect(true);
    const int sortMode = camera->GetTransparencySortMode();
    // Mode 2 forces sorting by view depth and mode 1 by distance from the camera position; any
    // other mode follows the projection, with orthographic cameras using view depth.
    sortByViewDepth = sortMode == 2 ? true : sortMode == 1 ? false : camera->GetOrthographic();
    dontRenderRenderables = dontRender;
    hasReplacementShader = hasReplacement;
    opaqueObjects.clear();
    transparentObjects.clear();
    // Only forgets the pointers and gives nothing back to the pool, so ReleaseTempTextures has to
    // run before the next frame is prepared.
    tempTextures.clear();
}

void RenderLoopContext::AddTempTexture(RenderTexture* texture)
{
    tempTextures.push_back(texture);
}

// Returns each listed texture to the pool, then empties the list so that a second call cannot
// return the same texture twice. Without a pool the list is still emptied, and the temporary grab
// textures are released either way.
void RenderLoopContext::ReleaseTempTextures()
{
    if (RenderTextureTempPool* pool = GetRenderTextureTempPool())
        for (RenderTexture* texture : tempTextures)
            pool->ReleaseTempBuffer(texture);
    tempTextures.clear();
    Prismal::ReleaseTemporaryGrabTextures();
}

void RenderLoopContext::RenderImageFilters(RenderTexture* targetTexture, bool afterOpaque)
{
    const bool wantsTexture = camera->NeedsImageFilterTexture();
    // Stays false when there are no filters, since the camera is asked about the back buffer only
    // if some exist.
    bool intoBackBuffer = false;
    if (!imageFilters.IsEmpty())
    {
        intoBackBuffer = camera->RendersIntoBackBuffer(wantsTexture);
        if (intoBackBuffer)
        {
            // When the camera drew straight into the back buffer, the filters have no texture to
            // read yet, so the picture is first copied from the screen into their input.
            RenderTexture* grab =
                afterOpaque ? imageFilters.GetFirstTexture() : imageFilters.GetSourceTexture(wantsTexture, true);
            if (grab != nullptr)
            {
                RectInt rect;
                RectfToRectInt(camera->GetPixelRect(false), rect);
                // The copy is clamped to the texture: a rectangle 1920 wide and a texture 1024
                // wide copy 1024 columns.
                grab->GrabPixels(rect.x, rect.y, std::min(rect.width, grab->GetWidth()),
                                 std::min(rect.height, grab->GetHeight()));
                grab->SetVerticalTexelSizeSign(false);
            }
        }
    }
    imageFilters.DoRender(targetTexture, wantsTexture, afterOpaque, intoBackBuffer, camera->IsUsingHDR());
    // A camera without filter textures keeps drawing into its own target.
    if (afterOpaque && !intoBackBuffer)
    {
        if (RenderTexture* source = imageFilters.GetSourceTexture(wantsTexture, false))
            camera->SetCurrentTargetTexture(source);
    }
}

// Builds one object per renderer and material slot, splits them by queue, then draws opaque
// objects, skybox, after-opaque filters and transparent objects in that order. The objects store
// pointers into cullResults.nodes, so that array must not be resized or freed while the lists are
// in use.
void DoRenderLoop(RenderLoopContext& context, int renderPath, CullResults& cullResults, bool dontRenderRenderables)
{
    context.cullResults = &cullResults;
    context.shadowCullData = cullResults.shadowCullData;
    Shader* replacement = cullResults.replacementShader;
    context.PrepareFrame(dontRenderRenderables, replacement != nullptr);

    const bool matchByTag = replacement != nullptr && cullResults.replacementHasTag;
    const int tagID = cullResults.replacementTagID;
    // With a replacement shader but no tag, its first subshader is used for each object; -1 means
    // that no subshader has been fixed.
    const int noTagSubShader = replacement != nullptr ? 0 : -1;

    for (VisibleNode& node : cullResults.nodes)
    {
        // A node whose inverse scale is infinite or NaN is dropped with all its materials.
        if (!IsFiniteFloat(node.invScale))
            continue;
        const Vector3f& c = node.worldAABB.m_Center;
        const float z = ViewZ(context.viewMatrix, c);
        // In both modes a greater value is nearer. For a centre 3 units ahead and 4 to the side,
        // view depth gives -3, while distance mode gives -(9 + 16) = -25. The squared length keeps
        // the order without a square root.
        float d;
        if (context.sortByViewDepth)
            d = z;
        else
        {
            const Vector3f delta = c - context.cameraPosition;
            d = -Dot(delta, delta);
        }
        BaseRenderer* renderer = node.renderer;
        const float bias = renderer->GetSortBias();
        const int count = renderer->GetMaterialCount();
        const uint32_t staticBatch = renderer->GetStaticBatchIndex();
        for (int i = 0; i < count; ++i)
        {
            Material* material = renderer->GetMaterial(i);
            // An empty material slot is still drawn, with the default material.
            if (material == nullptr)
                material = Material::GetDefault();
            Shader* shader = material != nullptr ? material->GetShader() : nullptr;
            int subShader = noTagSubShader;
            if (matchByTag)
            {
                // With tag matching, an object is left out of both lists when its own shader lacks
                // the tag or when no replacement subshader carries the same value.
                const int value = MaterialShaderTag(shader, tagID);
                if (value < 0)
                    continue;
                subShader = replacement->FindSubShaderWithTag(tagID, value);
                if (subShader < 0)
                    continue;
            }
            // A custom queue on the material wins, even over a replacement shader. Only a negative
            // one falls through to the queue of the replacement's chosen subshader or, without a
            // replacement, of the material's shader.
            int queue = material != nullptr ? material->GetCustomRenderQueue() : -1;
            if (queue < 0)
                queue = replacement != nullptr ? ShaderQueue(replacement, subShader) : ShaderQueue(shader, -1);
            RenderObjectData object;
            object.material = material;
            object.queue = int16_t(queue);
            object.subsetIndex = uint16_t(renderer->GetSubsetIndex(i));
            object.subShaderIndex = int16_t(subShader);
            object.materialIndex = uint16_t(i);
            object.lightmapIndex = renderer->GetLightmapIndex();
            object.staticBatchIndex = staticBatch;
            // A positive bias makes the object sort as if farther away: -25 with a bias of 2
            // becomes -27.
            object.distance = d - bias;
            // Positive in front of the camera, and independent of both the sort mode and the bias.
            object.distanceAlongView = -z;
            object.visibleNode = &node;
            object.shader = replacement != nullptr ? replacement : shader;
            object.sortingKey = renderer->GetSortingKey();
            (queue <= kOpaqueQueueLast ? context.opaqueObjects : context.transparentObjects).push_back(object);
        }
    }

    const bool linear = IsLinearColorSpace();
    Camera& camera = *context.camera;

    context.queueRangeStart = 0;
    // The end is exclusive, matching the <= test that filled the opaque list; the transparent
    // range later starts at this same value, so no queue falls between the two.
    context.queueRangeEnd = kOpaqueQueueLast + 1;
    // Only the pre-pass path fills this. On the other paths the textures stay null, and the depth
    // texture call at the end returns at once.
    PrePassOutput prePass;
    switch (renderPath)
    {
    case Camera::kRenderPathPrePass:
    {
        // Collects the opaque objects the pre-pass could not draw. They go through the forward
        // loop with the main shadow map already made, and are then added to the depth-normals
        // texture; the depth texture itself is skipped for them.
        RenderObjectDataContainer leftOver(kMemTempAlloc);
        DoPrePassRenderLoop(context, context.opaqueObjects, cullResults.activeLights, linear, leftOver, prePass);
        if (!leftOver.empty())
        {
            DoForwardRenderLoop(context, leftOver, true, true, prePass.mainShadowMap, cullResults.activeLights, linear,
                                false);
            RenderObjectsIntoDepthTextures(camera, prePass.depthTexture, prePass.depthNormalsTexture, leftOver,
                                           prePass.depthTextureAlone, true, true);
        }
        break;
    }
    case Camera::kRenderPathForward:
        DoForwardRenderLoop(context, context.opaqueObjects, true, false, nullptr, cullResults.activeLights, linear,
                            true);
        break;
    // Any path other than pre-pass and forward is drawn vertex lit, and the transparent objects
    // below make the same choice.
    default:
        DoVertexLitRenderLoop(context, context.opaqueObjects, true, cullResults.activeLights, linear, true);
        break;
    }

    // sRGB writing is switched on around the skybox alone, and only in linear colour space.
    if (IsGfxDevice())
        GetGfxDevice().SetSRGBWrite(linear);
    camera.RenderSkybox();
    if (IsGfxDevice())
        GetGfxDevice().SetSRGBWrite(false);

    // Must come after the skybox and before the transparent objects: the filters see the finished
    // opaque picture, and the call may change the camera's current target, which the later drawing
    // then uses.
    context.RenderImageFilters(camera.GetTargetTexture(), true);

    context.queueRangeStart = kOpaqueQueueLast + 1;
    context.queueRangeEnd = kTransparentQueueEnd;
    if (renderPath == Camera::kRenderPathForward || renderPath == Camera::kRenderPathPrePass)
        DoForwardRenderLoop(context, context.transparentObjects, false, false, nullptr, cullResults.activeLights, linear,
                            false);
    else
        DoVertexLitRenderLoop(context, context.transparentObjects, false, cullResults.activeLights, linear, false);

    RenderObjectsIntoDepthTextures(camera, prePass.depthTexture, prePass.depthNormalsTexture,
                                   context.transparentObjects, prePass.depthTextureAlone, false, false);

    // The cull results belong to the caller, so the context does not keep pointers to them past
    // this call.
    context.cullResults = nullptr;
    context.shadowCullData = nullptr;
}

void RenderObjectsIntoDepthTextures(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                    RenderObjectDataContainer& objects, bool depthTextureAlone, bool skipDepthTexture,
                                    bool setupWithTarget)
{
    if (depthTexture == nullptr || objects.empty())
        return;
    // Either way the camera's render target is set up again after each draw; setupWithTarget only
    // leaves out the final-target flag.
    const int setupFlags = setupWithTarget ? Camera::kRenderFlagSetRenderTarget
                                           : Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagSetRenderTargetFinal;
    // Read before anything is drawn, because drawInto changes the active targets. Both textures
    // can then be drawn against the same depth surface, the one the camera has been rendering
    // with; without a target texture that is the back buffer's.
    RenderTexture* current = camera.GetCurrentTargetTexture();
    RenderSurfaceHandle currentDepth = current != nullptr ? current->GetDepthSurfaceHandle()
                                                          : (IsGfxDevice() ? GetGfxDevice().GetBackBufferDepthSurface()
                                                                           : nullptr);
    // Binds the texture, draws the objects with the given shader and restores the camera's setup.
    // A texture bound alone uses its own surfaces; otherwise its colour surface is paired with the
    // camera's current depth. Objects whose shader has no RenderType value matching a subshader
    // are not drawn.
    const auto drawInto = [&](RenderTexture* texture, Shader* shader, bool alone)
    {
        if (alone)
            RenderTexture::SetActive(texture);
        else
        {
            RenderSurfaceHandle color = texture->GetColorSurfaceHandle();
            RenderTexture::SetActiveTargets(1, &color, currentDepth, texture, 0, -1, 0);
        }
        RenderShaderReplacementObjects(objects, shader, "RenderType");
        camera.SetupRender(setupFlags);
    };
    // The depth texture needs native depth texture support and a camera that asks for it; the
    // depth-normals texture below needs only the camera's request.
    if (!skipDepthTexture && GetGraphicsCaps().hasNativeDepthTexture &&
        (camera.GetDepthTextureMode() & Camera::kDepthTexDepthBit) != 0)
    {
        if (Shader* shader = Camera::GetDepthTextureShader())
            drawInto(depthTexture, shader, depthTextureAlone);
    }
    if (depthNormalsTexture != nullptr && (camera.GetDepthTextureMode() & Camera::kDepthTexDepthNormalsBit) != 0)
    {
        if (Shader* shader = Camera::GetDepthNormalsTextureShader())
            drawInto(depthNormalsTexture, shader, false);
    }
}

bool ReplacementRenderItem::Less(const ReplacementRenderItem& a, const ReplacementRenderItem& b)
{
    // The key packs two signed 16-bit numbers, the sorting layer in the low half and the order in
    // the high half. The casts restore the sign: 0xFFFF0002 is layer 2 with order -1 and sorts
    // before 0x00000002, layer 2 with order 0. Comparing the raw keys would get this wrong.
    const int16_t layerA = int16_t(a.sortingKey & 0xFFFFu), layerB = int16_t(b.sortingKey & 0xFFFFu);
    if (layerA != layerB)
        return layerA < layerB;
    const int16_t orderA = int16_t(a.sortingKey >> 16), orderB = int16_t(b.sortingKey >> 16);
    if (orderA != orderB)
        return orderA < orderB;
    if (a.subShaderIndex != b.subShaderIndex)
        return a.subShaderIndex < b.subShaderIndex;
    // The greater key goes first, which is nearest first: -3 is drawn before -25.
    return a.depthKey > b.depthKey;
}

// Appends at most one item. It adds nothing if neither the material nor a default exists, or if
// tag matching finds no subshader; without a tag, subshader 0 is taken. The item holds plain
// pointers, so node, material and shader must live until RenderReplacementItems has finished.
void AddReplacementRenderItem(dynamic_array<ReplacementRenderItem>& items, Material* material, Shader* shader,
                              int tagID, bool hasTag, VisibleNode* node, int materialIndex, uint32_t sortingKey,
                              float depthKey)
{
    if (material == nullptr)
        material = Material::GetDefault();
    if (material == nullptr)
        return;
    int subShader = 0;
    if (hasTag)
    {
        const int value = MaterialShaderTag(material->GetShader(), tagID);
        if (value < 0)
            return;
        subShader = shader->FindSubShaderWithTag(tagID, value);
        if (subShader < 0)
            return;
    }
    ReplacementRenderItem item;
    item.depthKey = depthKey;
    item.subShaderIndex = subShader;
    item.material = material;
    item.node = node;
    item.shader = shader;
    item.materialIndex = materialIndex;
    item.sortingKey = sortingKey;
    items.push_back(item);
}

// Reorders the caller's list in place, then draws it. The view matrix should be the one the depth
// keys were based on, which is why both callers fetch it once and pass it along.
void RenderReplacementItems(dynamic_array<ReplacementRenderItem>& items, const Matrix4x4f& viewMatrix)
{
    // std::sort is the unstable introsort the order asks for.
    std::sort(items.begin(), items.end(), &ReplacementRenderItem::Less);
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(viewMatrix);
    for (ReplacementRenderItem& item : items)
    {
        device.SetInverseScale(1.0f);
        BaseRenderer* renderer = item.node->renderer;
        // Per-renderer properties are applied before the passes are set, so that each pass is set
        // up with them in place.
        ApplyCustomPropertiesToMaterial(*renderer, item.material, item.shader, item.subShaderIndex);
        const Prismal::IntShader* runtime = item.shader->GetRuntimeShader();
        // Also catches untagged items, whose index 0 was never checked against the number of
        // subshaders.
        if (runtime == nullptr || item.subShaderIndex >= int(runtime->subShaders.size()))
            continue;
        const int passes = int(runtime->subShaders[size_t(item.subShaderIndex)]->passes.size());
        for (int pass = 0; pass < passes; ++pass)
        {
            // A pass that yields no channels is skipped, and the item's remaining passes are still
            // tried.
            const ChannelAssigns* channels = item.material->SetPassWithShader(pass, item.shader, item.subShaderIndex);
            if (channels == nullptr)
                continue;
            SetWorldMatrixAndType(item.node->worldMatrix, int(item.node->transformType));
            renderer->Render(renderer->GetSubsetIndex(item.materialIndex), *channels);
        }
    }
}

// Draws straight from visible nodes, one item per material slot. The depth key is always view z
// here, without the renderer's sort bias or the camera's sort mode.
void RenderSceneShaderReplacement(dynamic_array<VisibleNode>& nodes, Shader* shader, const std::string& tag)
{
    const int tagID = Prismal::GetShaderTagID(tag);
    const bool hasTag = !tag.empty();
    const Matrix4x4f view = CurrentCameraView();
    dynamic_array<ReplacementRenderItem> items(kMemTempAlloc);
    // Only a starting guess, as the list grows when needed; three nodes reserve nothing.
    items.reserve(nodes.size() / 4);
    for (VisibleNode& node : nodes)
    {
        const float z = ViewZ(view, node.worldAABB.m_Center);
        BaseRenderer* renderer = node.renderer;
        for (int i = 0; i < renderer->GetMaterialCount(); ++i)
            AddReplacementRenderItem(items, renderer->GetMaterial(i), shader, tagID, hasTag, &node, i,
                                     renderer->GetSortingKey(), z);
    }
    RenderReplacementItems(items, view);
}

// The same drawing for objects that DoRenderLoop has already listed. It reuses their stored
// distance, so the sort mode and bias do count here, and it finds the material again through the
// slot index, with empty slots falling back to the default material.
void RenderShaderReplacementObjects(RenderObjectDataContainer& objects, Shader* shader, const std::string& tag)
{
    const int tagID = Prismal::GetShaderTagID(tag);
    const bool hasTag = !tag.empty();
    const Matrix4x4f view = CurrentCameraView();
    dynamic_array<ReplacementRenderItem> items(kMemTempAlloc);
    items.reserve(objects.size() / 4);
    for (RenderObjectData& object : objects)
    {
        BaseRenderer* renderer = object.visibleNode->renderer;
        AddReplacementRenderItem(items, renderer->GetMaterial(object.materialIndex), shader, tagID, hasTag,
                                 object.visibleNode, object.materialIndex, renderer->GetSortingKey(), object.distance);
    }
    RenderReplacementItems(items, view);
}
