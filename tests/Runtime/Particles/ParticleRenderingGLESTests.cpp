// Particle systems in a scene, drawn by the render manager's camera loop
// through the forward loop on the OpenGL ES device of the context (as Mesa
// comes, and forced to OpenGL ES 2.0: "es2."), into a 64 x 64 render texture
// read back with glReadPixels: billboards, stretched billboards, mesh
// particles and a texture sheet.
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/Runtime/Rendering/ForwardRenderingWorld.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/meshes/CubeMesh.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The targets are square and even-sized, so the camera's axis meets the image at the corner shared
// by pixels 31 and 32. Reading pixel 32 therefore samples just right of and above the world
// origin.
constexpr int kTargetSize = 64;
constexpr int kCentre = kTargetSize / 2;

using Pixel = std::array<int, 3>;

// Has to match the camera's background colour in SetUp, (0, 0, 1, 1) as floats. Tests compare
// against it to show that nothing was drawn at a pixel.
const Pixel kBackground{0, 0, 255};

// Vertex colour times the texture, unlit, drawn in the transparent queue
// without depth writes, as particle shaders are.
std::string ParticleShaderText(bool gles3)
{
    // The two raw strings share one pair of quotes: the first ends with the opening quote of the
    // program text and the last begins with the closing one, followed by five braces for the five
    // blocks left open. The GLSL between them is the same for both APIs and only its prefix
    // differs. The pass sets no blending, so a particle's colour replaces the background and can
    // be compared exactly.
    return R"(Shader "Test/Particle" {
        Properties { _MainTex ("Texture", 2D) = "white" {} }
        SubShader { Tags { "Queue" = "Transparent" } Pass { ZWrite Off Cull Off
            Program "vp" { SubProgram { ")" +
           std::string(gles3 ? "!!GLES3" : "!!GLES") +
           "varying lowp vec4 tint;\n"
           "varying mediump vec2 uv;\n"
           "#ifdef VERTEX\n"
           "attribute highp vec4 _glesVertex;\n"
           "attribute lowp vec4 _glesColor;\n"
           "attribute highp vec4 _glesMultiTexCoord0;\n"
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "void main() {\n"
           "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
           "  tint = _glesColor;\n"
           "  uv = _glesMultiTexCoord0.xy;\n"
           "}\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform lowp sampler2D _MainTex;\n"
           "void main() { gl_FragColor = tint * texture2D(_MainTex, uv); }\n"
           "#endif\n" +
           R"(" } } } } })";
}

// Each test fills the scene with AddSystem, adjusts the renderer or the system it gets back, then
// calls Draw once and checks single pixels. SetUp builds the device, the managers, an offscreen
// camera and the shared shader and white texture; the raw pointers kept here are to engine
// objects, which TearDown deletes together.
class ParticleRenderingGLESTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be tested
        // here before a device is created.
        if (IsSkipped())
            return;
        RegisterForwardRenderingClasses();
        ParticleSystem::ClassRegistrationStub();
        ParticleSystemRenderer::ClassRegistrationStub();
        Texture2D::ClassRegistrationStub();
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        world.Start(*m_Device);
        StartForwardRenderingManagers();
        CreateComponentRuleTables();
        m_Settings = NewLevelRenderSettings();
        m_Shader = world.NewShader(ParticleShaderText(GLESTestContext::API() == 3));
        // On failure the console text is printed with the assertion, as it is where a shader error
        // can be read.
        ASSERT_TRUE(m_Shader->IsSupported()) << MaterialWorld::TakeConsole();
        m_Target = NewDepthRenderTexture(world, kTargetSize);

        const char* components[] = {"Transform", nullptr};
        GameObject* cameraObject = CreateGameObject("Camera", components);
        cameraObject->GetTransform()->SetPosition(Vector3f(0, 0, -4));
        std::string error;
        m_Camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, nullptr, &error));
        ASSERT_NE(m_Camera, nullptr) << error;
        m_Camera->SetClearFlags(Camera::kSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        m_Camera->SetTargetTexture(m_Target);
        // Comes after the target is set. The tests use a scale derived from the vertical view
        // angle for horizontal distances too, which is right only while the aspect is 1.
        m_Camera->ResetAspect();

        // One opaque white texel: multiplying by it leaves the particle's tint unchanged, so tests
        // without a texture can expect the plain vertex colour.
        m_White = world.New<Texture2D>();
        ASSERT_TRUE(m_White->InitTextureData(1, 1, RGBA32, 0, 1, 0));
        std::memset(m_White->GetRawImageData(), 255, 4);
        m_White->Apply(false, false);
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when none of the things released below were
        // created.
        if (IsSkipped())
            return;
        // Draw leaves m_Target active, so it is released before the objects, the target among
        // them, are deleted. The settings slot is emptied first for the same reason: it must not
        // keep a pointer to a deleted object.
        RenderTexture::SetActive(nullptr);
        SetManagerInSlot(ManagerContext::kRenderSettings, nullptr);
        DeleteAllLiveObjects();
        DestroyComponentRuleTables();
        DestroyRenderManager();
        RenderTextureTempPool::StaticDestroy();
        CleanupLightManager();
        DestroyRendererScene();
        world.Stop();
        DestroyMessageHandler();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
        // The device goes after the world, which was started with a reference to it, and after the
        // objects and managers that drew through it.
        m_Device.reset();
        ForgetGLExtensionString();
    }

    // A stopped system at the origin whose renderer draws the records with
    // the particle shader and the texture (white without one).
    ParticleSystemRenderer& AddSystem(const std::vector<ScriptParticle>& records, Texture2D* texture = nullptr)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Particles", components);
        std::string error;
        auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, nullptr, &error));
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_NE(system, nullptr) << error;
        // Stopping, clearing and turning emission off leave the given records as the system's only
        // particles, so what is drawn depends on nothing but the test's data.
        system->Stop();
        system->Clear(false);
        system->GetEmissionModule().enabled = false;
        system->GetInitialModule().maxNumParticles = int(records.size());
        // SetParticles is handed a writable buffer, while the caller's records are const.
        std::vector<ScriptParticle> copy = records;
        system->SetParticles(copy.data(), int(copy.size()));
        // Only the ParticleSystem was added above; its renderer is fetched from it rather than
        // added separately.
        ParticleSystemRenderer* renderer = system->GetRenderer();
        EXPECT_NE(renderer, nullptr);
        Material* material = Material::CreateMaterial(m_Shader, 0);
        material->SetTexture(Prismal::FastPropertyName("_MainTex").index, texture != nullptr ? texture : m_White);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        // Holds the system added last, for tests that need its modules. A second call replaces it.
        m_System = system;
        return *renderer;
    }

    static ScriptParticle Particle(const Vector3f& position, float size, ColorRGBA32 color)
    {
        // Value initialisation zeroes the remaining fields, velocity included. Lifetime counts
        // down from startLifetime, so equal values describe a particle that has just been born;
        // tests change single fields afterwards.
        ScriptParticle record{};
        record.position = position;
        record.size = size;
        record.color = color;
        record.lifetime = record.startLifetime = 1.0f;
        return record;
    }

    // Returns the rows as glReadPixels gives them, bottom row first, so a larger y is higher in
    // the image. Alpha is dropped.
    std::vector<Pixel> Draw()
    {
        // As the player loop does: the renderers reach the scene with the
        // bounds their systems handed them, then the cameras draw.
        UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        // glReadPixels reads the framebuffer bound at the time, so the target is made active again
        // once the cameras are done.
        RenderTexture::SetActive(m_Target);
        std::vector<unsigned char> bytes(kTargetSize * kTargetSize * 4);
        glReadPixels(0, 0, kTargetSize, kTargetSize, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::vector<Pixel> pixels(kTargetSize * kTargetSize);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2]};
        return pixels;
    }

    // Coordinates are not checked; both must lie in 0 to 63.
    static Pixel At(const std::vector<Pixel>& pixels, int x, int y) { return pixels[std::size_t(y * kTargetSize + x)]; }

    // Allows a difference of 2 in each channel for rounding in the shader and the target. The
    // channels are ints, so the subtraction cannot wrap.
    static bool Near(const Pixel& a, const Pixel& b)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[std::size_t(i)] - b[std::size_t(i)]) > 2)
                return false;
        return true;
    }

    static std::string Describe(const Pixel& p)
    {
        return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    MaterialWorld world;
    Shader* m_Shader = nullptr;
    RenderTexture* m_Target = nullptr;
    RenderSettings* m_Settings = nullptr;
    Camera* m_Camera = nullptr;
    Texture2D* m_White = nullptr;
    ParticleSystem* m_System = nullptr;
};
} // namespace

TEST_F(ParticleRenderingGLESTest, Billboards_DrawTheirColoursWhereTheParticlesAre)
{
    // A red particle at the centre and a green one to the right, 4 units
    // from the camera, whose view is 60 degrees high.
    const float pixelsPerUnit = float(kCentre) / (4.0f * std::tan(30.0f * 3.14159265f / 180.0f));
    AddSystem({Particle(Vector3f(0, 0, 0), 0.5f, ColorRGBA32(255, 0, 0, 255)),
               Particle(Vector3f(1.5f, 0, 0), 0.5f, ColorRGBA32(0, 255, 0, 255))});
    const std::vector<Pixel> pixels = Draw();
    // The scale is 32 / (4 * 0.577), about 13.86 pixels per unit, so 1.5 units is 21 pixels and
    // the green particle is centred at x = 53. A size of 0.5 spans about 7 pixels, which leaves
    // both x = 42, the point between them, and 10 pixels above the red one uncovered.
    const int right = kCentre + int(std::lround(1.5f * pixelsPerUnit));
    const struct
    {
        const char* where;
        int x, y;
        Pixel expected;
    } cases[] = {
        {"red particle", kCentre, kCentre, {255, 0, 0}},
        {"green particle", right, kCentre, {0, 255, 0}},
        {"between them", (kCentre + right) / 2, kCentre, kBackground},
        {"above the red one", kCentre, kCentre + 10, kBackground},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        EXPECT_TRUE(Near(At(pixels, c.x, c.y), c.expected))
            << Describe(At(pixels, c.x, c.y)) << " expected " << Describe(c.expected);
    }
}

TEST_F(ParticleRenderingGLESTest, StretchedBillboards_ReachBackAlongTheVelocity)
{
    // Moving along +x, size 0.2: the tail lies 2.5 units to the left of the head.
    ScriptParticle moving = Particle(Vector3f(1, 0, 0), 0.2f, ColorRGBA32(255, 255, 0, 255));
    moving.velocity = Vector3f(3, 0, 0);
    ParticleSystemRenderer& renderer = AddSystem({moving});
    renderer.SetRenderMode(kParticleRenderStretch);
    // The length is the size times this scale, 0.2 * 12.5 = 2.5 units. With the velocity scale at
    // zero the speed of 3 gives only the direction.
    renderer.SetLengthScale(12.5f);
    renderer.SetVelocityScale(0.0f);
    const std::vector<Pixel> pixels = Draw();
    const float pixelsPerUnit = float(kCentre) / (4.0f * std::tan(30.0f * 3.14159265f / 180.0f));
    // The billboard runs from x = 1 back to x = -1.5, and both samples lie 0.1 unit inside its
    // ends: 0.9 gives pixel 44 and -1.4 gives pixel 13. It is under 3 pixels high, so 6 pixels
    // above the centre is background.
    const int head = kCentre + int(std::lround(0.9f * pixelsPerUnit));
    const int tail = kCentre - int(std::lround(1.4f * pixelsPerUnit));
    const Pixel yellow{255, 255, 0};
    EXPECT_TRUE(Near(At(pixels, head, kCentre), yellow)) << Describe(At(pixels, head, kCentre));
    EXPECT_TRUE(Near(At(pixels, tail, kCentre), yellow)) << Describe(At(pixels, tail, kCentre));
    EXPECT_TRUE(Near(At(pixels, kCentre, kCentre + 6), kBackground)) << Describe(At(pixels, kCentre, kCentre + 6));
    // Pixel 50, past the head at x = 1: this fails if the billboard is stretched forwards or about
    // its middle.
    const int beyond = kCentre + int(std::lround(1.3f * pixelsPerUnit));
    EXPECT_TRUE(Near(At(pixels, beyond, kCentre), kBackground)) << Describe(At(pixels, beyond, kCentre));
}

TEST_F(ParticleRenderingGLESTest, MeshParticles_DrawTheirMeshTintedByTheParticle)
{
    auto* cube = world.New<Mesh>();
    FillCubeMesh(*cube);
    ParticleSystemRenderer& renderer = AddSystem({Particle(Vector3f(0, 0, 0), 1.0f, ColorRGBA32(0, 255, 255, 255)),
                                                  Particle(Vector3f(-1.5f, 0, 0), 0.5f, ColorRGBA32(255, 0, 255, 255))});
    renderer.SetRenderMode(kParticleRenderMesh);
    renderer.SetMesh(0, PPtr<Mesh>(cube));
    renderer.RefreshMeshCache();
    const std::vector<Pixel> pixels = Draw();
    // Pixels per unit at the front faces' distances from the camera.
    const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
    // The cubes are centred 4 units away, so the front face of the unit cube is at 3.5 and that of
    // the half-size one at 3.75. This gives about 15.8 and 14.8 pixels per unit; using the centre
    // distance would misplace the samples.
    const float nearFace = float(kCentre) / (3.5f * tanHalf);
    const float smallFace = float(kCentre) / (3.75f * tanHalf);
    EXPECT_TRUE(Near(At(pixels, kCentre, kCentre), Pixel{0, 255, 255})) << Describe(At(pixels, kCentre, kCentre));
    // The unit cube's face ends half a unit from its centre.
    const int outside = kCentre + int(std::lround(0.7f * nearFace));
    EXPECT_TRUE(Near(At(pixels, outside, kCentre), kBackground)) << Describe(At(pixels, outside, kCentre));
    // The half-size cube is drawn at half size.
    const int small = kCentre - int(std::lround(1.5f * smallFace));
    EXPECT_TRUE(Near(At(pixels, small, kCentre), Pixel{255, 0, 255})) << Describe(At(pixels, small, kCentre));
    // The small face reaches 0.25 unit, under 4 pixels, from its centre at x = 10, so x = 4 is
    // background. A cube drawn at full size would cover that pixel.
    const int pastSmall = small - int(std::lround(0.4f * smallFace));
    EXPECT_TRUE(Near(At(pixels, pastSmall, kCentre), kBackground)) << Describe(At(pixels, pastSmall, kCentre));
}

TEST_F(ParticleRenderingGLESTest, ATextureSheetFrame_ShowsItsTile)
{
    // A 2 x 2 sheet of solid tiles, row 0 on top: frame 0.6 is tile 2, the
    // first of the second row, which lies in the texture's first rows.
    auto* sheet = world.New<Texture2D>();
    ASSERT_TRUE(sheet->InitTextureData(4, 4, RGBA32, 0, 1, 0));
    // Indexed by position in the texture, lowest row first, and not by sheet frame: entry 0 is the
    // lower left tile, which is frame 2. The four colours differ, so a flipped row or a wrong
    // column shows up as another colour.
    const std::uint8_t tiles[4][4] = {{0, 255, 0, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}, {80, 80, 80, 255}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int tile = (y < 2 ? 0 : 2) + (x < 2 ? 0 : 1);
            std::memcpy(sheet->GetRawImageData() + 4 * (y * 4 + x), tiles[tile], 4);
        }
    sheet->SetFilterMode(0);
    sheet->Apply(false, false);
    ScriptParticle particle = Particle(Vector3f(0, 0, 0), 1.0f, ColorRGBA32(255, 255, 255, 255));
    // Half of its life gone: the linear frame curve stands at 0.6 then.
    particle.lifetime = 0.4f;
    ParticleSystemRenderer& renderer = AddSystem({particle}, sheet);
    // AddSystem has just set m_System, so this is the system whose renderer was returned.
    UVModule& uv = m_System->GetUVModule();
    uv.enabled = true;
    uv.tilesX = uv.tilesY = 2;
    uv.frameOverTime.SetState(MinMaxCurve::kCurve);
    AnimationCurve& rising = uv.frameOverTime.GetMaxCurve();
    // The default keys are replaced by (0, 0) and (1, 1) with slopes of 1, which makes the curve
    // the straight line f(t) = t. A lifetime of 0.4 left out of 1.0 puts t at 0.6, and 0.6 of 4
    // tiles is 2.4, so tile 2 is shown.
    rising.GetKeys().clear();
    for (const float t : {0.0f, 1.0f})
    {
        Keyframe key(t, t);
        key.inSlope = key.outSlope = 1.0f;
        rising.GetKeys().push_back(key);
    }
    // The keys were edited directly through GetKeys, so anything the curve cached from the old
    // ones has to be dropped before it is evaluated.
    rising.InvalidateCache();
    uv.frameOverTime.SetScalar(1.0f);
    (void)renderer;
    const std::vector<Pixel> pixels = Draw();
    EXPECT_TRUE(Near(At(pixels, kCentre, kCentre), Pixel{0, 255, 0})) << Describe(At(pixels, kCentre, kCentre));
}
