#include "Runtime/Rendering/ActiveLights.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/geometry/PolygonClipping.h"
#include "Runtime/foundation/logging/Logging.h"
#include "tests/Runtime/Rendering/LightingTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A camera at the origin looking down -z with a 90° field of view, near 1,
// far 100, culling its lights against the near plane z = -1.
class ActiveLightsTests : public LightingFixture
{
protected:
    void SetUp() override
    {
        LightingFixture::SetUp();
        m_Inputs.nearClip = 1.0f;
        m_Inputs.farClip = 100.0f;
        m_Inputs.clipNear = 1.0f;
        m_Inputs.viewDirection = Vector3f(0, 0, -1);
        Matrix4x4f projection, view;
        projection.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
        view.SetScale(Vector3f(1, 1, -1));
        m_Inputs.worldToClip = projection;
        m_Inputs.worldToClip *= view;
        // Culling against the near plane alone keeps the distances outside plain.
        m_Planes[0] = Plane(0, 0, -1, -1);
        m_Inputs.cullingPlanes = m_Planes;
        m_Inputs.cullingPlaneCount = 1;
        m_Inputs.shadowDistance = 50.0f;
    }

    LightCullInputs m_Inputs;
    Plane m_Planes[1];
};
} // namespace

TEST_F(ActiveLightsTests, Spheres_VisibleFadingOrDropped)
{
    // Behind the camera's near plane (z > -1) a sphere lies outside by its
    // distance from that plane, z + 1.
    struct Case
    {
        float z;
        bool kept;
        bool offscreen;
        float fade;
    };
    const Case cases[] = {
        {-10.0f, true, false, 1.0f},  // in view
        {14.0f, true, true, 0.5f},    // 15 = 1.5 radii out
        {19.0f, false, false, 0.0f},  // 20 = 2 radii out
    };
    for (const Case& c : cases)
    {
        Light* light = NewLight(Light::kPoint, Vector3f(0, 0, c.z));
        light->m_Range = 10.0f;
        ActiveLights out;
        CullLights(m_Inputs, out);
        ASSERT_EQ(out.lights.size(), c.kept ? 1u : 0u) << c.z;
        if (c.kept)
        {
            EXPECT_EQ(out.lights[0].isOffscreen, c.offscreen);
            EXPECT_NEAR(out.lights[0].visibilityFade, c.fade, 1e-5f);
            EXPECT_EQ(out.numPointLights + out.numOffScreenPointLights, 1);
        }
        light->SetEnabled(false);
    }
}

TEST_F(ActiveLightsTests, SpotLight_CulledAsItsBoundingSphere)
{
    // Range 20 at 60°: radius 20 / cos 30° ≈ 23.09. Pointing away from the
    // view, 23 outside the near plane still reaches it, 23.2 does not.
    for (const float outside : {23.0f, 23.2f})
    {
        Light* light = NewLight(Light::kSpot, Vector3f(0, 0, outside - 1.0f));
        light->m_Range = 20.0f;
        light->m_SpotAngle = 60.0f;
        light->Precalc();
        ActiveLights out;
        CullLights(m_Inputs, out);
        ASSERT_EQ(out.lights.size(), 1u);
        EXPECT_NEAR(out.lights[0].visibilityFade, outside < 23.09f ? 1.0f : 1.0f - (23.2f - 23.094f) / 23.094f, 1e-3f);
        light->SetEnabled(false);
    }
}

TEST_F(ActiveLightsTests, MainLight_FirstOfTheMostImportantDirectionals)
{
    Light* notImportant = NewLight(Light::kDirectional);
    notImportant->m_Intensity = 8.0f;
    notImportant->m_RenderMode = Light::kRenderNotImportant;
    Light* first = NewLight(Light::kDirectional);
    Light* second = NewLight(Light::kDirectional);
    ActiveLights out;
    CullLights(m_Inputs, out);
    ASSERT_EQ(out.lights.size(), 3u);
    EXPECT_TRUE(out.hasMainLight);
    EXPECT_EQ(out.lights[0].light, first);
    EXPECT_EQ(out.lights[1].light, notImportant);
    EXPECT_EQ(out.lights[2].light, second);
    EXPECT_EQ(out.numDirLights, 3);
    EXPECT_EQ(out.lights[0].screenRect.width, 1.0f);

    first->SetEnabled(false);
    second->SetEnabled(false);
    CullLights(m_Inputs, out);
    ASSERT_EQ(out.lights.size(), 1u);
    EXPECT_FALSE(out.hasMainLight);
    EXPECT_EQ(out.lights[0].light, notImportant);
}

TEST_F(ActiveLightsTests, SkippedLights)
{
    Light* area = NewLight(Light::kArea);
    Light* baked = NewLight(Light::kPoint, Vector3f(0, 0, -10));
    baked->m_ActuallyLightmapped = true;
    baked->m_Lightmapping = Light::kLightmappingBakedOnly;
    Light* dim = NewLight(Light::kPoint, Vector3f(0, 0, -10));
    dim->m_Intensity = 0.005f;
    Light* otherLayer = NewLight(Light::kPoint, Vector3f(0, 0, -10));
    otherLayer->m_CullingMask.m_Bits = 2;
    m_Inputs.cullingMask = 1;
    ActiveLights out;
    CullLights(m_Inputs, out);
    EXPECT_TRUE(out.lights.empty());
    (void)area;
}

TEST_F(ActiveLightsTests, ScreenRect_AndFarPlane)
{
    Light* near = NewLight(Light::kPoint, Vector3f(0, 0, -20));
    near->m_Range = 2.0f;
    ActiveLights out;
    CullLights(m_Inputs, out);
    ASSERT_EQ(out.lights.size(), 1u);
    const ActiveLight& record = out.lights[0];
    EXPECT_TRUE(record.hasScreenRect);
    EXPECT_FALSE(record.isOffscreen);
    // A box of half-size 2 at depth 18 to 22 covers at most 2/18 of each half-view.
    EXPECT_NEAR(record.screenRect.x, 0.5f - 1.0f / 18.0f, 1e-4f);
    EXPECT_NEAR(record.screenRect.width, 2.0f / 18.0f, 1e-4f);
    EXPECT_FALSE(record.intersectsNear);
    EXPECT_FALSE(record.intersectsFar);
    EXPECT_EQ(record.bounds.m_Extent, Vector3f(2, 2, 2));
    near->SetEnabled(false);

    // A spot light wholly beyond the far plane, pointing away, keeps its
    // record without a rectangle.
    Light* far = NewLight(Light::kSpot, Vector3f(0, 0, -101.5f), Quaternionf(0, 1, 0, 0));
    far->m_Range = 1.0f;
    far->m_SpotAngle = 30.0f;
    far->m_Lightmapping = Light::kLightmappingRealtimeOnly;
    far->Precalc();
    m_Inputs.farClip = 100.0f;
    CullLights(m_Inputs, out);
    ASSERT_EQ(out.lights.size(), 1u);
    EXPECT_FALSE(out.lights[0].hasScreenRect);
    EXPECT_TRUE(out.lights[0].intersectsFar);
    EXPECT_EQ(out.lights[0].screenRect.width, 0.0f);
}

TEST_F(ActiveLightsTests, AutoLightmappedLightBeyondShadowDistance_LosesItsRect)
{
    Light* light = NewLight(Light::kPoint, Vector3f(0, 0, -80));
    light->m_Range = 5.0f;
    light->m_ActuallyLightmapped = true;
    light->m_Lightmapping = Light::kLightmappingAuto;
    ActiveLights out;
    CullLights(m_Inputs, out);
    ASSERT_EQ(out.lights.size(), 1u);
    EXPECT_FALSE(out.lights[0].shadowsVisible);
    EXPECT_FALSE(out.lights[0].hasScreenRect);
    EXPECT_EQ(out.lights[0].lightmappingForRender, Light::kLightmappingAuto);
}

namespace
{
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

// Every field of the two records alike, floats to the bit.
void ExpectSameRecord(const ActiveLight& a, const ActiveLight& b)
{
    EXPECT_EQ(a.light, b.light);
    EXPECT_EQ(a.shadowedLight, b.shadowedLight);
    EXPECT_EQ(a.shadowsVisible, b.shadowsVisible);
    EXPECT_EQ(a.hasScreenRect, b.hasScreenRect);
    EXPECT_EQ(a.lightmappingForRender, b.lightmappingForRender);
    EXPECT_EQ(a.cullingMask, b.cullingMask);
    EXPECT_EQ(a.intersectsNear, b.intersectsNear);
    EXPECT_EQ(a.intersectsFar, b.intersectsFar);
    const float boundsA[6] = {a.bounds.m_Center.x, a.bounds.m_Center.y, a.bounds.m_Center.z,
                              a.bounds.m_Extent.x, a.bounds.m_Extent.y, a.bounds.m_Extent.z};
    const float boundsB[6] = {b.bounds.m_Center.x, b.bounds.m_Center.y, b.bounds.m_Center.z,
                              b.bounds.m_Extent.x, b.bounds.m_Extent.y, b.bounds.m_Extent.z};
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(SameBits(boundsA[k], boundsB[k])) << "bounds " << k;
    EXPECT_TRUE(SameBits(a.screenRect.x, b.screenRect.x));
    EXPECT_TRUE(SameBits(a.screenRect.y, b.screenRect.y));
    EXPECT_TRUE(SameBits(a.screenRect.width, b.screenRect.width));
    EXPECT_TRUE(SameBits(a.screenRect.height, b.screenRect.height));
    EXPECT_EQ(a.hasCookie, b.hasCookie);
    EXPECT_EQ(a.lightRenderMode, b.lightRenderMode);
    EXPECT_EQ(a.lightType, b.lightType);
    EXPECT_EQ(a.isOffscreen, b.isOffscreen);
    EXPECT_TRUE(SameBits(a.visibilityFade, b.visibilityFade));
}

// A record unlike any culling makes: every flag set, every number NaN or
// out of range, both pointers at the given address.
ActiveLight PoisonRecord(void* address)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ActiveLight poison;
    poison.light = static_cast<Light*>(address);
    poison.shadowedLight = address;
    poison.shadowsVisible = poison.hasScreenRect = poison.intersectsNear = poison.intersectsFar = true;
    poison.hasCookie = poison.isOffscreen = true;
    poison.lightmappingForRender = poison.lightRenderMode = poison.lightType = -12345;
    poison.cullingMask = 0xA5A5A5A5u;
    poison.bounds = AABB(Vector3f(nan, nan, nan), Vector3f(nan, nan, nan));
    poison.screenRect = Rectf(nan, nan, nan, nan);
    poison.visibilityFade = nan;
    return poison;
}

bool IsShadowRangeAlwaysInRange(const AABB&, void*)
{
    return true;
}
} // namespace

TEST_F(ActiveLightsTests, Records_CulledIntoAUsedListAreThoseOfAFreshOne)
{
    // A culled record's every field is its light's, whatever the list's
    // storage held before: culling into a list filled with records unlike
    // any it makes gives the records of a cull into a new list, field by
    // field, for lights down every path of a record: on screen, straddling
    // the near plane, behind the camera yet reaching it, fading, on the fade
    // boundary, with no radius, spot lights on and off screen, lightmapped
    // beyond shadow distance, with a cookie id, and directional.
    struct LightSetting
    {
        int type;
        Vector3f position;
        float range;
        int lightmapping;
        bool actuallyLightmapped;
    };
    const LightSetting settings[] = {
        {Light::kPoint, Vector3f(1, 0, -20), 2.0f, Light::kLightmappingRealtimeOnly, false},      // on screen
        {Light::kPoint, Vector3f(0, 1, -1), 3.0f, Light::kLightmappingRealtimeOnly, false},       // straddles near
        {Light::kPoint, Vector3f(0, 0, 2), 4.0f, Light::kLightmappingRealtimeOnly, false},        // behind, reaching
        {Light::kPoint, Vector3f(0, 0, 14), 10.0f, Light::kLightmappingRealtimeOnly, false},      // fading
        {Light::kPoint, Vector3f(0, 0, 18.999f), 10.0f, Light::kLightmappingRealtimeOnly, false}, // fade boundary
        {Light::kPoint, Vector3f(0, 0, -10), 0.0f, Light::kLightmappingRealtimeOnly, false},      // no radius
        {Light::kPoint, Vector3f(-2, 0, -80), 5.0f, Light::kLightmappingAuto, true},              // beyond shadows
        {Light::kSpot, Vector3f(0, 0, -5), 6.0f, Light::kLightmappingRealtimeOnly, false},        // spot on screen
        {Light::kSpot, Vector3f(0, 0, 20), 10.0f, Light::kLightmappingAuto, false},               // spot fading
        {Light::kDirectional, Vector3f(0, 0, 0), 1.0f, Light::kLightmappingRealtimeOnly, false},
    };
    int cookieID = 0;
    for (const LightSetting& setting : settings)
    {
        Light* light = NewLight(setting.type, setting.position);
        light->m_Range = setting.range;
        light->m_Lightmapping = setting.lightmapping;
        light->m_ActuallyLightmapped = setting.actuallyLightmapped;
        light->m_RenderMode = cookieID % 3;
        light->m_CullingMask.m_Bits = 0xFFu << (cookieID % 8);
        light->m_SpotAngle = 50.0f;
        light->m_Cookie.m_InstanceID = (++cookieID % 2) * 1000;
        light->Precalc();
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct View
    {
        const char* name;
        Vector3f eye;
        bool shadowCullSphere;
    };
    // A NaN eye makes every light's depth NaN, which the shadow distance's
    // test does not take as beyond it: the lights keep their shadows.
    const View views[] = {
        {"the camera's", Vector3f(0, 0, 0), false},
        {"with a shadow cull sphere", Vector3f(0, 0, 0), true},
        {"a NaN eye", Vector3f(nan, 0, 0), false},
    };
    int unused = 0;
    for (const View& view : views)
    {
        SCOPED_TRACE(view.name);
        LightCullInputs inputs = m_Inputs;
        inputs.eyePosition = view.eye;
        inputs.useShadowCullSphere = view.shadowCullSphere;
        inputs.shadowCullCenter = Vector3f(0, 0, -10);
        inputs.shadowCullRadius = 12.0f;
        inputs.isObjectWithinShadowRange = &IsShadowRangeAlwaysInRange;
        ActiveLights fresh, used;
        used.lights.assign(64, PoisonRecord(&unused));
        CullLights(inputs, fresh);
        CullLights(inputs, used);
        ASSERT_EQ(used.lights.size(), fresh.lights.size());
        EXPECT_GE(fresh.lights.size(), 8u);
        for (size_t k = 0; k < fresh.lights.size(); ++k)
        {
            SCOPED_TRACE(k);
            ExpectSameRecord(used.lights[k], fresh.lights[k]);
            if (std::isnan(view.eye.x) && fresh.lights[k].lightType != Light::kDirectional)
            {
                EXPECT_TRUE(fresh.lights[k].shadowsVisible);
            }
        }
    }
}

namespace
{
Plane ScreenRectClipPlane(const LightCullInputs& inputs)
{
    const Vector3f& d = inputs.viewDirection;
    const float u = Dot(d, inputs.eyePosition) + inputs.clipNear * SqrMagnitude(d);
    return Plane(d.x, d.y, d.z, -u - 0.0001f * std::fabs(u));
}

void PointLightBoxCorners(const Light& light, Vector3f (&corner)[8])
{
    const Vector3f lo = light.GetWorldPosition() - Vector3f(light.m_Range, light.m_Range, light.m_Range);
    const Vector3f hi = light.GetWorldPosition() + Vector3f(light.m_Range, light.m_Range, light.m_Range);
    const Vector3f corners[8] = {Vector3f(lo.x, lo.y, lo.z), Vector3f(hi.x, lo.y, lo.z), Vector3f(hi.x, hi.y, lo.z),
                                 Vector3f(lo.x, hi.y, lo.z), Vector3f(lo.x, lo.y, hi.z), Vector3f(hi.x, lo.y, hi.z),
                                 Vector3f(hi.x, hi.y, hi.z), Vector3f(lo.x, hi.y, hi.z)};
    std::copy(corners, corners + 8, corner);
}

int CornersBehind(const Plane& clip, const Light& light)
{
    Vector3f corner[8];
    PointLightBoxCorners(light, corner);
    int behind = 0;
    for (const Vector3f& c : corner)
        behind += clip.GetDistanceToPoint(c) < 0.0f ? 1 : 0;
    return behind;
}

// The point light's rectangle must be the one the clipping of its box's
// faces gives, bit for bit.
void ExpectScreenRectIsTheClippedFacesBounds(const LightCullInputs& inputs, const Plane& clip, const Light& light)
{
    Rectf rect;
    const bool hasRect = ComputeLightScreenRect(inputs, light, light.GetLightToWorldMatrix(), rect);
    Vector3f corner[8];
    PointLightBoxCorners(light, corner);
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2}};
    Vector3f vertices[24];
    std::uint8_t counts[6];
    for (int f = 0; f < 6; ++f)
    {
        for (int k = 0; k < 4; ++k)
            vertices[f * 4 + k] = corner[faces[f][k]];
        counts[f] = 4;
    }
    MinMaxAABB bounds;
    CalculateClippedProjectedBounds(vertices, counts, 6, clip, inputs.worldToClip, bounds);
    const float minX = bounds.m_Min.x, minY = bounds.m_Min.y, maxX = bounds.m_Max.x, maxY = bounds.m_Max.y;
    const Rectf expected((minX + 1.0f) * 0.5f, (minY + 1.0f) * 0.5f, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f);
    EXPECT_EQ(hasRect, maxX > minX || maxY > minY);
    EXPECT_EQ(std::memcmp(&rect, &expected, sizeof(Rectf)), 0);
}
} // namespace

TEST_F(ActiveLightsTests, PointLightScreenRect_IsTheClippedBoxsBoundsToTheBit)
{
    // The rectangle of a point light whose box lies wholly in front of the
    // clip plane is taken from its projected corners; it must be the one the
    // clipping of the box's faces gives, bit for bit, for boxes in front,
    // across and behind the plane alike.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-60.0f, 60.0f), range(0.5f, 40.0f);
    // The camera's own view direction, then one across it: its clip plane
    // x = 1 lets the matrix's w (the depth along z) reach zero and either sign
    // in front of the plane, so corners also take the zero point.
    for (const Vector3f& direction : {Vector3f(0, 0, -1), Vector3f(1, 0, 0)})
    {
        SCOPED_TRACE(direction.x);
        m_Inputs.viewDirection = direction;
        const Vector3f& d = m_Inputs.viewDirection;
        const Plane clip = ScreenRectClipPlane(m_Inputs);
        // Besides the random boxes: boxes of zero size in front of, on and
        // behind the plane, boxes whose far or near face lies on it, boxes
        // in front of it with corners at w = 0 exactly.
        const float onPlane = -clip.distance;
        const float half = 0.5f;
        const Vector3f onPlaneAt = d * onPlane;
        // Offsets along the plane: zero on d's axis, so adding them is exact.
        const Vector3f along = d.z != 0.0f ? Vector3f(3, -2, 0) : Vector3f(0, 3, -2);
        const Vector3f diagonal = d.z != 0.0f ? Vector3f(1, 1, 0) : Vector3f(0, 1, 1);
        ASSERT_EQ(clip.GetDistanceToPoint(onPlaneAt + along), 0.0f);
        ASSERT_EQ(clip.GetDistanceToPoint((onPlaneAt + d * half) - d * half), 0.0f);
        ASSERT_EQ(clip.GetDistanceToPoint((onPlaneAt - d * half) + d * half), 0.0f);
        std::vector<std::pair<Vector3f, float>> boxes = {
            {d * 10.0f, 0.0f},
            {onPlaneAt + along, 0.0f},
            {d * -5.0f, 0.0f},
            {onPlaneAt + d * half, half},
            {(onPlaneAt - d * half) + diagonal, half},
            {Vector3f(5, 0, 2), 2.0f},
            {Vector3f(7, 3, -1.5f), 1.5f},
        };
        for (int i = 0; i < 300; ++i)
            boxes.emplace_back(Vector3f(coordinate(random), coordinate(random), coordinate(random)), range(random));
        int inFront = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            Light* light = NewLight(Light::kPoint, boxes[i].first);
            light->m_Range = boxes[i].second;
            SCOPED_TRACE(i);
            inFront += CornersBehind(clip, *light) == 0 ? 1 : 0;
            ExpectScreenRectIsTheClippedFacesBounds(m_Inputs, clip, *light);
        }
        EXPECT_GT(inFront, 20);
        EXPECT_LT(inFront, 280);
    }
}

TEST_F(ActiveLightsTests, PointLightScreenRect_UnderATurnedAndMovedViewIsTheClippedBoxsBoundsToTheBit)
{
    // Under a view turned about all three axes and moved, no entry of the
    // matrix is zero, so a projection that sums a row's products in another
    // order, or reads a wrong row or column, gives other bits: for corners
    // and for the crossings of the clipped boxes' edges alike.
    Matrix4x4f projection, view;
    projection.SetPerspective(70.0f, 1.3f, 0.5f, 200.0f);
    view.SetTRInverse(Vector3f(3, -2, 7), Normalize(Quaternionf(0.3f, -0.5f, 0.2f, 1.0f)));
    m_Inputs.worldToClip = projection;
    m_Inputs.worldToClip *= view;
    for (int row : {0, 1, 3})
        for (int column = 0; column < 4; ++column)
            ASSERT_NE(m_Inputs.worldToClip.Get(row, column), 0.0f);
    m_Inputs.eyePosition = Vector3f(3, -2, 7);
    m_Inputs.viewDirection = Vector3f(0.48f, 0.6f, -0.64f);
    const Plane clip = ScreenRectClipPlane(m_Inputs);
    std::mt19937 random(17);
    std::uniform_real_distribution<float> coordinate(-40.0f, 40.0f), range(0.5f, 30.0f);
    int clipped = 0;
    for (int i = 0; i < 300; ++i)
    {
        Light* light = NewLight(Light::kPoint, Vector3f(coordinate(random), coordinate(random), coordinate(random)));
        light->m_Range = range(random);
        SCOPED_TRACE(i);
        const int behind = CornersBehind(clip, *light);
        clipped += behind > 0 && behind < 8 ? 1 : 0;
        ExpectScreenRectIsTheClippedFacesBounds(m_Inputs, clip, *light);
    }
    EXPECT_GT(clipped, 30);
}

TEST_F(ActiveLightsTests, PointLightScreenRect_OfHugeAndInfiniteBoxesAcrossTheClipPlane)
{
    // Seen along a direction with no zero component, corners at infinity lie
    // at an infinite distance (or NaN) from the plane rather than all at NaN,
    // so the box is clipped; its edges' segments then have infinite or NaN
    // components, and a box of the largest range has infinite edge lengths.
    m_Inputs.viewDirection = Vector3f(0.48f, 0.6f, -0.64f);
    const Plane clip = ScreenRectClipPlane(m_Inputs);
    const float ranges[] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(), 1e30f};
    const Vector3f centres[] = {Vector3f(0, 0, 0), Vector3f(5, -3, -20), Vector3f(-40, 10, 30)};
    for (const float range : ranges)
        for (const Vector3f& centre : centres)
        {
            SCOPED_TRACE(testing::Message() << range << " at " << centre.x << ", " << centre.y << ", " << centre.z);
            Light* light = NewLight(Light::kPoint, centre);
            light->m_Range = range;
            const int behind = CornersBehind(clip, *light);
            EXPECT_GT(behind, 0);
            EXPECT_LT(behind, 8);
            ExpectScreenRectIsTheClippedFacesBounds(m_Inputs, clip, *light);
        }
}

TEST_F(ActiveLightsTests, CulledLightsRects_AreTheirOwnScreenRectsForAnyEyeAndNearClip)
{
    // Culling clips every light of a pass by one plane it takes from the eye,
    // the view direction and the near clip; each rectangle it keeps must be
    // the light's own ComputeLightScreenRect, to the bit. The eyes below move
    // the plane off the origin, one direction is not of unit length, and the
    // near clip the plane uses differs from the one culling tests against.
    struct Eye
    {
        Vector3f position, direction;
        float clipNear;
    };
    const Eye eyes[] = {
        {Vector3f(0, 0, 0), Vector3f(0, 0, -1), 1.0f},
        {Vector3f(3, -2, 5), Vector3f(0, 0, -1), 12.0f},
        {Vector3f(-4, 1, 2), Vector3f(0.6f, 0, -0.8f) * 2.0f, 6.0f},
    };
    std::mt19937 random(3);
    std::uniform_real_distribution<float> xy(-30.0f, 30.0f), depth(-60.0f, 5.0f), range(1.0f, 12.0f);
    std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
    for (int i = 0; i < 40; ++i)
    {
        const bool spot = i % 3 == 0;
        const Quaternionf rotation = Normalize(Quaternionf(turn(random), turn(random), turn(random), 1.0f));
        Light* light = NewLight(spot ? Light::kSpot : Light::kPoint, Vector3f(xy(random), xy(random), depth(random)),
                                rotation);
        light->m_Range = range(random);
        light->m_SpotAngle = 50.0f;
        light->Precalc();
    }
    ActiveLights out;
    for (const Eye& eye : eyes)
    {
        m_Inputs.eyePosition = eye.position;
        m_Inputs.viewDirection = eye.direction;
        m_Inputs.clipNear = eye.clipNear;
        SCOPED_TRACE(eye.clipNear);
        CullLights(m_Inputs, out);
        int withRect = 0, clipped = 0;
        for (const ActiveLight& record : out.lights)
        {
            if (!record.hasScreenRect)
                continue;
            Rectf own;
            ASSERT_TRUE(ComputeLightScreenRect(m_Inputs, *record.light, record.light->GetLightToWorldMatrix(), own));
            EXPECT_EQ(std::memcmp(&record.screenRect, &own, sizeof(Rectf)), 0);
            ++withRect;
            clipped += CornersBehind(ScreenRectClipPlane(m_Inputs), *record.light) > 0 ? 1 : 0;
        }
        // Only lights whose volume crosses the plane tell a wrong plane apart.
        EXPECT_GT(withRect, 10);
        EXPECT_GT(clipped, 1);
    }
}

namespace
{
// Culls against the one plane, which each light's centre lies in front of
// (visible) or at least two radii behind (dropped), and checks each visible
// point light's outcome against its own
// ComputeLightScreenRect, in list order: listed on screen with that
// rectangle, to the bit, when it has one that covers an area; listed off
// screen, unfaded, when it has none; not listed otherwise. Each record's
// bounds are the light's own sphere's box.
void ExpectCulledPointLightsAsTheirOwnScreenRects(LightCullInputs inputs, const Plane& keep,
                                                  const std::vector<Light*>& lights)
{
    inputs.cullingPlanes = &keep;
    inputs.cullingPlaneCount = 1;
    std::vector<std::pair<const Light*, Rectf>> onScreen;
    std::vector<const Light*> offScreen;
    for (const Light* light : lights)
    {
        Rectf rect;
        const float depth = keep.GetDistanceToPoint(light->GetWorldPosition());
        if (depth < 0.0f)
        {
            ASSERT_LE(depth, -2.0f * light->m_Range);
            continue;
        }
        if (!ComputeLightScreenRect(inputs, *light, light->GetLightToWorldMatrix(), rect))
            offScreen.push_back(light);
        else if (rect.width > 1e-5f && rect.height > 1e-5f)
            onScreen.emplace_back(light, rect);
    }
    const auto ownBox = [](const Light& light)
    { return AABB(light.GetWorldPosition(), Vector3f(light.m_Range, light.m_Range, light.m_Range)); };
    ActiveLights out;
    CullLights(inputs, out);
    ASSERT_EQ(out.numPointLights, int(onScreen.size()));
    ASSERT_EQ(out.numOffScreenPointLights, int(offScreen.size()));
    ASSERT_EQ(out.lights.size(), onScreen.size() + offScreen.size());
    for (size_t k = 0; k < onScreen.size(); ++k)
    {
        SCOPED_TRACE(k);
        const ActiveLight& record = out.lights[k];
        EXPECT_EQ(record.light, onScreen[k].first);
        EXPECT_TRUE(record.hasScreenRect);
        EXPECT_EQ(std::memcmp(&record.screenRect, &onScreen[k].second, sizeof(Rectf)), 0);
        EXPECT_EQ(record.bounds, ownBox(*onScreen[k].first));
    }
    for (size_t k = 0; k < offScreen.size(); ++k)
    {
        SCOPED_TRACE(k);
        const ActiveLight& record = out.lights[onScreen.size() + k];
        EXPECT_EQ(record.light, offScreen[k]);
        EXPECT_FALSE(record.hasScreenRect);
        EXPECT_EQ(record.visibilityFade, 1.0f);
        EXPECT_EQ(record.bounds, ownBox(*offScreen[k]));
    }
}
} // namespace

TEST_F(ActiveLightsTests, CulledPointLights_AreListedAsTheirOwnScreenRectsSayUnderAnyView)
{
    // Culling takes the point lights' rectangles several boxes at a time; each
    // light must still be listed as its own rectangle says. The views: the
    // camera's own, one across it whose w reaches zero and either sign in
    // front of the plane, and one turned and moved, with no zero in the
    // matrix. Boxes with a face on x = 0 or y = 0 give zero bounds, whose sign
    // depends on the order the corners are taken in. 301 lights leave a short
    // last group; every seventh lies far beyond a culling plane, so that the
    // visible lights' places in the list differ from their places among the
    // visible.
    std::mt19937 random(23);
    std::uniform_real_distribution<float> coordinate(-40.0f, 40.0f), range(0.5f, 30.0f);
    std::vector<Light*> lights;
    const std::pair<Vector3f, float> faceOnAnAxis[] = {
        {Vector3f(2, 1, -10), 2.0f}, {Vector3f(-3, -1, -12), 3.0f}, {Vector3f(1, 4, -8), 4.0f}};
    for (const auto& [centre, r] : faceOnAnAxis)
    {
        lights.push_back(NewLight(Light::kPoint, centre));
        lights.back()->m_Range = r;
    }
    while (lights.size() < 301)
    {
        const float x = lights.size() % 7 == 0 ? -1000.0f : coordinate(random);
        lights.push_back(NewLight(Light::kPoint, Vector3f(x, coordinate(random), coordinate(random))));
        lights.back()->m_Range = range(random);
    }
    LightCullInputs turned = m_Inputs;
    Matrix4x4f projection, view;
    projection.SetPerspective(70.0f, 1.3f, 0.5f, 200.0f);
    view.SetTRInverse(Vector3f(3, -2, 7), Normalize(Quaternionf(0.3f, -0.5f, 0.2f, 1.0f)));
    turned.worldToClip = projection;
    turned.worldToClip *= view;
    turned.eyePosition = Vector3f(3, -2, 7);
    turned.viewDirection = Vector3f(0.48f, 0.6f, -0.64f);
    LightCullInputs across = m_Inputs;
    across.viewDirection = Vector3f(1, 0, 0);
    for (const LightCullInputs& inputs : {m_Inputs, across, turned})
    {
        SCOPED_TRACE(inputs.viewDirection.x);
        const Plane clip = ScreenRectClipPlane(inputs);
        int inFront = 0, clipped = 0;
        for (const Light* light : lights)
        {
            const int behind = CornersBehind(clip, *light);
            inFront += behind == 0 ? 1 : 0;
            clipped += behind > 0 && behind < 8 ? 1 : 0;
        }
        EXPECT_GT(inFront, 30);
        EXPECT_GT(clipped, 30);
        ExpectCulledPointLightsAsTheirOwnScreenRects(inputs, Plane(1, 0, 0, 500), lights);
    }
}

namespace
{
struct CullOutcomes
{
    int kept = 0, faded = 0, dropped = 0;
};

// Culls the lights and checks that each one is kept (fade 1), kept fading
// (1 - (e - r) / r) or dropped as the penetration of its centre, e, against
// its radius r says.
CullOutcomes CullAndCheckAgainstPlanePenetration(const LightCullInputs& inputs, const Plane (&frustum)[6],
                                                 const std::vector<Light*>& lights)
{
    auto penetration = [&](const Vector3f& centre) { return CalculatePlanePenetration(centre, frustum, 6); };
    ActiveLights out;
    CullLights(inputs, out);
    int kept = 0, faded = 0, dropped = 0;
    for (size_t i = 0; i < lights.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Light& light = *lights[i];
        const float r = light.m_Type == Light::kSpot ? light.m_Range * light.GetSpotInverseCosine() : light.m_Range;
        const float e = penetration(light.GetWorldPosition());
        const bool valid = !(r < 1e-8f);
        const bool inside = valid && r > e;
        const bool fading = valid && !inside && e < 2.0f * r;
        // A light inside whose rectangle is a sliver (a box beside the view
        // whose bounds clamp to the edge) is not drawn at all.
        Rectf rect;
        const bool hasRect = ComputeLightScreenRect(inputs, light, light.GetLightToWorldMatrix(), rect);
        const bool sliver = hasRect && !(rect.width > 1e-5f && rect.height > 1e-5f);
        const ActiveLight* record = nullptr;
        for (const ActiveLight& candidate : out.lights)
            record = candidate.light == &light ? &candidate : record;
        EXPECT_EQ(record != nullptr, (inside && !sliver) || fading);
        if (record == nullptr)
        {
            ++dropped;
            continue;
        }
        ++kept;
        if (fading)
        {
            ++faded;
            EXPECT_TRUE(record->isOffscreen);
            EXPECT_EQ(record->visibilityFade, 1.0f - (e - r) / r);
        }
        else
            EXPECT_EQ(record->visibilityFade, 1.0f);
    }
    EXPECT_EQ(size_t(kept), out.lights.size());
    return CullOutcomes{kept, faded, dropped};
}
} // namespace

TEST_F(ActiveLightsTests, FrustumCulling_KeepsFadesAndDropsAsEachCentresPlanePenetration)
{
    // Every light is kept (fade 1), kept fading (1 - (e - r) / r) or dropped
    // as the penetration of its centre, e, against its radius r says; the
    // radii at the borders are the penetration itself (touching: just not
    // in) and half of it (just too far to fade).
    Plane frustum[6];
    ExtractProjectionPlanes(m_Inputs.worldToClip, frustum);
    m_Inputs.cullingPlanes = frustum;
    m_Inputs.cullingPlaneCount = 6;
    auto penetration = [&](const Vector3f& centre) { return CalculatePlanePenetration(centre, frustum, 6); };
    struct Case
    {
        Vector3f centre;
        // The radius as a multiple of the centre's penetration, or itself when
        // the centre lies inside every plane (penetration 0).
        float radius;
        bool scaleByPenetration;
    };
    const Case cases[] = {
        {Vector3f(0, 0, -10), 2.0f, false},      // inside every plane
        {Vector3f(0, 0, -10), 0.0f, false},      // zero range
        {Vector3f(0, 0, 3), 1.0f, true},         // behind the near plane, touching it
        {Vector3f(0, 0, 3), 1.5f, true},         // behind the near plane, fading
        {Vector3f(0, 0, 3), 2.5f, true},         // behind the near plane, reaching in
        {Vector3f(0, 0, 3), 0.5f, true},         // behind the near plane, one fade width out
        {Vector3f(0, 0, 3), 0.49f, true},        // just beyond the fade
        {Vector3f(-30, 0, -10), 1.0f, true},     // beside the left plane, touching it
        {Vector3f(-30, 40, -10), 1.2f, true},    // behind two side planes, beside the view
        {Vector3f(0, 0, -130), 1.0f, true},      // beyond the far plane, touching it
        {Vector3f(0, 0, -130), 1.01f, true},     // beyond the far plane, reaching in
        {Vector3f(200, -200, 60), 0.75f, true},  // behind the camera and three planes
        {Vector3f(-10, 0, -10), 3.0f, false},    // centre on the left plane
    };
    std::vector<Light*> lights;
    for (const Case& c : cases)
    {
        Light* light = NewLight(Light::kPoint, c.centre);
        light->m_Range = c.scaleByPenetration ? c.radius * penetration(light->GetWorldPosition()) : c.radius;
        lights.push_back(light);
    }
    Light* spot = NewLight(Light::kSpot, Vector3f(0, 0, 30));
    spot->m_Range = 20.0f;
    spot->m_SpotAngle = 60.0f;
    spot->Precalc();
    lights.push_back(spot);

    const CullOutcomes outcomes = CullAndCheckAgainstPlanePenetration(m_Inputs, frustum, lights);
    EXPECT_GT(outcomes.kept - outcomes.faded, 0);
    EXPECT_GT(outcomes.faded, 0);
    EXPECT_GT(outcomes.dropped, 0);
}

TEST_F(ActiveLightsTests, FrustumCulling_EachOfTheSixPlanesDecidesAsItsPenetrationSays)
{
    // A frustum's six planes are tested all at once: a light just behind any
    // one of them, reaching in, fading or beyond the fade, culls as that
    // plane's penetration says.
    Plane frustum[6];
    ExtractProjectionPlanes(m_Inputs.worldToClip, frustum);
    m_Inputs.cullingPlanes = frustum;
    m_Inputs.cullingPlaneCount = 6;
    const Vector3f inside(0, 0, -10);
    std::vector<Light*> lights;
    for (const Plane& plane : frustum)
        for (const float radiusPerDepth : {1.5f, 0.75f, 0.45f})
        {
            const float depthBehind = 3.0f;
            const Vector3f centre = inside - plane.normal * (plane.GetDistanceToPoint(inside) + depthBehind);
            lights.push_back(NewLight(Light::kPoint, centre));
            lights.back()->m_Range = radiusPerDepth * depthBehind;
        }
    const CullOutcomes outcomes = CullAndCheckAgainstPlanePenetration(m_Inputs, frustum, lights);
    EXPECT_GT(outcomes.kept - outcomes.faded, 0);
    EXPECT_GT(outcomes.faded, 0);
    EXPECT_GT(outcomes.dropped, 0);
}

TEST_F(ActiveLightsTests, FrustumCulling_EveryLightOfAnyCountAsItsPlanePenetrationSays)
{
    // The plane tests run over several lights at a time; a list of any
    // length, its last few lights included, must cull as each light's own
    // penetration says.
    Plane frustum[6];
    ExtractProjectionPlanes(m_Inputs.worldToClip, frustum);
    m_Inputs.cullingPlanes = frustum;
    m_Inputs.cullingPlaneCount = 6;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-60.0f, 60.0f), range(0.5f, 40.0f);
    CullOutcomes total;
    std::vector<Light*> lights;
    for (const int count : {1, 3, 4, 5, 7, 8, 9, 13})
    {
        SCOPED_TRACE(count);
        for (Light* light : lights)
            light->SetEnabled(false);
        lights.clear();
        for (int i = 0; i < count; ++i)
        {
            lights.push_back(NewLight(Light::kPoint, Vector3f(coordinate(random), coordinate(random), coordinate(random))));
            lights.back()->m_Range = range(random);
        }
        const CullOutcomes outcomes = CullAndCheckAgainstPlanePenetration(m_Inputs, frustum, lights);
        total.kept += outcomes.kept;
        total.faded += outcomes.faded;
        total.dropped += outcomes.dropped;
    }
    EXPECT_GT(total.kept - total.faded, 0);
    EXPECT_GT(total.faded, 0);
    EXPECT_GT(total.dropped, 0);
}

TEST_F(ActiveLightsTests, FrustumCulling_OfNonFiniteCentresAsTheirPlanePenetrationSays)
{
    // Infinite coordinates give depths of -inf (behind, by an infinite
    // distance), +inf and, times a zero normal component, NaN (behind no
    // plane); a NaN coordinate gives NaN depths on every plane.
    Plane frustum[6];
    ExtractProjectionPlanes(m_Inputs.worldToClip, frustum);
    m_Inputs.cullingPlanes = frustum;
    m_Inputs.cullingPlaneCount = 6;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3f centres[] = {Vector3f(0, 0, inf),    Vector3f(0, 0, -inf),  Vector3f(inf, 0, -10),
                                Vector3f(-inf, 0, -10), Vector3f(0, inf, -10), Vector3f(inf, -inf, 5),
                                Vector3f(nan, 0, -10),  Vector3f(0, 0, -10),   Vector3f(0, 0, 3)};
    std::vector<Light*> lights;
    for (const Vector3f& centre : centres)
    {
        lights.push_back(NewLight(Light::kPoint, centre));
        lights.back()->m_Range = 5.0f;
    }
    const CullOutcomes outcomes = CullAndCheckAgainstPlanePenetration(m_Inputs, frustum, lights);
    EXPECT_GT(outcomes.kept, 1);
    EXPECT_GT(outcomes.dropped, 3);
}

namespace
{
// Records what light culling asks the occlusion data, and answers: every box
// but the one centred at `hiddenBox` is visible, and of the spheres it is
// given, the one at `hiddenSphere` is not.
struct RecordingOcclusion
{
    Vector3f hiddenBox;
    Vector3f hiddenSphere;
    std::vector<AABB> boxes;
    std::vector<int> indicesAsked;
    std::vector<float> spheres;

    static bool IsBoxVisible(const AABB& box, void* context)
    {
        auto& self = *static_cast<RecordingOcclusion*>(context);
        self.boxes.push_back(box);
        return !(box.m_Center == self.hiddenBox);
    }

    static void CullSpheres(std::vector<int>& indices, const std::vector<float>& spheres, void* context)
    {
        auto& self = *static_cast<RecordingOcclusion*>(context);
        self.indicesAsked = indices;
        self.spheres = spheres;
        std::vector<int> kept;
        for (int i : indices)
            if (!(Vector3f(spheres[size_t(i) * 4], spheres[size_t(i) * 4 + 1], spheres[size_t(i) * 4 + 2]) ==
                  self.hiddenSphere))
                kept.push_back(i);
        indices.swap(kept);
    }
};
} // namespace

TEST_F(ActiveLightsTests, Occlusion_IsAskedAboutEachVisibleSphereAndDropsWhatItHides)
{
    // Four local lights in view and one beyond the fade; the occlusion data
    // hides one box and one sphere, and sees the spheres as x, y, z, radius
    // in the light list's order, the spot light's as its bounding sphere.
    Light* a = NewLight(Light::kPoint, Vector3f(-3, 0, -10));
    Light* b = NewLight(Light::kPoint, Vector3f(3, 0, -12));
    Light* farOut = NewLight(Light::kPoint, Vector3f(0, 0, 40));
    Light* spot = NewLight(Light::kSpot, Vector3f(0, 2, -8));
    spot->m_Range = 5.0f;
    spot->m_SpotAngle = 60.0f;
    spot->Precalc();
    Light* c = NewLight(Light::kPoint, Vector3f(0, -3, -15));
    for (Light* light : {a, b, farOut, c})
        light->m_Range = 2.0f;
    RecordingOcclusion occlusion;
    occlusion.hiddenBox = b->GetWorldPosition();
    occlusion.hiddenSphere = c->GetWorldPosition();
    m_Inputs.useOcclusionCulling = true;
    m_Inputs.occlusion.isBoxVisible = &RecordingOcclusion::IsBoxVisible;
    m_Inputs.occlusion.cullSpheres = &RecordingOcclusion::CullSpheres;
    m_Inputs.occlusion.context = &occlusion;

    ActiveLights out;
    CullLights(m_Inputs, out);

    const std::vector<Light*> locals = {a, b, farOut, spot, c};
    std::vector<float> expectedSpheres;
    for (Light* light : locals)
    {
        const Vector3f& p = light->GetWorldPosition();
        const float r = light == spot ? spot->m_Range * spot->GetSpotInverseCosine() : light->m_Range;
        expectedSpheres.insert(expectedSpheres.end(), {p.x, p.y, p.z, r});
    }
    EXPECT_EQ(occlusion.spheres, expectedSpheres);
    ASSERT_EQ(occlusion.boxes.size(), 4u);
    const int visibleIndices[] = {0, 1, 3, 4};
    for (size_t k = 0; k < 4; ++k)
    {
        const float* s = &expectedSpheres[size_t(visibleIndices[k]) * 4];
        EXPECT_EQ(occlusion.boxes[k].m_Center, Vector3f(s[0], s[1], s[2])) << k;
        EXPECT_EQ(occlusion.boxes[k].m_Extent, Vector3f(s[3], s[3], s[3])) << k;
    }
    EXPECT_EQ(occlusion.indicesAsked, (std::vector<int>{0, 3, 4}));
    std::vector<const Light*> kept;
    for (const ActiveLight& record : out.lights)
        kept.push_back(record.light);
    // The spot light's records come before the point lights'.
    EXPECT_EQ(kept, (std::vector<const Light*>{spot, a}));
    EXPECT_EQ(out.numSpotLights, 1);
    EXPECT_EQ(out.numPointLights, 1);
}

namespace
{
// What a log callback does when culling reports a light, and the messages.
std::function<void()> gOnLog;
std::vector<std::string> gLogged;

void RecordLogAndAct(const std::string& message, const std::string&, LogType)
{
    gLogged.push_back(message);
    if (gOnLog)
        std::exchange(gOnLog, nullptr)();
}
} // namespace

TEST_F(ActiveLightsTests, UnsupportedType_IsReportedAndTheWalkGoesOnAsTheListStandsAfter)
{
    // A light of no known type is reported and skipped. Whatever a log
    // callback does to the light list meanwhile, the walk goes on from the
    // reported light through the list as it then stands: lights enabled
    // join its tail and are culled in the same pass, a light disabled after
    // the reported one is left out, and with the reported light itself
    // unlisted the walk ends there.
    Light* before = NewLight(Light::kPoint, Vector3f(-4, 0, -10));
    Light* unknown = NewLight(7);
    Light* next = NewLight(Light::kPoint, Vector3f(-2, 0, -10));
    Light* last = NewLight(Light::kPoint, Vector3f(0, 0, -10));
    std::vector<Light*> later;
    for (int i = 0; i < 3; ++i)
    {
        later.push_back(NewLight(Light::kPoint, Vector3f(float(i) * 2.0f + 2.0f, 0, -10)));
        later.back()->SetEnabled(false);
    }
    for (Light* light : {before, next, last, later[0], later[1], later[2]})
        light->m_Range = 0.5f;
    struct Case
    {
        const char* name;
        std::function<void()> onLog;
        std::vector<Light*> culled;
    };
    const Case cases[] = {
        {"enables three",
         [&] {
             for (Light* light : later)
                 light->SetEnabled(true);
         },
         {before, next, last, later[0], later[1], later[2]}},
        {"disables the next", [&] { next->SetEnabled(false); }, {before, last}},
        {"disables the reported", [&] { unknown->SetEnabled(false); }, {before}},
    };
    SetLogCallback(&RecordLogAndAct, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The list as it stood before: before, unknown, next, last.
        for (Light* light : later)
            light->SetEnabled(false);
        for (Light* light : {before, unknown, next, last})
        {
            light->SetEnabled(false);
            light->SetEnabled(true);
        }
        gOnLog = c.onLog;
        gLogged.clear();
        ActiveLights out;
        CullLights(m_Inputs, out);

        ASSERT_EQ(gLogged.size(), 1u);
        EXPECT_NE(gLogged[0].find("Unsupported light type"), std::string::npos);
        std::vector<Light*> culled;
        for (const ActiveLight& record : out.lights)
        {
            culled.push_back(record.light);
            EXPECT_EQ(record.bounds.m_Center, record.light->GetWorldPosition());
        }
        EXPECT_EQ(culled, c.culled);
        EXPECT_EQ(out.numPointLights, int(c.culled.size()));
    }
    SetLogCallback(nullptr, false);
}

TEST_F(ActiveLightsTests, DirectionalLights_AreThoseOfThePassWhateverEarlierPassesFound)
{
    // Each pass lists the directional lights enabled now, in list order
    // (the most important first; of equals, the first), however many an
    // earlier pass into the same list found, and across a light reported
    // as unsupported, after which a log callback enables one more.
    std::vector<Light*> directional;
    for (int i = 0; i < 5; ++i)
        directional.push_back(NewLight(Light::kDirectional));
    Light* unknown = NewLight(7);
    unknown->SetEnabled(false);
    Light* point = NewLight(Light::kPoint, Vector3f(0, 0, -10));
    point->m_Range = 0.5f;
    auto enableOnly = [&](std::initializer_list<int> which)
    {
        for (Light* light : directional)
            light->SetEnabled(false);
        for (const int i : which)
            directional[size_t(i)]->SetEnabled(true);
    };
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        std::vector<int> listed;
    };
    const Case cases[] = {
        {"three",
         [&] {
             enableOnly({0, 1, 2});
         },
         {0, 1, 2}},
        {"one of them", [&] { enableOnly({1}); }, {1}},
        {"none", [&] { enableOnly({}); }, {}},
        {"all five",
         [&] {
             enableOnly({3, 4, 0, 1, 2});
         },
         {3, 4, 0, 1, 2}},
        {"two, then an unsupported light whose report enables a third",
         [&]
         {
             enableOnly({2, 0});
             unknown->SetEnabled(true);
             gOnLog = [&] { directional[4]->SetEnabled(true); };
         },
         {2, 0, 4}},
    };
    SetLogCallback(&RecordLogAndAct, false);
    ActiveLights out;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.setUp();
        CullLights(m_Inputs, out);
        std::vector<Light*> expected;
        for (const int i : c.listed)
            expected.push_back(directional[size_t(i)]);
        std::vector<Light*> listed;
        for (const ActiveLight& record : out.lights)
            if (record.light != point)
                listed.push_back(record.light);
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(out.numDirLights, int(expected.size()));
        EXPECT_EQ(out.hasMainLight, !expected.empty());
        ASSERT_FALSE(out.lights.empty());
        EXPECT_EQ(out.lights.back().light, point);
    }
    SetLogCallback(nullptr, false);
}
