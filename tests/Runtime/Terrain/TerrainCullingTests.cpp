// The terrain manager's per-camera culling, reached through the camera's
// culling hook the terrain data class installs: the entries' per-camera
// sets, their upkeep, and the renderers the patches emit into the camera.
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "tests/Runtime/Mesh/MeshTestSupport.h"
#include "tests/Runtime/Rendering/CameraCullingFixture.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr float kCell = 2.0f;

class TerrainCullingTest : public CameraCullingTests
{
protected:
    void RegisterExtraClasses() override
    {
        CameraCullingTests::RegisterExtraClasses();
        RegisterTerrainClasses();
    }
    void SetUp() override
    {
        CameraCullingTests::SetUp();
        // The splat materials' classes; the shaders are made on a device that
        // builds their passes, and culling runs without one.
        shading.Start(shaderDevice);
        for (const char* name : {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass",
                                 "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Diffuse"})
            shading.Mapper().AddShader(shading.NewShader(terrain_assets::SplatShaderText(name, "4")), name);
        SetGfxDevice(nullptr);
        // The level of detail reads the camera's pixel rectangle.
        CreateRenderManager();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 640, 480));
    }
    void TearDown() override
    {
        for (TerrainEntry* entry : entries)
        {
            Manager().UnregisterTerrain(*entry);
            // The asset deletes its base map: it goes before the sweep of what is left.
            if (TerrainData* data = entry->terrainData)
                DeleteObjectImmediate(data);
            delete entry;
        }
        entries.clear();
        // The shaders go on the device that made them.
        SetGfxDevice(&shaderDevice);
        shading.Stop();
        DestroyRenderManager();
        CameraCullingTests::TearDown();
    }

    static ITerrainManager& Manager() { return *GetITerrainManager(); }

    // A registered levels-1 terrain (64 x 64 world units) on its own game
    // object, drawing its heightmap; the camera at the origin looks at it.
    TerrainEntry& AddTerrain(const Vector3f& position, int layer = 0)
    {
        auto* data = static_cast<TerrainData*>(
            Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        terrain_assets::FillHeightmap(data->GetHeightmap(), 1, Vector3f(kCell, 10.0f, kCell), &terrain_assets::Waves);
        data->GetHeightmap().Validate();
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Terrain", components);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->SetLayer(layer);
        auto* entry = new TerrainEntry();
        entry->terrainData = data;
        entry->gameObject = gameObject;
        entry->cachedPosition = position;
        entry->heightmapPixelError = 5.0f;
        entry->basemapDistance = 1000.0f;
        entry->drawFlags = 1;
        entries.push_back(entry);
        Manager().RegisterTerrain(*entry);
        return *entry;
    }

    static size_t Emitted(Camera& camera) { return camera.GetIntermediateRenderers().GetCount(); }
    static TerrainPatchRenderer* RendererOf(TerrainEntry& entry, Camera& camera)
    {
        return entry.GetTerrainPatchRendererForCamera(camera);
    }

    std::vector<TerrainEntry*> entries;
    FakeShaderDevice shaderDevice;
    MaterialWorld shading;
};
} // namespace

TEST_F(TerrainCullingTest, CullingACameraEmitsTheDrawnPatchesIntoItsIntermediateRenderers)
{
    TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    ASSERT_TRUE(results.isValid);
    TerrainPatchRenderer* renderer = RendererOf(entry, *camera);
    ASSERT_NE(renderer, nullptr);
    const std::vector<PatchTreeNode>& patches = renderer->GetPatchTree().GetPatches();
    const size_t drawn = size_t(std::count_if(patches.begin(), patches.end(),
                                              [](const PatchTreeNode& p) { return p.state == PatchTreeNode::kDrawn; }));
    ASSERT_GT(drawn, 0u);
    ASSERT_EQ(Emitted(*camera), drawn);
    // The patches in front of the camera are among the visible nodes.
    const std::vector<BaseRenderer*> visible = VisibleRenderers(results);
    const auto isPatch = [](BaseRenderer* r) { return dynamic_cast<QuadTreeNodeRenderer*>(r) != nullptr; };
    EXPECT_GT(std::count_if(visible.begin(), visible.end(), isPatch), 0);
}

TEST_F(TerrainCullingTest, ACameraThatDoesNotSeeTheLayerGetsNoSet_AndTwoCamerasKeepTheirOwn)
{
    TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f), 8);
    Camera* blind = AddCamera();
    blind->SetCullingMask(~(1u << 8));
    CullResults results;
    blind->Cull(results);
    EXPECT_TRUE(entry.cameraRenderers.empty());
    EXPECT_EQ(Emitted(*blind), 0u);

    Camera* near = AddCamera();
    Camera* far = AddCamera(Vector3f(0.0f, 0.0f, -500.0f));
    CullResults a;
    CullResults b;
    near->Cull(a);
    far->Cull(b);
    ASSERT_EQ(entry.cameraRenderers.size(), 2u);
    ASSERT_NE(RendererOf(entry, *near), RendererOf(entry, *far));
    // The far camera draws the root alone; the near one splits it.
    EXPECT_EQ(RendererOf(entry, *far)->GetPatchTree().GetRoot().state, PatchTreeNode::kDrawn);
    EXPECT_EQ(RendererOf(entry, *near)->GetPatchTree().GetRoot().state, PatchTreeNode::kSplit);
    EXPECT_EQ(Emitted(*far), 1u);
}

TEST_F(TerrainCullingTest, AMovedTerrainGetsNewRenderersAtItsNewPosition)
{
    TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
    Camera* camera = AddCamera();
    CullResults first;
    camera->Cull(first);
    ASSERT_NE(RendererOf(entry, *camera), nullptr);
    EXPECT_EQ(RendererOf(entry, *camera)->GetPosition(), Vector3f(-16.0f, -5.0f, 2.0f));

    entry.gameObject->GetTransform()->SetPosition(Vector3f(-16.0f, -5.0f, 40.0f));
    CullResults second;
    camera->Cull(second);
    ASSERT_EQ(entry.cameraRenderers.size(), 1u);
    EXPECT_EQ(RendererOf(entry, *camera)->GetPosition(), Vector3f(-16.0f, -5.0f, 40.0f));
    EXPECT_EQ(entry.cachedPosition, Vector3f(-16.0f, -5.0f, 40.0f));
}

TEST_F(TerrainCullingTest, HeightmapOnlyTerrainsNeverSwitchToTheBasemap)
{
    struct Case
    {
        uint32_t drawFlags;
        float basemapDistance;
        bool basemap;
    };
    const Case cases[] = {{1, 0.0f, false}, {3, 0.0f, true}, {3, 1.0e6f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.drawFlags);
        TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
        entry.drawFlags = c.drawFlags;
        entry.basemapDistance = c.basemapDistance;
        Camera* camera = AddCamera();
        CullResults results;
        camera->Cull(results);
        ASSERT_GT(Emitted(*camera), 0u);
        SplatMaterialSet& splats = RendererOf(entry, *camera)->GetSplatMaterials();
        int passCount = 0;
        Material* expected =
            c.basemap ? splats.GetSplatBaseMaterial(nullptr) : splats.GetMaterials(nullptr, passCount)[0];
        EXPECT_EQ(camera->GetIntermediateRenderers().GetNodes()[0].renderer->GetMaterial(0).GetInstanceID(),
                  expected->GetInstanceID());
        Manager().UnregisterTerrain(entry);
    }
}

TEST_F(TerrainCullingTest, AdjoiningTerrainsAreLinkedForTheCamera)
{
    TerrainEntry& west = AddTerrain(Vector3f(-32.0f, -5.0f, 2.0f));
    TerrainEntry& east = AddTerrain(Vector3f(0.0f, -5.0f, 2.0f));
    west.rightNeighbour = &east;
    east.leftNeighbour = &west;
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    TerrainPatchRenderer* w = RendererOf(west, *camera);
    TerrainPatchRenderer* e = RendererOf(east, *camera);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(w->GetNeighbour(PatchTree::kRight), e);
    EXPECT_EQ(e->GetNeighbour(PatchTree::kLeft), w);
    EXPECT_EQ(e->GetNeighbour(PatchTree::kTop), nullptr);
}

TEST_F(TerrainCullingTest, UnusedSetsAreDroppedAfterAHundredFramesAcrossTheCountersWrap)
{
    TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    ASSERT_EQ(entry.cameraRenderers.size(), 1u);
    // Without a time manager the frame is 0: a set used at 0 - 100 survives, 0 - 101 goes.
    entry.cameraRenderers[0].lastUsedFrame = uint32_t(0) - 100u;
    entry.CollectUnusedCameraRenderers();
    ASSERT_EQ(entry.cameraRenderers.size(), 1u);
    entry.cameraRenderers[0].lastUsedFrame = uint32_t(0) - 101u;
    entry.CollectUnusedCameraRenderers();
    EXPECT_TRUE(entry.cameraRenderers.empty());

    camera->Cull(results);
    ASSERT_EQ(entry.cameraRenderers.size(), 1u);
    entry.cameraRenderers[0].camera = nullptr;
    entry.CollectUnusedCameraRenderers();
    EXPECT_TRUE(entry.cameraRenderers.empty());
}

TEST_F(TerrainCullingTest, ChangedFlagsReloadErrorsOrTheWholeRenderer)
{
    TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    TerrainData* data = entry.terrainData;
    std::vector<float>& errors = data->GetHeightmap().m_PrecomputedError;

    std::fill(errors.begin(), errors.end(), 0.0f);
    entry.changedFlags = TerrainEntry::kChangedDelayedHeightmapUpdate;
    entry.ApplyChangedFlags();
    EXPECT_EQ(entry.changedFlags, 0u);
    EXPECT_EQ(RendererOf(entry, *camera)->GetPatchTree().GetRoot().maxError, 0.0f);
    EXPECT_EQ(RendererOf(entry, *camera)->GetLevels(), 1);

    terrain_assets::FillHeightmap(data->GetHeightmap(), 2, Vector3f(kCell, 10.0f, kCell), &terrain_assets::Waves);
    data->GetHeightmap().Validate();
    entry.changedFlags = TerrainEntry::kChangedTreeInstances;
    entry.ApplyChangedFlags();
    EXPECT_EQ(RendererOf(entry, *camera)->GetLevels(), 1);
    entry.changedFlags = TerrainEntry::kChangedHeightmap;
    entry.ApplyChangedFlags();
    EXPECT_EQ(RendererOf(entry, *camera)->GetLevels(), 2);
}

TEST_F(TerrainCullingTest, ReleasingTheBuffersEmptiesEveryPoolThroughTheDevice)
{
    MeshTestDevice device;
    SetGfxDevice(&device);
    TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    ChannelAssigns channels;
    for (const IntermediateRendererNode& node : camera->GetIntermediateRenderers().GetNodes())
        node.renderer->Render(0, channels);
    const size_t made = device.created.size();
    ASSERT_GT(made, 0u);

    Manager().ReleaseTerrainBuffers();
    EXPECT_EQ(device.deleted, int(made));
    EXPECT_EQ(RendererOf(entry, *camera)->GetFreeVertexBufferCount(), 0u);
    Manager().RestoreTerrainBuffers();
    for (const IntermediateRendererNode& node : camera->GetIntermediateRenderers().GetNodes())
        node.renderer->Render(0, channels);
    EXPECT_EQ(device.created.size(), 2 * made);
    camera->GetIntermediateRenderers().Clear(0);
    Manager().UnregisterTerrain(entry);
    entry.ClearCameraRenderers();
    SetGfxDevice(nullptr);
}

namespace
{
// Trees on the terrain, drawn through the camera's culling: one prototype,
// a mesh from (-1, 0, -3) to (1, 4, 3) with a leaf material (cut-off 0.25).
class TreeCullingTest : public TerrainCullingTest
{
protected:
    void RegisterExtraClasses() override
    {
        TerrainCullingTest::RegisterExtraClasses();
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Renderer::ClassRegistrationStub();
        MeshRenderer::ClassRegistrationStub();
        MeshFilter::ClassRegistrationStub();
    }
    void SetUp() override
    {
        TerrainCullingTest::SetUp();
        SetGfxDevice(&shaderDevice);
        leafShader = shading.NewShader(R"(Shader "Leaves" { Properties { _Cutoff ("Cut", Float) = 0.25 }
            SubShader { Pass { Program "vp" { SubProgram { "ok leaves" } } } } })");
        SetGfxDevice(nullptr);
    }
    void TearDown() override
    {
        for (TerrainEntry* entry : entries)
            entry->ClearCameraRenderers();
        TerrainCullingTest::TearDown();
    }

    // The terrain draws its heightmap and its trees: meshes up to 30 units,
    // nothing beyond 100.
    TerrainEntry& AddForest(const std::vector<Vector3f>& positions)
    {
        TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
        entry.drawFlags = 3;
        entry.drawTreesAndDetails = true;
        entry.treeDistance = 100.0f;
        entry.treeBillboardDistance = 30.0f;
        entry.treeCrossFadeLength = 10.0f;
        const char* components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        GameObject* prefab = CreateGameObject("Oak", components);
        Mesh* mesh = CreateMeshFromCode();
        const Vector3f corners[] = {{-1, 0, -3}, {1, 4, 3}, {0, 2, 0}};
        mesh->SetVertices(corners, 3);
        const uint32_t triangle[] = {0, 1, 2};
        mesh->SetIndices(triangle, 3, 0, 0);
        static_cast<MeshFilter*>(prefab->QueryComponentExact(MeshFilter::kClassID))->SetSharedMesh(PPtr<Mesh>(mesh));
        auto* renderer = static_cast<MeshRenderer*>(prefab->QueryComponentExact(MeshRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(Material::CreateMaterial(leafShader, 0)), 0);
        TreeStore& trees = static_cast<TerrainData*>(entry.terrainData)->GetTreeDatabase();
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
        return entry;
    }

    // A float or four-float value of the renderer's block, or a matrix (columns 16).
    static const float* Property(const BaseRenderer& renderer, const char* name, int columns)
    {
        const CustomPropertyBlock* block = renderer.GetCustomProperties();
        if (block == nullptr)
            return nullptr;
        const int id = Prismal::FastPropertyName(name).index;
        if (columns != 16)
            return block->Find(id, columns);
        for (const CustomPropertyBlock::Entry& entry : block->entries)
            if (entry.nameID == id && entry.type == CustomPropertyBlock::kMatrix)
                return block->values.data() + entry.offset;
        return nullptr;
    }

    static int LightColorID(int i)
    {
        return Prismal::FastPropertyName(("_TerrainTreeLightColors" + std::to_string(i)).c_str()).index;
    }

    Shader* leafShader = nullptr;
};
} // namespace

TEST_F(TreeCullingTest, NearTreesReachTheCameraAsVisibleMeshRenderers_AndWithoutPicturesFarTreesAreNotDrawn)
{
    // 19.2 units in front of the camera (the terrain is 64 units wide), then
    // 60.8 (beyond the billboard distance).
    TerrainEntry& entry = AddForest({Vector3f(0.5f, 0.0f, 0.3f), Vector3f(0.5f, 0.0f, 0.95f)});
    for (int i = 0; i < 4; ++i)
        Prismal::GetGlobalProperties()->SetVector(LightColorID(i), Vector4f(1, 1, 1, 1));
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    ASSERT_EQ(entry.cameraRenderers.size(), 1u);
    const TreeInstanceRenderer& trees = *entry.cameraRenderers[0].treeRenderer;
    ASSERT_TRUE(trees.IsActive());
    ASSERT_FALSE(trees.GetImposter()->IsEnabled()) << "no render textures on this device";
    EXPECT_EQ(trees.GetCullState().meshTrees, std::vector<int>{0});
    EXPECT_TRUE(trees.GetCullState().batches.empty());
    EXPECT_TRUE(trees.GetSingleBillboards().empty());

    const std::vector<MeshIntermediateRenderer*> near = trees.GetRenderersOf(0);
    ASSERT_EQ(near.size(), 1u);
    ASSERT_EQ(results.terrainNodes.size(), 1u);
    EXPECT_EQ(results.terrainNodes[0].renderer, near[0]);
    EXPECT_NEAR(results.terrainBounds[0].m_Center.z, 2.0f + 19.2f, 1e-4f);
    const std::vector<BaseRenderer*> visible = VisibleRenderers(results);
    EXPECT_NE(std::find(visible.begin(), visible.end(), near[0]), visible.end());
    // Only the patches went into the camera's own list: no billboard mesh.
    for (const IntermediateRendererNode& node : camera->GetIntermediateRenderers().GetNodes())
        EXPECT_NE(dynamic_cast<QuadTreeNodeRenderer*>(node.renderer), nullptr);

    // Without pictures the cross-fade is 0: full fade, shadows on, the material's cut-off back.
    const float* squash = Property(*near[0], "_SquashAmount", 1);
    ASSERT_NE(squash, nullptr);
    EXPECT_FLOAT_EQ(*squash, 1.0f);
    EXPECT_TRUE(near[0]->GetCastShadows());
    EXPECT_FLOAT_EQ(*Property(*near[0], "_Cutoff", 1), 0.25f);
    const float* bend = Property(*near[0], "_TerrainEngineBendTree", 16);
    ASSERT_NE(bend, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(bend[i], (i % 5 == 0) ? 1.0f : 0.0f) << "no wind: identity";
    // No light: the four colours are cleared (they were set before the cull).
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Prismal::GetGlobalProperties()->GetVectors().at(LightColorID(i)), Vector4f(0, 0, 0, 0)) << i;
}

TEST_F(TreeCullingTest, TreesChangedRebuildOnlyTheTreeRenderers_AndATerrainWithoutTreeDrawingListsNone)
{
    TerrainEntry& entry = AddForest({Vector3f(0.5f, 0.0f, 0.3f)});
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    ASSERT_EQ(results.terrainNodes.size(), 1u);
    TreeStore& trees = static_cast<TerrainData*>(entry.terrainData)->GetTreeDatabase();
    trees.m_TreeInstances.push_back(trees.m_TreeInstances[0]);
    trees.m_TreeInstances[1].position.x = 0.45f;
    const TerrainPatchRenderer* patches = RendererOf(entry, *camera);
    entry.changedFlags = TerrainEntry::kChangedTreeInstances;
    CullResults again;
    camera->Cull(again);
    EXPECT_EQ(RendererOf(entry, *camera), patches);
    EXPECT_EQ(entry.cameraRenderers[0].treeRenderer->GetTreeRendererCount(), 2u);
    EXPECT_EQ(again.terrainNodes.size(), 2u);

    entry.drawTreesAndDetails = false;
    CullResults none;
    camera->Cull(none);
    EXPECT_TRUE(none.terrainNodes.empty());
}
