/*
 * Draws one light's shadow map and fills in the matrices that receivers use to look it up.
 * RenderShadowMaps is the entry: it settles the cascade count and splits, picks and allocates a
 * temporary texture, culls and collects the casters, then hands over to one of three drawing
 * functions chosen by light type. These set the device's matrices and built-in values before they
 * call RenderShadowCasters, which is given only the casters, their parts and the cull data.
 * ShadowCullData carries the cascade count, splits and resolution shift from step to step, so the
 * steps must keep their order.
 */
#include "Runtime/Rendering/Shadows/ShadowMapRendering.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/ActiveLights.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Rendering/Shadows/ShadowBuiltinSlots.h"
#include "Runtime/Rendering/Shadows/ShadowCascades.h"
#include "Runtime/Rendering/Shadows/ShadowCasterCulling.h"
#include "Runtime/Rendering/Shadows/ShadowCasterDrawing.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/Rendering/Shadows/ShadowMapLayout.h"
#include "Runtime/Rendering/Shadows/ShadowQuality.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

#include <algorithm>

namespace
{
constexpr float kSplitContinuation = 1.1f;
constexpr float kPointNearShare = 0.01f;
constexpr float kPointMaxNear = 0.01f;
constexpr float kPointFarShare = 1.01f;
constexpr float kSpotNearShare = 0.04f;
constexpr float kCascadeProjectionNear = 0.1f;
// The first four of the six extracted planes are the sides of the frustum; the two after them are
// left out of the per-face test.
constexpr int kFrustumSidePlanes = 4;

// Rows of the view rotation of each cube face, +X, -X, +Y, -Y, +Z, -Z.
constexpr float kCubeFaceBases[6][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

// White and depth 1 both stand for the farthest distance, so a texel that no caster covers reads
// as unshadowed whether the map stores colour or depth.
const float kClearWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

void SetShadowProjectionParams(float nearPlane, float farPlane)
{
    // The static keeps the property's index, so the lookup by name runs on the first call only.
    static const int s_Name = Prismal::FastPropertyName("_ShadowProjectionParams").index;
    if (Prismal::PropertySheet* globals = Prismal::GetGlobalProperties())
        globals->SetVector(s_Name, Vector4f(0.0f, nearPlane, farPlane, 0.0f));
}

// face is 0 to 5 for a side of a cube map and -1 for a flat map. The clear acts on the active
// target, so it has to follow SetActive.
void ActivateAndClear(RenderTexture* map, int face, GfxDevice& device)
{
    RenderTexture::SetActive(map, 0, face, kRTActivateDeviceBits);
    device.Clear(kGfxClearAll, kClearWhite, 1.0f, 0);
}

// The device kind of a further OpenGL ES renderer, which this system does
// not make; it keeps to one cascade like the two it does.
constexpr int kOtherOpenGLESRenderer = 12;

bool IsOpenGLESRenderer(int renderer)
{
    return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES30 ||
           renderer == kOtherOpenGLESRenderer;
}
} // namespace

int GetShadowCascadeCount(const Light& light, const Camera& camera, int renderer)
{
    if (light.GetType() != Light::kDirectional || camera.GetOrthographic() || IsOpenGLESRenderer(renderer))
        return 1;
    // A count of 3 falls back to 1 because the tile layout has no shape for it:
    // GetShadowCascadeTile would use 2 columns and 1 row, and index 2 would land in row 1, outside
    // the map.
    const int asked = GetShadowQuality().shadowCascades;
    return asked == 2 || asked == 4 ? asked : 1;
}

ShadowCascadeTile GetShadowCascadeTile(int index, int cascadeCount, int mapWidth, int mapHeight)
{
    // Index 3 of 4 in a 2048 x 2048 map is row 1, column 1: a tile of 1024 x 1024 whose viewport
    // starts at (1024, 1024) and whose matrix scales by 0.5 and then adds 0.5 on both axes. Two
    // cascades share one row, so there each tile is 1024 x 2048.
    const int columns = cascadeCount == 1 ? 1 : 2;
    const int rows = cascadeCount == 4 ? 2 : 1;
    const int row = index / columns;
    const int column = index % columns;
    ShadowCascadeTile tile;
    tile.tileWidth = mapWidth / columns;
    tile.tileHeight = mapHeight / rows;
    tile.tileMatrix.SetIdentity();
    tile.tileMatrix.Get(0, 0) = 1.0f / float(columns);
    tile.tileMatrix.Get(1, 1) = 1.0f / float(rows);
    tile.tileMatrix.Get(0, 3) = float(column) / float(columns);
    tile.tileMatrix.Get(1, 3) = float(row) / float(rows);
    // A lone cascade keeps a border of one cleared texel, so that lookups
    // clamped to the map's edge read "unshadowed".
    const int border = cascadeCount == 1 ? 1 : 0;
    tile.viewport[0] = column * tile.tileWidth + border;
    tile.viewport[1] = row * tile.tileHeight + border;
    // The border is taken from both sides: a lone cascade in a 1024 map draws into 1022 x 1022
    // texels starting at (1, 1).
    tile.viewport[2] = tile.tileWidth - 2 * border;
    tile.viewport[3] = tile.tileHeight - 2 * border;
    return tile;
}

Matrix4x4f GetCascadeReceiverMatrix(const ShadowCascadeInfo& cascade, const ShadowCascadeTile& tile)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    if (cascade.valid)
    {
        // The shadow matrix stands on the right and so applies first: world to texture space 0 ..
        // 1, then the tile matrix squeezes that into the cascade's part of the map.
        matrix = tile.tileMatrix;
        matrix *= cascade.shadowMatrix;
    }
    return matrix;
}

void SetupShadowCascadeSplits(ShadowCullData& data, const Light& light, const Camera& camera, int cascadeCount)
{
    // Cleared first because the single-range branch below writes only the first two distances and
    // the second fraction; otherwise borders of an earlier light would remain.
    std::fill(std::begin(data.splitDistances), std::end(data.splitDistances), 0.0f);
    std::fill(std::begin(data.splitFractions), std::end(data.splitFractions), 0.0f);
    if (light.GetType() == Light::kDirectional && !camera.GetOrthographic())
    {
        CalculateCascadeSplits(camera.GetNear(), data.shadowDistance, cascadeCount, data.splitDistances,
                               data.splitFractions);
        // The borders behind the last cascade keep growing by a tenth: with one cascade ending at
        // 100, the next ones are 110, 121 and 133.1. With four cascades all five borders come from
        // the quality splits.
        for (int i = cascadeCount + 1; i < kShadowCascadeBorderCount; ++i)
        {
            data.splitDistances[i] = data.splitDistances[i - 1] * kSplitContinuation;
            data.splitFractions[i] = data.splitFractions[i - 1] * kSplitContinuation;
        }
    }
    else
    {
        data.splitDistances[0] = camera.GetNear();
        data.splitDistances[1] = data.shadowDistance;
        data.splitFractions[1] = 1.0f;
    }
    data.cascadeCount = cascadeCount;
    // The w component is handed to receivers as a squared radius. No squared distance lies below
    // minus infinity, so a sphere that is not filled in later contains no point.
    for (Vector4f& sphere : data.splitSpheres)
        sphere = Vector4f(0.0f, 0.0f, 0.0f, -kInfinity);
}

namespace
{
void RenderPointLightFaces(RenderTexture* map, const Light& light, dynamic_array<ShadowCaster>& casters,
                           const dynamic_array<ShadowCasterPart>& parts, const ShadowCullData& data, GfxDevice& device)
{
    const Vector3f position = light.GetWorldPosition();
    const float range = light.m_Range;
    // The inverse range turns a distance from the light into a share of the range.
    // RenderShadowMaps has already turned away lights whose range is not above zero, so the
    // division holds.
    device.GetBuiltinParamValues().vectors[GetShadowBuiltinSlots().lightPositionRange] =
        Vector4f(position.x, position.y, position.z, 1.0f / range);
    // The near plane is the smaller of 0.01 units and 1% of the range: range 10 gives 0.01, range
    // 0.5 gives 0.005. The far plane lies 1% beyond the range, so casters right at the range are
    // not clipped.
    const float nearPlane = std::min(kPointMaxNear, range * kPointNearShare);
    const float farPlane = range * kPointFarShare;
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, nearPlane, farPlane);
    for (int face = 0; face < 6; ++face)
    {
        ActivateAndClear(map, face, device);
        const float(&rows)[3][3] = kCubeFaceBases[face];
        // The rotation's rows are the face's axes and the translation on its right applies first,
        // so points are moved relative to the light and then turned. For face +X the third row is
        // (-1, 0, 0): a point 5 units along +X gets view z = -5, which is ahead of a view looking
        // down -Z.
        Matrix4x4f view;
        view.SetBasisTransposed(Vector3f(rows[0][0], rows[0][1], rows[0][2]),
                                Vector3f(rows[1][0], rows[1][1], rows[1][2]),
                                Vector3f(rows[2][0], rows[2][1], rows[2][2]));
        view.Translate(-position);
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view);
        SetShadowProjectionParams(nearPlane, farPlane);
        Matrix4x4f viewProjection = projection;
        viewProjection *= view;
        Plane planes[6];
        ExtractProjectionPlanes(viewProjection, planes);
        // The mask is overwritten for each face, so one caster list serves all six, and the draw
        // has to come before the next face's test. A caster that reaches over a cube edge passes
        // for several faces and is drawn in each.
        for (ShadowCaster& caster : casters)
            caster.mask = IntersectAABBPlaneBounds(*caster.worldBounds, planes, kFrustumSidePlanes) ? 1 : 0;
        RenderShadowCasters(0, casters, parts, data);
    }
}

void RenderSpotLight(RenderTexture* map, const Light& light, const dynamic_array<ShadowCaster>& casters,
                     const dynamic_array<ShadowCasterPart>& parts, const ShadowCullData& data, GfxDevice& device,
                     Matrix4x4f& receiverMatrix)
{
    ActivateAndClear(map, -1, device);
    Matrix4x4f view;
    // The light looks along its own +Z while the projection expects a view along -Z; the flip of z
    // bridges the two.
    view.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    view *= light.GetWorldToLightMatrix();
    // The near plane is 4% of the range, so a spot light of range 10 draws no caster closer than
    // 0.4 units.
    const float nearPlane = light.m_Range * kSpotNearShare;
    Matrix4x4f projection;
    projection.SetPerspectiveCotan(light.GetSpotCotangent(), nearPlane, light.m_Range);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    device.GetBuiltinParamValues().vectors[GetShadowBuiltinSlots().lightShadowBias] =
        Vector4f(light.m_Shadows.m_Bias, 0.0f, 0.0f, 0.0f);
    // Read from right to left: world to the light's view, to clip space, then to texture space.
    // View and projection must be the ones the casters are drawn with, or lookups miss their
    // texels.
    receiverMatrix = GetShadowTextureBiasMatrix();
    receiverMatrix *= projection;
    receiverMatrix *= view;
    SetShadowProjectionParams(nearPlane, light.m_Range);
    RenderShadowCasters(0, casters, parts, data);
}

void RenderDirectionalCascades(RenderTexture* map, const Light& light, const MinMaxAABB& casterBounds,
                               const MinMaxAABB& receiverBounds, dynamic_array<ShadowCaster>& casters,
                               const dynamic_array<ShadowCasterPart>& parts, ShadowCullData& data, GfxDevice& device,
                               Matrix4x4f outMatrices[4])
{
    // One clear covers every tile before the first is drawn; clearing inside the loop would need
    // care not to wipe finished cascades. The tile of an invalid cascade stays cleared.
    ActivateAndClear(map, -1, device);
    const int count = data.cascadeCount;
    const ShadowCascadeTile first = GetShadowCascadeTile(0, count, map->GetWidth(), map->GetHeight());
    ShadowCascadeInfo cascades[kMaxShadowCascades];
    // All tiles have the same size, so the first one's width and height serve for fitting every
    // cascade. Culling per cascade reads the fitted cascades and therefore comes second.
    FitShadowCascades(data, GetShadowQuality().shadowProjection, light, casterBounds, receiverBounds, first.tileWidth,
                      first.tileHeight, cascades);
    const Vector3f forward = light.GetWorldDirection(1.0f);
    CullShadowCastersPerCascade(casters, cascades, count, light.GetLightToWorldMatrix(), forward, data);

    const float bias = light.m_Shadows.m_Bias;
    for (int i = 0; i < count; ++i)
    {
        const ShadowCascadeInfo& cascade = cascades[i];
        const ShadowCascadeTile tile = GetShadowCascadeTile(i, count, map->GetWidth(), map->GetHeight());
        // Written before the validity check, so a cascade that is skipped still leaves an identity
        // matrix instead of whatever the caller's array held.
        outMatrices[i] = GetCascadeReceiverMatrix(cascade, tile);
        if (!cascade.valid)
            continue;
        device.SetProjectionMatrix(cascade.projection);
        device.SetViewMatrix(cascade.view);
        // The bias is scaled by the depth term of the projection just set, so SetProjectionMatrix
        // must come first. With that term at -0.02, which a depth range of 100 gives when clip
        // depth runs from -1 to 1, a bias of 0.05 becomes 0.001. The second component is 1 here
        // and 0 for spot lights.
        device.GetBuiltinParamValues().vectors[GetShadowBuiltinSlots().lightShadowBias] =
            Vector4f(-device.GetDeviceProjectionMatrix().Get(2, 2) * bias, 1.0f, 0.0f, 0.0f);
        SetShadowProjectionParams(kCascadeProjectionNear, cascade.projectionFar);
        device.SetViewport(tile.viewport[0], tile.viewport[1], tile.viewport[2], tile.viewport[3]);
        RenderShadowCasters(i, casters, parts, data);
    }
}
} // namespace

RenderTexture* RenderShadowMaps(ShadowCullData& data, const ActiveLight& activeLight, const MinMaxAABB& receiverBounds,
                                Matrix4x4f outMatrices[4])
{
    if (receiverBounds.IsEmpty() || activeLight.light == nullptr || data.camera == nullptr ||
        data.cullingParameters == nullptr || !IsGfxDevice())
        return nullptr;
    const Light& light = *activeLight.light;
    const int type = light.GetType();
    // A spot or point light of no range lights nothing (and would divide by it).
    if (type != Light::kDirectional && !(light.m_Range > 0.0f))
        return nullptr;
    Camera& camera = *data.camera;
    GfxDevice& device = GetGfxDevice();
    const GraphicsCapabilities& caps = GetGraphicsCaps();

    const int cascadeCount = GetShadowCascadeCount(light, camera, device.GetRenderer());
    SetupShadowCascadeSplits(data, light, camera, cascadeCount);
    // Each step of resolution below 3 halves the map once more: 3 gives a shift of 0, and 0 gives
    // a shift of 3, an eighth of the size. ChooseShadowMapLayout takes this value, so it is set
    // beforehand.
    data.resolutionShift = 3 - light.GetFinalShadowResolution();
    // Only the matrices past the cascade count are zeroed. The ones below it are left to the
    // drawing functions, and for a point light the first keeps the caller's value.
    for (int i = cascadeCount; i < kMaxShadowCascades; ++i)
        outMatrices[i].SetZero();

    ShadowMapLayout layout;
    if (!ChooseShadowMapLayout(type, data.pixelWidth, data.pixelHeight, activeLight.screenRect, data.resolutionShift,
                               cascadeCount, caps, layout) ||
        !FitShadowMapToMemoryBudget(layout, GetFreeVideoMemoryKB()))
        return nullptr;
    RenderTextureTempPool* pool = GetRenderTextureTempPool();
    RenderTexture* map = pool != nullptr ? pool->GetTempBuffer(layout.width, layout.height, GetShadowMapDepthFormat(),
                                                               layout.colorFormat, layout.cube ? kTempBufferCube : 0u,
                                                               kRTReadWriteLinear, 1)
                                         : nullptr;
    if (map == nullptr)
        return nullptr;
    // Bilinear filtering is kept for the compared format, where the blend is one of comparison
    // results. Blending plain depths or distances would give a value between caster and background
    // that belongs to neither.
    const bool filtered = layout.colorFormat == kRTFormatShadowMap &&
                          (caps.isGLES3Context || light.m_Shadows.m_Type == ShadowSettings::kSoftShadows) &&
                          !caps.noFilteredShadowMaps;
    map->GetSettings().m_FilterMode = filtered ? kFilterBilinear : kFilterPoint;
    map->ApplySamplerSettings();
    // From here on the map is held by this function, so each early return has to give it back to
    // the pool; on success that duty passes to the caller.
    if (!map->IsCreated() && !map->Create())
    {
        ReleaseTempRenderTexture(map);
        return nullptr;
    }

    MinMaxAABB casterBounds;
    dynamic_array<ShadowCaster> casters(kMemTempAlloc);
    dynamic_array<ShadowCasterPart> parts(kMemTempAlloc);
    casters.reserve(64);
    parts.reserve(64);
    {
        // The culling output lives only in this block; drawing works from the casters, parts and
        // bounds collected out of it.
        CullingOutput culled;
        CullShadowCasters(light, data, data.cullingParameters->lightmappedRenderersCastNoShadows, culled);
        if (RendererScene* scene = GetRendererScenePtr())
            scene->NotifyVisible(culled.lists[0].indices, culled.lists[0].count, culled.lists[1].indices,
                                 culled.lists[1].count);
        CollectShadowCasters(light, data, culled, casterBounds, casters, parts);
    }
    if (casters.empty())
    {
        ReleaseTempRenderTexture(map);
        return nullptr;
    }
    // The cascade fit needs a box to work with, so the receivers' bounds stand in when the
    // collected casters gave none.
    if (casterBounds.IsEmpty())
        casterBounds = receiverBounds;

    // Only spot and directional lights receive outMatrices. Everything that is neither point nor
    // spot takes the cascade path.
    switch (type)
    {
    case Light::kPoint:
        RenderPointLightFaces(map, light, casters, parts, data, device);
        break;
    case Light::kSpot:
        RenderSpotLight(map, light, casters, parts, data, device, outMatrices[0]);
        break;
    default:
        RenderDirectionalCascades(map, light, casterBounds, receiverBounds, casters, parts, data, device, outMatrices);
        break;
    }
    return map;
}
