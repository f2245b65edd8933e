// The terrain manager's per-camera culling, reached through the camera's
// culling link the terrain data class fills: the entries' per-camera
// sets, their upkeep, and the renderers the patches, trees and details emit
// into the camera.
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/Terrain/DetailPatchRenderer.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameRunningState.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Mesh/MeshTestSupport.h"
#include "tests/Runtime/Rendering/CameraCullingFixture.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// World units between heightmap samples on x and z. A terrain 64 units wide is therefore 32 cells
// across. The height scale is given apart, as 10.
constexpr float kCell = 2.0f;

// Owns the terrain entries a test makes and gives every camera the terrain's culling hooks. A test
// adds terrains first, then culls a camera, which makes the entry's set of renderers for that
// camera, and then reads either the set or the camera's own renderer list. Derived fixtures add
// classes and assets by overriding the three set-up and teardown methods, and each override calls
// its base.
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
        // Held for the whole test: while the link stands, Camera::Cull reaches the terrain
        // manager. TearDown resets it before the base fixture is taken down.
        cullingLink.emplace(TerrainData::GetCameraCullingHooks());
        // The splat materials' classes; the shaders are made on a device that
        // builds their passes, and culling runs without one.
        shading.Start(shaderDevice);
        // The two splat passes are looked up by these names when a patch renderer makes its
        // materials. "Diffuse" is also what the detail materials fall back to, so the test of
        // missing detail shaders depends on it being registered here.
        for (const char* name : {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass",
                                 "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Diffuse"})
            shading.Mapper().AddShader(shading.NewShader(terrain_assets::SplatShaderText(name, "4")), name);
        // From here on a test runs without a device. Code that has to make shaders or buffers
        // installs a device first and sets it back to null when done.
        SetGfxDevice(nullptr);
        // The level of detail reads the camera's pixel rectangle.
        CreateRenderManager();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 640, 480));
    }
    void TearDown() override
    {
        // Terrains go first, while the classes, the render manager and the culling link they were
        // made under still stand. For each one the order is unregister, delete the data, delete
        // the entry, so the manager never holds an entry whose data is gone.
        for (TerrainEntry* entry : entries)
        {
            // Some tests have already unregistered their entry, so this call has to accept one the
            // manager no longer knows.
            Manager().UnregisterTerrain(*entry);
            // The asset deletes its base map: it goes before the sweep of what is left.
            if (TerrainData* data = entry->terrainData)
                DeleteObjectImmediate(data);
            // AddTerrain made it with new and handed out only a reference, so this is the one
            // place that frees it.
            delete entry;
        }
        entries.clear();
        // The shaders go on the device that made them.
        SetGfxDevice(&shaderDevice);
        shading.Stop();
        DestroyRenderManager();
        cullingLink.reset();
        CameraCullingTests::TearDown();
    }

    static ITerrainManager& Manager() { return *GetITerrainManager(); }

    // A registered levels-1 terrain (64 x 64 world units) on its own game
    // object, drawing its heightmap; the camera at the origin looks at it.
    TerrainEntry& AddTerrain(const Vector3f& position, int layer = 0)
    {
        // The data is an engine object, not a plain allocation, which is why TearDown removes it
        // with DeleteObjectImmediate and not with delete.
        auto* data = static_cast<TerrainData*>(
            Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        // One level of patches with a scale of (2, 10, 2). The waves give the patches a height
        // error above zero, so that a near camera has a reason to split the root; a test that
        // wants no error overwrites the stored errors with 0.
        terrain_assets::FillHeightmap(data->GetHeightmap(), 1, Vector3f(kCell, 10.0f, kCell), &terrain_assets::Waves);
        data->GetHeightmap().Validate();
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Terrain", components);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->SetLayer(layer);
        auto* entry = new TerrainEntry();
        entry->terrainData = data;
        entry->gameObject = gameObject;
        // Starts equal to the transform's position, so the first cull sees a terrain that has not
        // moved. A test that moves the terrain changes the transform alone and leaves this field
        // to the cull.
        entry->cachedPosition = position;
        entry->heightmapPixelError = 5.0f;
        // Far beyond any patch near the camera, so the patches use the splat materials unless a
        // test lowers it.
        entry->basemapDistance = 1000.0f;
        // A set of bits: 1 draws the heightmap, and the tree and detail fixtures add 2 and 4 to
        // it.
        entry->drawFlags = 1;
        // Listed before it is registered, so TearDown finds it whatever the test does next.
        entries.push_back(entry);
        Manager().RegisterTerrain(*entry);
        return *entry;
    }

    // Counts the camera's own list, which takes the patches and the detail draws. Tree meshes are
    // not in it; they come back in CullResults::terrainNodes. A test that inspects the draws of a
    // later cull clears this list first, so that earlier draws are not counted again.
    static size_t Emitted(Camera& camera) { return camera.GetIntermediateRenderers().GetCount(); }
    static TerrainPatchRenderer* RendererOf(TerrainEntry& entry, Camera& camera)
    {
        return entry.GetTerrainPatchRendererForCamera(camera);
    }

    // Owned by the fixture and freed in TearDown. The references AddTerrain returns are valid
    // until then.
    std::vector<TerrainEntry*> entries;
    // Declared before shading, so it is destroyed after the shaders that were made on it.
    FakeShaderDevice shaderDevice;
    MaterialWorld shading;
    // Optional because the link must begin in SetUp and end in TearDown, not with the fixture
    // object itself.
    std::optional<CameraCullingLink> cullingLink;
};
} // namespace

TEST_F(TerrainCullingTest, CullingACameraEmitsTheDrawnPatchesIntoItsIntermediateRenderers)
{
    // The terrain covers x from -16 to 48 and z from 2 to 66, with its base 5 below the camera, so
    // the camera looks over it from just outside its low-z edge.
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
    // Without this a cull that draws nothing would pass the next check as 0 == 0.
    ASSERT_GT(drawn, 0u);
    // Exactly one renderer per patch in the drawn state. Split patches emit none themselves.
    // Whether a drawn patch is in view is settled later, which is why the visible list below is
    // only checked for holding some patch, not for this count.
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
    // Clears bit 8 alone, the terrain's layer, so the camera sees every other layer.
    blind->SetCullingMask(~(1u << 8));
    CullResults results;
    blind->Cull(results);
    // The mask is tested before a set is made: a camera that cannot see the terrain costs the
    // entry nothing.
    EXPECT_TRUE(entry.cameraRenderers.empty());
    EXPECT_EQ(Emitted(*blind), 0u);

    Camera* near = AddCamera();
    // 502 units from the terrain's near edge, where the height error of the whole terrain covers
    // too few pixels to pass the limit of 5.
    Camera* far = AddCamera(Vector3f(0.0f, 0.0f, -500.0f));
    CullResults a;
    CullResults b;
    near->Cull(a);
    far->Cull(b);
    // Two and not three: the blind camera still has no set. Each set has its own patch tree, so
    // one camera's level of detail does not disturb the other's.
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

    // Only the transform changes. No flag is raised and no entry method is called, so the cull
    // itself has to notice the move.
    entry.gameObject->GetTransform()->SetPosition(Vector3f(-16.0f, -5.0f, 40.0f));
    CullResults second;
    camera->Cull(second);
    // The stale set is replaced, not joined by a second one for the same camera.
    ASSERT_EQ(entry.cameraRenderers.size(), 1u);
    EXPECT_EQ(RendererOf(entry, *camera)->GetPosition(), Vector3f(-16.0f, -5.0f, 40.0f));
    // The entry takes over the new position, so the next cull does not see the same move again.
    EXPECT_EQ(entry.cachedPosition, Vector3f(-16.0f, -5.0f, 40.0f));
}

TEST_F(TerrainCullingTest, HeightmapOnlyTerrainsNeverSwitchToTheBasemap)
{
    // The flags and distance given to the entry, and whether its first renderer should then use
    // the base map material.
    struct Case
    {
        uint32_t drawFlags;
        float basemapDistance;
        bool basemap;
    };
    // A distance of 0 puts the terrain past the switch to the base map, yet with flags 1 it keeps
    // the splat materials. Flags 3 with the same distance do switch, and flags 3 with a distance
    // of a million stay on the splats, so both the flags and the distance have a say.
    const Case cases[] = {{1, 0.0f, false}, {3, 0.0f, true}, {3, 1.0e6f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.drawFlags);
        TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
        entry.drawFlags = c.drawFlags;
        entry.basemapDistance = c.basemapDistance;
        // A new camera in each round starts with an empty renderer list, so node 0 below belongs
        // to this round.
        Camera* camera = AddCamera();
        CullResults results;
        camera->Cull(results);
        ASSERT_GT(Emitted(*camera), 0u);
        SplatMaterialSet& splats = RendererOf(entry, *camera)->GetSplatMaterials();
        int passCount = 0;
        Material* expected =
            c.basemap ? splats.GetSplatBaseMaterial(nullptr) : splats.GetMaterials(nullptr, passCount)[0];
        // Compared by instance ID: it has to be the very material held by this camera's set, not
        // merely one with the same shader.
        EXPECT_EQ(camera->GetIntermediateRenderers().GetNodes()[0].renderer->GetMaterial(0).GetInstanceID(),
                  expected->GetInstanceID());
        // Keeps this terrain out of the next round's cull. The entry stays in the fixture's list
        // and is freed in TearDown.
        Manager().UnregisterTerrain(entry);
    }
}

TEST_F(TerrainCullingTest, AdjoiningTerrainsAreLinkedForTheCamera)
{
    TerrainEntry& west = AddTerrain(Vector3f(-32.0f, -5.0f, 2.0f));
    TerrainEntry& east = AddTerrain(Vector3f(0.0f, -5.0f, 2.0f));
    // The entries are linked in both directions by hand. The cull carries these links over to the
    // renderers the two entries hold for the same camera.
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
    // No top neighbour was set on the entry, so the renderer has none either.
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
    // An age of 101, the first one past the limit.
    entry.cameraRenderers[0].lastUsedFrame = uint32_t(0) - 101u;
    entry.CollectUnusedCameraRenderers();
    EXPECT_TRUE(entry.cameraRenderers.empty());

    // A cull after the collection makes the set anew, and marks it as used in the current frame.
    camera->Cull(results);
    ASSERT_EQ(entry.cameraRenderers.size(), 1u);
    // A set whose camera is gone is dropped at once: it was used this very frame, so its age
    // cannot be the reason.
    entry.cameraRenderers[0].camera = nullptr;
    entry.CollectUnusedCameraRenderers();
    EXPECT_TRUE(entry.cameraRenderers.empty());
}

TEST_F(TerrainCullingTest, ChangedFlagsReloadErrorsOrTheWholeRenderer)
{
    TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
    Camera* camera = AddCamera();
    CullResults results;
    // Makes the set first. The flags act on renderers that exist, so without this cull there would
    // be nothing to reload.
    camera->Cull(results);
    TerrainData* data = entry.terrainData;
    std::vector<float>& errors = data->GetHeightmap().m_PrecomputedError;

    // Written straight into the heightmap's data. The renderer has its own copy of the errors in
    // its patch tree, and the flag below is what brings that up to date.
    std::fill(errors.begin(), errors.end(), 0.0f);
    entry.changedFlags = TerrainEntry::kChangedDelayedHeightmapUpdate;
    entry.ApplyChangedFlags();
    // Applying the flags also clears them, so the same change is not handled twice.
    EXPECT_EQ(entry.changedFlags, 0u);
    // The new errors are in, while the level count below is as before: this flag refreshes the
    // error values only.
    EXPECT_EQ(RendererOf(entry, *camera)->GetPatchTree().GetRoot().maxError, 0.0f);
    EXPECT_EQ(RendererOf(entry, *camera)->GetLevels(), 1);

    // The heightmap grows to 2 levels behind the renderer's back. The renderer still describes 1
    // level until a flag tells it otherwise.
    terrain_assets::FillHeightmap(data->GetHeightmap(), 2, Vector3f(kCell, 10.0f, kCell), &terrain_assets::Waves);
    data->GetHeightmap().Validate();
    // A change of trees has no bearing on the patches, so the renderer stays at the old 1 level
    // although the data now has 2.
    entry.changedFlags = TerrainEntry::kChangedTreeInstances;
    entry.ApplyChangedFlags();
    EXPECT_EQ(RendererOf(entry, *camera)->GetLevels(), 1);
    // This flag rebuilds the patch renderer from the heightmap, and the second level appears.
    entry.changedFlags = TerrainEntry::kChangedHeightmap;
    entry.ApplyChangedFlags();
    EXPECT_EQ(RendererOf(entry, *camera)->GetLevels(), 2);
}

TEST_F(TerrainCullingTest, ReleasingTheBuffersEmptiesEveryPoolThroughTheDevice)
{
    MeshTestDevice device;
    // Installed before the terrain is added, so that whatever the terrain makes and deletes is
    // counted by this device.
    SetGfxDevice(&device);
    TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    ChannelAssigns channels;
    // Culling alone makes no patch buffers. They come when a patch is rendered, so each emitted
    // renderer is drawn once.
    for (const IntermediateRendererNode& node : camera->GetIntermediateRenderers().GetNodes())
        node.renderer->Render(0, channels);
    const size_t made = device.created.size();
    // Guards the counts below, which would hold trivially with no buffers made.
    ASSERT_GT(made, 0u);

    Manager().ReleaseTerrainBuffers();
    // Every buffer made so far is deleted through the device, those in use as well as those
    // waiting in the pool.
    EXPECT_EQ(device.deleted, int(made));
    EXPECT_EQ(RendererOf(entry, *camera)->GetFreeVertexBufferCount(), 0u);
    // Lets the renderers make buffers again. Drawing the same nodes then makes as many as the
    // first time, and as the device's list of created buffers keeps the released ones, it ends at
    // twice the number.
    Manager().RestoreTerrainBuffers();
    for (const IntermediateRendererNode& node : camera->GetIntermediateRenderers().GetNodes())
        node.renderer->Render(0, channels);
    EXPECT_EQ(device.created.size(), 2 * made);
    // The device is a local of this test, so everything that may hold its buffers goes first: the
    // queued renderers, then the camera sets. The current device is set to null before the local
    // one goes out of scope.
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
    // Adds the classes the prefabs are built from: a mesh, its filter and its renderer. The detail
    // fixture builds on them too.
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
        // Put in place just for making the shader, then taken away again because the culls run
        // without a device.
        SetGfxDevice(&shaderDevice);
        leafShader = shading.NewShader(R"(Shader "Leaves" { Properties { _Cutoff ("Cut", Float) = 0.25 }
            SubShader { Pass { Program "vp" { SubProgram { "ok leaves" } } } } })");
        SetGfxDevice(nullptr);
    }
    void TearDown() override
    {
        // The camera sets go before the base deletes the terrain data and the shaders, since their
        // tree and detail renderers were made from both.
        for (TerrainEntry* entry : entries)
            entry->ClearCameraRenderers();
        TerrainCullingTest::TearDown();
    }

    // The terrain draws its heightmap and its trees: meshes up to 30 units,
    // nothing beyond 100.
    TerrainEntry& AddForest(const std::vector<Vector3f>& positions)
    {
        TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
        // Bits 1 and 2: the heightmap and the trees. The switch on the next line must be on as
        // well; with it off the trees are left out whatever the bits say.
        entry.drawFlags = 3;
        entry.drawTreesAndDetails = true;
        // A tree at 19.2 units is within 30 and is a mesh. One at 60.8 lies between 30 and 100 and
        // would be a billboard. The cross-fade of 10 applies only where there are billboard
        // pictures to fade to.
        entry.treeDistance = 100.0f;
        entry.treeBillboardDistance = 30.0f;
        entry.treeCrossFadeLength = 10.0f;
        // The list of component names ends with a null pointer.
        const char* components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        GameObject* prefab = CreateGameObject("Oak", components);
        Mesh* mesh = CreateMeshFromCode();
        // One triangle is enough: its corners touch both ends of the box on each axis. The box is
        // centred on x = 0 and z = 0, so it adds no sideways offset to a tree's bounds.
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
            // Given as a fraction of the terrain's size, not in world units: z = 0.3 is 0.3 * 64 =
            // 19.2 from the terrain's edge, which is world z 21.2.
            tree.position = position;
            tree.widthScale = tree.heightScale = 1.0f;
            tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
            trees.m_TreeInstances.push_back(tree);
        }
        // Comes after the prototype and the instances are in and before the first cull, as the
        // tree renderers are built from what the store holds then.
        trees.RefreshPrototypes();
        return entry;
    }

    // A float or four-float value of the renderer's block, or a matrix (columns 16).
    static const float* Property(const BaseRenderer& renderer, const char* name, int columns)
    {
        const MaterialPropertyBlock* block = renderer.GetCustomProperties();
        if (block == nullptr)
            return nullptr;
        const int id = Prismal::FastPropertyName(name).index;
        // A width of 16 asks for a 4 x 4 matrix, any other for a single row of that many floats.
        // The caller must ask for the shape the value was stored with.
        return columns == 16 ? block->Find(id, 4, 4) : block->Find(id, 1, columns);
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
    // Set to white beforehand, so that finding them at zero at the end proves that the cull
    // cleared them.
    for (int i = 0; i < 4; ++i)
        Prismal::GetGlobalProperties()->SetVector(LightColorID(i), Vector4f(1, 1, 1, 1));
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    ASSERT_EQ(entry.cameraRenderers.size(), 1u);
    const TreeInstanceRenderer& trees = *entry.cameraRenderers[0].treeRenderer;
    ASSERT_TRUE(trees.IsActive());
    ASSERT_FALSE(trees.GetImposter()->IsEnabled()) << "no render textures on this device";
    // Tree 0 alone is drawn as a mesh. Tree 1 is past the billboard distance and has no picture,
    // so it is in none of the three lists.
    EXPECT_EQ(trees.GetCullState().meshTrees, std::vector<int>{0});
    EXPECT_TRUE(trees.GetCullState().batches.empty());
    EXPECT_TRUE(trees.GetSingleBillboards().empty());

    const std::vector<MeshIntermediateRenderer*> near = trees.GetRenderersOf(0);
    ASSERT_EQ(near.size(), 1u);
    ASSERT_EQ(results.terrainNodes.size(), 1u);
    // The cull results hold the same renderer object that the tree renderer keeps for tree 0, not
    // a second one made for the results.
    EXPECT_EQ(results.terrainNodes[0].renderer, near[0]);
    // The terrain's z of 2 plus 0.3 * 64. The height is not checked, as it follows the waves of
    // the heightmap.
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
    // In a 4 x 4 matrix the indices 0, 5, 10 and 15 are the diagonal, hence the test by i % 5.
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
    // The copy is moved from x = 0.5 to 0.45, which is 28.8 - 16 = 12.8 in world units, still
    // within the mesh distance.
    trees.m_TreeInstances[1].position.x = 0.45f;
    // Remembered so that the check after the cull can tell a kept patch renderer from a rebuilt
    // one.
    const TerrainPatchRenderer* patches = RendererOf(entry, *camera);
    // ApplyChangedFlags is not called here: the next cull has to pick the flag up itself.
    entry.changedFlags = TerrainEntry::kChangedTreeInstances;
    CullResults again;
    camera->Cull(again);
    EXPECT_EQ(RendererOf(entry, *camera), patches);
    EXPECT_EQ(entry.cameraRenderers[0].treeRenderer->GetTreeRendererCount(), 2u);
    EXPECT_EQ(again.terrainNodes.size(), 2u);

    // The tree bit in drawFlags is still set, so this shows that the switch alone turns the trees
    // off. Their renderers may stay; what counts is that the results list none.
    entry.drawTreesAndDetails = false;
    CullResults none;
    camera->Cull(none);
    EXPECT_TRUE(none.terrainNodes.empty());
}

namespace
{
// Details on the culling tests' terrain (64 x 64 world units at (-16, -5, 2);
// the camera at the origin looks along +z over its low-z edge): PC x PC
// patches of 2 x 2 cells, each cell with one grass billboard (render mode 0)
// and one vertex-lit triangle (mode 1); nothing of mode 2.
class DetailCullingTest : public TreeCullingTest
{
protected:
    void RegisterExtraClasses() override
    {
        TreeCullingTest::RegisterExtraClasses();
        TimeManager::ClassRegistrationStub();
    }
    void SetUp() override
    {
        TreeCullingTest::SetUp();
        // Whether the game runs is global state, so the value from before the test is kept and put
        // back in TearDown.
        wasRunning = IsGameRunning();
    }
    // The detail shaders of the modes asked for, once; the others stay missing.
    void AddDetailShaders(std::initializer_list<int> modes)
    {
        SetGfxDevice(&shaderDevice);
        for (int mode : modes)
        {
            const std::string name = DetailPatchRenderer::GetShaderName(mode);
            shading.Mapper().AddShader(
                shading.NewShader("Shader \"" + name + R"(" { Properties { _MainTex ("Atlas", 2D) = "white" {} }
                    SubShader { Pass { Program "vp" { SubProgram { "ok detail" } } } } })"),
                name);
        }
        SetGfxDevice(nullptr);
        // Tells AddMeadow not to add the full set. A test that wants some shaders missing calls
        // this method first, with just the modes it wants present.
        shadersAdded = true;
    }
    void TearDown() override
    {
        SetGameRunning(wasRunning);
        // Only the test of the wave sets a time manager. Its slot is emptied before the object is
        // deleted, so nothing can reach a deleted manager through it.
        if (time != nullptr)
        {
            SetManagerInSlot(ManagerContext::kTimeManager, nullptr);
            DeleteObjectImmediate(time);
        }
        TreeCullingTest::TearDown();
    }

    // Makes a square grid with patchCount patches on each side, so a patch is 64 / patchCount
    // units wide: 16 for 4 and 8 for 8. Patch (0, 0) starts at the terrain's corner, world (-16,
    // 2).
    TerrainEntry& AddMeadow(int patchCount, float detailDistance)
    {
        if (!shadersAdded)
            AddDetailShaders({0, 1, 2});
        TerrainEntry& entry = AddTerrain(Vector3f(-16.0f, -5.0f, 2.0f));
        // Bits 1 and 4: the heightmap and the details. As with the trees, drawTreesAndDetails has
        // to be on too.
        entry.drawFlags = 1 | 4;
        entry.drawTreesAndDetails = true;
        entry.detailObjectDistance = detailDistance;
        // Full density: every object counted in the patches is placed.
        entry.detailObjectDensity = 1.0f;
        DetailDatabase& details = DetailsOf(entry);
        auto* blade = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        blade->InitTextureData(4, 4, RGBA32, 0, 1, 0);
        DetailPrototype grass;
        grass.renderMode = 0;
        grass.prototypeTexture.instanceID = blade->GetInstanceID();
        // The grass is prototype 0 and the pebble below prototype 1, so for both the layer number
        // equals the render mode. The patches' layer lists rely on this order.
        details.m_DetailPrototypes.push_back(grass);

        const char* components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        GameObject* prefab = CreateGameObject("Pebble", components);
        Mesh* mesh = CreateMeshFromCode();
        const Vector3f positions[] = {{0, 0, 0}, {0.2f, 0, 0}, {0, 0.2f, 0}};
        const Vector2f uvs[] = {{0, 0}, {1, 0}, {0, 1}};
        mesh->SetVertices(positions, 3);
        mesh->SetUv(0, uvs, 3);
        const uint32_t triangle[] = {0, 1, 2};
        mesh->SetIndices(triangle, 3, 0, 0);
        static_cast<MeshFilter*>(prefab->QueryComponentExact(MeshFilter::kClassID))->SetSharedMesh(PPtr<Mesh>(mesh));
        auto* renderer = static_cast<MeshRenderer*>(prefab->QueryComponentExact(MeshRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(Material::CreateMaterial(leafShader, 0)), 0);
        DetailPrototype pebble;
        pebble.renderMode = 1;
        pebble.usePrototypeMesh = 1;
        pebble.prototype = PPtr<GameObject>(prefab);
        details.m_DetailPrototypes.push_back(pebble);

        details.m_PatchCount = patchCount;
        details.m_PatchSamples = 2;
        details.m_Patches.assign(size_t(patchCount * patchCount), DetailPatch{});
        for (DetailPatch& patch : details.m_Patches)
        {
            patch.layerIndices = {0, 1};
            // Two layers of 2 x 2 cells make 8 counts, one object in each cell of each layer.
            patch.numberOfObjects.assign(8, 1);
        }
        // Called last, once the prototypes and patches are complete, so that what is derived from
        // them, such as the atlas, is made from the full lists.
        details.SetDetailPrototypesDirty();
        return entry;
    }

    static DetailDatabase& DetailsOf(TerrainEntry& entry)
    {
        return static_cast<TerrainData*>(entry.terrainData)->GetDetailDatabase();
    }
    // Takes the entry's first camera set, so it suits tests with a single camera, and only after a
    // cull has made that set.
    static DetailPatchRenderer& DetailsRendererOf(TerrainEntry& entry)
    {
        return *entry.cameraRenderers.at(0).detailRenderer;
    }
    // The detail draws queued into the camera's list (the patch renderers' aside).
    static std::vector<MeshIntermediateRenderer*> DetailDraws(Camera& camera)
    {
        // Keeps the order of the camera's list, which the test of the draw order depends on. The
        // cast tells the details from the patches, as both share that list.
        std::vector<MeshIntermediateRenderer*> draws;
        for (const IntermediateRendererNode& node : camera.GetIntermediateRenderers().GetNodes())
            if (auto* draw = dynamic_cast<MeshIntermediateRenderer*>(node.renderer))
                draws.push_back(draw);
        return draws;
    }
    // The patch indices (y x PC + x) of the records of one mode.
    static std::vector<int> Indices(const DetailPatchRenderer& renderer, int mode)
    {
        std::vector<int> indices;
        for (const auto& [index, record] : renderer.GetPatches(mode))
            indices.push_back(index);
        return indices;
    }
    // Both ends are included, and y is the outer loop so the indices ascend like the record keys.
    // Range(8, 0, 5, 0, 3) gives 0 to 5, 8 to 13, 16 to 21 and 24 to 29.
    static std::vector<int> Range(int patchCount, int x0, int x1, int y0, int y1)
    {
        std::vector<int> indices;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                indices.push_back(y * patchCount + x);
        return indices;
    }

    // For tests that look at the entry or at the camera's list, where the cull results themselves
    // do not matter.
    void Cull(Camera& camera)
    {
        CullResults results;
        camera.Cull(results);
    }

    bool wasRunning = true;
    bool shadersAdded = false;
    // Null unless a test makes a time manager. TearDown then takes it out of its slot and deletes
    // it.
    TimeManager* time = nullptr;
};
} // namespace

TEST_F(DetailCullingTest, BuildingEverything_TheFirstRenderBuildsEveryPatchAndMode_AndDrawsOnlyTheNearPatches)
{
    // Leaves detailRenderFlag as it is by default, which selects building the whole grid. The next
    // test sets the flag and gets only the patches within reach.
    TerrainEntry& entry = AddMeadow(4, 20.0f);
    Camera* camera = AddCamera();
    Cull(*camera);
    const DetailPatchRenderer& details = DetailsRendererOf(entry);
    EXPECT_EQ(details.GetTerrainSize(), Vector3f(64.0f, 10.0f, 64.0f));
    for (int mode = 0; mode < 3; ++mode)
    {
        ASSERT_EQ(Indices(details, mode), Range(4, 0, 3, 0, 3)) << mode;
        for (const auto& [index, record] : details.GetPatches(mode))
        {
            EXPECT_TRUE(record.built);
            // No prototype uses mode 2, yet its records exist and count as built. Marking them
            // empty spares looking at those patches again.
            EXPECT_EQ(record.empty, mode == 2) << index;
            EXPECT_EQ(record.x + 4 * record.y, index);
        }
    }
    // In front of the camera and within 20: patch (0, 0) from world x -16 to 0, z 2 to 18.
    // Rows 2 and 3 lie more than 30 ahead.
    const auto& grass = details.GetPatches(0);
    EXPECT_TRUE(grass.at(0).visible);
    EXPECT_TRUE(details.GetPatches(1).at(0).visible);
    for (int index : Range(4, 0, 3, 2, 3))
        EXPECT_FALSE(grass.at(index).visible) << index;
    // One draw per visible record, in mode order and then ascending patch,
    // each with the record's mesh and the mode's material.
    std::vector<std::pair<const Mesh*, PPtr<Material>>> expected;
    // The expected draws are derived from the visible flags, so the test holds for whichever
    // neighbours of patch 0 are in view as well.
    for (int mode = 0; mode < 3; ++mode)
        for (const auto& [index, record] : details.GetPatches(mode))
            if (record.visible)
                expected.emplace_back(record.mesh, PPtr<Material>(details.GetMaterial(mode)));
    const std::vector<MeshIntermediateRenderer*> draws = DetailDraws(*camera);
    ASSERT_EQ(draws.size(), expected.size());
    for (size_t i = 0; i < draws.size(); ++i)
    {
        EXPECT_EQ(draws[i]->GetMesh(), expected[i].first) << i;
        EXPECT_EQ(draws[i]->GetMaterial(0), expected[i].second) << i;
        EXPECT_FALSE(draws[i]->GetCastShadows());
        EXPECT_TRUE(draws[i]->GetReceiveShadows());
        EXPECT_EQ(draws[i]->GetLightmapIndexInt(), entry.lightmapIndex);
        // The mesh is built in the terrain's own space, and the terrain's x of -16 is added by the
        // draw's transform. Equal centres would mean that the offset was lost.
        EXPECT_NEAR(draws[i]->GetTransformInfo().worldAABB.m_Center.x,
                    draws[i]->GetMesh()->GetBounds().m_Center.x - 16.0f, 1e-4f)
            << "placed at the terrain";
    }

    // Kept from render to render: the same meshes, nothing rebuilt.
    const Mesh* first = grass.at(0).mesh;
    Cull(*camera);
    EXPECT_EQ(DetailsRendererOf(entry).GetPatches(0).at(0).mesh, first);
    EXPECT_EQ(DetailsRendererOf(entry).GetPatches(0).size(), 16u);
}

TEST_F(DetailCullingTest, DroppingStalePatches_VisitsOnlyTheReach_AndDropsTheRecordsItLeaves)
{
    // Patches 8 wide; the camera in patch column 2 (cx = floor(16 / 8 + 0.5)), row 0.
    TerrainEntry& entry = AddMeadow(8, 10.0f);
    // Selects the mode that visits only the patches around the camera and drops records outside
    // them.
    entry.detailRenderFlag = true;
    Camera* camera = AddCamera();
    Cull(*camera);
    // The reach is ceil(10 / 8) + 1 = 3 patches each way, clamped to the terrain.
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(Indices(DetailsRendererOf(entry), mode), Range(8, 0, 5, 0, 3)) << mode;
    // Kept as an ID, because the mesh itself will be gone when it is looked up at the end. Patch 0
    // leaves the reach in the first case below, where the rows start at 4.
    const int leftBehind = DetailsRendererOf(entry).GetPatches(0).at(0).mesh->GetInstanceID();

    // A camera position, the column and row ranges left after the cull, both ends included, and
    // whether anything is near enough to draw. For z = 60 the rows are 7 - 3 = 4 up to 7 + 3,
    // clamped to 7. The position of 3e38 is close to the largest float: the patch number has to be
    // clamped before it becomes an int, since converting a float out of int's range is undefined.
    struct Case
    {
        Vector3f camera;
        int x0, x1, y0, y1;
        bool anyDrawn;
    };
    // rel z 58: row floor(58 / 8 + 0.5) = 7; far outside the terrain the
    // ranges collapse onto its corner patch, which is too far to draw.
    for (const Case& c : {Case{Vector3f(0.0f, 0.0f, 60.0f), 0, 5, 4, 7, true},
                          Case{Vector3f(1000.0f, 0.0f, 1000.0f), 7, 7, 7, 7, false},
                          Case{Vector3f(-1000.0f, 0.0f, -1000.0f), 0, 0, 0, 0, false},
                          Case{Vector3f(3e38f, 0.0f, -3e38f), 7, 7, 0, 0, false}})
    {
        camera->GetGameObject()->GetTransform()->SetPosition(c.camera);
        camera->GetIntermediateRenderers().Clear(0);
        Cull(*camera);
        const DetailPatchRenderer& details = DetailsRendererOf(entry);
        for (int mode = 0; mode < 3; ++mode)
            EXPECT_EQ(Indices(details, mode), Range(8, c.x0, c.x1, c.y0, c.y1)) << c.camera.x << " " << mode;
        // Only this render's records are drawn: none left from the last one.
        const std::vector<MeshIntermediateRenderer*> draws = DetailDraws(*camera);
        EXPECT_EQ(!draws.empty(), c.anyDrawn) << c.camera.x;
        for (MeshIntermediateRenderer* draw : draws)
        {
            // Finds the mode from the draw's material. Mode 2 needs no branch, as its records are
            // empty and queue no draws.
            const auto& records = details.GetPatches(draw->GetMaterial(0) == PPtr<Material>(details.GetMaterial(0)) ? 0 : 1);
            // The drawn mesh must belong to a record that exists now and is visible now; a draw of
            // a dropped record would match none.
            EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                                    [draw](auto& r) { return r.second.mesh == draw->GetMesh() && r.second.visible; }));
        }
    }
    // A dropped record's mesh is deleted with it.
    EXPECT_EQ(Object::FindLoadedObject(leftBehind), nullptr);
}

TEST_F(DetailCullingTest, TheDensityIsClampedAndAnEmptyGridDrawsNothing)
{
    TerrainEntry& entry = AddMeadow(4, 20.0f);
    Camera* camera = AddCamera();
    Cull(*camera);
    const int fullCount = DetailsRendererOf(entry).GetPatches(0).at(0).mesh->GetVertexCount();
    // Four cells with one billboard each, at four vertices a billboard.
    ASSERT_EQ(fullCount, 4 * 4);
    struct Case
    {
        float density;
        int vertices; // of patch (0, 0)'s grass; -1: no mesh
    };
    // A density of -1 behaves like 0 and leaves no mesh. A density of 2 behaves like 1: patch 0
    // keeps its 16 vertices and does not go to 32.
    for (const Case& c : {Case{-1.0f, -1}, Case{0.0f, -1}, Case{2.0f, fullCount}})
    {
        entry.detailObjectDensity = c.density;
        // Built records are kept from cull to cull, so a new density shows only after a reload,
        // which this flag brings about.
        entry.changedFlags = TerrainEntry::kChangedHeightmap;
        camera->GetIntermediateRenderers().Clear(0);
        Cull(*camera);
        const DetailPatchRecord& record = DetailsRendererOf(entry).GetPatches(0).at(0);
        EXPECT_EQ(record.empty, c.vertices < 0) << c.density;
        EXPECT_EQ(record.mesh != nullptr ? record.mesh->GetVertexCount() : -1, c.vertices) << c.density;
        if (c.vertices < 0)
        {
            // Holds for the whole camera, so the vertex-lit triangles of mode 1 follow the density
            // too.
            EXPECT_TRUE(DetailDraws(*camera).empty()) << c.density;
        }
    }

    // No patches: the render counts, reads the size and stops.
    DetailsOf(entry).m_PatchCount = 0;
    entry.changedFlags = TerrainEntry::kChangedHeightmap;
    camera->GetIntermediateRenderers().Clear(0);
    // Read before the cull. The counter carries on through the reload the flag causes, so exactly
    // one more is expected.
    const int frames = DetailsRendererOf(entry).GetFrameCounter();
    Cull(*camera);
    const DetailPatchRenderer& details = DetailsRendererOf(entry);
    EXPECT_EQ(details.GetFrameCounter(), frames + 1);
    EXPECT_EQ(details.GetTerrainSize(), Vector3f(64.0f, 10.0f, 64.0f));
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_TRUE(details.GetPatches(mode).empty());
    EXPECT_TRUE(DetailDraws(*camera).empty());

    // A terrain without width has no patch for the camera to stand in.
    DetailsOf(entry).m_PatchCount = 4;
    // The patch count is back at 4, so the width alone is what stops the render here. No flag is
    // raised: the size is read anew in each render.
    static_cast<TerrainData*>(entry.terrainData)->GetHeightmap().m_Scale.x = 0.0f;
    Cull(*camera);
    EXPECT_EQ(DetailsRendererOf(entry).GetTerrainSize().x, 0.0f);
    EXPECT_TRUE(DetailsRendererOf(entry).GetPatches(0).empty());
}

TEST_F(DetailCullingTest, OneRendersValues_TheWaveStandsStillUntilTheGameRuns)
{
    TerrainEntry& entry = AddMeadow(4, 20.0f);
    DetailDatabase& stored = DetailsOf(entry);
    stored.m_WavingGrassSpeed = 0.25f;
    stored.m_WavingGrassAmount = 0.5f;
    stored.m_WavingGrassStrength = 2.0f;
    stored.m_WavingGrassTint = ColorRGBAf(0.5f, 0.25f, 1.0f, 0.75f);
    // Kept in the fixture's member, not in a local, so TearDown removes it even when an assertion
    // ends the test early.
    time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerInSlot(ManagerContext::kTimeManager, time);
    time->ResetTime();
    time->Update();
    time->Update();
    // The phase grows with the frame's time. With a delta of 0 the running game would look just
    // like the stopped one.
    ASSERT_GT(time->GetDeltaTime(), 0.0f);

    // Off the origin with a different value on each axis, so a mixed-up axis or sign in the
    // relative position shows.
    Camera* camera = AddCamera(Vector3f(2.0f, 3.0f, -1.0f));
    SetGameRunning(false);
    Cull(*camera);
    // The delta time is above 0 here, so it is the stopped game that holds the wave at 0.
    EXPECT_EQ(DetailsRendererOf(entry).GetWavePhase(), 0.0f);
    SetGameRunning(true);
    camera->GetIntermediateRenderers().Clear(0);
    Cull(*camera);
    const DetailPatchRenderer& details = DetailsRendererOf(entry);
    // A single cull has run with the game on, so the phase is one step up from 0. The 2 is the
    // grass strength stored above.
    const float phase = time->GetDeltaTime() * 2.0f * 0.05f;
    EXPECT_FLOAT_EQ(details.GetWavePhase(), phase);

    // Per mode: mode 1 does not wave. The camera looks along +z, upright.
    const Vector4f rel(2.0f + 16.0f, 3.0f + 5.0f, -1.0f - 2.0f, 1.0f / 400.0f);
    struct Expected
    {
        const char* name;
        Vector4f value;
    };
    std::vector<MeshIntermediateRenderer*> draws = DetailDraws(*camera);
    ASSERT_FALSE(draws.empty());
    for (MeshIntermediateRenderer* draw : draws)
    {
        // The third wave value is 0 for mode 1 and 3 for the grass, so the expectation needs the
        // mode, which is read off the material.
        const bool vertexLit = draw->GetMaterial(0) == PPtr<Material>(details.GetMaterial(1));
        const MaterialPropertyBlock* block = draw->GetCustomProperties();
        ASSERT_NE(block, nullptr);
        EXPECT_FLOAT_EQ(*block->Find(Prismal::FastPropertyName("_maxDistanceSqr").index, 1, 1), 400.0f);
        for (const Expected& e : {Expected{"_CameraPosition", rel},
                                  Expected{"_WaveAndDistance", Vector4f(phase, 0.1f, vertexLit ? 0.0f : 3.0f, 400.0f)},
                                  Expected{"_WavingTint", Vector4f(0.5f, 0.25f, 1.0f, 0.75f)},
                                  Expected{"_CameraRight", Vector4f(1.0f, 0.0f, 0.0f, 0.0f)},
                                  Expected{"_CameraUp", Vector4f(0.0f, 1.0f, 0.0f, 0.0f)}})
        {
            const float* value = block->Find(Prismal::FastPropertyName(e.name).index, 1, 4);
            ASSERT_NE(value, nullptr) << e.name;
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(value[i], (&e.value.x)[i], 1e-5f) << e.name << " " << i;
        }
        // The stored hash has to match the block as it is now. A value written after the hash was
        // taken would make the two differ.
        EXPECT_EQ(draw->GetCustomPropertiesHash(), draw->ComputeCustomPropertiesHash());
    }
    // The atlas in every material that shows one, and the shared cut-off.
    for (int mode = 0; mode < 3; ++mode)
    {
        EXPECT_EQ(details.GetMaterial(mode)->GetTexture(Prismal::FastPropertyName("_MainTex").index),
                  static_cast<Texture*>(stored.GetAtlas()));
        // The same 0.375 in every mode, also where the shader declares no such property.
        EXPECT_FLOAT_EQ(details.GetMaterial(mode)->GetFloat(Prismal::FastPropertyName("_Cutoff").index), 0.375f);
    }

    // Looking straight down, the world's up has nothing on the view plane; pitched 30 degrees down,
    // it is the camera's own up.
    struct Pitch
    {
        float degrees;
        // Expected directions from the world's up with its part along the view taken out, then
        // normalised. Pitched 30 degrees the view is (0, -0.5, 0.866): what is left of (0, 1, 0)
        // is (0, 0.75, 0.433), of length 0.866, which gives (0, 0.866, 0.5). At 90 degrees nothing
        // is left, so both vectors are expected to be zero instead of the result of a division by
        // zero.
        Vector3f up, right;
    };
    for (const Pitch& p : {Pitch{90.0f, Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
                           Pitch{30.0f, Vector3f(0.0f, 0.8660254f, 0.5f), Vector3f(1, 0, 0)}})
    {
        // Over the terrain's first patch.
        camera->GetGameObject()->GetTransform()->SetPosition(Vector3f(-8.0f, 8.0f, 6.0f));
        camera->GetGameObject()->GetTransform()->SetRotation(
            EulerToQuaternion(Vector3f(p.degrees * 3.14159265f / 180.0f, 0.0f, 0.0f)));
        camera->GetIntermediateRenderers().Clear(0);
        Cull(*camera);
        draws = DetailDraws(*camera);
        ASSERT_FALSE(draws.empty()) << p.degrees;
        const MaterialPropertyBlock& block = *draws[0]->GetCustomProperties();
        const float* up = block.Find(Prismal::FastPropertyName("_CameraUp").index, 1, 4);
        const float* right = block.Find(Prismal::FastPropertyName("_CameraRight").index, 1, 4);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(up[i], (&p.up.x)[i], 1e-5f) << p.degrees;
            EXPECT_NEAR(right[i], (&p.right.x)[i], 1e-5f) << p.degrees;
        }
    }
}

TEST_F(DetailCullingTest, MissingShadersFallBackToDiffuse_WithTheErrorOnce)
{
    // Comes before AddMeadow, which then leaves modes 0 and 2 without their shaders.
    AddDetailShaders({1});
    TerrainEntry& entry = AddMeadow(4, 20.0f);
    ScriptMapper& mapper = shading.Mapper();
    // Starts after the set-up, so the counts below cover the renderer's constructor alone.
    LogCapture log;
    // Built directly, with no camera or cull, because the materials are chosen in the constructor.
    const DetailPatchRenderer renderer(entry.terrainData, Vector3f(0, 0, 0), -1);
    EXPECT_EQ(log.CountContaining("Unable to find shaders used for the terrain engine. Please include "
                                  "Nature/Terrain/Diffuse shader in Graphics settings."),
              1);
    // Two modes lack their shader, yet there is one message in all, not one for each mode.
    EXPECT_EQ(log.Messages().size(), 1u);
    Shader* diffuse = mapper.FindShader("Diffuse");
    ASSERT_NE(diffuse, nullptr);
    EXPECT_EQ(renderer.GetMaterial(0)->GetShader(), diffuse);
    // The fallback is decided mode by mode: a mode whose shader is present keeps it.
    EXPECT_EQ(renderer.GetMaterial(1)->GetShader(), mapper.FindShader(DetailPatchRenderer::GetShaderName(1)));
    EXPECT_EQ(renderer.GetMaterial(2)->GetShader(), diffuse);
    for (int mode = 0; mode < 3; ++mode)
    {
        EXPECT_EQ(renderer.GetMaterial(mode)->GetHideFlags(), 13);
        // The cut-off is set on the fallback materials as well.
        EXPECT_FLOAT_EQ(renderer.GetMaterial(mode)->GetFloat(Prismal::FastPropertyName("_Cutoff").index), 0.375f);
    }
}

TEST_F(DetailCullingTest, TheTerrainEntryReloadsTheDetailsOnNewHeights_AndPassesTheLightmapIndexOn)
{
    TerrainEntry& entry = AddMeadow(4, 20.0f);
    Camera* camera = AddCamera();
    Cull(*camera);
    // An ID and not a pointer: after the reload a new mesh could sit at the old address, while the
    // ID tells whether the old object is still loaded.
    const int built = DetailsRendererOf(entry).GetPatches(0).at(0).mesh->GetInstanceID();
    // The trees changing leaves the details alone.
    entry.changedFlags = TerrainEntry::kChangedTreeInstances;
    Cull(*camera);
    EXPECT_EQ(DetailsRendererOf(entry).GetPatches(0).at(0).mesh->GetInstanceID(), built);
    entry.changedFlags = TerrainEntry::kChangedHeightmap;
    // Set along with the reload. The draws queued by the next cull must carry the new index.
    entry.SetLightmapIndex(3);
    camera->GetIntermediateRenderers().Clear(0);
    Cull(*camera);
    // The reload deletes the old meshes and builds the patch again in the same cull, as the next
    // check shows.
    EXPECT_EQ(Object::FindLoadedObject(built), nullptr);
    EXPECT_NE(DetailsRendererOf(entry).GetPatches(0).at(0).mesh, nullptr);
    ASSERT_FALSE(DetailDraws(*camera).empty());
    for (MeshIntermediateRenderer* draw : DetailDraws(*camera))
        EXPECT_EQ(draw->GetLightmapIndexInt(), 3);
    // No lightmap (-1) travels as 255 and reads back as -1.
    entry.SetLightmapIndex(-1);
    camera->GetIntermediateRenderers().Clear(0);
    Cull(*camera);
    ASSERT_FALSE(DetailDraws(*camera).empty());
    EXPECT_EQ(DetailDraws(*camera)[0]->GetLightmapIndexInt(), -1);

    // Without the details' draw flag, trees-and-details off or a distance of 0.001, nothing of them is drawn.
    for (const auto& change : std::vector<std::function<void()>>{[&] { entry.drawFlags = 1; },
                                                                 [&] { entry.drawTreesAndDetails = false; },
                                                                 [&] { entry.detailObjectDistance = 0.001f; }})
    {
        // Everything is switched back on before each change (5 is the bits 1 and 4), so just one
        // condition is off at a time and each has to be enough by itself.
        entry.drawFlags = 5;
        entry.drawTreesAndDetails = true;
        entry.detailObjectDistance = 20.0f;
        change();
        // Draws left from the round before would otherwise be taken for new ones.
        camera->GetIntermediateRenderers().Clear(0);
        Cull(*camera);
        EXPECT_TRUE(DetailDraws(*camera).empty());
    }
}
