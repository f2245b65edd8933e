// A lit scene drawn by the render manager's camera loop through culling,
// the camera's render sequence and the forward loop, on the OpenGL ES device
// of the context (as Mesa comes, and forced to OpenGL ES 2.0: "es2."), into
// a 64 x 64 render texture read back with glReadPixels.

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ForwardRenderLoop.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Rendering/ForwardRenderingWorld.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/meshes/CubeMesh.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace
{
// The target is square, so one pixels-per-unit figure worked out from the height also gives
// columns. Pixel (x, y) is at index y * 64 + x, which puts the centre (32, 32) at 2080.
constexpr int kTargetSize = 64;
constexpr int kCentre = kTargetSize / 2;
// Within 2/255 of the exact lighting on either device.
constexpr int kTolerance = 2;

using Pixel = std::array<int, 3>;

// With no direct light a white face comes out at 0.2 * 255 = 51 in each channel. SetUp gives this
// colour to the render settings and Lit adds it to its prediction, so both must keep using the
// same constant.
const ColorRGBAf kAmbient(0.2f, 0.2f, 0.2f, 1.0f);

// EulerToQuaternion is given radians, so 90 degrees goes in as about 1.571.
Quaternionf TurnAboutY(float degrees)
{
    return EulerToQuaternion(Vector3f(0.0f, degrees * 3.14159265358979f / 180.0f, 0.0f));
}

// Turns a cube's own face normal with the same quaternion its transform gets, so the predicted
// normal matches the drawn face.
Vector3f Rotated(const Quaternionf& rotation, const Vector3f& v)
{
    Matrix4x4f m;
    QuaternionToMatrix(rotation, m);
    return m.MultiplyVector3(v);
}

// The colour tests build a scene with the Add helpers, call UpdateAllRenderers, render the
// offscreen cameras and compare ReadTarget with colours worked out on the CPU. The helpers use the
// mesh, shader and target made in SetUp, so they work only once it has run to its end.
class ForwardRenderingGLESTest : public GLESContextTest
{
protected:
    // The order counts: classes are registered before the world starts, the managers start once
    // the device and the world exist, and the settings, mesh, shader and target come last because
    // they are objects of classes that StartForwardRenderingManagers initialises.
    void SetUp() override
    {
        GLESContextTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // set-up would carry on and create a device for a test that is already skipped.
        if (IsSkipped())
            return;
        RegisterForwardRenderingClasses();
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        world.Start(*m_Device);
        // Passes read the settings' fog mode through the runtime's table, as in the player.
        Prismal::ShaderRuntimeHooks runtime = Prismal::GetShaderRuntimeHooks();
        // Only the fog entry changes; the rest of the table is carried over in the copy. The link
        // is held in an optional so that TearDown can end it at a chosen moment.
        runtime.getGlobalFogMode = &GetActiveFogMode;
        m_FogLink.emplace(runtime);
        StartForwardRenderingManagers();
        m_Settings = NewLevelRenderSettings();
        m_Settings->SetAmbientLight(kAmbient);

        m_Cube = world.New<Mesh>();
        FillCubeMesh(*m_Cube);
        // The shader text holds a program for one language only, so it must match the context's
        // API. The assertion below stops the test with the console output instead of letting every
        // pixel comparison fail later.
        m_Shader = world.NewShader(ForwardLitShaderText(GLESTestContext::API() == 3));
        ASSERT_TRUE(m_Shader->IsSupported()) << MaterialWorld::TakeConsole();

        m_Target = NewDepthRenderTexture(world, kTargetSize);
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped SetUp too, and then nothing that is taken down
        // below was ever started.
        if (IsSkipped())
            return;
        // ReadTarget leaves m_Target active, so it is unbound before the objects are deleted. The
        // settings slot is emptied for the same reason: neither may point at a deleted object.
        RenderTexture::SetActive(nullptr);
        SetManagerInSlot(ManagerContext::kRenderSettings, nullptr);
        // From here on m_Cube, m_Shader, m_Target and m_Settings dangle; they are plain pointers
        // that own nothing. The managers, the world and the device are still up while the objects
        // go.
        DeleteAllLiveObjects();
        StopForwardRenderingManagers();
        m_FogLink.reset();
        world.Stop();
        DestroyMessageHandler();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
        m_Device.reset();
        ForgetGLExtensionString();
    }

    // The component list ends with a null entry. Transform has to be in it because the position
    // and rotation are set through it straight away.
    static GameObject& NewObjectAt(const char* name, const Vector3f& position, const Quaternionf& rotation)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetRotation(rotation);
        return *gameObject;
    }
    // T::kClassID decides which class is created, and that is what makes the cast to T valid.
    template <class T> static T& Add(GameObject& gameObject)
    {
        std::string error;
        Component* component = AddComponent(gameObject, T::kClassID, nullptr, &error);
        EXPECT_NE(component, nullptr) << error;
        return *static_cast<T*>(component);
    }

    // Two calls with the same tint still give two separate materials. The batching tests rely on
    // this to compare equal-looking cubes that do or do not share one.
    Material* NewTintedMaterial(const ColorRGBAf& tint)
    {
        Material* material = Material::CreateMaterial(m_Shader, 0);
        material->SetColor(Prismal::FastPropertyName("_Color").index, tint);
        return material;
    }

    // A cube of its own material, or of the one given.
    MeshRenderer& AddCube(const char* name, const Vector3f& position, const Quaternionf& rotation,
                          const ColorRGBAf& tint, Material* shared = nullptr)
    {
        GameObject& gameObject = NewObjectAt(name, position, rotation);
        Add<MeshFilter>(gameObject).SetSharedMesh(PPtr<Mesh>(m_Cube));
        // When a material is passed in, the tint argument is not used, so the caller must have
        // given that material the tint it expects to see.
        Material* material = shared != nullptr ? shared : NewTintedMaterial(tint);
        MeshRenderer& renderer = Add<MeshRenderer>(gameObject);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(material), 0);
        return renderer;
    }

    // The identity rotation looks along +z, so a camera at z = -3 faces a cube at the origin. The
    // blue background has no red or green, which sets it apart from the white and red cubes.
    Camera& AddCamera(const Vector3f& position)
    {
        GameObject& gameObject = NewObjectAt("Camera", position, Quaternionf(0, 0, 0, 1));
        Camera& camera = Add<Camera>(gameObject);
        camera.SetClearFlags(Camera::kSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
        camera.SetTargetTexture(m_Target);
        // This follows SetTargetTexture so that the aspect is taken with the square target in
        // place. The column arithmetic in the tests holds only for an aspect of 1.
        camera.ResetAspect();
        return camera;
    }

    Light& AddDirectionalLight(const Quaternionf& rotation, const ColorRGBAf& color, float intensity)
    {
        GameObject& gameObject = NewObjectAt("Light", Vector3f(0, 0, 0), rotation);
        Light& light = Add<Light>(gameObject);
        light.m_Type = Light::kDirectional;
        light.m_Color = color;
        light.m_Intensity = intensity;
        // The fields above are written directly, so Precalc has to run after them. A test that
        // changes a field later must call it again, as the one with the red light does.
        light.Precalc();
        return light;
    }

    // The colour ambient + light * N.L gives a face of that world normal, in bytes.
    static Pixel Lit(const Vector3f& normal, const Light& light, const ColorRGBAf& tint)
    {
        // The direction points back towards the light: a face looking straight at it has d = 1,
        // and one turned away is held at 0 and keeps only the ambient light.
        const float d = std::max(0.0f, Dot(normal, light.GetWorldDirection(-1.0f)));
        const ColorRGBAf& c = light.GetFinalColor();
        // Clamping comes before the rounding, so a sum above 1 stops at 255, and 0.5 gives 127.5,
        // which rounds to 128.
        const auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {byte((kAmbient.r + c.r * d) * tint.r), byte((kAmbient.g + c.g * d) * tint.g),
                byte((kAmbient.b + c.b * d) * tint.b)};
    }

    // Rows come back from the bottom up, as glReadPixels delivers them, and alpha is dropped. The
    // target stays the active render texture afterwards.
    std::array<Pixel, kTargetSize * kTargetSize> ReadTarget()
    {
        RenderTexture::SetActive(m_Target);
        std::array<unsigned char, kTargetSize * kTargetSize * 4> bytes{};
        glReadPixels(0, 0, kTargetSize, kTargetSize, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        // OpenGL keeps an error flag until it is read, so this also reports errors raised by the
        // drawing before the read.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::array<Pixel, kTargetSize * kTargetSize> pixels{};
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2]};
        return pixels;
    }

    // Each channel is judged by itself and the limit is inclusive: a difference of 2 passes, 3
    // fails.
    static bool Near(const Pixel& a, const Pixel& b)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[size_t(i)] - b[size_t(i)]) > kTolerance)
                return false;
        return true;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    MaterialWorld world;
    std::optional<Prismal::ShaderRuntimeLink> m_FogLink;
    Mesh* m_Cube = nullptr;
    Shader* m_Shader = nullptr;
    RenderTexture* m_Target = nullptr;
    RenderSettings* m_Settings = nullptr;
};

std::string Describe(const Pixel& p)
{
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}
} // namespace

TEST_F(ForwardRenderingGLESTest, ACubeLitByOneDirectionalLight_ShowsAmbientPlusNDotL_AndHidesTheCubeBehindIt)
{
    // The camera 3 units in front of a cube turned 45 degrees about y, so
    // that two faces show; a red cube behind it is hidden by the depth test.
    AddCamera(Vector3f(0, 0, -3));
    const Quaternionf turn = TurnAboutY(45.0f);
    const ColorRGBAf white(1, 1, 1, 1);
    AddCube("Front", Vector3f(0, 0, 0), turn, white);
    AddCube("Hidden", Vector3f(0, 0, 3), Quaternionf(0, 0, 0, 1), ColorRGBAf(1, 0, 0, 1));
    const Light& light = AddDirectionalLight(TurnAboutY(30.0f), ColorRGBAf(0.75f, 0.75f, 0.75f, 1), 0.8f);

    // As the player loop does before the cameras render.
    UpdateAllRenderers();
    GetRenderManager().RenderOffscreenCameras();
    const auto pixels = ReadTarget();
    const auto at = [&](int x, int y) { return pixels[size_t(y * kTargetSize + x)]; };

    // The light is turned 30 degrees and the cube 45, so the left face is 15 degrees off the light
    // and has N.L = cos 15, about 0.97. The right face has sin 15, about 0.26.
    const Vector3f leftNormal = Rotated(turn, Vector3f(0, 0, -1));
    const Vector3f rightNormal = Rotated(turn, Vector3f(1, 0, 0));
    // The face centres are about 0.35 units to either side and 2.65 units away, which is some 7
    // pixels from the middle. An offset of 8 therefore lands well inside each face.
    const struct
    {
        const char* where;
        int x, y;
        Pixel expected;
    } cases[] = {
        {"left face", kCentre - 8, kCentre, Lit(leftNormal, light, white)},
        {"right face", kCentre + 8, kCentre, Lit(rightNormal, light, white)},
        {"background", 2, 2, Pixel{0, 0, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        EXPECT_TRUE(Near(at(c.x, c.y), c.expected)) << Describe(at(c.x, c.y)) << " expected " << Describe(c.expected);
    }
    // The two faces differ, so the light's direction counted.
    EXPECT_GT(std::abs(cases[0].expected[0] - cases[1].expected[0]), 40);
    // Red without green can come only from the hidden cube: its tint removes green and blue, the
    // white cube has equal channels and the background has no red.
    const bool anyRed = std::any_of(pixels.begin(), pixels.end(), [](const Pixel& p) { return p[0] > 0 && p[1] == 0; });
    EXPECT_FALSE(anyRed) << "the cube behind shows";
}

TEST_F(ForwardRenderingGLESTest, CubesSharingAMaterialGoOutAsOneBatchAndLookAsIfEachWereDrawnAlone)
{
    // Three cubes in a row, each turned its own way, so that the batch's
    // world-space positions and normals both show in the pixels.
    AddCamera(Vector3f(0, 0, -6));
    const Light& light = AddDirectionalLight(TurnAboutY(20.0f), ColorRGBAf(0.8f, 0.8f, 0.8f, 1), 0.9f);
    const ColorRGBAf tint(0.9f, 0.8f, 1.0f, 1);
    Material* shared = NewTintedMaterial(tint);
    const float turns[] = {-15.0f, 0.0f, 20.0f};
    constexpr float kSpacing = 1.9f;
    MeshRenderer* renderers[3] = {};
    for (int i = 0; i < 3; ++i)
        renderers[i] = &AddCube("Cube", Vector3f(float(i - 1) * kSpacing, 0, 0), TurnAboutY(turns[i]), tint, shared);
    // The front faces lie 5.5 units from the camera, whose view is 60 degrees high.
    const float pixelsPerUnit = float(kCentre) / (5.5f * std::tan(30.0f * 3.14159265358979f / 180.0f));

    // The order of the cases matters, since the second one replaces the materials for good. Its
    // zeros mean that cubes drawn singly are not counted as batched.
    const struct
    {
        const char* name;
        bool ownMaterials;
        int batchedMeshes, batchedDrawCalls;
    } cases[] = {{"one material", false, 3, 1}, {"a material each", true, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.ownMaterials)
            for (MeshRenderer* renderer : renderers)
                renderer->SetMaterial(PPtr<Material>(NewTintedMaterial(tint)), 0);
        UpdateAllRenderers();
        // The counters are cleared just before the render, so they cover this one frame and
        // nothing from the set-up or the previous case.
        m_Device->ResetFrameStats();
        GetRenderManager().RenderOffscreenCameras();
        const GfxDeviceStats& stats = m_Device->GetFrameStats();
        EXPECT_EQ(stats.batchedMeshes, c.batchedMeshes);
        EXPECT_EQ(stats.batchedDrawCalls, c.batchedDrawCalls);

        const auto pixels = ReadTarget();
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            // The scale is 32 / (5.5 * tan 30), about 10.08 pixels per unit, so a spacing of 1.9
            // is 19 pixels and the columns are 13, 32 and 51.
            const int column = kCentre + int(std::lround(float(i - 1) * kSpacing * pixelsPerUnit));
            // With the light at 20 degrees the three faces have N.L of about 0.82, 0.94 and 1.
            // Normals left in object space would give all three cubes the same shade.
            const Pixel expected = Lit(Rotated(TurnAboutY(turns[i]), Vector3f(0, 0, -1)), light, tint);
            const Pixel seen = pixels[size_t(kCentre * kTargetSize + column)];
            EXPECT_TRUE(Near(seen, expected)) << Describe(seen) << " expected " << Describe(expected);
        }
    }
}

TEST_F(ForwardRenderingGLESTest, CubesSharingAMaterialButNotTheirLightsEachShowTheirOwnLights)
{
    // Two cubes side by side and a second, red directional light that only
    // the left cube's layer sees: it reaches that cube's spherical harmonics,
    // so the two cubes' set-ups differ in their lights alone. Drawn with one
    // shared material and with a material each, each cube must look the same.
    AddCamera(Vector3f(0, 0, -6));
    const Light& sun = AddDirectionalLight(TurnAboutY(20.0f), ColorRGBAf(0.6f, 0.6f, 0.6f, 1), 0.9f);
    Light& red = AddDirectionalLight(TurnAboutY(-30.0f), ColorRGBAf(1, 0, 0, 1), 0.5f);
    // Not being important keeps this light out of the main light's place, which the shader reads
    // from _LightColor0. Its mask holds bit 0 only, so moving the right cube to layer 1 below
    // shuts it out.
    red.m_RenderMode = Light::kRenderNotImportant;
    red.m_CullingMask = BitField(1u << 0);
    red.Precalc();

    const ColorRGBAf white(1, 1, 1, 1);
    Material* shared = NewTintedMaterial(white);
    constexpr float kSpacing = 2.4f;
    MeshRenderer* renderers[2] = {&AddCube("Left", Vector3f(-kSpacing / 2, 0, 0), Quaternionf(0, 0, 0, 1), white, shared),
                                  &AddCube("Right", Vector3f(kSpacing / 2, 0, 0), Quaternionf(0, 0, 0, 1), white, shared)};
    renderers[1]->GetGameObject()->SetLayer(1);
    const float pixelsPerUnit = float(kCentre) / (5.5f * std::tan(30.0f * 3.14159265358979f / 180.0f));
    const int offset = int(std::lround(kSpacing / 2 * pixelsPerUnit));
    // The offset is 1.2 * 10.08, rounded to 12, so the samples are columns 20 and 44 of the middle
    // row.
    const size_t at[2] = {size_t(kCentre * kTargetSize + kCentre - offset),
                          size_t(kCentre * kTargetSize + kCentre + offset)};

    // The first index is 0 for the shared material and 1 for a material each; the second is the
    // cube, left then right.
    Pixel seen[2][2] = {};
    for (int own = 0; own < 2; ++own)
    {
        if (own == 1)
            for (MeshRenderer* renderer : renderers)
                renderer->SetMaterial(PPtr<Material>(NewTintedMaterial(white)), 0);
        UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        const auto pixels = ReadTarget();
        for (int i = 0; i < 2; ++i)
            seen[own][i] = pixels[at[i]];
    }
    // The right cube shows only the ambient light and the sun.
    const Pixel unlit = Lit(Vector3f(0, 0, -1), sun, white);
    EXPECT_TRUE(Near(seen[0][1], unlit)) << Describe(seen[0][1]) << " expected " << Describe(unlit);
    // Lit does not model the spherical-harmonics light, so the left cube has no exact prediction.
    // It must be more than 20 steps redder than the right one, and the next check wants it equal
    // with and without sharing.
    EXPECT_GT(seen[0][0][0], seen[0][1][0] + 20) << "the red light does not reach the left cube";
    EXPECT_TRUE(Near(seen[0][0], seen[1][0])) << Describe(seen[0][0]) << " alone " << Describe(seen[1][0]);
    EXPECT_TRUE(Near(seen[0][1], seen[1][1])) << Describe(seen[0][1]) << " alone " << Describe(seen[1][1]);
}

TEST_F(ForwardRenderingGLESTest, TheRenderSettingsFogReachesPassesWithoutAFogModeOfTheirOwn)
{
    // A white cube (its fixed-function material emits white) whose front
    // face lies 5.5 units from the camera.
    Camera& camera = AddCamera(Vector3f(0, 0, -6));
    // The pass has no Fog command, so its fog has to come from the render settings through the
    // hook linked in SetUp.
    Shader* unlit =
        world.NewShader("Shader \"Emissive\" { SubShader { Pass { Material { Emission (1,1,1,1) } Lighting On } } }");
    GameObject& cube = NewObjectAt("Cube", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1));
    Add<MeshFilter>(cube).SetSharedMesh(PPtr<Mesh>(m_Cube));
    MeshRenderer& renderer = Add<MeshRenderer>(cube);
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(Material::CreateMaterial(unlit, 0)), 0);

    constexpr float kStart = 0.0f, kEnd = 11.0f;
    m_Settings->SetFogMode(kFogLinear);
    m_Settings->SetLinearFogStart(kStart);
    m_Settings->SetLinearFogEnd(kEnd);
    m_Settings->SetFogColor(ColorRGBAf(1, 0, 0, 1));
    // Linear fog of the face's clip-space depth, towards red.
    const Matrix4x4f& projection = camera.GetProjectionMatrix();
    // View space looks down -z, hence -5.5 for a face 5.5 units ahead. If the clip depth were
    // exactly 5.5, the kept share would be (11 - 5.5) / 11 = 0.5 and the faded byte 128.
    const float clipZ = projection.Get(2, 2) * -5.5f + projection.Get(2, 3);
    const float kept = std::clamp((kEnd - clipZ) / (kEnd - kStart), 0.0f, 1.0f);
    const int faded = int(std::lround(kept * 255.0f));
    // The expected value must lie well away from both full fog and no fog, or the comparison could
    // pass without the fog being right.
    ASSERT_GT(faded, 40);
    ASSERT_LT(faded, 215);

    // Blending white towards red leaves the red channel at 255 and fades green and blue alike. The
    // second case changes only the use flag, so the range and colour that stay set must have no
    // effect.
    const struct
    {
        bool fog;
        Pixel expected;
    } cases[] = {{true, Pixel{255, faded, faded}}, {false, Pixel{255, 255, 255}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fog ? "fog" : "no fog");
        m_Settings->SetUseFog(c.fog);
        UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        const Pixel seen = ReadTarget()[size_t(kCentre * kTargetSize + kCentre)];
        EXPECT_TRUE(Near(seen, c.expected)) << Describe(seen) << " expected " << Describe(c.expected);
    }
}

TEST_F(ForwardRenderingGLESTest, ASixSidedSkyboxFillsTheBackgroundBehindEvenTheFarthestObjects)
{
    // Each face emits its own colour; the passes draw both sides and write no depth.
    const Pixel faceColours[6] = {{255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                  {0, 255, 255}, {255, 0, 255}, {255, 255, 255}};
    // The text gets one pass per face, in the order of the colours. The integer division by 255
    // yields exactly 0 or 1, so it suits only components of 0 or 255.
    std::string text = "Shader \"Sky\" { SubShader { ";
    for (const Pixel& c : faceColours)
        text += "Pass { Cull Off ZWrite Off Lighting On Material { Ambient (0,0,0,0) Diffuse (0,0,0,0) Emission (" +
                std::to_string(c[0] / 255) + "," + std::to_string(c[1] / 255) + "," + std::to_string(c[2] / 255) +
                ",1) } } ";
    text += "} }";
    Material* sky = Material::CreateMaterial(world.NewShader(text), 0);
    m_Settings->SetSkyboxMaterial(sky);

    Camera& camera = AddCamera(Vector3f(0, 0, 0));
    camera.SetClearFlags(Camera::kSkybox);
    // A large grey cube 900 units ahead, just inside the far plane at 1000.
    Shader* grey = world.NewShader("Shader \"Grey\" { SubShader { Pass { Lighting On Material { Ambient (0,0,0,0) "
                                   "Diffuse (0,0,0,0) Emission (0.5,0.5,0.5,1) } } } }");
    GameObject& far = NewObjectAt("Far", Vector3f(0, 0, 900), Quaternionf(0, 0, 0, 1));
    // Scaled by 200, the cube has its front face 800 units away and covers about 7 pixels to each
    // side of the centre. The corner sample at (4, 4) stays clear of it.
    far.GetTransform()->SetLocalScale(Vector3f(200, 200, 200));
    Add<MeshFilter>(far).SetSharedMesh(PPtr<Mesh>(m_Cube));
    MeshRenderer& renderer = Add<MeshRenderer>(far);
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(Material::CreateMaterial(grey, 0)), 0);

    // The face number is the index of the pass, and so of the colour, expected in that direction.
    // Turning by 90 degrees looks along +x and must show pass 2, yellow.
    const struct
    {
        const char* looking;
        float turn;
        int face;
    } cases[] = {{"along +z", 0.0f, 0}, {"along +x", 90.0f, 2}, {"along -x", -90.0f, 3}, {"along -z", 180.0f, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.looking);
        camera.GetGameObject()->GetTransform()->SetRotation(TurnAboutY(c.turn));
        UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        const auto pixels = ReadTarget();
        // A corner shows the sky; the centre the cube when it is ahead.
        const Pixel corner = pixels[size_t(4 * kTargetSize + 4)];
        const Pixel centre = pixels[size_t(kCentre * kTargetSize + kCentre)];
        const Pixel& expected = faceColours[c.face];
        EXPECT_TRUE(Near(corner, expected)) << Describe(corner) << " expected " << Describe(expected);
        // The cube is ahead only at turn 0, where its emission of 0.5 reads as 128. If the sky
        // were drawn over it, the centre would show the face colour instead.
        const Pixel expectedCentre = c.face == 0 ? Pixel{128, 128, 128} : expected;
        EXPECT_TRUE(Near(centre, expectedCentre)) << Describe(centre) << " expected " << Describe(expectedCentre);
    }
}

namespace
{
// Takes camera-sized temporary textures while the camera draws its opaque
// queue and leaves them with the camera's render loop.
class TemporaryTextureTaker final : public CameraRenderable
{
public:
    // Nothing is given back between the requests, so the pool has to supply 40 separate textures.
    // Each one is handed to the render loop, and the count is noted while all are still out.
    void RenderRenderable(Camera& camera) override
    {
        RenderTextureTempPool& pool = *GetRenderTextureTempPool();
        for (int i = 0; i < kCount; ++i)
        {
            // Width and height of -1 ask for the camera's size, which the test checks against the
            // 64 x 64 target.
            RenderTexture* texture =
                pool.GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, kRTReadWriteDefault, 1);
            ASSERT_NE(texture, nullptr);
            sizes.push_back({texture->GetWidth(), texture->GetHeight()});
            camera.GetRenderLoop().AddTempTexture(texture);
        }
        takenDuringFrame = pool.GetTakenCount();
    }
    static constexpr int kCount = 40;
    std::vector<std::array<int, 2>> sizes;
    int takenDuringFrame = 0;
};
} // namespace

TEST_F(ForwardRenderingGLESTest, TemporaryTexturesOfAFrameTakeTheCameraSizeAndGoBackToThePoolAfterIt)
{
    AddCamera(Vector3f(0, 0, -3));
    TemporaryTextureTaker taker;
    GetRenderManager().AddRenderCallback(&taker, 2000);
    UpdateAllRenderers();
    GetRenderManager().RenderOffscreenCameras();
    // The taker lives on this test's stack, so the manager must drop its pointer before the test
    // returns.
    GetRenderManager().RemoveRenderCallbacks(&taker);

    // Without this check the loop below would pass on an empty list if the callback had never run.
    ASSERT_EQ(taker.sizes.size(), size_t(TemporaryTextureTaker::kCount));
    for (const auto& size : taker.sizes)
        EXPECT_EQ(size, (std::array<int, 2>{kTargetSize, kTargetSize}));
    EXPECT_EQ(taker.takenDuringFrame, TemporaryTextureTaker::kCount);
    RenderTextureTempPool& pool = *GetRenderTextureTempPool();
    // All 40 must be back and kept for reuse: none taken and 40 free, which shows they were
    // returned and not destroyed.
    EXPECT_EQ(pool.GetTakenCount(), 0);
    EXPECT_EQ(pool.GetFreeCount(), TemporaryTextureTaker::kCount);
}
