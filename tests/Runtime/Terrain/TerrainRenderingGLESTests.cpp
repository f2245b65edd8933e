// A terrain drawn by the render manager's camera loop: the culling hook
// chooses its patches, the forward loop draws their node renderers, and the
// patches' buffers are filled on the OpenGL ES device of the context (as Mesa
// comes, and forced to OpenGL ES 2.0: "es2."). The target is read back with
// glReadPixels: with the camera forcing three adjoining levels of detail, no
// background shows through the terrain, so the stitched edges leave no cracks.

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Rendering/ForwardRenderingWorld.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace
{
constexpr int kTargetSize = 256;

// Unlit: every terrain pixel is _Color.
std::string FlatShaderText(bool gles3)
{
    return R"(Shader "Test/TerrainFlat" {
        Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
        SubShader { Pass { Tags { "LightMode" = "ForwardBase" }
            Program "vp" { SubProgram { ")" +
           std::string(gles3 ? "!!GLES3" : "!!GLES") +
           "#ifdef VERTEX\n"
           "attribute highp vec4 _glesVertex;\n"
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform lowp vec4 _Color;\n"
           "void main() { gl_FragColor = _Color; }\n"
           "#endif\n"
           R"(" } } } } })";
}

class TerrainRenderingGLESTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        RegisterForwardRenderingClasses();
        RegisterTerrainClasses();
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        world.Start(*m_Device);
        StartForwardRenderingManagers();
        NewLevelRenderSettings();
        m_Shader = world.NewShader(FlatShaderText(GLESTestContext::API() == 3));
        ASSERT_TRUE(m_Shader->IsSupported()) << MaterialWorld::TakeConsole();
        m_Target = NewDepthRenderTexture(world, kTargetSize);
    }

    void TearDown() override
    {
        if (IsSkipped())
            return;
        if (ITerrainManager* manager = GetITerrainManager())
            manager->UnregisterTerrain(m_Entry);
        m_Entry.ClearCameraRenderers();
        RenderTexture::SetActive(nullptr);
        SetManagerInSlot(ManagerContext::kRenderSettings, nullptr);
        DeleteAllLiveObjects();
        StopForwardRenderingManagers();
        world.Stop();
        DestroyMessageHandler();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
        m_Device.reset();
        ForgetGLExtensionString();
    }

    static GameObject& NewObjectAt(const char* name, const Vector3f& position, const Quaternionf& rotation)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetRotation(rotation);
        return *gameObject;
    }

    // A levels-3 terrain of 64 x 64 world units of waves, drawn in red. Its
    // errors make every camera split the root, the quadrant at the origin
    // and that quadrant's patch next to the centre, and nothing else: level
    // 0 over [16, 32] x [16, 32], level 1 over the rest of [0, 32] x [0, 32]
    // and level 2 over the other three quadrants, all meeting at the centre.
    void AddTerrain(float pixelError)
    {
        TerrainData* data = world.New<TerrainData>();
        Heightmap& heightmap = data->GetHeightmap();
        // Ridges every few samples, so that a fine edge's odd vertices stand
        // well off the coarse edge beside it: an unstitched edge opens.
        const auto ridges = [](float u, float v) { return 0.5f + 0.5f * std::sin(u * 150.0f) * std::cos(v * 130.0f); };
        terrain_assets::FillHeightmap(heightmap, 3, Vector3f(0.5f, 8.0f, 0.5f), ridges);
        std::fill(heightmap.m_PrecomputedError.begin(), heightmap.m_PrecomputedError.end(), 0.0f);
        for (const int index :
             {heightmap.GetPatchIndex(0, 0, 3), heightmap.GetPatchIndex(0, 0, 2), heightmap.GetPatchIndex(1, 1, 1)})
            heightmap.m_PrecomputedError[size_t(index)] = 1.0e6f;
        heightmap.Validate();
        Material* material = Material::CreateMaterial(m_Shader, 0);
        material->SetColor(Prismal::FastPropertyName("_Color").index, ColorRGBAf(1, 0, 0, 1));
        m_Entry.terrainData = data;
        m_Entry.gameObject = &NewObjectAt("Terrain", Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1));
        m_Entry.heightmapPixelError = pixelError;
        m_Entry.basemapDistance = 1000.0f;
        m_Entry.drawFlags = 1;
        m_Entry.materialTemplate.instanceID = material->GetInstanceID();
        GetITerrainManager()->RegisterTerrain(m_Entry);
    }

    // Looking straight down.
    Camera& AddCamera(const Vector3f& position)
    {
        const Quaternionf down = EulerToQuaternion(Vector3f(3.14159265358979f / 2.0f, 0.0f, 0.0f));
        GameObject& gameObject = NewObjectAt("Camera", position, down);
        std::string error;
        auto* camera = static_cast<Camera*>(AddComponent(gameObject, Camera::kClassID, nullptr, &error));
        EXPECT_NE(camera, nullptr) << error;
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
        camera->SetTargetTexture(m_Target);
        camera->ResetAspect();
        return *camera;
    }

    std::array<unsigned char, kTargetSize * kTargetSize * 4> ReadTarget()
    {
        RenderTexture::SetActive(m_Target);
        std::array<unsigned char, kTargetSize * kTargetSize * 4> bytes{};
        glReadPixels(0, 0, kTargetSize, kTargetSize, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return bytes;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    MaterialWorld world;
    Shader* m_Shader = nullptr;
    RenderTexture* m_Target = nullptr;
    TerrainEntry m_Entry;
};
} // namespace

TEST_F(TerrainRenderingGLESTest, ThreeAdjoiningLevelsOfDetailDrawWithoutCracks)
{
    AddTerrain(1.0f);
    // Low over the corner where the three levels meet, so the borders are
    // seen at a slant (a gap in an unstitched edge shows the background
    // beneath it); wide, but not so wide that it sees past the terrain.
    Camera& camera = AddCamera(Vector3f(38.0f, 10.0f, 38.0f));
    camera.SetFieldOfView(110.0f);

    UpdateAllRenderers();
    GetRenderManager().RenderOffscreenCameras();
    const auto bytes = ReadTarget();

    TerrainPatchRenderer* renderer = m_Entry.GetTerrainPatchRendererForCamera(camera);
    ASSERT_NE(renderer, nullptr);
    std::set<int> levels;
    for (const PatchTreeNode& patch : renderer->GetPatchTree().GetPatches())
        if (patch.state == PatchTreeNode::kDrawn)
            levels.insert(patch.level);
    ASSERT_EQ(levels, (std::set<int>{0, 1, 2}));

    int background = 0;
    int terrain = 0;
    for (size_t i = 0; i < bytes.size(); i += 4)
    {
        background += bytes[i + 2] > 128 ? 1 : 0;
        terrain += bytes[i] > 200 && bytes[i + 1] < 50 && bytes[i + 2] < 50 ? 1 : 0;
    }
    EXPECT_EQ(background, 0) << "background shows through the terrain";
    EXPECT_EQ(terrain, kTargetSize * kTargetSize);
}
