// The terrain's patch renderer and node renderers over a recording device:
// which renderers a frame emits with the real splat materials, when buffers
// move through the pool, and when a patch's vertices and indices are uploaded.
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/Mesh/MeshTestSupport.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/Runtime/Terrain/TerrainFixture.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace
{
// World size of a heightmap cell along x and z. A finest patch spans 16 cells, so it is 32 units
// wide.
constexpr float kCell = 2.0f;
// Far enough that every patch of a small terrain is drawn as the root; near
// enough for a lod factor of 1000 to split everything under a camera on it.
const Vector3f kFarAway(1.0e6f, 0.0f, 1.0e6f);

// Drives patch renderers by hand, without a camera or a terrain manager: a test selects levels,
// lets the renderer queue its node renderers in the global list, then draws that list. Vertex
// buffers come from the recording device, whose counters show what was created, uploaded and
// drawn.
class TerrainPatchRendererTest : public TerrainFixture
{
protected:
    // The shaders are made on a device that builds their passes; the
    // patches draw on the recording one.
    void RegisterExtraClasses() override { shading.Start(shaderDevice); }
    // The base set-up goes first because it leads to RegisterExtraClasses, which starts the
    // shading world used below. The recording device is put in place last, after the shaders have
    // been built on the other one.
    void SetUp() override
    {
        TerrainFixture::SetUp();
        for (const char* name :
             {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"})
            shading.Mapper().AddShader(shading.NewShader(terrain_assets::SplatShaderText(name, "4")), name);
        shading.Mapper().AddShader(shading.NewShader(terrain_assets::SplatShaderText("Diffuse", "1")), "Diffuse");
        ground = shading.NewShader(terrain_assets::SplatShaderText("Ground", "1"));
        SetGfxDevice(&device);
    }
    // The order matters. Queued node renderers go before the patch renderers that emitted them,
    // and those go while the recording device is still current, because their destruction deletes
    // buffers through it. The terrains follow, and the shading world stops with its own device
    // back in place.
    void TearDown() override
    {
        GetGlobalIntermediateRenderers().Clear(0);
        renderers.clear();
        std::vector<Object*> assets;
        // The terrains are collected before the first one is deleted, so the deletions do not
        // disturb the search.
        Object::FindAllDerivedObjectPointers(TerrainData::kClassID, &assets, false);
        for (Object* asset : assets)
            DeleteObjectImmediate(asset);
        SetGfxDevice(&shaderDevice);
        shading.Stop();
        TerrainFixture::TearDown();
    }

    // Builds a square terrain of 16 * 2^levels cells a side: 32 cells and 4 finest patches for one
    // level, 64 cells and 16 finest patches for two.
    TerrainData* MakeTerrain(int levels, const terrain_assets::HeightFormula& formula = &terrain_assets::Waves)
    {
        TerrainData* data = NewTerrain();
        terrain_assets::FillHeightmap(data->GetHeightmap(), levels, Vector3f(kCell, 40.0f, kCell), formula);
        data->GetHeightmap().Validate();
        return data;
    }

    // The returned reference stays valid when a later call grows the vector, because the vector
    // holds pointers and the renderers themselves do not move. The 3 is the lightmap index that
    // the emitted renderers are expected to carry.
    TerrainPatchRenderer& MakeRenderer(TerrainData* data, const Vector3f& position = Vector3f::zero)
    {
        renderers.push_back(std::make_unique<TerrainPatchRenderer>(PPtr<TerrainData>(data), position, 3));
        return *renderers.back();
    }

    // One camera frame as the manager drives it, then the render loop's
    // draw of every emitted renderer; answers the renderers' materials.
    std::vector<int> Frame(TerrainPatchRenderer& renderer, const Vector3f& camera, float lodFactor, int maxLod,
                           float basemapDistance)
    {
        // Levels are chosen first, then evened out between neighbours, and Render queues renderers
        // for the outcome. Nothing reaches the device until the list is drawn.
        renderer.SelectLevelOfDetail(camera, lodFactor, maxLod, basemapDistance);
        renderer.EnforceNeighbourLevels();
        renderer.Render(nullptr, 0, false, PPtr<Material>(kTemplateID));
        return DrawAndClear();
    }

    // Draws the queued renderers in list order and returns their material IDs in that same order,
    // which the splat pass test relies on. Clearing at the end keeps the next frame from drawing
    // them again.
    std::vector<int> DrawAndClear()
    {
        std::vector<int> materials;
        IntermediateRendererList& list = GetGlobalIntermediateRenderers();
        for (const IntermediateRendererNode& node : list.GetNodes())
        {
            node.renderer->Render(0, channels);
            materials.push_back(node.renderer->GetMaterial(0).GetInstanceID());
        }
        list.Clear(0);
        return materials;
    }

    static int CountDrawn(TerrainPatchRenderer& renderer)
    {
        const std::vector<PatchTreeNode>& patches = renderer.GetPatchTree().GetPatches();
        return int(std::count_if(patches.begin(), patches.end(),
                                 [](const PatchTreeNode& p) { return p.state == PatchTreeNode::kDrawn; }));
    }

    // The upload and draw counts add up over the life of the buffers in device.created, not per
    // frame. A test therefore compares totals after successive frames, and emptying that list
    // starts the count afresh.
    int VertexUploads() const
    {
        int sum = 0;
        for (const RecordingVBO* buffer : device.created)
            sum += buffer->vertexUpdates;
        return sum;
    }
    int IndexUploads() const
    {
        int sum = 0;
        for (const RecordingVBO* buffer : device.created)
            sum += buffer->indexUpdates;
        return sum;
    }
    size_t Draws() const
    {
        size_t sum = 0;
        for (const RecordingVBO* buffer : device.created)
            sum += buffer->draws.size();
        return sum;
    }

    // A template that names nothing: the built-in splat shaders draw.
    static constexpr int kTemplateID = 500;
    // Both devices are declared before the renderers, so they are destroyed after them.
    MeshTestDevice device;
    FakeShaderDevice shaderDevice;
    MaterialWorld shading;
    Shader* ground = nullptr;
    ChannelAssigns channels;
    std::vector<std::unique_ptr<TerrainPatchRenderer>> renderers;
};

} // namespace

TEST(TerrainPatchRendererLod, FactorIsTheDistanceAtWhichOneUnitOfErrorCoversThePixelError)
{
    const float expected = 600.0f / (2.0f * 4.0f * std::tan(30.0f * float(M_PI) / 180.0f));
    EXPECT_NEAR(TerrainPatchRenderer::ComputeLodFactor(0.3f, 60.0f, 600.0f, 4.0f), expected, expected * 1e-5f);
    // The near distance's sign does not matter.
    EXPECT_NEAR(TerrainPatchRenderer::ComputeLodFactor(-0.3f, 60.0f, 600.0f, 4.0f), -expected, expected * 1e-5f);
    EXPECT_NEAR(TerrainPatchRenderer::ComputeLodFactor(2.0f, 90.0f, 100.0f, 1.0f), 50.0f, 1e-3f);
}

TEST_F(TerrainPatchRendererTest, BasemapDistanceChoosesBetweenTheSplatPassesAndTheBasemap)
{
    // Nine layers: three four-splat passes.
    TerrainData* data = MakeTerrain(2);
    Texture2D* layer = shading.New<Texture2D>();
    layer->InitTextureData(2, 2, RGBA32, 0, 1, 0);
    // The layers can all share one texture, because the test depends on their number: nine layers
    // at four to a pass round up to three passes.
    data->GetSplatDatabase().m_Splats.resize(9);
    for (SplatPrototype& prototype : data->GetSplatDatabase().m_Splats)
        prototype.texture.instanceID = layer->GetInstanceID();
    data->GetSplatDatabase().m_AlphamapResolution = data->GetSplatDatabase().m_BaseMapResolution = 4;
    data->GetSplatDatabase().CreateMissingAlphamaps(0);
    data->GetSplatDatabase().RecalculateBasemapIfDirty();
    TerrainPatchRenderer& renderer = MakeRenderer(data);
    const Vector3f onTerrain(10.0f, 0.0f, 10.0f);

    // A basemap distance of 0 puts all patches beyond it. The large lod factor splits the tree
    // down to its 16 finest patches, and each then emits a single renderer with the basemap
    // material.
    const std::vector<int> far = Frame(renderer, onTerrain, 1000.0f, 0, 0.0f);
    const int drawn = CountDrawn(renderer);
    ASSERT_EQ(drawn, 16);
    SplatMaterialSet& splats = renderer.GetSplatMaterials();
    Material* basemap = splats.GetSplatBaseMaterial(nullptr);
    EXPECT_EQ(far, std::vector<int>(size_t(drawn), basemap->GetInstanceID()));
    EXPECT_EQ(basemap->GetTexture(Prismal::FastPropertyName("_MainTex").index),
              data->GetSplatDatabase().GetBasemap());

    // The same view with a huge basemap distance makes all patches near ones, so 16 patches emit
    // 48 renderers. The passes of one patch are adjacent and in order: entry 4, for example, is
    // the second patch's second pass.
    const std::vector<int> near = Frame(renderer, onTerrain, 1000.0f, 0, 1.0e9f);
    int passCount = 0;
    Material* const* passes = splats.GetMaterials(nullptr, passCount);
    ASSERT_EQ(passCount, 3);
    ASSERT_EQ(near.size(), size_t(3 * drawn));
    for (size_t i = 0; i < near.size(); ++i)
        EXPECT_EQ(near[i], passes[i % 3]->GetInstanceID()) << i;
}

// The template's shader has a single pass that is not a four-splat one, so a near patch is drawn
// once, not once per group of four layers. Four finest patches thus give four equal material IDs.
TEST_F(TerrainPatchRendererTest, ATemplateWithoutFourSplatPassesDrawsEachNearPatchOnceWithItsCopy)
{
    Material* templateMaterial = Material::CreateMaterial(ground, 0);
    TerrainPatchRenderer& renderer = MakeRenderer(MakeTerrain(1));
    renderer.SelectLevelOfDetail(Vector3f(4.0f, 0.0f, 4.0f), 1000.0f, 0, 1.0e9f);
    renderer.Render(nullptr, 0, false, PPtr<Material>(templateMaterial));
    const std::vector<int> materials = DrawAndClear();
    int passCount = 0;
    Material* pass = renderer.GetSplatMaterials().GetMaterials(templateMaterial, passCount)[0];
    EXPECT_EQ(passCount, 1);
    EXPECT_EQ(pass->GetShader(), ground);
    EXPECT_EQ(materials, std::vector<int>(4, pass->GetInstanceID()));

    // A reload makes the materials again (and deletes the old pass).
    const int passID = pass->GetInstanceID();
    // The old pass must not be touched from here on, which is why its ID was taken beforehand. A
    // different ID afterwards shows that a new material was made.
    renderer.ReloadAll();
    renderer.SelectLevelOfDetail(Vector3f(4.0f, 0.0f, 4.0f), 1000.0f, 0, 1.0e9f);
    renderer.Render(nullptr, 0, false, PPtr<Material>(templateMaterial));
    const std::vector<int> reloaded = DrawAndClear();
    ASSERT_EQ(reloaded.size(), 4u);
    EXPECT_NE(reloaded[0], passID);
}

TEST_F(TerrainPatchRendererTest, EmittedRenderersCarryTheTerrainsPlacementLayerAndLightmap)
{
    TerrainPatchRenderer& renderer = MakeRenderer(MakeTerrain(1), Vector3f(100.0f, 5.0f, -50.0f));
    // Seen from far away with a factor of 1, the tree is not split, so exactly one renderer is
    // emitted and its bounds are those of the whole terrain.
    renderer.SelectLevelOfDetail(kFarAway, 1.0f, 0, 0.0f);
    renderer.Render(nullptr, 9, true, PPtr<Material>(kTemplateID));
    IntermediateRendererList& list = GetGlobalIntermediateRenderers();
    ASSERT_EQ(list.GetCount(), 1u);
    const IntermediateRendererNode& node = list.GetNodes()[0];
    EXPECT_EQ(node.layer, 9);
    BaseRenderer& emitted = *node.renderer;
    EXPECT_TRUE(emitted.GetCastShadows());
    EXPECT_TRUE(emitted.GetReceiveShadows());
    EXPECT_EQ(emitted.GetLightmapIndex(), 3);
    // The root covers the whole terrain, moved by its position.
    const AABB& world = list.GetBounds()[0];
    // The root is 32 cells or 64 units wide, so its half width is 32. Moved by the position, the
    // centre lies at x = 100 + 32 = 132 and z = -50 + 32 = -18.
    EXPECT_FLOAT_EQ(world.m_Center.x, 100.0f + 16.0f * kCell);
    EXPECT_FLOAT_EQ(world.m_Center.z, -50.0f + 16.0f * kCell);
    EXPECT_FLOAT_EQ(world.m_Extent.x, 16.0f * kCell);
}

TEST_F(TerrainPatchRendererTest, FirstDrawUploadsOnceAndAnUnchangedPatchDrawsItsBufferAsItIs)
{
    TerrainPatchRenderer& renderer = MakeRenderer(MakeTerrain(1));
    Frame(renderer, Vector3f(4.0f, 0.0f, 4.0f), 1000.0f, 0, 0.0f);
    ASSERT_EQ(device.created.size(), 4u);
    EXPECT_EQ(VertexUploads(), 4);
    EXPECT_EQ(IndexUploads(), 4);
    for (const RecordingVBO* buffer : device.created)
    {
        EXPECT_EQ(buffer->lastVertices.vertexCount, kPatchVertexCount);
        // A patch has 17 x 17 = 289 vertices, one more a side than it has cells, and 289 * 32
        // bytes a vertex make 9248.
        EXPECT_EQ(buffer->lastVertices.bufferSize, 9248);
        EXPECT_EQ(buffer->lastVertices.streams[0].stride, 32);
        // Four drawn children of the root, all on borders or against drawn
        // siblings: every edge at full resolution.
        const PatchIndexStrip strip = GetPatchIndexStrip(15);
        // The buffer holds the indices of this one strip and no others, so the draw covers the
        // whole index buffer.
        EXPECT_EQ(buffer->indices.size(), strip.indexCount);
        ASSERT_EQ(buffer->draws.size(), 1u);
        EXPECT_EQ(buffer->draws[0].indexCount, strip.indexCount);
        EXPECT_EQ(buffer->draws[0].topology, int(strip.topology));
    }

    // The same view again changes neither levels nor edges. The upload totals stay at four while
    // the draws double to eight.
    Frame(renderer, Vector3f(4.0f, 0.0f, 4.0f), 1000.0f, 0, 0.0f);
    EXPECT_EQ(device.created.size(), 4u);
    EXPECT_EQ(VertexUploads(), 4);
    EXPECT_EQ(IndexUploads(), 4);
    EXPECT_EQ(Draws(), 8u);
}

// Infinite error marks a patch whose vertices are uploaded again in each frame that draws it. Its
// edges stay the same, so the indices are still uploaded once: three frames give three vertex
// updates and one index update.
TEST_F(TerrainPatchRendererTest, APatchWithInfiniteErrorRefillsItsVerticesEveryFrame)
{
    TerrainPatchRenderer& renderer = MakeRenderer(MakeTerrain(1));
    // A maximum level of detail at the root draws the root alone.
    renderer.GetPatchTree().GetRoot().maxError = std::numeric_limits<float>::infinity();
    for (int frame = 0; frame < 3; ++frame)
        Frame(renderer, kFarAway, 1.0f, 1, 0.0f);
    ASSERT_EQ(device.created.size(), 1u);
    EXPECT_EQ(device.created[0]->vertexUpdates, 3);
    EXPECT_EQ(device.created[0]->indexUpdates, 1);
}

TEST_F(TerrainPatchRendererTest, ANodeRendererDrawnTwiceInAFrameRefillsOnce_AndUnboundDrawsNothing)
{
    TerrainPatchRenderer& renderer = MakeRenderer(MakeTerrain(1));
    // Frame is not used here, because it clears the list after drawing and the emitted renderer
    // has to be drawn twice before that.
    renderer.SelectLevelOfDetail(kFarAway, 1.0f, 0, 0.0f);
    renderer.Render(nullptr, 0, false, PPtr<Material>(kTemplateID));
    BaseRenderer& emitted = *GetGlobalIntermediateRenderers().GetNodes()[0].renderer;
    emitted.Render(0, channels);
    // The second draw finds the buffer already filled by the first and adds a draw without an
    // upload.
    emitted.Render(0, channels);
    ASSERT_EQ(device.created.size(), 1u);
    EXPECT_EQ(device.created[0]->vertexUpdates, 1);
    EXPECT_EQ(device.created[0]->indexUpdates, 1);
    EXPECT_EQ(device.created[0]->draws.size(), 2u);

    Matrix4x4f identity;
    identity.SetIdentity();
    // The last argument is null, so this renderer has no patch to draw. Rendering it must neither
    // create a buffer nor add to the two draws already counted.
    QuadTreeNodeRenderer* unbound =
        QuadTreeNodeRenderer::Create(identity, AABB::zero, PPtr<Material>(kTemplateID), 0, false, true, nullptr);
    unbound->Render(0, channels);
    EXPECT_EQ(device.created.size(), 1u);
    EXPECT_EQ(Draws(), 2u);
}

TEST_F(TerrainPatchRendererTest, BuffersOfPatchesNoLongerDrawnAreReusedLastInFirstOut)
{
    TerrainPatchRenderer& renderer = MakeRenderer(MakeTerrain(2));
    Frame(renderer, Vector3f(4.0f, 0.0f, 4.0f), 1000.0f, 0, 0.0f);
    ASSERT_EQ(device.created.size(), 16u);
    // The 16 finest patches come first in the array, so index 15 is the last of them and the last
    // to hand its buffer back.
    const PatchTreeNode& lastChild = renderer.GetPatchTree().GetPatches()[15];
    // The pointer is read now because the patch gives up its buffer in the next frame.
    VBO* lastReturned = lastChild.vertexBuffer;

    // Moving away draws the root alone: the sixteen buffers go to the pool
    // (finest patches in walk order) and the root takes the last one back.
    Frame(renderer, kFarAway, 1.0f, 0, 0.0f);
    EXPECT_EQ(device.created.size(), 16u);
    EXPECT_EQ(device.deleted, 0);
    // Sixteen buffers went into the pool and the root took one out again.
    EXPECT_EQ(renderer.GetFreeVertexBufferCount(), 15u);
    EXPECT_EQ(renderer.GetPatchTree().GetRoot().vertexBuffer, lastReturned);
    // The reused buffer is refilled with the root's vertices and indices.
    EXPECT_EQ(static_cast<RecordingVBO*>(lastReturned)->vertexUpdates, 2);
    // One upload was for the finest patch that had the buffer first, the other for the root.
    EXPECT_EQ(static_cast<RecordingVBO*>(lastReturned)->indexUpdates, 2);

    // Splitting again needs 16 buffers: the 15 free ones and the root's. No new buffer is made and
    // the pool ends empty, so the root's must be back in the pool before the last patch asks for
    // one.
    Frame(renderer, Vector3f(4.0f, 0.0f, 4.0f), 1000.0f, 0, 0.0f);
    EXPECT_EQ(device.created.size(), 16u);
    EXPECT_EQ(renderer.GetFreeVertexBufferCount(), 0u);
}

TEST_F(TerrainPatchRendererTest, AfterUnloadingThePoolIsEmptyAndDrawnPatchesGetNewBuffersAndRefillBoth)
{
    TerrainPatchRenderer& renderer = MakeRenderer(MakeTerrain(1));
    Frame(renderer, Vector3f(4.0f, 0.0f, 4.0f), 1000.0f, 0, 0.0f);
    // Four buffers exist at this point: one held by the root and three in the pool.
    Frame(renderer, kFarAway, 1.0f, 0, 0.0f);
    ASSERT_EQ(renderer.GetFreeVertexBufferCount(), 3u);

    // Unloading also deletes the buffer that the root still holds, hence four deletions with three
    // buffers pooled.
    renderer.UnloadVertexBuffers();
    EXPECT_EQ(renderer.GetFreeVertexBufferCount(), 0u);
    EXPECT_EQ(device.deleted, 4);
    // The record still lists the deleted buffers. Emptying it makes index 0 the buffer that the
    // next frame creates.
    device.created.clear();

    // The root stays drawn: it is neither refreshed by a state change nor
    // would it refill without the unload.
    Frame(renderer, kFarAway, 1.0f, 0, 0.0f);
    ASSERT_EQ(device.created.size(), 1u);
    EXPECT_EQ(device.created[0]->vertexUpdates, 1);
    EXPECT_EQ(device.created[0]->indexUpdates, 1);
}

TEST_F(TerrainPatchRendererTest, DestructionDeletesEveryBufferThroughTheDevice)
{
    TerrainPatchRenderer& renderer = MakeRenderer(MakeTerrain(1));
    Frame(renderer, Vector3f(4.0f, 0.0f, 4.0f), 1000.0f, 0, 0.0f);
    Frame(renderer, kFarAway, 1.0f, 0, 0.0f);
    // Destroys the renderer while the root holds one buffer and the pool three, so both kinds have
    // to be deleted. The reference taken above is dangling after this line.
    renderers.clear();
    EXPECT_EQ(device.deleted, 4);
}

TEST_F(TerrainPatchRendererTest, ReloadAllPoolsTheBuffersAndRebuildsForTheNewHeightmap)
{
    TerrainData* data = MakeTerrain(1);
    TerrainPatchRenderer& renderer = MakeRenderer(data);
    Frame(renderer, Vector3f(4.0f, 0.0f, 4.0f), 1000.0f, 0, 0.0f);

    // The heightmap grows from one level to two under a live renderer, whose patch tree still has
    // the old layout until ReloadAll runs.
    terrain_assets::FillHeightmap(data->GetHeightmap(), 2, Vector3f(kCell, 40.0f, kCell), &terrain_assets::Waves);
    data->GetHeightmap().Validate();
    renderer.ReloadAll();
    EXPECT_EQ(renderer.GetLevels(), 2);
    // Two levels make 16 + 4 + 1 = 21 patches.
    EXPECT_EQ(renderer.GetPatchTree().GetPatches().size(), size_t(Heightmap::GetPatchCount(2)));
    EXPECT_EQ(renderer.GetFreeVertexBufferCount(), 4u);

    // The pooled buffers serve the new patches before the device makes any.
    Frame(renderer, Vector3f(4.0f, 0.0f, 4.0f), 1000.0f, 0, 0.0f);
    // Of the 16 patches drawn, four take the pooled buffers and twelve get new ones, so the device
    // has created 4 + 12 = 16 in all.
    EXPECT_EQ(CountDrawn(renderer), 16);
    EXPECT_EQ(device.created.size(), 16u);
}

TEST_F(TerrainPatchRendererTest, ReloadPrecomputedErrorRereadsTheHeightmap)
{
    TerrainData* data = MakeTerrain(1);
    TerrainPatchRenderer& renderer = MakeRenderer(data);
    // This is a reference to the heightmap's own array, so the fill changes the asset. The patch
    // tree keeps its own copy of the errors, which is why the renderer has to be told to read them
    // again.
    std::vector<float>& errors = data->GetHeightmap().m_PrecomputedError;
    std::fill(errors.begin(), errors.end(), 7.5f);
    renderer.ReloadPrecomputedError();
    for (const PatchTreeNode& patch : renderer.GetPatchTree().GetPatches())
        EXPECT_EQ(patch.maxError, 7.5f);
}

TEST_F(TerrainPatchRendererTest, BorderNormalsReadTheAdjoiningTerrainsHeights)
{
    // One ramp in x over two terrains side by side: the surface is one plane,
    // so with the neighbour known the border normal equals the interior one.
    const auto left = [](float u, float) { return 0.5f * u; };
    // Starts at 0.5, the height at which the left ramp ends, so the two terrains join without a
    // step or a change of slope.
    const auto right = [](float u, float) { return 0.5f + 0.5f * u; };
    TerrainData* leftData = MakeTerrain(0, left);
    TerrainData* rightData = MakeTerrain(0, right);
    const float width = 16.0f * kCell;
    TerrainPatchRenderer& west = MakeRenderer(leftData);
    TerrainPatchRenderer& east = MakeRenderer(rightData, Vector3f(width, 0.0f, 0.0f));
    const Heightmap& heightmap = rightData->GetHeightmap();

    const Vector3f interior = heightmap.ComputeNormal(8, 8);
    // No neighbour is set yet, so the height at x = -1 is clamped to the border's own. The slope
    // measured there is too small, and the normal differs from the interior one.
    const Vector3f alone = heightmap.ComputeNormalWithNeighbors(0, 8, &east);
    EXPECT_GT(std::abs(alone.x - interior.x), 1e-3f);

    east.SetNeighbours(&west, nullptr, nullptr, nullptr);
    // Column 16 of the western terrain is the same line as column 0 of the eastern one. One step
    // beyond the border is therefore column 15, not 16.
    EXPECT_FLOAT_EQ(heightmap.GetHeightWithNeighbors(-1, 8, &east), leftData->GetHeightmap().GetHeight(15, 8));
    const Vector3f joined = heightmap.ComputeNormalWithNeighbors(0, 8, &east);
    EXPECT_NEAR(joined.x, interior.x, 2e-3f);
    EXPECT_NEAR(joined.y, interior.y, 2e-3f);
    // Without a renderer the heights clamp at the border.
    EXPECT_FLOAT_EQ(heightmap.GetHeightWithNeighbors(-1, 8, nullptr), heightmap.GetHeight(0, 8));
}
