// The light pre-pass path drawn by the camera loop on the OpenGL ES device of
// the context (as Mesa comes: OpenGL ES 3, resolving the camera's depth; and
// forced to OpenGL ES 2.0, "es2.": a depth pass of its own).

#include "Runtime/Rendering/PrePassRenderLoop.h"
#include "Runtime/Rendering/Shadows/ShadowKeywords.h"
#include "Runtime/Rendering/Shadows/ShadowQuality.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/LightAttenuation.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/Rendering/RenderPathsGLESFixture.h"
#include "tests/Runtime/Rendering/ShadowTestSupport.h"

#include <cmath>
#include <cstring>

namespace
{
// The surface of the tests. The base pass stores the world normal; the final
// pass shows the light buffer at the pixel as it stands (rgb), its width in
// texels over 255 in alpha. The forward pass draws magenta, telling the
// forward loop's work apart.
std::string PrePassSurfaceText(const std::string& extraPasses = "")
{
    const std::string api = GLESTestContext::API() == 3 ? "!!GLES3\n" : "!!GLES\n";
    const auto pass = [&](const char* lightMode, const char* vertex, const char* fragment)
    {
        return std::string("Pass { Tags { \"LightMode\" = \"") + lightMode + "\" } Program \"vp\" { SubProgram { \"" +
               api + "#ifdef VERTEX\nattribute highp vec4 _glesVertex;\nattribute highp vec3 _glesNormal;\n"
               "uniform highp mat4 glstate_matrix_mvp;\nuniform highp mat4 _Object2World;\n" + vertex +
               "\n#endif\n#ifdef FRAGMENT\n" + fragment + "\n#endif\n\" } } } ";
    };
    const std::string varyings = "varying mediump vec3 worldNormal;\nvarying highp vec4 clip;\n";
    return "Shader \"Test/PrePassSurface\" { SubShader { " +
           pass("PrePassBase",
                "varying mediump vec3 worldNormal;\nvoid main() { gl_Position = glstate_matrix_mvp * _glesVertex; "
                "worldNormal = normalize(mat3(_Object2World) * _glesNormal); }",
                "varying mediump vec3 worldNormal;\nvoid main() { gl_FragColor = vec4(worldNormal * 0.5 + 0.5, "
                "0.0); }") +
           pass("PrePassFinal",
                "varying highp vec4 clip;\nvoid main() { gl_Position = glstate_matrix_mvp * _glesVertex; clip = "
                "gl_Position; }",
                "varying highp vec4 clip;\nuniform lowp sampler2D _LightBuffer;\nuniform highp vec4 "
                "_LightBuffer_TexelSize;\nvoid main() { highp vec2 uv = clip.xy / clip.w * 0.5 + 0.5; "
                "gl_FragColor = vec4(texture2D(_LightBuffer, uv).rgb, _LightBuffer_TexelSize.z / 255.0); }") +
           pass("ForwardBase", "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }",
                "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }") +
           extraPasses + "} }";
}

const ColorRGBAf kBackground(0.0f, 0.0f, 1.0f, 1.0f);
const Vector3f kCameraPosition(0, 0, -3);
// The cubes' faces towards the camera lie at z -0.5, 2.5 from the camera.
constexpr float kFaceDistance = 2.5f;
constexpr int kExcludedLayer = 8;

class PrePassGLESTest : public RenderPathsGLESTest
{
protected:
    void SetUp() override
    {
        RenderPathsGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Surface = NewSupportedShader(PrePassSurfaceText());
    }

    // Forces the capability as the case wants it.
    void SetPrePassCapability(bool offered) { GetGraphicsCaps().hasPrePassRenderLoop = offered; }

    // The world point a pixel's centre shows on the cubes' faces.
    Vector3f FacePoint(const Camera& camera, int x, int y) const
    {
        return camera.ViewportToWorldPoint(
            Vector3f((float(x) + 0.5f) / float(kSize), (float(y) + 0.5f) / float(kSize), kFaceDistance));
    }

    // The light buffer's value there in low dynamic range: two to the minus
    // the light, the light being the colour (intensity doubled) times N.L
    // times the attenuation at the squared distance over the squared range
    // (times the cookie's alpha).
    static float ExpectedBuffer(const Light& light, const Vector3f& point, const Vector3f& normal, float cookie = 1.0f)
    {
        const Vector3f delta = light.GetGameObject()->GetTransform()->GetPosition() - point;
        const float d2 = Dot(delta, delta);
        const float nDotL = std::max(0.0f, Dot(normal, delta / std::sqrt(d2)));
        const float atten = ComputeLightAttenuation(d2 / (light.m_Range * light.m_Range));
        return std::exp2(-(light.m_Color.r * light.m_Intensity * 2.0f * nDotL * atten * cookie));
    }

    // The surface with a shadow-caster pass, for scenes that cast shadows.
    Shader* NewShadowCastingSurface()
    {
        GraphicsCapabilities& caps = GetGraphicsCaps();
        caps.hasShadows = ComputeShadowSupport(caps, 0);
        EXPECT_TRUE(DeviceSupportsShadows());
        const std::string api = GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES";
        return NewSupportedShader(PrePassSurfaceText(
            "Pass { Tags { \"LightMode\" = \"ShadowCaster\" } Program \"vp\" { SubProgram { \"" + api +
            ShadowCasterProgramBody() + "\" } } } "));
    }

    // A quality level casting shadows 50 units far by the close fit, its
    // "shadows" setting given.
    void SetShadowQuality(int shadows)
    {
        if (m_Quality == nullptr)
        {
            m_Quality = world.New<QualitySettings>();
            SetManagerInSlot(ManagerContext::kQualitySettings, m_Quality);
        }
        QualitySetting level;
        level.shadowDistance = 50.0f;
        level.shadowProjection = kShadowProjectionCloseFit;
        level.shadows = shadows;
        m_Quality->SetLevels({level});
    }

    Shader* m_Surface = nullptr;
    QualitySettings* m_Quality = nullptr;
};

TEST_F(PrePassGLESTest, TheCapabilityIsOfferedOnTheOpenGLES3DeviceAndDecidesTheLoop)
{
    EXPECT_EQ(GetGraphicsCaps().hasPrePassRenderLoop, GLESTestContext::API() == 3);

    const struct
    {
        bool offered;
        bool prePass;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offered);
        SetPrePassCapability(c.offered);
        Camera& camera = AddCamera(kCameraPosition, Camera::kRenderPathPrePass, kBackground);
        EXPECT_EQ(camera.CalculateRenderingPath(), c.prePass ? Camera::kRenderPathPrePass : Camera::kRenderPathForward);
        MeshRenderer& cube = AddMesh("Cube", Vector3f(0, 0, 0), Vector3f(1, 1, 1), m_Surface);
        RenderFrame();
        const Pixel centre = At(ReadTarget(), kSize / 2, kSize / 2);
        // Without lights the pre-pass reads a white buffer; forward draws magenta.
        const Pixel expected = c.prePass ? Pixel{255, 255, 255, -1} : Pixel{255, 0, 255, 255};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(centre[size_t(i)], expected[size_t(i)]) << Describe(centre);
        DestroyObjectWithChecks(camera.GetGameObject());
        DestroyObjectWithChecks(cube.GetGameObject());
    }
}

TEST_F(PrePassGLESTest, WithoutLightsTheFinalPassReadsASixteenTexelWhiteBuffer)
{
    SetPrePassCapability(true);
    AddCamera(kCameraPosition, Camera::kRenderPathPrePass, kBackground);
    AddMesh("Cube", Vector3f(0, 0, 0), Vector3f(1, 1, 1), m_Surface);
    RenderFrame();
    EXPECT_EQ(At(ReadTarget(), kSize / 2, kSize / 2), (Pixel{255, 255, 255, 16}));
}

// A point light's contribution in the buffer follows the formula on a lit
// cube and leaves a cube in a layer the light excludes white, whether the
// light's volume contains the camera (front faces drawn with depth test
// greater) or lies in front of it (its inside marked in the stencil first).
TEST_F(PrePassGLESTest, APointLightsBufferValueFollowsTheFormulaAndSkipsAnExcludedLayer)
{
    SetPrePassCapability(true);
    const struct
    {
        const char* name;
        Vector3f position;
        float range;
        int lightmapping;
    } cases[] = {
        {"around the camera", Vector3f(0.0f, 0.3f, -1.5f), 3.0f, Light::kLightmappingAuto},
        {"in front of the camera", Vector3f(-0.4f, 0.3f, -1.2f), 1.4f, Light::kLightmappingRealtimeOnly},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera& camera = AddCamera(kCameraPosition, Camera::kRenderPathPrePass, kBackground);
        MeshRenderer& lit = AddMesh("Lit", Vector3f(-0.6f, 0, 0), Vector3f(1, 1, 1), m_Surface);
        MeshRenderer& excluded =
            AddMesh("Excluded", Vector3f(0.6f, 0, 0), Vector3f(1, 1, 1), m_Surface, kExcludedLayer);
        Light& light = AddLight(Light::kPoint, c.position, ColorRGBAf(1, 1, 1, 1), 1.0f, c.range);
        light.m_CullingMask.m_Bits = ~(1u << kExcludedLayer);
        light.m_Lightmapping = c.lightmapping;
        RenderFrame();

        const auto pixels = ReadTarget();
        const Vector3f towardsCamera(0, 0, -1);
        for (const int x : {kSize / 2 - 12, kSize / 2 - 6})
        {
            const int y = kSize / 2;
            const float expected = ExpectedBuffer(light, FacePoint(camera, x, y), towardsCamera);
            EXPECT_LT(expected, 0.9f) << "the light reaches the pixel";
            const Pixel pixel = At(pixels, x, y);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(pixel[size_t(i)], expected * 255.0f, 3.0f) << "x " << x << " " << Describe(pixel);
        }
        const Pixel unlit = At(pixels, kSize / 2 + 10, kSize / 2);
        EXPECT_EQ(unlit[0], 255) << Describe(unlit);
        EXPECT_EQ(unlit[1], 255) << Describe(unlit);
        EXPECT_EQ(unlit[2], 255) << Describe(unlit);
        for (GameObject* gameObject : {camera.GetGameObject(), lit.GetGameObject(), excluded.GetGameObject(),
                                       light.GetGameObject()})
            DestroyObjectWithChecks(gameObject);
    }
}

// A pre-pass camera draws into a texture of the temporary pool. One the
// size it asks for is left there with depth 0 (nearer than anything), so the
// camera takes it. With clear flags 4 the base pass clears only the normals:
// that depth keeps the cube out, and the centre shows what the rest of the
// picture shows. A camera that clears draws the cube.
TEST_F(PrePassGLESTest, ACameraThatClearsNothingKeepsItsTargetsDepthAndStencil)
{
    SetPrePassCapability(true);
    for (const int clearFlags : {int(Camera::kDontClear), int(Camera::kSolidColor)})
    {
        SCOPED_TRACE(clearFlags);
        Camera& camera = AddCamera(kCameraPosition, Camera::kRenderPathPrePass, kBackground);
        camera.SetClearFlags(clearFlags);
        MeshRenderer& cube = AddMesh("Cube", Vector3f(0, 0, 0), Vector3f(1, 1, 1), m_Surface);
        RenderTextureTempPool& pool = *GetRenderTextureTempPool();
        RenderTexture* left = pool.GetTempBuffer(kSize, kSize, kDepthFormat24, int(m_Device->GetDefaultRTFormat()), 0,
                                                 kRTReadWriteLinear, 1);
        ASSERT_NE(left, nullptr);
        RenderTexture::SetActive(left);
        const float red[4] = {1, 0, 0, 1};
        m_Device->Clear(kGfxClearAll, red, 0.0f, 0);
        pool.ReleaseTempBuffer(left);
        RenderFrame();

        const auto pixels = ReadTarget();
        const Pixel centre = At(pixels, kSize / 2, kSize / 2);
        const Pixel corner = At(pixels, 2, 2);
        if (clearFlags == Camera::kDontClear)
            EXPECT_EQ(centre, corner) << "the cube is not drawn";
        else
        {
            EXPECT_EQ(centre, (Pixel{255, 255, 255, 16}));
            EXPECT_EQ(corner, (Pixel{0, 0, 255, 255}));
        }
        DestroyObjectWithChecks(camera.GetGameObject());
        DestroyObjectWithChecks(cube.GetGameObject());
    }
}
} // namespace

// A shadowed light in the pre-pass draws its shadow map through the shadow
// subsystem: with shadows in the quality level the box's shadow-caster pass
// is drawn into the light's map before the light (a spot light's map is its
// own, a directional light's is collected in screen space), the map and the
// collected texture go back to the pool with the frame, and the shadow
// keywords are off after it. Without shadows in the level no caster draws.
TEST_F(PrePassGLESTest, AShadowedLightDrawsItsCastersIntoItsMapFirst)
{
    SetPrePassCapability(true);
    Shader* surface = NewShadowCastingSurface();

    const struct
    {
        const char* name;
        int type;
        int qualityShadows;
    } cases[] = {
        {"spot", Light::kSpot, 1},
        {"spot, no shadows in the level", Light::kSpot, 0},
        {"directional", Light::kDirectional, 1},
        {"directional, no shadows in the level", Light::kDirectional, 0},
    };
    int draws[2][2] = {};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetShadowQuality(c.qualityShadows);
        Camera& camera = AddCamera(Vector3f(0, 0, -10), Camera::kRenderPathPrePass, kBackground);
        MeshRenderer& wall = AddMesh("Wall", Vector3f(0, 0, 0), Vector3f(12, 12, 0.1f), surface);
        MeshRenderer& box = AddMesh("Box", Vector3f(-1.5f, 0, -6), Vector3f(1, 3, 1), surface);
        // Behind the camera, shining along +z onto the box and the wall.
        Light& light = AddLight(c.type, Vector3f(0, 0, -12), ColorRGBAf(0.75f, 0.75f, 0.75f, 1), 0.8f, 30);
        light.m_SpotAngle = 60.0f;
        light.m_Shadows.m_Type = 1;
        light.m_Shadows.m_Strength = 1.0f;
        light.Precalc();
        m_Device->ResetFrameStats();
        RenderFrame();

        draws[c.type == Light::kSpot ? 0 : 1][c.qualityShadows] = m_Device->GetFrameStats().drawCalls;
        EXPECT_EQ(GetRenderTextureTempPool()->GetTakenCount(), 0);
        const ShaderKeywordSet keywords = GetGlobalShaderKeywords();
        EXPECT_TRUE(IsShaderKeywordEnabled(keywords, GetShadowKeywordIndex(kShadowsOff)));
        EXPECT_FALSE(IsShaderKeywordEnabled(keywords, GetShadowKeywordIndex(kShadowsScreen)));
        EXPECT_FALSE(IsShaderKeywordEnabled(keywords, GetShadowKeywordIndex(kShadowsDepth)));
        for (GameObject* gameObject :
             {camera.GetGameObject(), wall.GetGameObject(), box.GetGameObject(), light.GetGameObject()})
            DestroyObjectWithChecks(gameObject);
    }
    // The casters (the box, and the wall, which lies in the light too) drawn
    // into the map; the directional light's collection adds its quad.
    EXPECT_GE(draws[0][1], draws[0][0] + 2);
    EXPECT_GE(draws[1][1], draws[1][0] + 2);
}

// A directional light lights the whole wall evenly by the angle between its
// direction and the wall's normal; one shining away from the wall leaves it
// white. A spot light lights the wall inside its pyramid only, through its
// cookie (a uniform half alpha here).
TEST_F(PrePassGLESTest, DirectionalAndSpotLightsReachTheBufferByTheirOwnFormula)
{
    SetPrePassCapability(true);
    Texture2D* cookie = world.New<Texture2D>();
    ASSERT_TRUE(cookie->InitTextureData(2, 2, RGBA32, 0, 1, 0));
    const std::uint8_t halfAlpha[16] = {255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 128};
    std::memcpy(cookie->GetRawImageData(), halfAlpha, sizeof(halfAlpha));
    cookie->Apply(false, false);
    const struct
    {
        const char* name;
        int type;
        Vector3f forward;
        float nDotL;
    } cases[] = {
        {"directional, straight at the wall", Light::kDirectional, Vector3f(0, 0, 1), 1.0f},
        {"directional, at an angle", Light::kDirectional, Vector3f(0.6f, 0, 0.8f), 0.8f},
        {"directional, away from the wall", Light::kDirectional, Vector3f(0, 0, -1), 0.0f},
        {"spot", Light::kSpot, Vector3f(0, 0, 1), 1.0f},
    };
    const Vector3f towardsCamera(0, 0, -1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera& camera = AddCamera(Vector3f(0, 0, -10), Camera::kRenderPathPrePass, kBackground);
        MeshRenderer& wall = AddMesh("Wall", Vector3f(0, 0, 0), Vector3f(12, 12, 0.1f), m_Surface);
        Light& light = AddLight(c.type, Vector3f(0, 0, -12), ColorRGBAf(0.75f, 0.75f, 0.75f, 1), 0.8f, 30);
        Quaternionf rotation;
        ASSERT_TRUE(LookRotationToQuaternion(c.forward, Vector3f(0, 1, 0), rotation));
        light.GetGameObject()->GetTransform()->SetRotation(rotation);
        light.m_SpotAngle = 30.0f;
        if (c.type == Light::kSpot)
            light.m_Cookie.m_InstanceID = cookie->GetInstanceID();
        light.Precalc();
        RenderFrame();

        const auto pixels = ReadTarget();
        const float lit = std::exp2(-(0.75f * 0.8f * 2.0f * c.nDotL));
        if (c.type == Light::kDirectional)
        {
            for (int y = 2; y < kSize; y += 12)
                for (int x = 2; x < kSize; x += 12)
                {
                    const Pixel pixel = At(pixels, x, y);
                    EXPECT_NEAR(pixel[0], lit * 255.0f, 2.0f) << x << ", " << y << " " << Describe(pixel);
                    EXPECT_TRUE(Near(pixel, At(pixels, kSize / 2, kSize / 2), 1)) << x << ", " << y;
                }
        }
        else
        {
            // The pyramid (30 degrees) meets the wall 12 units on 3.2 either
            // side of its axis; the camera 10 units before the wall sees 5.8
            // either side of the centre: the corners lie outside.
            const int x = kSize / 2;
            const Vector3f point = camera.ViewportToWorldPoint(
                Vector3f((float(x) + 0.5f) / float(kSize), (float(x) + 0.5f) / float(kSize), 9.95f));
            const float expected = ExpectedBuffer(light, point, towardsCamera, 128.0f / 255.0f);
            EXPECT_LT(expected, 0.95f) << "the light reaches the centre";
            const Pixel centre = At(pixels, x, x);
            EXPECT_NEAR(centre[0], expected * 255.0f, 2.0f) << Describe(centre);
            for (const auto& corner : {std::array<int, 2>{1, 1}, std::array<int, 2>{kSize - 2, kSize - 2}})
                EXPECT_EQ(At(pixels, corner[0], corner[1]), (Pixel{255, 255, 255, 64}));
        }
        for (GameObject* gameObject : {camera.GetGameObject(), wall.GetGameObject(), light.GetGameObject()})
            DestroyObjectWithChecks(gameObject);
    }
}

// The main directional light's shadows, collected in screen space from its
// map, keep the light off the wall behind the box by the shadow's strength,
// and the wall beside it lit. On the OpenGL ES 3 device the map compares in
// its sampler; on OpenGL ES 2.0 (no shadow samplers here) it holds depths.
TEST_F(PrePassGLESTest, ADirectionalLightsCollectedShadowsDarkenTheWallBehindTheCaster)
{
    SetPrePassCapability(true);
    Shader* surface = NewShadowCastingSurface();
    SetShadowQuality(1);
    const float light = 0.75f * 0.8f * 2.0f;
    for (const float strength : {1.0f, 0.5f})
    {
        SCOPED_TRACE(strength);
        Camera& camera = AddCamera(Vector3f(0, 0, -10), Camera::kRenderPathPrePass, kBackground);
        MeshRenderer& wall = AddMesh("Wall", Vector3f(0, 0, 0), Vector3f(12, 12, 0.1f), surface);
        MeshRenderer& box = AddMesh("Box", Vector3f(-1.5f, 0, -6), Vector3f(1, 3, 1), surface);
        // Shining along +z: the box's shadow on the wall spans x -2 to -1 and
        // y -1.5 to 1.5.
        Light& sun = AddLight(Light::kDirectional, Vector3f(0, 0, -12), ColorRGBAf(0.75f, 0.75f, 0.75f, 1), 0.8f, 30);
        sun.m_Shadows.m_Type = 1;
        sun.m_Shadows.m_Strength = strength;
        sun.Precalc();
        RenderFrame();

        const auto pixels = ReadTarget();
        const auto wallPoint = [&](int x, int y)
        {
            return camera.ViewportToWorldPoint(
                Vector3f((float(x) + 0.5f) / float(kSize), (float(y) + 0.5f) / float(kSize), 9.95f));
        };
        const int shadowX = 23, litX = 48, y = kSize / 2;
        ASSERT_NEAR(wallPoint(shadowX, y).x, -1.5f, 0.2f);
        const Pixel shadowed = At(pixels, shadowX, y);
        EXPECT_NEAR(shadowed[0], std::exp2(-light * (1.0f - strength)) * 255.0f, 2.0f) << Describe(shadowed);
        const Pixel lit = At(pixels, litX, y);
        EXPECT_NEAR(lit[0], std::exp2(-light) * 255.0f, 2.0f) << Describe(lit);
        for (GameObject* gameObject :
             {camera.GetGameObject(), wall.GetGameObject(), box.GetGameObject(), sun.GetGameObject()})
            DestroyObjectWithChecks(gameObject);
    }
}
