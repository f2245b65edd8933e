// The camera's side of culling: the request, the parameters it derives from
// its matrices and layer distances, and the fixed order of the steps after
// them (scene cull, visible nodes, lights, callbacks, placements).
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/LODGroupManager.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/PerObjectLights.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererCulling.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/Rendering/Shadows/ShadowReceivers.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"

#include <cmath>
#include <cstddef>
#include <cstring>

// The intermediate lists are culled as scene nodes: the two layouts must
// agree field for field where culling reads them.
static_assert(sizeof(IntermediateRendererNode) == sizeof(SceneNode), "intermediate nodes pass as scene nodes");
// Both asserts guard the cast in AsSceneNodes. Culling and FinishCulling read these fields through
// a SceneNode pointer, so a field moved in one struct but not the other has to stop the build, or
// wrong bytes would be read as a layer.
static_assert(offsetof(IntermediateRendererNode, layer) == offsetof(SceneNode, layer), "layer");
static_assert(offsetof(IntermediateRendererNode, needsRenderCallback) == offsetof(SceneNode, needsWillRenderObject),
              "callback byte");

namespace
{
// The returned pointer carries no count and borrows the array's storage. Callers pair it with the
// list's GetCount(), so an empty list is never dereferenced, and growing the array afterwards
// leaves the pointer stale.
const SceneNode* AsSceneNodes(const dynamic_array<IntermediateRendererNode>& nodes)
{
    return reinterpret_cast<const SceneNode*>(nodes.data());
}

// A pre-pass camera still needs per-object lights when anything it may see
// has no pre-pass subshader, since that object falls back to forward.
bool AnyRendererLacksPrePass(const CullingParameters& parameters)
{
    // Walks the input lists rather than the visible ones, because PrepareCullingParameters asks
    // before any culling has run. The answer is therefore conservative: an object outside the view
    // can also turn per-object lights on.
    for (int list = 0; list < kCullingNodeListCount; ++list)
    {
        const CullingNodeList& nodes = parameters.nodeLists[list];
        for (size_t i = 0; i < nodes.count; ++i)
        {
            BaseRenderer* renderer = nodes.nodes[i].renderer;
            if (renderer == nullptr)
                continue;
            for (int m = 0; m < renderer->GetMaterialCount(); ++m)
            {
                Material* material = renderer->GetMaterial(m);
                Shader* shader = material != nullptr ? material->GetShader() : nullptr;
                const Prismal::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
                // An index of -1 means the shader has no subshader for this path. One such
                // material settles the question for the whole camera. Materials without a shader
                // or runtime shader are passed over and do not count as lacking it.
                if (runtime != nullptr && runtime->pathSubShaders[Prismal::kPathDeferredLighting] == -1)
                    return true;
            }
        }
    }
    return false;
}

// Decides the lightmapped flag that FinishCulling hands to CullPerObjectLights. A real lightmap
// always counts. Otherwise a renderer counts only if it uses light probes and baked probes exist,
// and never in dual mode, for intermediate renderers or when renderPath is 0.
bool TreatAsLightmapped(const BaseRenderer& renderer, int renderPath, bool dual)
{
    if (renderer.HasLightmap())
        return true;
    if (dual || renderer.GetRendererType() == BaseRenderer::kIntermediateRendererType || renderPath == 0)
        return false;
    const LightProbes* probes = GetLightProbes();
    if (probes == nullptr || probes->m_BakedPositions.empty())
        return false;
    // GetUseLightProbes is reached through Renderer, and a BaseRenderer need not be one. A failed
    // cast gives null and the answer is then false.
    const Renderer* component = dynamic_cast<const Renderer*>(&renderer);
    return component != nullptr && component->GetUseLightProbes();
}

// Copies the renderer's current transform info into the node. Only the TransformInfo base is
// assigned, so the node's renderer, layer and lodFade survive the call.
void RefreshTransformInfo(VisibleNode& node)
{
    AABB unused;
    // The box is discarded, but the order matters: anything the renderer brings up to date while
    // working out its bounds is then included in the info copied below.
    node.renderer->GetWorldAABB(unused);
    static_cast<TransformInfo&>(node) = node.renderer->GetTransformInfo();
}

// Adapts IsShadowReceiverInRange to the callback form in LightCullInputs. The context must be the
// ShadowCullData that FillLightCullInputs stores next to this function, since the cast cannot
// check it.
bool IsWithinShadowRange(const AABB& box, void* context)
{
    return IsShadowReceiverInRange(*static_cast<const ShadowCullData*>(context), box);
}

// Gathers what CullLights needs from a camera. The inputs point at the shadow data and the planes
// rather than owning them, so parameters and shadows must outlive the inputs.
void FillLightCullInputs(const Camera& camera, const CameraCullingParameters& parameters, const ShadowCullData* shadows,
                         LightCullInputs& inputs)
{
    inputs.cullingMask = camera.GetCullingMask();
    inputs.nearClip = camera.GetNear();
    inputs.farClip = camera.GetFar();
    inputs.clipNear = camera.GetNear();
    inputs.eyePosition = parameters.cameraPosition;
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    // The camera looks down its negative z axis, so the third column is negated: an identity
    // matrix gives (0, 0, -1). Scale in the matrix is removed by the division below, and a column
    // of nearly zero length falls back to that same direction instead of dividing by zero.
    Vector3f forward(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
    const float length = std::sqrt(Dot(forward, forward));
    inputs.viewDirection = length > 0.00001f ? forward / length : Vector3f(0, 0, -1);
    inputs.worldToClip = parameters.worldToClipMatrix;
    // With shadow data, the distance, the fade sphere and the range callback all come from it.
    // Without it only the distance is filled, from the quality settings if they exist, and the
    // sphere and callback fields keep their defaults.
    if (shadows != nullptr)
    {
        inputs.shadowDistance = shadows->shadowDistance;
        inputs.useShadowCullSphere = shadows->fadeSphereValid;
        inputs.shadowCullCenter = shadows->fadeSphereCenter;
        inputs.shadowCullRadius = shadows->fadeSphereRadius;
        inputs.isObjectWithinShadowRange = &IsWithinShadowRange;
        // The context is a plain void pointer, so const has to be dropped here.
        // IsWithinShadowRange puts it back before reading.
        inputs.shadowContext = const_cast<ShadowCullData*>(shadows);
    }
    else if (const QualitySettings* quality = GetQualitySettingsPtr())
        inputs.shadowDistance = quality->GetShadowDistance();
    inputs.cullingPlanes = parameters.planes;
    inputs.cullingPlaneCount = parameters.planeCount;
}
} // namespace

CullResults::CullResults()
    : nodes(kMemDynamicArray), perObjectLightOffsets(kMemDynamicArray), shadowedLights(kMemDynamicArray),
      lodMasks(kMemDynamicArray), lodValues(kMemDynamicArray), terrainNodes(kMemDynamicArray),
      terrainBounds(kMemDynamicArray)
{
}

// The results own their shadow data. CustomCull allocates it on the first cull that needs
// lighting, so it may still be null here, which delete accepts.
CullResults::~CullResults()
{
    delete shadowCullData;
}

// Culls with the camera's own settings. The force flag is not set, so CustomCull stops early if
// the camera or its object is inactive.
void Camera::Cull(CullResults& results)
{
    CameraCullingRequest request;
    request.camera = this;
    request.flags = kCullFlagNeedsLighting | (m_OcclusionCulling ? kCullFlagOcclusionCull : 0u);
    CustomCull(request, results);
}

// Culls even when the camera is inactive. With a null shader the request carries no replacement,
// and CustomCull then falls back to the one set through SetReplacementShader, ignoring the tag
// given here.
void Camera::CullWithReplacement(Shader* shader, const std::string& tag, CullResults& results)
{
    CameraCullingRequest request;
    request.camera = this;
    request.flags = kCullFlagForceEvenIfCameraIsNotActive | kCullFlagNeedsLighting |
                    (m_OcclusionCulling ? kCullFlagOcclusionCull : 0u);
    if (shader != nullptr)
    {
        request.replacementShader = shader;
        request.replacementTagID = Prismal::GetShaderTagID(tag);
        // Recorded apart from the tag ID so that later code can tell "no tag given" from a tag
        // without interpreting the ID.
        request.hasTag = !tag.empty();
    }
    CustomCull(request, results);
}

// Runs one complete cull into results. Each early return leaves results untouched, so isValid
// keeps whatever value it had before the call.
void Camera::CustomCull(const CameraCullingRequest& request, CullResults& results)
{
    if (m_IsCulling)
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr)
    {
        // Sent before any matrix or clip distance is read for the parameters, so a handler that
        // moves the camera or changes its settings still affects this cull.
        MessageData data;
        gameObject->SendMessageAny(kOnPreCull, data);
    }
    // The message may have destroyed or disabled the camera's object.
    gameObject = GetGameObject();
    const bool active = gameObject != nullptr && gameObject->IsActive() && GetEnabled();
    if (!active && (request.flags & kCullFlagForceEvenIfCameraIsNotActive) == 0)
        return;

    // From here until the flag is cleared, a nested cull of this camera is refused with the error
    // above. A kOnWillRenderObject handler, called from FinishCulling, could ask for one.
    m_IsCulling = true;
    const CameraCullingHooks& cullingHooks = CameraCullingLink::Current();
    if (GetCullingMask() != 0 && cullingHooks.prepareTerrain != nullptr)
        cullingHooks.prepareTerrain(*this, GetCullingMask());
    // Must come before PrepareCullingParameters, which takes pointers to the scene's bounds for
    // culling to test against.
    if (RendererScene* scene = GetRendererScenePtr())
        scene->UpdateDirtyBounds();
    PrepareCullingParameters(request, CalculateRenderingPath(), results);

    // The replacement named in the request wins over the camera's own. It has to be settled before
    // the shadow setup below, which receives the shader, tag ID and tag flag.
    if (request.replacementShader != nullptr)
    {
        results.replacementShader = request.replacementShader;
        results.replacementTagID = request.replacementTagID;
        results.replacementHasTag = request.hasTag;
    }
    else if (Shader* shader = GetReplacementShader())
    {
        results.replacementShader = shader;
        results.replacementTagID = Prismal::GetShaderTagID(m_ReplacementTag);
        results.replacementHasTag = !m_ReplacementTag.empty();
    }

    if ((request.flags & kCullFlagNeedsLighting) != 0)
    {
        if (results.shadowCullData == nullptr)
            results.shadowCullData = new ShadowCullData;
        ShadowCullData& shadows = *results.shadowCullData;
        // The allocation is reused between culls, so it is reset to defaults first. Otherwise
        // values from the previous cull could remain in fields that this setup does not write.
        shadows = ShadowCullData{};
        const ShadowReplacementContext replacement{results.replacementShader, results.replacementTagID,
                                                   results.replacementHasTag};
        SetupShadowCullData(*this, results.parameters.cameraPosition, replacement, &results.parameters, shadows);
        // PrepareCullingParameters has already decided useOcclusionCulling. The shadow data points
        // back at the results that own it only when occlusion is in use; null means it is not.
        shadows.cullResults = results.useOcclusionCulling ? &results : nullptr;
    }

    FinishCulling(results.parameters, results);
    results.isValid = true;
    m_IsCulling = false;
}

// Fills results.parameters and the per-cull choices that FinishCulling reads. The order counts:
// the node lists come first, because the index lists and the pre-pass test both depend on them.
void Camera::PrepareCullingParameters(const CameraCullingRequest& request, int renderPath, CullResults& results)
{
    CameraCullingParameters& parameters = results.parameters;
    results.camera = this;
    RendererScene* scene = GetRendererScenePtr();
    // Occlusion needs the flag, a scene, baked data and a query object. If one is missing, the
    // cull uses planes alone and reports nothing.
    const bool useOcclusion = (request.flags & kCullFlagOcclusionCull) != 0 && scene != nullptr &&
                              scene->GetOcclusionData() != nullptr && scene->GetOcclusionQuery() != nullptr;

    if (scene != nullptr)
    {
        // The list positions are fixed: 0 static, 1 dynamic, 2 global intermediate, 3 this
        // camera's intermediate, 4 terrain. FinishCulling passes 0 and 1 to NotifyVisible and
        // treats 4 specially when reading layers, so renumbering means changing both places.
        parameters.nodeLists[0] = {scene->GetBounds(), scene->GetNodes(), scene->GetStaticNodeCount()};
        parameters.nodeLists[1] = {scene->GetDynamicBounds(), scene->GetDynamicNodes(), scene->GetDynamicNodeCount()};
    }
    const IntermediateRendererList& global = GetGlobalIntermediateRenderers();
    parameters.nodeLists[2] = {global.GetBounds().data(), AsSceneNodes(global.GetNodes()), global.GetCount()};
    const IntermediateRendererList& own = GetIntermediateRenderers();
    parameters.nodeLists[3] = {own.GetBounds().data(), AsSceneNodes(own.GetNodes()), own.GetCount()};
    const CameraCullingHooks& cullingHooks = CameraCullingLink::Current();
    if (cullingHooks.collectTerrainRenderers != nullptr)
        cullingHooks.collectTerrainRenderers(*this, results);
    // Taken only after the hook has run. The hook receives results and may grow these arrays,
    // which would leave an earlier data() pointer dangling.
    parameters.nodeLists[4] = {results.terrainBounds.data(), results.terrainNodes.data(), results.terrainNodes.size()};

    for (int list = 0; list < kCullingNodeListCount; ++list)
        results.visibleIndices.Prepare(list, parameters.nodeLists[list].count);

    CalculateCullingParameters(parameters);

    results.useOcclusionCulling = useOcclusion;
    parameters.occlusionQuery = useOcclusion ? scene->GetOcclusionQuery() : nullptr;
    results.extraWords[0] = request.extraWords[0];
    results.extraWords[1] = request.extraWords[1];
    results.cullLightsAndShadows = (request.flags & kCullFlagNeedsLighting) != 0;

    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    // Forward and vertex paths need per-object lights regardless. Single lightmaps apply only to
    // forward, and only when dual lightmaps in forward are not requested; missing lightmap
    // settings count as not requested.
    switch (renderPath)
    {
    case kRenderPathForward:
        results.needsPerObjectLights = true;
        results.forwardPathUsesSingleLightmaps = lightmaps == nullptr || !lightmaps->GetUseDualLightmapsInForward();
        break;
    case kRenderPathVertex:
        results.needsPerObjectLights = true;
        results.forwardPathUsesSingleLightmaps = false;
        break;
    default:
        results.needsPerObjectLights = AnyRendererLacksPrePass(parameters);
        results.forwardPathUsesSingleLightmaps = false;
        break;
    }
    results.renderPath = renderPath;

    const LODGroupManager* lodManager = GetLODGroupManagerPtr();
    const size_t lodGroups = lodManager != nullptr ? lodManager->GetLODGroupCount() : 0;
    // One mask and one fade value per LOD group. The sizes are set before the pointers below are
    // stored in the parameters, since a later resize could move the storage. With no groups, both
    // pointers are null and the count is 0.
    results.lodMasks.resize_initialized(lodGroups, 0);
    results.lodValues.resize_initialized(lodGroups, 0.0f);
    if (lodGroups != 0)
    {
        LODParameters lod;
        lod.orthographic = parameters.orthographic;
        lod.cameraPosition = parameters.lodPosition;
        lod.fieldOfView = parameters.fieldOfView;
        lod.orthographicSize = parameters.orthographicSize;
        lodManager->CalculateLODMasks(lod, results.lodMasks.data(), results.lodValues.data());
    }
    parameters.lodMasks = lodGroups != 0 ? results.lodMasks.data() : nullptr;
    parameters.lodValues = lodGroups != 0 ? results.lodValues.data() : nullptr;
    parameters.lodGroupCount = lodGroups;
}

// Produces the six frustum planes plus the base that turns a view distance into a far-plane
// distance. Near and far are rebuilt from the view axis when the view matrix is implicit or the
// caller forces it; otherwise the planes extracted from the matrix stand.
void Camera::CalculateFarPlaneDistance(const Matrix4x4f& worldToClip, float farDistance, Plane planes[6],
                                       float& baseFarDistance, bool forceViewAxisPlanes) const
{
    ExtractProjectionPlanes(worldToClip, planes);
    if (m_ImplicitWorldToCamera || forceViewAxisPlanes)
    {
        const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
        Vector3f axis(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
        const float length = std::sqrt(Dot(axis, axis));
        axis = length > 0.00001f ? axis / length : Vector3f(0, 0, 0);
        const Vector3f eye = GetPosition();
        const float along = Dot(axis, eye);
        // Example: eye at z = 10, axis (0, 0, 1), near 1, far 100. Here along is 10, so the near
        // plane is (0, 0, -1, 9), keeping z up to 9, and the far plane is (0, 0, 1, 90), keeping z
        // down to -90. The base is -10.
        planes[4] = Plane(-axis.x, -axis.y, -axis.z, along - m_NearClip);
        planes[5] = Plane(axis.x, axis.y, axis.z, -along + farDistance);
        baseFarDistance = -along;
    }
    else
    {
        // Takes the far distance back out of the extracted plane, so that base plus a distance
        // means the same in both branches.
        baseFarDistance = planes[5].distance - farDistance;
    }
}

// Fills the view-independent defaults and copies the planes; those beyond kMaxCullingPlanes are
// dropped. Layer culling is left off, so a caller that wants it must set the mode afterwards, as
// CalculateCullingParameters does.
void Camera::SetupBaseCullingParameters(CameraCullingParameters& parameters, const Plane* planes, int planeCount) const
{
    parameters.cameraPosition = GetPosition();
    parameters.lodPosition = parameters.cameraPosition;
    parameters.fieldOfView = m_FieldOfView;
    parameters.orthographicSize = m_OrthographicSize;
    parameters.pixelHeight = GetPixelRect(true).height;
    parameters.planeCount = planeCount < kMaxCullingPlanes ? planeCount : kMaxCullingPlanes;
    for (int i = 0; i < parameters.planeCount; ++i)
        parameters.planes[i] = planes[i];
    parameters.layerCullMode = kLayerCullNone;
    parameters.orthographic = m_Orthographic;
    parameters.layerMask = GetCullingMask();
    parameters.worldToClipMatrix = GetWorldToClipMatrix();
}

void Camera::CalculateCullingParameters(CameraCullingParameters& parameters) const
{
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    Plane planes[6];
    float baseFar = 0.0f;
    CalculateFarPlaneDistance(worldToClip, m_FarClip, planes, baseFar, false);
    SetupBaseCullingParameters(parameters, planes, 6);
    if (m_LayerCullSpherical)
    {
        // Spherical mode keeps the distances as they were set. Neither the base nor the far-clip
        // substitute for 0 is applied.
        std::memcpy(parameters.layerCullDistances, m_LayerCullDistances, sizeof(m_LayerCullDistances));
        parameters.layerCullMode = kLayerCullSpherical;
        return;
    }
    // Planar mode stores a far-plane distance for each layer, with 0 meaning the camera's far
    // clip. With a base of -10 and far 100, a layer set to 0 gets 90 and a layer set to 40 gets
    // 30.
    for (int i = 0; i < kLayerCount; ++i)
        parameters.layerCullDistances[i] =
            baseFar + (m_LayerCullDistances[i] == 0.0f ? m_FarClip : m_LayerCullDistances[i]);
    parameters.layerCullMode = kLayerCullPlanar;
}

// Used by CustomCull whenever a request brings no shader of its own. Passing null turns the
// replacement off, whatever the tag.
void Camera::SetReplacementShader(Shader* shader, const std::string& tag)
{
    m_ReplacementShader = shader;
    m_ReplacementTag = tag;
}

Shader* Camera::GetReplacementShader() const
{
    return m_ReplacementShader;
}

// Copies as many floats as the member holds. The 32 in the signature is not enforced by the
// compiler, so a shorter array would be read past its end.
void Camera::SetLayerCullDistances(const float distances[32])
{
    std::memcpy(m_LayerCullDistances, distances, sizeof(m_LayerCullDistances));
}

// Turns prepared parameters into visible nodes, lights and callbacks. It also works with results
// that have no camera, and expects visibleIndices to have been prepared for the same node lists.
void FinishCulling(CameraCullingParameters& parameters, CullResults& results)
{
    if (parameters.occlusionQuery != nullptr && results.useOcclusionCulling)
        CullRenderersWithOcclusion(parameters, results.visibleIndices);
    else
        CullRenderersWithPlanes(parameters, results.visibleIndices);

    size_t visibleCount = 0;
    for (int list = 0; list < kCullingNodeListCount; ++list)
        visibleCount += results.visibleIndices.lists[list].count;
    results.nodes.clear();
    results.nodes.reserve(visibleCount);
    dynamic_array<BaseRenderer*> willRender(kMemTempAlloc);
    // The renderer scene and the intermediate lists keep their nodes' layers
    // current; the terrain's list does not.
    constexpr int kTerrainList = 4;
    for (int list = 0; list < kCullingNodeListCount; ++list)
    {
        const CullingIndexList& visible = results.visibleIndices.lists[list];
        const SceneNode* nodes = parameters.nodeLists[list].nodes;
        for (size_t i = 0; i < visible.count; ++i)
        {
            const SceneNode& node = nodes[visible.indices[i]];
            // Only collected here. The messages go out after the lights are done, so handlers do
            // not run while the node arrays are being read.
            if (node.needsWillRenderObject)
                willRender.push_back(node.renderer);
            VisibleNode out;
            out.renderer = node.renderer;
            out.lodFade = 0.0f;
            out.layer = list == kTerrainList ? node.renderer->GetLayer() : int(node.layer);
            results.nodes.push_back(out);
        }
    }

    // Cleared even when lighting is off, so that reused results do not keep light lists from an
    // earlier cull.
    results.perObjectLightIndices.clear();
    results.perObjectLightOffsets.clear();
    results.shadowedLights.clear();
    if (results.cullLightsAndShadows)
    {
        LightCullInputs inputs;
        if (results.camera != nullptr)
            FillLightCullInputs(*results.camera, parameters, results.shadowCullData, inputs);
        else
        {
            // Without a camera only what the parameters hold can be supplied; the clip distances,
            // view direction and shadow inputs stay at their defaults.
            inputs.worldToClip = parameters.worldToClipMatrix;
            inputs.eyePosition = parameters.cameraPosition;
            inputs.cullingPlanes = parameters.planes;
            inputs.cullingPlaneCount = parameters.planeCount;
            inputs.cullingMask = parameters.layerMask;
        }
        CullLights(inputs, results.activeLights);
        // The nodes so far hold only a renderer, layer and fade. The per-object light test below
        // reads their bounds and matrices, so these must be filled first.
        for (VisibleNode& node : results.nodes)
            RefreshTransformInfo(node);
        if (results.needsPerObjectLights)
        {
            const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
            const bool dual =
                lightmaps != nullptr && lightmaps->GetLightmapsMode() == LightmapSettings::kDualLightmapsMode;
            // Node i owns the light entries from offsets[i] up to offsets[i + 1]. Three nodes with
            // 2, 0 and 3 entries give offsets 0, 2, 2, 5. The extra slot is the closing offset
            // pushed after the loop, which spares the last node a special case.
            results.perObjectLightOffsets.reserve(results.nodes.size() + 1);
            for (VisibleNode& node : results.nodes)
            {
                results.perObjectLightOffsets.push_back(int(results.perObjectLightIndices.size()));
                const int layer = node.layer;
                // Layer 5 gives mask 32. A layer outside 0 to 31 gives an empty mask, since
                // shifting by such a value is undefined in C++.
                const uint32_t layerMask = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
                CullPerObjectLights(
                    results.activeLights, node.worldAABB, node.localAABB, node.worldMatrix, node.invScale, layerMask,
                    TreatAsLightmapped(*node.renderer, results.renderPath, dual), dual, results.perObjectLightIndices);
            }
            results.perObjectLightOffsets.push_back(int(results.perObjectLightIndices.size()));
        }
        const QualitySettings* quality = GetQualitySettingsPtr();
        const bool shadowsOn = quality != nullptr && quality->GetCurrent().shadows != 0;
        std::vector<ActiveLight>& lights = results.activeLights.lights;
        // This reserve is required, not just faster: each light keeps a pointer to its element in
        // this array, and growing it during the loop would leave the earlier pointers dangling.
        // The pointers hold only until the array is next cleared or reallocated.
        results.shadowedLights.reserve(lights.size());
        for (size_t i = 0; i < lights.size(); ++i)
        {
            ActiveLight& light = lights[i];
            // Reset for every light, so one that casts no shadow in this cull reads as null.
            light.shadowedLight = nullptr;
            if (shadowsOn && light.shadowsVisible && light.light != nullptr && light.light->m_Shadows.m_Type != 0)
            {
                results.shadowedLights.push_back(int(i));
                light.shadowedLight = &results.shadowedLights.back();
            }
        }
    }

    if (RendererScene* scene = GetRendererScenePtr())
    {
        const CullingIndexList& statics = results.visibleIndices.lists[0];
        const CullingIndexList& dynamics = results.visibleIndices.lists[1];
        // Only the static and dynamic lists are reported, because only those indices refer to the
        // scene's own nodes.
        scene->NotifyVisible(statics.indices, statics.count, dynamics.indices, dynamics.count);
        // The scene is locked just while the handlers run, since they can execute arbitrary game
        // code.
        scene->SetLocked(true);
        for (BaseRenderer* renderer : willRender)
        {
            // A flagged node gets no message if its renderer is not a Renderer component or has no
            // game object.
            Renderer* component = dynamic_cast<Renderer*>(renderer);
            GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
            if (gameObject != nullptr)
            {
                MessageData data;
                gameObject->SendMessageAny(kOnWillRenderObject, data);
            }
        }
        scene->SetLocked(false);
    }

    // Handlers may have moved objects, so the placements are read again. When lighting was off,
    // this is the first time they are filled. The per-object lights are not recomputed and still
    // reflect the placements from before the messages.
    for (VisibleNode& node : results.nodes)
        RefreshTransformInfo(node);
}
