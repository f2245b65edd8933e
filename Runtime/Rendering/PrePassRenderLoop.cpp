// The light pre-pass path: one sorted list drawn three times. The base pass
// writes normals and depth and marks each object's lighting in the stencil
// buffer, the lighting step accumulates the lights into a light buffer, and
// the final pass draws the objects with their surface and that buffer.
#include "Runtime/Rendering/PrePassRenderLoop.h"

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ForwardRenderLoop.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/Rendering/InternalResources.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/PrePassLighting.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/Rendering/Shadows/ShadowReceivers.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/RenderStateObjects.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/graphics/shaderruntime/ShaderState.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{
// The OpenGL ES 2 devices (kind 10 is the variant without a device here)
// draw depth in a pass of its own; the OpenGL ES 3 device copies it.
constexpr int kGfxRendererOpenGLES20Variant = 10;

// Gives PrePassObjectLess a sortable number for objects without a material too: they compare as ID
// 0 instead of dereferencing null.
int32_t MaterialIDOf(const RenderObjectData& o)
{
    return o.material != nullptr ? o.material->GetInstanceID() : 0;
}

void SetBuiltinVector(GfxDevice& device, int slot, const Vector4f& value)
{
    // A negative slot means the parameter was not found. Writing through it would index before the
    // start of the vector array, so the value is dropped.
    if (slot >= 0)
        device.GetBuiltinParamValues().vectors[slot] = value;
}

void SetGlobalKeyword(const char* name, bool on)
{
    // The keyword set is edited as a local value and takes effect when it is handed back to
    // SetGlobalShaderKeywords, so the final call must not be left out.
    const int keyword = ShaderKeywords::GetKeywordIndex(name);
    ShaderKeywordSet keywords = GetGlobalShaderKeywords();
    if (on)
        EnableShaderKeyword(keywords, keyword);
    else
        DisableShaderKeyword(keywords, keyword);
    SetGlobalShaderKeywords(keywords);
}

ColorRGBAf AmbientForRendering(bool linear)
{
    const ColorRGBAf ambient = GetRenderSettingsAmbientLight();
    // The ambient colour is kept in gamma space and converted for linear lighting only. Both the
    // built-in ambient vector and the harmonics of the final pass take it from here, so the two
    // agree.
    return linear ? GammaToLinear(ambient) : ambient;
}

// The subshader the object draws with on this path; -1 for none.
int DeferredSubShader(const RenderObjectData& object)
{
    // An index already chosen for the object wins over the shader's own table for this path.
    if (object.subShaderIndex != -1)
        return object.subShaderIndex;
    const Prismal::IntShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->pathSubShaders[Prismal::kPathDeferredLighting] : -1;
}

// Turns a subshader index into a pointer, or null when the shader has no runtime form or the index
// is out of range. The -1 of DeferredSubShader ends up here as null, which the passes read as "not
// drawn on this path".
const Prismal::SubShader* SubShaderOf(const RenderObjectData& object, int index)
{
    const Prismal::IntShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || index < 0 || index >= int(runtime->subShaders.size()))
        return nullptr;
    return runtime->subShaders[size_t(index)];
}

bool UsesLightProbes(const BaseRenderer& renderer)
{
    // Intermediate renderers are turned away by type before the cast; for the rest, the probe flag
    // is read from the Renderer class, not from BaseRenderer.
    if (renderer.GetRendererType() == BaseRenderer::kIntermediateRendererType)
        return false;
    const Renderer* component = dynamic_cast<const Renderer*>(&renderer);
    return component != nullptr && component->GetUseLightProbes();
}

bool HasLightProbes()
{
    const LightProbes* probes = GetLightProbes();
    // Probe data without baked positions counts as no probes, so nothing is interpolated from an
    // empty set.
    return probes != nullptr && !probes->m_BakedPositions.empty();
}

// Widens the bounds to hold a box given as centre and half size; it can't shrink them. On one
// axis, bounds 0 to 2 and a box with centre 2 and extent 1 (1 to 3) give 0 to 3.
void Grow(MinMaxAABB& bounds, const AABB& box)
{
    const Vector3f low = box.m_Center - box.m_Extent;
    const Vector3f high = box.m_Center + box.m_Extent;
    bounds.m_Min = Vector3f(std::min(bounds.m_Min.x, low.x), std::min(bounds.m_Min.y, low.y),
                            std::min(bounds.m_Min.z, low.z));
    bounds.m_Max = Vector3f(std::max(bounds.m_Max.x, high.x), std::max(bounds.m_Max.y, high.y),
                            std::max(bounds.m_Max.z, high.z));
}

// Fetches a camera-sized, linear, single-sample texture from the pool, or null if the pool or the
// texture is not to be had. It does not register the texture: the caller must pass it to the
// context's AddTempTexture.
RenderTexture* TakeTemporary(int depthFormat, int colorFormat)
{
    RenderTextureTempPool* pool = GetRenderTextureTempPool();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* texture = pool->GetTempBuffer(kTempBufferCameraSize, kTempBufferCameraSize, depthFormat, colorFormat,
                                                 0, kRTReadWriteLinear, 1);
    if (texture != nullptr)
    {
        texture->SetFilterMode(kFilterPoint);
        // Callers ask for surface handles or a texture ID soon afterwards, so the texture is
        // created here rather than on first use.
        if (!texture->IsCreated())
            texture->Create();
    }
    return texture;
}

// What decides whether a statically batched object continues the previous
// object's set-up.
struct BatchKey
{
    int transformType = -1;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    float invScale = 0.0f;
    float lodFade = 0.0f;
    uint32_t customPropertiesHash = 0;
    // The lightmap index and tiling are filled in for both passes, but compared only when
    // SetupContinuity was built with compareLightmaps.
    int lightmapIndex = -1;
    Vector4f lightmapST{0, 0, 0, 0};
};

// Counts how many objects in a row share one set-up; the counter restarts
// with every object that is not statically batched or differs.
class SetupContinuity
{
public:
    // The base pass allows a fade difference below 0.0625 and ignores lightmaps; the final pass
    // binds lightmaps, so it compares them and allows a difference below 1e-6.
    SetupContinuity(float lodFadeTolerance, bool compareLightmaps)
        : m_LodFadeTolerance(lodFadeTolerance), m_CompareLightmaps(compareLightmaps)
    {
    }

    // Call once per drawn object, in draw order, before reading Count. Three matching batched
    // objects give 0, 1 and 2; a fourth with another material gives 0 and starts a new run.
    void Next(bool staticBatched, const BatchKey& key)
    {
        const bool continues = staticBatched && m_Has && key.transformType == m_Key.transformType &&
                               key.material == m_Key.material && key.shader == m_Key.shader &&
                               key.subShader == m_Key.subShader && std::fabs(key.invScale - m_Key.invScale) < 1e-6f &&
                               std::fabs(key.lodFade - m_Key.lodFade) < m_LodFadeTolerance &&
                               key.customPropertiesHash == m_Key.customPropertiesHash &&
                               (!m_CompareLightmaps ||
                                (key.lightmapIndex == m_Key.lightmapIndex && key.lightmapST.x == m_Key.lightmapST.x &&
                                 key.lightmapST.y == m_Key.lightmapST.y && key.lightmapST.z == m_Key.lightmapST.z &&
                                 key.lightmapST.w == m_Key.lightmapST.w));
        if (continues)
            ++m_Count;
        else
        {
            // The key is replaced only when a run breaks, so members are compared with the object
            // that began it and small differences can't add up. With tolerance 0.0625, fades 0,
            // 0.05 and 0.1 give counts 0, 1 and 0: the third is measured against 0, not 0.05.
            m_Count = 0;
            m_Key = key;
            m_Has = true;
        }
    }
    int Count() const { return m_Count; }
    // Drops the count but keeps the key. After a restart the next matching object counts 1, not 0.
    void Restart() { m_Count = 0; }

private:
    float m_LodFadeTolerance;
    bool m_CompareLightmaps;
    // Keeps the first object from being compared with the default key.
    bool m_Has = false;
    BatchKey m_Key;
    int m_Count = 0;
};

// Gathers what the set-up of an object depends on. The object must have a visible node with a
// renderer, since both are dereferenced unchecked.
BatchKey MakeBatchKey(const RenderObjectData& object, int subShader)
{
    const VisibleNode& node = *object.visibleNode;
    const BaseRenderer& renderer = *node.renderer;
    BatchKey key;
    key.transformType = int(node.transformType);
    key.material = object.material;
    key.shader = object.shader;
    key.subShader = subShader;
    key.invScale = node.invScale;
    key.lodFade = node.lodFade;
    // Custom properties are compared by hash alone, not value by value.
    key.customPropertiesHash = renderer.GetCustomPropertiesHash();
    key.lightmapIndex = renderer.GetLightmapIndex();
    // Statically batched renderers get the identity tiling, scale 1 and offset 0, whatever tiling
    // they carry themselves. Members of a batch therefore don't break a run over it, and the final
    // pass binds this same value.
    key.lightmapST = renderer.GetStaticBatchIndex() != 0 ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
    return key;
}

// Draws one subset with whatever pass is current. The channels must come from the
// SetPassWithShader call that set that pass; the world matrix is set for each object, even inside
// a run that shares its set-up.
void DrawObject(const RenderObjectData& object, const ChannelAssigns& channels)
{
    const VisibleNode& node = *object.visibleNode;
    SetWorldMatrixAndType(node.worldMatrix, int(node.transformType));
    node.renderer->Render(object.subsetIndex, channels);
}

// Holds the drawing steps of one DoPrePassRenderLoop call. It keeps references only, so the
// context, its non-null camera, the object list and the device must outlive it.
class PrePassRenderLoop
{
public:
    PrePassRenderLoop(RenderLoopContext& context, RenderObjectDataContainer& objects, GfxDevice& device)
        : m_Context(context), m_Objects(objects), m_Device(device), m_Camera(*context.camera)
    {
    }

    RenderTexture* RenderBasePass(RenderTexture* cameraTarget, const LightLayerStencilMap& layers,
                                  RenderObjectDataContainer& forwardObjects, MinMaxAABB& receivers);
    void RenderDepthPass(RenderTexture* depthTexture);
    void RenderForwardObjectsDepth(RenderObjectDataContainer& forwardObjects, const ActiveLights& lights,
                                   RenderTexture* colorTexture, RenderTexture* depthTexture);
    void RenderFinalPass(RenderTexture* cameraTarget, RenderTexture* lightBuffer, bool hdr, bool linear);
    RenderTexture* RenderCombinedDepthNormals(RenderTexture* cameraTarget);

private:
    float ShadowDistance() const
    {
        // Without shadow cull data the distance is infinite, so no object with a finite distance
        // is marked as beyond the shadows.
        return m_Context.shadowCullData != nullptr ? m_Context.shadowCullData->shadowDistance : kInfinity;
    }

    RenderLoopContext& m_Context;
    // The list must be sorted before the passes run: SetupContinuity saves work only when like
    // objects are neighbours.
    RenderObjectDataContainer& m_Objects;
    GfxDevice& m_Device;
    Camera& m_Camera;
};

// Writes normals into a temporary texture, and depth and stencil into the camera target. On the
// way it moves objects without a usable subshader to forwardObjects and grows receivers for the
// shadow step. Returns null, with nothing drawn and both lists untouched, when no texture can be
// had.
RenderTexture* PrePassRenderLoop::RenderBasePass(RenderTexture* cameraTarget, const LightLayerStencilMap& layers,
                                                 RenderObjectDataContainer& forwardObjects, MinMaxAABB& receivers)
{
    m_Device.SetNormalizationBackface(0, false);
    StencilStateDesc stencilDesc;
    stencilDesc.stencilEnable = true;
    stencilDesc.readMask = 0xFF;
    // 0xEF leaves out bit 0x10, so this pass does not change that bit whatever reference value is
    // set.
    stencilDesc.writeMask = 0xEF;
    // The stencil test lets everything through and replaces on pass, so a pixel ends up with the
    // value of the last object that passed the depth test there. The lighting step then picks
    // pixels by that value.
    stencilDesc.stencilFuncFront = stencilDesc.stencilFuncBack = kFuncAlways;
    stencilDesc.stencilPassOpFront = stencilDesc.stencilPassOpBack = kStencilOpReplace;
    const StencilStateObject* stencil = m_Device.CreateStencilState(stencilDesc);

    RenderTexture* normals = TakeTemporary(kDepthFormatNone, kRTFormatARGB32);
    if (normals == nullptr)
        return nullptr;
    const bool clearsNothing = m_Camera.GetClearFlags() == Camera::kDontClear;
    RenderSurfaceHandle color = normals->GetColorSurfaceHandle();
    // The normals texture has no depth of its own; it is drawn against the camera target's depth
    // and stencil surface, which the lighting needs afterwards.
    RenderTexture::SetActiveTargets(1, &color, cameraTarget->GetDepthSurfaceHandle(), normals, 0, -1,
                                    clearsNothing ? 4u : 12u);
    m_Context.AddTempTexture(normals);
    const float black[4] = {0, 0, 0, 0};
    // A camera that clears nothing keeps the depth and stencil already in its target, so only the
    // normals are cleared. Otherwise depth goes to 1 and stencil to 0.
    m_Device.Clear(clearsNothing ? kGfxClearColor : kGfxClearAll, black, 1.0f, 0);
    m_Device.SetViewMatrix(m_Context.viewMatrix);

    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    const bool dual = lightmaps != nullptr && lightmaps->GetLightmapsMode() == LightmapSettings::kDualLightmapsMode;
    // In dual lightmaps mode probes don't count as an object's lighting here, so an object with
    // probes but no lightmap still gets the realtime bit in its stencil value.
    const bool lightProbesLit = HasLightProbes() && !dual;
    const float shadowDistance = ShadowDistance();
    const Matrix4x4f& view = m_Context.viewMatrix;

    SetupContinuity continuity(0.0625f, false);
    int previousPass = -1;
    uint32_t previousValue = ~0u;
    const ChannelAssigns* channels = nullptr;
    for (RenderObjectData& object : m_Objects)
    {
        VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        const int subShader = DeferredSubShader(object);
        const AABB& box = node.worldAABB;
        // Distance along the view axis of the box's nearest point: the centre's distance minus the
        // half size projected onto that axis. Looking straight along z with extents (1, 1, 3) and
        // a centre at 50, this is 50 - 3 = 47. A shadow distance of 48 then still reaches the
        // object, though its centre lies beyond.
        const float nearest = object.distanceAlongView - (std::fabs(view[2]) * box.m_Extent.x +
                                                          std::fabs(view[6]) * box.m_Extent.y +
                                                          std::fabs(view[10]) * box.m_Extent.z);
        // Written as "not greater", so an object that starts exactly at the shadow distance counts
        // as within it.
        const bool withinShadows = !(nearest > shadowDistance);
        const Prismal::SubShader* sub = SubShaderOf(object, subShader);
        if (sub == nullptr)
        {
            // Left for the forward path. The object skips the continuity check too, so it doesn't
            // break a run of batched neighbours.
            forwardObjects.push_back(object);
            if (withinShadows && renderer.GetReceiveShadows())
                Grow(receivers, box);
            continue;
        }

        // Called once per object, outside the pass loop; calling it per pass would count one
        // object several times.
        continuity.Next(renderer.GetStaticBatchIndex() != 0, MakeBatchKey(object, subShader));
        SetupLODFade(m_Device, node.lodFade, node.invScale);
        ApplyCustomPropertiesToMaterial(renderer, object.material, object.shader, subShader);

        const bool probeLit = lightProbesLit && UsesLightProbes(renderer);
        const uint32_t value =
            PrePassBaseStencilValue(renderer.HasLightmap(), probeLit, withinShadows, layers.GetStencilBit(renderer.GetLayer()));
        for (size_t p = 0; p < sub->passes.size(); ++p)
        {
            if (sub->passes[p]->GetLightMode() != Prismal::kLightModePrepassBase)
                continue;
            const int pass = int(p);
            // The stencil reference is set together with the pass, so a change of value needs a
            // new set-up even when the material and pass stay the same.
            const bool samePass = pass == previousPass && value == previousValue;
            if (!samePass)
                continuity.Restart();
            // The first two objects of a run (counts 0 and 1) set the state; from count 2 on, the
            // state and channels of the previous draw are reused. Four matching objects make two
            // set-ups and four draws.
            if (!samePass || continuity.Count() <= 1)
            {
                m_Device.SetStencilState(stencil, int(value));
                channels = object.material->SetPassWithShader(pass, object.shader, subShader);
            }
            previousPass = pass;
            previousValue = value;
            Grow(receivers, box);
            // A pass that could not be set gives null channels, and the object is not drawn for
            // it.
            if (channels != nullptr)
                DrawObject(object, *channels);
        }
    }
    return normals;
}

// Draws the base passes again into a depth texture of its own, for devices where the lighting
// can't read the camera target's depth. Each object is set up anew; no run is tracked, and the
// stencil state is left alone.
void PrePassRenderLoop::RenderDepthPass(RenderTexture* depthTexture)
{
    RenderTexture::SetActive(depthTexture);
    const float black[4] = {0, 0, 0, 0};
    m_Device.Clear(kGfxClearAll, black, 1.0f, 0);
    m_Device.SetViewMatrix(m_Context.viewMatrix);
    for (RenderObjectData& object : m_Objects)
    {
        const Prismal::IntShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
        const int subShader = runtime != nullptr ? runtime->pathSubShaders[Prismal::kPathDeferredLighting] : -1;
        const Prismal::SubShader* sub = SubShaderOf(object, subShader);
        if (sub == nullptr)
            continue;
        VisibleNode& node = *object.visibleNode;
        SetupLODFade(m_Device, node.lodFade, node.invScale);
        ApplyCustomPropertiesToMaterial(*node.renderer, object.material, object.shader, subShader);
        for (size_t p = 0; p < sub->passes.size(); ++p)
        {
            if (sub->passes[p]->GetLightMode() != Prismal::kLightModePrepassBase)
                continue;
            if (const ChannelAssigns* channels = object.material->SetPassWithShader(int(p), object.shader, subShader))
                DrawObject(object, *channels);
        }
    }
}

// Adds the objects left for the forward path to the depth that the lighting reads, so that they
// can receive the main light's screen-space shadows and appear in the camera's depth texture. Does
// nothing unless one of these two uses applies.
void PrePassRenderLoop::RenderForwardObjectsDepth(RenderObjectDataContainer& forwardObjects,
                                                  const ActiveLights& lights, RenderTexture* colorTexture,
                                                  RenderTexture* depthTexture)
{
    if (!GetGraphicsCaps().hasNativeDepthTexture || forwardObjects.empty())
        return;
    const bool wantsDepth = (m_Camera.GetDepthTextureMode() & Camera::kDepthTexDepthBit) != 0;
    // When there is a main light it is the first of the list, even though the lighting step draws
    // it last.
    const ActiveLight* main = lights.hasMainLight && !lights.lights.empty() ? &lights.lights.front() : nullptr;
    const bool mainCastsShadows =
        main != nullptr && main->lightType == Light::kDirectional && main->light != nullptr &&
        main->light->m_Shadows.m_Type != 0;
    if (!wantsDepth && !mainCastsShadows)
        return;
    Shader* depthShader = Camera::GetDepthTextureShader();
    if (depthShader == nullptr)
        return;
    RenderObjectDataContainer drawn(kMemTempAlloc);
    for (RenderObjectData& object : forwardObjects)
    {
        const Prismal::IntShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
        const bool forwardSubShader = runtime != nullptr && runtime->pathSubShaders[Prismal::kPathForward] != -1;
        // A camera that wants depth gets all the forward objects. For shadows alone, only those
        // that receive them and have a forward subshader are worth drawing.
        if (wantsDepth || (object.visibleNode->renderer->GetReceiveShadows() && forwardSubShader))
            drawn.push_back(object);
    }
    if (drawn.empty())
        return;
    RenderSurfaceHandle color = colorTexture->GetColorSurfaceHandle();
    // No clear follows, because the depth already drawn by the earlier passes must stay for these
    // objects to be tested against and added to.
    RenderTexture::SetActiveTargets(1, &color, depthTexture->GetDepthSurfaceHandle(), colorTexture, 0, -1, 0);
    RenderShaderReplacementObjects(drawn, depthShader, "RenderType");
}

// Draws the objects a second time into the camera target, combining their surface with the light
// buffer, lightmaps, probes and ambient. A null light buffer is allowed.
void PrePassRenderLoop::RenderFinalPass(RenderTexture* cameraTarget, RenderTexture* lightBuffer, bool hdr, bool linear)
{
    m_Device.SetNormalizationBackface(0, false);
    RenderTexture::SetActive(cameraTarget);
    // Conversion to sRGB on write is wanted only for linear lighting into a non-HDR target that
    // stores sRGB. It is switched off again at the end of the pass.
    m_Device.SetSRGBWrite(!hdr && linear && (cameraTarget == nullptr || cameraTarget->GetSRGBReadWrite()));
    m_Camera.Clear(true);

    const int lightBufferName = Prismal::FastPropertyName("_LightBuffer").index;
    if (Prismal::PropertySheet* globals = Prismal::GetGlobalProperties())
    {
        Texture* texture = lightBuffer;
        if (texture == nullptr)
            texture = hdr ? GetBlackTexture() : GetWhiteTexture();
        globals->SetTextureWithScaleOffset(lightBufferName, texture, 1.0f, 1.0f, 0.0f, 0.0f);
    }
    // Tells the shaders which of the two light buffer encodings to read, so it must agree with the
    // flag the lighting step was given.
    SetGlobalKeyword("HDR_LIGHT_PREPASS_ON", hdr);
    const ColorRGBAf ambient = AmbientForRendering(linear);
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    LightProbes* probes = HasLightProbes() ? GetLightProbes() : nullptr;

    SetupContinuity continuity(1e-6f, true);
    int previousPass = -1;
    const ChannelAssigns* channels = nullptr;
    for (RenderObjectData& object : m_Objects)
    {
        const int subShader = DeferredSubShader(object);
        const Prismal::SubShader* sub = SubShaderOf(object, subShader);
        if (sub == nullptr)
            continue;
        VisibleNode& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        const BatchKey key = MakeBatchKey(object, subShader);
        continuity.Next(renderer.GetStaticBatchIndex() != 0, key);
        SetupLODFade(m_Device, node.lodFade, node.invScale);
        ApplyCustomPropertiesToMaterial(renderer, object.material, object.shader, subShader);
        for (size_t p = 0; p < sub->passes.size(); ++p)
        {
            if (sub->passes[p]->GetLightMode() != Prismal::kLightModePrepassFinal)
                continue;
            const int pass = int(p);
            // A new pass restarts the count, which forces the set-up below: lightmaps, harmonics
            // and the pass itself are set only there.
            if (pass != previousPass)
                continuity.Restart();
            previousPass = pass;
            if (continuity.Count() <= 1)
            {
                if (lightmaps != nullptr)
                {
                    const float st[4] = {key.lightmapST.x, key.lightmapST.y, key.lightmapST.z, key.lightmapST.w};
                    SetupLightmaps(m_Device, *lightmaps, renderer.GetLightmapIndex(), st, false);
                }
                // Nine coefficients for each of three colours. They start at zero, so an object
                // without probes is left with just the ambient term.
                float sh[27] = {};
                Renderer* component = dynamic_cast<Renderer*>(&renderer);
                if (probes != nullptr && component != nullptr && UsesLightProbes(renderer))
                {
                    Vector3f position;
                    component->GetLightProbePosition(position, node.worldAABB.m_Center);
                    // The tetrahedron index stored on the renderer goes into the lookup, and
                    // whatever the lookup leaves in it is stored back for the next one.
                    int remembered = component->GetLastLightProbeTetIndex();
                    int tetIndex = remembered;
                    float weights[4];
                    float t = 0.0f;
                    probes->GetInterpolatedLightProbe(position, &remembered, sh, tetIndex, weights, t);
                    component->SetLastLightProbeTetIndex(remembered);
                }
                // Ambient is added to the constant term of each colour after the probe lookup, so
                // that the lookup can't overwrite it.
                sh[0] += ambient.r * kAmbientToSH;
                sh[1] += ambient.g * kAmbientToSH;
                sh[2] += ambient.b * kAmbientToSH;
                SetSHShaderConstants(sh, m_Device);
                channels = object.material->SetPassWithShader(pass, object.shader, subShader);
            }
            if (channels != nullptr)
                DrawObject(object, *channels);
        }
    }
    // Later draws, such as the combined depth and normals, must not inherit the conversion.
    m_Device.SetSRGBWrite(false);
}

InternalMaterial& CombineDepthNormalsMaterial()
{
    // Built on the first call and kept for later ones. Get may still give null, which the caller
    // checks.
    static InternalMaterial material("Hidden/Internal-CombineDepthNormals", "Internal-CombineDepthNormals.shader");
    return material;
}

// Makes one texture out of depth and normals and publishes it as a global shader texture. Returns
// null, with the active target unchanged, when the material or the texture is missing.
RenderTexture* PrePassRenderLoop::RenderCombinedDepthNormals(RenderTexture* cameraTarget)
{
    Material* material = CombineDepthNormalsMaterial().Get();
    if (material == nullptr)
        return nullptr;
    RenderTexture* texture = TakeTemporary(kDepthFormatNone, kRTFormatARGB32);
    if (texture == nullptr)
        return nullptr;
    RenderTexture::SetActive(texture);
    const float flat[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    m_Device.Clear(kGfxClearColor, flat, 1.0f, 0);
    ImageFilters::Blit(nullptr, texture, material, 0, false);
    m_Context.AddTempTexture(texture);
    texture->SetGlobalProperty("_CameraDepthNormalsTexture");
    // The blit target was made active above, so the camera target is put back for whatever draws
    // next.
    RenderTexture::SetActive(cameraTarget);
    return texture;
}
} // namespace

LightLayerStencilMap::LightLayerStencilMap()
{
    // -1 stands for "no bit", since 0 is a valid bit number.
    std::fill(std::begin(stencilBit), std::end(stencilBit), -1);
}

int LightLayerStencilMap::GetStencilBit(int layer) const
{
    // Layers outside 0 to 31 get -1, which PrePassBaseStencilValue takes as "add no layer bit".
    return layer >= 0 && layer < 32 ? stencilBit[layer] : -1;
}

// Collects the stencil bits of the layers missing from a light's mask. If layer 8 holds bit 3 and
// the mask lacks layer 8, the result includes 1 << 3 = 8. Layers without a bit add nothing, so the
// result can't express their exclusion.
uint32_t LightLayerStencilMap::GetExcludedLayerBits(uint32_t cullingMask) const
{
    uint32_t bits = 0;
    for (int layer = 0; layer < 32; ++layer)
    {
        if ((cullingMask & (1u << layer)) == 0 && stencilBit[layer] >= 0)
            bits |= 1u << stencilBit[layer];
    }
    return bits;
}

void BuildLightLayerStencilMap(LightLayerStencilMap& map, uint32_t excludedLayers)
{
    // Starts from an empty map, so a reused one keeps no bits from an earlier build.
    map = LightLayerStencilMap();
    map.excludedLayers = excludedLayers;
    int nextBit = LightLayerStencilMap::kStencilLayerBitCount - 1;
    for (int layer = 0; layer < 32; ++layer)
    {
        if ((excludedLayers & (1u << layer)) == 0)
            continue;
        // Counts all excluded layers, including those that come after the bits have run out. Bits
        // are given from the highest down in rising layer order: with four bits, layers 8 and 9
        // would get 3 and 2, and a fifth excluded layer would keep -1.
        ++map.excludedLayerCount;
        if (nextBit >= 0)
            map.stencilBit[layer] = nextBit--;
    }
}

// Finds the layers that at least one light leaves out, by intersecting the culling masks and
// inverting the result. One light with all layers and one lacking layer 8 give 1 << 8 = 256.
uint32_t GetLightExcludedLayers(const LightManager& lights)
{
    uint32_t lit = ~0u;
    bool any = false;
    for (Light* light = lights.First(); light != nullptr; light = lights.Next(light))
    {
        const uint32_t mask = light->m_CullingMask.m_Bits;
        // A light with an empty mask lights nothing; counting it would mark all 32 layers as
        // excluded and use up the few stencil bits.
        if (mask == 0)
            continue;
        lit &= mask;
        any = true;
    }
    return any ? ~lit : 0u;
}

// Orders by sorting layer, sorting order and queue first, then groups objects that can share a
// set-up: lightmap, static batch, material. Equal objects return false both ways, as std::sort
// requires.
bool PrePassObjectLess(const RenderObjectData& a, const RenderObjectData& b)
{
    if (RenderObjectSortingLayer(a) != RenderObjectSortingLayer(b))
        return RenderObjectSortingLayer(a) < RenderObjectSortingLayer(b);
    if (RenderObjectSortingOrder(a) != RenderObjectSortingOrder(b))
        return RenderObjectSortingOrder(a) < RenderObjectSortingOrder(b);
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    const int32_t batchA = int32_t(a.staticBatchIndex), batchB = int32_t(b.staticBatchIndex);
    // Higher batch indices come first, so batched objects precede the unbatched ones, whose index
    // is 0.
    if (batchA != batchB)
        return batchA > batchB;
    if (MaterialIDOf(a) != MaterialIDOf(b))
        return MaterialIDOf(a) < MaterialIDOf(b);
    return a.distance > b.distance;
}

// Builds the value by which the lighting step tells objects apart. An object with neither lightmap
// nor probes, within the shadow distance and with layer bit 2 gets the object bit, the realtime
// bit and 1 << 2 = 4. With -1 for the layer no layer bit is set.
uint32_t PrePassBaseStencilValue(bool lightmapped, bool lightProbeLit, bool withinShadows, int layerStencilBit)
{
    uint32_t value = kPrePassStencilObject;
    if (!lightmapped && !lightProbeLit)
        value |= kPrePassStencilRealtimeLit;
    if (!withinShadows)
        value |= kPrePassStencilBeyondShadows;
    if (layerStencilBit >= 0)
        value |= 1u << layerStencilBit;
    return value;
}

// Runs the whole path for one camera: sort, base pass, depth, lighting, final pass. It reorders
// objects in place and appends to forwardObjects the ones the caller still has to draw. The output
// is reset first, so an early return leaves it empty.
void DoPrePassRenderLoop(RenderLoopContext& context, RenderObjectDataContainer& objects,
                         const ActiveLights& activeLights, bool linearLighting, RenderObjectDataContainer& forwardObjects,
                         PrePassOutput& output)
{
    output = PrePassOutput();
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *context.camera;
    RenderTexture* cameraTarget = camera.GetCurrentTargetTexture();
    if (cameraTarget == nullptr)
        return;

    // std::sort is the unstable introsort the order is defined for.
    std::sort(objects.begin(), objects.end(), &PrePassObjectLess);

    Vector4f fade(0, 0, 0, 0);
    Vector4f fadeCenter(0, 0, 0, 0);
    CalculateLightShadowFade(camera, 1.0f, fade, fadeCenter);
    // The slots are looked up on the first call and kept. SetBuiltinVector ignores a slot that was
    // not found.
    static const int lightmapFade = FindBuiltinVectorParam("nexil_LightmapFade");
    static const int shadowFadeCenter = FindBuiltinVectorParam("nexil_ShadowFadeCenterAndType");
    static const int ambientSlot = FindBuiltinVectorParam("nexil_Ambient");
    SetBuiltinVector(device, lightmapFade, fade);
    SetBuiltinVector(device, shadowFadeCenter, fadeCenter);
    const ColorRGBAf ambient = AmbientForRendering(linearLighting);
    SetBuiltinVector(device, ambientSlot, Vector4f(ambient.r, ambient.g, ambient.b, ambient.a));

    // The base pass takes the target's depth surface handle, so the target must exist by then.
    if (!cameraTarget->IsCreated())
        cameraTarget->Create();
    // Without a light manager the map stays empty and no object gets a layer bit.
    LightLayerStencilMap layers;
    if (LightManager* lights = GetLightManagerPtr())
        BuildLightLayerStencilMap(layers, GetLightExcludedLayers(*lights));

    // Shader passes keep their own stencil set-up out until the lighting is done.
    Prismal::gShaderStencilEnabled = false;
    MinMaxAABB receivers;
    PrePassRenderLoop loop(context, objects, device);
    RenderTexture* normals = loop.RenderBasePass(cameraTarget, layers, forwardObjects, receivers);
    if (normals == nullptr)
    {
        // The flag is global, so this exit has to restore it as well; otherwise later shader
        // passes would go on without their own stencil set-up.
        Prismal::gShaderStencilEnabled = true;
        return;
    }

    const int renderer = int(device.GetRenderer());
    const bool separateDepthPass =
        renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Variant;
    // By default forward depth is drawn against the normals texture and the camera target's depth,
    // and the lighting reads that depth through the target's secondary texture ID. These values
    // also stand if a temporary depth texture can't be had below.
    RenderTexture* depthColor = normals;
    RenderTexture* depthSurface = cameraTarget;
    int depthTextureID = cameraTarget->GetSecondaryTextureID();
    if (separateDepthPass)
    {
        if (RenderTexture* depth = TakeTemporary(kDepthFormat24, kRTFormatDepth))
        {
            loop.RenderDepthPass(depth);
            context.AddTempTexture(depth);
            output.depthTexture = depth;
            output.depthTextureAlone = true;
            // The lighting will read this texture, so the forward objects must be drawn into it as
            // well, not into the camera target's depth.
            depthColor = depth;
            depthSurface = depth;
            depthTextureID = depth->GetTextureID();
        }
    }
    // Has to come before the copy below and before the lighting; otherwise both would miss the
    // depth of the forward objects.
    loop.RenderForwardObjectsDepth(forwardObjects, activeLights, depthColor, depthSurface);
    if (renderer == kGfxRendererOpenGLES30)
    {
        // The copy takes the camera target's own depth format, unlike the fixed 24-bit texture of
        // the separate depth pass.
        if (RenderTexture* depth = TakeTemporary(cameraTarget->GetDepthFormat(), kRTFormatDepth))
        {
            context.AddTempTexture(depth);
            device.ResolveDepthIntoTexture(depth->GetColorSurfaceHandle(), depth->GetDepthSurfaceHandle());
            output.depthTexture = depth;
            output.depthTextureAlone = true;
            depthTextureID = depth->GetTextureID();
        }
    }

    PrePassLightingInputs inputs;
    inputs.context = &context;
    inputs.cameraTarget = cameraTarget;
    inputs.depthTextureID = depthTextureID;
    inputs.normals = normals;
    inputs.fade = fade;
    inputs.layers = &layers;
    // Holds the boxes of the base pass objects and of the forward objects that receive shadows
    // within the shadow distance.
    inputs.receivers = receivers;
    inputs.hdr = camera.IsUsingHDR();
    RenderTexture* lightBuffer = RenderPrePassLighting(inputs, activeLights, output.mainShadowMap);

    // Turned back on before the final pass, whose shader passes may use their own stencil again.
    Prismal::gShaderStencilEnabled = true;
    loop.RenderFinalPass(cameraTarget, lightBuffer, camera.IsUsingHDR(), linearLighting);
    // The light buffer is registered only after the final pass has read it; it is null when the
    // lighting step gave none.
    if (lightBuffer != nullptr)
        context.AddTempTexture(lightBuffer);

    if ((camera.GetDepthTextureMode() & Camera::kDepthTexDepthNormalsBit) != 0)
        output.depthNormalsTexture = loop.RenderCombinedDepthNormals(cameraTarget);

    // The steps above may have changed the view matrix, so the camera's is set again for the
    // drawing that follows.
    device.SetViewMatrix(context.viewMatrix);
    device.SetNormalizationBackface(0, false);
}
