// Fixed-function passes and the vertex-lit path drawn by the camera loop on
// the OpenGL ES device of the context (as Mesa comes, and forced to OpenGL
// ES 2.0: "es2.").

#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "tests/Runtime/Rendering/RenderPathsGLESFixture.h"

#include <algorithm>
#include <vector>

namespace
{
const float kVertexLitAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};

using FixedFunctionGLESTest = RenderPathsGLESTest;

// A fixed-function pass's constant colour colours a mesh that has no vertex
// colours, on every path that draws it; a mesh with vertex colours still
// shows them where the pass takes them.
TEST_F(FixedFunctionGLESTest, TheConstantColourReachesMeshesWithoutVertexColours)
{
    const ColorRGBAf tint(0.0f, 0.5f, 1.0f, 1.0f);
    const struct
    {
        const char* pass;
        int path;
        bool vertexColours;
        Pixel expected;
    } cases[] = {
        {"Color (1, 0.5, 0, 1)", Camera::kRenderPathForward, false, {255, 128, 0, 255}},
        {"Color [_Color]", Camera::kRenderPathForward, false, {0, 128, 255, 255}},
        {"Color [_Color]", Camera::kRenderPathVertex, false, {0, 128, 255, 255}},
        // The constant colour does not replace colours the mesh supplies.
        {"ColorMaterial AmbientAndDiffuse Lighting On Material { Ambient (1, 1, 1, 1) }", Camera::kRenderPathForward,
         true, {0, 255, 0, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pass << " path " << c.path << " vertex colours " << c.vertexColours);
        Shader* shader = NewSupportedShader(std::string("Shader \"Test/Constant\" { Properties { _Color (\"\", Color) "
                                                        "= (1, 1, 1, 1) } SubShader { Pass { ") +
                                            c.pass + " } } }");
        Mesh* mesh = world.New<Mesh>();
        FillCubeMesh(*mesh);
        if (c.vertexColours)
        {
            const std::vector<ColorRGBAf> green(size_t(mesh->GetVertexCount()), ColorRGBAf(0, 1, 0, 1));
            mesh->SetColors(green.data(), int(green.size()));
        }
        Camera& camera = AddCamera(Vector3f(0, 0, -3), c.path, ColorRGBAf(0, 0, 0, 1));
        // Full ambient light: a colour-material draw shows the vertex colour itself.
        const float white[4] = {1, 1, 1, 1};
        m_Device->SetAmbient(white);
        MeshRenderer& renderer = AddMesh("Cube", Vector3f(0, 0, 0), Vector3f(1, 1, 1), shader, 0, mesh);
        renderer.GetMaterial(0)->SetColor(Prismal::FastPropertyName("_Color").index, tint);
        RenderFrame();
        const Pixel centre = At(ReadTarget(), kSize / 2, kSize / 2);
        EXPECT_TRUE(Near(centre, c.expected, 1)) << Describe(centre) << " expected " << Describe(c.expected);
        DestroyObjectWithChecks(camera.GetGameObject());
        DestroyObjectWithChecks(renderer.GetGameObject());
    }
}

// A lit fixed-function pass without lights shows the material's ambient
// colour times the device's ambient, half the level's ambient light, on the
// forward path as on the vertex-lit one.
TEST_F(FixedFunctionGLESTest, TheLevelsAmbientLightReachesALitPass)
{
    NewLevelRenderSettings()->SetAmbientLight(ColorRGBAf(0.4f, 0.8f, 0.2f, 1.0f));
    Shader* shader = NewSupportedShader(R"(Shader "Test/AmbientOnly" { SubShader { Pass {
        Material { Diffuse (0, 0, 0, 1) Ambient (1, 1, 1, 1) }
        Lighting On } } })");
    for (int path : {Camera::kRenderPathForward, Camera::kRenderPathVertex})
    {
        SCOPED_TRACE(path);
        Camera& camera = AddCamera(Vector3f(0, 0, -3), path, ColorRGBAf(0, 0, 1, 1));
        MeshRenderer& renderer = AddMesh("Cube", Vector3f(0, 0, 0), Vector3f(1, 1, 1), shader);
        RenderFrame();
        const Pixel centre = At(ReadTarget(), kSize / 2, kSize / 2);
        const Pixel expected = {Byte(0.2f), Byte(0.4f), Byte(0.1f), 255};
        EXPECT_TRUE(Near(centre, expected, 2)) << Describe(centre) << " expected " << Describe(expected);
        DestroyObjectWithChecks(camera.GetGameObject());
        DestroyObjectWithChecks(renderer.GetGameObject());
    }
}

using VertexLitGLESTest = RenderPathsGLESTest;

// The vertex-lit path lights a cube per vertex with a directional light:
// ambient plus N.L times the light's colour on the face towards the camera.
TEST_F(VertexLitGLESTest, ADirectionalLightLightsTheFaceByNDotL)
{
    // The device's fixed-function ambient is half the level's ambient light.
    NewLevelRenderSettings()->SetAmbientLight(ColorRGBAf(0.4f, 0.4f, 0.4f, 1.0f));
    Shader* shader = NewSupportedShader(R"(Shader "Test/VertexLit" { SubShader { Pass {
        Tags { "LightMode" = "Vertex" }
        Material { Diffuse (1, 1, 1, 1) Ambient (1, 1, 1, 1) }
        Lighting On } } })");
    AddCamera(Vector3f(0, 0, -3), Camera::kRenderPathVertex, ColorRGBAf(0, 0, 1, 1));
    AddMesh("Cube", Vector3f(0, 0, 0), Vector3f(1, 1, 1), shader);
    Light& light = AddLight(Light::kDirectional, Vector3f(0, 0, 0), ColorRGBAf(0.75f, 0.75f, 0.75f, 1), 0.8f, 10);
    light.GetGameObject()->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0, 0.5235988f, 0)));
    light.Precalc();
    RenderFrame();

    const float nDotL = std::max(0.0f, Dot(Vector3f(0, 0, -1), light.GetWorldDirection(-1.0f)));
    const ColorRGBAf& c = light.GetFinalColor();
    const Pixel expected = {Byte(0.2f + c.r * nDotL), Byte(0.2f + c.g * nDotL), Byte(0.2f + c.b * nDotL), 255};
    const auto pixels = ReadTarget();
    const Pixel centre = At(pixels, kSize / 2, kSize / 2);
    EXPECT_TRUE(Near(centre, expected, 2)) << Describe(centre) << " expected " << Describe(expected);
    EXPECT_GT(expected[0], Byte(0.2f) + 40) << "the light counted";
    EXPECT_TRUE(Near(At(pixels, 2, 2), Pixel{0, 0, 255, 255}, 0)) << Describe(At(pixels, 2, 2));
}
} // namespace
