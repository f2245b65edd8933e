/*
 * Gathers the lights that shadow one forward draw list, draws their shadow maps and sets up the
 * passes that receive them. The order of calls matters: AddObject collects receiver boxes,
 * RenderMaps draws one map per light from those boxes, and only then can SetupBasePass and
 * SetupAddLight bind a map while objects are drawn. Release ends the sequence by returning the
 * maps to the pool. If the constructor finds shadows not allowed, no light is gathered and so no
 * map is drawn.
 */
#include "Runtime/Rendering/Shadows/ForwardShadows.h"

#include "Runtime/Rendering/ActiveLights.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/PerObjectLights.h"
#include "Runtime/Rendering/Shadows/ShadowBuiltinSlots.h"
#include "Runtime/Rendering/Shadows/ShadowKeywords.h"
#include "Runtime/Rendering/Shadows/ShadowMapRendering.h"
#include "Runtime/Rendering/Shadows/ShadowQuality.h"
#include "Runtime/Rendering/Shadows/ShadowReceivers.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

#include <algorithm>

namespace
{
// Receiver boxes grow by this on every side before their maps are drawn.
constexpr float kReceiverBoundsMargin = 0.01f;

// A light whose shadows the camera's culling kept: it casts them, and they
// reach into the shadow range.
bool CastsShadows(const ActiveLight* light)
{
    // The null test comes first, so a block without a main light can be passed straight in.
    return light != nullptr && light->light != nullptr && light->shadowedLight != nullptr &&
           light->light->m_Shadows.m_Type != 0;
}

// Grows box to contain a box given by centre and half size. On one axis, 0 to 2 joined with centre
// 3 and extent 2 (1 to 5) becomes 0 to 5.
void Encapsulate(MinMaxAABB& box, const AABB& bounds)
{
    const Vector3f low = bounds.m_Center - bounds.m_Extent;
    const Vector3f high = bounds.m_Center + bounds.m_Extent;
    box.m_Min = Vector3f(std::min(box.m_Min.x, low.x), std::min(box.m_Min.y, low.y), std::min(box.m_Min.z, low.z));
    box.m_Max = Vector3f(std::max(box.m_Max.x, high.x), std::max(box.m_Max.y, high.y), std::max(box.m_Max.z, high.z));
}

// A receiver with no height, such as a flat ground plane, gets a box 0.02 thick instead of an
// empty one.
MinMaxAABB Enlarged(const MinMaxAABB& box)
{
    const Vector3f margin(kReceiverBoundsMargin, kReceiverBoundsMargin, kReceiverBoundsMargin);
    return MinMaxAABB(box.m_Min - margin, box.m_Max + margin);
}
} // namespace

void SetLightShadowProps(const Camera& camera, const Light& light, RenderTexture& shadowMap,
                         const Matrix4x4f& worldToShadow, bool noShadowFade, GfxDevice& device)
{
    const ShadowBuiltinSlots& slots = GetShadowBuiltinSlots();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // Only the first matrix is written here; SetupBasePass passes all four to
    // SetCascadeShadowParams afterwards.
    values.matrices[slots.world2Shadow[0]] = worldToShadow;
    shadowMap.SetGlobalProperty("_ShadowMapTexture");
    if (light.GetType() == Light::kPoint)
    {
        const Vector3f position = light.GetWorldPosition();
        values.vectors[slots.lightPositionRange] = Vector4f(position.x, position.y, position.z, 1.0f / light.m_Range);
    }
    Vector4f fade, fadeCenterAndType;
    CalculateLightShadowFade(camera, light.m_Shadows.m_Strength, fade, fadeCenterAndType);
    // Must be written before z and w may be zeroed: lightmapFade keeps the distance fade even when
    // lightShadowData loses it.
    values.vectors[slots.lightmapFade] = fade;
    if (noShadowFade)
        fade.z = fade.w = 0.0f;
    values.vectors[slots.lightShadowData] = fade;
    values.vectors[slots.fadeCenterAndType] = fadeCenterAndType;
    // Half a texel in texture coordinates: a map 1024 wide gives 0.5 / 1024, about 0.00049. The
    // four sign pairs below place one sample towards each corner.
    const float dx = 0.5f / float(shadowMap.GetWidth());
    const float dy = 0.5f / float(shadowMap.GetHeight());
    values.vectors[slots.shadowOffsets[0]] = Vector4f(-dx, -dy, 0.0f, 0.0f);
    values.vectors[slots.shadowOffsets[1]] = Vector4f(dx, -dy, 0.0f, 0.0f);
    values.vectors[slots.shadowOffsets[2]] = Vector4f(-dx, dy, 0.0f, 0.0f);
    values.vectors[slots.shadowOffsets[3]] = Vector4f(dx, dy, 0.0f, 0.0f);
}

ForwardShadows::ForwardShadows(const ShadowCullData* cullData, const Matrix4x4f& viewMatrix, bool opaque,
                               size_t objectCount)
    : m_ViewMatrix(viewMatrix), m_WithinRange(kMemTempAlloc), m_Entries(kMemTempAlloc)
{
    const QualitySetting& quality = GetShadowQuality();
    m_ShadowDistance = quality.shadowDistance;
    m_Allowed = opaque && cullData != nullptr && cullData->camera != nullptr && DeviceSupportsShadows() &&
                quality.shadows != 0 && m_ShadowDistance > 0.0f;
    // m_Camera stays null on this path. It is read only for lights that AddObject gathered, and
    // AddObject returns at once when shadows are not allowed.
    if (!m_Allowed)
        return;
    m_CullData = *cullData;
    m_Camera = cullData->camera;
    m_WithinRange.resize_initialized(objectCount, 0);
    for (Matrix4x4f& matrix : m_MainMatrices)
        matrix.SetIdentity();
}

ForwardShadows::~ForwardShadows()
{
    Release();
}

void ForwardShadows::AddObject(size_t index, const BaseRenderer& renderer, const AABB& worldBounds,
                               const ForwardLightsBlock& block, bool subShaderHasAddShadows)
{
    if (!m_Allowed || index >= m_WithinRange.size() || !IsShadowReceiverInRange(m_CullData, worldBounds))
        return;
    // Marked before the renderer's own setting is tested, so the flag records range alone;
    // Receives tests that setting again.
    m_WithinRange[index] = 1;
    if (!renderer.GetReceiveShadows())
        return;
    if (CastsShadows(block.mainLight))
    {
        // The first shadow-casting main light met becomes the only one for the loop. An object
        // with a different main light adds nothing to the box and gets no main shadow, but its
        // additive lights are still gathered below.
        if (m_MainLight == nullptr)
            m_MainLight = block.mainLight;
        if (block.mainLight == m_MainLight)
            Encapsulate(m_MainBounds, worldBounds);
    }
    if (!subShaderHasAddShadows)
        return;
    const ActiveLight* const* lights = block.GetLights();
    for (int i = 0; i < block.addLightCount; ++i)
    {
        const ActiveLight* light = lights[i];
        if (!CastsShadows(light))
            continue;
        // Each light has one entry, so another receiver only widens its box and the light's map is
        // drawn once for all of them.
        auto found = std::find_if(m_Entries.begin(), m_Entries.end(),
                                  [light](const ShadowedLightEntry& entry) { return entry.light == light; });
        if (found != m_Entries.end())
        {
            Encapsulate(found->receiverBounds, worldBounds);
            continue;
        }
        if (light->light->GetType() != Light::kDirectional)
        {
            // View space looks down negative z, hence the sign change. With a shadow distance of
            // 50, a light 65 ahead with range 10 begins at 55 and is skipped, while range 20
            // begins at 45 and is kept. Directional lights have no position to test.
            const float viewDepth = -m_ViewMatrix.MultiplyPoint3(light->light->GetWorldPosition()).z;
            if (viewDepth - light->light->m_Range > m_ShadowDistance)
                continue;
        }
        ShadowedLightEntry entry;
        entry.light = light;
        entry.worldToShadow.SetIdentity();
        Encapsulate(entry.receiverBounds, worldBounds);
        m_Entries.push_back(entry);
    }
}

RenderTexture* ForwardShadows::RenderLightMaps(const ActiveLight& light, MinMaxAABB bounds, Matrix4x4f matrices[4])
{
    const Light& source = *light.light;
    SetShadowKeywords(source.GetType(), source.m_Shadows.m_Type, false, m_SoftShadows);
    // Set for every light, so each map starts from the camera's view whatever the previous map
    // left on the device.
    if (IsGfxDevice())
        GetGfxDevice().SetViewMatrix(m_ViewMatrix);
    RenderTexture* map = RenderShadowMaps(m_CullData, light, bounds, matrices);
    // Cleared even when no map came back, so one light's keywords do not reach the next.
    SetNoShadowKeywords();
    return map;
}

void ForwardShadows::RenderMaps(Camera& camera)
{
    // Done before the early return, so keywords left by earlier drawing are off even when this
    // loop has no shadows.
    SetNoShadowKeywords();
    m_AnyShadows = m_Allowed && (m_MainLight != nullptr || !m_Entries.empty());
    if (!m_AnyShadows)
        return;
    // Read once and kept, so that drawing the maps and receiving them use the same soft shadow
    // choice.
    m_SoftShadows = AreSoftShadowsEnabled();
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    m_DualLightmapsInForward = lightmaps != nullptr && lightmaps->GetUseDualLightmapsInForward();
    if (m_MainLight != nullptr)
    {
        m_MainMap = RenderLightMaps(*m_MainLight, Enlarged(m_MainBounds), m_MainMatrices);
        // Without a map the main light is forgotten, and SetupBasePass then returns false for
        // every object. An additive light that fails keeps its entry with a null map, which
        // SetupAddLight rejects.
        if (m_MainMap == nullptr)
            m_MainLight = nullptr;
    }
    for (ShadowedLightEntry& entry : m_Entries)
    {
        Matrix4x4f matrices[4];
        entry.shadowMap = RenderLightMaps(*entry.light, Enlarged(entry.receiverBounds), matrices);
        entry.worldToShadow = matrices[0];
    }
    camera.SetupRender(Camera::kRenderFlagSetRenderTarget);
    SetNoShadowKeywords();
}

bool ForwardShadows::Receives(size_t index, const BaseRenderer& renderer) const
{
    return m_AnyShadows && index < m_WithinRange.size() && m_WithinRange[index] != 0 && renderer.GetReceiveShadows();
}

bool ForwardShadows::SetupBasePass(const ForwardLightsBlock& block, GfxDevice& device) const
{
    if (m_MainLight == nullptr || m_MainMap == nullptr || block.mainLight != m_MainLight)
        return false;
    const Light& light = *m_MainLight->light;
    SetLightShadowProps(*m_Camera, light, *m_MainMap, m_MainMatrices[0], m_DualLightmapsInForward, device);
    // The splits come from m_CullData, the copy that was passed to map drawing, not from the
    // caller's block.
    SetCascadeShadowParams(device, m_MainMatrices, m_CullData.splitDistances, m_CullData.splitSpheres);
    SetShadowKeywords(light.GetType(), light.m_Shadows.m_Type, true, m_SoftShadows);
    return true;
}

bool ForwardShadows::SetupAddLight(const ActiveLight& light, GfxDevice& device) const
{
    if (!CastsShadows(&light))
        return false;
    // Matched by address: the light must be the same ActiveLight object that AddObject saw, as a
    // copy would find no entry.
    auto found = std::find_if(m_Entries.begin(), m_Entries.end(),
                              [&light](const ShadowedLightEntry& entry) { return entry.light == &light; });
    if (found == m_Entries.end() || found->shadowMap == nullptr)
        return false;
    const Light& source = *light.light;
    // Additive lights keep their distance fade; the dual lightmap setting affects the main light
    // only.
    SetLightShadowProps(*m_Camera, source, *found->shadowMap, found->worldToShadow, false, device);
    SetShadowKeywords(source.GetType(), source.m_Shadows.m_Type, source.GetType() == Light::kDirectional,
                      m_SoftShadows);
    return true;
}

// Pointers are cleared as maps are returned, so the destructor can follow an explicit call without
// returning a map twice. The set-up methods return false from then on.
void ForwardShadows::Release()
{
    ReleaseTempRenderTexture(m_MainMap);
    m_MainMap = nullptr;
    for (ShadowedLightEntry& entry : m_Entries)
    {
        ReleaseTempRenderTexture(entry.shadowMap);
        entry.shadowMap = nullptr;
    }
}
