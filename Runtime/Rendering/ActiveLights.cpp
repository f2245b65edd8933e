#include "Runtime/Rendering/ActiveLights.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/foundation/geometry/FrustumGeometry.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/geometry/PolygonClipping.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
Vector3f MinOf(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

Vector3f MaxOf(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

struct EyePlane
{
    Vector3f normal;
    float distance;
    float Depth(const Vector3f& p) const { return Dot(normal, p) + distance; }
};

float LightImportanceForMain(const Light& light)
{
    const ColorRGBAf& c = light.m_Color;
    float importance = light.m_Intensity * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    if (light.m_Shadows.m_Type != 0)
        importance *= 16.0f;
    if (light.m_RenderMode == Light::kRenderNotImportant)
        importance = 0.0f;
    return importance;
}

int LightmappingForRender(const Light& light)
{
    if (light.m_Type == Light::kArea)
        return Light::kLightmappingBakedOnly;
    return light.m_ActuallyLightmapped ? light.m_Lightmapping : 0;
}

void FillCommon(const Light& light, ActiveLight& out)
{
    out.lightmappingForRender = LightmappingForRender(light);
    out.cullingMask = light.m_CullingMask.m_Bits;
    out.hasCookie = light.HasCookie();
    out.lightRenderMode = light.m_RenderMode;
    out.lightType = light.m_Type;
}

void AddActiveLocalLight(const LightCullInputs& inputs, const EyePlane& eye, bool shadowsPossible, Light& light,
                         const Vector4f& sphere, const Rectf& rect, bool hasRect, float fade, ActiveLight& out)
{
    out = ActiveLight();
    out.light = &light;
    out.hasScreenRect = hasRect;
    out.screenRect = rect;
    out.visibilityFade = fade;
    out.isOffscreen = !hasRect;
    FillCommon(light, out);

    const Vector3f centre(sphere.x, sphere.y, sphere.z);
    const float c = eye.Depth(centre);
    const float r = sphere.w;
    float nearest;
    if (light.m_Type == Light::kSpot)
    {
        Vector3f points[5];
        CalculateSpotPyramidPoints(light.m_Range, light.GetSpotCotangent(), light.GetLightToWorldMatrix(), points);
        float nearestPoint = eye.Depth(points[0]);
        float farthest = nearestPoint;
        MinMaxAABB box;
        for (const Vector3f& p : points)
        {
            const float depth = eye.Depth(p);
            nearestPoint = std::min(nearestPoint, depth);
            farthest = std::max(farthest, depth);
            box.m_Min = MinOf(box.m_Min, p);
            box.m_Max = MaxOf(box.m_Max, p);
        }
        nearest = std::max(nearestPoint, c - r);
        out.intersectsNear = nearestPoint <= inputs.nearClip * 1.001f;
        out.intersectsFar = inputs.farClip * 0.999f <= farthest;
        if (nearest > inputs.farClip)
        {
            out.hasScreenRect = false;
            out.screenRect = Rectf(0, 0, 0, 0);
        }
        out.bounds = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    }
    else
    {
        nearest = c - r;
        out.intersectsNear = c - 1.27f * r <= inputs.nearClip * 1.001f;
        out.intersectsFar = inputs.farClip * 0.999f <= c + 1.27f * r;
        out.bounds = AABB(centre, Vector3f(r, r, r));
    }

    if (nearest >= inputs.shadowDistance)
        out.shadowsVisible = false;
    else
    {
        out.shadowsVisible = shadowsPossible;
        if (shadowsPossible && inputs.useShadowCullSphere)
        {
            const float reach = r + inputs.shadowCullRadius;
            if (SqrMagnitude(centre - inputs.shadowCullCenter) > reach * reach)
                out.shadowsVisible = false;
            else if (inputs.isObjectWithinShadowRange != nullptr &&
                     !inputs.isObjectWithinShadowRange(out.bounds, inputs.shadowContext))
                out.shadowsVisible = false;
        }
    }
    if (out.lightmappingForRender == Light::kLightmappingAuto && !out.shadowsVisible)
    {
        out.hasScreenRect = false;
        out.screenRect = Rectf(0, 0, 0, 0);
    }
}
} // namespace

void AddActiveDirectionalLight(Light& light, ActiveLight& out)
{
    out = ActiveLight();
    out.light = &light;
    out.shadowsVisible = true;
    out.hasScreenRect = true;
    out.screenRect = Rectf(0, 0, 1, 1);
    const float inf = std::numeric_limits<float>::infinity();
    out.bounds = AABB(Vector3f(0, 0, 0), Vector3f(inf, inf, inf));
    FillCommon(light, out);
    out.isOffscreen = false;
    out.visibilityFade = 1.0f;
}

namespace
{
// The screen bounds of a point light's box when no corner lies behind the clip
// plane: clipping keeps every face as it is, so the bounds are those of the
// projected corners, as CalculateClippedProjectedBounds takes them from the
// clipped faces (each face's second vertex first, its first last). Each corner
// is projected with the same products and sums in the same order, so the
// result is the same to the bit. Only x and y are taken: the rectangle needs
// no depth. False when a corner lies behind the plane.
bool ProjectUnclippedBox(const Vector3f& lo, const Vector3f& hi, const Plane& clip, const Matrix4x4f& matrix,
                         float& minX, float& minY, float& maxX, float& maxY)
{
    constexpr float kMinDivideW = 1e-7f;
    // A corner's coordinates are each lo's or hi's, so every product of a
    // matrix entry and a coordinate is one of two per entry: computed once.
    const float xs[2] = {lo.x, hi.x}, ys[2] = {lo.y, hi.y}, zs[2] = {lo.z, hi.z};
    const int rows[3] = {0, 1, 3};
    float px[3][2], py[3][2], pz[3][2];
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 2; ++s)
        {
            px[r][s] = matrix.Get(rows[r], 0) * xs[s];
            py[r][s] = matrix.Get(rows[r], 1) * ys[s];
            pz[r][s] = matrix.Get(rows[r], 2) * zs[s];
        }
    const float tx[3] = {matrix.Get(0, 3), matrix.Get(1, 3), matrix.Get(3, 3)};

    // The corners in the order the faces first visit them (faces {0,1,2,3}
    // then {4,7,6,5}, each from its second vertex): later visits repeat a
    // corner already taken and cannot move a bound, so they are skipped. A
    // corner is (x, y, z) selectors into lo and hi.
    constexpr int kOrder[8][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0},
                                  {0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}};
    for (const auto& c : kOrder)
        if (clip.GetDistanceToPoint(Vector3f(xs[c[0]], ys[c[1]], zs[c[2]])) < 0.0f)
            return false;
    minX = minY = std::numeric_limits<float>::infinity();
    maxX = maxY = -std::numeric_limits<float>::infinity();
    for (const auto& c : kOrder)
    {
        const float x = px[0][c[0]] + py[0][c[1]] + pz[0][c[2]] + tx[0];
        const float y = px[1][c[0]] + py[1][c[1]] + pz[1][c[2]] + tx[1];
        const float w = px[2][c[0]] + py[2][c[1]] + pz[2][c[2]] + tx[2];
        float sx = 0.0f, sy = 0.0f;
        if (std::fabs(w) > kMinDivideW)
        {
            const float invW = 1.0f / w;
            sx = x * invW;
            sy = y * invW;
        }
        minX = sx < minX ? sx : minX;
        minY = sy < minY ? sy : minY;
        maxX = sx > maxX ? sx : maxX;
        maxY = sy > maxY ? sy : maxY;
    }
    minX = minX < -1.0f ? -1.0f : minX;
    minY = minY < -1.0f ? -1.0f : minY;
    maxX = maxX > 1.0f ? 1.0f : maxX;
    maxY = maxY > 1.0f ? 1.0f : maxY;
    return true;
}
} // namespace

bool ComputeLightScreenRect(const LightCullInputs& inputs, const Light& light, const Matrix4x4f& lightMatrix,
                            Rectf& out)
{
    const Vector3f& d = inputs.viewDirection;
    const float u = Dot(d, inputs.eyePosition) + inputs.clipNear * SqrMagnitude(d);
    const Plane clip(d.x, d.y, d.z, -u - 0.0001f * std::fabs(u));
    Vector3f vertices[24];
    std::uint8_t counts[6];
    int faceCount = 0;
    if (light.m_Type == Light::kPoint)
    {
        const Vector3f& position = light.GetWorldPosition();
        const Vector3f lo = position - Vector3f(light.m_Range, light.m_Range, light.m_Range);
        const Vector3f hi = position + Vector3f(light.m_Range, light.m_Range, light.m_Range);
        float minX, minY, maxX, maxY;
        if (ProjectUnclippedBox(lo, hi, clip, inputs.worldToClip, minX, minY, maxX, maxY))
        {
            out = Rectf((minX + 1.0f) * 0.5f, (minY + 1.0f) * 0.5f, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f);
            return maxX > minX || maxY > minY;
        }
        const Vector3f corner[8] = {Vector3f(lo.x, lo.y, lo.z), Vector3f(hi.x, lo.y, lo.z), Vector3f(hi.x, hi.y, lo.z),
                                    Vector3f(lo.x, hi.y, lo.z), Vector3f(lo.x, lo.y, hi.z), Vector3f(hi.x, lo.y, hi.z),
                                    Vector3f(hi.x, hi.y, hi.z), Vector3f(lo.x, hi.y, hi.z)};
        const int faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2}};
        for (int f = 0; f < 6; ++f)
        {
            for (int k = 0; k < 4; ++k)
                vertices[f * 4 + k] = corner[faces[f][k]];
            counts[f] = 4;
        }
        faceCount = 6;
    }
    else if (light.m_Type == Light::kSpot)
    {
        Vector3f p[5];
        CalculateSpotPyramidPoints(light.m_Range, light.GetSpotCotangent(), lightMatrix, p);
        int n = 0;
        for (int k = 1; k <= 4; ++k)
            vertices[n++] = p[k];
        counts[faceCount++] = 4;
        for (int k = 1; k <= 4; ++k)
        {
            vertices[n++] = p[0];
            vertices[n++] = p[k];
            vertices[n++] = p[k % 4 + 1];
            counts[faceCount++] = 3;
        }
    }
    else
        return false;

    MinMaxAABB bounds;
    CalculateClippedProjectedBounds(vertices, counts, faceCount, clip, inputs.worldToClip, bounds);
    const float minX = bounds.m_Min.x, minY = bounds.m_Min.y, maxX = bounds.m_Max.x, maxY = bounds.m_Max.y;
    out = Rectf((minX + 1.0f) * 0.5f, (minY + 1.0f) * 0.5f, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f);
    return maxX > minX || maxY > minY;
}

namespace
{
// The lists of one culling pass.
struct CullScratch
{
    std::vector<float> spheres;
    std::vector<Light*> localLights, directionalLights;
    std::vector<int> visible, fadeIndices;
    std::vector<float> fades;

    void Clear()
    {
        spheres.clear();
        localLights.clear();
        directionalLights.clear();
        visible.clear();
        fadeIndices.clear();
        fades.clear();
    }
};
} // namespace

void CullLights(const LightCullInputs& inputs, ActiveLights& out)
{
    out.lights.clear();
    out.hasMainLight = false;
    out.numDirLights = out.numSpotLights = out.numPointLights = 0;
    out.numOffScreenSpotLights = out.numOffScreenPointLights = 0;

    const Vector3f& d = inputs.viewDirection;
    const EyePlane eye{d, -Dot(d, inputs.eyePosition)};
    const bool shadowsPossible = inputs.shadowDistance > inputs.nearClip;

    LightManager* manager = GetLightManagerPtr();
    const int listed = manager != nullptr ? manager->GetLightCount() : 0;
    // Kept on the thread from pass to pass: a frame culls once per camera.
    thread_local CullScratch scratch;
    scratch.Clear();
    std::vector<float>& spheres = scratch.spheres;
    std::vector<Light*>& localLights = scratch.localLights;
    std::vector<Light*>& directionalLights = scratch.directionalLights;
    std::vector<int>& visible = scratch.visible;
    std::vector<int>& fadeIndices = scratch.fadeIndices;
    std::vector<float>& fades = scratch.fades;
    spheres.reserve(size_t(listed) * 4);
    localLights.reserve(size_t(listed));
    directionalLights.reserve(size_t(listed));
    visible.reserve(size_t(listed));
    fadeIndices.reserve(size_t(listed));
    fades.reserve(size_t(listed));

    for (Light* light = manager != nullptr ? manager->First() : nullptr; light != nullptr; light = manager->Next(light))
    {
        if (light->m_Type == Light::kArea ||
            (light->m_ActuallyLightmapped && light->m_Lightmapping == Light::kLightmappingBakedOnly) ||
            (light->m_CullingMask.m_Bits & inputs.cullingMask) == 0 || light->m_Intensity < 0.01f ||
            !light->IsValidToRender())
            continue;
        if (light->m_Type == Light::kDirectional)
            directionalLights.push_back(light);
        else if (light->m_Type == Light::kSpot || light->m_Type == Light::kPoint)
        {
            const Vector3f& p = light->GetWorldPosition();
            const float radius =
                light->m_Type == Light::kPoint ? light->m_Range : light->m_Range * light->GetSpotInverseCosine();
            localLights.push_back(light);
            spheres.insert(spheres.end(), {p.x, p.y, p.z, radius});
        }
        else
            ErrorStringObject("Unsupported light type", light->GetInstanceID());
    }

    for (size_t i = 0; i < localLights.size(); ++i)
    {
        const Vector3f centre(spheres[i * 4], spheres[i * 4 + 1], spheres[i * 4 + 2]);
        const float r = spheres[i * 4 + 3];
        const float e = CalculatePlanePenetration(centre, inputs.cullingPlanes, inputs.cullingPlaneCount);
        if (r > e)
            visible.push_back(int(i));
        else if (e < 2.0f * r)
        {
            fadeIndices.push_back(int(i));
            fades.push_back(1.0f - (e - r) / r);
        }
    }

    if (inputs.useOcclusionCulling && inputs.occlusion.isBoxVisible != nullptr)
    {
        std::vector<int> kept;
        kept.reserve(visible.size());
        for (int i : visible)
        {
            const float r = spheres[size_t(i) * 4 + 3];
            const AABB box(Vector3f(spheres[size_t(i) * 4], spheres[size_t(i) * 4 + 1], spheres[size_t(i) * 4 + 2]),
                           Vector3f(r, r, r));
            if (inputs.occlusion.isBoxVisible(box, inputs.occlusion.context))
                kept.push_back(i);
        }
        visible.swap(kept);
        if (inputs.occlusion.cullSpheres != nullptr)
            inputs.occlusion.cullSpheres(visible, spheres, inputs.occlusion.context);
    }

    out.lights.reserve(visible.size() + fadeIndices.size() + directionalLights.size());

    Light* mainLight = nullptr;
    float best = 0.0f;
    for (Light* light : directionalLights)
    {
        const float importance = LightImportanceForMain(*light);
        if (importance > best)
        {
            best = importance;
            mainLight = light;
        }
    }
    if (mainLight != nullptr)
    {
        out.lights.emplace_back();
        AddActiveDirectionalLight(*mainLight, out.lights.back());
        out.hasMainLight = true;
    }
    for (Light* light : directionalLights)
        if (light != mainLight)
        {
            out.lights.emplace_back();
            AddActiveDirectionalLight(*light, out.lights.back());
        }
    out.numDirLights = int(out.lights.size());

    const int types[2] = {Light::kSpot, Light::kPoint};
    int onScreen[2] = {0, 0};
    for (int t = 0; t < 2; ++t)
        for (int i : visible)
        {
            Light& light = *localLights[size_t(i)];
            if (light.m_Type != types[t])
                continue;
            Rectf rect;
            if (!ComputeLightScreenRect(inputs, light, light.GetLightToWorldMatrix(), rect))
            {
                fadeIndices.push_back(i);
                fades.push_back(1.0f);
            }
            else if (rect.width > 1e-5f && rect.height > 1e-5f)
            {
                const Vector4f sphere(spheres[size_t(i) * 4], spheres[size_t(i) * 4 + 1], spheres[size_t(i) * 4 + 2],
                                      spheres[size_t(i) * 4 + 3]);
                out.lights.emplace_back();
                AddActiveLocalLight(inputs, eye, shadowsPossible, light, sphere, rect, true, 1.0f, out.lights.back());
                ++onScreen[t];
            }
        }
    out.numSpotLights = onScreen[0];
    out.numPointLights = onScreen[1];

    int offScreen[2] = {0, 0};
    for (int t = 0; t < 2; ++t)
        for (size_t k = 0; k < fadeIndices.size(); ++k)
        {
            const int i = fadeIndices[k];
            Light& light = *localLights[size_t(i)];
            if (light.m_Type != types[t])
                continue;
            const Vector4f sphere(spheres[size_t(i) * 4], spheres[size_t(i) * 4 + 1], spheres[size_t(i) * 4 + 2],
                                  spheres[size_t(i) * 4 + 3]);
            out.lights.emplace_back();
            AddActiveLocalLight(inputs, eye, shadowsPossible, light, sphere, Rectf(0, 0, 0, 0), false, fades[k],
                                out.lights.back());
            ++offScreen[t];
        }
    out.numOffScreenSpotLights = offScreen[0];
    out.numOffScreenPointLights = offScreen[1];
}
