// The forward path's loop: per object its lights and suitable passes, one
// sort of all passes, then the walk that sets passes up only when the state
// changes and runs the render manager's queue callbacks between objects.
#include "Runtime/Rendering/ForwardRenderLoop.h"

#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/BatchRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Shadows/ForwardShadows.h"
#include "Runtime/Rendering/Shadows/ShadowKeywords.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

namespace
{
int16_t SortingLayer(uint32_t key)
{
    return int16_t(key & 0xFFFFu);
}
int16_t SortingOrder(uint32_t key)
{
    return int16_t(key >> 16);
}

// Unsigned keys that order as the values do.
uint64_t OrderedInt16(int v)
{
    return uint64_t(uint16_t(v + 0x8000));
}
uint64_t OrderedInt32(int32_t v)
{
    return uint64_t(uint32_t(v) ^ 0x80000000u);
}
uint64_t OrderedFloat(float v)
{
    // Both zeros are one distance.
    const uint32_t bits = std::bit_cast<uint32_t>(v == 0.0f ? 0.0f : v);
    return uint64_t((bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u);
}

// A pass's place in the draw order, packed into words compared in turn:
// ascending by sorting layer, sorting order and queue; transparent passes
// then far to near; then first passes before further ones, by lightmap,
// static batches before dynamic ones (the higher batch first), by material
// slot outside static batches, by shader, by material and by pass; opaque
// passes then near to far; the object's index last, so that the order is
// total.
constexpr size_t kSortWords = 5;
struct PassSortKey
{
    uint64_t words[kSortWords];
    uint32_t objectIndex;
    uint32_t entryIndex;
};

PassSortKey MakePassSortKey(const RenderPassEntry& entry, uint32_t entryIndex, const RenderObjectData& object,
                            bool opaque)
{
    const uint64_t staticBatchDescending = ~OrderedInt32(int32_t(object.staticBatchIndex)) & 0xFFFFFFFFu;
    const uint64_t materialSlot = object.staticBatchIndex == 0 ? object.materialIndex : 0u;
    const int32_t shaderID = object.shader != nullptr ? object.shader->GetInstanceID() : 0;
    const int32_t materialID = object.material != nullptr ? object.material->GetInstanceID() : 0;
    PassSortKey key;
    key.words[0] = OrderedInt16(SortingLayer(object.sortingKey)) << 32 |
                   OrderedInt16(SortingOrder(object.sortingKey)) << 16 | OrderedInt16(object.queue);
    key.words[1] = (opaque ? 0u : OrderedFloat(object.distance)) << 32 | uint64_t(entry.IsFirstPass() ? 0u : 1u) << 31 |
                   uint64_t(object.lightmapIndex) << 15;
    key.words[2] = staticBatchDescending << 32 | materialSlot;
    key.words[3] = OrderedInt32(shaderID) << 32 | OrderedInt32(materialID);
    key.words[4] = uint64_t(entry.GetPassIndex()) << 32 | (opaque ? ~OrderedFloat(object.distance) & 0xFFFFFFFFu : 0u);
    key.objectIndex = entry.objectIndex;
    key.entryIndex = entryIndex;
    return key;
}

// The words of the keys that differ between any two of them, in comparison
// order. A word all keys share decides no comparison, and scenes of one
// queue, material and shader share all but the last.
struct VaryingWords
{
    uint8_t index[kSortWords];
    uint8_t count = 0;

    explicit VaryingWords(const dynamic_array<PassSortKey>& keys)
    {
        for (size_t w = 0; w < kSortWords; ++w)
        {
            const uint64_t first = keys.empty() ? 0u : keys[0].words[w];
            const bool varies =
                std::any_of(keys.begin(), keys.end(), [&](const PassSortKey& key) { return key.words[w] != first; });
            if (varies)
                index[count++] = uint8_t(w);
        }
    }

    // Ascending by the varying words in turn, then by the object's index.
    bool Less(const PassSortKey& a, const PassSortKey& b) const
    {
        for (uint8_t i = 0; i < count; ++i)
        {
            const size_t w = index[i];
            if (a.words[w] != b.words[w])
                return a.words[w] < b.words[w];
        }
        return a.objectIndex < b.objectIndex;
    }
};

// The passes in draw order.
void SortPasses(dynamic_array<RenderPassEntry>& passes, const RenderObjectDataContainer& objects, bool opaque)
{
    dynamic_array<PassSortKey> keys(kMemTempAlloc);
    keys.reserve(passes.size());
    for (size_t i = 0; i < passes.size(); ++i)
        keys.push_back(MakePassSortKey(passes[i], uint32_t(i), objects[passes[i].objectIndex], opaque));
    const VaryingWords varying(keys);
    std::sort(keys.begin(), keys.end(),
              [&varying](const PassSortKey& a, const PassSortKey& b) { return varying.Less(a, b); });
    dynamic_array<RenderPassEntry> unsorted(kMemTempAlloc);
    unsorted.reserve(passes.size());
    for (const RenderPassEntry& entry : passes)
        unsorted.push_back(entry);
    for (size_t i = 0; i < keys.size(); ++i)
        passes[i] = unsorted[keys[i].entryIndex];
}

// Runs the render manager's queue callbacks in key order from next on while
// their key is at most (or, with below, under) the limit.
void RunQueueCallbacks(std::multimap<int, CameraRenderable*>::const_iterator& next,
                       const std::multimap<int, CameraRenderable*>::const_iterator& end, int limit, bool below,
                       Camera& camera)
{
    while (next != end && (below ? next->first < limit : next->first <= limit))
    {
        next->second->RenderRenderable(camera);
        ++next;
    }
}

// Whether two set-ups agree in all but their lights.
bool SameSetUpButLights(const ForwardRenderState& a, const ForwardRenderState& b)
{
    return a.rendererType == b.rendererType && a.transformType == b.transformType && a.material == b.material &&
           a.shader == b.shader && a.subShaderIndex == b.subShaderIndex && a.passType == b.passType &&
           a.passIndex == b.passIndex && std::fabs(a.invScale - b.invScale) < 1e-6f &&
           std::fabs(a.lodFade - b.lodFade) < 0.0625f && a.receiveShadows == b.receiveShadows &&
           a.lightmapIndex == b.lightmapIndex && std::memcmp(a.lightmapST, b.lightmapST, sizeof(a.lightmapST)) == 0 &&
           a.customPropertiesHash == b.customPropertiesHash;
}

bool SameLights(const ForwardLightsBlock* x, const ForwardLightsBlock* y)
{
    if (x == nullptr || y == nullptr)
        return false;
    const ForwardLightsBlock& a = *x;
    const ForwardLightsBlock& b = *y;
    if (a.mainLight != b.mainLight || a.vertexLightCount != b.vertexLightCount || a.addLightCount != b.addLightCount)
        return false;
    const int pointers = a.addLightCount + a.vertexLightCount;
    if (std::memcmp(a.GetLights(), b.GetLights(), sizeof(const ActiveLight*) * size_t(pointers)) != 0)
        return false;
    if (std::memcmp(a.sh, b.sh, sizeof(a.sh)) != 0)
        return false;
    return std::fabs(a.lastAddLightBlend - b.lastAddLightBlend) < 1e-6f &&
           std::fabs(a.lastVertexLightBlend - b.lastVertexLightBlend) < 1e-6f;
}

// A base pass set-up that keeps the pass applied last: the LOD fade values
// (draws in between may have changed the inverse scale), the object's lights
// and the pass's program values. False when the pass needs its full set-up.
bool ReapplyBaseLights(const ForwardRenderState& state, const ForwardLightsBlock& lights, Material& material,
                       Shader* shader, int subShaderIndex, GfxDevice& device, const ChannelAssigns*& channels)
{
    SetupLODFade(device, state.lodFade, state.invScale);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity);
    SetupForwardBaseLights(lights, device);
    const ChannelAssigns* reapplied = nullptr;
    if (!material.ReapplyPassProgramValues(state.passIndex, shader, subShaderIndex, reapplied))
        return false;
    channels = reapplied;
    return true;
}
} // namespace

bool ForwardRenderState::operator==(const ForwardRenderState& o) const
{
    return this == &o || (SameSetUpButLights(*this, o) && SameLights(lights, o.lights));
}

bool IsForwardPassSuitable(uint32_t currentOptions, uint32_t passOptions, int passType, bool lightmapped, bool useRGBM,
                           bool vertexLitMode, bool hasAdditiveLights)
{
    if ((currentOptions & passOptions) != passOptions)
        return false;
    if (vertexLitMode)
    {
        switch (passType)
        {
        case Prismal::kLightModeAlways:
            return true;
        case Prismal::kLightModeVertex:
            return !lightmapped;
        case Prismal::kLightModeVertexLM:
            return lightmapped && !useRGBM;
        case Prismal::kLightModeVertexLMRGBM:
            return lightmapped && useRGBM;
        default:
            return false;
        }
    }
    switch (passType)
    {
    case Prismal::kLightModeAlways:
    case Prismal::kLightModeForwardBase:
        return true;
    case Prismal::kLightModeForwardAdd:
        return hasAdditiveLights;
    default:
        return false;
    }
}

void DoForwardRenderLoop(RenderLoopContext& context, RenderObjectDataContainer& objects, bool opaque,
                         bool disableDynamicBatching, RenderTexture* existingShadowMap,
                         const ActiveLights& activeLights, bool linearLighting, bool clearFrameBuffer)
{
    // Only a device that collects shadows in screen space hands one in; the
    // GLES devices draw the main light's map themselves.
    (void)existingShadowMap;
    const QualitySettings* quality = GetQualitySettingsPtr();
    const int pixelLightCount = quality != nullptr ? quality->GetCurrent().pixelLightCount : 0;
    const uint32_t currentOptions = quality != nullptr && quality->GetCurrent().softVegetation ? 1u : 0u;
    const bool useRGBM = false;

    ColorRGBAf ambient = GetRenderSettingsAmbientLight();
    if (linearLighting)
        ambient = GammaToLinear(ambient);
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    const bool dualLightmaps =
        lightmaps != nullptr && lightmaps->GetLightmapsMode() == LightmapSettings::kDualLightmapsMode;

    const CullResults* cull = context.cullResults;

    dynamic_array<ForwardObjectData> objectData(kMemTempAlloc);
    objectData.reserve(objects.size());
    std::vector<std::uint8_t> lightData;
    lightData.reserve(objects.size() * (sizeof(ForwardLightsBlock) + 3 * sizeof(const ActiveLight*)));
    dynamic_array<RenderPassEntry> passes(kMemTempAlloc);
    passes.reserve(objects.size());
    ForwardLightsScratch lightsScratch;
    ForwardShadows shadows(context.shadowCullData, context.viewMatrix, opaque, objects.size());

    for (size_t i = 0; i < objects.size(); ++i)
    {
        RenderObjectData& object = objects[i];
        BaseRenderer* renderer = object.visibleNode->renderer;
        const bool lightmapped = renderer->GetLightmapIndex() < BaseRenderer::kLightmapIndexNotReal;
        objectData.push_back(ForwardObjectData());
        ForwardObjectData& data = objectData.back();
        const Prismal::IntShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
        if (runtime == nullptr)
            continue;
        int subShader = object.subShaderIndex;
        bool vertexLitMode = false;
        if (subShader == -1)
        {
            subShader = runtime->pathSubShaders[Prismal::kPathForward];
            if (subShader == -1)
            {
                vertexLitMode = true;
                subShader =
                    runtime->pathSubShaders[lightmapped ? Prismal::kPathVertexLitLightmapped : Prismal::kPathVertexLit];
            }
        }
        if (subShader < 0 || subShader >= int(runtime->subShaders.size()))
            continue;
        const Prismal::SubShader& sub = *runtime->subShaders[size_t(subShader)];
        const bool noAdditivePass = !vertexLitMode && !sub.hasForwardAdd;

        data.lightsOffset = int(lightData.size());
        data.subShaderIndex = subShader;
        int count = 0;
        const int* indices = cull != nullptr ? cull->GetNodeLights(*object.visibleNode, count) : nullptr;
        PerObjectLightNode lightNode;
        lightNode.transform = object.visibleNode;
        lightNode.layer = uint32_t(object.visibleNode->layer);
        lightNode.rendererType = renderer->GetRendererType();
        AppendForwardLightsBlock(lightData, indices, count, activeLights, lightNode, lightmapped, dualLightmaps,
                                 vertexLitMode, pixelLightCount, !noAdditivePass, ambient, lightsScratch);
        shadows.AddObject(i, *renderer, object.visibleNode->worldAABB,
                          GetForwardLightsBlock(lightData, size_t(data.lightsOffset)), sub.forwardAddShadows);
        data.invScale = object.visibleNode->invScale;
        data.lodFade = object.visibleNode->lodFade;

        const bool hasAdditive = GetForwardLightsBlock(lightData, size_t(data.lightsOffset)).addLightCount > 0;
        int suitable = 0;
        for (const Prismal::Pass* pass : sub.passes)
        {
            if (IsForwardPassSuitable(currentOptions, pass->RequiresSoftVegetation() ? 1u : 0u, pass->GetLightMode(),
                                      lightmapped, useRGBM, vertexLitMode, hasAdditive) &&
                ++suitable == 2)
                break;
        }
        bool first = true;
        for (size_t p = 0; p < sub.passes.size(); ++p)
        {
            const Prismal::Pass* pass = sub.passes[p];
            const int type = pass->GetLightMode();
            if (!IsForwardPassSuitable(currentOptions, pass->RequiresSoftVegetation() ? 1u : 0u, type, lightmapped,
                                       useRGBM, vertexLitMode, hasAdditive))
                continue;
            RenderPassEntry entry;
            entry.objectIndex = uint32_t(i);
            entry.data = uint32_t(p & 0xFFu) | (uint32_t(type & 0xFF) << 8) |
                         (first ? RenderPassEntry::kFirstPass : 0u) |
                         (suitable >= 2 ? RenderPassEntry::kMultiPass : 0u);
            passes.push_back(entry);
            first = false;
        }
    }

    // std::sort is the unstable introsort the orders are defined for.
    SortPasses(passes, objects, opaque);

    Camera& camera = *context.camera;
    const RenderTexture* target = camera.GetTargetTexture();
    const bool sRGBWrite = linearLighting && (target == nullptr || target->GetSRGBReadWrite());

    shadows.RenderMaps(camera);
    // Only a receiver's set-up switches the shadow keywords on, and its draw off again.
    SetNoShadowKeywords();
    GfxDevice* device = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    if (device != nullptr)
    {
        device->SetViewMatrix(context.viewMatrix);
        device->SetSRGBWrite(sRGBWrite);
    }
    if (clearFrameBuffer)
    {
        const ForwardRenderLoopHooks& hooks = ForwardRenderLoopLink::Current();
        if (hooks.clearCamera != nullptr)
            hooks.clearCamera(camera);
        else
            camera.Clear();
    }

    static const std::multimap<int, CameraRenderable*> kNoCallbacks;
    RenderManager* manager = GetRenderManagerPtr();
    const std::multimap<int, CameraRenderable*>& callbacks =
        manager != nullptr && !context.dontRenderRenderables ? manager->GetRenderCallbacks() : kNoCallbacks;
    auto nextCallback = callbacks.lower_bound(context.queueRangeStart);
    int currentQueue = context.queueRangeStart;

    ForwardRenderState previous;
    // The last set-up is a base pass that applied and nothing but draws ran since.
    bool baseSetUpStands = false;
    BatchRenderer batch;
    const ChannelAssigns* channels = nullptr;
    const int viewport[4] = {int(context.targetRect.x), int(context.targetRect.y), int(context.targetRect.width),
                             int(context.targetRect.height)};
    const int noScissor[4] = {0, 0, 0, 0};
    // The walk visits the objects in draw order, not in memory order: the
    // renderers of the passes a few steps ahead are fetched early.
    constexpr size_t kFetchAhead = 4;
    for (size_t p = 0; p < passes.size(); ++p)
    {
        if (p + kFetchAhead < passes.size())
            __builtin_prefetch(objects[passes[p + kFetchAhead].objectIndex].visibleNode->renderer);
        const RenderPassEntry& entry = passes[p];
        RenderObjectData& object = objects[entry.objectIndex];
        const ForwardObjectData& data = objectData[entry.objectIndex];
        VisibleNode& node = *object.visibleNode;
        BaseRenderer* renderer = node.renderer;
        if (object.queue > currentQueue)
        {
            batch.Flush();
            RunQueueCallbacks(nextCallback, callbacks.end(), object.queue, false, camera);
            currentQueue = object.queue;
            baseSetUpStands = false;
        }
        const ForwardLightsBlock& block = GetForwardLightsBlock(lightData, size_t(data.lightsOffset));
        ForwardRenderState state;
        state.rendererType = renderer->GetRendererType();
        state.transformType = int(node.transformType);
        state.invScale = data.invScale;
        state.lodFade = data.lodFade;
        state.material = object.material;
        state.shader = object.shader;
        state.subShaderIndex = data.subShaderIndex;
        state.passType = entry.GetPassType();
        state.passIndex = entry.GetPassIndex();
        state.lights = &block;
        state.receiveShadows = shadows.Receives(entry.objectIndex, *renderer) ? 1 : 0;
        state.lightmapIndex = renderer->GetLightmapIndex();
        const Vector4f st =
            renderer->GetStaticBatchIndex() != 0 ? Vector4f(1, 1, 0, 0) : renderer->GetLightmapTilingOffset();
        state.lightmapST[0] = st.x;
        state.lightmapST[1] = st.y;
        state.lightmapST[2] = st.z;
        state.lightmapST[3] = st.w;
        state.customPropertiesHash = renderer->GetCustomPropertiesHash();

        const bool additive = state.passType == Prismal::kLightModeForwardAdd;
        // Compared once: the lights decide between the standing set-up and
        // a set-up of the lights alone.
        const bool sameSetUp = !additive && SameSetUpButLights(state, previous);
        if (sameSetUp && SameLights(state.lights, previous.lights))
        {
            // The set-up stands; what may not join a batch ends the one being collected.
            if (renderer->GetStaticBatchIndex() == 0 && (disableDynamicBatching || entry.IsMultiPass()))
                batch.Flush();
        }
        else
        {
            batch.Flush();
            // A receiver's set-up also binds its shadow map: never only its lights.
            const bool lightsOnly = sameSetUp && baseSetUpStands && device != nullptr && state.receiveShadows == 0 &&
                                    state.passType == Prismal::kLightModeForwardBase;
            previous = state;
            // After a base pass set up for the same material, pass and object
            // state, only its programs' values are prepared again, with this
            // object's lights; the rest of the set-up stands.
            if (!lightsOnly || !ReapplyBaseLights(state, block, *object.material, object.shader, data.subShaderIndex,
                                                  *device, channels))
            {
                baseSetUpStands = false;
                SetupRenderSettingsAmbientAndFog();
                if (device != nullptr)
                    SetupLODFade(*device, state.lodFade, state.invScale);
                ApplyCustomPropertiesToMaterial(*renderer, object.material, object.shader, data.subShaderIndex);
                if (additive)
                {
                    // Additive passes are drawn one light at a time, never batched.
                    channels = nullptr;
                    const ActiveLight* const* lights = block.GetLights();
                    for (int j = 0; j < block.addLightCount; ++j)
                    {
                        const ActiveLight& light = *lights[j];
                        if (device == nullptr || light.light == nullptr)
                            continue;
                        const float fade = j == block.addLightCount - 1 ? block.lastAddLightBlend : 1.0f;
                        light.light->SetupForwardAddLight(*device, fade);
                        const bool scissored = light.lightType != Light::kDirectional;
                        if (scissored)
                            SetLightScissorRect(light.screenRect, viewport, false, *device);
                        const bool lightShadows = state.receiveShadows != 0 && shadows.SetupAddLight(light, *device);
                        const ChannelAssigns* lightChannels =
                            object.material->SetPassWithShader(state.passIndex, object.shader, data.subShaderIndex);
                        if (lightChannels != nullptr)
                        {
                            SetWorldMatrixAndType(node.worldMatrix, state.transformType);
                            renderer->Render(object.subsetIndex, *lightChannels);
                        }
                        if (lightShadows)
                            SetNoShadowKeywords();
                        if (scissored)
                            SetScissorFromState(0, noScissor, *device);
                    }
                    continue;
                }
                if (device != nullptr)
                {
                    Matrix4x4f identity;
                    identity.SetIdentity();
                    switch (state.passType)
                    {
                    case Prismal::kLightModeVertex:
                    case Prismal::kLightModeVertexLM:
                    case Prismal::kLightModeVertexLMRGBM:
                        device->SetWorldMatrix(identity);
                        SetupVertexLights(block.vertexLightCount, block.GetLights() + block.addLightCount, *device);
                        break;
                    case Prismal::kLightModeForwardBase:
                        device->SetWorldMatrix(identity);
                        SetupForwardBaseLights(block, *device);
                        if (state.receiveShadows != 0)
                            shadows.SetupBasePass(block, *device);
                        break;
                    default:
                    {
                        device->DisableLights(0);
                        const float zeros[27] = {};
                        SetSHShaderConstants(zeros, *device);
                        break;
                    }
                    }
                }
                channels = object.material->SetPassWithShader(state.passIndex, object.shader, data.subShaderIndex);
                baseSetUpStands = channels != nullptr && state.passType == Prismal::kLightModeForwardBase;
            }
        }
        if (additive || channels == nullptr)
            continue;
        batch.Add(*renderer, object.subsetIndex, channels, node.worldMatrix, state.transformType);
        // A receiver's shadow keywords chose its programs; the next set-up starts without them.
        if (state.receiveShadows != 0)
            SetNoShadowKeywords();
    }
    // The maps go back to the pool only after the last collected draws went out.
    batch.Flush();
    SetNoShadowKeywords();
    shadows.Release();

    RunQueueCallbacks(nextCallback, callbacks.end(), context.queueRangeEnd, true, camera);
    if (device != nullptr)
    {
        SetScissorFromState(0, noScissor, *device);
        device->SetSRGBWrite(false);
        device->SetViewMatrix(context.viewMatrix);
    }
}
