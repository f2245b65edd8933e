/*
 * Chooses the lights that shade one object and hands them to the device. CullPerObjectLights lists
 * the active lights that reach the object, SortLightsByImportance ranks them, and
 * AppendForwardLightsBlock deals them out to a main light, additive lights, vertex lights and
 * spherical harmonics. The result goes into a shared byte buffer as a header followed directly by
 * light pointers, which point into the ActiveLights, so that must stay alive and unchanged while
 * the block is used. SetupForwardBaseLights later reads such a block and fills the shader
 * constants from it. Vertex-lit drawing takes a plain sorted list through AppendVertexLightList
 * and SetupVertexLights instead.
 */
#include "Runtime/Rendering/PerObjectLights.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace
{
constexpr int kIntermediateRendererType = 9;
// The vertex light positions and attenuations are sent as four-component vectors, one component
// per light.
constexpr int kMaxVertexLights = 4;

// Chains the object's world matrix, the light's inverse and the spot's projection into one matrix,
// so the planes taken from it lie in the object's local space and the local box can be tested
// without being transformed.
bool SpotLightMissesObject(const Light& light, const AABB& localBounds, const Matrix4x4f& worldMatrix)
{
    Matrix4x4f m;
    // The near plane follows the range but keeps a floor: range 100 gives 0.001, range 5 would
    // give 0.00005 and is raised to 0.0001.
    m.SetPerspectiveCotan(light.GetSpotCotangent(), std::max(light.m_Range * 0.00001f, 0.0001f), light.m_Range);
    // The light shines along its +z axis while the projection looks along -z, so z is mirrored in
    // between.
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1, 1, -1));
    m *= flip;
    m *= light.GetWorldToLightMatrix();
    m *= worldMatrix;
    Plane planes[6];
    ExtractProjectionPlanes(m, planes);
    return !IntersectAABBFrustumFull(localBounds, planes);
}

// Brings the light's sphere into the object's local space and tests it against the local box. This
// relies on one uniform scale, given as its inverse.
bool PointLightMissesObject(const Light& light, const AABB& localBounds, const Matrix4x4f& n, float inverseScale)
{
    // The dot products with the matrix columns undo the rotation but multiply by the scale once
    // more, hence the squared inverse below. With scale 2, a light 6 units along the object's x
    // axis gives 12, times 0.25 is 3 local units; a range of 4 becomes 2.
    const Vector3f v = light.GetWorldPosition() - Vector3f(n[12], n[13], n[14]);
    const Vector3f local(Dot(v, Vector3f(n[0], n[1], n[2])), Dot(v, Vector3f(n[4], n[5], n[6])),
                         Dot(v, Vector3f(n[8], n[9], n[10])));
    const Sphere sphere{local * (inverseScale * inverseScale), light.m_Range * inverseScale};
    return !IntersectAABBSphere(localBounds, sphere);
}

bool ExcludedByLightmapOrMask(const ActiveLight& record, std::uint32_t layerMask, bool treatAsLightmapped,
                              bool dualLightmaps)
{
    // Without dual lightmaps, an auto light is left out for an object treated as lightmapped.
    if (treatAsLightmapped && record.lightmappingForRender == Light::kLightmappingAuto && !dualLightmaps)
        return true;
    return (record.cullingMask & layerMask) == 0;
}

// Copied in once: growing by resize would first zero the bytes it then overwrites.
template <class T> void AppendBytes(std::vector<std::uint8_t>& data, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    data.insert(data.end(), bytes, bytes + sizeof(T));
}

// Tells where the light at q stands between its two neighbours in importance. Importances 8, 5 and
// 4 give (5 - 4) / (8 - 4 + 0.001), about 0.25. It falls to 0 as the light is about to change
// places with the next one, and the 0.001 keeps equal neighbours from dividing by zero.
float BlendAt(const std::vector<LightImportance>& sorted, int q)
{
    return (sorted[size_t(q)].importance - sorted[size_t(q + 1)].importance) /
           (sorted[size_t(q - 1)].importance - sorted[size_t(q + 1)].importance + 0.001f);
}

// BlendAt reads q - 1 and q + 1, so both must lie in the list. A gap of 1000 or more comes from
// the offset for important or unimportant lights, across which a blend would say nothing.
bool CanBlendAt(const std::vector<LightImportance>& sorted, int q, int considered)
{
    return q >= 1 && q < considered - 1 &&
           sorted[size_t(q - 1)].importance - sorted[size_t(q + 1)].importance < 1000.0f;
}
} // namespace

int GetMaxVertexLightCount()
{
    return std::min(GetGraphicsCaps().maxLights, 8);
}

// Runs the cheap tests first: mask, then world boxes, then the exact shape. The indices are added
// behind whatever outIndices already holds.
void CullPerObjectLights(const ActiveLights& activeLights, const AABB& worldBounds, const AABB& localBounds,
                         const Matrix4x4f& worldMatrix, float inverseScale, std::uint32_t layerMask,
                         bool treatAsLightmapped, bool dualLightmaps, std::vector<int>& outIndices)
{
    const int count = int(activeLights.lights.size());
    for (int i = 0; i < count; ++i)
    {
        const ActiveLight& record = activeLights.lights[size_t(i)];
        if (ExcludedByLightmapOrMask(record, layerMask, treatAsLightmapped, dualLightmaps))
            continue;
        // The directional lights come first in the active list and have no extent to test, so they
        // skip the checks below.
        if (i >= activeLights.numDirLights)
        {
            if (!IntersectAABBAABB(worldBounds, record.bounds))
                continue;
            const Light& light = *record.light;
            const bool misses = record.lightType == Light::kSpot
                                    ? SpotLightMissesObject(light, localBounds, worldMatrix)
                                    : PointLightMissesObject(light, localBounds, worldMatrix, inverseScale);
            if (misses)
                continue;
        }
        outIndices.push_back(i);
    }
}

// Replaces the contents of out. Lights of equal importance may end up in either order, since the
// sort is not stable.
void SortLightsByImportance(std::vector<LightImportance>& out, const int* indices, int count,
                            const ActiveLights& activeLights, const Vector3f& centre)
{
    out.resize(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        const ActiveLight& record = activeLights.lights[size_t(indices[i])];
        const Light& light = *record.light;
        const ColorRGBAf& c = light.m_Color;
        // Intensity times the colour's luminance, with green weighing most.
        float importance = light.m_Intensity * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
        if (light.m_Type == Light::kDirectional)
        {
            if (light.m_Shadows.m_Type != 0)
                importance *= 16.0f;
        }
        else
        {
            // Falls with the squared distance relative to the range: full at the light, 1 / 7.25
            // at half the range and 1 / 26 at its end.
            const float d2 = SqrMagnitude(light.GetWorldPosition() - centre);
            importance *= 1.0f / (1.0f + d2 * 25.0f / (light.m_Range * light.m_Range));
        }
        // The offset puts forced lights ahead of or behind the automatic ones while ordinary
        // importances stay far below 1000.
        if (light.m_RenderMode == Light::kRenderImportant)
            importance += 1000.0f;
        else if (light.m_RenderMode == Light::kRenderNotImportant)
            importance -= 1000.0f;
        out[size_t(i)] = {indices[i], importance};
    }
    std::sort(out.begin(), out.end(),
              [](const LightImportance& a, const LightImportance& b) { return a.importance > b.importance; });
}

size_t AppendForwardLightsBlock(std::vector<std::uint8_t>& lightData, const int* indices, int count,
                                const ActiveLights& activeLights, const PerObjectLightNode& node, bool lightmapped,
                                bool dualLightmaps, bool vertexLitMode, int pixelLightCount, bool hasAdditivePass,
                                const ColorRGBAf& ambient)
{
    // This scratch lives for one call, so its lists are allocated anew each time.
    ForwardLightsScratch scratch;
    return AppendForwardLightsBlock(lightData, indices, count, activeLights, node, lightmapped, dualLightmaps,
                                    vertexLitMode, pixelLightCount, hasAdditivePass, ambient, scratch);
}

// Ranks the lights, deals them out by mode and by the free slots, then writes header and pointers
// in one go. In vertex-lit mode just the vertex list is filled and the harmonics stay zero.
size_t AppendForwardLightsBlock(std::vector<std::uint8_t>& lightData, const int* indices, int count,
                                const ActiveLights& activeLights, const PerObjectLightNode& node, bool lightmapped,
                                bool dualLightmaps, bool vertexLitMode, int pixelLightCount, bool hasAdditivePass,
                                const ColorRGBAf& ambient, ForwardLightsScratch& scratch)
{
    const TransformInfo& info = *node.transform;
    const LightProbes* probes = GetLightProbes();
    const bool useProbes = node.rendererType != kIntermediateRendererType && node.useLightProbes &&
                           probes != nullptr && probes->GetTetrahedronCount() > 0;

    // Outside vertex-lit mode the list is cut at the first offscreen light, so offscreen lights
    // have to stand at the end of the indices.
    int considered = count;
    if (!vertexLitMode)
    {
        considered = 0;
        while (considered < count && !activeLights.lights[size_t(indices[considered])].isOffscreen)
            ++considered;
    }
    std::vector<LightImportance>& sorted = scratch.sorted;
    SortLightsByImportance(sorted, indices, considered, activeLights, info.worldAABB.m_Center);

    // The braces zero the harmonics, which are summed up below. A blend of 1 means that the light
    // is not faded.
    ForwardLightsBlock block{};
    block.mainLight = nullptr;
    block.lastAddLightBlend = 1.0f;
    block.lastVertexLightBlend = 1.0f;
    std::vector<const ActiveLight*>& additive = scratch.additive;
    std::vector<const ActiveLight*>& vertex = scratch.vertex;
    additive.clear();
    vertex.clear();

    if (vertexLitMode)
    {
        const int n = std::min(GetMaxVertexLightCount(), considered);
        for (int i = 0; i < n; ++i)
            vertex.push_back(&activeLights.lights[size_t(sorted[size_t(i)].lightIndex)]);
    }
    else
    {
        // The camera's main light is entry 0, but this object can refuse it: by layer, because of
        // a cookie, or because it is an auto light without dual lightmaps while the object uses
        // probes. Masking the layer with 31 keeps the shift defined, and the check against 32
        // rejects larger layers.
        if (activeLights.hasMainLight && !activeLights.lights.empty())
        {
            const ActiveLight& main = activeLights.lights[0];
            if ((main.cullingMask & (1u << (node.layer & 31))) != 0 && node.layer < 32 && !main.hasCookie &&
                !(useProbes && !dualLightmaps && main.lightmappingForRender == Light::kLightmappingAuto))
                block.mainLight = &main;
        }
        for (int c = 0; c < 3; ++c)
            block.sh[c] = (&ambient.r)[c] * kAmbientToSH;

        // Sorted position of the automatic light that took the last pixel light slot, or -1. That
        // light is the one to fade.
        int lastAutoPosition = -1;
        for (int p = 0; p < considered; ++p)
        {
            const int index = sorted[size_t(p)].lightIndex;
            const ActiveLight& record = activeLights.lights[size_t(index)];
            const int mode = record.lightRenderMode;
            const bool realtimeOnLightmapped = lightmapped && record.lightmappingForRender == 0;
            // Entry 0 already has its slot and is not listed again, except on a lightmapped object
            // when its lightmapping value is 0.
            if (index == 0 && activeLights.hasMainLight && block.mainLight != nullptr && !realtimeOnLightmapped)
                continue;
            // If the slot is still free, the first suitable directional light takes it; as the
            // list is sorted, that is the most important one.
            if (block.mainLight == nullptr && record.lightType == Light::kDirectional &&
                mode != Light::kRenderNotImportant && !record.hasCookie && !realtimeOnLightmapped)
            {
                block.mainLight = &record;
                continue;
            }
            // Important lights are not held to pixelLightCount, but they do use up places that
            // automatic lights could have had.
            const bool additiveCandidate =
                mode == Light::kRenderImportant ||
                (mode == Light::kRenderAuto && int(additive.size()) < pixelLightCount);
            if (additiveCandidate && hasAdditivePass)
            {
                additive.push_back(&record);
                if (int(additive.size()) == pixelLightCount && mode != Light::kRenderImportant)
                    lastAutoPosition = p;
                continue;
            }
            if (lightmapped)
                continue;
            // A vertex light slot carries a position and an attenuation, so directional lights go
            // into the harmonics. So do the lights left over once four slots are taken.
            if (record.lightType == Light::kDirectional || int(vertex.size()) == kMaxVertexLights)
                AddLightToSH(info.worldAABB, info.localAABB, info.invScale, *record.light, block.sh, 1.0f);
            else
                vertex.push_back(&record);
        }

        // Counted before the faded additive light is inserted, since that light's sorted position
        // belongs to the additive lights.
        const int vertexBefore = int(vertex.size());
        bool capped = false;
        if (lastAutoPosition >= 0 && CanBlendAt(sorted, lastAutoPosition, considered))
        {
            // The share 1 - f is moved to the harmonics or a vertex slot, so the light does not
            // jump when it loses its pixel slot to the next one.
            const float f = std::min(std::max(BlendAt(sorted, lastAutoPosition), 0.0f), 1.0f);
            block.lastAddLightBlend = f;
            if (!lightmapped)
            {
                const ActiveLight* last = additive.back();
                if (last->lightType == Light::kDirectional)
                    AddLightToSH(info.worldAABB, info.localAABB, info.invScale, *last->light, block.sh, 1.0f - f);
                else
                {
                    // It must go in front, because SetupForwardBaseLights applies 1 -
                    // lastAddLightBlend to vertex light 0. With four lights already there, the
                    // last is dropped.
                    vertex.insert(vertex.begin(), last);
                    if (int(vertex.size()) > kMaxVertexLights)
                    {
                        vertex.resize(kMaxVertexLights);
                        capped = true;
                    }
                }
            }
        }
        if (!vertex.empty())
        {
            block.lastVertexLightBlend = 1.0f;
            // Position of the last vertex light, worked out from the list sizes: two additive and
            // three vertex lights give 2 + 3 - 1 = 4, and one less if the insertion dropped a
            // light.
            const int v = int(additive.size()) + vertexBefore - 1 - (capped ? 1 : 0);
            if (CanBlendAt(sorted, v, considered))
                block.lastVertexLightBlend = BlendAt(sorted, v);
        }

        // Probe light is added on top of the ambient and the lights already folded in.
        if (useProbes)
        {
            const Vector3f position = node.lightProbeAnchor != nullptr ? *node.lightProbeAnchor : info.worldAABB.m_Center;
            float coefficients[kSHCoefficientCount];
            float weights[4];
            float t = 0.0f;
            int tetIndex = -1;
            probes->GetInterpolatedLightProbe(position, node.lastLightProbeTetIndex, coefficients, tetIndex, weights,
                                              t);
            for (int k = 0; k < kSHCoefficientCount; ++k)
                block.sh[k] += coefficients[k];
        }
    }

    block.addLightCount = int(additive.size());
    block.vertexLightCount = int(vertex.size());
    // An offset is handed out rather than a pointer, because later appends may move the buffer.
    // The pointers must follow the header at once, additive before vertex, as GetLights and
    // SetupForwardBaseLights expect.
    const size_t offset = lightData.size();
    AppendBytes(lightData, block);
    for (const ActiveLight* light : additive)
        AppendBytes(lightData, light);
    for (const ActiveLight* light : vertex)
        AppendBytes(lightData, light);
    return offset;
}

size_t AppendVertexLightList(std::vector<std::uint8_t>& lightData, const int* indices, int count,
                             const ActiveLights& activeLights, const Vector3f& centre)
{
    std::vector<LightImportance> sorted;
    SortLightsByImportance(sorted, indices, count, activeLights, centre);
    const int n = std::min(GetMaxVertexLightCount(), count);
    const size_t offset = lightData.size();
    // The count is stored in 64 bits, so that the pointers behind it keep an eight-byte alignment
    // relative to it.
    AppendBytes(lightData, std::int64_t(n));
    for (int i = 0; i < n; ++i)
        AppendBytes(lightData, &activeLights.lights[size_t(sorted[size_t(i)].lightIndex)]);
    return offset;
}

// Sends the harmonics, up to four vertex lights and the main light. The additive lights are
// skipped over here.
void SetupForwardBaseLights(const ForwardLightsBlock& block, GfxDevice& device)
{
    SetSHShaderConstants(block.sh, device);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // Positions are stored by axis, one vector for the four x values and so on. Unused slots keep
    // a black colour and add nothing.
    float posX[4] = {0, 0, 0, 0}, posY[4] = {0, 0, 0, 0}, posZ[4] = {0, 0, 0, 0}, atten[4] = {1, 1, 1, 1};
    Vector4f colors[4] = {Vector4f(0, 0, 0, 0), Vector4f(0, 0, 0, 0), Vector4f(0, 0, 0, 0), Vector4f(0, 0, 0, 0)};
    const ActiveLight* const* vertexLights = block.GetLights() + block.addLightCount;
    const int count = std::min(block.vertexLightCount, kMaxVertexLights);
    for (int i = 0; i < count; ++i)
    {
        const Light& light = *vertexLights[i]->light;
        // Light 0 gets what the additive pass gave up: a blend of 0.25 leaves 0.75 here. Otherwise
        // the last light fades by its own blend; a single light takes just one of the two factors.
        float k = 2.0f * light.m_Intensity;
        if (i == 0 && block.lastAddLightBlend != 1.0f)
            k *= 1.0f - block.lastAddLightBlend;
        else if (i == count - 1)
            k *= block.lastVertexLightBlend;
        const ColorRGBAf c = LightColorForRendering(light.m_Color);
        const Vector3f& p = light.GetWorldPosition();
        posX[i] = p.x;
        posY[i] = p.y;
        posZ[i] = p.z;
        atten[i] = QuadAttenuationFromRange(light.m_Range);
        colors[i] = Vector4f(c.r * k, c.g * k, c.b * k, c.a * k);
    }
    // Works on a copy of the global keywords, which takes effect when it is set back below.
    ShaderKeywordSet keywords = GetGlobalShaderKeywords();
    static const int vertexLightKeyword = ShaderKeywords::GetKeywordIndex("VERTEXLIGHT_ON");
    if (count > 0)
    {
        values.vectors[kShaderVec4LightPosX0] = Vector4f(posX[0], posX[1], posX[2], posX[3]);
        values.vectors[kShaderVec4LightPosX0 + 1] = Vector4f(posY[0], posY[1], posY[2], posY[3]);
        values.vectors[kShaderVec4LightPosX0 + 2] = Vector4f(posZ[0], posZ[1], posZ[2], posZ[3]);
        values.vectors[kShaderVec4LightPosX0 + 3] = Vector4f(atten[0], atten[1], atten[2], atten[3]);
        for (int i = 0; i < kMaxVertexLights; ++i)
            values.vectors[kShaderVecLightColor0 + i] = colors[i];
        EnableShaderKeyword(keywords, vertexLightKeyword);
    }
    else
        DisableShaderKeyword(keywords, vertexLightKeyword);
    SetGlobalShaderKeywords(keywords);

    // The direction is reversed to point towards the light, and w = 0 marks it as a direction.
    // Without a main light its colour is set to black, so that the previous object's light does
    // not stay in force.
    if (block.mainLight != nullptr)
    {
        const Light& light = *block.mainLight->light;
        const Vector3f d = light.GetWorldDirection(-1.0f);
        values.vectors[kShaderVecWorldSpaceLightPos0] = Vector4f(d.x, d.y, d.z, 0.0f);
        light.ComputeLightMatrix(light.GetWorldToLightMatrix(), values.matrices[kShaderMatLight0]);
        light.SetLightKeyword();
        light.SetLightProps(device, 1.0f);
    }
    else
        values.vectors[kShaderVecPixelLightColor0] = Vector4f(0, 0, 0, 0);
}

void SetupVertexLights(int count, const ActiveLight* const* lights, GfxDevice& device)
{
    const int n = std::min(count, GetGraphicsCaps().maxLights);
    for (int i = 0; i < n; ++i)
        lights[i]->light->SetupVertexLight(device, i, lights[i]->visibilityFade);
    // Switches off the slots from n on, which may still hold lights of an earlier object.
    device.DisableLights(n);
}

void SetLightScissorRect(const Rectf& screenRect, const int viewport[4], bool renderingToTexture, GfxDevice& device)
{
    // Turns viewport shares into pixels: a rectangle at 0.25, 0.5 in an 800 by 600 viewport starts
    // at 200, 300.
    Rectf pixels(screenRect.x * float(viewport[2]), screenRect.y * float(viewport[3]),
                 screenRect.width * float(viewport[2]), screenRect.height * float(viewport[3]));
    // The viewport's own origin is added for the screen alone; for a render texture the rectangle
    // stays relative to the viewport.
    if (!renderingToTexture)
    {
        pixels.x += float(viewport[0]);
        pixels.y += float(viewport[1]);
    }
    RectInt rect;
    RectfToRectInt(pixels, rect);
    SetupViewportFromRect(device, rect);
    device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
}

void SetScissorFromState(int enabled, const int rect[4], GfxDevice& device)
{
    if (enabled == 1)
        device.SetScissorRect(rect[0], rect[1], rect[2], rect[3]);
    else
        device.DisableScissor();
}
