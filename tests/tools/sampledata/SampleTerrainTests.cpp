// The sample terrain as the sample data tool writes it into the first scene,
// read back through the persistent manager and the awake queue of the
// player's engine: the heightmap whole and accepted, its trees and their
// prototype, the installed terrain manager answering heights over it, and
// the ground that shows the asset through its terrain component and collider.
#include "tools/sampledata/SampleTerrain.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/Terrain/Terrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/support/terrain/TerrainAssets.h"
#include "tests/tools/sampledata/SampleTerrainLevel.h"
#include "tools/sampledata/shaders/TerrainShaders.h"
#include "tools/sampledata/shaders/TreeShaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The level is written and loaded once for the suite, so the tests share the same loaded objects.
// A test that creates objects of its own deletes them at its end, and a change made to the loaded
// asset would be visible to whichever test runs next.
class SampleTerrainTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The ground's shader builds its states on a device as it awakes.
        SetGfxDevice(&s_Device);
        std::string error;
        ASSERT_TRUE(WriteAndLoadSampleTerrain(s_Level, error)) << error;
    }
    static void TearDownTestSuite() { RemoveSampleTerrain(s_Level); }

    static AuthoredLevel s_Level;
    // Static because SetGfxDevice receives its address in the suite's set-up and the tests run
    // after that function has returned.
    static TestGfxDevice s_Device;
};
AuthoredLevel SampleTerrainTest::s_Level;
TestGfxDevice SampleTerrainTest::s_Device;
} // namespace

TEST_F(SampleTerrainTest, TheAssetLoadsWhole_ItsHeightmapAccepted_ItsTreesOnTheirPrototype)
{
    // A load without messages passes too; what fails is a message other than the one about the
    // tree's shader, which is expected here because no shader is parsed.
    for (const std::string& message : s_Level.loadMessages)
        EXPECT_NE(message.find("The tree Sample Tree must use the Nature/Soft Occlusion shader."), std::string::npos)
            << message;
    TerrainData* terrain = FindLoadedSampleTerrain();
    ASSERT_NE(terrain, nullptr);
    const Heightmap& heightmap = terrain->GetHeightmap();
    EXPECT_TRUE(heightmap.IsValid());
    EXPECT_EQ(heightmap.m_Levels, SampleTerrain::kLevels);
    // 33 samples along a side enclose 32 intervals, which is why the size below multiplies the
    // spacing by 32 and not by 33.
    EXPECT_EQ(heightmap.m_Width, 33);
    EXPECT_EQ(heightmap.GetSize(),
              Vector3f(32 * SampleTerrain::kSpacing, SampleTerrain::kHeight, 32 * SampleTerrain::kSpacing));
    // The heights are the tool's formula, sample for sample.
    TerrainData* expected = static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    terrain_assets::FillHeightmap(expected->GetHeightmap(), SampleTerrain::kLevels,
                                  Vector3f(SampleTerrain::kSpacing, SampleTerrain::kHeight, SampleTerrain::kSpacing),
                                  &terrain_assets::Waves);
    // Both sides come from the same formula, so the samples are compared exactly, with no
    // tolerance. The precomputed errors are compared as well, which shows that the loaded
    // heightmap carries the same derived data as one filled in memory.
    EXPECT_EQ(heightmap.m_Heights, expected->GetHeightmap().m_Heights);
    EXPECT_EQ(heightmap.m_PrecomputedError, expected->GetHeightmap().m_PrecomputedError);

    TreeStore& trees = terrain->GetTreeDatabase();
    ASSERT_EQ(trees.m_TreeInstances.size(), size_t(SampleTerrain::kTreeCount));
    ASSERT_EQ(trees.m_TreePrototypes.size(), 1u);
    GameObject* prefab = trees.m_TreePrototypes[0].prefab;
    ASSERT_NE(prefab, nullptr);
    EXPECT_STREQ(prefab->GetName(), SampleTerrain::kTreePrefabName);
    EXPECT_EQ(trees.m_TreeInstances[1].color.b, 200);
    // The trunk's prototype: its mesh and size, its bark material's copy, and
    // the copy on the bark's picture shader, found among the loaded bark
    // shader's dependencies.
    const auto& prototypes = trees.GetPrototypes();
    ASSERT_EQ(prototypes.size(), 1u);
    EXPECT_FALSE(prototypes[0].mesh.IsNull());
    EXPECT_FLOAT_EQ(prototypes[0].treeHeight, SampleTerrain::kTrunkHeight);
    ASSERT_EQ(prototypes[0].materials.size(), 1u);
    // The bark shader keeps its picture shader among its dependencies, where
    // the player's parse of it finds the "BillboardShader" (this engine runs
    // without graphics and parses no shader: the copy keeps the bark's, and
    // the load says so).
    const Shader* bark = prototypes[0].materials[0]->GetShader();
    ASSERT_NE(bark, nullptr);
    ASSERT_EQ(bark->GetDependencies().size(), 1u);
    // The count above would also be met by a reference that leads nowhere; the cast resolves it
    // and shows that the picture shader itself was loaded.
    ASSERT_NE(static_cast<Shader*>(bark->GetDependencies()[0]), nullptr);
    EXPECT_STREQ(bark->GetDependencies()[0]->GetName(), kTreeBarkPictureShaderName);
    const auto& colors = prototypes[0].materials[0]->GetSavedProperties().m_Colors;
    // Saved colours are keyed by the property's index wrapped in SavedPropertyName, so the name
    // goes through FastPropertyName first.
    const auto barkColor = colors.find(SavedPropertyName(Prismal::FastPropertyName("_Color").index));
    ASSERT_NE(barkColor, colors.end());
    // The authored colour is stored as bytes, the material's as floats from 0 to 1: a byte of 51
    // would read back as 0.2.
    EXPECT_NEAR(barkColor->second.r, SampleTerrain::kBarkColor[0] / 255.0f, 1e-6f);
    // Each tree stands on the ground.
    for (const TreeInstance& tree : trees.m_TreeInstances)
        EXPECT_NEAR(tree.position.y * heightmap.GetSize().y,
                    heightmap.GetInterpolatedHeight(tree.position.x, tree.position.z), 1e-3f);
    ObjectRegistryLock lock;
    // The comparison asset was produced by this test and belongs to no level, so it is deleted
    // here, with the registry lock held.
    Object::DeleteObject(expected);
}

TEST_F(SampleTerrainTest, ThePlayersTerrainManager_AnswersHeightsOverTheLoadedAsset)
{
    TerrainData* terrain = FindLoadedSampleTerrain();
    ASSERT_NE(terrain, nullptr);
    ITerrainManager* manager = GetITerrainManager();
    ASSERT_NE(manager, nullptr) << "the player's class set-up installs the manager";
    // With a side of 64 units, this corner puts the world's origin in the middle of the terrain:
    // (0 + 32) / 64 = 0.5 on both axes, the fractions used for the expected height. x = 33 lies 65
    // units from the corner, one past the far edge, so that query has to fail.
    const Vector3f origin(-32, 1, -32);
    float height = 0.0f;
    ASSERT_TRUE(manager->SampleHeight(terrain, origin, Vector3f(0, 0, 0), height));
    // The manager answers in world space, so the terrain's own y of 1 is added to the heightmap's
    // local height.
    EXPECT_FLOAT_EQ(height, origin.y + terrain->GetHeightmap().GetInterpolatedHeight(0.5f, 0.5f));
    // Guards against a flat result: a heightmap of zeros would satisfy the comparison above and
    // fail here.
    EXPECT_GT(height, origin.y);
    EXPECT_FALSE(manager->SampleHeight(terrain, origin, Vector3f(33, 0, 0), height));
}

TEST_F(SampleTerrainTest, TheGround_ListsTheTerrainWithTheManager_AndCarriesItsCollider)
{
    TerrainData* terrain = FindLoadedSampleTerrain();
    ASSERT_NE(terrain, nullptr);
    std::vector<Object*> shown;
    Object::FindAllDerivedObjectPointers(Terrain::kClassID, &shown, false);
    ASSERT_EQ(shown.size(), 1u);
    auto& component = *static_cast<Terrain*>(shown[0]);
    GameObject* ground = component.GetGameObject();
    ASSERT_NE(ground, nullptr);
    EXPECT_STREQ(ground->GetName(), SampleTerrain::kGameObjectName);

    ITerrainManager& manager = *GetITerrainManager();
    ASSERT_EQ(manager.GetRegisteredTerrains().size(), 1u) << "the awoken component lists its entry";
    const TerrainEntry& entry = *manager.GetRegisteredTerrains().front();
    // Addresses are compared, not contents: the manager has to list the component's own entry, so
    // that a change to the component's entry is seen through the manager.
    EXPECT_EQ(&entry, &component.GetEntry());
    EXPECT_EQ(static_cast<TerrainData*>(entry.terrainData), terrain);
    EXPECT_EQ(entry.GetPosition(), SampleTerrain::kPosition);
    EXPECT_EQ(entry.drawFlags, 7u);
    auto* material = static_cast<Material*>(entry.materialTemplate.Resolve());
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), SampleTerrain::kMaterialName);
    ASSERT_NE(material->GetShader(), nullptr);
    // The same shader object is expected, not merely one of the same name. The lookup goes through
    // the map that the suite's set-up put in its global slot.
    EXPECT_EQ(material->GetShader(), GetScriptMapper()->FindShader(kTerrainFirstPassShaderName));
    // The asset keeps a list of the game objects that show it; the ground is the single user,
    // entered once.
    ASSERT_EQ(terrain->GetUsers().size(), 1u);
    EXPECT_EQ(static_cast<GameObject*>(terrain->GetUsers()[0]), ground);

    auto* collider = static_cast<TerrainCollider*>(ground->QueryComponentExact(TerrainCollider::kClassID));
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(static_cast<TerrainData*>(collider->GetTerrainData()), terrain);
    EXPECT_TRUE(collider->GetCreateTreeColliders());
}

TEST_F(SampleTerrainTest, TheAssetsSplatsLoadAndItsAwakeBlendsThemIntoTheBasemap)
{
    TerrainData* terrain = FindLoadedSampleTerrain();
    ASSERT_NE(terrain, nullptr);
    SplatDatabase& splats = terrain->GetSplatDatabase();
    ASSERT_EQ(splats.m_Splats.size(), 2u);
    EXPECT_NE(AsTexture2D(splats.m_Splats[0].texture.Resolve()), nullptr);
    EXPECT_NE(AsTexture2D(splats.m_Splats[1].texture.Resolve()), nullptr);
    Texture2D* alphamap = splats.GetAlphaTexture(0);
    ASSERT_NE(alphamap, nullptr);
    EXPECT_EQ(alphamap->GetSourceWidth(), SampleTerrain::kAlphamapResolution);
    EXPECT_EQ(std::string(alphamap->GetName()), "Sample Terrain Splats") << "the stored map, not a replacement";

    Texture2D* basemap = splats.GetBasemap();
    ASSERT_NE(basemap, nullptr);
    EXPECT_FALSE(splats.IsBasemapDirty());
    ASSERT_EQ(basemap->GetSourceWidth(), SampleTerrain::kBaseMapResolution);
    // Two base-map texels per alphamap texel: earth on the low-x columns, grass beyond.
    const auto weighed = [](const unsigned char* texel, int channel) { return (255 * texel[channel]) >> 8; };
    for (int x = 0; x < SampleTerrain::kBaseMapResolution; ++x)
    {
        // The integer division maps base-map columns 0 and 1 to alphamap column 0, columns 2 and 3
        // to column 1, and so on.
        const unsigned char* layer =
            x / 2 < SampleTerrain::kEarthColumns ? SampleTerrain::kEarthTexel : SampleTerrain::kGrassTexel;
        // Row 5 stands in for the rest, as the layers are expected to change along x alone. Texels
        // take four bytes, so column 3 starts 12 bytes into the row. The fourth byte is not
        // compared.
        const unsigned char* texel = basemap->GetRawImageData() + 4 * (5 * SampleTerrain::kBaseMapResolution + x);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(texel[channel], weighed(layer, channel)) << x << ", " << channel;
    }
}

// The grass layer comes back whole, and the loaded database builds its
// tufts on the ground, packed into an atlas of the blade's picture.
TEST_F(SampleTerrainTest, TheAssetsGrassLoadsAndGrowsOnTheGround)
{
    TerrainData* terrain = FindLoadedSampleTerrain();
    ASSERT_NE(terrain, nullptr);
    DetailDatabase& details = terrain->GetDetailDatabase();
    ASSERT_EQ(details.m_DetailPrototypes.size(), 1u);
    Texture2D* blade = AsTexture2D(details.m_DetailPrototypes[0].prototypeTexture.Resolve());
    ASSERT_NE(blade, nullptr);
    EXPECT_STREQ(blade->GetName(), SampleTerrain::kGrassBladeTextureName);
    EXPECT_EQ(details.m_PatchCount, SampleTerrain::kDetailPatchCount);
    ASSERT_EQ(details.m_Patches.size(), size_t(SampleTerrain::kDetailPatchCount * SampleTerrain::kDetailPatchCount));

    // Brings the atlas and its rectangles up to date before they are read below.
    details.UpdateDetailPrototypesIfDirty();
    ASSERT_NE(details.GetAtlas(), nullptr);
    EXPECT_GT(details.GetAtlasRects().at(0).width, 0.0f);
    const Heightmap& heightmap = terrain->GetHeightmap();
    // Builds the patch at x = 1, z = 0. The bounds checked below place it in the upper half of the
    // terrain along x and the lower half along z.
    Mesh* mesh = details.BuildMesh(1, 0, heightmap.GetSize(), 0, 1.0f);
    ASSERT_NE(mesh, nullptr);
    const int cells = SampleTerrain::kDetailPatchSamples * SampleTerrain::kDetailPatchSamples;
    // Four vertices make one tuft, and the exact count means that no cell of the patch is left
    // bare. With 8 samples a side and 2 tufts per cell, for example, it would be 4 * 64 * 2 = 512.
    ASSERT_EQ(mesh->GetVertexCount(), 4 * cells * SampleTerrain::kTuftsPerCell);
    // GetVertices writes through a bare pointer, so the vector must already have its full length.
    std::vector<Vector3f> positions(size_t(mesh->GetVertexCount()));
    mesh->GetVertices(positions.data());
    const Vector3f size = heightmap.GetSize();
    for (const Vector3f& p : positions)
    {
        EXPECT_GE(p.x, 0.5f * size.x);
        EXPECT_LE(p.z, 0.5f * size.z);
        // Dividing by the size turns the position into the fractions the lookup takes. The check
        // covers a tuft's upper corners too: every vertex lies at ground height, so the positions
        // do not contain the blade's height.
        EXPECT_NEAR(p.y, heightmap.GetInterpolatedHeight(p.x / size.x, p.z / size.z), 1e-4f);
    }
    ObjectRegistryLock lock;
    // The mesh was built for this test, which has to delete it; the positions were copied out
    // beforehand.
    Object::DeleteObject(mesh);
}

// The player's shader-name map finds the terrain engine's shaders, each
// stored after the shaders it depends on.
TEST_F(SampleTerrainTest, TheShaderMapFindsTheTerrainShaders)
{
    ScriptMapper* mapper = GetScriptMapper();
    ASSERT_NE(mapper, nullptr);
    for (const TerrainShader& source : TerrainShaders())
    {
        SCOPED_TRACE(source.name);
        Shader* shader = mapper->FindShader(source.name);
        ASSERT_NE(shader, nullptr);
        EXPECT_STREQ(shader->GetName(), source.name);
    }
    Shader* firstPass = mapper->FindShader(kTerrainFirstPassShaderName);
    ASSERT_NE(firstPass, nullptr);
    // Vector equality fixes the number and the order of the dependencies: the add pass comes
    // first, the base-map shader second. The expected references are made from the shaders the map
    // finds, so they have to lead to those same objects.
    EXPECT_EQ(firstPass->GetDependencies(),
              (std::vector<PPtr<Shader>>{PPtr<Shader>(mapper->FindShader(kTerrainAddPassShaderName)),
                                         PPtr<Shader>(mapper->FindShader(kTerrainBaseMapShaderName))}));
}
