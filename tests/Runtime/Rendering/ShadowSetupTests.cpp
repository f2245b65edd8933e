// Shadow set-up that needs no GPU: the shadow keyword group, the fade and
// range of receivers, the camera's shadow block and its effect on light
// culling, cascade borders, counts, tiles and fits, the map's size and
// memory budget, the caster volume and filters, the per-cascade caster masks
// and the caster draw order.

#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/PerObjectLights.h"
#include "Runtime/Rendering/Shadows/ForwardShadows.h"
#include "Runtime/Rendering/Shadows/ScreenShadowBlur.h"
#include "Runtime/Rendering/Shadows/ShadowCascades.h"
#include "Runtime/Rendering/Shadows/ShadowCasterCulling.h"
#include "Runtime/Rendering/Shadows/ShadowCasterDrawing.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/Rendering/Shadows/ShadowKeywords.h"
#include "Runtime/Rendering/Shadows/ShadowMapLayout.h"
#include "Runtime/Rendering/Shadows/ShadowMapRendering.h"
#include "Runtime/Rendering/Shadows/ShadowQuality.h"
#include "Runtime/Rendering/Shadows/ShadowReceivers.h"
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Rendering/CameraCullingFixture.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kPi = 3.14159265358979f;

// Compares exactly, without a tolerance, so it accepts a matrix that was set to identity and not
// one that was computed to be nearly so.
bool IsIdentity(const Matrix4x4f& m)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (m.Get(row, column) != (row == column ? 1.0f : 0.0f))
                return false;
    return true;
}

// Takes degrees for readable test tables and converts them to the radians EulerToQuaternion
// expects. Euler(90, 0, 0) turns a light from its forward +z to shining straight down.
Quaternionf Euler(float xDegrees, float yDegrees, float zDegrees)
{
    return EulerToQuaternion(Vector3f(xDegrees, yDegrees, zDegrees) * (kPi / 180.0f));
}

// The culling scene and a camera (at the origin looking down +z, aspect 2)
// with lights, the quality level shadows read and the device capabilities,
// which every test may change and gets back afterwards.
class ShadowSetupTests : public CameraCullingTests
{
protected:
    // The base fixture's classes come first. Light and QualitySettings are added because SetUp and
    // AddLight create objects of these types with NewObject.
    void RegisterExtraClasses() override
    {
        CameraCullingTests::RegisterExtraClasses();
        Light::ClassRegistrationStub();
        QualitySettings::ClassRegistrationStub();
    }
    void SetUp() override
    {
        CameraCullingTests::SetUp();
        // The capabilities and the keywords are global, so copies are taken before any test
        // changes them, and TearDown writes them back.
        m_SavedCaps = GetGraphicsCaps();
        m_SavedKeywords = GetGlobalShaderKeywords();
        InitializeLightManager();
        m_Quality = NewObject<QualitySettings>();
        // The starting level has shadows on but not soft ones (1, where 2 would allow soft), a
        // distance of 40 and the stable fit. Expected values in tests that leave the level alone
        // rest on these three settings.
        m_Level.shadows = 1;
        m_Level.shadowDistance = 40.0f;
        m_Level.shadowProjection = kShadowProjectionStableFit;
        ApplyLevel();
        SetManagerInSlot(ManagerContext::kQualitySettings, m_Quality);
    }
    void TearDown() override
    {
        // The slot is emptied first, so nothing can reach the quality settings through the manager
        // while the base fixture tears down. The light manager made after the base set-up is
        // cleaned up after the base tear-down.
        SetManagerInSlot(ManagerContext::kQualitySettings, nullptr);
        CameraCullingTests::TearDown();
        CleanupLightManager();
        SetGlobalShaderKeywords(m_SavedKeywords);
        GetGraphicsCaps() = m_SavedCaps;
    }

    // The quality settings get their own copy of the level. A change to m_Level has no effect
    // until this is called again, so every test that edits the level must call it before the code
    // under test runs.
    void ApplyLevel() { m_Quality->SetLevels({m_Level}); }

    Light* AddLight(int type, const Vector3f& position, const Quaternionf& rotation = Quaternionf(0, 0, 0, 1))
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Light", components);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetRotation(rotation);
        Light* light = NewObject<Light>();
        // Reset comes before the fields are set, as it would otherwise overwrite them with its
        // defaults.
        light->Reset();
        light->m_Type = type;
        // Type 1 is a hard shadow and 2 a soft one. Lights made here ask for shadows from the
        // start, so a test needs no further set-up to get a shadowed light.
        light->m_Shadows.m_Type = 1;
        gameObject->AttachComponent(*light);
        return light;
    }

    // A camera of far 100 and a 60-degree view, culled with lighting.
    Camera* CullCamera(CullResults& results, float nearClip = 0.3f)
    {
        Camera* camera = AddCamera();
        camera->SetNear(nearClip);
        camera->SetFar(100.0f);
        camera->SetFieldOfView(60.0f);
        // Renderers a test has added are updated before the cull. Anything that should be seen has
        // to be added before CullCamera is called.
        UpdateAllRenderers();
        camera->Cull(results);
        // An ASSERT macro returns from a void function only, so this helper, which returns the
        // camera, uses EXPECT. Callers dereference the shadow block straight away.
        EXPECT_NE(results.shadowCullData, nullptr);
        return camera;
    }

    QualitySettings* m_Quality = nullptr;
    QualitySetting m_Level;
    GraphicsCapabilities m_SavedCaps;
    ShaderKeywordSet m_SavedKeywords = 0;
};

// The on keywords of the group as a mask of ShadowKeyword bits.
unsigned ShadowKeywordsOn()
{
    const ShaderKeywordSet set = GetGlobalShaderKeywords();
    unsigned mask = 0;
    for (int i = 0; i < kShadowKeywordCount; ++i)
        if (IsShaderKeywordEnabled(set, GetShadowKeywordIndex(ShadowKeyword(i))))
            mask |= 1u << i;
    return mask;
}

constexpr unsigned kOff = 1u << kShadowsOff, kDepth = 1u << kShadowsDepth, kScreen = 1u << kShadowsScreen,
                   kCube = 1u << kShadowsCube, kSoft = 1u << kShadowsSoft, kSplit = 1u << kShadowsSplitSpheres,
                   kNative = 1u << kShadowsNative;
} // namespace

TEST_F(ShadowSetupTests, ShadowKeywordsFollowTheLightTheShadowTypeAndTheDevicesSamplers)
{
    // Directional and spot lights take the depth keyword, point lights the cube keyword, and
    // collection into a screen map takes the screen keyword instead. The split-sphere keyword
    // needs a directional light under the stable fit. The native keyword appears for spots whose
    // samplers are usable and for collection off OpenGL ES 3, but not for the directional depth
    // path or for cubes.
    const struct
    {
        const char* name;
        int lightType, shadowType;
        bool collect, soft;
        bool samplers, gles3, noSamplersForSpots;
        int projection;
        unsigned expected;
    } cases[] = {
        {"hard directional, stable fit", Light::kDirectional, 1, false, true, false, false, false,
         kShadowProjectionStableFit, kDepth | kSplit},
        {"hard directional, close fit", Light::kDirectional, 1, false, true, false, false, false,
         kShadowProjectionCloseFit, kDepth},
        {"soft point, soft shadows on", Light::kPoint, 2, false, true, true, true, false, kShadowProjectionStableFit,
         kCube | kSoft},
        {"soft point, soft shadows off", Light::kPoint, 2, false, false, true, true, false, kShadowProjectionStableFit,
         kCube},
        {"collection on OpenGL ES 3 with samplers", Light::kDirectional, 1, true, false, true, true, false,
         kShadowProjectionCloseFit, kScreen},
        {"collection with samplers elsewhere", Light::kDirectional, 1, true, false, true, false, false,
         kShadowProjectionCloseFit, kScreen | kNative},
        {"depth path without samplers (OpenGL ES 2)", Light::kDirectional, 1, false, false, false, false, false,
         kShadowProjectionCloseFit, kDepth},
        {"spot with samplers", Light::kSpot, 1, false, false, true, true, false, kShadowProjectionStableFit,
         kDepth | kNative},
        {"spot, samplers unusable for spots", Light::kSpot, 1, false, false, true, true, true,
         kShadowProjectionStableFit, kDepth},
    };
    const int other = ShaderKeywords::GetKeywordIndex("OTHER_KEYWORD");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Level.shadowProjection = c.projection;
        ApplyLevel();
        GraphicsCapabilities& caps = GetGraphicsCaps();
        caps.hasNativeShadowMap = c.samplers;
        caps.isGLES3Context = c.gles3;
        caps.noNativeShadowMapsForSpotLights = c.noSamplersForSpots;
        // Every keyword of the group on, and one outside it.
        ShaderKeywordSet all = 0;
        // Starting with the whole group on shows that SetShadowKeywords turns the unwanted
        // keywords off. From an empty set, a keyword that is never cleared would go unnoticed.
        for (int i = 0; i < kShadowKeywordCount; ++i)
            EnableShaderKeyword(all, GetShadowKeywordIndex(ShadowKeyword(i)));
        EnableShaderKeyword(all, other);
        SetGlobalShaderKeywords(all);

        SetShadowKeywords(c.lightType, c.shadowType, c.collect, c.soft);
        EXPECT_EQ(ShadowKeywordsOn(), c.expected);
        SetNoShadowKeywords();
        EXPECT_EQ(ShadowKeywordsOn(), kOff);
        // The keyword outside the group has to survive both calls, since the global set is shared
        // with other parts of rendering.
        EXPECT_TRUE(IsShaderKeywordEnabled(GetGlobalShaderKeywords(), other));
    }
}

TEST_F(ShadowSetupTests, SoftShadowsNeedTheDeviceTheQualityLevelAndAShadowDistance)
{
    // The first row meets all the conditions, and each later row breaks exactly one of them: the
    // device refuses, the level allows hard shadows only, the level allows none, or the distance
    // is 0.
    const struct
    {
        bool deviceRefuses;
        int shadows;
        float distance;
        bool enabled;
    } cases[] = {
        {false, 2, 40.0f, true},  {true, 2, 40.0f, false}, {false, 1, 40.0f, false},
        {false, 0, 40.0f, false}, {false, 2, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.shadows) + " at " + std::to_string(c.distance));
        GetGraphicsCaps().noSoftShadows = c.deviceRefuses;
        m_Level.shadows = c.shadows;
        m_Level.shadowDistance = c.distance;
        ApplyLevel();
        EXPECT_EQ(AreSoftShadowsEnabled(), c.enabled);
    }
}

TEST_F(ShadowSetupTests, ShadowsFadeOutOverTheLastFifthOfTheShadowDistance)
{
    Camera* camera = AddCamera(Vector3f(1, 2, 3));
    camera->SetFar(100.0f);
    camera->SetFieldOfView(60.0f);
    const Vector3f forward(0, 0, 1);
    // The stable fit moves the fade centre forward by a share of the distance that depends on the
    // field of view. For 60 degrees it is 0.4 * (1 - 1/3) = 0.2667, so a distance of 40 puts the
    // centre 10.667 ahead of the camera and leaves a radius of 29.333. Centre and radius add up to
    // 40, so the sphere ends at the shadow distance on the view axis.
    const float offset = 0.4f * (1.0f - 60.0f / 180.0f);
    const struct
    {
        const char* name;
        int projection;
        float qualityDistance, far;
        // The effective distance D, the fade radius R and the fade centre.
        float d, r;
        Vector3f centre;
        float type;
    } cases[] = {
        {"stable fit", kShadowProjectionStableFit, 40.0f, 100.0f, 40.0f, (1.0f - offset) * 40.0f,
         Vector3f(1, 2, 3) + forward * (offset * 40.0f), 1.0f},
        {"close fit", kShadowProjectionCloseFit, 40.0f, 100.0f, 40.0f, 40.0f, Vector3f(1, 2, 3), 0.0f},
        {"close fit, far clip nearer", kShadowProjectionCloseFit, 40.0f, 30.0f, 30.0f, 30.0f, Vector3f(1, 2, 3), 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Level.shadowProjection = c.projection;
        m_Level.shadowDistance = c.qualityDistance;
        ApplyLevel();
        // The effective distance is the smaller of the quality distance and the far clip: 40 with
        // a far clip of 100, but 30 with a far clip of 30.
        camera->SetFar(c.far);
        Vector4f fade, centre;
        CalculateLightShadowFade(*camera, 0.75f, fade, centre);
        // The first component is one minus the light's strength, 1 - 0.75. The second is the far
        // clip over the effective distance, 100 / 40 = 2.5 for the first two cases and 30 / 30 = 1
        // for the last.
        EXPECT_FLOAT_EQ(fade.x, 0.25f);
        EXPECT_FLOAT_EQ(fade.y, c.far / c.d);
        // distance * z + w runs from 0 at R - D/5 to 1 at R.
        EXPECT_NEAR((c.r - 0.2f * c.d) * fade.z + fade.w, 0.0f, 1e-5f);
        EXPECT_NEAR(c.r * fade.z + fade.w, 1.0f, 1e-5f);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-4f);
        EXPECT_NEAR(centre.z, c.centre.z, 1e-4f);
        // The last component tells the two kinds of fade apart: 1 for the sphere of the stable fit
        // and 0 for the close fit, whose centre is the camera itself.
        EXPECT_EQ(centre.w, c.type);
    }

    // No shadow distance: nothing fades, shadows stay at their strength.
    for (const int projection : {int(kShadowProjectionStableFit), int(kShadowProjectionCloseFit)})
    {
        m_Level.shadowProjection = projection;
        m_Level.shadowDistance = 0.0f;
        ApplyLevel();
        Vector4f fade, centre;
        CalculateLightShadowFade(*camera, 0.75f, fade, centre);
        EXPECT_FLOAT_EQ(fade.x, 0.25f);
        // The far clip over a distance of 0 is infinite. EXPECT_EQ is used because the difference
        // of two infinities is not a number, which a tolerance check cannot judge.
        EXPECT_EQ(fade.y, std::numeric_limits<float>::infinity());
        EXPECT_EQ(fade.z, 0.0f);
        EXPECT_EQ(fade.w, 1.0f);
    }
}

TEST_F(ShadowSetupTests, TheCameraCullMakesItsShadowBlockCutAtTheShadowDistance)
{
    const float offset = 0.4f * (1.0f - 60.0f / 180.0f);
    CullResults results;
    CullCamera(results);
    const ShadowCullData& data = *results.shadowCullData;
    EXPECT_EQ(data.shadowDistance, 40.0f);
    // The ratio is the shadow distance over the camera's far clip, 40 / 100.
    EXPECT_FLOAT_EQ(data.shadowDistanceRatio, 0.4f);
    EXPECT_TRUE(data.fadeSphereValid);
    EXPECT_NEAR(data.fadeSphereCenter.z, offset * 40.0f, 1e-4f);
    EXPECT_NEAR(data.fadeSphereRadius, (1.0f - offset) * 40.0f, 1e-4f);
    // The block points back into the CullResults it belongs to, so it must not be used after those
    // results are gone. This also holds for a copy of the block.
    EXPECT_EQ(data.cullingParameters, &results.parameters);
    // Culled without occlusion data: no visible lists to share.
    EXPECT_EQ(data.cullResults, nullptr);
    const Plane& far = data.shadowCullPlanes[kShadowPlaneFar];
    // The shadow planes have their positive side inside. The far one is pulled in from the
    // camera's 100 to 40, and points a tenth to either side of it pin it down.
    EXPECT_GT(far.GetDistanceToPoint(Vector3f(0, 0, 39.9f)), 0.0f);
    EXPECT_LT(far.GetDistanceToPoint(Vector3f(0, 0, 40.1f)), 0.0f);

    // A cull that needs no lighting makes none.
    Camera* camera = AddCamera();
    CameraCullingRequest request;
    request.camera = camera;
    CullResults unlit;
    // A request with nothing but its camera set asks for no lighting. The cull still succeeds, so
    // code that reads the shadow block has to allow for null.
    camera->CustomCull(request, unlit);
    EXPECT_TRUE(unlit.isValid);
    EXPECT_EQ(unlit.shadowCullData, nullptr);
}

TEST_F(ShadowSetupTests, ReceiversAreInRangeInsideTheFadeSphereOrElseInsideTheShadowDistance)
{
    // The sphere is centred at z = 10.667 with radius 29.333. The box at 40.5 starts at 39.5, just
    // within its reach at 40. The box to the side has its nearest x at 33, already more than the
    // radius, so the stable fit rejects it, while the close fit looks at its depth of 29 and keeps
    // it.
    const struct
    {
        const char* name;
        Vector3f centre;
        bool stable, close;
    } cases[] = {
        {"in front", Vector3f(0, 0, 10), true, true},
        {"across the sphere's edge", Vector3f(0, 0, 40.5f), true, true},
        {"beyond the distance", Vector3f(0, 0, 45), false, false},
        {"off to the side, within the distance", Vector3f(34, 0, 30), false, true},
    };
    for (const int projection : {int(kShadowProjectionStableFit), int(kShadowProjectionCloseFit)})
    {
        m_Level.shadowProjection = projection;
        ApplyLevel();
        // The sphere is worked out during the cull and stored in the block, so each projection
        // needs a cull of its own after ApplyLevel.
        CullResults results;
        CullCamera(results);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (projection == kShadowProjectionStableFit ? ", stable" : ", close"));
            const AABB box(c.centre, Vector3f(1, 1, 1));
            EXPECT_EQ(IsShadowReceiverInRange(*results.shadowCullData, box),
                      projection == kShadowProjectionStableFit ? c.stable : c.close);
        }
    }
}

TEST_F(ShadowSetupTests, LightCullingKeepsTheShadowsOfLightsThatReachTheFadeSphere)
{
    // A point light of range 1: ahead in the sphere, or off to the side where
    // only the close fit (no sphere) keeps it.
    const struct
    {
        const char* name;
        Vector3f position;
        int projection;
        bool shadowed;
    } cases[] = {
        {"ahead, stable fit", Vector3f(0, 0, 20), kShadowProjectionStableFit, true},
        {"to the side, stable fit", Vector3f(30, 0, 30), kShadowProjectionStableFit, false},
        {"to the side, close fit", Vector3f(30, 0, 30), kShadowProjectionCloseFit, true},
        {"beyond the distance", Vector3f(0, 0, 45), kShadowProjectionCloseFit, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Level.shadowProjection = c.projection;
        ApplyLevel();
        Light* light = AddLight(Light::kPoint, c.position);
        light->m_Range = 1.0f;
        CullResults results;
        CullCamera(results);
        // All four lights are in view and stay active. Losing its shadows takes a light out of the
        // shadowed list and leaves its shadowedLight null, but it must still be lit with.
        ASSERT_EQ(results.activeLights.lights.size(), 1u);
        EXPECT_EQ(results.shadowedLights.size(), c.shadowed ? 1u : 0u);
        EXPECT_EQ(results.activeLights.lights[0].shadowedLight != nullptr, c.shadowed);
        // The light is switched off so that the next case finds one active light, as the size
        // check requires.
        light->GetGameObject()->SetActive(false);
    }
}

TEST_F(ShadowSetupTests, CascadeBordersSplitTheShadowRangeAndRunOnByATenthEach)
{
    // Each cascade is twice as deep as the one before it. With two the parts are 1 and 2 of 3, and
    // with four they are 1, 2, 4 and 8 of 15, which puts the borders at 1/15, 3/15 = 0.2, 7/15 and
    // 1.
    const struct
    {
        int count;
        float fractions[5];
    } cases[] = {
        {1, {0.0f, 1.0f}},
        {2, {0.0f, 1.0f / 3.0f, 1.0f}},
        {4, {0.0f, 1.0f / 15.0f, 0.2f, 7.0f / 15.0f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        float splits[5] = {}, fractions[5] = {};
        // The range from 0.5 to 40.5 is 40 deep. Two cascades meet at 0.5 + 40 / 3 = 13.833, and
        // four have their inner borders at 3.167, 8.5 and 19.167.
        CalculateCascadeSplits(0.5f, 40.5f, c.count, splits, fractions);
        // The loop includes c.count itself, because n cascades have n + 1 borders.
        for (int i = 0; i <= c.count; ++i)
        {
            EXPECT_FLOAT_EQ(fractions[i], c.fractions[i]);
            EXPECT_FLOAT_EQ(splits[i], 0.5f + 40.0f * c.fractions[i]);
        }
    }

    CullResults results;
    Camera* camera = CullCamera(results, 0.5f);
    ShadowCullData& data = *results.shadowCullData;
    Light* directional = AddLight(Light::kDirectional, Vector3f(0, 0, 0));
    SetupShadowCascadeSplits(data, *directional, *camera, 2);
    EXPECT_EQ(data.cascadeCount, 2);
    // The entries after the last used border grow by a factor of 1.1 each instead of staying at 0.
    // From a last border of 40 they would be 44 and 48.4, and the fractions go on from 1 to 1.1
    // and 1.21.
    EXPECT_FLOAT_EQ(data.splitDistances[3], data.splitDistances[2] * 1.1f);
    EXPECT_FLOAT_EQ(data.splitDistances[4], data.splitDistances[3] * 1.1f);
    EXPECT_FLOAT_EQ(data.splitFractions[3], 1.1f);
    EXPECT_FLOAT_EQ(data.splitFractions[4], 1.1f * 1.1f);
    // The w of a sphere is its squared radius. No squared distance is below minus infinity, so a
    // sphere that has not been fitted contains no point.
    for (const Vector4f& sphere : data.splitSpheres)
        EXPECT_EQ(sphere.w, -kInfinity);

    // A spot light (or an orthographic camera) has the one range near .. distance.
    Light* spot = AddLight(Light::kSpot, Vector3f(0, 0, 0));
    SetupShadowCascadeSplits(data, *spot, *camera, 1);
    EXPECT_FLOAT_EQ(data.splitDistances[0], 0.5f);
    EXPECT_FLOAT_EQ(data.splitDistances[1], 40.0f);
    // The same block held two cascades a moment ago, so the 0 here also shows that the set-up
    // clears borders left over from an earlier light.
    EXPECT_EQ(data.splitDistances[2], 0.0f);
    EXPECT_EQ(data.splitFractions[0], 0.0f);
    EXPECT_EQ(data.splitFractions[1], 1.0f);
}

TEST_F(ShadowSetupTests, OnlyADirectionalLightSeenInPerspectiveOffOpenGLESGetsTheQualityLevelsCascades)
{
    Camera* camera = AddCamera();
    Light* directional = AddLight(Light::kDirectional, Vector3f(0, 0, 0));
    Light* spot = AddLight(Light::kSpot, Vector3f(0, 0, 0));
    // 2 stands for a device kind other than OpenGL ES.
    const struct
    {
        const char* name;
        const Light* light;
        bool orthographic;
        int renderer, asked, count;
    } cases[] = {
        {"two asked", directional, false, 2, 2, 2},
        {"four asked", directional, false, 2, 4, 4},
        {"three asked", directional, false, 2, 3, 1},
        {"orthographic", directional, true, 2, 4, 1},
        {"OpenGL ES 2", directional, false, kGfxRendererOpenGLES20, 4, 1},
        {"OpenGL ES 3", directional, false, kGfxRendererOpenGLES30, 4, 1},
        {"the third OpenGL ES kind", directional, false, 12, 2, 1},
        {"spot light", spot, false, 2, 4, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Level.shadowCascades = c.asked;
        ApplyLevel();
        // One camera serves all the cases, so the flag is set each time and not only for the
        // orthographic row.
        camera->SetOrthographic(c.orthographic);
        EXPECT_EQ(GetShadowCascadeCount(*c.light, *camera, c.renderer), c.count);
    }
}

TEST_F(ShadowSetupTests, CascadeTilesSplitTheMapAndALoneOneKeepsABorderTexel)
{
    // The map is 512 by 256. Two cascades stand side by side, and four form a 2 by 2 grid filled
    // row by row, so index 3 starts at (256, 128). A lone cascade is drawn one texel in from every
    // side, which leaves 510 by 254, yet its scale stays 1 and its offset 0.
    const struct
    {
        int index, count;
        int viewport[4];
        float scaleX, scaleY, offsetX, offsetY;
    } cases[] = {
        {0, 1, {1, 1, 510, 254}, 1.0f, 1.0f, 0.0f, 0.0f},
        {0, 2, {0, 0, 256, 256}, 0.5f, 1.0f, 0.0f, 0.0f},
        {1, 2, {256, 0, 256, 256}, 0.5f, 1.0f, 0.5f, 0.0f},
        {3, 4, {256, 128, 256, 128}, 0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
        const ShadowCascadeTile tile = GetShadowCascadeTile(c.index, c.count, 512, 256);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(tile.viewport[i], c.viewport[i]);
        // A map coordinate (u, v) lands at offset + scale * (u, v).
        ShadowCascadeInfo cascade;
        cascade.valid = true;
        // A pure translation sends the origin to (0.2, 0.4, 0.6), so the mapped point shows the
        // tile's scale and offset directly. For tile 3 of 4 that is 0.5 + 0.5 * 0.2 = 0.6 and 0.5
        // + 0.5 * 0.4 = 0.7. The depth of 0.6 is the same in every tile.
        cascade.shadowMatrix.SetTranslate(Vector3f(0.2f, 0.4f, 0.6f));
        const Vector3f mapped = GetCascadeReceiverMatrix(cascade, tile).MultiplyPoint3(Vector3f(0, 0, 0));
        EXPECT_FLOAT_EQ(mapped.x, c.offsetX + c.scaleX * 0.2f);
        EXPECT_FLOAT_EQ(mapped.y, c.offsetY + c.scaleY * 0.4f);
        EXPECT_FLOAT_EQ(mapped.z, 0.6f);
        // An invalid cascade gives the identity, whatever its shadow matrix still holds.
        cascade.valid = false;
        EXPECT_TRUE(IsIdentity(GetCascadeReceiverMatrix(cascade, tile)));
    }
}

TEST_F(ShadowSetupTests, AShadowDistanceBelowTheNearPlaneLeavesEveryCascadeEmpty)
{
    // The cameras below use a near plane of 5, so a shadow distance of 2 ends before the view
    // begins and no slice has any depth. The box is in view on purpose: the cascades are empty
    // because of the range and not for lack of receivers.
    m_Level.shadowDistance = 2.0f;
    Light* light = AddLight(Light::kDirectional, Vector3f(0, 10, 0), Euler(90, 0, 0));
    const MinMaxAABB box(Vector3f(-1, -1, 5), Vector3f(1, 1, 7));
    for (const int projection : {int(kShadowProjectionStableFit), int(kShadowProjectionCloseFit)})
    {
        SCOPED_TRACE(projection);
        m_Level.shadowProjection = projection;
        ApplyLevel();
        CullResults results;
        Camera* camera = CullCamera(results, 5.0f);
        ShadowCullData& data = *results.shadowCullData;
        SetupShadowCascadeSplits(data, *light, *camera, 2);
        ShadowCascadeInfo cascades[kMaxShadowCascades];
        FitShadowCascades(data, projection, *light, box, box, 256, 256, cascades);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_FALSE(cascades[i].valid);
            EXPECT_TRUE(IsIdentity(GetCascadeReceiverMatrix(cascades[i], GetShadowCascadeTile(i, 2, 512, 256))));
            // An empty cascade within the count gets a sphere at x = 0 with a squared radius of
            // 1e18, a radius of a billion units. Entries past the count keep minus infinity. The
            // two values differ on purpose, as one sphere takes in nearly everything and the other
            // nothing.
            EXPECT_EQ(data.splitSpheres[i].x, 0.0f);
            EXPECT_EQ(data.splitSpheres[i].w, 1e18f);
        }
        for (int i = 2; i < kMaxShadowCascades; ++i)
            EXPECT_EQ(data.splitSpheres[i].w, -kInfinity);
        camera->GetGameObject()->SetActive(false);
    }
}

TEST_F(ShadowSetupTests, StableFitCascadeSpheresHoldTheirSliceOfTheView)
{
    Light* light = AddLight(Light::kDirectional, Vector3f(0, 10, 0), Euler(60, 20, 0));
    // The same box serves as the bounds of receivers and casters. The light is turned about two
    // axes, so the result cannot depend on its axes lining up with the world's.
    const MinMaxAABB box(Vector3f(-30, -1, 0), Vector3f(30, 1, 40));
    CullResults results;
    Camera* camera = CullCamera(results, 0.5f);
    ShadowCullData& data = *results.shadowCullData;
    SetupShadowCascadeSplits(data, *light, *camera, 2);
    ShadowCascadeInfo cascades[kMaxShadowCascades];
    // 256 by 256 is the size of one tile, not of the whole map, which is 512 by 256 for two
    // cascades.
    FitShadowCascades(data, kShadowProjectionStableFit, *light, box, box, 256, 256, cascades);
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(cascades[i].valid);
        const Vector4f& sphere = data.splitSpheres[i];
        // The shader-side sphere holds the squared radius, which can be compared with a squared
        // distance without a square root. The cascade itself keeps the plain radius.
        EXPECT_FLOAT_EQ(sphere.w, cascades[i].sphereRadius * cascades[i].sphereRadius);
        // The view's centre line at the slice's near and far distance lies in the sphere.
        for (const float depth : {cascades[i].cascadeNear, cascades[i].cascadeFar})
            EXPECT_LE(SqrMagnitude(Vector3f(0, 0, depth) - Vector3f(sphere.x, sphere.y, sphere.z)), sphere.w * 1.0001f);
        // Each cascade's map holds its sphere: the sphere's centre maps into the
        // middle of the tile.
        const Vector3f mapped = cascades[i].shadowMatrix.MultiplyPoint3(Vector3f(sphere.x, sphere.y, sphere.z));
        // The shadow matrix yields coordinates from 0 to 1 within the tile, so the middle is 0.5.
        // The tolerance of 0.02 is about five of the tile's 256 texels.
        EXPECT_NEAR(mapped.x, 0.5f, 0.02f);
        EXPECT_NEAR(mapped.y, 0.5f, 0.02f);
    }
    // The slices get deeper and wider with distance, so the nearer cascade has the smaller sphere
    // and spreads its texels over less ground.
    EXPECT_LT(data.splitSpheres[0].w, data.splitSpheres[1].w);
}

TEST_F(ShadowSetupTests, ABoundingSphereOfEightCornersHoldsAnOffCentreSlice)
{
    // A slice of an off-centre (sheared) frustum: the far face is shifted far
    // to one side of the near face.
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 1.0f, 50.0f);
    // These two entries shift x and y in proportion to depth, which tilts the frustum's centre
    // line. A centre placed on the view axis with a radius taken from one corner would then miss
    // others, so every corner is checked.
    projection.Get(0, 2) = 0.9f;
    projection.Get(1, 2) = -0.6f;
    Matrix4x4f clipToCamera;
    ASSERT_TRUE(Matrix4x4f::Invert_Full(projection, clipToCamera));
    Vector3f corners[8];
    // The corners are listed in clip space with the near face (z = -1) first and the far face
    // after it, each in order round its edge. The inverse projection brings them back to camera
    // space.
    const float signs[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                               {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i)
        corners[i] = clipToCamera.MultiplyPoint3(Vector3f(signs[i][0], signs[i][1], signs[i][2]));
    Vector3f centre;
    float radius = 0.0f;
    CalculateCornersBoundingSphere(corners, centre, radius);
    // Only containment is checked. The sphere need not be the smallest one possible.
    for (const Vector3f& corner : corners)
        EXPECT_LE(Magnitude(corner - centre), radius * 1.00001f);
}

TEST_F(ShadowSetupTests, MapSizesGrowWithTheViewUpToTheDevicesLimits)
{
    const Rectf whole(0, 0, 1, 1);
    const Rectf quarter(0, 0, 0.25f, 0.25f);
    // The longer side decides the size. The shift is held to 3, so 7 gives 512 >> 3 = 64. A view
    // of 4 gives 15, rounded up to 16 and shifted to 2, and the floor raises it to 32. Two
    // cascades turn 400 * 3.8 = 1520 into 2048 by 1024, which leaves square tiles. The spot floor
    // raises 2 * 4 = 8 to 16.
    const struct
    {
        const char* name;
        int type;
        float width, height;
        Rectf rect;
        int shift, cascades;
        float videoMB;
        int maxTexture, maxCube;
        bool cubes, samplers, noSamplersForSpots;
        bool ok;
        int mapWidth, mapHeight, format;
        bool cube;
    } cases[] = {
        // nextPow2(int(2048 * 3.8) = 7782) = 8192, held to the limit.
        {"directional, level 3, under 480 MB", Light::kDirectional, 2048, 1536, whole, 0, 1, 256, 8192, 2048, true,
         false, false, true, 2048, 2048, kRTFormatDepth, false},
        {"directional, 480 MB", Light::kDirectional, 2048, 1536, whole, 0, 1, 480, 8192, 2048, true, false, false, true,
         4096, 4096, kRTFormatDepth, false},
        {"directional, the device's largest target", Light::kDirectional, 2048, 1536, whole, 0, 1, 480, 1024, 2048,
         true, false, false, true, 1024, 1024, kRTFormatDepth, false},
        // nextPow2(int(100 * 3.8) = 380) = 512 >> 2.
        {"directional, level 1", Light::kDirectional, 100, 80, whole, 2, 1, 256, 8192, 2048, true, true, false, true,
         128, 128, kRTFormatShadowMap, false},
        {"directional, a shift beyond the levels", Light::kDirectional, 100, 80, whole, 7, 1, 256, 8192, 2048, true,
         true, false, true, 64, 64, kRTFormatShadowMap, false},
        {"directional, tiny view", Light::kDirectional, 4, 4, whole, 3, 1, 256, 8192, 2048, true, false, false, true,
         32, 32, kRTFormatDepth, false},
        {"directional, two cascades", Light::kDirectional, 400, 300, whole, 0, 2, 256, 8192, 2048, true, false, false,
         true, 2048, 1024, kRTFormatDepth, false},
        // nextPow2(int(2 * 256)) = 512.
        {"spot, a quarter of 1024", Light::kSpot, 1024, 768, quarter, 0, 1, 256, 8192, 2048, true, true, false, true,
         512, 512, kRTFormatShadowMap, false},
        {"spot, samplers unusable for spots", Light::kSpot, 1024, 768, quarter, 0, 1, 256, 8192, 2048, true, true, true,
         true, 512, 512, kRTFormatDepth, false},
        {"spot, floor", Light::kSpot, 16, 16, quarter, 0, 1, 256, 8192, 2048, true, true, false, true, 16, 16,
         kRTFormatShadowMap, false},
        {"point, the cube limit", Light::kPoint, 2048, 1536, whole, 0, 1, 512, 8192, 256, true, true, false, true, 256,
         256, kRTFormatARGB32, true},
        {"point, 1024 limit", Light::kPoint, 2048, 1536, whole, 0, 1, 512, 8192, 4096, true, true, false, true, 1024,
         1024, kRTFormatARGB32, true},
        {"point without cube targets", Light::kPoint, 2048, 1536, whole, 0, 1, 512, 8192, 4096, false, true, false,
         false, 0, 0, 0, false},
        {"area light", Light::kArea, 2048, 1536, whole, 0, 1, 512, 8192, 4096, true, false, false, true, 128, 128,
         kRTFormatDepth, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The capabilities are a local object passed to the function, so the global ones play no
        // part and nothing carries over from one case to the next.
        GraphicsCapabilities caps;
        caps.videoMemoryMB = c.videoMB;
        caps.maxRenderTextureSize = c.maxTexture;
        caps.maxCubeMapSize = c.maxCube;
        caps.hasRenderToCubemap = c.cubes;
        caps.hasNativeShadowMap = c.samplers;
        caps.noNativeShadowMapsForSpotLights = c.noSamplersForSpots;
        ShadowMapLayout layout;
        ASSERT_EQ(ChooseShadowMapLayout(c.type, c.width, c.height, c.rect, c.shift, c.cascades, caps, layout), c.ok);
        // A layout that was refused has no size or format worth comparing. The area light is not
        // refused: it takes a fixed 128 here.
        if (!c.ok)
            continue;
        EXPECT_EQ(layout.width, c.mapWidth);
        EXPECT_EQ(layout.height, c.mapHeight);
        EXPECT_EQ(layout.colorFormat, c.format);
        EXPECT_EQ(layout.cube, c.cube);
    }
}

TEST_F(ShadowSetupTests, TheMapHalvesUntilItFitsAThirdOfTheFreeVideoMemory)
{
    // Asks the engine's own size function, with the depth format the shadow map will use, so the
    // budgets below follow the formats and need no byte counts written into the test.
    const auto kilobytes = [](int width, int height, int format, bool cube)
    {
        return CalculateRenderTextureMemorySize(width, height, 1, format, GetShadowMapDepthFormat(),
                                                cube ? kRenderTextureDimensionCube : kRenderTextureDimension2D, false) /
               1024;
    };
    // Budgets just above and just below what a map of each size takes (30% of free).
    const int64_t fits2048 = kilobytes(2048, 2048, kRTFormatDepth, false) * 10 / 3 + 16;
    const int64_t fits1024 = kilobytes(1024, 1024, kRTFormatDepth, false) * 10 / 3 + 16;
    const int64_t cube256 = kilobytes(256, 256, kRTFormatARGB32, true) * 10 / 3 + 16;
    // Both sides are halved together, which keeps the shape of a map with two cascades. With no
    // memory the halving ends when the smaller side reaches 4: nine steps take 2048 by 2048 to 4
    // by 4, and eight take 2048 by 1024 to 8 by 4. The layout is changed even when the result is
    // false.
    const struct
    {
        const char* name;
        int width, height, format;
        bool cube;
        int64_t freeKB;
        bool ok;
        int finalWidth, finalHeight;
    } cases[] = {
        {"fits", 2048, 2048, kRTFormatDepth, false, fits2048, true, 2048, 2048},
        {"one halving", 2048, 2048, kRTFormatDepth, false, fits2048 - 32, true, 1024, 1024},
        {"two halvings", 2048, 2048, kRTFormatDepth, false, fits1024 - 32, true, 512, 512},
        {"two cascades", 2048, 1024, kRTFormatDepth, false, fits1024 - 32, true, 1024, 512},
        {"cube", 1024, 1024, kRTFormatARGB32, true, cube256, true, 256, 256},
        {"no memory: down to nothing", 2048, 2048, kRTFormatDepth, false, 0, false, 4, 4},
        {"no memory, two cascades", 2048, 1024, kRTFormatDepth, false, 0, false, 8, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShadowMapLayout layout;
        layout.width = c.width;
        layout.height = c.height;
        layout.colorFormat = c.format;
        layout.cube = c.cube;
        EXPECT_EQ(FitShadowMapToMemoryBudget(layout, c.freeKB), c.ok);
        EXPECT_EQ(layout.width, c.finalWidth);
        EXPECT_EQ(layout.height, c.finalHeight);
    }
}

TEST_F(ShadowSetupTests, FreeVideoMemoryIsWhatTheRenderTexturesAndTheScreenLeave)
{
    // The device has to exist first, because the figures are written into its own frame statistics
    // and read back through the global device.
    RenderingTestDevice device;
    GetGraphicsCaps().videoMemoryMB = 64.0f;
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.renderTextureBytes = 3 * 1024 * 1024;
    stats.screenBytes = 1024 * 1024;
    // 64 MB less 3 MB of render textures and 1 MB of screen leaves 60 MB, given in kilobytes.
    EXPECT_EQ(GetFreeVideoMemoryKB(), 60 * 1024);
}

namespace
{
// A frustum at the origin looking down -z: 60 degrees, aspect 1, near 1, far 20.
struct TestFrustum
{
    // The view is the identity, so the inverse of the projection leads straight from clip space to
    // world space and the planes are already world planes.
    TestFrustum()
    {
        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.0f, 1.0f, 20.0f);
        ExtractProjectionPlanes(projection, planes);
        Matrix4x4f::Invert_Full(projection, clipToWorld);
    }
    // A point is inside when no plane has it on the negative side, and a point exactly on a plane
    // counts as inside. With a count of 0 everything is inside.
    bool Inside(const ShadowCasterPlanes& set, const Vector3f& p) const
    {
        for (int i = 0; i < set.count; ++i)
            if (set.planes[i].GetDistanceToPoint(p) < 0.0f)
                return false;
        return true;
    }
    // For a directional light the vector is the direction in which the light travels, and for any
    // other light it is the light's position. None of the six planes is skipped.
    ShadowCasterPlanes Volume(bool directional, const Vector3f& light) const
    {
        ShadowCasterPlanes out;
        const bool noSkip[6] = {};
        CalculateShadowCasterPlanes(planes, clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, directional, light, out,
                                    noSkip);
        return out;
    }
    // Compares without a tolerance, because a frustum plane that is kept as it stands is copied
    // into the volume and not calculated again.
    static bool Holds(const ShadowCasterPlanes& set, const Plane& plane)
    {
        for (int i = 0; i < set.count; ++i)
            if (set.planes[i].normal == plane.normal && set.planes[i].distance == plane.distance)
                return true;
        return false;
    }
    Plane planes[6];
    Matrix4x4f clipToWorld;
};
} // namespace

TEST_F(ShadowSetupTests, ADirectionalLightAlongTheViewBoundsItsCastersByTheFarPlaneAndTheFarFacesEdges)
{
    const TestFrustum frustum;
    // The light travels along -z, the way the camera looks. A caster behind the camera can still
    // throw its shadow into the view, so the near plane must not bound the volume. The far plane
    // must, as nothing beyond it can shade what lies in front.
    const ShadowCasterPlanes volume = frustum.Volume(true, Vector3f(0, 0, -1));
    EXPECT_TRUE(TestFrustum::Holds(volume, frustum.planes[kShadowPlaneFar]));
    EXPECT_FALSE(TestFrustum::Holds(volume, frustum.planes[kShadowPlaneNear]));
    for (int side = kShadowPlaneLeft; side <= kShadowPlaneTop; ++side)
        EXPECT_FALSE(TestFrustum::Holds(volume, frustum.planes[side]));
    // The far plane and one plane through each edge of the far face.
    EXPECT_EQ(volume.count, 5);
    // At depth 20 the far face reaches 20 * tan(30 degrees) = 11.547 to each side. The planes
    // through its edges run parallel to the light, so x = 0 is inside even at z = 30, while x = 15
    // is outside there.
    const struct
    {
        const char* name;
        Vector3f point;
        bool inside;
    } points[] = {
        {"in view", Vector3f(0, 0, -10), true},
        {"behind the camera, upstream", Vector3f(0, 0, 30), true},
        {"upstream but wide of the far face", Vector3f(15, 0, 30), false},
        {"beyond the far plane", Vector3f(0, 0, -21), false},
    };
    for (const auto& p : points)
    {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(frustum.Inside(volume, p.point), p.inside);
    }
}

TEST_F(ShadowSetupTests, APositionalLightInsideTheViewNeedsOnlyTheSixPlanes)
{
    const TestFrustum frustum;
    const ShadowCasterPlanes volume = frustum.Volume(false, Vector3f(0, 0, -10));
    // The frustum is convex, so a line from a light inside it to any visible point stays inside.
    // Casters outside cannot matter, and no silhouette edge adds a plane.
    ASSERT_EQ(volume.count, 6);
    for (const Plane& plane : frustum.planes)
        EXPECT_TRUE(TestFrustum::Holds(volume, plane));
}

TEST_F(ShadowSetupTests, ALightWithinAHundredthOfAPlaneTakesThatPlaneOutOfTheSilhouettes)
{
    const TestFrustum frustum;
    // Behind the camera on the left plane's extension, where the right, top
    // and bottom planes have the light outside them.
    const Plane& left = frustum.planes[kShadowPlaneLeft];
    // The left plane passes through the origin, where the frustum's sides meet. Two units behind
    // the camera it is therefore at x = 2 * tan(30 degrees) = 1.1547, on the opposite side from
    // where it bounds the view.
    const Vector3f onLeft(2.0f * std::tan(30.0f * kPi / 180.0f), 0.0f, 2.0f);
    ASSERT_NEAR(left.GetDistanceToPoint(onLeft), 0.0f, 1e-5f);
    const struct
    {
        const char* name;
        float offset;
        int count;
    } cases[] = {
        // Left and far; the far face's edges with the bottom, right and top planes.
        {"0.005 outside", -0.005f, 5},
        // As many, plus the left plane's edges with its neighbours and the near plane.
        {"0.5 inside", 0.5f, 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Plane normals point into the frustum, so a negative offset moves the light outside the
        // left plane and a positive one inside. At 0.005 the light counts as lying on the plane,
        // and at 0.5 it clearly does not.
        const ShadowCasterPlanes volume = frustum.Volume(false, onLeft + left.normal * c.offset);
        EXPECT_EQ(volume.count, c.count);
        // The left plane is kept, moved out to the light when it lies outside.
        bool leftKept = false;
        // Only the normals are compared, because the distance changes when the plane is moved out
        // to the light.
        for (int i = 0; i < volume.count; ++i)
            leftKept = leftKept || volume.planes[i].normal == left.normal;
        EXPECT_TRUE(leftKept);
    }
}

TEST_F(ShadowSetupTests, TheCasterVolumeStopsAtTenPlanes)
{
    const TestFrustum frustum;
    // Side planes that face the light by turns round the ring would need 3
    // planes, 4 side edges and 4 near and far edges.
    Plane planes[6] = {frustum.planes[0], frustum.planes[1], frustum.planes[2],
                       frustum.planes[3], frustum.planes[4], frustum.planes[5]};
    const Vector3f light(0, 0, -1);
    const float facing[6] = {1, 1, -1, -1, -1, 1};
    for (int i = 0; i < 6; ++i)
    {
        const Vector3f n = planes[i].normal;
        // A plane whose facing differs from the one wanted has its normal and its distance negated
        // together. It stays in the same place and only swaps its inner and outer sides.
        if ((Dot(n, light) < 0.0f) != (facing[i] > 0.0f))
            planes[i] = Plane(-n.x, -n.y, -n.z, -planes[i].distance);
    }
    ShadowCasterPlanes out;
    const bool noSkip[6] = {};
    CalculateShadowCasterPlanes(planes, frustum.clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, true, light, out, noSkip);
    // The count stops exactly at the limit, so the eleventh plane is dropped instead of being
    // written past it.
    EXPECT_EQ(out.count, ShadowCasterPlanes::kMaxPlanes);
}

TEST_F(ShadowSetupTests, CastersAreFilteredByTheirFlagsLightmapsLayersAndLayerDistances)
{
    CullResults results;
    CullCamera(results);
    // This is a copy, so the layer distance can be set without touching the culled results. The
    // results must stay alive, as the copy still points to their parameters.
    ShadowCullData data = *results.shadowCullData;
    data.layerCullDistances[3] = 10.0f;
    LoggingRenderer* renderer = AddRendererAt("Caster", Vector3f(0, 0, 20));
    // Each rejected row fails one filter only. A layer distance of 0 means no limit, so a caster
    // at 900 passes. The spherical row at (12, 0, 2) has a depth of just 2 but lies about 12 from
    // the camera, so it is dropped by true distance where a depth test would have kept it.
    const struct
    {
        const char* name;
        bool casts;
        int lightmap;
        bool excludeLightmapped;
        int layer;
        uint32_t mask;
        bool spherical;
        Vector3f centre;
        bool kept;
    } cases[] = {
        {"plain", true, 255, false, 0, 0xFFFFFFFFu, false, Vector3f(0, 0, 20), true},
        {"casts no shadows", false, 255, false, 0, 0xFFFFFFFFu, false, Vector3f(0, 0, 20), false},
        {"lightmapped, excluded", true, 3, true, 0, 0xFFFFFFFFu, false, Vector3f(0, 0, 20), false},
        {"lightmapped, not excluded", true, 3, false, 0, 0xFFFFFFFFu, false, Vector3f(0, 0, 20), true},
        {"lightmap index 255 is no lightmap", true, 255, true, 0, 0xFFFFFFFFu, false, Vector3f(0, 0, 20), true},
        {"layer outside the mask", true, 255, false, 2, ~(1u << 2), false, Vector3f(0, 0, 20), false},
        {"layer distance 0, far off", true, 255, false, 0, 0xFFFFFFFFu, false, Vector3f(0, 0, 900), true},
        {"layer distance 10, beyond it", true, 255, false, 3, 0xFFFFFFFFu, false, Vector3f(0, 0, 20), false},
        {"layer distance 10, within it", true, 255, false, 3, 0xFFFFFFFFu, false, Vector3f(0, 0, 5), true},
        {"spherical 10, beyond it to the side", true, 255, false, 3, 0xFFFFFFFFu, true, Vector3f(12, 0, 2), false},
        {"spherical 10, within it", true, 255, false, 3, 0xFFFFFFFFu, true, Vector3f(0, 0, 9), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        renderer->SetCastShadows(c.casts);
        renderer->SetLightmapIndex(c.lightmap);
        data.layerCullSpherical = c.spherical;
        // The node is filled in by hand with the two fields that vary here, the renderer and its
        // layer. The box is passed separately, so the renderer itself stays at (0, 0, 20) in every
        // case.
        SceneNode node;
        node.renderer = renderer;
        node.layer = c.layer;
        ShadowCasterFilter filter;
        filter.data = &data;
        filter.excludeLightmapped = c.excludeLightmapped;
        filter.layerMask = c.mask;
        EXPECT_EQ(IsPotentialShadowCaster(filter, node, AABB(c.centre, Vector3f(0.5f, 0.5f, 0.5f))), c.kept);
    }
}

TEST_F(ShadowSetupTests, ADirectionalLightsCastersAreThoseThatThrowAShadowIntoTheView)
{
    // The light shines straight down; the camera looks along +z.
    Light* light = AddLight(Light::kDirectional, Vector3f(0, 50, 0), Euler(90, 0, 0));
    // Shadows fall straight down, so a caster above the view counts, even at height 60 above the
    // light object's own 50: a directional light's position plays no part. One below the view
    // throws its shadow away from it, and one behind the camera or past the distance of 40 drops
    // it where no visible receiver is.
    const struct
    {
        const char* name;
        Vector3f position;
        bool casts;
        bool kept;
    } cases[] = {
        {"in view", Vector3f(0, 0, 10), true, true},
        {"above the view", Vector3f(0, 60, 10), true, true},
        {"below the view", Vector3f(0, -60, 10), true, false},
        {"behind the camera", Vector3f(0, 0, -20), true, false},
        {"beyond the shadow distance", Vector3f(0, 0, 60), true, false},
        {"in view, casting nothing", Vector3f(2, 0, 10), false, false},
    };
    std::vector<LoggingRenderer*> renderers;
    for (const auto& c : cases)
    {
        // The renderers are added before CullCamera, since the caster cull works on the node lists
        // that the camera's cull gathered.
        renderers.push_back(AddRendererAt(c.name, c.position));
        renderers.back()->SetCastShadows(c.casts);
    }
    CullResults results;
    CullCamera(results);
    CullingOutput culled;
    CullShadowCasters(*light, *results.shadowCullData, false, culled);
    std::vector<BaseRenderer*> kept;
    // The output holds indices into the node lists, not renderers, so each one is looked up in the
    // list of the same number in the culling parameters.
    for (int list = 0; list < kCullingNodeListCount; ++list)
        for (size_t i = 0; i < culled.lists[list].count; ++i)
            kept.push_back(results.parameters.nodeLists[list].nodes[culled.lists[list].indices[i]].renderer);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        // Counting, instead of only searching, also catches a caster that was reported twice.
        EXPECT_EQ(std::count(kept.begin(), kept.end(), renderers[i]), cases[i].kept ? 1 : 0);
    }
}

TEST_F(ShadowSetupTests, OneStableFitCascadeClearsCasterBitsOnlyBySphere)
{
    CullResults results;
    CullCamera(results);
    const ShadowCullData& data = *results.shadowCullData;
    ShadowCascadeInfo cascade;
    cascade.valid = true;
    cascade.sphereCenter = Vector3f(0, 0, 20);
    cascade.sphereRadius = 5.0f;
    // The slice from 0.3 to 1 holds none of the boxes, which lie at z = 20 and 500. If a single
    // cascade were also tested by depth, every bit would be cleared.
    cascade.cascadeNear = 0.3f;
    cascade.cascadeFar = 1.0f;
    Matrix4x4f lightToWorld;
    lightToWorld.SetIdentity();
    // Boxes of half extent (1, 1, 1): radius sqrt(3) in the light's x/y plane.
    const AABB near(Vector3f(6, 0, 20), Vector3f(1, 1, 1));
    const AABB far(Vector3f(8, 0, 20), Vector3f(1, 1, 1));
    // Far along the light (z), out of the cascade's depth range, but over the sphere.
    const AABB deep(Vector3f(0, 0, 500), Vector3f(1, 1, 1));
    // A ShadowCaster holds a pointer to its box, so the boxes have to outlive this array. The last
    // value is the mask, which starts with the bit of cascade 0 set.
    dynamic_array<ShadowCaster> casters(kMemTempAlloc);
    for (const AABB* box : {&near, &far, &deep})
        casters.push_back(ShadowCaster{nullptr, box, 0, 0, 1});

    m_Level.shadowProjection = kShadowProjectionStableFit;
    ApplyLevel();
    CullShadowCastersPerCascade(casters, &cascade, 1, lightToWorld, Vector3f(0, 0, 1), data);
    EXPECT_EQ(casters[0].mask, 1);
    EXPECT_EQ(casters[1].mask, 0);
    EXPECT_EQ(casters[2].mask, 1);

    // The close fit leaves one cascade's masks alone.
    m_Level.shadowProjection = kShadowProjectionCloseFit;
    ApplyLevel();
    // The stable fit cleared this bit above. It is set again to show that the close fit leaves it
    // alone for the very same box.
    casters[1].mask = 1;
    CullShadowCastersPerCascade(casters, &cascade, 1, lightToWorld, Vector3f(0, 0, 1), data);
    EXPECT_EQ(casters[1].mask, 1);
}

TEST_F(ShadowSetupTests, TwoCascadesTakeTheCastersOfTheirOwnSlices)
{
    m_Level.shadowProjection = kShadowProjectionCloseFit;
    ApplyLevel();
    CullResults results;
    CullCamera(results);
    const ShadowCullData& data = *results.shadowCullData;
    ShadowCascadeInfo cascades[2];
    cascades[0].valid = cascades[1].valid = true;
    cascades[0].cascadeNear = data.nearClip;
    // The far end of the first slice is the near end of the second, so together they cover the
    // view from the near clip to 40 without a gap.
    cascades[0].cascadeFar = cascades[1].cascadeNear = 10.0f;
    cascades[1].cascadeFar = 40.0f;
    // The light travels down and away from the camera.
    const Vector3f direction = Normalize(Vector3f(0, -1, 1));
    Matrix4x4f lightToWorld;
    lightToWorld.SetIdentity();
    // Bit 0 is the near slice and bit 1 the far one. At z = 10 the low caster's shadow is at y =
    // -7, under the view's lower edge at -5.77, so it misses the far slice. The shadow from (0,
    // 12, 2) comes in through the top at about z = 8.9, within the near slice, and goes on to y =
    // 4 at z = 10, into the far one.
    const struct
    {
        const char* name;
        Vector3f centre;
        int mask;
    } cases[] = {
        // Its shadow runs down and on below the far slice.
        {"low in the near slice", Vector3f(0, -2, 5), 1},
        {"in the far slice", Vector3f(0, 0, 30), 2},
        // Its shadow falls through the top of the near slice into the far one.
        {"above the near slice", Vector3f(0, 12, 2), 3},
    };
    // All the boxes are stored before any pointer to one is taken. Growing the vector later would
    // move them and leave the casters pointing at freed memory.
    std::vector<AABB> boxes;
    for (const auto& c : cases)
        boxes.push_back(AABB(c.centre, Vector3f(0.5f, 0.5f, 0.5f)));
    dynamic_array<ShadowCaster> casters(kMemTempAlloc);
    for (const AABB& box : boxes)
        casters.push_back(ShadowCaster{nullptr, &box, 0, 0, 1});
    // The masks start at 1, yet the second caster has to end at 2, so with two cascades a mask is
    // made anew and not only reduced.
    CullShadowCastersPerCascade(casters, cascades, 2, lightToWorld, direction, data);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(casters[i].mask, cases[i].mask);
    }
}

TEST_F(ShadowSetupTests, CasterDepthCodesAreFourteenBitsOfTheCameraDepthNearFirst)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 1.0f, 101.0f);
    Matrix4x4f view;
    // The projection looks down -z, so the view turns z round and a larger world z means farther
    // from the camera.
    view.SetScale(Vector3f(1, 1, -1));
    Matrix4x4f worldToClip = projection;
    worldToClip *= view;
    // Works out z / w for a point on the view axis from the two matrix rows that matter. With
    // these planes that is (1.02 * z - 2.02) / z, so 10 gives 0.818 and 50 gives 0.9796.
    const auto depth = [&](float z)
    {
        const float clipZ = worldToClip.Get(2, 2) * z + worldToClip.Get(2, 3);
        const float clipW = worldToClip.Get(3, 2) * z + worldToClip.Get(3, 3);
        return clipZ / clipW;
    };
    // 14 bits hold 0 to 16383. The centre at 10 gets int(16383 * 0.818) = 13401 and the one at 50
    // gets 16048. Values outside 0 to 1 are clamped: at -5 both z and w are negative, so z / w is
    // 1.424 and the caster sorts as farthest. A depth that is not a number needs a code of its
    // own, since converting it to an integer is undefined.
    const struct
    {
        const char* name;
        Vector3f centre;
        uint32_t code;
    } cases[] = {
        {"beyond the far plane", Vector3f(0, 0, 200), 16383u},
        {"before the near plane", Vector3f(0, 0, 0.5f), 0u},
        // z / w above 1.
        {"behind the camera", Vector3f(0, 0, -5), 16383u},
        {"at 10", Vector3f(0, 0, 10), uint32_t(16383.0f * depth(10)) & 16383u},
        {"at 50", Vector3f(0, 0, 50), uint32_t(16383.0f * depth(50)) & 16383u},
        {"not a number", Vector3f(std::nanf(""), 0, 10), 0u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShadowDepthCode(worldToClip, c.centre), c.code);
    }
    EXPECT_LT(ShadowDepthCode(worldToClip, Vector3f(0, 0, 10)), ShadowDepthCode(worldToClip, Vector3f(0, 0, 50)));
}

TEST_F(ShadowSetupTests, CasterDrawsSortByMaterialThenKeyAndSetThePassAgainOnlyWhenTheStateChanges)
{
    dynamic_array<ShadowDrawEntry> entries(kMemTempAlloc);
    // The second value is the material state and the third the caster's index. The state decides
    // first: caster 4 with state 1 leads, the three with state 7 follow by rising key (3, 1, 0),
    // and caster 2 comes last with state 9 although its key is lower than that of caster 1.
    const ShadowDrawEntry unsorted[] = {
        {0x00020005u, 7, 0, 0}, {0x00010009u, 7, 1, 1}, {0x00010002u, 9, 2, 2},
        {0x00010001u, 7, 3, 3}, {0x00030000u, 1, 4, 4},
    };
    for (const ShadowDrawEntry& e : unsorted)
        entries.push_back(e);
    SortShadowDrawEntries(entries);
    const uint32_t order[] = {4, 3, 1, 0, 2};
    ASSERT_EQ(entries.size(), std::size(order));
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].casterIndex, order[i]) << i;

    // The key holds the mesh from bit 16 up, the transform type in bits 14 and 15 and the depth
    // code in the low 14 bits. Sorting by key therefore groups equal meshes and draws each group
    // from near to far.
    const ShadowDrawEntry base{(5u << 16) | (1u << 14) | 100u, 7, 0, 0};
    // A change of depth from 100 to 900 only affects the order, so the pass stays set. Any other
    // difference needs a new pass, including the hash of custom properties, which is not part of
    // the entry and is passed beside it.
    const struct
    {
        const char* name;
        ShadowDrawEntry next;
        uint32_t customHash;
        bool newPass;
    } cases[] = {
        {"only the depth differs", {(5u << 16) | (1u << 14) | 900u, 7, 1, 1}, 0, false},
        {"another material state", {base.key, 8, 1, 1}, 0, true},
        {"another mesh", {(6u << 16) | (1u << 14) | 100u, 7, 1, 1}, 0, true},
        {"another transform type", {(5u << 16) | (2u << 14) | 100u, 7, 1, 1}, 0, true},
        {"other custom properties", {base.key, 7, 1, 1}, 42, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShadowDrawNeedsNewPass(base, 0, c.next, c.customHash), c.newPass);
    }
}

TEST_F(ShadowSetupTests, ForwardReceiversGatherTheBoxesOfTheLightsThatShadowThem)
{
    // The device capability has to be on before ForwardShadows is made, and the device and screen
    // have to stay installed until RenderMaps has run.
    GetGraphicsCaps().hasShadows = true;
    RenderingTestDevice device;
    RenderingTestScreen screen(200, 100);
    CullResults results;
    Camera* camera = CullCamera(results);
    const ShadowCullData& data = *results.shadowCullData;

    // Lights the culling kept shadowed: the main directional light, a point
    // light ahead and one whose nearest view depth (60 - 2) is beyond the
    // shadow distance of 40.
    Light* sun = AddLight(Light::kDirectional, Vector3f(0, 0, 0), Euler(90, 0, 0));
    Light* nearPoint = AddLight(Light::kPoint, Vector3f(0, 0, 10));
    Light* farPoint = AddLight(Light::kPoint, Vector3f(0, 0, 60));
    // With a range of 2 the near light begins at depth 8, well within 40, and the far one at 58.
    // The culling mark alone would let both through, so the depth check is what drops the far
    // light.
    nearPoint->m_Range = farPoint->m_Range = 2.0f;
    // The variable only lends its address. A shadowedLight that is not null marks a light whose
    // shadows the culling kept.
    int kept = 0;
    ActiveLight lights[3];
    const Light* sources[3] = {sun, nearPoint, farPoint};
    for (int i = 0; i < 3; ++i)
    {
        lights[i].light = const_cast<Light*>(sources[i]);
        lights[i].shadowedLight = &kept;
    }
    // AddObject is given only the header, so the additive lights have to follow it directly in
    // memory, as many as addLightCount says. The members must stay in this order.
    struct Block
    {
        ForwardLightsBlock header;
        const ActiveLight* additive[2];
    } block{};
    block.header.mainLight = &lights[0];
    block.header.addLightCount = 2;
    block.additive[0] = &lights[1];
    block.additive[1] = &lights[2];

    LoggingRenderer* receiver = AddRendererAt("Receiver", Vector3f(0, 0, 8));
    LoggingRenderer* refuser = AddRendererAt("Refuser", Vector3f(0, 0, 9));
    refuser->SetReceiveShadows(false);
    // The last box lies at depth 69 to 71, past the shadow distance of 40, so its object cannot
    // receive shadows even though its renderer accepts them.
    const AABB inRange(Vector3f(0, 0, 8), Vector3f(1, 1, 1));
    const AABB alsoInRange(Vector3f(2, 0, 12), Vector3f(1, 1, 1));
    const AABB beyond(Vector3f(0, 0, 70), Vector3f(1, 1, 1));

    ForwardShadows shadows(&data, camera->GetWorldToCameraMatrix(), true, 4);
    ASSERT_TRUE(shadows.IsAllowed());
    // The first argument is the object's index, used again by Receives below. Four objects are
    // announced to the constructor, so the indices run from 0 to 3.
    shadows.AddObject(0, *receiver, inRange, block.header, true);
    shadows.AddObject(1, *refuser, inRange, block.header, true);
    shadows.AddObject(2, *receiver, beyond, block.header, true);
    shadows.AddObject(3, *receiver, alsoInRange, block.header, false);
    EXPECT_EQ(shadows.GetMainShadowLight(), &lights[0]);
    ASSERT_EQ(shadows.GetShadowedLights().size(), 1u);
    const ShadowedLightEntry& entry = shadows.GetShadowedLights()[0];
    EXPECT_EQ(entry.light, &lights[1]);
    // Only object 0 receives the point light's shadows: object 3's subshader
    // draws no shadows in its additive pass.
    EXPECT_EQ(entry.receiverBounds.m_Min, Vector3f(-1, -1, 7));
    EXPECT_EQ(entry.receiverBounds.m_Max, Vector3f(1, 1, 9));

    // The test device makes no maps: the main light falls back to unshadowed,
    // but the receivers still tell themselves apart.
    shadows.RenderMaps(*camera);
    EXPECT_EQ(shadows.GetMainShadowLight(), nullptr);
    EXPECT_TRUE(shadows.AnyShadows());
    EXPECT_TRUE(shadows.Receives(0, *receiver));
    EXPECT_FALSE(shadows.Receives(1, *refuser));
    EXPECT_FALSE(shadows.Receives(2, *receiver));
    // Object 3 was left out of the point light's bounds, but it is in range and accepts shadows,
    // so it still counts as a receiver.
    EXPECT_TRUE(shadows.Receives(3, *receiver));
    EXPECT_EQ(ShadowKeywordsOn(), kOff);

    // A transparent list receives none.
    ForwardShadows transparent(&data, camera->GetWorldToCameraMatrix(), false, 1);
    EXPECT_FALSE(transparent.IsAllowed());
    // When shadows are not allowed, adding an object does nothing, so callers need not check first
    // and the main light stays null.
    transparent.AddObject(0, *receiver, inRange, block.header, true);
    EXPECT_EQ(transparent.GetMainShadowLight(), nullptr);
}

TEST_F(ShadowSetupTests, TheScreenBlurGrowsWithTheViewUpToTwiceIts640By480Radius)
{
    // The scale is width / 640 times height / 480, held between 1 and 2. 800 by 600 gives 1.25 *
    // 1.25 = 1.5625, 320 by 240 would give 0.25 and is raised to 1, and 2048 by 1536 would give
    // 10.24 and is cut to 2.
    const struct
    {
        int width, height;
        float scale;
    } cases[] = {
        {320, 240, 1.0f},
        {640, 480, 1.0f},
        {800, 600, 800.0f / 640.0f * 600.0f / 480.0f},
        {2048, 1536, 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_NEAR(ScreenShadowBlurScale(c.width, c.height), c.scale, 1e-5f);
    }
    // Each tap's offset is its disc point times the texel size and the radius.
    float offset[4];
    // Tap 6 with radius 3 and a texel of 0.5 by 0.25 gives 0.9541 * 0.5 * 3 = 1.43115 and
    // -0.130284 * 0.25 * 3 = -0.097713. Unequal texel sizes would show up a mix-up of the axes,
    // and the last two components have to be written as 0.
    ScreenShadowBlurOffset(6, 3.0f, 0.5f, 0.25f, offset);
    EXPECT_FLOAT_EQ(offset[0], 0.9541f * 0.5f * 3.0f);
    EXPECT_FLOAT_EQ(offset[1], -0.130284f * 0.25f * 3.0f);
    EXPECT_EQ(offset[2], 0.0f);
    EXPECT_EQ(offset[3], 0.0f);
}
