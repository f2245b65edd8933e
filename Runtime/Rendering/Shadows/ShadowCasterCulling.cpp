/*
 * Finds the renderers that can throw a shadow into the view and sorts them by cascade.
 * CullShadowCasters extends the camera's volume towards the light, culls the scene against it and
 * filters the index lists in place. CollectShadowCasters turns the surviving indices into casters,
 * each with a range of drawable parts, and grows the caster bounds. Once the cascades have been
 * fitted, CullShadowCastersPerCascade clears the mask bits of cascades a caster cannot reach.
 * Casters point into the culling parameters' node lists, so those must stay in place while the
 * casters are in use.
 */
#include "Runtime/Rendering/Shadows/ShadowCasterCulling.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RendererCulling.h"
#include "Runtime/Rendering/Shadows/ShadowCascades.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/Rendering/Shadows/ShadowQuality.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"

#include <cmath>

namespace
{
// A positional light this close to a frustum plane lies on it: the plane
// still bounds the volume but takes part in no silhouette.
constexpr float kOnPlaneDistance = 0.01f;
// For a directional light with a unit vector this is the sine of the angle between edge and light,
// about 0.06 degrees. For a positional light it is twice the area of the triangle of edge and
// light.
constexpr float kMinSilhouetteNormal = 0.001f;
constexpr float kMinClipW = 1e-7f;
constexpr float kSpotCullNear = 0.0001f;

// Where each frustum plane lies in clip space.
constexpr float kPlaneClipDirections[6][3] = {
    {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1},
};
// Neighbouring side planes, going round: left, bottom, right, top.
constexpr int kSideRing[4] = {kShadowPlaneLeft, kShadowPlaneBottom, kShadowPlaneRight, kShadowPlaneTop};

Vector3f ClipDirection(int plane)
{
    return Vector3f(kPlaneClipDirections[plane][0], kPlaneClipDirections[plane][1], kPlaneClipDirections[plane][2]);
}

// The clip-space point in world space, moved out from the camera position
// by the ratio of its face (near for z < 0, far otherwise).
Vector3f ClipToWorldPoint(const Matrix4x4f& clipToWorld, const Vector3f& clip, const Vector3f& cameraPosition,
                          float nearRatio, float farRatio)
{
    // The matrix is stored by columns, so elements 12 to 15 hold the translation and its w.
    const float* m = clipToWorld.GetPtr();
    const float x = m[0] * clip.x + m[4] * clip.y + m[8] * clip.z + m[12];
    const float y = m[1] * clip.x + m[5] * clip.y + m[9] * clip.z + m[13];
    const float z = m[2] * clip.x + m[6] * clip.y + m[10] * clip.z + m[14];
    const float w = m[3] * clip.x + m[7] * clip.y + m[11] * clip.z + m[15];
    const Vector3f world = std::fabs(w) < kMinClipW ? Vector3f(0, 0, 0) : Vector3f(x / w, y / w, z / w);
    // Scaling along the ray from the camera slides a frustum corner to another depth without
    // leaving its edge: a far corner 1000 away with a ratio of 0.15 ends up 150 away.
    const float ratio = clip.z < 0.0f ? nearRatio : farRatio;
    return cameraPosition + (world - cameraPosition) * ratio;
}

bool AddPlane(ShadowCasterPlanes& out, const Plane& plane)
{
    // Needs a free place on entry. False means that this plane took the last one: it is stored,
    // but no other may follow.
    out.planes[out.count++] = plane;
    return out.count < ShadowCasterPlanes::kMaxPlanes;
}

void GrowBox(MinMaxAABB& box, const AABB& bounds)
{
    // fmin and fmax pass over a NaN operand, so a renderer with NaN bounds leaves the box as it
    // was.
    const Vector3f& c = bounds.m_Center;
    const Vector3f& e = bounds.m_Extent;
    box.m_Min = Vector3f(std::fmin(box.m_Min.x, c.x - e.x), std::fmin(box.m_Min.y, c.y - e.y),
                         std::fmin(box.m_Min.z, c.z - e.z));
    box.m_Max = Vector3f(std::fmax(box.m_Max.x, c.x + e.x), std::fmax(box.m_Max.y, c.y + e.y),
                         std::fmax(box.m_Max.z, c.z + e.z));
}

bool IsDirectional(const Light& light)
{
    return light.GetType() == Light::kDirectional;
}

// The shader and subshader whose shadow-caster pass draws the material, or
// false when the material casts nothing.
bool FindCasterSubShader(const ShadowReplacementContext& replacement, Material& material, Shader*& shader,
                         int& subShader)
{
    shader = material.GetShader();
    if (shader == nullptr)
        return false;
    if (replacement.shader != nullptr)
    {
        // Without a tag the replacement shader's first subshader draws every material. With one,
        // the material's own shader must carry the tag and the replacement must have a subshader
        // of the same value, otherwise the material casts nothing.
        subShader = 0;
        if (replacement.useTag)
        {
            const Prismal::IntShader* runtime = shader->GetRuntimeShader();
            const int value = runtime != nullptr ? runtime->GetTag(replacement.tagID, false) : -1;
            if (value == -1)
                return false;
            subShader = replacement.shader->FindSubShaderWithTag(replacement.tagID, value);
            if (subShader == -1)
                return false;
        }
        shader = replacement.shader;
    }
    else
        subShader = shader->GetActiveSubShaderIndex();
    return shader->GetSubShaderSpecialPass(subShader) != nullptr;
}
} // namespace

void RefreshTransformInfo(BaseRenderer& renderer)
{
    // The box itself is dropped. CullShadowCasters makes this call right before it reads the
    // renderer's transform info, and that order must stay.
    AABB unused;
    renderer.GetWorldAABB(unused);
}

bool AddShadowSilhouettePlane(const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition, float nearRatio,
                              float farRatio, int planeA, int planeB, int planeC, bool directional,
                              const Vector3f& lightVector, Plane& out)
{
    // The sum of two plane directions is the middle of their shared edge, and plus or minus the
    // third gives its ends: left, bottom and far give (-1, -1, -1) and (-1, -1, 1).
    const Vector3f edge = ClipDirection(planeA) + ClipDirection(planeB);
    const Vector3f c = ClipDirection(planeC);
    const Vector3f p0 = ClipToWorldPoint(clipToWorld, edge - c, cameraPosition, nearRatio, farRatio);
    const Vector3f p1 = ClipToWorldPoint(clipToWorld, edge + c, cameraPosition, nearRatio, farRatio);

    Vector3f normal;
    if (directional)
    {
        const float length = Magnitude(p1 - p0);
        // With the edge at unit length the threshold below measures an angle, whatever the size of
        // the slice.
        const Vector3f e = length > 0.0f ? (p1 - p0) / length : Vector3f(0, 0, 0);
        normal = Cross(e, lightVector);
    }
    else
        normal = Cross(p1 - p0, lightVector - p0);
    const float length = Magnitude(normal);
    // An edge that runs along the light spans no plane with it. NaN would pass the comparison,
    // hence the separate test.
    if (length < kMinSilhouetteNormal || !std::isfinite(length))
        return false;
    normal /= length;

    // The middle of the slice between the near and the far face lies
    // strictly inside it.
    const Vector3f inside = (ClipToWorldPoint(clipToWorld, Vector3f(0, 0, -1), cameraPosition, nearRatio, farRatio) +
                             ClipToWorldPoint(clipToWorld, Vector3f(0, 0, 1), cameraPosition, nearRatio, farRatio)) *
                            0.5f;
    // Turns the normal inwards, the side the plane tests treat as inside, since the cross
    // product's direction depends on the order of the planes.
    if (Dot(normal, inside - p0) < 0.0f)
        normal = -normal;
    out = Plane(normal.x, normal.y, normal.z, -Dot(normal, p0));
    return true;
}

void CalculateShadowCasterPlanes(const Plane planes[6], const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition,
                                 float nearRatio, float farRatio, bool directional, const Vector3f& lightVector,
                                 ShadowCasterPlanes& out, const bool skip[6])
{
    // The volume is the slice extended towards the light: planes the light does not cross inwards
    // are kept, and each edge between a kept and a dropped plane gets a silhouette plane through
    // the light. Running out of places returns early, which only makes the volume larger and lets
    // more casters through.
    out.count = 0;
    bool facing[6];
    bool valid[6];
    for (int i = 0; i < 6; ++i)
    {
        Plane plane = planes[i];
        bool add;
        if (directional)
        {
            // lightVector is the way the light travels and normals point inwards. With light going
            // straight down, the bottom plane (normal up) gives -1 and is kept, as casters below
            // it cannot shade the view; the top plane gives 1 and is dropped, so casters above it
            // stay in.
            const float s = Dot(plane.normal, lightVector);
            valid[i] = true;
            facing[i] = s < 0.0f;
            add = facing[i];
        }
        else
        {
            // Here lightVector is the light's position and s its signed distance from the plane. A
            // plane with the light on its inner side also bounds everything between light and
            // slice.
            const float s = Dot(plane.normal, lightVector) + plane.distance;
            facing[i] = false;
            valid[i] = true;
            add = s > -kOnPlaneDistance;
            if (add)
            {
                facing[i] = true;
                valid[i] = s >= kOnPlaneDistance;
                // A light just outside moves the plane out to itself: s = -0.004 adds 0.004 to the
                // distance, and the light then lies exactly on the plane.
                if (s < 0.0f)
                    plane.distance -= s;
            }
        }
        // A skipped plane is not emitted, but its facing has been set and still counts for the
        // silhouettes below.
        if (add && !skip[i] && !AddPlane(out, plane))
            return;
    }

    Plane silhouette;
    for (int k = 0; k < 4; ++k)
    {
        const int a = kSideRing[k];
        const int b = kSideRing[(k + 1) % 4];
        if (skip[a] || facing[a] == facing[b] || !valid[a] || !valid[b])
            continue;
        // The edges between neighbouring sides run from near to far, so the far plane as the third
        // one picks out their two ends.
        if (AddShadowSilhouettePlane(clipToWorld, cameraPosition, nearRatio, farRatio, a, b, kShadowPlaneFar,
                                     directional, lightVector, silhouette) &&
            !AddPlane(out, silhouette))
            return;
    }
    for (const int p : {int(kShadowPlaneNear), int(kShadowPlaneFar)})
    {
        if (skip[p])
            continue;
        for (int k = 0; k < 4; ++k)
        {
            const int s = kSideRing[k];
            const int next = kSideRing[(k + 1) % 4];
            // Only the near or far plane is checked for skipping, not the side: a cascade that
            // skips all four sides still gets the silhouettes of its split planes.
            if (facing[p] == facing[s] || !valid[p] || !valid[s])
                continue;
            if (AddShadowSilhouettePlane(clipToWorld, cameraPosition, nearRatio, farRatio, p, s, next, directional,
                                         lightVector, silhouette) &&
                !AddPlane(out, silhouette))
                return;
        }
    }
}

void SetupShadowCasterPlanes(const Plane planes[6], const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition,
                             float nearRatio, float farRatio, const Light& light, ShadowCasterPlanes& out)
{
    const bool directional = IsDirectional(light);
    // One argument with two meanings: a direction for directional lights, a position for the
    // others. The directional flag must be passed along with it.
    const Vector3f lightVector = directional ? light.GetWorldDirection(1.0f) : light.GetWorldPosition();
    const bool noSkip[6] = {};
    CalculateShadowCasterPlanes(planes, clipToWorld, cameraPosition, nearRatio, farRatio, directional, lightVector, out,
                                noSkip);
}

bool IsPotentialShadowCaster(const ShadowCasterFilter& filter, const SceneNode& node, const AABB& worldBounds)
{
    const BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr || !renderer->GetCastShadows())
        return false;
    if (filter.excludeLightmapped && renderer->GetLightmapIndex() != BaseRenderer::kNoLightmap)
        return false;
    // The range test comes before the shift, which is undefined for a negative or too large layer.
    if (node.layer < 0 || node.layer >= kLayerCount || (filter.layerMask & (1u << node.layer)) == 0)
        return false;
    const ShadowCullData& data = *filter.data;
    const float distance = data.layerCullDistances[node.layer];
    // Zero means that the layer has no cull distance of its own.
    if (distance == 0.0f)
        return true;
    // Only the centre counts here: with a distance of 30, a box centred 31 away is dropped (961 >
    // 900) even if part of it reaches closer.
    if (data.layerCullSpherical)
        return SqrMagnitude(worldBounds.m_Center - data.cameraPosition) <= distance * distance;
    // The camera's far plane, moved to the layer's own distance; a box that reaches across it
    // stays in.
    const Plane& far = data.layerCullPlanes[kShadowPlaneFar];
    const Plane layerPlane(far.normal.x, far.normal.y, far.normal.z, distance + data.planeBaseDistance);
    return IntersectAABBPlaneBounds(worldBounds, &layerPlane, 1);
}

void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped, CullingOutput& out)
{
    ShadowCasterPlanes casterPlanes;
    // The near corners stay where they are, while the far ones are pulled in to the shadow
    // distance.
    SetupShadowCasterPlanes(data.shadowCullPlanes, data.cullClipToWorld, data.cameraPosition, 1.0f,
                            data.shadowDistanceRatio, light, casterPlanes);

    // A copy, so the planes and the layer mode can be replaced while the camera's own parameters
    // stay as they are.
    CullingParameters parameters = *data.cullingParameters;
    parameters.planeCount = casterPlanes.count;
    for (int i = 0; i < casterPlanes.count; ++i)
        parameters.planes[i] = casterPlanes.planes[i];
    // The camera's layer distances are measured against its far plane, which
    // the caster planes no longer hold; IsPotentialShadowCaster applies them.
    parameters.layerCullMode = kLayerCullNone;

    if (IsDirectional(light))
    {
        parameters.lightDirection = light.GetWorldDirection(-1.0f);
        if (parameters.occlusionQuery != nullptr && data.cullResults != nullptr)
        {
            parameters.cameraOutput = &data.cullResults->visibleIndices;
            CullShadowCastersWithOcclusion(parameters, out);
        }
        else
            CullRenderersWithPlanes(parameters, out);
    }
    else
        CullRenderersWithPlanes(parameters, out);

    ShadowCasterFilter filter;
    filter.data = &data;
    filter.excludeLightmapped = excludeLightmapped;
    // A layer must be on in both the light's and the camera's mask.
    filter.layerMask = light.m_CullingMask.m_Bits & data.cullingParameters->layerMask;

    Plane spotPlanes[6];
    Matrix4x4f spotFrustum;
    if (light.GetType() == Light::kSpot)
    {
        spotFrustum.SetPerspectiveCotan(light.GetSpotCotangent(), kSpotCullNear, light.m_Range);
        // The projection looks along -z but the light along its +z, so z is flipped between the
        // two: a point 5 ahead of the light goes in as -5.
        spotFrustum.Scale(Vector3f(1.0f, 1.0f, -1.0f));
        spotFrustum *= light.GetWorldToLightMatrix();
        ExtractProjectionPlanes(spotFrustum, spotPlanes);
    }
    const Sphere lightSphere{light.GetWorldPosition(), light.m_Range};

    for (int l = 0; l < kCullingNodeListCount; ++l)
    {
        const CullingNodeList& nodes = parameters.nodeLists[l];
        CullingIndexList& list = out.lists[l];
        size_t kept = 0;
        for (size_t i = 0; i < list.count; ++i)
        {
            const int index = list.indices[i];
            const SceneNode& node = nodes.nodes[index];
            const AABB& bounds = nodes.bounds[index];
            if (!IsPotentialShadowCaster(filter, node, bounds))
                continue;
            if (light.GetType() == Light::kPoint && !IntersectAABBSphere(bounds, lightSphere))
                continue;
            if (light.GetType() == Light::kSpot)
            {
                if (!IntersectAABBFrustumFull(bounds, spotPlanes))
                    continue;
                RefreshTransformInfo(*node.renderer);
                const TransformInfo& info = node.renderer->GetTransformInfo();
                // The world box of a rotated renderer is loose. Planes taken from the matrix with
                // the world matrix multiplied in lie in the renderer's own space, where its
                // tighter local box can be tested. The cheaper world test goes first.
                Matrix4x4f local = spotFrustum;
                local *= info.worldMatrix;
                Plane localPlanes[6];
                ExtractProjectionPlanes(local, localPlanes);
                if (!IntersectAABBFrustumFull(info.localAABB, localPlanes))
                    continue;
            }
            // Compacts the list in place and keeps its order; kept never passes i, so no unread
            // index is overwritten.
            list.indices[kept++] = index;
        }
        list.count = kept;
    }
}

void CollectShadowCasters(const Light& light, const ShadowCullData& data, const CullingOutput& culled,
                          MinMaxAABB& casterBounds, dynamic_array<ShadowCaster>& casters,
                          dynamic_array<ShadowCasterPart>& parts)
{
    const bool directional = IsDirectional(light);
    for (int l = 0; l < kCullingNodeListCount; ++l)
    {
        const CullingNodeList& nodes = data.cullingParameters->nodeLists[l];
        const CullingIndexList& list = culled.lists[l];
        for (size_t i = 0; i < list.count; ++i)
        {
            const int index = list.indices[i];
            const SceneNode& node = nodes.nodes[index];
            const AABB& bounds = nodes.bounds[index];
            // Under a directional light, only casters whose box touches the camera's view widen
            // casterBounds; the rest are still collected. Other light types leave the bounds
            // untouched. The box is grown, not reset, so the caller has to initialise it.
            const bool inView = directional && IntersectAABBFrustumFull(bounds, data.layerCullPlanes);
            BaseRenderer& renderer = *node.renderer;
            const uint32_t firstPart = uint32_t(parts.size());
            for (int m = 0; m < renderer.GetMaterialCount(); ++m)
            {
                Material* material = renderer.GetMaterial(m);
                Shader* shader = nullptr;
                int subShader = 0;
                if (material == nullptr || !FindCasterSubShader(data.replacement, *material, shader, subShader))
                    continue;
                parts.push_back(ShadowCasterPart{renderer.GetSubsetIndex(m), subShader, shader, material});
            }
            // No material of this renderer casts, so it gets no entry.
            if (parts.size() == firstPart)
                continue;
            // The parts form a half-open range: two casting materials added when parts held 5 give
            // 5 to 7. The mask starts with the first cascade only, which is what a single cascade
            // without the stable fit keeps.
            casters.push_back(ShadowCaster{&node, &bounds, firstPart, uint32_t(parts.size()), 1});
            if (inView)
                GrowBox(casterBounds, bounds);
        }
    }
}

void CullShadowCastersPerCascade(dynamic_array<ShadowCaster>& casters, const ShadowCascadeInfo* cascades,
                                 int cascadeCount, const Matrix4x4f& lightToWorld, const Vector3f& lightDirection,
                                 const ShadowCullData& data)
{
    // Read from the quality settings rather than passed in, so the cascades must have been fitted
    // with the same mode.
    const bool stableFit = GetShadowQuality().shadowProjection == kShadowProjectionStableFit;
    if (!stableFit && cascadeCount == 1)
        return;
    const Vector3f right(lightToWorld.Get(0, 0), lightToWorld.Get(1, 0), lightToWorld.Get(2, 0));
    const Vector3f up(lightToWorld.Get(0, 1), lightToWorld.Get(1, 1), lightToWorld.Get(2, 1));

    ShadowCasterPlanes cascadePlanes[kMaxShadowCascades];
    float sphereX[kMaxShadowCascades] = {};
    float sphereY[kMaxShadowCascades] = {};
    float sphereRadius[kMaxShadowCascades] = {};
    for (int i = 0; i < cascadeCount; ++i)
    {
        const ShadowCascadeInfo& cascade = cascades[i];
        if (!cascade.valid)
            continue;
        if (stableFit)
        {
            sphereX[i] = Dot(cascade.sphereCenter, right);
            sphereY[i] = Dot(cascade.sphereCenter, up);
            sphereRadius[i] = cascade.sphereRadius;
        }
        if (cascadeCount == 1)
            continue;
        Plane planes[6];
        for (int p = 0; p < 6; ++p)
            planes[p] = data.shadowCullPlanes[p];
        planes[kShadowPlaneNear].distance += cascade.cascadeNear - data.nearClip;
        // For a shadow distance of 50 and a cascade that ends at 20, this pulls the far plane in
        // by 30.
        planes[kShadowPlaneFar].distance += cascade.cascadeFar - data.shadowDistance;
        // CullShadowCasters has already tested the sides and both ends of the whole range, so only
        // the splits between cascades are left to add.
        const bool skip[6] = {true, true, true, true, i == 0, i == cascadeCount - 1};
        // The corners come from the camera's full frustum, so the ratios are taken against its
        // clip distances: a cascade ending at 20 under a far clip of 100 uses 0.2.
        CalculateShadowCasterPlanes(planes, data.cullClipToWorld, data.cameraPosition,
                                    cascade.cascadeNear / data.nearClip, cascade.cascadeFar / data.farClip, true,
                                    lightDirection, cascadePlanes[i], skip);
    }

    for (ShadowCaster& caster : casters)
    {
        // Four cascades give 15. The bits of invalid cascades are never cleared below, and a
        // caster whose mask falls to 0 stays in the array.
        caster.mask = (1 << cascadeCount) - 1;
        const AABB& bounds = *caster.worldBounds;
        if (stableFit)
        {
            const float radius = Magnitude(bounds.m_Extent);
            const float x = Dot(bounds.m_Center, right);
            const float y = Dot(bounds.m_Center, up);
            for (int i = 0; i < cascadeCount; ++i)
            {
                if (!cascades[i].valid)
                    continue;
                const float dx = x - sphereX[i];
                const float dy = y - sphereY[i];
                const float reach = radius + sphereRadius[i];
                // Compares the two spheres as seen along the light, so a caster any distance up
                // the light still counts. With radii 1 and 10 and offsets 9 and 7, 130 exceeds 121
                // and the bit is cleared.
                if (dx * dx + dy * dy > reach * reach)
                    caster.mask &= ~(1 << i);
            }
        }
        if (cascadeCount < 2)
            continue;
        for (int i = 0; i < cascadeCount; ++i)
        {
            // The valid test must come first: an invalid cascade's planes were never calculated.
            if (cascades[i].valid && (caster.mask & (1 << i)) != 0 &&
                !IntersectAABBPlaneBounds(bounds, cascadePlanes[i].planes, cascadePlanes[i].count))
                caster.mask &= ~(1 << i);
        }
    }
}
