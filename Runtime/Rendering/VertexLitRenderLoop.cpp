// The vertex-lit path's loop: per object its vertex lights and suitable
// passes, one sort of all passes, then the walk that sets a pass up only when
// the state changes and runs the queue callbacks between objects.
#include "Runtime/Rendering/VertexLitRenderLoop.h"

#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ForwardRenderLoop.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/PerObjectLights.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderQueueCallbacks.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
int32_t MaterialIDOf(const RenderObjectData& o)
{
    return o.material != nullptr ? o.material->GetInstanceID() : 0;
}

// The keys both orders share after the distance of transparent objects: the
// first pass, the lightmap, static batches (ascending), the material slot
// outside static batches, the material and the pass. 0 when equal.
int CompareGrouping(const VertexLitPassEntry& a, const RenderObjectData& oa, const VertexLitPassEntry& b,
                    const RenderObjectData& ob)
{
    // First passes of all objects in a group come before any further pass, so later passes find
    // the first ones already drawn.
    if (a.IsFirstPass() != b.IsFirstPass())
        return a.IsFirstPass() ? -1 : 1;
    if (oa.lightmapIndex != ob.lightmapIndex)
        return oa.lightmapIndex < ob.lightmapIndex ? -1 : 1;
    const int32_t batchA = int32_t(oa.staticBatchIndex), batchB = int32_t(ob.staticBatchIndex);
    if (batchA != batchB)
        return batchA < batchB ? -1 : 1;
    // Batch index 0 marks an object outside static batches. Within a batch the slot is passed
    // over, so equal materials end up side by side even when they sit in different slots.
    if (batchA == 0 && oa.materialIndex != ob.materialIndex)
        return oa.materialIndex < ob.materialIndex ? -1 : 1;
    if (MaterialIDOf(oa) != MaterialIDOf(ob))
        return MaterialIDOf(oa) < MaterialIDOf(ob) ? -1 : 1;
    if (a.GetPassIndex() != b.GetPassIndex())
        return unsigned(a.GetPassIndex()) < unsigned(b.GetPassIndex()) ? -1 : 1;
    return 0;
}

// Orders pass entries by sorting layer, sorting order and queue, then weighs state changes against
// depth. Opaque passes are grouped by state first and go near to far within a group, while
// transparent ones go far to near first because blending depends on it, and are grouped only at
// equal distance. It refers to the object container, which must stay unchanged while sorting.
struct PassOrder
{
    const RenderObjectDataContainer& objects;
    bool opaque;

    bool operator()(const VertexLitPassEntry& a, const VertexLitPassEntry& b) const
    {
        const RenderObjectData& oa = objects[a.objectIndex];
        const RenderObjectData& ob = objects[b.objectIndex];
        if (RenderObjectSortingLayer(oa) != RenderObjectSortingLayer(ob))
            return RenderObjectSortingLayer(oa) < RenderObjectSortingLayer(ob);
        if (RenderObjectSortingOrder(oa) != RenderObjectSortingOrder(ob))
            return RenderObjectSortingOrder(oa) < RenderObjectSortingOrder(ob);
        if (oa.queue != ob.queue)
            return oa.queue < ob.queue;
        // Larger distances are nearer: transparent objects go far to near.
        if (!opaque && oa.distance != ob.distance)
            return oa.distance < ob.distance;
        if (const int order = CompareGrouping(a, oa, b, ob))
            return order < 0;
        if (opaque && oa.distance != ob.distance)
            return oa.distance > ob.distance;
        // Entries of one object differ in pass index and are told apart by the grouping, so this
        // last key settles ties between objects. That makes the result repeatable although the
        // sort is unstable.
        return a.objectIndex < b.objectIndex;
    }
};

// The count and the light pointers of one list in the light data.
int64_t VertexLightCount(const std::uint8_t* list)
{
    int64_t count = 0;
    std::memcpy(&count, list, sizeof(count));
    return count;
}
// A list is an 8-byte count followed directly by that many pointers.
const ActiveLight* const* VertexLights(const std::uint8_t* list)
{
    return reinterpret_cast<const ActiveLight* const*>(list + sizeof(int64_t));
}

// A lightmap index names a slot that holds a lightmap texture.
bool HasLightmapTexture(const LightmapSettings* settings, int index)
{
    if (settings == nullptr || index < 0 || size_t(index) >= settings->GetLightmaps().size())
        return false;
    return static_cast<Texture2D*>(settings->GetLightmaps()[size_t(index)].m_Lightmap) != nullptr;
}

} // namespace

// Tells whether a draw can reuse the pass set up for an earlier one. Cheap fields are compared
// first, and light lists by their pointers in order, so the same lights in another order count as
// different.
bool VertexLitRenderState::operator==(const VertexLitRenderState& o) const
{
    if (this == &o)
        return true;
    if (rendererType != o.rendererType || transformType != o.transformType || material != o.material ||
        shader != o.shader)
        return false;
    // A state without a light list equals nothing but itself, which is how a freshly constructed
    // previous state forces a new setup.
    if (lights == nullptr || o.lights == nullptr)
        return false;
    const int64_t count = VertexLightCount(lights);
    if (count != VertexLightCount(o.lights) ||
        std::memcmp(VertexLights(lights), VertexLights(o.lights), sizeof(const ActiveLight*) * size_t(count)) != 0)
        return false;
    if (subShaderIndex != o.subShaderIndex || passIndex != o.passIndex)
        return false;
    // Small differences are tolerated: fades of 0.50 and 0.55 count as equal, while 0.50 and
    // 0.5625 differ by exactly 0.0625 and do not.
    if (std::fabs(invScale - o.invScale) >= 1e-6f || std::fabs(lodFade - o.lodFade) >= 0.0625f)
        return false;
    return lightmapIndex == o.lightmapIndex && std::memcmp(lightmapST, o.lightmapST, sizeof(lightmapST)) == 0 &&
           customPropertiesHash == o.customPropertiesHash;
}

bool IsVertexLitPassSuitable(uint32_t currentOptions, uint32_t passOptions, int passType, bool lightmapped,
                             bool useRGBM)
{
    // The forward loop's vertex-lit mode applies the same rule.
    return IsForwardPassSuitable(currentOptions, passOptions, passType, lightmapped, useRGBM, true, false);
}

void DoVertexLitRenderLoop(RenderLoopContext& context, RenderObjectDataContainer& objects, bool opaque,
                           const ActiveLights& activeLights, bool linearLighting, bool clearFrameBuffer)
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    const uint32_t currentOptions = quality != nullptr && quality->GetCurrent().softVegetation ? 1u : 0u;
    // Both devices of this system lack RGBM lightmaps.
    const bool useRGBM = false;
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();

    const CullResults* cull = context.cullResults;

    dynamic_array<ForwardObjectData> objectData(kMemTempAlloc);
    objectData.reserve(objects.size());
    std::vector<std::uint8_t> lightData;
    // Room for a count and three lights per object is only an estimate; longer lists make the
    // vector grow.
    lightData.reserve(objects.size() * (sizeof(int64_t) + 3 * sizeof(const ActiveLight*)));
    dynamic_array<VertexLitPassEntry> passes(kMemTempAlloc);
    passes.reserve(objects.size());

    for (size_t i = 0; i < objects.size(); ++i)
    {
        RenderObjectData& object = objects[i];
        const VisibleNode& node = *object.visibleNode;
        // Every object gets an entry, even one skipped below, so that objectData and objects share
        // the same index in the drawing walk.
        objectData.push_back(ForwardObjectData());
        ForwardObjectData& data = objectData.back();
        const Prismal::IntShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
        if (runtime == nullptr)
            continue;
        const bool lightmapped = HasLightmapTexture(lightmaps, node.renderer->GetLightmapIndex());
        int subShader = object.subShaderIndex;
        // A sub-shader of -1 means none was chosen yet, so the shader's own choice for the
        // lightmapped or plain vertex-lit path is taken. The range check after it drops objects
        // whose shader has none.
        if (subShader == -1)
            subShader =
                runtime->pathSubShaders[lightmapped ? Prismal::kPathVertexLitLightmapped : Prismal::kPathVertexLit];
        if (subShader < 0 || subShader >= int(runtime->subShaders.size()))
            continue;
        const Prismal::SubShader& sub = *runtime->subShaders[size_t(subShader)];

        // An offset is kept rather than a pointer because lightData can still move in memory as
        // later objects append their lists.
        data.lightsOffset = int(lightData.size());
        data.subShaderIndex = subShader;
        int count = 0;
        const int* indices = cull != nullptr ? cull->GetNodeLights(node, count) : nullptr;
        AppendVertexLightList(lightData, indices, count, activeLights, node.worldAABB.m_Center);
        data.invScale = node.invScale;
        data.lodFade = node.lodFade;

        const auto suitable = [&](const Prismal::Pass& pass)
        {
            return IsVertexLitPassSuitable(currentOptions, pass.RequiresSoftVegetation() ? 1u : 0u, pass.GetLightMode(),
                                           lightmapped, useRGBM);
        };
        // It matters only whether there is more than one suitable pass, so counting stops at two.
        // The answer is needed before the first entry is built, hence the separate loop.
        int suitableCount = 0;
        for (const Prismal::Pass* pass : sub.passes)
        {
            if (suitable(*pass) && ++suitableCount == 2)
                break;
        }
        bool first = true;
        for (size_t p = 0; p < sub.passes.size(); ++p)
        {
            if (!suitable(*sub.passes[p]))
                continue;
            VertexLitPassEntry entry;
            entry.objectIndex = uint32_t(i);
            // The low 8 bits hold the pass index and the flags are added to it. If passes 1 and 2
            // of a sub-shader are suitable, the entries carry 1 with both flags and 2 with the
            // multi-pass flag alone.
            entry.data = uint32_t(p & 0xFFu) | (first ? VertexLitPassEntry::kFirstPass : 0u) |
                         (suitableCount >= 2 ? VertexLitPassEntry::kMultiPass : 0u);
            passes.push_back(entry);
            first = false;
        }
    }

    // std::sort is the unstable introsort the orders are defined for.
    std::sort(passes.begin(), passes.end(), PassOrder{objects, opaque});

    Camera& camera = *context.camera;
    const RenderTexture* target = camera.GetTargetTexture();
    // Conversion on write needs linear lighting and a target that takes it: the screen, or a
    // texture with sRGB access.
    const bool sRGBWrite = linearLighting && (target == nullptr || target->GetSRGBReadWrite());
    GfxDevice* device = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    if (device != nullptr)
    {
        device->SetViewMatrix(context.viewMatrix);
        device->SetSRGBWrite(sRGBWrite);
    }
    const ForwardRenderLoopHooks& hooks = ForwardRenderLoopLink::Current();
    if (clearFrameBuffer)
    {
        if (hooks.clearCamera != nullptr)
            hooks.clearCamera(camera);
        else
            camera.Clear();
    }

    RenderQueueCallbacks callbacks(context);
    int currentQueue = context.queueRangeStart;
    VertexLitRenderState previous;
    // Kept across iterations: a draw that needs no setup reuses the channels of the last pass set
    // up, and is skipped as well if that setup returned none.
    const ChannelAssigns* channels = nullptr;
    int setupCount = 0;
    Matrix4x4f identity;
    identity.SetIdentity();
    for (const VertexLitPassEntry& entry : passes)
    {
        RenderObjectData& object = objects[entry.objectIndex];
        const ForwardObjectData& data = objectData[entry.objectIndex];
        const VisibleNode& node = *object.visibleNode;
        BaseRenderer* renderer = node.renderer;
        // Sorting layer and order rank above the queue, so the queue can fall again during the
        // walk. Callbacks run only when it rises above the highest value reached, so none is
        // repeated.
        if (object.queue > currentQueue)
        {
            // The callbacks draw with their own state: the next pass sets up anew.
            callbacks.RunUpTo(object.queue);
            currentQueue = object.queue;
            previous = VertexLitRenderState();
        }

        const bool staticBatched = renderer->GetStaticBatchIndex() != 0;
        VertexLitRenderState state;
        state.rendererType = renderer->GetRendererType();
        state.transformType = int(node.transformType);
        state.invScale = data.invScale;
        state.lodFade = data.lodFade;
        state.material = object.material;
        state.shader = object.shader;
        state.subShaderIndex = data.subShaderIndex;
        state.passIndex = entry.GetPassIndex();
        // The pointer can be taken now because all lists have been appended and the vector no
        // longer grows.
        state.lights = lightData.data() + data.lightsOffset;
        state.lightmapIndex = renderer->GetLightmapIndex();
        // Static batches use a neutral tiling and offset, so renderers of one batch do not differ
        // by it and can share a setup.
        const Vector4f st = staticBatched ? Vector4f(1, 1, 0, 0) : renderer->GetLightmapTilingOffset();
        state.lightmapST[0] = st.x;
        state.lightmapST[1] = st.y;
        state.lightmapST[2] = st.z;
        state.lightmapST[3] = st.w;
        state.customPropertiesHash = renderer->GetCustomPropertiesHash();

        // An object of several passes outside a static batch is set up for each of its draws, even
        // if the state is equal.
        if ((!staticBatched && entry.IsMultiPass()) || !(state == previous))
        {
            // The previous state is replaced only on a new setup. A fade that creeps up in small
            // steps is thus measured against the one that was set up, and the tolerances cannot
            // add up unnoticed.
            previous = state;
            setupCount = 0;
        }
        else
            ++setupCount;

        if (device != nullptr)
        {
            // These values are set for every draw, so a fade that the comparison treats as equal
            // still reaches the device with its own value. The object's own matrix replaces the
            // identity right before it renders.
            device->SetWorldMatrix(identity);
            SetupRenderSettingsAmbientAndFog();
            SetupLODFade(*device, state.lodFade, state.invScale);
        }
        ApplyCustomPropertiesToMaterial(*renderer, object.material, object.shader, data.subShaderIndex);
        if (setupCount == 0)
        {
            // Lightmaps and lights go to the device before the pass is set, and only on a new
            // setup; following draws with an equal state rely on them still being in place.
            if (device != nullptr)
            {
                if (lightmaps != nullptr)
                    SetupLightmaps(*device, *lightmaps, state.lightmapIndex, state.lightmapST, true);
                SetupVertexLights(int(VertexLightCount(state.lights)), VertexLights(state.lights), *device);
            }
            channels = object.material->SetPassWithShader(state.passIndex, object.shader, data.subShaderIndex);
        }
        // Batching comes with the batch renderer; each draw goes out on its own.
        if (channels != nullptr)
        {
            SetWorldMatrixAndType(node.worldMatrix, state.transformType);
            renderer->Render(object.subsetIndex, *channels);
        }
    }

    if (device != nullptr)
    {
        // sRGB writing is switched off and the view matrix set again before the remaining
        // callbacks run, so they start from a known state. They run even when there was no pass to
        // draw.
        device->SetSRGBWrite(false);
        device->SetViewMatrix(context.viewMatrix);
    }
    callbacks.RunRest();
}
