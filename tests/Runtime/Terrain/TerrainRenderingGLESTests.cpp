// A terrain drawn by the render manager's camera loop: the culling hook
// chooses its patches, the forward loop draws their node renderers, and the
// patches' buffers are filled on the OpenGL ES device of the context (as Mesa
// comes, and forced to OpenGL ES 2.0: "es2."). The target is read back with
// glReadPixels: with the camera forcing three adjoining levels of detail, no
// background shows through the terrain, so the stitched edges leave no cracks;
// near trees show as meshes, far ones as billboards; the detail meshes of both
// mesh modes show where their cells are.

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/Terrain/DetailPatchRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/Terrain/TreeInstanceRenderer.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Rendering/ForwardRenderingWorld.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/meshes/CubeMesh.h"
#include "tests/support/terrain/TerrainAssets.h"
#include "tools/sampledata/shaders/DetailShaders.h"
#include "tools/sampledata/shaders/TreeShaders.h"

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
        // The asset deletes its trees' material copies: it goes before the sweep of what is left.
        if (TerrainData* data = m_Entry.terrainData)
            DeleteObjectImmediate(data);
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
    void AddTerrain(float pixelError, bool flat = false)
    {
        TerrainData* data = world.New<TerrainData>();
        Heightmap& heightmap = data->GetHeightmap();
        // Ridges every few samples, so that a fine edge's odd vertices stand
        // well off the coarse edge beside it: an unstitched edge opens.
        const auto ridges = [](float u, float v) { return 0.5f + 0.5f * std::sin(u * 150.0f) * std::cos(v * 130.0f); };
        terrain_assets::FillHeightmap(heightmap, 3, Vector3f(0.5f, 8.0f, 0.5f),
                                      flat ? terrain_assets::HeightFormula([](float, float) { return 0.0f; })
                                           : terrain_assets::HeightFormula(ridges));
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

    // Looking straight down, or along +z.
    Camera& AddCamera(const Vector3f& position, bool down = true)
    {
        const Quaternionf rotation =
            down ? EulerToQuaternion(Vector3f(3.14159265358979f / 2.0f, 0.0f, 0.0f)) : Quaternionf(0, 0, 0, 1);
        GameObject& gameObject = NewObjectAt("Camera", position, rotation);
        std::string error;
        auto* camera = static_cast<Camera*>(AddComponent(gameObject, Camera::kClassID, nullptr, &error));
        EXPECT_NE(camera, nullptr) << error;
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
        camera->SetTargetTexture(m_Target);
        camera->ResetAspect();
        return *camera;
    }

    // Trees of a green cube two units wide (its lower half in the ground)
    // at those normalised places; meshes up to 20 units, billboards to 200.
    void AddTrees(const std::vector<Vector3f>& positions)
    {
        // The sample trees' shaders: the bark, its picture and the billboards.
        Shader* picture = world.NewShader(TreeBarkPictureShaderText());
        world.Mapper().AddShader(picture, kTreeBarkPictureShaderName);
        Shader* barkShader = world.NewShader(TreeBarkShaderText());
        Shader* billboards = world.NewShader(BillboardTreeShaderText());
        ASSERT_TRUE(barkShader->IsSupported() && billboards->IsSupported()) << MaterialWorld::TakeConsole();
        world.Mapper().AddShader(billboards, kBillboardTreeShaderName);
        Material* material = Material::CreateMaterial(barkShader, 0);
        material->SetColor(Prismal::FastPropertyName("_Color").index, ColorRGBAf(0, 1, 0, 1));
        const char* components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        GameObject* prefab = CreateGameObject("Cube Tree", components);
        Mesh* mesh = world.New<Mesh>();
        FillCubeMesh(*mesh, 2.0f);
        static_cast<MeshFilter*>(prefab->QueryComponentExact(MeshFilter::kClassID))->SetSharedMesh(PPtr<Mesh>(mesh));
        auto* renderer = static_cast<MeshRenderer*>(prefab->QueryComponentExact(MeshRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        prefab->Deactivate(kNormalDeactivate);
        TreeStore& trees = static_cast<TerrainData*>(m_Entry.terrainData)->GetTreeDatabase();
        trees.m_TreePrototypes.push_back(TreePrototype{PPtr<GameObject>(prefab), 1.0f});
        for (const Vector3f& position : positions)
        {
            TreeInstance tree;
            tree.position = position;
            tree.widthScale = tree.heightScale = 1.0f;
            tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
            trees.m_TreeInstances.push_back(tree);
        }
        trees.RefreshPrototypes();
        m_Entry.drawFlags = 3;
        m_Entry.drawTreesAndDetails = true;
        m_Entry.treeDistance = 200.0f;
        m_Entry.treeBillboardDistance = 20.0f;
        m_Entry.treeCrossFadeLength = 0.0f;
    }

    static const unsigned char* Pixel(const std::array<unsigned char, kTargetSize * kTargetSize * 4>& bytes, int x,
                                      int y)
    {
        return &bytes[(size_t(y) * kTargetSize + size_t(x)) * 4];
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
    // Culling reaches the terrains through the link the player makes.
    CameraCullingLink m_CullingLink{TerrainData::GetCameraCullingHooks()};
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

TEST_F(TerrainRenderingGLESTest, NearTreesDrawAsTheirMeshes_FarTreesAsBillboardsOfTheirImposterPicture)
{
    // Flat at y = 0, where the trees stand.
    AddTerrain(1000.0f, true);
    // 10 units ahead of the camera, and about 48.7 (8 to the right, 48 ahead).
    AddTrees({Vector3f(0.5f, 0.0f, 12.0f / 64.0f), Vector3f(40.0f / 64.0f, 0.0f, 50.0f / 64.0f)});
    Camera& camera = AddCamera(Vector3f(32.0f, 2.0f, 2.0f), false);
    camera.SetFieldOfView(60.0f);

    UpdateAllRenderers();
    // Inside a frame, as the player draws: the imposter's camera renders
    // during culling and would begin one itself. Beginning clears the back
    // buffer, which a context without a surface does not have.
    m_Device->BeginFrame();
    glGetError();
    GetRenderManager().RenderOffscreenCameras();
    m_Device->EndFrame();
    const auto bytes = ReadTarget();
    ASSERT_EQ(m_Entry.cameraRenderers.size(), 1u);
    const TreeInstanceRenderer& trees = *m_Entry.cameraRenderers[0].treeRenderer;
    ASSERT_TRUE(trees.GetImposter()->IsEnabled());
    EXPECT_EQ(trees.GetCullState().meshTrees, std::vector<int>{0});
    EXPECT_EQ(trees.GetSingleBillboards(), std::vector<int>{1});

    const auto green = [](const unsigned char* p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; };
    const auto red = [](const unsigned char* p) { return p[0] > 200 && p[1] < 50 && p[2] < 50; };
    // The near cube's upper half: about rows 88 to 103, columns 110 to 146.
    EXPECT_TRUE(green(Pixel(bytes, 128, 95))) << int(Pixel(bytes, 128, 95)[0]) << " " << int(Pixel(bytes, 128, 95)[1])
                                              << " " << int(Pixel(bytes, 128, 95)[2]);
    EXPECT_TRUE(red(Pixel(bytes, 60, 60))) << "terrain beside it";
    // The far tree's billboard, opened along the billboard camera's axes:
    // about rows 119 to 123, columns 162 to 170.
    const unsigned char* far = Pixel(bytes, 166, 121);
    EXPECT_TRUE(green(far)) << int(far[0]) << " " << int(far[1]) << " " << int(far[2]);
    EXPECT_TRUE(red(Pixel(bytes, 185, 119))) << "terrain beside it";

    // The picture: its border texel keeps the clear colour, the cell shows
    // the tree. Read back where binding the texture binds its own surface
    // (OpenGL ES 3); on OpenGL ES 2 the billboard above shows the picture.
    RenderTexture* pictures = trees.GetImposter()->GetTexture();
    ASSERT_NE(pictures, nullptr);
    if (GLESTestContext::API() != 3)
        return;
    RenderTexture::SetActive(pictures);
    unsigned char border[4] = {};
    unsigned char inside[4] = {};
    glReadPixels(0, 128, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, border);
    glReadPixels(pictures->GetWidth() / 2, 128, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
    EXPECT_EQ(std::vector<int>(border, border + 4), (std::vector<int>{51, 51, 51, 0}));
    EXPECT_TRUE(green(inside)) << int(inside[0]) << " " << int(inside[1]) << " " << int(inside[2]);
}

TEST_F(TerrainRenderingGLESTest, FadingTreesSquashWithoutShadows_AndPicturesWaitForATenthOfADegree)
{
    AddTerrain(1000.0f, true);
    // 10 units ahead, and 29.5 (8 to the right, 28.4 ahead): inside the end
    // of the cross-fade from 20 to 30.
    AddTrees({Vector3f(0.5f, 0.0f, 12.0f / 64.0f), Vector3f(40.0f / 64.0f, 0.0f, 30.4f / 64.0f)});
    m_Entry.treeCrossFadeLength = 10.0f;
    Camera& camera = AddCamera(Vector3f(32.0f, 2.0f, 2.0f), false);
    const auto renderFrame = [this]
    {
        UpdateAllRenderers();
        m_Device->BeginFrame();
        glGetError();
        GetRenderManager().RenderOffscreenCameras();
        m_Device->EndFrame();
    };
    renderFrame();
    ASSERT_EQ(m_Entry.cameraRenderers.size(), 1u);
    const TreeInstanceRenderer& trees = *m_Entry.cameraRenderers[0].treeRenderer;
    ASSERT_EQ(trees.GetCullState().meshTrees, (std::vector<int>{0, 1}));
    const auto squashOf = [&trees](int tree)
    {
        const BaseRenderer& renderer = *trees.GetRenderersOf(tree).at(0);
        const MaterialPropertyBlock* block = renderer.GetCustomProperties();
        const float* value =
            block != nullptr ? block->Find(Prismal::FastPropertyName("_SquashAmount").index, 1, 1) : nullptr;
        return value != nullptr ? *value : -1.0f;
    };
    EXPECT_FLOAT_EQ(squashOf(0), 1.0f);
    EXPECT_TRUE(trees.GetRenderersOf(0)[0]->GetCastShadows());
    const float x = (20.0f + 10.0f - 29.5f) / 10.0f;
    const float fade = 3.0f * x * x - 2.0f * x * x * x;
    EXPECT_NEAR(squashOf(1), fade + (1.0f - fade) * 0.04f, 5e-4f);
    EXPECT_FALSE(trees.GetRenderersOf(1)[0]->GetCastShadows());
    EXPECT_FALSE(trees.GetRenderersOf(1)[0]->GetReceiveShadows());

    // A redraw stores the imposter camera's orientation: a turn below a
    // tenth of a degree keeps it, a larger one takes the new one.
    const auto pictureRight = [&trees] { return trees.GetImposter()->GetCameraToWorldMatrix().Get(2, 0); };
    EXPECT_FLOAT_EQ(pictureRight(), 0.0f);
    const float degree = 3.14159265358979f / 180.0f;
    camera.GetGameObject()->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.0f, 0.05f * degree, 0.0f)));
    renderFrame();
    EXPECT_FLOAT_EQ(pictureRight(), 0.0f) << "not redrawn";
    camera.GetGameObject()->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.0f, 0.25f * degree, 0.0f)));
    renderFrame();
    EXPECT_NEAR(pictureRight(), -std::sin(0.25f * degree), 1e-5f) << "redrawn";
    float a = 0.0f, b = 0.0f;
    trees.GetImposter()->GetBillboardAngleFactors(a, b);
    EXPECT_FLOAT_EQ(b, 0.1f) << "a level camera";
}

// The detail meshes with the sample's detail shaders: on the flat red
// terrain, seen from above, one square of the vertex-lit kind in each cell of
// the low-x column and one of the waving kind in each cell of the high-x
// column, each tinted its own colour.
TEST_F(TerrainRenderingGLESTest, DetailMeshesDrawWithTheSampleShaders_EachRenderModeWhereItsCellsAre)
{
    AddTerrain(1000.0f, true);
    for (const DetailShader& shader : DetailShaders())
    {
        Shader* loaded = world.NewShader(shader.text);
        ASSERT_TRUE(loaded->IsSupported()) << shader.name << MaterialWorld::TakeConsole();
        world.Mapper().AddShader(loaded, shader.name);
    }
    Texture2D* white = world.New<Texture2D>();
    white->InitTextureData(2, 2, RGBA32, 0, 1, 0);
    std::fill(white->GetRawImageData(), white->GetRawImageData() + 16, UInt8(255));
    DetailDatabase& details = static_cast<TerrainData*>(m_Entry.terrainData)->GetDetailDatabase();
    // A square two units wide, level, a little above the ground.
    const auto addSquare = [&](int renderMode, const ColorRGBAf& tint)
    {
        const char* components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        GameObject* prefab = CreateGameObject("Square", components);
        Mesh* mesh = world.New<Mesh>();
        const Vector3f corners[] = {{-1, 0.1f, -1}, {-1, 0.1f, 1}, {1, 0.1f, 1}, {1, 0.1f, -1}};
        const Vector2f uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->SetVertices(corners, 4);
        mesh->SetUv(0, uvs, 4);
        const uint32_t quad[] = {0, 1, 2, 2, 3, 0};
        mesh->SetIndices(quad, 6, 0, 0);
        static_cast<MeshFilter*>(prefab->QueryComponentExact(MeshFilter::kClassID))->SetSharedMesh(PPtr<Mesh>(mesh));
        Material* material = Material::CreateMaterial(m_Shader, 0);
        material->SetTexture(Prismal::FastPropertyName("_MainTex").index, white);
        auto* renderer = static_cast<MeshRenderer*>(prefab->QueryComponentExact(MeshRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(material), 0);
        prefab->Deactivate(kNormalDeactivate);
        DetailPrototype square;
        square.renderMode = renderMode;
        square.usePrototypeMesh = 1;
        square.prototype = PPtr<GameObject>(prefab);
        square.minWidth = square.maxWidth = square.minHeight = square.maxHeight = 1.0f;
        square.healthyColor = square.dryColor = tint;
        details.m_DetailPrototypes.push_back(square);
    };
    addSquare(1, ColorRGBAf(0, 1, 0, 1));
    addSquare(2, ColorRGBAf(1, 1, 0, 1));
    details.m_PatchCount = 1;
    details.m_PatchSamples = 4;
    DetailPatch patch;
    patch.layerIndices = {0, 1};
    patch.numberOfObjects.resize(32);
    // The first prototype in the cells of the low-x column, the second in those of the high-x one.
    for (int cell = 0; cell < 16; ++cell)
    {
        patch.numberOfObjects[size_t(cell)] = cell % 4 == 0 ? 1 : 0;
        patch.numberOfObjects[size_t(16 + cell)] = cell % 4 == 3 ? 1 : 0;
    }
    details.m_Patches = {patch};
    details.SetDetailPrototypesDirty();
    m_Entry.drawFlags = 1 | 4;
    m_Entry.drawTreesAndDetails = true;
    m_Entry.detailObjectDistance = 200.0f;
    m_Entry.detailObjectDensity = 1.0f;
    Camera& camera = AddCamera(Vector3f(32.0f, 40.0f, 32.0f));
    camera.SetFieldOfView(90.0f);

    UpdateAllRenderers();
    GetRenderManager().RenderOffscreenCameras();
    const auto bytes = ReadTarget();
    ASSERT_EQ(m_Entry.cameraRenderers.size(), 1u);
    const DetailPatchRenderer& renderer = *m_Entry.cameraRenderers[0].detailRenderer;
    ASSERT_TRUE(renderer.GetPatches(1).at(0).visible && renderer.GetPatches(2).at(0).visible);

    const auto green = [](const unsigned char* p) { return p[1] > 200 && p[0] < 50 && p[2] < 50; };
    const auto yellow = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] < 50; };
    // The 90-degree view is 80 units wide (3.2 pixels a unit), its middle over
    // the terrain's; x grows to the right.
    int greenLeft = 0, greenRight = 0, yellowLeft = 0, yellowRight = 0;
    for (int y = 0; y < kTargetSize; ++y)
        for (int x = 0; x < kTargetSize; ++x)
        {
            const bool left = x < kTargetSize / 2;
            const unsigned char* p = Pixel(bytes, x, y);
            (left ? greenLeft : greenRight) += green(p) ? 1 : 0;
            (left ? yellowLeft : yellowRight) += yellow(p) ? 1 : 0;
        }
    // Four squares of about 6 x 6 pixels on each side.
    EXPECT_GT(greenLeft, 4 * 25);
    EXPECT_GT(yellowRight, 4 * 25);
    EXPECT_EQ(greenRight, 0);
    EXPECT_EQ(yellowLeft, 0);
}
